#include "calc/percent_text.h"

#include "calc/decimal_number.h"
#include "calc/text_scan.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace calc {

namespace {

bool isTrimmedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::optional<double> parsePercentText(std::string_view text, const NumberNotation& notation) {
    const std::string mapped = scan::mapToAscii(scan::trimInvisible(text, notation.groupSeparator));
    const std::string group = scan::mapToAscii(notation.groupSeparator);
    const std::string decimal = scan::mapToAscii(notation.decimalSeparator);

    std::string_view rest = mapped;
    while (!rest.empty() && isTrimmedBlank(rest.front())) {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && isTrimmedBlank(rest.back())) {
        rest.remove_suffix(1);
    }

    const auto startsWithDigit = [](std::string_view s) {
        return !s.empty() && scan::isDigit(s[0]);
    };

    DecimalNumber number;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        number.setNegative(rest.front() == '-');
        rest.remove_prefix(1);
    }
    std::size_t leadingDigits = 0;
    while (startsWithDigit(rest)) {
        number.addIntegerDigit(rest.front());
        rest.remove_prefix(1);
        ++leadingDigits;
    }
    // Grouping is read only as the notation writes it: one to three digits, then groups of
    // exactly three. "1,5" or "10,00" is a slip, not fifteen or a thousand, and has no value.
    if (!group.empty() && rest.starts_with(group)) {
        if (leadingDigits == 0 || leadingDigits > 3) {
            return std::nullopt;
        }
        while (rest.starts_with(group)) {
            rest.remove_prefix(group.size());
            for (int i = 0; i < 3; ++i) {
                if (!startsWithDigit(rest)) {
                    return std::nullopt;
                }
                number.addIntegerDigit(rest.front());
                rest.remove_prefix(1);
            }
            if (startsWithDigit(rest)) {
                return std::nullopt;  // a group of four or more
            }
        }
    }
    if (!decimal.empty() && rest.starts_with(decimal)) {
        rest.remove_prefix(decimal.size());
        while (startsWithDigit(rest)) {
            number.addFractionDigit(rest.front());
            rest.remove_prefix(1);
        }
    }
    if (!number.anyDigit()) {
        return std::nullopt;
    }

    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        rest.remove_prefix(1);
        bool negative = false;
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            negative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        if (!startsWithDigit(rest)) {
            return std::nullopt;
        }
        std::int64_t exponent = 0;
        while (startsWithDigit(rest)) {
            exponent = appendExponentDigit(exponent, rest.front());
            rest.remove_prefix(1);
        }
        number.setExponent(negative, exponent);
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return number.toDouble();
}

}  // namespace calc
