#include "calculator_window.h"

#include "control_ids.h"
#include "resource.h"
#include "statement_dialog.h"
#include "utf.h"

#include "form/texts.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace win32 {
namespace {

using form::allBoxes;
using form::allFields;
using form::AmountBox;
using form::ControlId;
using form::ControlKind;
using form::PercentField;

// A fixed single border with the minimise box and the close box, and nothing to resize.
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The amount boxes are tooltip tools by their rectangle on the window too, for the pointer
// that rests on a box's edge outside its client area; these ids name those tools.
constexpr UINT_PTR boxRectTool = 1;

static_assert(copyAllCommand == copyCommandBase + static_cast<int>(form::Copy::All),
              "Ctrl+Shift+C is the menus' 复制全部");

// Room for a percentage field's open list below it, enough for its four items.
constexpr int openListTwips = 1500;

// Posted from the first WM_PAINT: what the first frame does not need comes after it.
constexpr UINT afterFirstPaintMessage = WM_APP + 1;
// The short tip's tool, and how long it stays up.
constexpr UINT_PTR shortTipTool = 1;
constexpr UINT shortTipMilliseconds = 3000;

std::size_t index(AmountBox box) {
    return static_cast<std::size_t>(box);
}

std::size_t index(PercentField field) {
    return static_cast<std::size_t>(field);
}

COLORREF colourRef(form::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// GetDpiForWindow and AdjustWindowRectExForDpi exist from Windows 10 1607; before that the
// system's one resolution applies to every window.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT dpiOf(HWND window) {
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        return getDpiForWindow(window);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

RECT outerRect(int clientWidth, int clientHeight, UINT dpi) {
    static const auto adjust = user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, clientWidth, clientHeight};
    if (adjust != nullptr) {
        adjust(&rect, windowStyle, TRUE, 0, dpi);
    } else {
        AdjustWindowRectEx(&rect, windowStyle, TRUE, 0);
    }
    return rect;
}

// The locale's digit grouping and decimal separator, as the amount texts take them.
calc::NumberNotation userNotation() {
    calc::NumberNotation notation;
    wchar_t buffer[8];
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8) > 0) {
        notation.groupSeparator = toUtf8(buffer);
    }
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0) {
        notation.decimalSeparator = toUtf8(buffer);
    }
    return notation;
}

const wchar_t* windowsClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::PictureBox:
        case ControlKind::Label:
            return WC_STATICW;
        case ControlKind::PushButton:
            return WC_BUTTONW;
        case ControlKind::TextBox:
            return WC_EDITW;
        case ControlKind::ComboBox:
            return WC_COMBOBOXW;
    }
    return WC_STATICW;
}

DWORD styleOf(ControlKind kind) {
    // The labels in front of the fields are wider than the room before them; clipped by their
    // siblings, they do not paint their background over the fields' left ends.
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        case ControlKind::PictureBox:
            // A Tab stop, last in the Tab order, that takes the focus without drawing it.
            return child | WS_TABSTOP | SS_ICON | SS_NOTIFY;
        case ControlKind::Label:
            return child | SS_LEFT | SS_NOPREFIX;
        case ControlKind::PushButton:
            return child | WS_TABSTOP | BS_PUSHBUTTON;
        case ControlKind::TextBox:
            return child | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
        case ControlKind::ComboBox:
            return child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    }
    return child;
}

// A drop-down's own height is its edit part's, set by the item height, so that the field is as
// high as its row: the height it is given is that of the open list.
void fitItemHeight(HWND combo, int height) {
    RECT frame{};
    GetWindowRect(combo, &frame);
    const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    const int edge = static_cast<int>(frame.bottom - frame.top) - static_cast<int>(item);
    if (frame.bottom > frame.top && edge > 0 && height > edge) {
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - edge);
    }
}

// The edit commands of Windows' own menu for an edit box; they are its item ids too (undo is
// WM_UNDO in Windows' menu and EM_UNDO in Wine's).
constexpr std::array<UINT, 7> editCommands{WM_UNDO,  EM_UNDO,  WM_CUT,   WM_COPY,
                                           WM_PASTE, WM_CLEAR, EM_SETSEL};

bool isEditCommand(UINT id) {
    return std::find(editCommands.begin(), editCommands.end(), id) != editCommands.end();
}

