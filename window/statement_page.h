#pragma once

// The fee statement's page as the Qt window sets it: one A4 page, laid out once by Qt's rich
// text engine from the statement's HTML, then painted alike into the preview, a PDF file or a
// printer.

#include "form/statement.h"

#include <QPageLayout>
#include <QStringList>

#include <memory>

class QImage;
class QPainter;
class QPaintDevice;
class QString;

class QTextDocument;

namespace window {

/// What the printing module needs of a page: its layout and how to paint it. The module calls
/// it through this interface only, so that it links nothing of the window.
class PrintablePage {
public:
    virtual ~PrintablePage() = default;
    /// The paper, its orientation and the margins that every device must keep.
    virtual QPageLayout pageLayout() const = 0;
    /// Paints the page with the painter's origin at the top-left corner inside the margins of
    /// `device`, which has the page layout of pageLayout().
    virtual void paint(QPainter& painter, const QPaintDevice& device) const = 0;
};

/// The statement on its page.
class StatementPage final : public PrintablePage {
public:
    explicit StatementPage(const form::Statement& statement);
    ~StatementPage() override;

    /// A4 portrait with 20 mm margins all round: the printer adds nothing of its own.
    static QPageLayout a4();

    QPageLayout pageLayout() const override { return a4(); }
    void paint(QPainter& painter, const QPaintDevice& device) const override;
    /// Paints the page inside its margins at `pixelsPerPoint`, from the painter's origin.
    void paintScaled(QPainter& painter, double pixelsPerPoint) const;

    /// The scale that fits a statement taller than the page into it: 1 unless the typed fields
    /// are very long.
    double fitScale() const { return m_scale; }

private:
    std::unique_ptr<QImage> m_metrics;  // the 72 dpi device the text is laid out for
    std::unique_ptr<QTextDocument> m_document;
    double m_scale = 1;
};

/// Writes the statement's page into a one-page PDF file; false when the file cannot be written.
bool writePdf(const StatementPage& page, const QString& fileName);

/// The faces of the page: a Latin serif, then a Song face for Han, both of which the PDF writer
/// embeds so that every character extracts as itself.
QStringList statementFamilies();

}  // namespace window
