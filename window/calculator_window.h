#pragma once

#include "window/layout.h"

#include "form/calculator_form.h"
#include "form/view.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class QEvent;
class QLineEdit;
class QObject;
class QPoint;
class QString;

namespace window {

class HistoryWindow;
class ShortTip;
class SpokenResults;
class StatementDialog;

/// The calculator window: the layout of buildWindow with its events forwarded to the window's
/// logic (form::CalculatorForm), which shows what changed through this window's form::View. A click
/// on a mode button selects its mode; every change of the known box's or a field's text, and every
/// key release in them, recalculates; hovering over an amount box shows the working; its
/// context menu and Ctrl+Shift+C copy the amounts.
class CalculatorWindow : public QMainWindow, private form::View {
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

    /// 文件 → 历史记录…: opens the history window beside the calculator.
    void showHistory();

    /// 文件 → 总在最前: keeps the window above other windows, or lets it go, where it is and
    /// with the figures and the focus as they were.
    void setStayOnTop(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // form::View: each call sets what it names, and nothing else.
    void setTyping(form::AmountBox box, form::Typing typing) override;
    void setSunken(form::AmountBox box, bool sunken) override;
    void setText(form::AmountBox box, std::string_view text) override;
    void setFocus(form::AmountBox box) override;
    void setBackground(form::AmountBox box, form::Background background) override;
    void setMark(form::AmountBox box, form::Mark mark) override;
    void setMark(form::PercentField field, form::Mark mark) override;
    void setNote(std::string_view note) override;
    void hideWorkingTip() override;
    void showShortTip(std::string_view tip) override;
    bool screenReaderListens() const override;
    void describe(form::ControlId control, std::string_view description) override;
    void setHoldsKnownAmount(calc::InputMode mode, bool holds) override;
    void announce(std::string_view text) override;
    void setFieldText(form::PercentField field, std::string_view text) override;
    void restartSettleTimer() override;
    void restartAnnounceTimer() override;
    void showFieldStart(form::PercentField field) override;
    void copyToClipboard(std::string_view text) override;
    void forgetEdits(form::AmountBox box) override;
    form::TimeOfDay now() const override;
    void historySettled(form::Settled settled) override;
    void historyCleared() override;
    void setItemEnabled(form::Command command, bool enabled, std::string_view tip) override;

    /// 计算单…: the statement dialog over the window, made on first use and kept, with what was
    /// typed into it, until the window closes.
    void openStatement();
    /// The box's text was edited (true), or a key was released in it (false).
    void amountChanged(form::AmountBox box, bool edited);
    void showHelp();
    /// Shows the tip over box at the pointer, or hides any tooltip when there is none.
    void showWorking(form::AmountBox box, const QPoint& globalPos) const;
    bool routeClientEvent(QEvent& event);
    /// The amount box under a point of the client area; none when there is none.
    std::optional<form::AmountBox> amountBoxAt(const QPoint& clientPos) const;
    std::optional<form::AmountBox> amountBoxOf(const QObject* watched) const;
    std::optional<form::PercentField> fieldOf(const QObject* watched) const;

    WindowLayout m_ui;
    form::CalculatorForm m_form;
    std::unique_ptr<SpokenResults> m_spoken;
    /// What setBackground and setMark last gave each box, which its palette holds together.
    std::array<form::Background, 3> m_backgrounds{};
    std::array<bool, 3> m_faulty{};
    /// The box that the mouse has just focused, until the button is released in it.
    std::optional<form::AmountBox> m_focusedByMouse;
    /// Restarted at each recalculation; when the keys have rested for it, the figures settle.
    QTimer m_settleTimer;
    /// Restarted after each event while a result waits to be said; when the keys have rested
    /// for it, a screen reader hears it.
    QTimer m_announceTimer;
    HistoryWindow* m_history = nullptr;      ///< made when first opened; a child of this window
    StatementDialog* m_statement = nullptr;  ///< made when first opened; a child of this window
    ShortTip* m_shortTip = nullptr;          ///< made when first shown; a child of this window
};

}  // namespace window
