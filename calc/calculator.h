#pragma once

#include "calc/amount_text.h"
#include "calc/number_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace calc {

/// The calculator's values after the last recalculation. Every recalculation assigns each
/// value before reading it, so nothing carries over from one run to the next.
struct CalculatorState {
    double base = 0;    ///< fee base (计费基数), yuan
    double fee = 0;     ///< appraisal fee (司法评估费) after the markup, yuan
    double gain = 0;    ///< in-hand amount (到手金额), yuan
    double share = 0;   ///< share (分成比例) as a fraction: the field's figure ÷ 100
    double markup = 0;  ///< markup (加成) as a factor: the field's figure ÷ 100
};

/// Why a recalculation has no result.
enum class NoResultReason {
    NotANumber,      ///< a percentage field holds no number
    DivisionByZero,  ///< the markup, or for solveFromGain the share, is 0
    OutOfRange,      ///< an input or a result is beyond the range of a double
    AmountRefused,   ///< the known amount's text cannot be read as the one amount it shows
};

/// Which input a missing result points to. For OutOfRange, the percentage field whose figure
/// took a finite amount beyond a double (a product, a quotient, or a base the inverse schedule
/// cannot hold that the amount's own base could); the amount box only when the amount reads as
/// ±infinity or its own base is already beyond a double.
enum class Culprit {
    Amount,  ///< the known amount box
    Markup,  ///< the markup field (加成)
    Share,   ///< the share field (分成比例)
};

/// A recalculation that has no result, with its reason and the input to blame.
struct NoResult {
    NoResultReason reason;
    Culprit culprit;
    /// For AmountRefused, why the amount box's text was refused; else none.
    std::optional<AmountRefusal> refusal = std::nullopt;
    /// For a refusal that names a word (AmountRead::word), that word.
    std::string word = {};
    friend bool operator==(const NoResult&, const NoResult&) = default;
};

/// The texts solveFromBase writes: feeText into the fee box, then gainText into the in-hand box.
struct FeeAndGainTexts {
    std::string feeText;
    std::string gainText;
    bool readPastWords = false;  ///< words around the known amount were skipped to read it
};

/// The texts solveFromFee writes: baseText into the base box, then gainText into the in-hand box.
struct BaseAndGainTexts {
    std::string baseText;
    std::string gainText;
    bool readPastWords = false;  ///< words around the known amount were skipped to read it
};

/// The texts solveFromGain writes: feeText into the fee box, then baseText into the base box.
struct FeeAndBaseTexts {
    std::string feeText;
    std::string baseText;
    bool readPastWords = false;  ///< words around the known amount were skipped to read it
};

/// Either the two output texts or why there are none. A run without a result leaves in the
/// state the values it had assigned when it stopped.
template <typename Texts>
using Solved = std::variant<Texts, NoResult>;

/// From the fee base: fee = roundHalfEven(scheduleFee(base), 0) × markup, shown rounded half
/// to even; in-hand = fee × share. The markup and share texts are percentages.
Solved<FeeAndGainTexts> solveFromBase(CalculatorState& state, std::string_view baseText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation = {});

/// From the appraisal fee: base = roundHalfEven(scheduleBase(fee ÷ markup), 0), the inverse of
/// solveFromBase under every markup; in-hand = fee × share. A markup of 0 has no result.
Solved<BaseAndGainTexts> solveFromFee(CalculatorState& state, std::string_view feeText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation = {});

/// From the in-hand amount: fee = in-hand ÷ share, shown as the display format rounds it;
/// base = roundHalfEven(scheduleBase(fee ÷ markup), 0). A share or markup of 0 has no result.
Solved<FeeAndBaseTexts> solveFromGain(CalculatorState& state, std::string_view gainText,
                                      std::string_view markupText, std::string_view shareText,
                                      const NumberNotation& notation = {});

}  // namespace calc
