#pragma once

// The working of a recalculation as the amount boxes' tooltip explains it. Formatting only:
// every figure comes from calc::explainWorking; none is worked out here.

#include "calc/fee_schedule.h"
#include "calc/number_format.h"
#include "calc/working.h"

#include <string>

namespace form {

/// The amounts the three boxes show after the run that a working explains, in yuan as the
/// calculation holds them: the fee base, the fee as its box shows it (Working::shownFee) and
/// the in-hand amount. The known one is as it was read from its box.
struct ShownAmounts {
    double base;
    double fee;
    double gain;
};

/// The amounts behind the three boxes after the run that working explains.
ShownAmounts shownAmounts(const calc::Working& working);

/// The amount boxes' tooltip, UTF-8: one line per step in the order the solver took them,
/// starting from the known amount, then a blank line and each amount in capital numerals. Yuan
/// amounts are whole yuan grouped by threes when whole, without the boxes' padding (1 元,
/// 10,000 元); other figures, percentages included, have at most two decimals, rounded half to
/// even, and a result so rounded follows "≈" instead of "=". Beyond 2^53 yuan, where a double
/// holds no exact yuan, an amount follows "约" and an equation holding one uses "≈".
std::string workingText(const calc::Working& working, const calc::NumberNotation& notation);

/// A band's range by the fee base as the working quotes it, e.g. "100 万元以上至 1,000 万元".
std::string baseBounds(const calc::FeeBand& band, const calc::NumberNotation& notation);

/// An amount in capital numerals (人民币大写) to the 分, after 约 when the amount has finer
/// decimals or lies beyond 2^53 yuan, or, from 10^16 yuan, a note that they cannot name it.
std::string capitalsText(double yuan);

}  // namespace form
