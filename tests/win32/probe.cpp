// velqor-probe: reads the running velqor window from another process, as the Win32 UI test
// needs it, and prints what it finds as NAME=VALUE lines in UTF-8 (line breaks as \n).
//   velqor-probe wait          wait up to 120 s for the window to show; fails if it does not
//   velqor-probe state         every control: text, enabled, typing, look, colour, place; the
//                              focus, a shown tooltip or message box, the menu bar, the
//                              z-order; the history window: shown, rows, focus, buttons
//   velqor-probe clipboard     the clipboard's CF_UNICODETEXT
//   velqor-probe set-clipboard TEXT   puts TEXT on the clipboard, as another program would
//   velqor-probe set-clipboard-long COUNT FILL TAIL   puts FILL COUNT times, then TAIL, on the
//                              clipboard: a text longer than a command line takes
//   velqor-probe centre NAME   the screen point in the middle of a control (historyRowN: the
//                              history's row N), for a click; also
//                              the history window's historyList, copyRows, copyAllRows,
//                              clearHistory
//   velqor-probe close         asks the window to close, as its close box does
// Controls are named as in the control table ("Text1", "Combo2"); their ids come from it.

#include "control_ids.h"
#include "history_window.h"
#include "statement_dialog.h"
#include "utf.h"

#include "form/control_table.h"
#include "form/texts.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using win32::toUtf8;
using win32::toWide;

void print(const std::string& key, const std::wstring& value) {
    std::string escaped;
    for (const char each : toUtf8(value)) {
        if (each == '\n') {
            escaped += "\\n";
        } else if (each != '\r') {
            escaped += each;
        }
    }
    // The bytes as they are: a console code page must not stand between UTF-8 and the script.
    const std::string line = key + "=" + escaped + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

void print(const std::string& key, const std::string& value) {
    print(key, toWide(value));
}

std::wstring textOf(HWND window) {
    // WM_GETTEXT is carried across processes; GetWindowText would not ask the other process.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length) + 1,
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[64];
    const int length = GetClassNameW(window, name, 64);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

HWND findWindow() {
    return FindWindowW(win32::windowClass, toWide(form::texts::windowCaption).c_str());
}

std::string rectText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right - rect.left) + "," + std::to_string(rect.bottom - rect.top);
}

// The colour on the screen, as the user sees it, at a point inside the control.
std::string colourAt(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

std::string nameOf(HWND window, HWND control) {
    for (const form::ControlRow& row : form::controlTable()) {
        HWND each = GetDlgItem(window, win32::controlId(row.id));
        if (each == control || (each != nullptr && IsChild(each, control))) {
            return std::string(row.name);
        }
    }
    return control == window ? std::string(form::windowName) : toUtf8(classOf(control));
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<ProcessWindows*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process && IsWindowVisible(window)) {
        found->windows.push_back(window);
    }
    return TRUE;
}

void printControls(HWND window) {
    for (const form::ControlRow& row : form::controlTable()) {
        HWND control = GetDlgItem(window, win32::controlId(row.id));
        const std::string name(row.name);
        if (control == nullptr) {
            print(name + ".missing", "1");
            continue;
        }
        RECT rect;
        GetWindowRect(control, &rect);
        print(name + ".text", textOf(control));
        print(name + ".length", std::to_string(textOf(control).size()));  // UTF-16 units
        print(name + ".enabled", IsWindowEnabled(control) ? "1" : "0");
        // Whether the keys edit it: enabled, and for an edit box not read only.
        const bool readOnly = row.kind == form::ControlKind::TextBox &&
                              (GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) != 0;
        print(name + ".typing", IsWindowEnabled(control) && !readOnly ? "1" : "0");
        print(name + ".rect", rectText(rect));
        const LONG_PTR extended = GetWindowLongPtrW(control, GWL_EXSTYLE);
        print(name + ".sunken", (extended & WS_EX_CLIENTEDGE) != 0 ? "1" : "0");
        if (row.kind == form::ControlKind::TextBox || row.kind == form::ControlKind::ComboBox) {
            HWND edit = row.kind == form::ControlKind::TextBox
                            ? control
                            : FindWindowExW(control, nullptr, L"Edit", nullptr);
            const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
            print(name + ".margins",
                  std::to_string(LOWORD(margins)) + "," + std::to_string(HIWORD(margins)));
        }
        if (row.kind == form::ControlKind::TextBox) {
            // Left of the right-aligned figures, clear of the border.
            print(name + ".colour",
                  colourAt(rect.left + 8, rect.top + (rect.bottom - rect.top) / 2));
        }
        if (row.kind == form::ControlKind::ComboBox) {
            const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
            std::wstring items;
            for (LRESULT i = 0; i < count; ++i) {
                const LRESULT length =
                    SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
                std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
                SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(i),
                             reinterpret_cast<LPARAM>(item.data()));
                item.resize(static_cast<std::size_t>(length));
                items += (i == 0 ? L"" : L"|") + item;
            }
            print(name + ".items", items);
            // Inside the edit part, left of any text: the field's own background.
            const int fieldHeight = form::twipsToPixels(row.height, 96);
            print(name + ".colour", colourAt(rect.left + 5, rect.top + fieldHeight / 2));
        }
    }
}

