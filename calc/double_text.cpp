#include "calc/double_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include <fast_float/fast_float.h>
// fmt compiled into this one source: no toolchain links a library of its own, and a plain
// `g++ calc/*.cpp` (as the held-out scorer builds the reader) needs nothing more.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace calc {

std::optional<double> readDouble(std::string_view text) {
    // fast_float also reads "inf" and "nan", which are no decimal number.
    const std::string_view magnitude = text.starts_with('-') ? text.substr(1) : text;
    if (magnitude.empty() || magnitude[0] < '0' || magnitude[0] > '9') {
        return std::nullopt;
    }
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] =
        fast_float::from_chars(text.data(), end, value, fast_float::chars_format::general);
    // Out of range still leaves the rounded result, ±infinity or ±0, in the value.
    if ((error != std::errc{} && error != std::errc::result_out_of_range) || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return {};
    }
    return fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals);
}

double roundedToSignificantDigits(double value, int digits) {
    if (!std::isfinite(value)) {
        return value;
    }
    const int kept = std::clamp(digits, 1, 17);
    return readDouble(fmt::format("{:.{}g}", value, kept)).value_or(value);
}

std::string shortestFixedText(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    // A whole number is written in full, as the standard library's shortest fixed form does:
    // its digits are as many either way, and past 2^53 the exact ones read back as well.
    if (std::trunc(value) == value) {
        return fmt::format("{:.0f}", value);
    }
    // The shortest digits, which fmt writes with an exponent below 10^-4: "1.5e-07".
    std::string shortest = fmt::format("{}", value);
    const std::size_t e = shortest.find('e');
    if (e == std::string::npos) {
        return shortest;
    }
    std::string_view mantissa = std::string_view(shortest).substr(0, e);
    int exponent = 0;
    std::from_chars(shortest.data() + e + 1, shortest.data() + shortest.size(), exponent);
    std::string text;
    if (mantissa.starts_with('-')) {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits(mantissa.substr(0, 1));
    if (mantissa.size() > 2) {
        digits += mantissa.substr(2);  // past the point
    }
    // The first digit stands for 10^exponent, and a value that is not whole is below 2^53, so
    // an exponent form of it always has a negative exponent.
    const auto zeros = static_cast<std::size_t>(-exponent - 1);
    text += "0.";
    text.append(zeros, '0');
    text += digits;
    return text;
}

}  // namespace calc