// The menu Windows shows in an edit box (undo, cut, copy, paste, delete, select all, in the
// system's language), from user32's resources, set up for the box's state; the caller owns it.
// Items that only the edit box itself could carry out (reading order, input method) are left
// out. Null where user32 has no such menu.
HMENU systemEditMenu(HWND edit) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMENU bar = LoadMenuW(user32, MAKEINTRESOURCEW(1));
    if (bar == nullptr) {
        bar = LoadMenuW(user32, L"EDITMENU");  // Wine's name for it
    }
    if (bar == nullptr) {
        return nullptr;
    }
    HMENU menu = GetSubMenu(bar, 0);
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DestroyMenu(bar);
    if (menu == nullptr) {
        return nullptr;
    }
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        const bool separator =
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (!separator && !isEditCommand(id)) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
    }
    // No separator first, last or twice in a row once those are gone.
    bool previousSeparator = true;
    for (int i = 0; i < GetMenuItemCount(menu);) {
        const bool separator =
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (separator && (previousSeparator || i == GetMenuItemCount(menu) - 1)) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            continue;
        }
        previousSeparator = separator;
        ++i;
    }

    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selection = end > start;
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
    auto enable = [menu](UINT id, bool enabled) {
        EnableMenuItem(menu, id,
                       UINT{MF_BYCOMMAND} | (enabled ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    };
    const bool canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    enable(WM_UNDO, canUndo);
    enable(EM_UNDO, canUndo);
    enable(WM_CUT, selection);
    enable(WM_COPY, selection);
    enable(WM_CLEAR, selection);
    enable(WM_PASTE, IsClipboardFormatAvailable(CF_UNICODETEXT) != 0);
    enable(EM_SETSEL, length > 0 && !(start == 0 && end == length));
    return menu;
}
}  // namespace

CalculatorWindow* CalculatorWindow::create(HINSTANCE instance) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = windowProc;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClassInfo.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system colour of an active window's border, as the window's background.
    windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_ACTIVEBORDER + 1);
    windowClassInfo.lpszClassName = windowClass;
    if (RegisterClassExW(&windowClassInfo) == 0) {
        return nullptr;
    }

    auto* calculator = new CalculatorWindow(instance);
    const std::wstring caption = toWide(form::texts::windowCaption);
    // Created at its size and place for the primary screen's resolution; a window that opens
    // on a screen of another resolution is laid out again on WM_DPICHANGED.
    const UINT dpi = dpiOf(nullptr);
    const RECT outer =
        outerRect(form::twipsToPixels(form::clientWidth, static_cast<int>(dpi)),
                  form::twipsToPixels(form::clientHeight, static_cast<int>(dpi)), dpi);
    const form::Point at = form::startUpPosition(
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), static_cast<int>(dpi));
    HWND window = CreateWindowExW(0, windowClass, caption.c_str(), windowStyle, at.x, at.y,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, instance, calculator);
    if (window == nullptr) {
        delete calculator;
        return nullptr;
    }
    return calculator;
}

