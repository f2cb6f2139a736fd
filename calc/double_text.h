#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Every reading and writing of a double's decimal digits goes through these, so that the Linux,
// Windows and browser builds give the same digits whatever their standard library offers.

/// The double nearest a decimal text: an optional '-', digits, an optional point and fraction
/// and an optional exponent ("1.25e-3"). Correctly rounded (a tie to the even neighbour) and
/// independent of the C locale; ±infinity beyond the double range and ±0 below it. None unless
/// the whole text is such a number.
std::optional<double> readDouble(std::string_view text);

/// The value's exact decimal expansion correctly rounded to `decimals` places (0 or more; a
/// tie goes to the even digit), a leading '-' for a negative value, never an exponent:
/// 2.5 with 0 decimals → "2", 0.1 with 20 → "0.10000000000000000555". Empty for infinity
/// and NaN.
std::string fixedText(double value, int decimals);

/// The fewest significant digits that read back as the value, written without an exponent:
/// 0.1 → "0.1", 1e-7 → "0.0000001", 2.5e15 → "2500000000000000"; a whole number is written
/// exactly, 1e23 as "99999999999999991611392". A leading '-' for a negative value (−0 is
/// "-0"). Empty for infinity and NaN.
std::string shortestFixedText(double value);

/// The double nearest the value's exact decimal expansion correctly rounded to `digits`
/// significant digits (1 to 17; fewer are taken as 1, more as 17), as printf's %.*g writes
/// them: 166.66649999999998 to 15 → 166.6665, 1234.5 to 2 → 1200. Infinity and NaN as they are.
double roundedToSignificantDigits(double value, int digits);

}  // namespace calc
