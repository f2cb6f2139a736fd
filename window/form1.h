#pragma once

#include "window/form1_layout.h"
#include "window/recalculation.h"

#include "calc/amount_text.h"
#include "calc/calculator.h"

#include <QMainWindow>

#include <optional>

class QComboBox;
class QEvent;
class QLineEdit;
class QObject;

namespace velqor {

/// The calculator window: the layout of buildForm1 with its events bound to the calculation.
/// A click on a mode button runs selectMode; a key release in an amount box runs that box's
/// recalculation; choosing from, or a key release in, a percentage field runs recalculate.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window in its start-up state; the fee base is the known amount.
    explicit Form1(QWidget* parent = nullptr);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The recalculation of mode's box with its current text: writes the two other boxes, or
    /// empties them and marks the input to blame when there is no result.
    void recalculateFrom(InputMode mode);
    void showNoResult(InputMode mode, const calc::NoResult& noResult);
    void clearMarks();
    void showHelp();

    QLineEdit& box(InputMode mode) const;

    Form1Layout m_ui;
    calc::CalculatorState m_state;
    calc::NumberNotation m_notation;
    bool m_marked = false;  ///< a no-result mark may be showing
};

}  // namespace velqor
