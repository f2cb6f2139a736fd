#pragma once

// The Win32 ids of the window's controls and commands, shared with the test probe, which finds
// each control by its id.

#include "form/control_table.h"

namespace win32 {

/// The window class; the window itself is found by its caption.
inline constexpr wchar_t windowClass[] = L"VelqorForm1";

/// A control's id: its row of the control table, from 100.
constexpr int controlId(form::ControlId id) {
    return 100 + static_cast<int>(id);
}

// Menu and accelerator commands.
inline constexpr int quitCommand = 1;
inline constexpr int helpCommand = 2;
inline constexpr int copyShownCommand = 3;   // 复制: the box's text, or the selection when known
inline constexpr int copyDigitsCommand = 4;  // 复制数字
inline constexpr int copyAllCommand = 5;     // 复制全部 and Ctrl+Shift+C

}  // namespace win32
