#pragma once

// The calculator window as it looks, with no behaviour: Form1 attaches the event bindings to
// what buildForm1 makes, and a bare program can show the same window without them.

#include <QColor>

#include <array>

class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPoint;
class QPushButton;
class QRect;
class QWidget;

namespace velqor {

/// Twips per device-independent pixel (96 dots per inch).
inline constexpr int twipsPerPixel = 15;

/// Converts twips to device-independent pixels, rounded to the nearest pixel.
int twipsToPixels(double twips);

/// The window's top-left corner for a screen rectangle in pixels: the screen's size in twips
/// less the fixed figures 9,500 × 5,760 twips, halved in single precision, then in pixels.
/// A little right of and below the centre, because the window is larger than those figures.
QPoint startUpPosition(const QRect& screen);

/// The background that marks the known amount box: 0x00C0FFC0 as a Windows colour.
inline QColor highlightColour() {
    return {0xC0, 0xFF, 0xC0};
}

/// The system colour of a text box's background, for the amount boxes that are not known.
QColor windowBackground();

/// The figures of a disabled amount box: a readable dark grey, #404040.
inline QColor disabledAmountText() {
    return {0x40, 0x40, 0x40};
}

/// The amount box's background, in every colour group, so that a disabled box shows it too,
/// with disabledAmountText() for the figures of a disabled box. Drops any other colour set on
/// the box (the red text of an out-of-range amount).
void setBackground(QLineEdit& box, const QColor& colour);

/// The amount box's background, as setBackground left it.
QColor background(const QLineEdit& box);

/// The window icon as the window opens: the pixel-drawn 16 and 32 pixel pictures, which title
/// bars and task bars show. It needs no SVG engine, so that the first frame does not wait for one.
QIcon windowIcon();

/// The complete window icon: the pixel-drawn 16, 32 and 64 pixel pictures and the SVG for every
/// other size. Loads Qt's SVG icon engine; finishAfterFirstPaint puts it on the window.
QIcon scalableWindowIcon();

/// The controls of the calculator window, owned by the window.
struct Form1Layout {
    QWidget* client = nullptr;  ///< the area below the menu bar, 693 × 397 pixels
    QLabel* picture1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* command2 = nullptr;
    QPushButton* command3 = nullptr;
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QLineEdit* text3 = nullptr;
    std::array<QLabel*, 4> label1{};  ///< Label1(1) to Label1(4) at indices 0 to 3
    QComboBox* combo2 = nullptr;
    QComboBox* combo3 = nullptr;
    QLabel* label2 = nullptr;
    QMenu* file = nullptr;
    QAction* quit = nullptr;
    QMenu* helo = nullptr;
    QAction* help = nullptr;
};

/// Builds the complete window into window in its start-up state: caption, icon, fixed size,
/// menus, every control with its font and colours, the Tab order, the focus in Combo2 and the
/// start-up position on the primary screen. Connects nothing.
Form1Layout buildForm1(QMainWindow& window);

}  // namespace velqor
