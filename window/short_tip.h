#pragma once

// The short tip below the calculator's boxes (form::View::showShortTip): a tool-tip window of
// its own, because Qt's QToolTip goes at the next key, the release of the key that asked for it
// (Ctrl+Shift+C) among them.

#include <QLabel>
#include <QTimer>

namespace window {

class ShortTip : public QLabel {
public:
    /// A tip of window's, hidden until shown.
    explicit ShortTip(QWidget& window);

    /// Shows text with the tip's top-left corner at the bottom-left corner of box, for
    /// form::shortTipMs, whatever keys come meanwhile.
    void showBelow(const QWidget& box, const QString& text);

private:
    QTimer m_timer;
};

}  // namespace window
