#pragma once

// The calculator window with standard Win32 controls. It creates the controls from the control
// table, hands every event to form::CalculatorForm and sets its controls as the form's View
// calls say; what the window shows is decided there.

#include "accessibility.h"
#include "colours.h"
#include "history_window.h"
#include "keys.h"
#include "layout.h"
#include "statement_dialog.h"
#include "tips.h"

#include "form/calculator_form.h"
#include "form/control_table.h"
#include "form/view.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string>

namespace win32 {

class CalculatorWindow : private form::View {
public:
    /// Creates the window at its start-up place, hidden. Returns nullptr on failure.
    static CalculatorWindow* create(HINSTANCE instance);

    HWND handle() const { return m_window; }
    /// Shows the window with the focus in the first control of the Tab order.
    void show(int showCommand);
    /// Handles Tab, Return and the accelerators for the window; true when the message was used.
    bool preTranslate(MSG& message);

private:
    explicit CalculatorWindow(HINSTANCE instance);
    ~CalculatorWindow() override;

    // form::View, by what each call sets: the window texts, the focus, the edits' styles,
    // the colours that WM_CTLCOLOR* and WM_PAINT give, the tooltip, the property services.
    void setText(form::AmountBox which, std::string_view newText) override;
    void setNote(std::string_view note) override;
    void setFocus(form::AmountBox which) override;
    void setTyping(form::AmountBox which, form::Typing typing) override;
    void setSunken(form::AmountBox which, bool sunken) override;
    void setBackground(form::AmountBox which, form::Background background) override;
    void setMark(form::AmountBox which, form::Mark mark) override;
    void setMark(form::PercentField field, form::Mark mark) override;
    void hideWorkingTip() override;
    void showShortTip(std::string_view tip) override;
    void announce(std::string_view announced) override;
    bool screenReaderListens() const override;
    void describe(form::ControlId id, std::string_view description) override;
    void setHoldsKnownAmount(calc::InputMode mode, bool holds) override;
    void setItemEnabled(form::Command command, bool enabled, std::string_view tip) override;
    void setFieldText(form::PercentField field, std::string_view text) override;
    void historySettled(form::Settled settled) override;
    void historyCleared() override;
    void restartSettleTimer() override;
    void restartAnnounceTimer() override;
    void showFieldStart(form::PercentField field) override;
    void copyToClipboard(std::string_view utf8) override;
    void forgetEdits(form::AmountBox which) override;
    /// The local time of day, for the history.
    form::TimeOfDay now() const override;

    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK inputProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleInput(HWND input, UINT message, WPARAM wParam, LPARAM lParam);

    /// The controls of the table, their key releases caught, and the live region.
    void createControls();
    /// What the first frame does not need: the tooltips. Runs once the first frame is painted.
    void afterFirstPaint();

    HWND control(form::ControlId id) const { return m_layout.control(id); }
    HWND box(form::AmountBox box) const { return m_layout.box(box); }
    HWND fieldEdit(form::PercentField field) const { return m_layout.fieldEdit(field); }
    std::optional<form::AmountBox> boxOf(HWND control) const { return m_layout.boxOf(control); }
    std::optional<form::PercentField> fieldOf(HWND control) const {
        return m_layout.fieldOf(control);
    }

    // Events, forwarded to the form.
    void command(int id, int code, HWND from);
    /// The texts an event hands to the logic, as UTF-8 that lives as long as this.
    struct OnScreen {
        std::array<std::string, 3> boxes;
        std::array<std::string, 2> fields;  ///< the markup, then the share
        std::array<bool, 3> readOnly{};
        std::string afterCaret;
        form::ScreenTexts texts() const;
    };
    /// The texts on screen; with the edited box, also where the caret stands in it.
    OnScreen onScreen(std::optional<form::AmountBox> edited = {}) const;
    /// The box's text was edited (true), or a key was released in it (false).
    void amountChanged(form::AmountBox which, bool edited);
    void percentChanged(std::optional<std::wstring> chosenItem = {},
                        form::PercentField chosenIn = form::PercentField::Markup);
    void contextMenu(HWND over, POINT at);
    /// 总在最前: keeps the window above others (the topmost z-order) or lets it go.
    void setStayOnTop(bool on);
    /// Whether the window is in the topmost z-order.
    bool isTopmost() const;
    /// 文件 → 历史记录…: opens the history window beside the calculator.
    void showHistory();
    /// 文件 → 计算单… and Ctrl+P: the statement dialog on the result shown, if there is one.
    void openStatement();

    void setText(HWND handle, const std::wstring& newText);
    bool isReadOnly(HWND handle) const;

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    Layout m_layout;
    Tips m_tips;
    bool m_painted = false;
    /// A live region of no size, through which a screen reader says what a recalculation gave.
    HWND m_announcer = nullptr;
    HACCEL m_accelerators = nullptr;
    Colours m_colours;
    KeyboardMemory m_keyboard;
    /// Set while the window writes a box itself, so that its own write is not taken for an edit.
    bool m_writing = false;
    Accessibility m_accessibility;
    form::CalculatorForm m_form;
    /// Made when first opened; destroyed before m_form, whose history it shows.
    std::unique_ptr<HistoryWindow> m_history;
    /// Made when first opened, and kept with what was typed into it until the window closes.
    std::unique_ptr<StatementDialog> m_statement;
};

}  // namespace win32
