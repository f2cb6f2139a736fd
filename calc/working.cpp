#include "calc/working.h"

#include "calc/number_format.h"

namespace calc {

namespace {

// The values the state holds are taken from it, never recomputed: they are what the boxes were
// written from. Only the steps in between are worked out again, each exactly as its solver does.

Working fromBase(const CalculatorState& state) {
    Working working{};
    working.mode = InputMode::FromBase;
    working.band = bandForBase(state.base);
    working.base = state.base;
    working.unroundedBase = state.base;
    working.standardFee = scheduleFee(state.base);
    working.roundedStandardFee = roundHalfEven(working.standardFee, 0);
    working.markup = state.markup;
    working.fee = state.fee;
    working.shownFee = roundHalfEven(state.fee, 0);
    working.share = state.share;
    working.gain = state.gain;
    return working;
}

// The two backward runs share everything from the fee on; they differ only in which of fee and
// in-hand amount was typed and which was worked out.
Working backwards(InputMode mode, const CalculatorState& state) {
    Working working{};
    working.mode = mode;
    // Undone by division, as the solvers do: multiplying by 1 ÷ markup rounds differently.
    working.standardFee = state.fee / state.markup;
    working.band = bandForFee(working.standardFee);
    working.unroundedBase = scheduleBase(working.standardFee);
    working.base = state.base;
    working.roundedStandardFee = working.standardFee;
    working.markup = state.markup;
    working.fee = state.fee;
    working.shownFee = state.fee;
    working.share = state.share;
    working.gain = state.gain;
    return working;
}

}  // namespace

Working explainWorking(InputMode mode, const CalculatorState& state) noexcept {
    switch (mode) {
        case InputMode::FromBase:
            return fromBase(state);
        case InputMode::FromFee:
        case InputMode::FromGain:
            return backwards(mode, state);
    }
    return fromBase(state);  // not reached: every mode is handled above
}

}  // namespace calc
