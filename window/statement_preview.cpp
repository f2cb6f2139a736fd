#include "window/statement_preview.h"

#include "window/keys.h"

#include "window/statement_page.h"

#include <QKeySequence>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

namespace window {
namespace {

/// The gap around and between the pages, in pixels.
constexpr int gap = 8;

/// Pixels of a point at the actual size: the screen's logical dots per inch.
double pixelsPerPoint(const QWidget& widget) {
    return widget.logicalDpiX() / 72.0;
}

/// The pages painted one under the other at the preview's zoom.
class Sheets : public QWidget {
public:
    explicit Sheets(QWidget* parent) : QWidget(parent) {}

    void showPages(const StatementPage* page, double zoom) {
        m_page = page;
        m_zoom = zoom;
        const double scale = zoom * pixelsPerPoint(*this);
        const int pages = page != nullptr ? page->pageCount() : 1;
        m_pageWidth = static_cast<int>(std::lround(form::pageWidth * scale));
        m_pageHeight = static_cast<int>(std::lround(form::pageHeight * scale));
        resize(m_pageWidth + 2 * gap, pages * (m_pageHeight + gap) + gap);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = m_zoom * pixelsPerPoint(*this);
        const int pages = m_page != nullptr ? m_page->pageCount() : 1;
        for (int i = 0; i < pages; ++i) {
            const QRect sheet(gap, gap + i * (m_pageHeight + gap), m_pageWidth, m_pageHeight);
            painter.fillRect(sheet, Qt::white);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(sheet.adjusted(0, 0, -1, -1));
            if (m_page != nullptr) {
                painter.save();
                painter.translate(QPointF(sheet.topLeft()) +
                                  QPointF(form::pageMargin, form::pageMargin) * scale);
                m_page->paintScaled(painter, scale, i);
                painter.restore();
            }
        }
    }

private:
    const StatementPage* m_page = nullptr;
    double m_zoom = 1;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};

}  // namespace

StatementPreview::StatementPreview(QWidget* parent) : QScrollArea(parent) {
    setWidget(new Sheets(this));
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    // A page fitted to the width is taller than the preview: the bar is always there, and the
    // width that fits does not change as it comes and goes.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(320, 440);  // a page of A4's proportions at the least
    // The keys work wherever the keyboard is in the dialog: the preview takes no focus.
    const auto bind = [this](const QKeySequence& keys, void (StatementPreview::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    for (const form::KeyRow& row : form::shortcuts(form::KeyContext::Statement)) {
        switch (row.action) {
            case form::KeyAction::ZoomIn:
                bind(keySequence(row.chord), &StatementPreview::zoomIn);
                break;
            case form::KeyAction::ZoomOut:
                bind(keySequence(row.chord), &StatementPreview::zoomOut);
                break;
            case form::KeyAction::FitWidth:
                bind(keySequence(row.chord), &StatementPreview::fitWidth);
                break;
            default:
                break;
        }
    }
    follow();
}

void StatementPreview::setPage(const StatementPage* page) {
    m_page = page;
    follow();
}

double StatementPreview::fitting() const {
    return form::PreviewZoom::fittingFactor(viewport()->width(), gap, pixelsPerPoint(*this));
}

double StatementPreview::zoom() const {
    return m_zoom.factor(fitting());
}

void StatementPreview::zoomIn() {
    m_zoom.zoomIn(fitting());
    follow();
}

void StatementPreview::zoomOut() {
    m_zoom.zoomOut(fitting());
    follow();
}

void StatementPreview::fitWidth() {
    m_zoom.fitWidth();
    follow();
}

void StatementPreview::follow() {
    static_cast<Sheets*>(widget())->showPages(m_page, zoom());
}

QSize StatementPreview::sizeHint() const {
    // A page at the legible zoom, with its gaps and the scroll bar, and most of its height.
    const double scale = form::PreviewZoom::legible * pixelsPerPoint(*this);
    return {static_cast<int>(form::pageWidth * scale) + 2 * gap + frameWidth() * 2 +
                verticalScrollBar()->sizeHint().width(),
            static_cast<int>(form::pageHeight * scale * 0.8)};
}

void StatementPreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    follow();
}

void StatementPreview::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    m_wheel += event->angleDelta().y();
    const int notches = m_wheel / QWheelEvent::DefaultDeltasPerStep;
    m_wheel -= notches * QWheelEvent::DefaultDeltasPerStep;
    m_zoom.wheel(notches, fitting());
    follow();
    event->accept();
}

}  // namespace window
