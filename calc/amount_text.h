#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

/// The locale's number notation, as UTF-8 texts. Defaults to the PRC notation.
struct NumberNotation {
    std::string groupSeparator = ",";  ///< between groups of three digits; may be empty
    std::string decimalSeparator = ".";
};

/// Reads an amount box leniently, as the leading number of the text (UTF-8).
/// Commas and every character that shows as nothing or as a gap (space separators such as the
/// no-break spaces, invisible format characters such as direction marks, control characters)
/// are skipped wherever they stand; full-width forms read as ASCII; ¥ or ￥ before the number,
/// on either side of its sign, is skipped; "." is the decimal point in every locale; E or D
/// starts an exponent; 万 or 亿 right after a decimal number (exponent included) multiplies it
/// by exactly 10^4 or 10^8, a run of them by the product ("2e3万" is 2e7, "1万亿" 1e12); &H and
/// &O start an unsigned hexadecimal or octal integer, which takes no 万 or 亿 ("&H10万" is 16).
/// The rest after the number is ignored, and a text that does not begin with a number reads 0.
/// A number beyond the range of a double reads as ±infinity, which the solvers refuse.
double parseAmountText(std::string_view text);

/// Reads a percentage field strictly: the whole text, what the amount reader skips around it
/// aside (blanks, direction marks, zero-width and control characters, but not the notation's
/// group separator), must be one number in the given notation (sign, digits, one decimal
/// separator, exponent). Digits before the decimal separator may be grouped only as the
/// notation writes them: one to three, then groups of exactly three ("1,000" but not "1,5", "10,00"
/// or "1,00,000"). No value for the empty text or any other text ("10%"); ±infinity beyond the
/// double range.
std::optional<double> parsePercentText(std::string_view text, const NumberNotation& notation = {});

/// Rounds to the given number of decimals (0 and 2 in use), an exact half going to the even
/// neighbour; infinity and NaN stay as they are:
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
