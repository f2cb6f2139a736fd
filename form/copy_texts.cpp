#include "form/copy_texts.h"

#include "calc/double_text.h"
#include "form/fill.h"
#include "form/texts.h"

#include <cmath>
#include <string_view>

namespace form {

std::string amountAsRead(double yuan, const calc::NumberNotation& notation) {
    if (!std::isfinite(yuan)) {
        return {};
    }
    if (yuan == 0) {
        yuan = 0;  // "0", never "-0"
    }
    const std::string digits = calc::shortestFixedText(yuan);
    std::string_view number = digits;
    std::string text;
    if (number.starts_with('-')) {
        text += '-';
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            text += notation.groupSeparator;
        }
        text += whole[i];
    }
    if (point != std::string_view::npos) {
        text += notation.decimalSeparator;
        text += number.substr(point + 1);
    }
    return text;
}

namespace {

/// An amount as the copies give it: a result in the whole yuan its box shows, the known amount
/// as read.
std::string copiedAmount(double yuan, bool isKnown, const calc::NumberNotation& notation) {
    return isKnown ? amountAsRead(yuan, notation)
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
