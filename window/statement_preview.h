#pragma once

// The statement dialog's preview: the pages as they will print, white on the dialog, one under
// the other, at the zoom form::PreviewZoom keeps (at first as wide as the preview, never too
// small to read); Ctrl and the wheel, Ctrl+plus and Ctrl+minus zoom, Ctrl+0 fits the width.

#include "form/statement_layout.h"

#include <QScrollArea>

namespace window {

class StatementPage;

class StatementPreview : public QScrollArea {
public:
    explicit StatementPreview(QWidget* parent);

    /// The pages to show, which stay the caller's; null shows one empty page.
    void setPage(const StatementPage* page);
    /// The widget the pages are painted on, which a screen reader reads as the statement.
    QWidget* sheets() const { return widget(); }
    /// The zoom now shown, as a factor of the page's actual size.
    double zoom() const;

    void zoomIn();
    void zoomOut();
    void fitWidth();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// Sizes the sheets for the zoom and the preview's width.
    void follow();
    double fitting() const;

    form::PreviewZoom m_zoom;
    const StatementPage* m_page = nullptr;
    int m_wheel = 0;  ///< a wheel's turn short of a notch, in eighths of a degree
};

}  // namespace window
