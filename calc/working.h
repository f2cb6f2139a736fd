#pragma once

#include "calc/calculator.h"
#include "calc/fee_schedule.h"

namespace calc {

/// Which amount is known, and so which solver a recalculation runs.
enum class InputMode {
    FromBase,  ///< the fee base is known: solveFromBase
    FromFee,   ///< the appraisal fee is known: solveFromFee
    FromGain,  ///< the in-hand amount is known: solveFromGain
};

/// How the last successful recalculation from one known amount reached its figures, step by step,
/// for showing the working beside the boxes. Amounts are in yuan, held as the calculation holds
/// them: unrounded unless a field says otherwise. formatAmount of base (backwards), shownFee and
/// gain gives exactly the texts the solver wrote into the boxes.
///
/// FromBase: base → band → standardFee → roundedStandardFee → × markup → fee → × share → gain.
/// FromFee:  fee → ÷ markup → standardFee → inverse band → unroundedBase → base;
///           fee → × share → gain.
/// FromGain: gain → ÷ share → fee → ÷ markup → standardFee → inverse band → unroundedBase
///           → base.
/// A step that a mode does not take passes its value on unchanged.
struct Working {
    /// The solver that ran.
    InputMode mode;
    /// The band applied: forward by its base bounds (bandForBase of base), backwards by its fee
    /// bounds (bandForFee of standardFee). The outer bounds of bands 1 and 7 are ∓infinity.
    FeeBand band;
    /// Fee base (计费基数), yuan: forward as read from its box, backwards
    /// roundHalfEven(unroundedBase, 0), whole yuan.
    double base;
    /// Fee base before rounding, yuan: backwards scheduleBase(standardFee); forward = base.
    double unroundedBase;
    /// The schedule's fee before the markup, yuan, not rounded: forward scheduleFee(base),
    /// backwards fee ÷ markup.
    double standardFee;
    /// The fee the markup applies to, yuan: forward roundHalfEven(standardFee, 0), whole yuan;
    /// backwards = standardFee, which those runs never round.
    double roundedStandardFee;
    /// Markup (加成) as a factor: the field's figure ÷ 100 (1.0 for 100).
    double markup;
    /// Appraisal fee (司法评估费) after the markup, yuan, not rounded: forward
    /// roundedStandardFee × markup; FromFee as read from its box; FromGain gain ÷ share.
    double fee;
    /// The fee as its box shows it, yuan: forward roundHalfEven(fee, 0), whole yuan; backwards
    /// = fee, which only the display format rounds.
    double shownFee;
    /// Share (分成比例) as a fraction: the field's figure ÷ 100.
    double share;
    /// In-hand amount (到手金额), yuan, not rounded: FromBase and FromFee fee × share; FromGain
    /// as read from its box.
    double gain;
};

/// The working behind the state's values, by the same functions and order of operations as the
/// mode's solver. The state must come from a successful solve in that mode; any other
/// state gives figures that mean nothing (possibly not finite), though nothing fails.
/// Allocates nothing: cheap enough to run whenever the working is asked for.
Working explainWorking(InputMode mode, const CalculatorState& state) noexcept;

}  // namespace calc
