#include "window/short_tip.h"

#include "form/view.h"

#include <QPoint>
#include <QStyle>
#include <QToolTip>

namespace window {

ShortTip::ShortTip(QWidget& window) : QLabel(&window, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("shortTip"));
    // As the system's tool tips look.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    m_timer.setSingleShot(true);
    m_timer.setInterval(form::shortTipMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void ShortTip::showBelow(const QWidget& box, const QString& text) {
    setText(text);
    adjustSize();
    move(box.mapToGlobal(QPoint(0, box.height())));
    show();
    m_timer.start();
}

}  // namespace window