CalculatorWindow::CalculatorWindow(HINSTANCE instance)
    : m_instance(instance),
      m_highlight(CreateSolidBrush(colourRef(form::highlightColour))),
      m_faultyField(CreateSolidBrush(colourRef(form::faultyFieldBackground))),
      m_form(static_cast<form::View&>(*this), userNotation()) {
    for (const AmountBox each : allBoxes) {
        m_backgrounds[index(each)] = m_form.box(each).background;
    }
    std::array<ACCEL, 3> keys{{
        {FVIRTKEY | FCONTROL | FSHIFT, 'C', copyAllCommand},
        {FVIRTKEY | FCONTROL, 'H', historyCommand},
        {FVIRTKEY | FCONTROL, 'P', statementCommand},
    }};
    m_accelerators = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

CalculatorWindow::~CalculatorWindow() {
    for (HFONT font : m_fonts) {
        DeleteObject(font);
    }
    DeleteObject(m_highlight);
    DeleteObject(m_faultyField);
    if (m_logo != nullptr) {
        DestroyIcon(m_logo);
    }
    DestroyAcceleratorTable(m_accelerators);
}

void CalculatorWindow::show(int showCommand) {
    ShowWindow(m_window, showCommand);
    SetFocus(control(form::firstFocus));
}

bool CalculatorWindow::preTranslate(MSG& message) {
    // The statement dialog is modal: the calculator's keys do not act while it has them.
    if (m_statement && m_statement->preTranslate(message)) {
        return true;
    }
    if (TranslateAcceleratorW(m_window, m_accelerators, &message) != 0) {
        return true;
    }
    if (m_history && m_history->preTranslate(message)) {
        return true;
    }
    return IsDialogMessageW(m_window, &message) != 0;
}

LRESULT CALLBACK CalculatorWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* calculator = static_cast<CalculatorWindow*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        calculator->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(calculator));
    }
    auto* calculator =
        reinterpret_cast<CalculatorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (calculator == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete calculator;
        PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return calculator->handle(message, wParam, lParam);
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // One layout pass: the controls are made at their places, sizes and fonts for the
            // window's resolution; only a change of resolution lays them out again.
            m_dpi = dpiOf(m_window);
            makeFonts();
            createMenus();
            createControls();
            m_form.showMenuItems();
            return 0;
        case WM_PAINT:
            if (!m_painted) {
                m_painted = true;
                PostMessageW(m_window, afterFirstPaintMessage, 0, 0);
            }
            break;
        case afterFirstPaintMessage:
            afterFirstPaint();
            return 0;
        case WM_TIMER:
            if (wParam == settleTimer) {
                KillTimer(m_window, settleTimer);  // one-shot: restarted at the next recalculation
                m_form.settle();
                return 0;
            }
            if (wParam == shortTipTimer) {
                KillTimer(m_window, shortTipTimer);
                TTTOOLINFOW tool{};
                tool.cbSize = sizeof tool;
                tool.hwnd = m_window;
                tool.uId = shortTipTool;
                SendMessageW(m_shortTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
                return 0;
            }
            break;
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<LRESULT>(
                colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true));
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(
                colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false));
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            HWND over = reinterpret_cast<HWND>(wParam);
            if (over == m_window && at.x != -1) {
                // A right click on a box's frame reaches the window: the box is found by place.
                POINT inClient = at;
                ScreenToClient(m_window, &inClient);
                over = ChildWindowFromPointEx(m_window, inClient, CWP_SKIPINVISIBLE);
            }
            contextMenu(over, at);
            return 0;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == m_tips && header->code == TTN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                const bool byHandle = (info->uFlags & TTF_IDISHWND) != 0;
                m_tipText = tipFor(byHandle ? reinterpret_cast<HWND>(header->idFrom) : m_window,
                                   header->idFrom);
                info->lpszText = m_tipText.data();
                return 0;
            }
            break;
        }
        case WM_ACTIVATE:
            // The focus comes back to where it was when the window is activated again.
            if (LOWORD(wParam) == WA_INACTIVE) {
                m_focusOnDeactivate = GetFocus();
            } else if (m_focusOnDeactivate != nullptr && IsWindow(m_focusOnDeactivate)) {
                SetFocus(m_focusOnDeactivate);
                return 0;
            }
            break;
        case WM_MENUSELECT:
            menuSelected(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
            break;
        case WM_EXITMENULOOP:
            menuSelected(0, 0, nullptr);
            break;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            DestroyWindow(m_window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

int CalculatorWindow::pixels(int twips) const {
    return form::twipsToPixels(twips, static_cast<int>(m_dpi));
}

void CalculatorWindow::makeFonts() {
    for (HFONT& font : m_fonts) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    const std::wstring face = toWide(form::songFace);
    for (const form::Face each : {form::Face::Window, form::Face::Amount, form::Face::Field}) {
        const double points = form::fontPoints(each);
        const int height = -static_cast<int>(std::lround(points * m_dpi / 72.0));
        m_fonts[static_cast<std::size_t>(each)] = CreateFontW(
            height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    }
}

void CalculatorWindow::createMenus() {
    HMENU bar = CreateMenu();
    for (const form::MenuRow& menu : form::menuBar()) {
        HMENU popup = CreatePopupMenu();
        for (const form::MenuItemRow& item : menu.items) {
            int id = quitCommand;
            switch (item.command) {
                case form::Command::Statement:
                    id = statementCommand;
                    break;
                case form::Command::Quit:
                    id = quitCommand;
                    break;
                case form::Command::Help:
                    id = helpCommand;
                    break;
                case form::Command::StayOnTop:
                    id = stayOnTopCommand;
                    break;
                case form::Command::History:
                    id = historyCommand;
                    break;
            }
            if (item.separatorBefore) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            }
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(id), toWide(item.text).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), toWide(menu.text).c_str());
    }
    SetMenu(m_window, bar);
}

void CalculatorWindow::createControls() {
    // Tab moves through the controls in the order they were made, so the Tab order's controls
    // come first, in that order, then the labels, which take no focus.
    std::vector<ControlId> order(form::tabOrder().begin(), form::tabOrder().end());
    for (const form::ControlRow& row : form::controlTable()) {
        if (std::find(order.begin(), order.end(), row.id) == order.end()) {
            order.push_back(row.id);
        }
    }
    for (const ControlId id : order) {
        const form::ControlRow& row = form::control(id);
        const bool isBox = row.kind == ControlKind::TextBox;
        // Made at their size: an edit that gets its text while it has no width keeps that text
        // scrolled out of sight.
        const int height =
            pixels(row.height) + (row.kind == ControlKind::ComboBox ? pixels(openListTwips) : 0);
        HWND created = CreateWindowExW(
            isBox ? WS_EX_CLIENTEDGE : 0, windowsClassOf(row.kind),
            row.kind == ControlKind::ComboBox ? L"" : toWide(row.text).c_str(), styleOf(row.kind),
            pixels(row.left), pixels(row.top), pixels(row.width), height, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(id))), m_instance, nullptr);
        m_controls[static_cast<std::size_t>(id)] = created;
        SendMessageW(created, WM_SETFONT,
                     reinterpret_cast<WPARAM>(m_fonts[static_cast<std::size_t>(row.face)]), FALSE);
        if (isBox) {
            // A box that takes no typing is read only, not disabled, so that Tab and a screen
            // reader reach its figures.
            SendMessageW(created, EM_SETREADONLY, row.enabled ? FALSE : TRUE, 0);
        } else if (!row.enabled) {
            EnableWindow(created, FALSE);
        }
        if (row.kind == ControlKind::ComboBox) {
            for (const std::string_view item : row.items) {
                SendMessageW(created, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(toWide(item).c_str()));
            }
            SetWindowTextW(created, toWide(row.text).c_str());
            fitItemHeight(created, pixels(row.height));
        }
        m_accessibility.setName(created, row.accessibleName);
    }
    setMargins();
    setLogo();

    // Key releases are caught in the boxes and in the edit parts of the fields.
    for (const AmountBox each : allBoxes) {
        SetWindowSubclass(box(each), inputProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    for (const PercentField each : allFields) {
        SetWindowSubclass(fieldEdit(each), inputProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    m_announcer = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(announcerId)),
                                  m_instance, nullptr);
    m_accessibility.makeLiveRegion(m_announcer);
    m_form.describe();
}

void CalculatorWindow::createTips() {
    m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window,
                             nullptr, m_instance, nullptr);
    // Multi-line: the working has one step a line. Shown for as long as the pointer rests.
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, pixels(9000));
    SendMessageW(m_tips, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    auto addTool = [this](HWND owner, UINT flags, UINT_PTR id) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = flags | TTF_SUBCLASS;
        tool.hwnd = m_window;
        tool.uId = id;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        if ((flags & TTF_IDISHWND) == 0) {
            tool.hwnd = owner;
            // The box's rectangle on the window, for the pointer on the box's edge.
            GetWindowRect(box(allBoxes[id - boxRectTool]), &tool.rect);
            MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&tool.rect), 2);
        }
        SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
        addTool(nullptr, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(box(allBoxes[i])));
        addTool(m_window, 0, boxRectTool + i);
    }
    for (const PercentField each : allFields) {
        addTool(nullptr, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(fieldEdit(each)));
    }
}

