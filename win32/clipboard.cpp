#include "clipboard.h"

#include "utf.h"

#include <algorithm>
#include <string>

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

}  // namespace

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
