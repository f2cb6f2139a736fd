#pragma once

// The clipboard as every window of the program writes it: one text, with the same as HTML
// where a window has it, put there in one opening so that a paste finds both or neither.

#include <windows.h>

#include <string_view>

namespace win32 {

/// Puts text (UTF-8, lines by '\n') on the clipboard for owner, and beside it html, "HTML
/// Format" data, unless empty. False when the clipboard would not open or took nothing.
bool writeClipboard(HWND owner, std::string_view text, std::string_view html = {});

}  // namespace win32
