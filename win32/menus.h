#pragma once

// The calculator window's menus: the menu bar from the form's menu table, and an amount box's
// context menu, Windows' own edit menu with the form's copies.

#include "form/calculator_form.h"

#include <windows.h>

#include <optional>

namespace win32 {

/// The menu bar of the form's menu table, with the window's command ids.
/// The WM_COMMAND id of a menu item.
int commandId(form::Command command);

HMENU makeMenuBar();

/// Shows an amount box's context menu (entries) at a point on the screen for window and
/// carries out an edit command chosen from it on box; the copy chosen, if one was.
std::optional<form::Copy> runCopyMenu(HWND window, HWND box, POINT at,
                                      const form::CopyMenu& entries);

}  // namespace win32
