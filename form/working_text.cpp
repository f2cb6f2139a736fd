#include "form/working_text.h"

#include "form/copy_texts.h"
#include "form/fill.h"
#include "form/texts.h"

#include "calc/capital_numerals.h"
#include "calc/double_text.h"
#include "calc/fee_schedule.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace form {
namespace {

using calc::InputMode;
using calc::NumberNotation;
using calc::Working;

/// Decimals of a figure worked out that is not a whole amount of yuan.
constexpr int figureDecimals = 2;

/// 2^53: beyond it a double holds no exact number of yuan, and every amount is a rounding.
constexpr double exactYuanLimit = 9007199254740992.0;

bool beyondExactYuan(double yuan) {
    return std::fabs(yuan) > exactYuanLimit;
}

/// The decimal digits of a finite amount as it was read or worked out, without its sign: the
/// fewest that give back the same double ("2.675", not the binary 2.67499999…), taken to the 15
/// significant digits that a double holds of any decimal, so that a product such as 500 × 33.3333%
/// is its decimal 166.6665 rather than the double's 166.66649999999998.
std::string decimalDigits(double yuan) {
    return calc::shortestFixedText(calc::roundedToSignificantDigits(std::fabs(yuan), 15));
}

/// An amount rounded to the 分 on its decimal digits, an exact half away from zero (2.675 →
/// 2.68, 0.125 → 0.13), and whether anything finer than the 分 was there.
struct ToTheFen {
    double yuan;
    bool rounded;
};

ToTheFen toTheFen(double yuan) {
    if (!std::isfinite(yuan) || beyondExactYuan(yuan)) {
        return {yuan, false};
    }
    std::string digits = decimalDigits(yuan);
    const std::size_t point = digits.find('.');
    if (digits.empty() || point == std::string::npos || digits.size() - point <= 3) {
        return {yuan, false};
    }
    const bool up = digits[point + 3] >= '5';
    const bool finer = digits.find_first_not_of('0', point + 3) != std::string::npos;
    digits.resize(point + 3);
    for (std::size_t i = digits.size(); up && i-- > 0;) {
        if (digits[i] == '.') {
            continue;
        }
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        }
    }
    const double rounded = calc::readDouble(digits).value_or(0);
    return {yuan < 0 ? -rounded : rounded, finer};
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

/// A figure worked out, to the 分 as the capital numerals round it, so that the working and the
/// numerals never name two roundings of one amount.
Quoted quoteFigure(double value, const NumberNotation& notation) {
    const double rounded = toTheFen(value).yuan;
    return {figure(rounded, figureDecimals, notation), quotesExactly(rounded, value)};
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

/// A fraction (a rate, the markup, the share) as a percentage, without the sign: as read.
std::string percent(double fraction, const NumberNotation& notation) {
    return percentAsRead(fraction, notation);
}

/// The known amount as it was read, every decimal of it, as the history and the statement give
/// it: the working quotes what was typed, never a rounding of it. Beyond 2^53 after 约.
Quoted quoteKnown(double yuan, const NumberNotation& notation) {
    if (beyondExactYuan(yuan)) {
        return quoteAmount(yuan, notation);
    }
    return {amountAsRead(yuan, notation), true};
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

/// A formula and the amount it gives: "≈" when the amount is rounded, when the formula quotes
/// its amount (`operand`) rounded (`operandExact` false), or when either lies beyond 2^53: "="
/// only where the equation is true as printed.
std::string result(const std::string& formula, double yuan, const NumberNotation& notation,
                   double operand, bool operandExact) {
    const Quoted quoted = quoteAmount(yuan, notation);
    const bool exact = quoted.exact && operandExact && !beyondExactYuan(operand);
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
        // Forward, the fee base is the known amount.
        std::string formula = fill(texts::timesPercent, {quoteKnown(working.base, notation).text,
                                                         percent(band.rate, notation)});
        if (band.offset != 0) {
            formula = fill(texts::plus, {formula, figure(band.offset, figureDecimals, notation)});
        }
        gives = result(formula, working.standardFee, notation, working.base, true);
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
        const Quoted standardFee = quoteAmount(working.standardFee, notation);
        std::string operand = standardFee.text;
        if (band.offset != 0) {
            operand = fill(texts::minusInBrackets,
                           {operand, figure(band.offset, figureDecimals, notation)});
        }
        gives = result(fill(texts::dividedByPercent, {operand, percent(band.rate, notation)}),
                       working.unroundedBase, notation, working.standardFee, standardFee.exact);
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

/// The known amount, the first step, as it was read.
std::string knownStep(std::string_view label, double yuan, const NumberNotation& notation) {
    const std::string text = quoteKnown(yuan, notation).text;
    return fill(texts::amountStep,
                {label, beyondExactYuan(yuan) ? fill(texts::aboutAmount, {text}) : text});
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

/// Whether a step's operand is the known amount, quoted as read, or a figure worked out.
enum class Operand { Known, Worked };

/// A percentage step: the markup or the share applied to an operand (`formula` is
/// texts::timesPercent) or taken off it (texts::dividedByPercent).
std::string percentStep(std::string_view step, std::string_view formula, double fraction,
                        double operand, Operand kind, double yuan, const NumberNotation& notation) {
    const std::string share = percent(fraction, notation);
    const Quoted quoted =
        kind == Operand::Known ? quoteKnown(operand, notation) : quoteAmount(operand, notation);
    const std::string applied = fill(formula, {quoted.text, share});
    return fill(step, {share, result(applied, yuan, notation, operand, quoted.exact)});
}

std::vector<std::string> steps(const Working& w, const NumberNotation& notation) {
    using texts::dividedByPercent;
    using texts::timesPercent;
    constexpr Operand known = Operand::Known;
    constexpr Operand worked = Operand::Worked;
    switch (w.mode) {
        case InputMode::FromBase:
            return {
                knownStep(texts::base, w.base, notation),
                forwardBandStep(w, notation),
                roundingStep(texts::standardFee, w.standardFee, w.roundedStandardFee, notation),
                percentStep(texts::markupStep, timesPercent, w.markup, w.roundedStandardFee, worked,
                            w.fee, notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                percentStep(texts::shareStep, timesPercent, w.share, w.fee, worked, w.gain,
                            notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case InputMode::FromFee:
            return {
                knownStep(texts::fee, w.fee, notation),
                percentStep(texts::markupStep, dividedByPercent, w.markup, w.fee, known,
                            w.standardFee, notation),
                backwardBandStep(w, notation),
                shownStep(texts::base, w.unroundedBase, w.base, notation),
                percentStep(texts::shareStep, timesPercent, w.share, w.fee, known, w.gain,
                            notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case InputMode::FromGain:
            return {
                knownStep(texts::gain, w.gain, notation),
                percentStep(texts::shareStep, dividedByPercent, w.share, w.gain, known, w.fee,
                            notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                percentStep(texts::markupStep, dividedByPercent, w.markup, w.fee, worked,
                            w.standardFee, notation),
                backwardBandStep(w, notation),
                shownStep(texts::base, w.unroundedBase, w.base, notation),
            };
    }
    return {};
}

}  // namespace

ShownAmounts shownAmounts(const Working& working) {
    // The box a display format writes a result into shows it in whole yuan, a half away from
    // zero; the known amount stands as it was read.
    const auto shown = [&](double yuan, InputMode known) {
        return working.mode == known ? yuan : calc::roundHalfAwayFromZero(yuan);
    };
    return {shown(working.base, InputMode::FromBase), shown(working.shownFee, InputMode::FromFee),
            shown(working.gain, InputMode::FromGain)};
}

std::string percentAsRead(double fraction, const NumberNotation& notation) {
    const double percent = fraction * 100;
    if (!std::isfinite(percent)) {
        return {};
    }
    // The fewest significant digits whose number, divided by 100 as the fields are read, gives
    // the fraction back: the percentage as it was typed (33.333, not 33.333000000000006).
    for (int digits = 1; digits <= 17; ++digits) {
        const double read = calc::roundedToSignificantDigits(percent, digits);
        if (read / 100 == fraction) {
            return amountAsRead(read, notation);
        }
    }
    return amountAsRead(percent, notation);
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
    // Rounded on the decimals as read, not on the binary double beneath them, so that 2.675
    // typed is 约贰元陆角捌分 as a person rounds it, wherever it is named.
    const ToTheFen fen = toTheFen(yuan);
    const std::optional<std::string> numerals = calc::capitalNumerals(fen.yuan);
    if (!numerals) {
        return std::string(texts::tooLargeForCapitals);
    }
    // A known amount can hold more decimals than 分; the numerals name it to the 分. Beyond
    // 2^53 the double is only near the amount the numerals name.
    if (beyondExactYuan(yuan) || fen.rounded) {
        return fill(texts::aboutCapitals, {*numerals});
    }
    return *numerals;
}

}  // namespace form
