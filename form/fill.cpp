/*
 * Puts numbered arguments into text patterns, copying the pattern byte by byte and never
 * rescanning what it inserted.
 */
#include "form/fill.h"

namespace form {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(pattern.size() + 16 * arguments.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '1');
            // %1 is index 0. A number beyond the arguments falls through: the % is copied here,
            // its digit on the next turn.
            if (number < arguments.size()) {
                filled += *(arguments.begin() + number);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

}  // namespace form