void printWindow(HWND window) {
    print("caption", textOf(window));
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    print("window.rect", rectText(outer));
    print("window.client", std::to_string(client.right) + "x" + std::to_string(client.bottom));
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    print("window.sizable", (style & WS_THICKFRAME) != 0 ? "1" : "0");
    print("window.minimizebox", (style & WS_MINIMIZEBOX) != 0 ? "1" : "0");
    print("window.maximizebox", (style & WS_MAXIMIZEBOX) != 0 ? "1" : "0");
    // 总在最前: the topmost z-order, which SetWindowPos keeps in the extended style.
    print("window.topmost",
          (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? "1" : "0");
    POINT inside{client.right - 4, client.bottom - 4};
    ClientToScreen(window, &inside);
    print("window.colour", colourAt(inside.x, inside.y));
    print("window.expected-colour", [] {
        const COLORREF colour = GetSysColor(COLOR_ACTIVEBORDER);
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                      GetBValue(colour));
        return std::string(text);
    }());

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    if (GetGUIThreadInfo(threadId, &thread) != 0 && thread.hwndFocus != nullptr) {
        print("focus", nameOf(window, thread.hwndFocus));
    } else {
        print("focus", "");
    }

    // The menu bar; menus live in the window's process, so this may read nothing under Wine.
    HMENU bar = GetMenu(window);
    std::wstring menus;
    for (int i = 0; bar != nullptr && i < GetMenuItemCount(bar); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        HMENU popup = GetSubMenu(bar, i);
        wchar_t item[64] = {};
        if (popup != nullptr) {
            GetMenuStringW(popup, 0, item, 64, MF_BYPOSITION);
        }
        menus += std::wstring(i == 0 ? L"" : L"|") + text + L"/" + item;
    }
    print("menus", menus);
    print("announcement", textOf(GetDlgItem(window, win32::announcerId)));

    // A tooltip or a message box of the program's, when one shows.
    ProcessWindows found{0, {}};
    GetWindowThreadProcessId(window, &found.process);
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    for (HWND each : found.windows) {
        const std::wstring kind = classOf(each);
        if (kind == L"tooltips_class32") {
            print("tooltip", textOf(each));
        } else if (kind == L"#32770") {
            print("dialog.caption", textOf(each));
            int buttons = 0;
            bool icon = false;
            std::wstring text;
            std::wstring buttonTexts;
            for (HWND child = GetWindow(each, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                const std::wstring childKind = classOf(child);
                const LONG_PTR childStyle = GetWindowLongPtrW(child, GWL_STYLE);
                if (childKind == L"Button" && IsWindowVisible(child)) {
                    ++buttons;
                    buttonTexts += (buttonTexts.empty() ? L"" : L"|") + textOf(child);
                } else if (childKind == L"Static") {
                    if ((childStyle & SS_TYPEMASK) == SS_ICON) {
                        icon = icon || (IsWindowVisible(child) &&
                                        SendMessageW(child, STM_GETICON, 0, 0) != 0);
                    } else if (!textOf(child).empty()) {
                        text = textOf(child);
                    }
                }
            }
            print("dialog.text", text);
            print("dialog.buttons", std::to_string(buttons));
            print("dialog.button-texts", buttonTexts);
            print("dialog.icon", icon ? "1" : "0");
        }
    }
}

int setClipboard(const std::wstring& text) {
    if (OpenClipboard(nullptr) == 0) {
        return 1;
    }
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory != nullptr) {
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
            memory = nullptr;
        }
    }
    CloseClipboard();
    return memory != nullptr ? 0 : 1;
}

