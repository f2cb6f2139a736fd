#include "history_window.h"

#include "control_ids.h"
#include "utf.h"

#include "form/texts.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace win32 {
namespace {

constexpr int margin = 8;
constexpr int buttonWidth = 96;
constexpr int buttonHeight = 28;
constexpr int columnWidths[form::historyColumnCount] = {72, 84, 110, 100, 100, 60, 72};

void setItemText(HWND list, int item, int column, const std::string& utf8) {
    std::wstring text = toWide(utf8);
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

HistoryWindow::HistoryWindow(HINSTANCE instance, HWND owner, const form::History& history,
                             Accessibility& accessibility, HistoryCalls calls)
    : OwnedWindow(instance, owner),
      m_history(history),
      m_accessibility(accessibility),
      m_calls(std::move(calls)) {}

void HistoryWindow::create() {
    registerClass(historyClass, ownedWindowProc<HistoryWindow>);

    RECT calculator{};
    GetWindowRect(m_owner, &calculator);
    const int width = 680;
    const int height = 340;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const form::Point at = form::besideCalculator(
        {calculator.left, calculator.top, calculator.right - calculator.left,
         calculator.bottom - calculator.top},
        width, height, {work.left, work.top, work.right - work.left, work.bottom - work.top});
    m_window = CreateWindowExW(0, historyClass, toWide(form::texts::historyCaption).c_str(),
                               WS_OVERLAPPEDWINDOW, at.x, at.y, width, height, m_owner, nullptr,
                               m_instance, this);
    if (m_window == nullptr) {
        return;
    }
    m_list = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, toWide(form::texts::historyCaption).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(historyListId)), m_instance, nullptr);
    SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
        std::wstring title =
            toWide(form::historyColumnTitle(static_cast<form::HistoryColumn>(column)));
        LVCOLUMNW info{};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        info.fmt = column < 2 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        info.cx = columnWidths[column];
        info.pszText = title.data();
        SendMessageW(m_list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    }
    const auto button = [this](std::string_view text, int id) {
        return CreateWindowExW(0, L"BUTTON", toWide(text).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                               m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               m_instance, nullptr);
    };
    m_copy = button(form::texts::copyRowsButton, copyRowsId);
    m_copyAll = button(form::texts::copyAllRowsButton, copyAllRowsId);
    m_clear = button(form::texts::clearHistoryButton, clearHistoryId);
    for (HWND each : {m_list, m_copy, m_copyAll, m_clear}) {
        SendMessageW(each, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    for (std::size_t row = m_history.size(); row > 0; --row) {
        insertRow(row - 1);
    }
    nameRows();
    layOut();
    updateButtons();
}

void HistoryWindow::open() {
    if (m_window == nullptr) {
        create();
        if (m_window == nullptr) {
            return;
        }
    }
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    SetFocus(m_list);
    const LRESULT focused =
        SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (focused < 0 && !m_history.empty()) {
        LVITEMW state{};
        state.stateMask = LVIS_FOCUSED;
        state.state = LVIS_FOCUSED;
        SendMessageW(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    }
}

void HistoryWindow::insertRow(std::size_t row) {
    const form::HistoryEntry& entry = m_history.entry(row);
    std::wstring first = toWide(form::historyCell(entry, form::HistoryColumn::Time));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.pszText = first.data();
    const auto at =
        static_cast<int>(SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (std::size_t column = 1; column < form::historyColumnCount; ++column) {
        setItemText(m_list, at, static_cast<int>(column),
                    form::historyCell(entry, static_cast<form::HistoryColumn>(column)));
    }
}

void HistoryWindow::settled(const form::Settled& settled) {
    if (m_window == nullptr || !settled.joined) {
        return;
    }
    if (settled.droppedOldest) {
        const LRESULT count = SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0);
        SendMessageW(m_list, LVM_DELETEITEM, static_cast<WPARAM>(count - 1), 0);
    }
    insertRow(0);
    nameRows();
    updateButtons();
}

void HistoryWindow::cleared() {
    if (m_window != nullptr) {
        SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
        updateButtons();
    }
}

bool HistoryWindow::preTranslate(MSG& message) {
    if (m_window == nullptr || !IsWindowVisible(m_window) ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd))) {
        return false;
    }
    return IsDialogMessageW(m_window, &message) != 0;
}

LRESULT HistoryWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            layOut();
            return 0;
        case WM_CLOSE:
            ShowWindow(m_window, SW_HIDE);  // the history lasts as long as the calculator
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:  // Return, as the dialog manager reports it
                    if (GetFocus() == m_list) {
                        recallFocused();
                    } else if (HWND focused = GetFocus(); focused != nullptr) {
                        SendMessageW(focused, BM_CLICK, 0, 0);
                    }
                    return 0;
                case IDCANCEL:  // Escape
                    ShowWindow(m_window, SW_HIDE);
                    return 0;
                case copyRowsId:
                    copySelected();
                    return 0;
                case copyAllRowsId:
                    m_calls.settle();
                    if (!m_history.empty()) {
                        m_calls.copy(form::historyCopyAllText(m_history));
                    }
                    return 0;
                case clearHistoryId:
                    m_calls.clear();
                    SetFocus(m_list);  // the button, now disabled, cannot keep it
                    return 0;
                default:
                    break;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == m_list) {
                if (header->code == LVN_ITEMACTIVATE || header->code == NM_RETURN) {
                    recallFocused();
                    return 0;
                }
                if (header->code == LVN_ITEMCHANGED) {
                    updateButtons();
                }
            }
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void HistoryWindow::layOut() {
    RECT client{};
    GetClientRect(m_window, &client);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    MoveWindow(m_list, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin, TRUE);
    int left = client.right - margin - 3 * buttonWidth - 2 * margin;
    for (HWND each : {m_copy, m_copyAll, m_clear}) {
        MoveWindow(each, left, buttonsTop, buttonWidth, buttonHeight, TRUE);
        left += buttonWidth + margin;
    }
}

void HistoryWindow::recallFocused() {
    const LRESULT focused =
        SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (focused >= 0 && static_cast<std::size_t>(focused) < m_history.size()) {
        m_calls.recall(static_cast<std::size_t>(focused));
    }
}

void HistoryWindow::copySelected() {
    m_calls.settle();  // a new row goes in above: the selection moves down with its rows
    std::vector<std::size_t> rows;
    for (LRESULT item =
             SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
         item >= 0;
         item = SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED)) {
        rows.push_back(static_cast<std::size_t>(item));
    }
    if (!rows.empty()) {
        m_calls.copy(form::historyCopyText(m_history, rows));
    }
}

void HistoryWindow::nameRows() {
    if (!m_accessibility.available()) {
        return;
    }
    for (std::size_t row = 0; row < m_history.size(); ++row) {
        m_accessibility.setItemName(m_list, static_cast<int>(row),
                                    form::spokenHistoryRow(m_history.entry(row)));
    }
}

void HistoryWindow::updateButtons() {
    const bool selected = SendMessageW(m_list, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
    EnableWindow(m_copy, selected ? TRUE : FALSE);
    EnableWindow(m_copyAll, m_history.empty() ? FALSE : TRUE);
    EnableWindow(m_clear, m_history.empty() ? FALSE : TRUE);
}

}  // namespace win32
