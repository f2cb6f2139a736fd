#pragma once

// The fee statement's pages as the Qt window sets them: A4 pages at the body's own size, laid
// out once by Qt's rich text engine from the statement's HTML, then painted alike into the
// preview, a PDF file or a printer.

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

/// What the printing module needs of the pages: their layout and how to paint each. The module
/// calls it through this interface only, so that it links nothing of the window.
class PrintablePage {
public:
    virtual ~PrintablePage() = default;
    /// The paper, its orientation and the margins that every device must keep.
    virtual QPageLayout pageLayout() const = 0;
    /// How many pages there are: one unless the typed fields are long.
    virtual int pageCount() const = 0;
    /// Paints page `page` (from 0) with the painter's origin at the top-left corner inside the
    /// margins of `device`, which has the page layout of pageLayout(); its number goes in the
    /// bottom margin.
    virtual void paint(QPainter& painter, const QPaintDevice& device, int page) const = 0;
};

/// The statement on its pages.
class StatementPage final : public PrintablePage {
public:
    explicit StatementPage(const form::Statement& statement);
    ~StatementPage() override;

    /// A4 portrait with 20 mm margins all round: the printer adds nothing of its own.
    static QPageLayout a4();

    QPageLayout pageLayout() const override { return a4(); }
    int pageCount() const override;
    void paint(QPainter& painter, const QPaintDevice& device, int page) const override;
    /// Paints a page inside its margins at `pixelsPerPoint`, from the painter's origin, and its
    /// number below them.
    void paintScaled(QPainter& painter, double pixelsPerPoint, int page) const;

private:
    std::unique_ptr<QImage> m_metrics;  // the 72 dpi device the text is laid out for
    std::unique_ptr<QTextDocument> m_document;
};

/// The faces of the page: a Latin serif, then a Song face for Han, both of which the PDF writer
/// embeds so that every character extracts as itself.
QStringList statementFamilies();

}  // namespace window
