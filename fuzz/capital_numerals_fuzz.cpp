// Reads the input as a double (its first eight bytes) and as the text of an amount box, and
// checks the capital numerals of both.

#include "calc/capital_numerals.h"

#include "calc/amount_text.h"
#include "calc/number_format.h"
#include "fuzz/fuzz_checks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kZero = "零";
constexpr std::string_view kNonZeroDigits[] = {"壹", "贰", "叁", "肆", "伍",
                                               "陆", "柒", "捌", "玖"};
constexpr std::string_view kOtherCharacters[] = {"拾", "佰", "仟", "万", "亿",
                                                 "负", "元", "整", "角", "分"};

bool isNonZeroDigit(std::string_view ch) {
    for (const std::string_view digit : kNonZeroDigits) {
        if (ch == digit) {
            return true;
        }
    }
    return false;
}

bool isAllowed(std::string_view ch) {
    for (const std::string_view other : kOtherCharacters) {
        if (ch == other) {
            return true;
        }
    }
    return ch == kZero || isNonZeroDigit(ch);
}

// Whether a double is the one nearest a whole number of 分.
bool isWholeFen(double value) {
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 2);
    double back = 0;
    std::from_chars(buffer.data(), written.ptr, back);
    return back == value;
}

void checkNumerals(double yuan) {
    const double whole = std::round(yuan);
    const std::optional<std::string> numerals = calc::capitalNumerals(yuan);
    const bool nameable = std::isfinite(whole) && std::fabs(whole) < 1e16;
    fuzz::require(numerals.has_value() == nameable, nameable ? "a nameable amount got no numerals"
                                                             : "an amount of 10^16 or more, "
                                                               "or not finite, was named");
    if (!numerals) {
        return;
    }
    const std::string_view text = *numerals;

    // Read back, the numerals give the amount to the 分, which they name again.
    const calc::AmountRead read = calc::parseAmountText(text);
    // The reader takes at most fifteen significant digits: an amount to the 分 below 10^13
    // has no more, and is always read back.
    if (read == calc::AmountRefusal::TooManyDigits) {
        fuzz::require(std::fabs(yuan) >= 1e13 - 0.005,
                      "numerals of fifteen digits or fewer were refused as too many", text);
        return;
    }
    fuzz::require(!read.refusal, "the numerals were refused by the amount reader", text);
    fuzz::require(std::fabs(read.value - yuan) <= 0.005 + std::fabs(yuan) * 0x1p-50,
                  "the numerals read back more than half a 分 away", text);
    fuzz::require(isWholeFen(read.value), "the numerals read back finer than a 分", text);
    fuzz::require(calc::capitalNumerals(read.value) == *numerals,
                  "the amount read back has other numerals", text);
    fuzz::require(text.starts_with("负") == (read.value < 0), "负 does not match the sign", text);
    if (read.value == 0) {
        fuzz::require(text == "零元整", "zero is not 零元整", text);
        return;
    }

    // Every character used is three bytes long in UTF-8.
    fuzz::require(text.size() % 3 == 0, "the numerals are not whole characters", text);
    std::vector<std::string_view> chars;
    for (std::size_t at = 0; at < text.size(); at += 3) {
        chars.push_back(text.substr(at, 3));
    }
    const bool hasFen = text.ends_with("角") || text.ends_with("分");
    fuzz::require(text.ends_with("元整") != hasFen, "整 is not where there is no 角 and 分", text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string_view ch = chars[i];
        fuzz::require(isAllowed(ch), "a character outside the capital numerals", text);
        fuzz::require(ch != "负" || i == 0, "负 inside the numerals", text);
        fuzz::require(ch != "整" || i + 1 == chars.size(), "整 out of place", text);
        // A 零 stands only between digits: never two in a row, never before 元, 万, 亿 or a
        // place unit, never first.
        if (ch == kZero) {
            fuzz::require(i > 0 && chars[i - 1] != "负", "the numerals begin with 零", text);
            fuzz::require(isNonZeroDigit(chars[i + 1]), "零 not followed by a digit", text);
        }
        if (isNonZeroDigit(ch)) {
            fuzz::require(i + 1 < chars.size() && !isNonZeroDigit(chars[i + 1]),
                          "two digits in a row, or a digit last", text);
        }
    }

    // A negative amount reads as its magnitude with 负 in front.
    const std::optional<std::string> opposite = calc::capitalNumerals(-yuan);
    fuzz::require(opposite.has_value(), "the opposite amount got no numerals", text);
    const std::string_view negative = read.value < 0 ? text : std::string_view(*opposite);
    const std::string_view positive = read.value < 0 ? std::string_view(*opposite) : text;
    fuzz::require(negative.substr(std::string_view("负").size()) == positive,
                  "负 changed the numerals after it", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double yuan = 0;
        std::memcpy(&yuan, data, sizeof yuan);
        checkNumerals(yuan);
    }
    checkNumerals(
        calc::parseAmountText(std::string_view(reinterpret_cast<const char*>(data), size)).value);
    return 0;
}