void CalculatorWindow::layOut() {
    for (const form::ControlRow& row : form::controlTable()) {
        HWND each = control(row.id);
        SendMessageW(each, WM_SETFONT,
                     reinterpret_cast<WPARAM>(m_fonts[static_cast<std::size_t>(row.face)]), TRUE);
        int height = pixels(row.height);
        if (row.kind == ControlKind::ComboBox) {
            fitItemHeight(each, height);
            height += pixels(openListTwips);
        }
        SetWindowPos(each, nullptr, pixels(row.left), pixels(row.top), pixels(row.width), height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    setMargins();
    setLogo();
    if (m_tips != nullptr) {
        for (std::size_t i = 0; i < allBoxes.size(); ++i) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.hwnd = m_window;
            tool.uId = boxRectTool + i;
            GetWindowRect(box(allBoxes[i]), &tool.rect);
            MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&tool.rect), 2);
            SendMessageW(m_tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, pixels(9000));
    }
}

void CalculatorWindow::setMargins() {
    // Narrow margins, set after the fonts, which reset them: Windows gives an edit with a Chinese
    // font margins as wide as a character, which leaves "100" no room in the markup field.
    const int margin = pixels(30);
    for (const AmountBox each : allBoxes) {
        SendMessageW(box(each), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(margin, margin));
    }
    // The fields are narrow beside their drop-down buttons: no margin at all.
    for (const PercentField each : allFields) {
        SendMessageW(fieldEdit(each), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    }
}

void CalculatorWindow::setLogo() {
    if (m_logo != nullptr) {
        DestroyIcon(m_logo);
    }
    m_logo = static_cast<HICON>(LoadImageW(m_instance, MAKEINTRESOURCEW(VELQOR_LOGO), IMAGE_ICON,
                                           MulDiv(form::logoWidth, static_cast<int>(m_dpi), 96),
                                           MulDiv(form::logoHeight, static_cast<int>(m_dpi), 96),
                                           LR_DEFAULTCOLOR));
    SendMessageW(control(ControlId::Picture), STM_SETIMAGE, IMAGE_ICON,
                 reinterpret_cast<LPARAM>(m_logo));
}

void CalculatorWindow::afterFirstPaint() {
    // The whole first frame, the controls' own paints included, before anything else.
    RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    createTips();
}

void CalculatorWindow::onDpiChanged(UINT dpi, const RECT& suggested) {
    m_dpi = dpi;
    makeFonts();
    const RECT outer = outerRect(pixels(form::clientWidth), pixels(form::clientHeight), m_dpi);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layOut();
    InvalidateRect(m_window, nullptr, TRUE);
}

HWND CalculatorWindow::box(AmountBox which) const {
    return control(form::amount(which).boxControl);
}

HWND CalculatorWindow::fieldEdit(PercentField field) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(control(form::fieldControl(field)), &info);
    return info.hwndItem;
}

