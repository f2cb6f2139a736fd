#include "window/working_text.h"

#include "window/recalculation.h"
#include "window/texts.h"

#include "calc/fee_schedule.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velqor {
namespace {

using calc::Direction;
using calc::NumberNotation;
using calc::Working;

/// Decimals of a figure that is not a whole amount of yuan, and of a percentage.
constexpr int figureDecimals = 2;

/// Decimals of the known amount copied as a number: enough for any amount typed in practice.
constexpr int typedDecimals = 6;

/// A figure as the working quotes it, and whether that is the figure itself or a rounding.
struct Quoted {
    QString text;
    bool exact = true;
};

/// Whether a figure is close enough to value to be quoted for it: sums, products and quotients
/// such as 751.5 × 0.3 or 24,000 ÷ 0.12 % land an ulp or two from 225.45 or 20,000,000, a
/// difference that is the double's, not the figure's.
bool quotesExactly(double figure, double value) {
    return std::fabs(figure - value) <= 1e-9 * std::max(1.0, std::fabs(value));
}

bool isWhole(double value) {
    return std::isfinite(value) && quotesExactly(std::round(value), value);
}

Quoted quoteFigure(double value, const NumberNotation& notation) {
    const double rounded = calc::roundHalfEven(value, figureDecimals);
    return {figureText(value, figureDecimals, notation), quotesExactly(rounded, value)};
}

/// An amount in yuan: the display format when whole, as the boxes show amounts.
Quoted quoteAmount(double yuan, const NumberNotation& notation) {
    if (isWhole(yuan)) {
        return {displayAmount(yuan, notation), true};
    }
    return quoteFigure(yuan, notation);
}

/// A fraction (a rate, the markup, the share) as a percentage, without the sign.
QString percent(double fraction, const NumberNotation& notation) {
    return figureText(fraction * 100, figureDecimals, notation);
}

/// A formula and the amount it gives.
QString result(const QString& formula, double yuan, const NumberNotation& notation) {
    const Quoted quoted = quoteAmount(yuan, notation);
    return (quoted.exact ? texts::equalsYuan : texts::aboutYuan).arg(formula, quoted.text);
}

/// A bound of the schedule in 亿 or 万 yuan where it is a whole number of them, as the
/// schedule is quoted ("100 万元"), else in yuan.
QString boundByBase(double yuan, const NumberNotation& notation) {
    if (yuan >= 1e8 && std::fmod(yuan, 1e8) == 0) {
        return texts::inYiYuan.arg(figureText(yuan / 1e8, 0, notation));
    }
    if (yuan >= 1e4 && std::fmod(yuan, 1e4) == 0) {
        return texts::inWanYuan.arg(figureText(yuan / 1e4, 0, notation));
    }
    return texts::inYuan.arg(figureText(yuan, figureDecimals, notation));
}

QString boundByFee(double yuan, const NumberNotation& notation) {
    return texts::inYuan.arg(figureText(yuan, figureDecimals, notation));
}

/// A band's range (lower, upper]: the first band has no lower bound, the second starts at 0,
/// the last has no upper bound.
QString bounds(double lower, double upper, QString (*bound)(double, const NumberNotation&),
               const NumberNotation& notation) {
    if (std::isinf(lower)) {
        return texts::boundsAtOrBelow.arg(bound(upper, notation));
    }
    if (std::isinf(upper)) {
        return texts::boundsAbove.arg(bound(lower, notation));
    }
    if (lower == 0) {
        return texts::boundsBelow.arg(bound(upper, notation));
    }
    return texts::boundsBetween.arg(bound(lower, notation), bound(upper, notation));
}

QString forwardBandStep(const Working& working, const NumberNotation& notation) {
    const calc::FeeBand& band = working.band;
    QString gives;
    if (band.isFlat) {
        gives = band.flatFee == 0
                    ? texts::noCharge.toString()
                    : texts::minimumCharge.arg(figureText(band.flatFee, figureDecimals, notation));
    } else {
        QString formula = texts::timesPercent.arg(quoteAmount(working.base, notation).text,
                                                  percent(band.rate, notation));
        if (band.offset != 0) {
            formula = texts::plus.arg(formula, figureText(band.offset, figureDecimals, notation));
        }
        gives = result(formula, working.standardFee, notation);
    }
    return texts::bandStep.arg(QString::number(band.number),
                               bounds(band.lowerBase, band.upperBase, boundByBase, notation),
                               gives);
}

QString backwardBandStep(const Working& working, const NumberNotation& notation) {
    const calc::FeeBand& band = working.band;
    QString gives;
    if (band.isFlat) {
        gives = texts::baseTakenAs.arg(figureText(band.flatBase, figureDecimals, notation));
    } else {
        QString operand = quoteAmount(working.standardFee, notation).text;
        if (band.offset != 0) {
            operand = texts::minusInBrackets.arg(operand,
                                                 figureText(band.offset, figureDecimals, notation));
        }
        gives = result(texts::dividedByPercent.arg(operand, percent(band.rate, notation)),
                       working.unroundedBase, notation);
    }
    const QString range = texts::bandBoundsBackwards.arg(
        bounds(band.lowerBase, band.upperBase, boundByBase, notation),
        bounds(band.lowerFee, band.upperFee, boundByFee, notation));
    return texts::bandStep.arg(QString::number(band.number), range, gives);
}

/// An amount as it stands.
QString amountStep(QStringView label, double yuan, const NumberNotation& notation) {
    return texts::amountStep.arg(label, quoteAmount(yuan, notation).text);
}

/// The standard fee rounded to whole yuan before the markup, half to even.
QString roundingStep(QStringView label, double before, double after,
                     const NumberNotation& notation) {
    if (isWhole(before)) {
        return texts::unchangedByRoundingStep.arg(label, quoteAmount(after, notation).text);
    }
    return texts::roundedStep.arg(label, quoteAmount(before, notation).text,
                                  displayAmount(after, notation));
}

/// An amount and the whole yuan its box shows for it: `shown` is what the box was written from
/// (the display format rounds it once more, an exact half away from zero).
QString shownStep(QStringView label, double value, double shown, const NumberNotation& notation) {
    if (isWhole(value)) {
        return amountStep(label, value, notation);
    }
    return texts::roundedStep.arg(label, quoteAmount(value, notation).text,
                                  displayAmount(shown, notation));
}

QString timesStep(QStringView step, double fraction, double operand, double yuan,
                  const NumberNotation& notation) {
    const QString share = percent(fraction, notation);
    const QString formula = texts::timesPercent.arg(quoteAmount(operand, notation).text, share);
    return step.arg(share, result(formula, yuan, notation));
}

QString dividedStep(QStringView step, double fraction, double operand, double yuan,
                    const NumberNotation& notation) {
    const QString share = percent(fraction, notation);
    const QString formula = texts::dividedByPercent.arg(quoteAmount(operand, notation).text, share);
    return step.arg(share, result(formula, yuan, notation));
}

QStringList steps(const Working& w, const NumberNotation& notation) {
    switch (w.direction) {
        case Direction::FromBase:
            return {
                amountStep(texts::base, w.base, notation),
                forwardBandStep(w, notation),
                roundingStep(texts::standardFee, w.standardFee, w.roundedStandardFee, notation),
                timesStep(texts::markupStep, w.discount, w.roundedStandardFee, w.fee, notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                timesStep(texts::shareStep, w.share, w.fee, w.gain, notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case Direction::FromFee:
            return {
                amountStep(texts::fee, w.fee, notation),
                dividedStep(texts::markupStep, w.discount, w.fee, w.standardFee, notation),
                backwardBandStep(w, notation),
                shownStep(texts::base, w.unroundedBase, w.base, notation),
                timesStep(texts::shareStep, w.share, w.fee, w.gain, notation),
                shownStep(texts::gain, w.gain, w.gain, notation),
            };
        case Direction::FromGain:
            return {
                amountStep(texts::gain, w.gain, notation),
                dividedStep(texts::shareStep, w.share, w.gain, w.fee, notation),
                shownStep(texts::fee, w.fee, w.shownFee, notation),
                dividedStep(texts::markupStep, w.discount, w.fee, w.standardFee, notation),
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

QString workingText(const Working& working, const NumberNotation& notation) {
    QStringList lines = steps(working, notation);
    const ShownAmounts amounts = shownAmounts(working);
    lines << QString() << texts::capitalsLine.arg(texts::base, capitalsText(amounts.base))
          << texts::capitalsLine.arg(texts::fee, capitalsText(amounts.fee))
          << texts::capitalsLine.arg(texts::gain, capitalsText(amounts.gain));
    return lines.join(u'\n');
}

QString capitalsText(double yuan) {
    return capitalAmount(yuan).value_or(texts::tooLargeForCapitals.toString());
}

QString plainAmount(double yuan, bool isKnown, const NumberNotation& notation) {
    const NumberNotation ungrouped{{}, notation.decimalSeparator};
    return isKnown ? figureText(yuan, typedDecimals, ungrouped) : displayAmount(yuan, ungrouped);
}

QString allAmountsText(const QString& base, const QString& fee, const QString& gain) {
    return QStringList{texts::copyAllLine.arg(texts::base, base),
                       texts::copyAllLine.arg(texts::fee, fee),
                       texts::copyAllLine.arg(texts::gain, gain)}
        .join(u'\n');
}

}  // namespace velqor
