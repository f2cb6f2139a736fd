#pragma once

// What the copy entries of the amount boxes put on the clipboard.

#include "form/working_text.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <string>

namespace form {

/// An amount as it was read: the fewest decimals that give back the same number, so every
/// decimal typed and no more, grouped in the notation's way ("3,000,000", "250.25", "1e-7" →
/// "0.0000001"); empty for infinity and NaN.
std::string amountAsRead(double yuan, const calc::NumberNotation& notation);

/// The number behind a box for 复制数字, to paste into a spreadsheet: no padding and no digit
/// grouping. A result (fee, in-hand amount, or the base worked out backwards) in whole yuan as
/// its box shows it (075 → "75", 10,000 → "10000"); the known amount as it was read, with every
/// decimal it had ("12abc" → "12", "100000.5" → "100000.5", "1e-7" → "0.0000001"). A minus
/// sign is kept; the decimal separator is the notation's.
std::string plainAmount(double yuan, bool isKnown, const calc::NumberNotation& notation);

/// What 复制全部 and Ctrl+Shift+C copy: the three amounts, fee base first, each with its caption
/// and its unit, formatted alike: digits grouped, no padding, the known amount as it was read
/// rather than as typed, e.g. "计费基数：3,000,000 元".
std::string allAmountsText(const calc::Working& working, const calc::NumberNotation& notation);

}  // namespace form
