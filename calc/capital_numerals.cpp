#include "calc/capital_numerals.h"

#include "calc/double_text.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace calc {

namespace {

// The first amount the numerals cannot name: 亿 is the largest unit and its count stays below 10^8.
constexpr double kLimit = 1e16;

constexpr std::array<std::string_view, 10> kDigits{"零", "壹", "贰", "叁", "肆",
                                                   "伍", "陆", "柒", "捌", "玖"};

// The numeral of one decimal digit (0–9), which indexes the table on a 32-bit target too.
std::string_view digitName(std::uint64_t digit) {
    return kDigits[static_cast<std::size_t>(digit)];
}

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
    out += digitName(n);
}

// |yuan| in 分, rounded half away from zero, or none from 10^16 yuan up. Decided on the
// double's exact decimal value, which fixedText writes in full with 64 decimals for every double
// from 2^-9 up (its lowest bit is at most 61 places after the point); anything smaller is
// below half a 分.
std::optional<std::uint64_t> fenOf(double yuan) {
    const double magnitude = std::fabs(yuan);
    if (!(magnitude < kLimit)) {  // also refuses NaN
        return std::nullopt;
    }
    if (magnitude < 0x1p-9) {
        return 0;
    }
    const std::string exactText = fixedText(magnitude, 64);
    const std::string_view exact = exactText;
    const std::size_t point = exact.find('.');
    std::uint64_t fen = 0;
    for (const char digit : exact.substr(0, point)) {
        fen = fen * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    fen = fen * 100 + static_cast<std::uint64_t>(exact[point + 1] - '0') * 10 +
          static_cast<std::uint64_t>(exact[point + 2] - '0');
    if (exact[point + 3] >= '5') {
        ++fen;  // what follows is at least half a 分
    }
    if (fen >= static_cast<std::uint64_t>(kLimit) * 100) {
        return std::nullopt;
    }
    return fen;
}

}  // namespace

std::optional<std::string> capitalNumerals(double yuan) {
    const std::optional<std::uint64_t> fen = fenOf(yuan);
    if (!fen) {
        return std::nullopt;
    }
    if (*fen == 0) {  // -0.001 rounds to nothing, which is no debt
        return "零元整";
    }
    const std::uint64_t whole = *fen / 100;
    const std::uint64_t jiao = *fen / 10 % 10;
    const std::uint64_t fenDigit = *fen % 10;
    std::string out;
    if (yuan < 0) {
        out += "负";
    }
    if (whole != 0) {
        appendNumerals(out, whole);
        out += "元";
    }
    if (jiao == 0 && fenDigit == 0) {
        out += "整";
        return out;
    }
    if (jiao != 0) {
        out += digitName(jiao);
        out += "角";
    } else if (whole != 0) {
        out += kDigits[0];  // 壹仟元零伍分: the 角 is empty
    }
    if (fenDigit != 0) {
        out += digitName(fenDigit);
        out += "分";
    }
    return out;
}

}  // namespace calc