std::optional<AmountBox> CalculatorWindow::boxOf(HWND handle) const {
    for (const AmountBox each : allBoxes) {
        if (box(each) == handle) {
            return each;
        }
    }
    return std::nullopt;
}

std::optional<PercentField> CalculatorWindow::fieldOf(HWND handle) const {
    for (const PercentField each : allFields) {
        if (control(form::fieldControl(each)) == handle || fieldEdit(each) == handle) {
            return each;
        }
    }
    return std::nullopt;
}

LRESULT CALLBACK CalculatorWindow::inputProc(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<CalculatorWindow*>(self)->handleInput(control, message, wParam, lParam);
}

LRESULT CalculatorWindow::handleInput(HWND input, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<AmountBox> amount = boxOf(input);
    switch (message) {
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
            if (amount) {
                amountChanged(*amount, false);
            } else {
                percentChanged();
            }
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A result box takes the focus by Tab alone, not from a click meant for its figures.
            if (amount && isReadOnly(input)) {
                return 0;
            }
            if (message == WM_LBUTTONDOWN && amount && GetFocus() != input) {
                const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
                if (m_form.selectsAllOnMouseFocus(*amount, toUtf8(text(input)))) {
                    SendMessageW(input, EM_SETSEL, 0, -1);
                }
                return result;
            }
            break;
        case WM_CONTEXTMENU:
            contextMenu(input, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_SETFOCUS:
            if (amount && isReadOnly(input)) {
                // Its figures are read, not edited: no caret.
                const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
                HideCaret(input);
                return result;
            }
            break;
        case WM_ERASEBKGND:
            if (amount && isReadOnly(input)) {
                return 1;  // painted whole by WM_PAINT
            }
            break;
        case WM_PAINT:
            if (amount && isReadOnly(input)) {
                paintResultBox(input);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(input, inputProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(input, message, wParam, lParam);
}

void CalculatorWindow::paintResultBox(HWND input) {
    // A result box has a disabled box's look: the figures in the readable dark grey on the
    // window colour, and no selection; an edit would draw them in the text colour.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(input, &paint);
    RECT client;
    GetClientRect(input, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    RECT textRect = client;
    SendMessageW(input, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&textRect));
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(input, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourRef(form::disabledAmountText));
    const std::wstring shown = text(input);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &textRect,
              DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(input, &paint);
}

HBRUSH CalculatorWindow::colour(HDC dc, HWND from, bool editable) {
    if (const std::optional<AmountBox> amount = boxOf(from)) {
        const bool known = m_backgrounds[index(*amount)] == form::Background::Highlight;
        SetTextColor(dc, m_faultyBoxes[index(*amount)] ? colourRef(form::faultyAmountText)
                         : editable                    ? GetSysColor(COLOR_WINDOWTEXT)
                                                       : colourRef(form::disabledAmountText));
        SetBkColor(dc, known ? colourRef(form::highlightColour) : GetSysColor(COLOR_WINDOW));
        return known ? m_highlight : GetSysColorBrush(COLOR_WINDOW);
    }
    if (const std::optional<PercentField> field = fieldOf(from)) {
        if (m_faultyFields[index(*field)]) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, colourRef(form::faultyFieldBackground));
            return m_faultyField;
        }
        return reinterpret_cast<HBRUSH>(
            DefWindowProcW(m_window, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                           reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from)));
    }
    // Labels and the picture stand on the window's own background.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_ACTIVEBORDER));
    return GetSysColorBrush(COLOR_ACTIVEBORDER);
}

void CalculatorWindow::setStayOnTop(bool on) {
    // Only the z-order changes: no move, no size, no activation, so the place, the figures and
    // the focus stay as they were.
    SetWindowPos(m_window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_stayOnTop = on;
    if (m_history) {
        m_history->calculatorStaysOnTopChanged();
    }
    CheckMenuItem(GetMenu(m_window), static_cast<UINT>(stayOnTopCommand),
                  UINT{MF_BYCOMMAND} | (on ? UINT{MF_CHECKED} : UINT{MF_UNCHECKED}));
}

void CalculatorWindow::command(int id, int code, HWND from) {
    if (from == nullptr) {  // a menu item or the accelerator
        switch (id) {
            case quitCommand:
                DestroyWindow(m_window);
                return;
            case helpCommand:
                MessageBoxW(m_window, toWide(form::texts::helpText).c_str(),
                            toWide(form::texts::appTitle).c_str(), MB_OK);
                return;
            case copyAllCommand:
                if (const auto all = m_form.copy(form::Copy::All, AmountBox::Base)) {
                    copy(*all);
                }
                return;
            case historyCommand:
                showHistory();
                return;
            case statementCommand:
                openStatement();
                return;
            case stayOnTopCommand:
                setStayOnTop(!m_stayOnTop);
                return;
            default:
                return;
        }
    }
    for (const form::AmountRow& row : form::amounts()) {
        if (id == controlId(row.button) && code == BN_CLICKED) {
            m_form.selectMode(row.mode);
            return;
        }
    }
    if (const std::optional<AmountBox> amount = boxOf(from)) {
        // A change by paste, undo or the edit menu recalculates as a key does; the window's
        // own writes do not.
        if (code == EN_CHANGE && !m_writing) {
            amountChanged(*amount, true);
        }
        return;
    }
    if (const std::optional<PercentField> field = fieldOf(from)) {
        if (code == CBN_EDITCHANGE && !m_writing) {
            percentChanged();
        } else if (code == CBN_KILLFOCUS) {
            // A field left shows its number from the start: cut at its end, "1,000.5" would
            // read as another number ("00.5").
            HWND edit = fieldEdit(*field);
            SendMessageW(edit, EM_SETSEL, 0, 0);
            SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        } else if (code == CBN_SELCHANGE) {
            // The edit part still shows the previous text while the choice is reported.
            const LRESULT chosen = SendMessageW(from, CB_GETCURSEL, 0, 0);
            if (chosen != CB_ERR) {
                const LRESULT length =
                    SendMessageW(from, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0);
                std::wstring item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)), L'\0');
                SendMessageW(from, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                             reinterpret_cast<LPARAM>(item.data()));
                percentChanged(item, *field);
            }
        }
    }
}

