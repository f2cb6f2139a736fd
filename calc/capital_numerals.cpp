#include "calc/capital_numerals.h"

#include "calc/amount_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace calc {

namespace {

// The first amount the numerals cannot name: 亿 is the largest unit and its count stays below 10^8.
constexpr double kLimit = 1e16;

constexpr std::array<std::string_view, 10> kDigits{"零", "壹", "贰", "叁", "肆",
                                                   "伍", "陆", "柒", "捌", "玖"};

struct Unit {
    std::uint64_t size;
    std::string_view name;
};

// Largest first. There is no unit above 亿: from 10^12 up the count of 亿 is itself written
// with 万, which is how 10^12 comes out as 壹万亿 and 1,000,100,000,000 as 壹万零壹亿.
constexpr std::array<Unit, 5> kUnits{{
    {100'000'000, "亿"},
    {10'000, "万"},
    {1'000, "仟"},
    {100, "佰"},
    {10, "拾"},
}};

// Writes n (1 ≤ n < 10^16) as the count of the largest unit it holds, the unit, then the rest.
// A single 零 goes before the rest when the places between the last digit written and the rest
// hold a gap that is read: the top place under the unit is empty (1,001 壹仟零壹, 1,000,500
// 壹佰万零伍佰, 100,001,000 壹亿零壹仟), or a count of 亿 ending in 万 leaves the whole group
// of 亿 empty (7,000,069,500,000 柒万亿零陆仟玖佰伍拾万). Zeros that only end a count of 万 or
// 亿 are not read: 101,000 is 壹拾万壹仟, as on a cheque.
void appendNumerals(std::string& out, std::uint64_t n) {
    for (const Unit& unit : kUnits) {
        if (n < unit.size) {
            continue;
        }
        const std::uint64_t count = n / unit.size;
        const std::uint64_t rest = n % unit.size;
        appendNumerals(out, count);
        out += unit.name;
        if (rest != 0) {
            if (rest < unit.size / 10 || count % 10'000 == 0) {
                out += kDigits[0];
            }
            appendNumerals(out, rest);
        }
        return;
    }
    out += kDigits[n];
}

}  // namespace

std::optional<std::string> capitalNumerals(double yuan) {
    // The same rounding as the display format, so that the numerals name the figure in the box.
    const double whole = roundHalfAwayFromZero(yuan);
    if (!(std::fabs(whole) < kLimit)) {  // also refuses NaN
        return std::nullopt;
    }
    if (whole == 0) {  // -0.4 rounds to -0, which is no debt
        return "零元整";
    }
    std::string out;
    if (whole < 0) {
        out += "负";
    }
    appendNumerals(out, static_cast<std::uint64_t>(std::fabs(whole)));
    out += "元整";
    return out;
}

}  // namespace calc
