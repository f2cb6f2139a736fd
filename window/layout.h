#pragma once

// The calculator window as it looks, with no behaviour: built from the logic's control table.
// CalculatorWindow attaches the event bindings to what buildWindow makes, and a bare program can
// show the same window without them.

#include "form/calculator_form.h"
#include "form/control_table.h"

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
class QString;
class QWidget;

namespace window {

/// The window's top-left corner on a screen rectangle in device-independent pixels
/// (form::startUpPosition at 96 dpi, offset by the screen's own corner).
QPoint startUpPosition(const QRect& screen);

/// A colour of the logic's table as a QColor.
QColor qColour(form::Colour colour);

/// The system colour of a text box's background, for the amount boxes that are not known.
QColor windowBackground();

/// The controls of the calculator window, owned by the window, by what they are. Their object
/// names are the window's own (Text1, Combo2, helo…), set from the table.
struct WindowLayout {
    QWidget* client = nullptr;  ///< the area below the menu bar, 693 × 397 pixels
    QLabel* picture = nullptr;
    QPushButton* baseButton = nullptr;
    QPushButton* feeButton = nullptr;
    QPushButton* gainButton = nullptr;
    QLineEdit* baseBox = nullptr;
    QLineEdit* feeBox = nullptr;
    QLineEdit* gainBox = nullptr;
    QLabel* markupLabel = nullptr;
    QComboBox* markupField = nullptr;
    QLabel* markupPercent = nullptr;
    QLabel* shareLabel = nullptr;
    QComboBox* shareField = nullptr;
    QLabel* sharePercent = nullptr;
    QLabel* note = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* statementItem = nullptr;
    QAction* historyItem = nullptr;
    QAction* stayOnTopItem = nullptr;
    QAction* quitItem = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* helpItem = nullptr;

    /// Every control, by its id.
    std::array<QWidget*, form::controlCount> controls{};

    /// The control of the table's id for it.
    QWidget& control(form::ControlId id) const { return *controls[static_cast<std::size_t>(id)]; }
    /// The amount box of the logic's name for it.
    QLineEdit& box(form::AmountBox box) const;
    /// The percentage field of the logic's name for it.
    QComboBox& field(form::PercentField field) const;
};

/// Lets an edit hold a text of any length: a line edit cuts a paste at 32,767 characters
/// unless told otherwise, and what is too long for the form to read it says itself.
void liftLengthLimit(QLineEdit& edit);

/// Lets an amount box take typing, or makes it read only: reachable by Tab, but not by the
/// mouse, with no caret and no edits, as a disabled box is except that the focus can rest there.
void applyTyping(QLineEdit& box, bool takesTyping);

/// Paints an amount box as the logic says: its background in every colour group, so that a
/// disabled box shows it too, the readable dark grey for the figures of a box that takes no
/// typing (read only, as applyTyping left it) or is disabled, and red figures when the amount
/// is to blame. Its text, typing and frame are not touched.
void applyBoxColours(QLineEdit& box, form::Background background, bool faulty);

/// The amount box's background, as applyBoxColours left it.
QColor background(const QLineEdit& box);

/// Shows a percentage field's no-result mark, or none.
void applyFieldMark(QComboBox& field, form::Mark mark);

/// The font family every control asks for: 宋体 (form::songFace) where Qt's font database
/// knows a family of that name, else the first installed of the Song faces that the project's
/// fontconfig alias substitutes for 宋体, in its order (Noto Serif CJK SC, AR PL UMing CN); 宋体
/// again where neither is installed, for fontconfig to find what it can.
QString songFamily();

/// The window icon as the window opens: the pixel-drawn 16 and 32 pixel pictures, which title
/// bars and task bars show. It needs no SVG engine, so that the first frame does not wait for one.
QIcon windowIcon();

/// The complete window icon: the pixel-drawn 16, 32 and 64 pixel pictures and the SVG for every
/// other size. Loads Qt's SVG icon engine; finishAfterFirstPaint puts it on the window.
QIcon scalableWindowIcon();

/// Builds the complete window into window in its start-up state: caption, icon, fixed size,
/// menus, every control with its font and colours, the Tab order, the focus in the markup field
/// and the start-up position on the primary screen. Connects nothing.
WindowLayout buildWindow(QMainWindow& window);

}  // namespace window
