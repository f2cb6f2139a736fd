#include "window/statement_page.h"

#include "window/qt_text.h"

#include "form/texts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

#include <cmath>

namespace window {
namespace {

/// The page is laid out in points, whatever device it is painted on.
constexpr int layoutDpi = 72;
constexpr double bodyPoints = 10.5;  // 五号, the size of a Chinese document's body text

/// Inches to metres, for QImage's dots per metre.
constexpr double inchesPerMetre = 1 / 0.0254;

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
    m_document->setHtml(qt(form::statementHtml(statement)));

    const QSizeF page = a4().paintRect(QPageLayout::Point).size();
    m_document->setTextWidth(page.width());
    // Very long fields could run over the page: the whole page is set smaller instead, wider in
    // proportion so that it still fills the width.
    for (int round = 0; round < 8 && m_document->size().height() * m_scale > page.height();
         ++round) {
        m_scale *= page.height() / (m_document->size().height() * m_scale);
        m_document->setTextWidth(page.width() / m_scale);
    }
}

StatementPage::~StatementPage() = default;

void StatementPage::paint(QPainter& painter, const QPaintDevice& device) const {
    paintScaled(painter, device.logicalDpiX() / static_cast<double>(layoutDpi));
}

void StatementPage::paintScaled(QPainter& painter, double pixelsPerPoint) const {
    painter.save();
    painter.scale(pixelsPerPoint * m_scale, pixelsPerPoint * m_scale);
    m_document->drawContents(&painter);
    painter.restore();
}

bool writePdf(const StatementPage& page, const QString& fileName) {
    QPdfWriter writer(fileName);
    writer.setPageLayout(page.pageLayout());
    writer.setTitle(qt(form::texts::statementTitle));
    writer.setCreator(qt(form::texts::appTitle));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    page.paint(painter, writer);
    return painter.end();
}

}  // namespace window
