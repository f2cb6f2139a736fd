#pragma once

#include "window/form1_layout.h"
#include "window/recalculation.h"

#include "calc/amount_text.h"
#include "calc/calculator.h"
#include "calc/working.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QComboBox;
class QEvent;
class QLineEdit;
class QMenu;
class QObject;
class QPoint;
class QString;

namespace velqor {

/// The calculator window: the layout of buildForm1 with its events bound to the calculation.
/// A click on a mode button runs selectMode; a key release in an amount box runs that box's
/// recalculation; choosing from, or a key release in, a percentage field runs recalculate.
/// Hovering over an amount box shows the working of the last recalculation; its context menu
/// and Ctrl+Shift+C copy the amounts.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window in its start-up state; the fee base is the known amount.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    /// Makes mode's box the known amount, in this order: enables it and disables the other two,
    /// sunken look for it and flat for the others, empties it and sets the others to "0", gives
    /// it the focus, marks it with highlightColour() and the others with windowBackground(),
    /// and sets Label2's note. Recalculates nothing.
    void selectMode(InputMode mode);

    /// Recalculates from the first box, Text1 to Text3, whose background is highlightColour();
    /// does nothing when none is.
    void recalculate();

    /// The mode as the backgrounds hold it; none when no amount box is highlighted.
    std::optional<InputMode> inputMode() const;

    /// The amount boxes' tooltip: the working of the last recalculation, worked out when asked
    /// for; empty when there is no result to explain (the last run had none, or none has run
    /// since start-up or the last mode switch).
    QString workingTip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class AccessibilityObserver;

    /// The recalculation of mode's box with its current text: writes the two other boxes, or
    /// empties them and marks the input to blame when there is no result.
    void recalculateFrom(InputMode mode);
    void showNoResult(InputMode mode, const calc::NoResult& noResult);
    void clearMarks();
    void showHelp();

    /// Shows the working over box at the pointer, or hides any tooltip when there is none.
    void showWorking(QLineEdit& box, const QPoint& globalPos) const;
    /// Pops up the copy actions for box, after Qt's own edit menu when one is given (owned).
    void popUpCopyMenu(QLineEdit& box, const QPoint& globalPos, QMenu* editMenu);
    void copyAll() const;
    /// Writes each amount box's accessible description: its no-result mark if it has one,
    /// else its amount in capital numerals, else nothing.
    void describeAmounts();

    QLineEdit& box(InputMode mode) const;
    /// The amount box under a point of the client area; null when there is none.
    QLineEdit* amountBoxAt(const QPoint& clientPos) const;

    Form1Layout m_ui;
    calc::CalculatorState m_state;
    calc::NumberNotation m_notation;
    bool m_marked = false;  ///< a no-result mark may be showing
    /// The direction of the last recalculation, if it had a result that m_state still holds.
    std::optional<InputMode> m_solved;
    std::unique_ptr<AccessibilityObserver> m_accessibility;
};

}  // namespace velqor
