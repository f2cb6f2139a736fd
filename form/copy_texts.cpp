#include "form/copy_texts.h"

#include "form/fill.h"
#include "form/texts.h"

#include <cmath>

namespace form {
namespace {

/// Decimals of the known amount as it was read: enough for any amount typed in practice.
constexpr int typedDecimals = 6;

/// An amount as the copies give it: a result in the whole yuan its box shows, the known amount
/// as read.
std::string copiedAmount(double yuan, bool isKnown, const calc::NumberNotation& notation) {
    return isKnown ? calc::formatFigure(yuan, typedDecimals, notation)
                   : calc::formatFigure(calc::roundHalfAwayFromZero(yuan), 0, notation);
}

}  // namespace

std::string plainAmount(double yuan, bool isKnown, const calc::NumberNotation& notation) {
    return copiedAmount(yuan, isKnown, {{}, notation.decimalSeparator});
}

std::string allAmountsText(const calc::Working& working, const calc::NumberNotation& notation) {
    const ShownAmounts amounts = shownAmounts(working);
    using calc::InputMode;
    const auto line = [&](std::string_view caption, double yuan, InputMode known) {
        return fill(texts::copyAllLine,
                    {caption, copiedAmount(yuan, working.mode == known, notation)});
    };
    return line(texts::base, amounts.base, InputMode::FromBase) + '\n' +
           line(texts::fee, amounts.fee, InputMode::FromFee) + '\n' +
           line(texts::gain, amounts.gain, InputMode::FromGain);
}

}  // namespace form
