#pragma once

// 历史记录 in the Win32 window: the calculations of this sitting in a report list view beside
// the calculator. The rows and their texts come from the logic (form::History); this window
// shows them and hands what the user does to the calculator.

#include "accessibility.h"
#include "owned_window.h"

#include "form/history.h"

#include <windows.h>

#include <functional>
#include <string>

namespace win32 {

/// The window class of the history window, by which the UI test's probe finds it.
inline constexpr wchar_t historyClass[] = L"VelqorHistory";

/// What the history window asks the calculator to do.
struct HistoryCalls {
    std::function<void(std::size_t row)> recall;  ///< Enter or a double click on a row
    std::function<void()> clear;                  ///< 清除
    std::function<void()> settle;                 ///< before 复制 and 复制全部 copy
    std::function<void(const std::string& utf8)> copy;
};

/// The history window: a list of the calculations, newest first (时间, 已知, 计费基数, 司法评估费,
/// 到手金额, 加成, 分成比例), with 复制, 复制全部 and 清除 below it. Owned by the calculator's
/// window, which it stays above; closing it hides it. A screen reader hears each row as one
/// sentence.
class HistoryWindow : private OwnedWindow {
public:
    HistoryWindow(HINSTANCE instance, HWND owner, const form::History& history,
                  Accessibility& accessibility, HistoryCalls calls);

    /// Shows the window (beside the calculator the first time), activates it and focuses the list.
    void open();
    /// Settling changed the history (form::CalculatorForm::settle): row 0 is new, the last went.
    void settled(const form::Settled& settled);
    /// The history was emptied.
    void cleared();
    /// Tab, Return and Escape for the window's controls; true when the message was used.
    bool preTranslate(MSG& message);

private:
    friend LRESULT CALLBACK ownedWindowProc<HistoryWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create();
    void layOut();
    void insertRow(std::size_t row);
    void recallFocused();
    void copySelected();
    void updateButtons();
    /// Names every row for a screen reader by its sentence; the rows' numbers move with each
    /// new one.
    void nameRows();

    const form::History& m_history;
    Accessibility& m_accessibility;
    HistoryCalls m_calls;
    HWND m_list = nullptr;
    HWND m_copy = nullptr;
    HWND m_copyAll = nullptr;
    HWND m_clear = nullptr;
};

}  // namespace win32
