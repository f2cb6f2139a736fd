// The baseline for velqor.exe's start-up: a bare Win32 window with the same controls at the same
// places and in the same fonts, the same menu bar, window icons and logo picture, and nothing
// else: no logic, tooltips, accessibility or subclassing, but the same manifest and so the same
// Common Controls 6. Closes like any window.

#include "resource.h"

#include "form/control_table.h"

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// Sizes the buffer by the UTF-8 byte count, which the UTF-16 result can't exceed, so one
// conversion call is enough, then trims it to the units written: "文件" is 6 bytes and ends as 2
// units. Passing the length means the view needs no terminator. An empty view converts to 0 units
// and gives an empty string.
std::wstring wide(std::string_view utf8) {
    std::wstring text(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Kinds without a case, the picture among them, become STATIC; the SS_ICON style given at creation
// is what sets the picture apart.
const wchar_t* classOf(form::ControlKind kind) {
    switch (kind) {
        case form::ControlKind::PushButton:
            return L"BUTTON";
        case form::ControlKind::TextBox:
            return L"EDIT";
        case form::ControlKind::ComboBox:
            return L"COMBOBOX";
        default:
            return L"STATIC";
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CLOSE is left to DefWindowProcW, which destroys the window; the quit message posted here
    // then ends the loop in wWinMain.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCmd) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    // A class background may be a system colour index plus one in place of a brush; the added one
    // keeps index 0 distinct from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_ACTIVEBORDER + 1);
    windowClass.lpszClassName = L"VelqorBare";
    RegisterClassExW(&windowClass);
    // Without WS_THICKFRAME and WS_MAXIMIZEBOX the user can't resize the window, so the fixed
    // control positions keep fitting.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{0, 0, form::twipsToPixels(form::clientWidth),
               form::twipsToPixels(form::clientHeight)};
    // Grows the client rectangle to the outer one, with TRUE making room for the menu bar. Left
    // and top turn negative, which is why the window's size is taken as differences.
    AdjustWindowRectEx(&outer, style, TRUE, 0);
    // The same menu bar, with the same items.
    HMENU bar = CreateMenu();
    for (const form::MenuRow& menu : form::menuBar()) {
        HMENU popup = CreatePopupMenu();
        for (const form::MenuItemRow& item : menu.items) {
            if (item.separatorBefore) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            }
            // Every item shares the identifier 1, since windowProc acts on no command.
            AppendMenuW(popup, MF_STRING, 1, wide(item.text).c_str());
        }
        // The bar owns its popups and the window owns the bar, so destroying the window frees all
        // the menus.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), wide(menu.text).c_str());
    }
    HWND window = CreateWindowExW(0, L"VelqorBare", L"Velqor bare window", style, 100, 100,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, bar,
                                  instance, nullptr);
    HICON logo = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_LOGO), IMAGE_ICON,
                                               form::logoWidth, form::logoHeight, LR_DEFAULTCOLOR));
    std::array<HFONT, 3> fonts{};
    for (const form::Face face : {form::Face::Window, form::Face::Amount, form::Face::Field}) {
        // The face's value is the array index, so the three faces must be numbered 0 to 2. A
        // negative height asks for the character height without internal leading, here at a fixed
        // 96 dpi: 12 points give -16.
        fonts[static_cast<std::size_t>(face)] = CreateFontW(
            -static_cast<int>(std::lround(form::fontPoints(face) * 96 / 72.0)), 0, 0, 0, FW_NORMAL,
            FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, wide(form::songFace).c_str());
    }
    for (const form::ControlRow& row : form::controlTable()) {
        const bool combo = row.kind == form::ControlKind::ComboBox;
        const bool picture = row.kind == form::ControlKind::PictureBox;
        // A combo box's height includes its dropped list, hence the extra 100 pixels. The picture
        // gets an empty text because an SS_ICON control takes its text as the name of an icon
        // resource.
        HWND control = CreateWindowExW(
            row.kind == form::ControlKind::TextBox ? WS_EX_CLIENTEDGE : 0, classOf(row.kind),
            picture ? L"" : wide(row.text).c_str(),
            WS_CHILD | WS_VISIBLE | (combo ? CBS_DROPDOWN : 0) | (picture ? SS_ICON : 0),
            form::twipsToPixels(row.left), form::twipsToPixels(row.top),
            form::twipsToPixels(row.width), form::twipsToPixels(row.height) + (combo ? 100 : 0),
            window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts[static_cast<std::size_t>(row.face)]), FALSE);
        for (const std::string_view item : row.items) {
            SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
        }
        // The text goes into the combo's edit part and need not be one of its items.
        if (combo) {
            SetWindowTextW(control, wide(row.text).c_str());
        }
        if (picture) {
            SendMessageW(control, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(logo));
        }
    }
    // Shown only once every control exists, so the first paint already has the full form.
    ShowWindow(window, showCmd);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Controls don't own the fonts or the icon they are given, so these are released here, after
    // the loop, when closing the window has already destroyed its controls.
    for (HFONT font : fonts) {
        DeleteObject(font);
    }
    DestroyIcon(logo);
    return 0;
}
