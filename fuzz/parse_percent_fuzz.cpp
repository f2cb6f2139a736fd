// Reads arbitrary bytes as the text of a percentage field, in several notations.

#include "calc/percent_text.h"
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// Texts made only of these characters mean the same to both readers under the PRC notation.
bool usesCommonCharacters(std::string_view text) {
    return text.find_first_not_of("0123456789+-.,eE ") == std::string_view::npos;
}

bool sameReading(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits written before any exponent.
std::size_t mantissaDigits(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    return static_cast<std::size_t>(std::count_if(mantissa.begin(), mantissa.end(), isAsciiDigit));
}

// Integer parts up to this many digits get a separator tried at every place.
constexpr std::size_t kSeparatorTrialLimit = 40;

// An accepted text that holds the group separator reads as it does without the separators,
// and its separators stand only between groups: one to three digits before the first, exactly
// three after each. Checked where the rest of the text is ASCII, so that digits are bytes and
// nothing else reads as the separator.
void checkAcceptedGrouping(std::string_view text, const calc::NumberNotation& notation,
                           double value) {
    const std::string& separator = notation.groupSeparator;
    if (separator.empty() || text.find(separator) == std::string_view::npos) {
        return;
    }
    std::string ungrouped;
    std::vector<std::size_t> groupSizes;  // digits before each separator, then after the last
    std::size_t run = 0;
    for (std::string_view rest = text; !rest.empty();) {
        if (rest.starts_with(separator)) {
            groupSizes.push_back(run);
            run = 0;
            rest.remove_prefix(separator.size());
            continue;
        }
        run = isAsciiDigit(rest.front()) ? run + 1 : 0;
        ungrouped.push_back(rest.front());
        rest.remove_prefix(1);
    }
    // A full-width form may read as the separator ("。" as "."), so only ASCII text is taken.
    const bool ascii = std::all_of(ungrouped.begin(), ungrouped.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        return;
    }
    const std::optional<double> ungroupedValue = calc::parsePercentText(ungrouped, notation);
    fuzz::require(ungroupedValue && *ungroupedValue == value,
                  "taking out the group separators changed the percentage read", text);
    // After the last separator, the run of digits is cut off by whatever ends the group.
    std::size_t lastRun = 0;
    const std::size_t lastSeparator = text.rfind(separator);
    for (std::size_t i = lastSeparator + separator.size(); i < text.size() && isAsciiDigit(text[i]);
         ++i) {
        ++lastRun;
    }
    fuzz::require(groupSizes.front() >= 1 && groupSizes.front() <= 3,
                  "an accepted grouping does not start with one to three digits", text);
    for (std::size_t i = 1; i < groupSizes.size(); ++i) {
        fuzz::require(groupSizes[i] == 3, "an accepted grouping has a group not of three", text);
    }
    fuzz::require(lastRun == 3, "an accepted grouping ends with a group not of three", text);
}

// One group separator put into the integer digits of a plain decimal is accepted exactly where
// it makes a true grouping, one to three digits and then three, and then changes nothing.
void checkOneSeparator(std::string_view plainDecimal, double value) {
    const std::size_t start = plainDecimal.find_first_of("0123456789");
    std::size_t end = start;
    while (end < plainDecimal.size() && isAsciiDigit(plainDecimal[end])) {
        ++end;
    }
    const std::size_t digits = end - start;
    if (digits > kSeparatorTrialLimit) {
        return;
    }
    for (const calc::NumberNotation& notation :
         {calc::NumberNotation{}, fuzz::kOtherNotations[1]}) {
        std::string decimalPart(plainDecimal.substr(end));
        if (decimalPart.starts_with('.')) {
            decimalPart.replace(0, 1, notation.decimalSeparator);
        }
        for (std::size_t at = 1; at < digits; ++at) {
            const std::string grouped =
                std::string(plainDecimal.substr(0, start + at)) + notation.groupSeparator +
                std::string(plainDecimal.substr(start + at, digits - at)) + decimalPart;
            const std::optional<double> read = calc::parsePercentText(grouped, notation);
            const bool trueGrouping = digits - at == 3 && at <= 3;
            fuzz::require(read.has_value() == trueGrouping,
                          trueGrouping ? "a true grouping was refused"
                                       : "a separator out of place was accepted",
                          grouped);
            fuzz::require(!read || *read == value, "a grouping changed the percentage read",
                          grouped);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = calc::parsePercentText(text);
    fuzz::require(!value || !std::isnan(*value), "parsePercentText gave NaN", text);

    if (fuzz::isPlainDecimal(text)) {
        const std::optional<double> nearest = fuzz::nearestDouble(text);
        fuzz::require(value.has_value(), "a plain decimal was refused", text);
        fuzz::require(!nearest || *value == *nearest,
                      "a plain decimal did not read as its nearest double", text);
    }

    // Blanks around the number do not count.
    fuzz::require(sameReading(calc::parsePercentText(" " + std::string(text) + " "), value),
                  "blanks around the text changed the percentage read", text);

    // A whole number in the PRC notation is also a leading number to the lenient reader, which
    // refuses only a figure with more digits than a double holds exactly.
    if (value && usesCommonCharacters(text)) {
        const calc::AmountRead read = calc::parseAmountText(text);
        if (read == calc::AmountRefusal::TooManyDigits) {
            fuzz::require(mantissaDigits(text) > 15,
                          "the amount reader refused fifteen digits or fewer as too many", text);
        } else {
            fuzz::require(read == *value,
                          "the amount reader read an accepted percentage differently", text);
        }
    }

    if (value && std::isfinite(*value)) {
        fuzz::checkFormatted(*value);
    }

    if (value) {
        checkAcceptedGrouping(text, calc::NumberNotation{}, *value);
    }
    for (const calc::NumberNotation& notation : fuzz::kOtherNotations) {
        const std::optional<double> other = calc::parsePercentText(text, notation);
        fuzz::require(!other || !std::isnan(*other), "parsePercentText gave NaN in a notation",
                      text);
        if (other) {
            checkAcceptedGrouping(text, notation, *other);
        }
    }
    if (fuzz::isPlainDecimal(text) && value) {
        checkOneSeparator(text, *value);
    }

    // A plain decimal written with a decimal comma reads the same under the dot-grouping notation.
    if (fuzz::isPlainDecimal(text) && value) {
        std::string commaText(text);
        std::replace(commaText.begin(), commaText.end(), '.', ',');
        fuzz::require(
            sameReading(calc::parsePercentText(commaText, fuzz::kOtherNotations[0]), value),
            "a decimal comma read differently from a decimal point", text);
    }
    return 0;
}
