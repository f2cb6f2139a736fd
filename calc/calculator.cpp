#include "calc/calculator.h"

#include "calc/fee_schedule.h"
#include "calc/percent_text.h"

#include <cmath>
#include <optional>

namespace calc {

namespace {

// Who is out of range, when a figure overflows: a product or quotient of a finite figure and
// a percentage overflows only because of that percentage, so the percentage field is blamed.
// The amount box is blamed only for an amount that is itself beyond a double, or for a base
// that the inverse schedule cannot hold even before any percentage has touched the figure.
NoResult outOfRange(Culprit culprit) {
    return {NoResultReason::OutOfRange, culprit};
}

// Whether the fee base of a standard fee lies beyond the range of a double. Rounding to whole
// yuan never takes a finite base out of range, so the unrounded base decides.
bool baseOverflows(double standardFee) {
    return !std::isfinite(scheduleBase(standardFee));
}

// Reads a percentage field as a fraction (÷ 100, not × 0.01: the two round differently).
// Fills `fraction` or says why there is none.
std::optional<NoResult> readPercent(std::string_view text, const NumberNotation& notation,
                                    Culprit culprit, double& fraction) {
    const std::optional<double> percent = parsePercentText(text, notation);
    if (!percent) {
        return NoResult{NoResultReason::NotANumber, culprit};
    }
    if (!std::isfinite(*percent)) {
        return NoResult{NoResultReason::OutOfRange, culprit};
    }
    fraction = *percent / 100;
    return std::nullopt;
}

// The three reads every recalculation starts with, in the order in which a missing value is
// met: the known amount, the markup, the share. Says in `readPastWords` whether words around
// the amount were skipped.
std::optional<NoResult> readInputs(double& amount, bool& readPastWords, CalculatorState& state,
                                   std::string_view amountText, std::string_view markupText,
                                   std::string_view shareText, const NumberNotation& notation) {
    const AmountRead read = parseAmountText(amountText);
    if (read.refusal) {
        return NoResult{NoResultReason::AmountRefused, Culprit::Amount, read.refusal, read.word};
    }
    amount = read.value;
    readPastWords = read.readPastWords;
    if (!std::isfinite(amount)) {
        return outOfRange(Culprit::Amount);
    }
    if (auto missing = readPercent(markupText, notation, Culprit::Markup, state.markup)) {
        return missing;
    }
    return readPercent(shareText, notation, Culprit::Share, state.share);
}

// The fee base for a marked-up fee: the markup is undone first, so that the inverse schedule
// sees a standard fee. This makes the reverse runs the inverse of solveFromBase under every
// markup, not only at 100. The base is rounded to whole yuan once.
// A base beyond a double is the markup's doing when the fee's own base would still be in
// range; otherwise it is `feeCulprit`'s, whoever made the fee as large as it is.
std::optional<NoResult> baseForFee(CalculatorState& state, Culprit feeCulprit) {
    if (state.markup == 0) {
        return NoResult{NoResultReason::DivisionByZero, Culprit::Markup};
    }
    const double standardFee = state.fee / state.markup;
    if (!std::isfinite(standardFee)) {
        return outOfRange(Culprit::Markup);
    }
    state.base = roundHalfEven(scheduleBase(standardFee), 0);
    if (!std::isfinite(state.base)) {
        return outOfRange(baseOverflows(state.fee) ? feeCulprit : Culprit::Markup);
    }
    return std::nullopt;
}

}  // namespace

Solved<FeeAndGainTexts> solveFromBase(CalculatorState& state, std::string_view baseText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation) {
    bool readPastWords = false;
    if (auto missing = readInputs(state.base, readPastWords, state, baseText, markupText, shareText,
                                  notation)) {
        return *missing;
    }
    // The standard fee is rounded to whole yuan before the markup; the marked-up fee is kept
    // unrounded, so the in-hand amount is taken from it and not from what the fee box shows.
    state.fee = roundHalfEven(scheduleFee(state.base), 0);
    // The standard fee of any finite base is finite: only the markup or the share can overflow.
    state.fee = state.fee * state.markup;
    if (!std::isfinite(state.fee)) {
        return outOfRange(Culprit::Markup);
    }
    state.gain = state.fee * state.share;
    if (!std::isfinite(state.gain)) {
        return outOfRange(Culprit::Share);
    }
    return FeeAndGainTexts{formatAmount(roundHalfEven(state.fee, 0), notation),
                           formatAmount(state.gain, notation), readPastWords};
}

Solved<BaseAndGainTexts> solveFromFee(CalculatorState& state, std::string_view feeText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation) {
    bool readPastWords = false;
    if (auto missing =
            readInputs(state.fee, readPastWords, state, feeText, markupText, shareText, notation)) {
        return *missing;
    }
    if (auto missing = baseForFee(state, Culprit::Amount)) {
        return *missing;
    }
    state.gain = state.fee * state.share;
    if (!std::isfinite(state.gain)) {
        return outOfRange(Culprit::Share);
    }
    return BaseAndGainTexts{formatAmount(state.base, notation), formatAmount(state.gain, notation),
                            readPastWords};
}

Solved<FeeAndBaseTexts> solveFromGain(CalculatorState& state, std::string_view gainText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation) {
    bool readPastWords = false;
    if (auto missing = readInputs(state.gain, readPastWords, state, gainText, markupText, shareText,
                                  notation)) {
        return *missing;
    }
    if (state.share == 0) {
        return NoResult{NoResultReason::DivisionByZero, Culprit::Share};
    }
    state.fee = state.gain / state.share;
    if (!std::isfinite(state.fee)) {
        return outOfRange(Culprit::Share);
    }
    // The fee is the share's doing when the in-hand amount's own base would still be in range.
    const Culprit feeCulprit = baseOverflows(state.gain) ? Culprit::Amount : Culprit::Share;
    if (auto missing = baseForFee(state, feeCulprit)) {
        return *missing;
    }
    // The fee has no rounding step of its own: only the display format rounds it.
    return FeeAndBaseTexts{formatAmount(state.fee, notation), formatAmount(state.base, notation),
                           readPastWords};
}

}  // namespace calc
