#pragma once

// The fee statement's pages in the Qt window: laid out by form's typesetter, measured in the
// page's faces through QFontMetricsF, and painted run by run alike into the preview, a PDF file
// or a printer.

#include "form/statement.h"
#include "form/statement_layout.h"

#include <QPageLayout>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

class QFont;
class QImage;
class QPainter;
class QPaintDevice;
class QString;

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

    /// The pages as form's typesetter set them, which paint() draws and nothing else.
    const std::vector<form::LaidOutPage>& pages() const { return m_pages; }

private:
    std::vector<form::LaidOutPage> m_pages;
};

/// A face of the page, at its role's size in points on a device of 72 dpi.
QFont statementFont(form::FontRole role);

/// The page's faces measured as they are painted: QFontMetricsF on a 72 dpi device, so that a
/// pixel is a point.
class StatementMetrics final : public form::FontMetrics {
public:
    StatementMetrics();
    ~StatementMetrics() override;
    double width(form::FontRole role, std::string_view text) const override;
    double lineHeight(form::FontRole role) const override;

private:
    std::unique_ptr<QImage> m_device;
};

/// The faces of the page: a Latin serif, then a Song face for Han, both of which the PDF writer
/// embeds so that every character extracts as itself.
QStringList statementFamilies();

}  // namespace window
