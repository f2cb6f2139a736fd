#pragma once

// The one place where texts cross between the logic's UTF-8 and Windows' UTF-16.

#include <string>
#include <string_view>

namespace win32 {

/// UTF-8 to UTF-16; an invalid sequence becomes U+FFFD.
std::wstring toWide(std::string_view utf8);

/// UTF-8 to UTF-16 with each line feed made CR LF, as the clipboard and Windows' edit and
/// message boxes expect line breaks.
std::wstring toWideLines(std::string_view utf8);

/// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view utf16);

}  // namespace win32
