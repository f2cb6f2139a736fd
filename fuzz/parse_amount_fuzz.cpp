// Reads arbitrary bytes as the text of an amount box.

#include "calc/amount_text.h"
#include "fuzz/fuzz_checks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = calc::parseAmountText(text);
    fuzz::require(!std::isnan(value), "parseAmountText gave NaN", text);

    if (fuzz::isPlainDecimal(text)) {
        if (const std::optional<double> nearest = fuzz::nearestDouble(text)) {
            fuzz::require(value == *nearest, "a plain decimal did not read as its nearest double",
                          text);
        }
    }

    // Blanks, tabs, line feeds and commas are skipped wherever they stand, so taking them out
    // beforehand changes nothing. Only for valid UTF-8: taking a byte out of a broken sequence
    // may mend it.
    if (fuzz::isValidUtf8(text)) {
        std::string squeezed(text);
        std::erase_if(squeezed,
                      [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == ','; });
        fuzz::require(calc::parseAmountText(squeezed) == value,
                      "blanks or commas changed the amount read", text);
    }

    if (std::isfinite(value)) {
        fuzz::checkFormatted(value);
    }
    return 0;
}
