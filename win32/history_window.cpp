#include "history_window.h"

#include "clipboard.h"
#include "control_ids.h"
#include "keys.h"
#include "layout.h"
#include "menus.h"
#include "utf.h"

#include "form/calculator_form.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace win32 {
namespace {

constexpr DWORD historyStyle = WS_OVERLAPPEDWINDOW;
/// The buttons' ids, by form::HistoryButton.
constexpr std::array<int, form::historyButtonCount> buttonIds{copyRowsId, copyAllRowsId,
                                                              clearHistoryId};

void setItemText(HWND list, int item, int column, const std::string& utf8) {
    std::wstring text = toWide(utf8);
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = text.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&cell));
}

form::ScreenRect screenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

HistoryWindow::HistoryWindow(HINSTANCE instance, HWND owner, form::CalculatorForm& form,
                             Accessibility& accessibility)
    : OwnedWindow(instance, owner), m_accessibility(accessibility), m_form(form, *this) {}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::open() {
    m_form.open();
}

void HistoryWindow::settled(const form::Settled& settled) {
    m_form.settled(settled);
}

void HistoryWindow::cleared() {
    m_form.cleared();
}

void HistoryWindow::calculatorStaysOnTopChanged(bool on) {
    m_form.calculatorStaysOnTopChanged(on);
}

