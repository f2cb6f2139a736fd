#include "clipboard.h"

#include "utf.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace win32 {
namespace {

// Puts bytes of a format on the clipboard, which the caller has opened and emptied; the
// clipboard owns the memory once it has taken it.
bool put(UINT format, const void* data, std::size_t bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    std::copy_n(static_cast<const BYTE*>(data), bytes, static_cast<BYTE*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// The subclass of an edit that pastes whole texts; its data is the edit's PasteFilter.
constexpr UINT_PTR pasteSubclass = 0x50a5;

LRESULT CALLBACK pasteProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* filter = reinterpret_cast<PasteFilter*>(data);
    if (message == WM_PASTE) {
        if ((GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0) {
            return 0;
        }
        if (const std::optional<std::string> text = readClipboardText(edit)) {
            const std::wstring pasted = toWide(*filter ? (*filter)(*text) : *text);
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, pasteProc, pasteSubclass);
        delete filter;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void pasteWholeTexts(HWND edit, PasteFilter filter) {
    auto owned = std::make_unique<PasteFilter>(std::move(filter));
    if (SetWindowSubclass(edit, pasteProc, pasteSubclass,
                          reinterpret_cast<DWORD_PTR>(owned.get())) != 0) {
        static_cast<void>(owned.release());  // deleted with the edit (WM_NCDESTROY)
    }
}

std::optional<std::string> readClipboardText(HWND owner) {
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) == 0 || OpenClipboard(owner) == 0) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The memory may be larger than its text, or hold no terminator at all.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            const wchar_t* end = std::find(wide, wide + room, L'\0');
            text = toUtf8(std::wstring_view(wide, static_cast<std::size_t>(end - wide)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool writeClipboard(HWND owner, std::string_view text, std::string_view html) {
    if (OpenClipboard(owner) == 0) {
        return false;
    }
    EmptyClipboard();
    const std::wstring wide = toWideLines(text);
    bool written = put(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (!html.empty()) {
        const std::string terminated(html);
        written = put(RegisterClipboardFormatW(L"HTML Format"), terminated.c_str(),
                      terminated.size() + 1) &&
                  written;
    }
    CloseClipboard();
    return written;
}

}  // namespace win32
