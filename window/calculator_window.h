#pragma once

#include "window/layout.h"

#include "form/calculator_form.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QEvent;
class QLineEdit;
class QObject;
class QPoint;
class QString;

namespace window {

class AmountDescriptions;

/// The calculator window: the layout of buildWindow with its events forwarded to the window's
/// logic (form::CalculatorForm) and the logic's changes applied to the controls. A click on a
/// mode button selects its mode; every change of the known box's or a field's text, and every
/// key release in them, recalculates; hovering over an amount box shows the working; its
/// context menu and Ctrl+Shift+C copy the amounts.
class CalculatorWindow : public QMainWindow {
    Q_OBJECT

public:
    /// Builds the window in its start-up state; the fee base is the known amount.
    explicit CalculatorWindow(QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    /// Makes mode's box the known amount (form::CalculatorForm::selectMode). Recalculates nothing.
    void selectMode(calc::InputMode mode);

    /// Recalculates from the highlighted box, as a change of a percentage field does.
    void recalculate();

    /// The mode as the backgrounds hold it; none when no amount box is highlighted.
    std::optional<calc::InputMode> inputMode() const;

    /// The amount boxes' tooltip: the working of the last recalculation; empty when there is no
    /// result to explain.
    QString workingTip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void amountChanged(form::AmountBox box);
    /// Applies what an event changed, in the order a mode switch takes its steps: enabled,
    /// frame, texts, focus, colours and marks, note.
    void apply(const form::Changes& changes);
    void showHelp();
    /// Shows the working over box at the pointer, or hides any tooltip when there is none.
    void showWorking(QLineEdit& box, const QPoint& globalPos) const;
    bool routeClientEvent(QEvent& event);
    /// The amount box under a point of the client area; none when there is none.
    std::optional<form::AmountBox> amountBoxAt(const QPoint& clientPos) const;
    std::optional<form::AmountBox> amountBoxOf(const QObject* watched) const;

    WindowLayout m_ui;
    form::CalculatorForm m_form;
    std::unique_ptr<AmountDescriptions> m_descriptions;
    /// The box that the mouse has just focused, until the button is released in it.
    std::optional<form::AmountBox> m_focusedByMouse;
};

}  // namespace window