int clipboard() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(nullptr) != 0) {
            HANDLE data = GetClipboardData(CF_UNICODETEXT);
            std::wstring text;
            if (data != nullptr) {
                text = static_cast<const wchar_t*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            // A word processor's HTML, when there is some: its fragment, UTF-8.
            std::string fragment;
            if (HANDLE html = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))) {
                const std::string all = static_cast<const char*>(GlobalLock(html));
                GlobalUnlock(html);
                const auto offset = [&all](const std::string& key) -> std::size_t {
                    const std::size_t at = all.find(key);
                    return at == std::string::npos ? 0
                                                   : std::stoul(all.substr(at + key.size(), 10));
                };
                const std::size_t start = offset("StartFragment:");
                const std::size_t end = offset("EndFragment:");
                if (start > 0 && end > start && end <= all.size()) {
                    fragment = all.substr(start, end - start);
                }
            }
            CloseClipboard();
            print("clipboard", text);
            print("clipboard.html", fragment);
            return 0;
        }
        Sleep(50);
    }
    return 1;
}

/// The history window's controls by the names the UI test uses.
constexpr std::pair<const char*, int> historyControls[] = {
    {"historyList", win32::historyListId},
    {"copyRows", win32::copyRowsId},
    {"copyAllRows", win32::copyAllRowsId},
    {"clearHistory", win32::clearHistoryId},
};

HWND findHistory() {
    return FindWindowW(win32::historyClass, toWide(form::texts::historyCaption).c_str());
}

/// A list view item's text in another process: the item and its buffer must live there.
std::wstring itemText(HWND list, int item, int column) {
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return {};
    }
    constexpr std::size_t capacity = 256;
    void* remote = VirtualAllocEx(handle, nullptr, sizeof(LVITEMW) + capacity * sizeof(wchar_t),
                                  MEM_COMMIT, PAGE_READWRITE);
    std::wstring text;
    if (remote != nullptr) {
        auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
        LVITEMW request{};
        request.iSubItem = column;
        request.pszText = remoteText;
        request.cchTextMax = static_cast<int>(capacity);
        WriteProcessMemory(handle, remote, &request, sizeof request, nullptr);
        const auto length = static_cast<std::size_t>(SendMessageW(
            list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote)));
        text.resize(std::min(length, capacity));
        ReadProcessMemory(handle, remoteText, text.data(), text.size() * sizeof(wchar_t), nullptr);
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return text;
}

