#include "form/working_text.h"

#include "form/fill.h"
#include "form/texts.h"

#include "calc/capital_numerals.h"
#include "calc/fee_schedule.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace form {
namespace {

using calc::InputMode;
using calc::NumberNotation;
using calc::Working;

/// Decimals of a figure that is not a whole amount of yuan, and of a percentage.
constexpr int figureDecimals = 2;

/// 2^53: beyond it a double holds no exact number of yuan, and every amount is a rounding.
constexpr double exactYuanLimit = 9007199254740992.0;

bool beyondExactYuan(double yuan) {
    return std::fabs(yuan) > exactYuanLimit;
}

/// A figure as the working quotes it, and whether that is the figure itself or a rounding.
struct Quoted {
    std::string text;
    bool exact = true;
};

/// Whether a figure is close enough to value to be quoted for it: sums, products and quotients
/// such as 751.5 × 0.3 or 24,000 ÷ 0.12 % land an ulp or two from 225.45 or 20,000,000, a
/// difference that is the double's, not the figure's.
bool quotesExactly(double figure, double value) {
    return std::fabs(figure - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

bool isWhole(double value) {
    return std::isfinite(value) && quotesExactly(calc::roundHalfAwayFromZero(value), value);
}

std::string figure(double value, int decimals, const NumberNotation& notation) {
    return calc::formatFigure(value, decimals, notation);
}

Quoted quoteFigure(double value, const NumberNotation& notation) {
    const double rounded = calc::roundHalfEven(value, figureDecimals);
    return {figure(value, figureDecimals, notation), quotesExactly(rounded, value)};
}

/// Whole yuan as people write them: grouped by threes, without the boxes' padding to three
/// digits (1 元, 50 元), an exact half away from zero as the boxes round.
std::string wholeYuan(double yuan, const NumberNotation& notation) {
    return figure(calc::roundHalfAwayFromZero(yuan), 0, notation);
}

/// An amount in yuan: whole yuan when whole, else with its decimals.
Quoted quoteAmount(double yuan, const NumberNotation& notation) {
    if (isWhole(yuan)) {
        return {wholeYuan(yuan, notation), !beyondExactYuan(yuan)};
    }
    return quoteFigure(yuan, notation);
}

/// A fraction (a rate, the markup, the share) as a percentage, without the sign.
std::string percent(double fraction, const NumberNotation& notation) {
    return figure(fraction * 100, figureDecimals, notation);
}

/// An amount standing alone in a step: after 约 beyond 2^53, where it is only near the figure.
std::string amountText(double yuan, const NumberNotation& notation) {
    const std::string text = quoteAmount(yuan, notation).text;
    return beyondExactYuan(yuan) ? fill(texts::aboutAmount, {text}) : text;
}

/// The whole yuan a box shows for an amount, after 约 beyond 2^53.
std::string wholeAmountText(double yuan, const NumberNotation& notation) {
    const std::string text = wholeYuan(yuan, notation);
    return beyondExactYuan(yuan) ? fill(texts::aboutAmount, {text}) : text;
}

/// A formula and the amount it gives: "≈" when the amount is rounded, or when it or the
/// formula's amount (`operand`) lies beyond 2^53.
std::string result(const std::string& formula, double yuan, const NumberNotation& notation,
                   double operand = 0) {
    const Quoted quoted = quoteAmount(yuan, notation);
    const bool exact = quoted.exact && !beyondExactYuan(operand);
    return fill(exact ? texts::equalsYuan : texts::aboutYuan, {formula, quoted.text});
}

/// A bound of the schedule in 亿 or 万 yuan where it is a whole number of them, as the
/// schedule is quoted ("100 万元"), else in yuan.
std::string boundByBase(double yuan, const NumberNotation& notation) {
    if (yuan >= 1e8 && std::fmod(yuan, 1e8) == 0) {
        return fill(texts::inYiYuan, {figure(yuan / 1e8, 0, notation)});
    }
    if (yuan >= 1e4 && std::fmod(yuan, 1e4) == 0) {
        return fill(texts::inWanYuan, {figure(yuan / 1e4, 0, notation)});
    }
    return fill(texts::inYuan, {figure(yuan, figureDecimals, notation)});
}

std::string boundByFee(double yuan, const NumberNotation& notation) {
    return fill(texts::inYuan, {figure(yuan, figureDecimals, notation)});
}

/// A band's range (lower, upper]: the first band has no lower bound, the second starts at 0,
/// the last has no upper bound.
std::string bounds(double lower, double upper, std::string (*bound)(double, const NumberNotation&),
                   const NumberNotation& notation) {
    if (std::isinf(lower)) {
        return fill(texts::boundsAtOrBelow, {bound(upper, notation)});
    }
    if (std::isinf(upper)) {
        return fill(texts::boundsAbove, {bound(lower, notation)});
    }
    if (lower == 0) {
        return fill(texts::boundsBelow, {bound(upper, notation)});
    }
    return fill(texts::boundsBetween, {bound(lower, notation), bound(upper, notation)});
}

std::string forwardBandStep(const Working& working, const NumberNotation& notation) {
    const calc::FeeBand& band = working.band;
    std::string gives;
    if (band.isFlat) {
        gives = band.flatFee == 0
                    ? std::string(texts::noCharge)
                    : fill(texts::minimumCharge, {figure(band.flatFee, figureDecimals, notation)});
    } else {
        std::string formula = fill(texts::timesPercent, {quoteAmount(working.base, notation).text,
                                                         percent(band.rate, notation)});
        if (band.offset != 0) {
            formula = fill(texts::plus, {formula, figure(band.offset, figureDecimals, notation)});
        }
        gives = result(formula, working.standardFee, notation, working.base);
    }
    return fill(texts::bandStep,
                {std::to_string(band.number),
                 bounds(band.lowerBase, band.upperBase, boundByBase, notation), gives});
}

std::string backwardBandStep(const Working& working, const NumberNotation& notation) {
    const calc::FeeBand& band = working.band;
    std::string gives;
    if (band.isFlat) {
        gives = fill(texts::baseTakenAs, {figure(band.flatBase, figureDecimals, notation)});
    } else {
        std::string operand = quoteAmount(working.standardFee, notation).text;
        if (band.offset != 0) {
            operand = fill(texts::minusInBrackets,
                           {operand, figure(band.offset, figureDecimals, notation)});
        }
        gives = result(fill(texts::dividedByPercent, {operand, percent(band.rate, notation)}),
                       working.unroundedBase, notation, working.standardFee);
    }
    const std::string range = fill(texts::bandBoundsBackwards,
                                   {bounds(band.lowerBase, band.upperBase, boundByBase, notation),
                                    bounds(band.lowerFee, band.upperFee, boundByFee, notation)});
    return fill(texts::bandStep, {std::to_string(band.number), range, gives});
}

/// An amount as it stands.
std::string amountStep(std::string_view label, double yuan, const NumberNotation& notation) {
    return fill(texts::amountStep, {label, amountText(yuan, notation)});
}

/// The standard fee rounded to whole yuan before the markup, half to even.
std::string roundingStep(std::string_view label, double before, double after,
                         const NumberNotation& notation) {
    if (isWhole(before)) {
        return fill(texts::unchangedByRoundingStep, {label, amountText(after, notation)});
    }
    return fill(texts::roundedStep,
                {label, amountText(before, notation), wholeAmountText(after, notation)});
}

/// An amount and the whole yuan its box shows for it: `shown` is what the box was written from
/// (the display format rounds it once more, an exact half away from zero).
std::string shownStep(std::string_view label, double value, double shown,
                      const NumberNotation& notation) {
    if (isWhole(value)) {
        return amountStep(label, value, notation);
    }
    return fill(texts::roundedStep,
                {label, amountText(value, notation), wholeAmountText(shown, notation)});
}

/// A percentage step: the markup or the share applied to an operand (`formula` is
/// texts::timesPercent) or taken off it (texts::dividedByPercent).
std::string percentStep(std::string_view step, std::string_view formula, double fraction,
                        double operand, double yuan, const NumberNotation& notation) {
    const std::string share = percent(fraction, notation);
    const std::string applied = fill(formula, {quoteAmount(operand, notation).text, share});
    return fill(step, {share, result(applied, yuan, notation, operand)});
}

std::vector<std::string> steps(const Working& w, const NumberNotation& notation) {
    using texts::dividedByPercent;
    using texts::timesPercent;
    switch (w.mode) {
        case InputMode::FromBase:
            return {
                amountStep(texts::base, w.base, notation),
                forwardBandStep(w, notation),
                roundingStep(texts::standardFee, w.standardFee, w.roundedStandardFee, notation),
                percentStep(texts::markupStep, timesPercent, w.markup, w.roundedStandardFee, w.fee,
                            notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                percentStep(texts::shareStep, timesPercent, w.share, w.fee, w.gain, notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case InputMode::FromFee:
            return {
                amountStep(texts::fee, w.fee, notation),
                percentStep(texts::markupStep, dividedByPercent, w.markup, w.fee, w.standardFee,
                            notation),
                backwardBandStep(w, notation),
                shownStep(texts::base, w.unroundedBase, w.base, notation),
                percentStep(texts::shareStep, timesPercent, w.share, w.fee, w.gain, notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case InputMode::FromGain:
            return {
                amountStep(texts::gain, w.gain, notation),
                percentStep(texts::shareStep, dividedByPercent, w.share, w.gain, w.fee, notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                percentStep(texts::markupStep, dividedByPercent, w.markup, w.fee, w.standardFee,
                            notation),
                backwardBandStep(w, notation),
                shownStep(texts::base, w.unroundedBase, w.base, notation),
            };
    }
    return {};
}

}  // namespace

ShownAmounts shownAmounts(const Working& working) {
    return {working.base, working.shownFee, working.gain};
}

std::string workingText(const Working& working, const NumberNotation& notation) {
    std::vector<std::string> lines = steps(working, notation);
    const ShownAmounts amounts = shownAmounts(working);
    lines.emplace_back();
    lines.push_back(fill(texts::capitalsLine, {texts::base, capitalsText(amounts.base)}));
    lines.push_back(fill(texts::capitalsLine, {texts::fee, capitalsText(amounts.fee)}));
    lines.push_back(fill(texts::capitalsLine, {texts::gain, capitalsText(amounts.gain)}));
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        text += '\n';
        text += lines[i];
    }
    return text;
}

std::string baseBounds(const calc::FeeBand& band, const NumberNotation& notation) {
    return bounds(band.lowerBase, band.upperBase, boundByBase, notation);
}

std::string capitalsText(double yuan) {
    const std::optional<std::string> numerals = calc::capitalNumerals(yuan);
    if (!numerals) {
        return std::string(texts::tooLargeForCapitals);
    }
    // A share of a fee can hold more decimals than 分; the numerals name it to the 分. Beyond
    // 2^53 the double is only near the amount the numerals name.
    if (beyondExactYuan(yuan) || !quotesExactly(calc::roundHalfEven(yuan, 2), yuan)) {
        return fill(texts::aboutCapitals, {*numerals});
    }
    return *numerals;
}

}  // namespace form
