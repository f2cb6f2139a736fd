#pragma once

// A window that an object owns, beside the calculator that owns the window: the object makes
// it with itself as the creation parameter and handles its messages (ownedWindowProc); the
// class registration, the dialog font and the teardown are the same for every such window
// (OwnedWindow).

#include <windows.h>

namespace win32 {

/// Posted by a window owned by the calculator to itself: the keyboard goes back to the
/// calculator and the window hides (handOver in each).
///
/// A key that closes the window does not move the keyboard while it is being handled, but from
/// this message, which comes before the next key. Wine stamps the X focus change with the time of
/// the message being handled; stamped with the time of a key that waited in the queue, the X
/// server may ignore it, and the window hides with the X focus. Wine then takes the focus event
/// that arrives late for the window, shown again by the next keys by then, for a switch to
/// another program and leaves no window of Velqor with the keyboard (seen under Wine only).
inline constexpr UINT handOverMessage = WM_APP + 2;

/// Forwards window's messages to the Owner that created it; Owner declares it a friend.
template <typename Owner>
LRESULT CALLBACK ownedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        owner->m_window = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return owner->handle(message, wParam, lParam);
}

/// What every window owned by the calculator's has: its instance and owner, its window once
/// made, the system's message font for its controls, and their release.
class OwnedWindow {
public:
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

protected:
    OwnedWindow(HINSTANCE instance, HWND owner) : m_instance(instance), m_owner(owner) {}
    /// Destroys the window if it is still there (Windows destroys an owned window with its
    /// owner), and the font.
    ~OwnedWindow();

    /// Registers a window class of the program whose messages go to procedure, with the arrow
    /// pointer on the dialogs' colour; registering it again changes nothing.
    void registerClass(const wchar_t* name, WNDPROC procedure) const;
    /// The system's message font at the window's resolution, made at the first call, for the
    /// window's controls.
    HFONT font();
    /// Twips in pixels at the window's resolution (m_dpi).
    int pixels(int twips) const;
    /// The window moved to a screen of another resolution (WM_DPICHANGED): the font made again
    /// for dpi and given to every control, the window at the place and size Windows suggests.
    void changeDpi(UINT dpi, const RECT& suggested);

    HINSTANCE m_instance;
    HWND m_owner;
    HWND m_window = nullptr;
    /// The resolution the window is laid out for: its owner's at first.
    UINT m_dpi = 96;

private:
    HFONT m_font = nullptr;
};

}  // namespace win32