/// The screen rectangle of a list view's item, read across processes as its text is.
RECT itemRect(HWND list, int item) {
    RECT rect{};
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return rect;
    }
    void* remote = VirtualAllocEx(handle, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (remote != nullptr) {
        rect.left = LVIR_BOUNDS;
        WriteProcessMemory(handle, remote, &rect, sizeof rect, nullptr);
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(handle, remote, &rect, sizeof rect, nullptr);
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

/// The history window: shown or not, its frame, its rows (the cells of each joined by |, the time
/// left out), the row with the keyboard focus, the focused control, its buttons' enabled state.
void printHistory() {
    HWND history = findHistory();
    print("history.visible", history != nullptr && IsWindowVisible(history) ? "1" : "0");
    if (history == nullptr) {
        return;
    }
    print("history.topmost",
          (GetWindowLongPtrW(history, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 ? "1" : "0");
    RECT frame{};
    GetWindowRect(history, &frame);
    print("history.rect", rectText(frame));
    HWND list = GetDlgItem(history, win32::historyListId);
    const auto rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    print("history.rows", std::to_string(rows));
    for (int row = 0; row < rows; ++row) {
        std::wstring cells;
        for (int column = 1; column < static_cast<int>(form::historyColumnCount); ++column) {
            cells += (column == 1 ? L"" : L"|") + itemText(list, row, column);
        }
        print("history.row" + std::to_string(row), cells);
        print("history.time" + std::to_string(row), itemText(list, row, 0));
    }
    print("history.current", std::to_string(SendMessageW(list, LVM_GETNEXTITEM,
                                                         static_cast<WPARAM>(-1), LVNI_FOCUSED)));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    std::string focus;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(history, nullptr), &thread) != 0) {
        for (const auto& [name, id] : historyControls) {
            if (thread.hwndFocus != nullptr && thread.hwndFocus == GetDlgItem(history, id)) {
                focus = name;
            }
        }
        print("history.active", thread.hwndActive == history ? "1" : "0");
    }
    print("history.focus", focus);
    for (const auto& [name, id] : historyControls) {
        print(std::string("history.") + name + ".enabled",
              IsWindowEnabled(GetDlgItem(history, id)) ? "1" : "0");
        RECT control{};
        GetWindowRect(GetDlgItem(history, id), &control);
        print(std::string("history.") + name + ".rect", rectText(control));
    }
    RECT client{};
    GetClientRect(history, &client);
    MapWindowPoints(history, nullptr, reinterpret_cast<POINT*>(&client), 2);
    print("history.client", rectText(client));
}

/// The statement dialog's controls by the names the UI test uses, in the dialog's Tab order.
constexpr std::pair<const char*, int> statementControls[] = {
    {"caseNumber", win32::firstStatementFieldId},
    {"client", win32::firstStatementFieldId + 1},
    {"agency", win32::firstStatementFieldId + 2},
    {"matter", win32::firstStatementFieldId + 3},
    {"basis", win32::firstStatementFieldId + 4},
    {"remarks", win32::firstStatementFieldId + 5},
    {"date", win32::firstStatementFieldId + 6},
    {"print", win32::printId},
    {"exportPdf", win32::exportPdfId},
    {"copyStatement", win32::copyStatementId},
    {"closeStatement", win32::closeStatementId},
};

HWND findStatement() {
    return FindWindowW(win32::statementClass, toWide(form::texts::statementCaption).c_str());
}

/// The statement dialog: shown or not, whether the calculator takes input meanwhile, the
/// focused control, each control's text, and the preview's text, which is the statement's.
void printStatement(HWND calculator) {
    // The item's state is read from the calculator's menu, which Wine may not share.
    if (HMENU bar = GetMenu(calculator); bar != nullptr) {
        const UINT state = GetMenuState(GetSubMenu(bar, 0),
                                        static_cast<UINT>(win32::statementCommand), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1)) {
            print("statementItem.enabled", (state & (MF_GRAYED | MF_DISABLED)) == 0 ? "1" : "0");
        }
    }
    HWND dialog = findStatement();
    print("statement.visible", dialog != nullptr && IsWindowVisible(dialog) ? "1" : "0");
    if (dialog == nullptr) {
        return;
    }
    print("statement.calculatorEnabled", IsWindowEnabled(calculator) ? "1" : "0");
    RECT frame{};
    GetWindowRect(dialog, &frame);
    print("statement.rect", rectText(frame));
    if (HWND history = findHistory(); history != nullptr) {
        print("statement.historyEnabled", IsWindowEnabled(history) ? "1" : "0");
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    std::string focus;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread) != 0) {
        for (const auto& [name, id] : statementControls) {
            if (thread.hwndFocus != nullptr && thread.hwndFocus == GetDlgItem(dialog, id)) {
                focus = name;
            }
        }
        print("statement.active", thread.hwndActive == dialog ? "1" : "0");
    }
    print("statement.focus", focus);
    for (const auto& [name, id] : statementControls) {
        print(std::string("statement.") + name, textOf(GetDlgItem(dialog, id)));
        print(std::string("statement.") + name + ".enabled",
              IsWindowEnabled(GetDlgItem(dialog, id)) ? "1" : "0");
    }
    // A field's name for a screen reader is the label made just before it.
    for (int id = win32::firstStatementFieldId; id < win32::printId; ++id) {
        HWND field = GetDlgItem(dialog, id);
        if (field != nullptr) {
            print("statement.label" + std::to_string(id - win32::firstStatementFieldId),
                  textOf(GetWindow(field, GW_HWNDPREV)));
        }
    }
    // 备注's lines as it shows them, wrapped at its width.
    print("statement.remarksLines",
          std::to_string(SendMessageW(GetDlgItem(dialog, win32::firstStatementFieldId + 5),
                                      EM_GETLINECOUNT, 0, 0)));
    print("statement.preview", textOf(GetDlgItem(dialog, win32::previewId)));
    // The preview's width and how wide its pages are drawn.
    HWND preview = GetDlgItem(dialog, win32::previewId);
    RECT area{};
    GetClientRect(preview, &area);
    print("statement.previewWidth", std::to_string(area.right));
    print("statement.previewPage", std::to_string(reinterpret_cast<INT_PTR>(
                                       GetPropW(preview, win32::previewPageWidthProperty))));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"clipboard") {
        return clipboard();
    }
    if (command == L"set-clipboard" && argc > 2) {
        return setClipboard(argv[2]);
    }
    if (command == L"set-clipboard-long" && argc > 4) {
        std::wstring text;
        for (long i = std::wcstol(argv[2], nullptr, 10); i > 0; --i) {
            text += argv[3];
        }
        return setClipboard(text + argv[4]);
    }
    HWND window = findWindow();
    if (command == L"wait") {
        for (int attempt = 0; attempt < 1200 && (window == nullptr || !IsWindowVisible(window));
             ++attempt) {
            Sleep(100);
            window = findWindow();
        }
        return window != nullptr ? 0 : 1;
    }
    if (window == nullptr) {
        std::fputs("velqor-probe: no velqor window\n", stderr);
        return 1;
    }
    if (command == L"state") {
        printWindow(window);
        printControls(window);
        printHistory();
        printStatement(window);
        return 0;
    }
    if (command == L"close") {
        return PostMessageW(window, WM_CLOSE, 0, 0) != 0 ? 0 : 1;
    }
    if (command == L"centre" && argc > 2) {
        const std::string name = toUtf8(argv[2]);
        // historyRowN: the history's row N, for a double click.
        if (name.starts_with("historyRow")) {
            const RECT rect = itemRect(GetDlgItem(findHistory(), win32::historyListId),
                                       std::atoi(name.c_str() + 10));
            std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            return 0;
        }
        for (const auto& [controlName, id] : statementControls) {
            if (name == controlName) {
                RECT rect;
                GetWindowRect(GetDlgItem(findStatement(), id), &rect);
                std::printf("%ld %ld\n", (rect.left + rect.right) / 2,
                            (rect.top + rect.bottom) / 2);
                return 0;
            }
        }
        for (const auto& [controlName, id] : historyControls) {
            if (name == controlName) {
                RECT rect;
                GetWindowRect(GetDlgItem(findHistory(), id), &rect);
                std::printf("%ld %ld\n", (rect.left + rect.right) / 2,
                            (rect.top + rect.bottom) / 2);
                return 0;
            }
        }
        for (const form::ControlRow& row : form::controlTable()) {
            if (row.name == name) {
                RECT rect;
                GetWindowRect(GetDlgItem(window, win32::controlId(row.id)), &rect);
                if (row.kind == form::ControlKind::ComboBox) {
                    // The rectangle includes the open list; the field is the table's height.
                    rect.bottom = rect.top + form::twipsToPixels(row.height, 96);
                }
                std::printf("%ld %ld\n", (rect.left + rect.right) / 2,
                            (rect.top + rect.bottom) / 2);
                return 0;
            }
        }
        return 1;
    }
    std::fputs(
        "usage: velqor-probe wait | state | clipboard | set-clipboard TEXT | centre NAME | close\n",
        stderr);
    return 2;
}
