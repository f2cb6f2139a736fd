#pragma once

// The clipboard as every window of the program writes and reads it: one text, with the same as
// HTML where a window has it, put there in one opening so that a paste finds both or neither;
// and a paste into an edit of the whole text copied.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace win32 {

/// Puts text (UTF-8, lines by '\n') on the clipboard for owner, and beside it html, "HTML
/// Format" data, unless empty. False when the clipboard would not open or took nothing.
bool writeClipboard(HWND owner, std::string_view text, std::string_view html = {});

/// The clipboard's text as UTF-8, its line breaks as copied; none when it holds no text or would
/// not open.
std::optional<std::string> readClipboardText(HWND owner);

/// What a paste puts into an edit, from the clipboard's whole text (both UTF-8).
using PasteFilter = std::function<std::string(std::string_view)>;

/// Makes a paste into edit (Ctrl+V, Shift+Insert, the edit menu's 粘贴) put in the clipboard's
/// whole text, or what filter makes of it, where a single-line edit by itself keeps only the
/// first line: what the reader gets is then all that was copied. A read-only edit takes no
/// paste. The change is reported as any edit's (EN_CHANGE) and can be undone.
void pasteWholeTexts(HWND edit, PasteFilter filter = {});

}  // namespace win32
