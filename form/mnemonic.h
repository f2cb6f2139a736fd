#pragma once

#include <string>
#include <string_view>

namespace form {

/// A label or a button's text with the letter that Alt reaches it by, marked by '&' as both
/// toolkits take it, before a closing "…": "复制" → "复制(&C)", "打印…" → "打印(&P)…".
std::string withMnemonic(std::string_view text, char letter);

}  // namespace form
