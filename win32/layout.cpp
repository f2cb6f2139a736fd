#include "layout.h"

#include "control_ids.h"
#include "resource.h"
#include "utf.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace win32 {
namespace {

using form::allBoxes;
using form::allFields;
using form::AmountBox;
using form::ControlId;
using form::ControlKind;
using form::PercentField;

// Room for a percentage field's open list below it, enough for its four items.
constexpr int openListTwips = 1500;

// GetDpiForWindow and AdjustWindowRectExForDpi exist from Windows 10 1607; before that the
// system's one resolution applies to every window.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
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

}  // namespace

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
        adjust(&rect, calculatorStyle, TRUE, 0, dpi);
    } else {
        AdjustWindowRectEx(&rect, calculatorStyle, TRUE, 0);
    }
    return rect;
}

std::wstring windowText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring result(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, result.data(), length + 1);
    result.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return result;
}

Layout::~Layout() {
    for (HFONT font : m_fonts) {
        DeleteObject(font);
    }
    if (m_logo != nullptr) {
        DestroyIcon(m_logo);
    }
}

int Layout::pixels(int twips) const {
    return form::twipsToPixels(twips, static_cast<int>(m_dpi));
}

void Layout::create(HWND window, Accessibility& accessibility) {
    // One layout pass: the controls are made at their places, sizes and fonts for the window's
    // resolution; only a change of resolution lays them out again.
    m_window = window;
    m_dpi = dpiOf(window);
    makeFonts();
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
        // No box or field cuts a text: an edit takes 32,767 characters unless told otherwise
        // (0 lifts the limit), and what is too long to read the form says itself.
        if (isBox) {
            SendMessageW(created, EM_SETLIMITTEXT, 0, 0);
        } else if (row.kind == ControlKind::ComboBox) {
            SendMessageW(created, CB_LIMITTEXT, 0, 0);
        }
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
        accessibility.setName(created, row.accessibleName);
    }
    setMargins();
    setLogo();
}

void Layout::changeDpi(UINT dpi, const RECT& suggested) {
    m_dpi = dpi;
    makeFonts();
    const RECT outer = outerRect(pixels(form::clientWidth), pixels(form::clientHeight), m_dpi);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
}

void Layout::makeFonts() {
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

void Layout::setMargins() {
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

void Layout::setLogo() {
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

HWND Layout::box(AmountBox which) const {
    return control(form::amount(which).boxControl);
}

HWND Layout::fieldEdit(PercentField field) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(control(form::fieldControl(field)), &info);
    return info.hwndItem;
}

std::optional<AmountBox> Layout::boxOf(HWND handle) const {
    for (const AmountBox each : allBoxes) {
        if (box(each) == handle) {
            return each;
        }
    }
    return std::nullopt;
}

std::optional<PercentField> Layout::fieldOf(HWND handle) const {
    for (const PercentField each : allFields) {
        if (control(form::fieldControl(each)) == handle || fieldEdit(each) == handle) {
            return each;
        }
    }
    return std::nullopt;
}

}  // namespace win32
