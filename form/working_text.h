#pragma once

// The working of a recalculation as the amount boxes' tooltip explains it. Formatting only:
// every figure comes from calc::explainWorking; none is worked out here.

#include "calc/fee_schedule.h"
#include "calc/number_format.h"
#include "calc/working.h"

#include <string>

namespace form {

/// The amounts the three boxes show after the run that a working explains, in yuan: the known
/// one as it was read from its box, each result in the whole yuan its box shows (the display
/// format's rounding, an exact half away from zero).
struct ShownAmounts {
    double base;
    double fee;
    double gain;
};

/// The amounts behind the three boxes after the run that working explains.
ShownAmounts shownAmounts(const calc::Working& working);

/// The amount boxes' tooltip, UTF-8: one line per step in the order the solver took them,
/// starting from the known amount, then a blank line and each amount as its box shows it
/// (shownAmounts) in capital numerals. The known amount is quoted as read, every decimal of it
/// (2.675 元); every percentage as read, every decimal of it (33.333%), so that each equation
/// is true as printed. Other yuan amounts are whole yuan grouped by threes when whole, without
/// the boxes' padding (1 元, 10,000 元); other figures worked out have at most two decimals,
/// rounded half to even, and a result so rounded follows "≈" instead of "=". Beyond 2^53 yuan,
/// where a double holds no exact yuan, an amount follows "约" and an equation holding one uses
/// "≈".
std::string workingText(const calc::Working& working, const calc::NumberNotation& notation);

/// A band's range by the fee base as the working quotes it, e.g. "100 万元以上至 1,000 万元".
std::string baseBounds(const calc::FeeBand& band, const calc::NumberNotation& notation);

/// An amount in capital numerals (人民币大写) to the 分, rounded on its decimals as read, an
/// exact half away from zero (2.675 → 约贰元陆角捌分, 0.125 → 约壹角叁分), after 约 when the
/// amount has finer decimals or lies beyond 2^53 yuan, or, from 10^16 yuan, a note that they
/// cannot name it.
std::string capitalsText(double yuan);

/// A fraction (the markup, the share, a rate of the schedule) as the percentage it was read
/// from, every decimal of it, without the sign: 0.33333 → "33.333", 0.00004 → "0.004".
std::string percentAsRead(double fraction, const calc::NumberNotation& notation);

}  // namespace form
