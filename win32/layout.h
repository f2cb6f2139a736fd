#pragma once

// The calculator window's controls as the control table lays them out: made at their places,
// sizes and fonts for the window's resolution, and laid out again when it changes.

#include "accessibility.h"

#include "form/control_table.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>

namespace win32 {

/// A fixed single border with the minimise box and the close box, and nothing to resize.
inline constexpr DWORD calculatorStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

/// The resolution of window's screen; of the primary screen for none, or where Windows has no
/// resolution per window.
UINT dpiOf(HWND window);

/// The calculator window's outer rectangle at dpi around a client area of that size, menu bar
/// included.
RECT outerRect(int clientWidth, int clientHeight, UINT dpi);

/// A control's text.
std::wstring windowText(HWND control);

/// The controls of the control table in one window, their fonts and the logo.
class Layout {
public:
    explicit Layout(HINSTANCE instance) : m_instance(instance) {}
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    /// Makes the table's controls in window at its resolution, the Tab order's first, named for
    /// a screen reader.
    void create(HWND window, Accessibility& accessibility);
    /// The window moved to a screen of another resolution: the window at suggested and its
    /// controls sized and set in fonts for dpi.
    void changeDpi(UINT dpi, const RECT& suggested);

    HWND control(form::ControlId id) const { return m_controls[static_cast<std::size_t>(id)]; }
    HWND box(form::AmountBox which) const;
    /// The edit part of a percentage field.
    HWND fieldEdit(form::PercentField field) const;
    std::optional<form::AmountBox> boxOf(HWND handle) const;
    /// The field of a combo box or of its edit part.
    std::optional<form::PercentField> fieldOf(HWND handle) const;
    /// Twips in pixels at the window's resolution.
    int pixels(int twips) const;

private:
    void makeFonts();
    void setMargins();
    void setLogo();

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    UINT m_dpi = 96;
    std::array<HWND, form::controlCount> m_controls{};
    std::array<HFONT, 3> m_fonts{};  // by form::Face
    HICON m_logo = nullptr;
};

}  // namespace win32
