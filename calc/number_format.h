#pragma once

#include <string>

namespace calc {

/// The locale's number notation, as UTF-8 texts. Defaults to the PRC notation.
struct NumberNotation {
    std::string groupSeparator = ",";  ///< between groups of three digits; may be empty
    std::string decimalSeparator = ".";
};

/// Rounds to the given number of decimals (0 and 2 in use; a negative count is taken as 0), an
/// exact half going to the even neighbour; infinity and NaN stay as they are:
/// 0.5 → 0, 1.5 → 2, 500.5 → 500; with 2 decimals 0.666… → 0.67.
double roundHalfEven(double value, int decimals);

/// Rounds to a whole number, an exact half away from zero, as the display format does:
/// 0.5 → 1, 2.5 → 3, −0.5 → −1, and the largest double below a half → 0. Computed from the
/// truncated value, which is exact for every double, rather than from x + 0.5, which some C
/// runtimes use and which rounds 0.49999999999999994 up to 1. Infinity and NaN stay as they are.
double roundHalfAwayFromZero(double value);

/// The display form "#,000" of an amount in yuan: whole yuan, an exact half away from zero,
/// at least three digits, grouped by threes, never an exponent; "000" rather than "-000".
/// The value must be finite: infinity and NaN give the empty text.
std::string formatAmount(double value, const NumberNotation& notation = {});

/// A figure that need not be whole, as a breakdown quotes it: rounded half to even to at most
/// `decimals` places (clamped to 0–6), trailing zeros dropped, grouped by threes, in the given
/// notation; never an exponent, "0" rather than "-0". Empty for infinity and NaN.
std::string formatFigure(double value, int decimals, const NumberNotation& notation = {});

}  // namespace calc
