#pragma once

// Win32 key messages as the key table's chords, and the table's shortcuts as an accelerator
// table: the one place where the Windows program turns keys into what form/ reads.

#include "form/keys.h"

#include <windows.h>

#include <optional>

namespace win32 {

/// A WM_KEYDOWN or WM_SYSKEYDOWN as a chord, the modifiers as the keyboard holds them now;
/// none for another message or a key the table has no name for.
std::optional<form::Chord> chordOf(const MSG& message);

/// The accelerators of a window's shortcuts (form::shortcuts), each sending its command: the
/// id that command gives it, or none for a shortcut the system handles itself (F10 opens the
/// menu bar). The caller destroys the table.
HACCEL makeAccelerators(form::KeyContext context, int (*command)(form::KeyAction));

}  // namespace win32

namespace win32 {

/// Where the keyboard was in a window when the window lost it, to a dialog, a message box or
/// another program, and gives it back to that control when the window is active again, or, when
/// that control is gone, hidden or disabled, to the window's fallback (form::keyboardFallback).
/// Without it the system leaves the keyboard on the window's frame, where Return does nothing
/// and typing is lost.
class KeyboardMemory {
public:
    /// WM_ACTIVATE of window: true when the keyboard was given back, so that DefWindowProc does
    /// not put it on the frame.
    bool activated(HWND window, WPARAM wParam, HWND fallback);
    /// The control to give the keyboard to at the next activation, as the focus there now.
    void remember(HWND control) { m_control = control; }

private:
    HWND m_control = nullptr;
};

}  // namespace win32
