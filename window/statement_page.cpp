#include "window/statement_page.h"

#include "window/qt_text.h"

#include "form/texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace window {
namespace {

/// The page is measured in points, whatever device it is painted on.
constexpr int layoutDpi = 72;

/// Inches to metres, for QImage's dots per metre.
constexpr double inchesPerMetre = 1 / 0.0254;

}  // namespace

QStringList statementFamilies() {
    // A Song face whose Latin letters and figures are half a Han character wide, as 宋体's are
    // on Windows and under Wine (where 宋体 resolves to AR PL UMing): both windows measure the
    // same widths and so break the same lines and pages. Through Qt's PDF writer the Noto CJK
    // faces map some Han characters to radical code points, so that "人民币" could not be found
    // in the file; AR PL UMing maps each to itself.
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("SimSun")};
}

QFont statementFont(form::FontRole role) {
    QFont font;
    font.setFamilies(statementFamilies());
    font.setPointSizeF(form::fontPoints(role));
    font.setBold(form::isBold(role));
    font.setHintingPreference(QFont::PreferNoHinting);  // the same shapes at every resolution
    return font;
}

StatementMetrics::StatementMetrics()
    : m_device(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    const int dotsPerMetre = static_cast<int>(std::lround(layoutDpi * inchesPerMetre));
    m_device->setDotsPerMeterX(dotsPerMetre);
    m_device->setDotsPerMeterY(dotsPerMetre);
}

StatementMetrics::~StatementMetrics() = default;

namespace {

/// The faces are measured a hundred times their size: at the page's own a face is set in whole
/// pixels, a point each, and 10.5 points would measure as 11.
constexpr double measuredLarger = 100;

QFontMetricsF largeMetrics(form::FontRole role, QPaintDevice* device) {
    QFont font = statementFont(role);
    font.setPointSizeF(form::fontPoints(role) * measuredLarger);
    return {font, device};
}

}  // namespace

double StatementMetrics::width(form::FontRole role, std::string_view text) const {
    return largeMetrics(role, m_device.get()).horizontalAdvance(qt(text)) / measuredLarger;
}

double StatementMetrics::lineHeight(form::FontRole role) const {
    return largeMetrics(role, m_device.get()).lineSpacing() / measuredLarger;
}

QPageLayout StatementPage::a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

StatementPage::StatementPage(const form::Statement& statement)
    : m_pages(form::layOutStatement(statement, StatementMetrics())) {}

StatementPage::~StatementPage() = default;

int StatementPage::pageCount() const {
    return static_cast<int>(m_pages.size());
}

void StatementPage::paint(QPainter& painter, const QPaintDevice& device, int page) const {
    paintScaled(painter, device.logicalDpiX() / static_cast<double>(layoutDpi), page);
}

void StatementPage::paintScaled(QPainter& painter, double pixelsPerPoint, int page) const {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    const form::LaidOutPage& laidOut = m_pages[static_cast<std::size_t>(page)];
    // From points on the page to the device's pixels from the margins' corner, where the
    // painter's origin is. The painter is not scaled: a face asked for at the device's own size
    // keeps the fraction of a pixel that a scaled one would round away.
    const auto at = [pixelsPerPoint](double x, double y) {
        return QPointF((x - form::pageMargin) * pixelsPerPoint,
                       (y - form::pageMargin) * pixelsPerPoint);
    };
    const double dpi =
        painter.device() != nullptr ? painter.device()->logicalDpiY() : double{layoutDpi};
    painter.save();
    QPen rule(Qt::black);
    rule.setWidthF(0.5 * pixelsPerPoint);
    painter.setPen(rule);
    for (const form::PageRule& each : laidOut.rules) {
        painter.drawLine(at(each.x1, each.y1), at(each.x2, each.y2));
    }
    painter.setPen(Qt::black);
    for (const form::TextRun& run : laidOut.runs) {
        QFont font = statementFont(run.role);
        font.setPointSizeF(form::fontPoints(run.role) * pixelsPerPoint * layoutDpi / dpi);
        painter.setFont(font);
        const Qt::Alignment align =
            Qt::AlignVCenter |
            (run.align == form::RunAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
        painter.drawText(
            QRectF(at(run.left, run.top), at(run.left + run.width, run.top + run.height)),
            static_cast<int>(align) | Qt::TextSingleLine | Qt::TextDontClip, qt(run.text));
    }
    painter.restore();
}

}  // namespace window
