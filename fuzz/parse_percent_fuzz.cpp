// Reads arbitrary bytes as the text of a percentage field, in several notations.

#include "calc/amount_text.h"
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// Texts made only of these characters mean the same to both readers under the PRC notation.
bool usesCommonCharacters(std::string_view text) {
    return text.find_first_not_of("0123456789+-.,eE ") == std::string_view::npos;
}

bool sameReading(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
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

    // A whole number in the PRC notation is also a leading number to the lenient reader.
    if (value && usesCommonCharacters(text)) {
        fuzz::require(calc::parseAmountText(text) == *value,
                      "the amount reader read an accepted percentage differently", text);
    }

    if (value && std::isfinite(*value)) {
        fuzz::checkFormatted(*value);
    }

    for (const calc::NumberNotation& notation : fuzz::kOtherNotations) {
        const std::optional<double> other = calc::parsePercentText(text, notation);
        fuzz::require(!other || !std::isnan(*other), "parsePercentText gave NaN in a notation",
                      text);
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