void HistoryWindow::build(const form::HistoryLook& look) {
    registerClass(historyClass, ownedWindowProc<HistoryWindow>);

    // Made where the logic then places it (placeFrame), hidden until it shows; laid out in
    // twips at the calculator's resolution, then at its own screen's (WM_DPICHANGED).
    m_sizes = look.sizes;
    m_dpi = dpiOf(m_owner);
    const SIZE frame = frameSize(columnsWidth() + listChrome(), pixels(m_sizes.clientHeight));
    m_window = CreateWindowExW(0, historyClass, toWide(look.caption).c_str(), historyStyle, 0, 0,
                               frame.cx, frame.cy, m_owner, nullptr, m_instance, this);
    if (m_window == nullptr) {
        return;
    }
    m_list = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, toWide(look.accessibleName).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(historyListId)), m_instance, nullptr);
    SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
        std::wstring title = toWide(look.columns[column].title);
        LVCOLUMNW info{};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        info.fmt =
            look.columns[column].alignment == form::Alignment::Left ? LVCFMT_LEFT : LVCFMT_RIGHT;
        info.cx = pixels(m_sizes.columns[column]);
        info.pszText = title.data();
        SendMessageW(m_list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    }
    for (std::size_t each = 0; each < form::historyButtonCount; ++each) {
        m_buttons[each] = CreateWindowExW(
            0, L"BUTTON", toWide(look.buttons[each]).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonIds[each])), m_instance, nullptr);
    }
    SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    for (HWND each : m_buttons) {
        SendMessageW(each, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    layOut();
}

void HistoryWindow::insertRow(std::size_t row, const form::HistoryRow& texts) {
    std::wstring first = toWide(texts.cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(row);
    item.pszText = first.data();
    const auto at =
        static_cast<int>(SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (std::size_t column = 1; column < form::historyColumnCount; ++column) {
        setItemText(m_list, at, static_cast<int>(column), texts.cells[column]);
    }
    m_spoken.insert(m_spoken.begin() + static_cast<std::ptrdiff_t>(row), texts.spoken);
    nameRows(row);
}

void HistoryWindow::removeRow(std::size_t row) {
    SendMessageW(m_list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    m_spoken.erase(m_spoken.begin() + static_cast<std::ptrdiff_t>(row));
    nameRows(row);
}

void HistoryWindow::removeAllRows() {
    SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    m_spoken.clear();
}

void HistoryWindow::nameRows(std::size_t from) {
    if (!m_accessibility.available()) {
        return;
    }
    for (std::size_t row = from; row < m_spoken.size(); ++row) {
        m_accessibility.setItemName(m_list, static_cast<int>(row), m_spoken[row]);
    }
}

std::optional<std::size_t> HistoryWindow::currentRow() const {
    const LRESULT focused =
        SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    return focused >= 0 ? std::optional(static_cast<std::size_t>(focused)) : std::nullopt;
}

void HistoryWindow::setCurrentRow(std::size_t row, bool selected) {
    if (selected) {
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED;
        SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&none));
    }
    LVITEMW state{};
    state.stateMask = LVIS_FOCUSED | (selected ? LVIS_SELECTED : 0u);
    state.state = state.stateMask;
    SendMessageW(m_list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

std::vector<std::size_t> HistoryWindow::selectedRows() const {
    std::vector<std::size_t> rows;
    for (LRESULT item =
             SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
         item >= 0;
         item = SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(item), LVNI_SELECTED)) {
        rows.push_back(static_cast<std::size_t>(item));
    }
    return rows;
}

void HistoryWindow::setButtonEnabled(form::HistoryButton button, bool enabled) {
    EnableWindow(m_buttons[static_cast<std::size_t>(button)], enabled ? TRUE : FALSE);
}

int HistoryWindow::columnsWidth() const {
    int width = 0;
    for (const int each : m_sizes.columns) {
        width += pixels(each);
    }
    return width;
}

int HistoryWindow::listChrome() const {
    // The list's sunken edge and vertical scroll bar, and the margins beside it.
    const int scale = static_cast<int>(m_dpi);
    return MulDiv(GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE), scale,
                  static_cast<int>(dpiOf(nullptr))) +
           2 * pixels(m_sizes.margin);
}

SIZE HistoryWindow::frameSize(int clientWidth, int clientHeight) const {
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, historyStyle, FALSE, 0);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

form::Surroundings HistoryWindow::surroundings() const {
    RECT calculator{};
    GetWindowRect(m_owner, &calculator);
    RECT boxes{};
    for (const form::ControlId box :
         {form::ControlId::BaseBox, form::ControlId::FeeBox, form::ControlId::GainBox}) {
        RECT each{};
        if (GetWindowRect(GetDlgItem(m_owner, controlId(box)), &each) != 0) {
            UnionRect(&boxes, &boxes, &each);
        }
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_owner, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT frame{};
    GetWindowRect(m_window, &frame);
    const SIZE least = frameSize(pixels(m_sizes.minClientWidth), pixels(m_sizes.minClientHeight));
    return {screenRect(calculator),
            screenRect(boxes),
            screenRect(monitor.rcWork),
            frame.right - frame.left,
            frame.bottom - frame.top,
            least.cx,
            least.cy};
}

void HistoryWindow::placeFrame(form::ScreenRect frame) {
    SetWindowPos(m_window, nullptr, frame.left, frame.top, frame.width, frame.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void HistoryWindow::setStaysOnTop(bool on) {
    SetWindowPos(m_window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void HistoryWindow::showWindow() {
    handOver();
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    SetFocus(m_list);
}

void HistoryWindow::hideWindow() {
    if (!m_hiding && !m_activating) {
        PostMessageW(m_window, handOverMessage, 0, 0);
    }
    m_hiding = true;
}

void HistoryWindow::handOver() {
    // The calculator activated before this window goes, so that the system has no other
    // program's window to activate in between.
    if (m_activating) {
        m_activating = false;
        SetForegroundWindow(m_owner);
    }
    if (m_hiding) {
        m_hiding = false;
        ShowWindow(m_window, SW_HIDE);
    }
}

void HistoryWindow::focusList() {
    SetFocus(m_list);
}

void HistoryWindow::activateCalculator() {
    if (!m_hiding && !m_activating) {
        PostMessageW(m_window, handOverMessage, 0, 0);
    }
    m_activating = true;
}

bool HistoryWindow::ask(const form::Question& question) {
    // The system's message box answers with its own 是 and 否, which take Y and N.
    const UINT defaultAnswer = question.noIsDefault ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return MessageBoxW(m_window, toWide(question.text).c_str(), toWide(question.caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION | defaultAnswer) == IDYES;
}

void HistoryWindow::calculatorCommand(form::Command command) {
    SendMessageW(m_owner, WM_COMMAND, static_cast<WPARAM>(commandId(command)), 0);
}

void HistoryWindow::copyToClipboard(std::string_view text) {
    writeClipboard(m_window, text);
}

form::HistoryPart HistoryWindow::partOf(HWND control) const {
    // The list view's header is a child of it.
    const bool inList = control == m_list || IsChild(m_list, control) != 0;
    const auto* button = std::find(m_buttons.begin(), m_buttons.end(), control);
    return form::historyPart(inList, static_cast<std::size_t>(button - m_buttons.begin()));
}

bool HistoryWindow::preTranslate(MSG& message) {
    if (m_window == nullptr || !IsWindowVisible(m_window) ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd))) {
        return false;
    }
    // Alt with a letter is the dialog manager's, which finds the button by its caption's
    // mnemonic, made from the key table.
    if (const std::optional<form::Chord> chord = chordOf(message);
        chord && message.message == WM_KEYDOWN && m_form.keyPressed(*chord, partOf(message.hwnd))) {
        return true;
    }
    return IsDialogMessageW(m_window, &message) != 0;
}

LRESULT HistoryWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            layOut();
            return 0;
        case WM_DPICHANGED:
            // On a screen of another resolution: the font, the columns and the window for it.
            changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
                SendMessageW(m_list, LVM_SETCOLUMNWIDTH, column, pixels(m_sizes.columns[column]));
            }
            layOut();
            return 0;
        case WM_ACTIVATE:
            // Back from 清除's question or another program: to the control that had the keys.
            if (m_keyboard.activated(m_window, wParam, m_list)) {
                return 0;
            }
            break;
        case WM_CLOSE:
            m_form.close();  // the history lasts as long as the calculator
            return 0;
        case handOverMessage:
            handOver();
            return 0;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:  // Return, should the dialog manager report it
                    m_form.keyPressed({form::KeyName::Return}, partOf(GetFocus()));
                    return 0;
                case IDCANCEL:  // Escape, likewise
                    m_form.keyPressed({form::KeyName::Escape}, form::HistoryPart::Other);
                    return 0;
                default:
                    for (std::size_t each = 0; each < form::historyButtonCount; ++each) {
                        if (LOWORD(wParam) == buttonIds[each] && HIWORD(wParam) == BN_CLICKED) {
                            m_form.pressed(static_cast<form::HistoryButton>(each));
                            return 0;
                        }
                    }
                    break;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == m_list) {
                if (header->code == LVN_ITEMACTIVATE) {  // a double click
                    const int item = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
                    if (item >= 0) {
                        m_form.activated(static_cast<std::size_t>(item));
                    } else if (const std::optional<std::size_t> current = currentRow()) {
                        m_form.activated(*current);
                    }
                    return 0;
                }
                if (header->code == LVN_ITEMCHANGED) {
                    m_form.selectionChanged();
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
    const int margin = pixels(m_sizes.margin);
    const int buttonWidth = pixels(m_sizes.buttonWidth);
    const int buttonHeight = pixels(m_sizes.buttonHeight);
    const int buttonsTop = client.bottom - margin - buttonHeight;
    MoveWindow(m_list, margin, margin, client.right - 2 * margin, buttonsTop - 2 * margin, TRUE);
    int left = client.right - margin - 3 * buttonWidth - 2 * margin;
    for (HWND each : m_buttons) {
        MoveWindow(each, left, buttonsTop, buttonWidth, buttonHeight, TRUE);
        left += buttonWidth + margin;
    }
}

}  // namespace win32