CalculatorWindow::OnScreen CalculatorWindow::onScreen(std::optional<AmountBox> edited) const {
    OnScreen screen;
    for (const AmountBox each : allBoxes) {
        screen.boxes[index(each)] = toUtf8(text(box(each)));
        screen.readOnly[index(each)] = isReadOnly(box(each));
    }
    if (edited) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(box(*edited), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::wstring shown = text(box(*edited));
        screen.afterCaret = toUtf8(shown.substr(std::min<std::size_t>(end, shown.size())));
    }
    screen.fields = {toUtf8(text(control(ControlId::MarkupField))),
                     toUtf8(text(control(ControlId::ShareField)))};
    return screen;
}

form::ScreenTexts CalculatorWindow::OnScreen::texts() const {
    return {{boxes[0], boxes[1], boxes[2]}, fields[0], fields[1], readOnly, afterCaret};
}

void CalculatorWindow::amountChanged(AmountBox which, bool edited) {
    // Only right after an edit does the caret stand where the new text ends.
    const OnScreen screen = onScreen(edited ? std::optional(which) : std::nullopt);
    m_form.amountChanged(which, screen.texts());
}

void CalculatorWindow::percentChanged(std::optional<std::wstring> chosenItem,
                                      PercentField chosenIn) {
    OnScreen screen = onScreen();
    if (chosenItem) {
        screen.fields[index(chosenIn)] = toUtf8(*chosenItem);
    }
    m_form.percentChanged(screen.texts());
}

form::TimeOfDay CalculatorWindow::now() const {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wHour, time.wMinute, time.wSecond};
}

void CalculatorWindow::showHistory() {
    if (!m_history) {
        m_history = std::make_unique<HistoryWindow>(m_instance, m_window, m_form, m_accessibility,
                                                    [this](const std::string& text) { copy(text); });
    }
    m_history->open();
}

void CalculatorWindow::setFieldText(PercentField field, std::string_view text) {
    // The window's own write, not taken for typing.
    setText(control(form::fieldControl(field)), toWide(text));
}

void CalculatorWindow::restartSettleTimer() {
    SetTimer(m_window, settleTimer, static_cast<UINT>(form::settleDelayMs), nullptr);
}

