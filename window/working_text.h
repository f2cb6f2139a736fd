#pragma once

// The working of a recalculation and the amounts it gave, as the window shows and copies them.
// Formatting only: every figure comes from calc::explainWorking; none is worked out here.

#include "calc/amount_text.h"
#include "calc/working.h"

#include <QString>

namespace velqor {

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

/// The amount boxes' tooltip: one line per step in the order the solver took them, starting
/// from the known amount, then a blank line and each amount in capital numerals. Yuan amounts
/// are in the display format "#,000" when whole; other figures, percentages included, have at
/// most two decimals, rounded half to even, and a result so rounded follows "≈" instead of "=".
QString workingText(const calc::Working& working, const calc::NumberNotation& notation);

/// An amount in capital numerals (人民币大写), or, from 10^16 yuan, a note that they cannot
/// name it.
QString capitalsText(double yuan);

/// The number behind a box, without digit grouping, for 复制数字: a shown result (fee or
/// in-hand amount, or the base worked out backwards) as the display rounds it, at least three
/// digits; the known amount as it was read, with up to six decimals. A minus sign is kept; the
/// decimal separator is the notation's.
QString plainAmount(double yuan, bool isKnown, const calc::NumberNotation& notation);

/// What 复制全部 copies: the three amounts' captions and the boxes' texts as shown, one line
/// each, fee base first, e.g. "计费基数：3,000,000".
QString allAmountsText(const QString& base, const QString& fee, const QString& gain);

}  // namespace velqor
