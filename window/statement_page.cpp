#include "window/statement_page.h"

#include "window/qt_text.h"

#include "form/texts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <cmath>

namespace window {
namespace {

/// The page is laid out in points, whatever device it is painted on.
constexpr int layoutDpi = 72;
constexpr double bodyPoints = 10.5;  // 五号, the size of a Chinese document's body text
constexpr double footPoints = 9;     // 小五, the page numbers

/// Inches to metres, for QImage's dots per metre.
constexpr double inchesPerMetre = 1 / 0.0254;

/// The HTML with a break allowed after each group separator of a figure too long for a line,
/// which would otherwise break anywhere; a figure that fits a line has no break inside it and
/// goes to the next line whole.
QString withFigureBreaks(QString html, const QFont& font, QPaintDevice* device, double lineWidth) {
    static const QRegularExpression figure(QStringLiteral("\\d[\\d,.\\x{00A0}\\x{202F}]*\\d"));
    const QFontMetricsF metrics(font, device);
    qsizetype from = 0;
    for (QRegularExpressionMatch match = figure.match(html, from); match.hasMatch();
         match = figure.match(html, from)) {
        QString text = match.captured();
        from = match.capturedEnd();
        if (metrics.horizontalAdvance(text) <= lineWidth) {
            continue;
        }
        for (qsizetype i = text.size() - 1; i > 0; --i) {
            if (!text[i - 1].isDigit()) {
                text.insert(i, QChar(0x200B));  // ZERO WIDTH SPACE: a break, nothing shown
            }
        }
        html.replace(match.capturedStart(), match.capturedLength(), text);
        from = match.capturedStart() + text.size();
    }
    return html;
}

}  // namespace

QStringList statementFamilies() {
    // Through Qt's PDF writer the Noto CJK faces map some Han characters to radical code points,
    // so that "人民币" could not be found in the file; AR PL UMing maps each to itself.
    return {QStringLiteral("Liberation Serif"), QStringLiteral("AR PL UMing CN")};
}

QPageLayout StatementPage::a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

StatementPage::StatementPage(const form::Statement& statement)
    : m_metrics(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)),
      m_document(std::make_unique<QTextDocument>()) {
    const int dotsPerMetre = static_cast<int>(std::lround(layoutDpi * inchesPerMetre));
    m_metrics->setDotsPerMeterX(dotsPerMetre);
    m_metrics->setDotsPerMeterY(dotsPerMetre);
    m_document->documentLayout()->setPaintDevice(m_metrics.get());
    QFont font;
    font.setFamilies(statementFamilies());
    font.setPointSizeF(bodyPoints);
    font.setHintingPreference(QFont::PreferNoHinting);  // the same shapes at every resolution
    m_document->setDefaultFont(font);
    m_document->setDocumentMargin(0);
    // Lines close enough that an ordinary statement fills one page at the body's size, and the
    // heading after the schedule clear of the table's bottom rule.
    m_document->setDefaultStyleSheet(QStringLiteral(
        "p { margin-top: 0; margin-bottom: 4px; } h3 { margin-top: 12px; margin-bottom: 4px; }"
        " h1 { margin-top: 0; margin-bottom: 8px; } table { margin-top: 4px; margin-bottom: 12px; "
        "}"));
    m_document->setHtml(withFigureBreaks(qt(form::statementHtml(statement)), font, m_metrics.get(),
                                         a4().paintRect(QPageLayout::Point).width()));
    // Long fields flow onto further pages at the same size: the layout moves a line or a table
    // row that would cross a page's end to the next page.
    m_document->setPageSize(a4().paintRect(QPageLayout::Point).size());
}

StatementPage::~StatementPage() = default;

int StatementPage::pageCount() const {
    return m_document->pageCount();
}

void StatementPage::paint(QPainter& painter, const QPaintDevice& device, int page) const {
    paintScaled(painter, device.logicalDpiX() / static_cast<double>(layoutDpi), page);
}

void StatementPage::paintScaled(QPainter& painter, double pixelsPerPoint, int page) const {
    const QSizeF size = m_document->pageSize();
    painter.save();
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    painter.save();
    painter.translate(0, -page * size.height());
    m_document->drawContents(&painter, QRectF(QPointF(0, page * size.height()), size));
    painter.restore();
    // The page's number in the middle of the bottom margin, laid out as the page is.
    QTextDocument foot;
    foot.documentLayout()->setPaintDevice(m_metrics.get());
    QFont font = m_document->defaultFont();
    font.setPointSizeF(footPoints);
    foot.setDefaultFont(font);
    foot.setDocumentMargin(0);
    foot.setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    foot.setPlainText(qt(form::pageNumberText(page + 1, pageCount())));
    foot.setTextWidth(size.width());
    const double margin = a4().margins(QPageLayout::Point).bottom();
    painter.translate(0, size.height() + (margin - foot.size().height()) / 2);
    foot.drawContents(&painter);
    painter.restore();
}

}  // namespace window
