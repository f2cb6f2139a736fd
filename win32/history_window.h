#pragma once

// 历史记录 in the Win32 window: the calculations of this sitting in a report list view beside
// the calculator. What it shows and what each key and button does come from the logic
// (form::HistoryForm); this window makes its controls, shows what it is told and forwards what
// the user does.

#include "accessibility.h"
#include "keys.h"
#include "owned_window.h"

#include "form/history_form.h"

#include <windows.h>

#include <deque>
#include <string>

namespace form {
class CalculatorForm;
}

namespace win32 {

/// The window class of the history window, by which the UI test's probe finds it.
inline constexpr wchar_t historyClass[] = L"VelqorHistory";

/// The history window: a list of the calculations, newest first, with 复制, 复制全部 and 清除
/// below it. Owned by the calculator's window, which it stays above; closing it hides it. A
/// screen reader hears each row as one sentence.
class HistoryWindow : private OwnedWindow, private form::HistoryView {
public:
    HistoryWindow(HINSTANCE instance, HWND owner, form::CalculatorForm& form,
                  Accessibility& accessibility);
    ~HistoryWindow() override;

    /// 历史记录…: shows the window (form::HistoryForm::open).
    void open();
    /// The calculator's history changed (form::View::historySettled, historyCleared).
    void settled(const form::Settled& settled);
    void cleared();
    /// 总在最前 switched on or off on the calculator.
    void calculatorStaysOnTopChanged(bool on);
    /// The keys of the key table's History rows to the logic, then Tab and the mnemonics to the
    /// dialog manager; true when the message was used.
    bool preTranslate(MSG& message);

private:
    friend LRESULT CALLBACK ownedWindowProc<HistoryWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void layOut();
    /// The columns' width, the list's edge, scroll bar and margins, and a frame around a client
    /// area, in pixels at the window's resolution.
    int columnsWidth() const;
    int listChrome() const;
    SIZE frameSize(int clientWidth, int clientHeight) const;
    form::HistoryPart partOf(HWND control) const;
    /// Names every row for a screen reader by its sentence; the rows' numbers move with each
    /// new one.
    void nameRows(std::size_t from);
    /// What hideWindow() and activateCalculator() asked for, from handOverMessage or before the
    /// window shows again: the calculator activated first, then this window hidden.
    void handOver();

    // form::HistoryView: the window made once (registered class, list view, buttons), moved,
    // shown and hidden; its z-order beside the calculator's.
    void build(const form::HistoryLook& look) override;
    void showWindow() override;
    void hideWindow() override;
    void activateCalculator() override;
    form::Surroundings surroundings() const override;
    void placeFrame(form::ScreenRect frame) override;
    void setStaysOnTop(bool on) override;
    // The list view's items, their focused and selected states, the keyboard focus.
    void insertRow(std::size_t row, const form::HistoryRow& texts) override;
    void removeRow(std::size_t row) override;
    void removeAllRows() override;
    void focusList() override;
    std::vector<std::size_t> selectedRows() const override;
    std::optional<std::size_t> currentRow() const override;
    void setCurrentRow(std::size_t row, bool selected) override;
    // The buttons, the system's message box, the clipboard.
    void setButtonEnabled(form::HistoryButton button, bool enabled) override;
    bool ask(const form::Question& question) override;
    void copyToClipboard(std::string_view text) override;
    void calculatorCommand(form::Command command) override;

    Accessibility& m_accessibility;
    KeyboardMemory m_keyboard;
    form::HistorySizes m_sizes;
    HWND m_list = nullptr;
    std::array<HWND, form::historyButtonCount> m_buttons{};
    /// What a screen reader says for each row, top first.
    std::deque<std::string> m_spoken;
    /// Asked for and not done yet (handOver).
    bool m_hiding = false;
    bool m_activating = false;
    form::HistoryForm m_form;
};

}  // namespace win32