void CalculatorWindow::historySettled(form::Settled settled) {
    m_history->settled(settled);
}

void CalculatorWindow::historyCleared() {
    m_history->cleared();
}

void CalculatorWindow::setItemEnabled(form::Command command, bool enabled, std::string_view tip) {
    if (command != form::Command::Statement) {
        return;
    }
    EnableMenuItem(GetMenu(m_window), static_cast<UINT>(statementCommand),
                   UINT{MF_BYCOMMAND} | (enabled ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    m_statementTip = toWide(tip);
}

void CalculatorWindow::menuSelected(UINT item, UINT flags, HMENU menu) {
    // A menu item has no tooltip of its own: the statement item's tip is shown beside it,
    // while it is highlighted, by a tracking tooltip.
    const bool showTip = menu != nullptr && (flags & MF_POPUP) == 0 && item == statementCommand &&
                         !m_statementTip.empty();
    if (m_menuTip == nullptr) {
        if (!showTip) {
            return;
        }
        m_menuTip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, m_instance, nullptr);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = m_window;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(m_menuTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_window;
    if (!showTip) {
        SendMessageW(m_menuTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    RECT at{};
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetMenuItemID(menu, position) == item) {
            GetMenuItemRect(m_window, menu, static_cast<UINT>(position), &at);
        }
    }
    tool.lpszText = m_statementTip.data();
    SendMessageW(m_menuTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_menuTip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.right + 4, at.top));
    SendMessageW(m_menuTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CalculatorWindow::openStatement() {
    const std::optional<calc::Working> working = m_form.openStatement();
    if (!working) {
        return;  // Ctrl+P without a result, while the item is disabled
    }
    if (!m_statement) {
        m_statement = std::make_unique<StatementDialog>(m_instance, m_window, userNotation(),
                                                        m_accessibility);
    }
    m_statement->open(*working);
}

void CalculatorWindow::setTyping(AmountBox which, form::Typing typing) {
    SendMessageW(box(which), EM_SETREADONLY, typing == form::Typing::ReadOnly ? TRUE : FALSE, 0);
}

void CalculatorWindow::setSunken(AmountBox which, bool sunken) {
    HWND handle = box(which);
    const LONG_PTR extended = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    const LONG_PTR wanted =
        sunken ? (extended | WS_EX_CLIENTEDGE) : (extended & ~LONG_PTR{WS_EX_CLIENTEDGE});
    if (wanted != extended) {
        SetWindowLongPtrW(handle, GWL_EXSTYLE, wanted);
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CalculatorWindow::setText(AmountBox which, std::string_view newText) {
    HWND handle = box(which);
    setText(handle, toWide(newText));
    // The caret after the text, where typing goes on (SetWindowText leaves it before).
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(handle));
    SendMessageW(handle, EM_SETSEL, length, static_cast<LPARAM>(length));
}

void CalculatorWindow::setFocus(AmountBox which) {
    SetFocus(box(which));
}

void CalculatorWindow::setBackground(AmountBox which, form::Background background) {
    m_backgrounds[index(which)] = background;
    InvalidateRect(box(which), nullptr, TRUE);  // repainted in these colours
}

void CalculatorWindow::setMark(AmountBox which, form::Mark mark) {
    // The tip is asked for when it shows (CalculatorForm::tipOver).
    m_faultyBoxes[index(which)] = mark.faulty;
    InvalidateRect(box(which), nullptr, TRUE);
}

void CalculatorWindow::setMark(PercentField field, form::Mark mark) {
    m_faultyFields[index(field)] = mark.faulty;
    InvalidateRect(control(form::fieldControl(field)), nullptr, TRUE);
    InvalidateRect(fieldEdit(field), nullptr, TRUE);
}

void CalculatorWindow::setNote(std::string_view note) {
    setText(control(ControlId::Note), toWide(note));
}

void CalculatorWindow::hideWorkingTip() {
    // Redrawing the tip would keep its old text under Wine, which does not ask for it again.
    SendMessageW(m_tips, TTM_POP, 0, 0);
}

void CalculatorWindow::showShortTip(std::string_view tip) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_window;
    tool.uId = shortTipTool;
    if (m_shortTip == nullptr) {
        m_shortTip = CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, m_instance, nullptr);
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(m_shortTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    m_shortTipText = toWideLines(tip);
    tool.lpszText = m_shortTipText.data();
    SendMessageW(m_shortTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Below the lowest box, for a few seconds.
    RECT lowest{};
    GetWindowRect(box(AmountBox::Gain), &lowest);
    SendMessageW(m_shortTip, TTM_TRACKPOSITION, 0, MAKELPARAM(lowest.left, lowest.bottom));
    SendMessageW(m_shortTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(m_window, shortTipTimer, shortTipMilliseconds, nullptr);
}

bool CalculatorWindow::screenReaderListens() const {
    // Without the property services no description reaches a screen reader.
    return m_accessibility.available();
}

void CalculatorWindow::describe(ControlId id, std::string_view description) {
    m_accessibility.setDescription(control(id), description);
}

void CalculatorWindow::setHoldsKnownAmount(calc::InputMode mode, bool holds) {
    m_accessibility.setChecked(control(form::amount(mode).button), holds);
}

void CalculatorWindow::announce(std::string_view announced) {
    m_accessibility.announce(m_announcer, announced);
}

bool CalculatorWindow::isReadOnly(HWND handle) const {
    return (GetWindowLongPtrW(handle, GWL_STYLE) & ES_READONLY) != 0;
}

void CalculatorWindow::setText(HWND handle, const std::wstring& newText) {
    m_writing = true;
    SetWindowTextW(handle, newText.c_str());
    m_writing = false;
    Accessibility::valueChanged(handle);
}

std::wstring CalculatorWindow::text(HWND handle) const {
    const int length = GetWindowTextLengthW(handle);
    std::wstring result(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle, result.data(), length + 1);
    result.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return result;
}

void CalculatorWindow::contextMenu(HWND over, POINT at) {
    const std::optional<AmountBox> amount = boxOf(over);
    if (!amount) {
        if (over != nullptr && over != m_window) {
            DefSubclassProc(over, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(over),
                            MAKELPARAM(at.x, at.y));
        }
        return;
    }
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the box
        RECT rect;
        GetWindowRect(over, &rect);
        at = {rect.left + 8, rect.bottom - 8};
    }
    const form::CopyMenu entries = m_form.copyMenu(*amount);
    // The known box's menu is Windows' own edit menu (undo, paste, select all…), whose 复制
    // copies the selection, with the copies added.
    HMENU menu = entries.editMenuFirst ? systemEditMenu(over) : nullptr;
    if (menu != nullptr) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
        menu = CreatePopupMenu();
        if (entries.editMenuFirst) {
            // Where user32 has no edit menu, its 复制 of the selection stands in for it.
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(over, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            AppendMenuW(menu, MF_STRING | (end > start ? 0u : UINT{MF_GRAYED}), WM_COPY,
                        toWide(form::texts::copyItem).c_str());
        }
    }
    for (const form::CopyEntry& entry : entries.entries) {
        AppendMenuW(menu, MF_STRING | (entry.enabled ? 0u : UINT{MF_GRAYED}),
                    static_cast<UINT_PTR>(copyCommandBase + static_cast<int>(entry.copy)),
                    toWide(entry.text).c_str());
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, m_window, nullptr));
    DestroyMenu(menu);
    if (isEditCommand(static_cast<UINT>(chosen))) {
        // A paste, cut, undo or delete changes the text and so recalculates through EN_CHANGE.
        if (chosen == EM_SETSEL) {
            SendMessageW(over, EM_SETSEL, 0, -1);
        } else {
            SendMessageW(over, static_cast<UINT>(chosen), 0, 0);
        }
        return;
    }
    if (chosen >= copyCommandBase && chosen <= copyAllCommand) {
        const auto copy = static_cast<form::Copy>(chosen - copyCommandBase);
        if (const auto copied = m_form.copy(copy, *amount)) {
            this->copy(*copied);
        }
    }
}

void CalculatorWindow::copy(const std::string& utf8) {
    const std::wstring wide = toWideLines(utf8);
    if (OpenClipboard(m_window) == 0) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, target);
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

std::wstring CalculatorWindow::tipFor(HWND tool, UINT_PTR toolId) const {
    std::optional<AmountBox> amount = boxOf(tool);
    if (tool == m_window && toolId >= boxRectTool && toolId < boxRectTool + allBoxes.size()) {
        amount = allBoxes[toolId - boxRectTool];
    }
    if (amount) {
        return toWideLines(m_form.tipOver(*amount));
    }
    if (const std::optional<PercentField> field = fieldOf(tool)) {
        // Whether the number is wider than the room the edit part has for it.
        HWND edit = fieldEdit(*field);
        const std::wstring shown = text(edit);
        RECT room{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        HDC dc = GetDC(edit);
        HGDIOBJ oldFont =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        SelectObject(dc, oldFont);
        ReleaseDC(edit, dc);
        return toWideLines(
            m_form.fieldTipOver(*field, toUtf8(shown), extent.cx > room.right - room.left));
    }
    return {};
}

}  // namespace win32
