#pragma once

#include "calc/number_format.h"

#include <optional>
#include <string_view>

namespace calc {

/// Reads a percentage field strictly: the whole text, what the amount reader skips around it
/// aside (blanks, direction marks, zero-width and control characters, but not the notation's
/// group separator), must be one number in the given notation (sign, digits, one decimal
/// separator, exponent). Digits before the decimal separator may be grouped only as the
/// notation writes them: one to three, then groups of exactly three ("1,000" but not "1,5", "10,00"
/// or "1,00,000"). No value for the empty text or any other text ("10%"); ±infinity beyond the
/// double range.
std::optional<double> parsePercentText(std::string_view text, const NumberNotation& notation = {});

}  // namespace calc
