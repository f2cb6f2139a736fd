// Runs the recalculation from the fee base on three arbitrary texts: base, markup and share,
// separated by line feeds.

#include "calc/amount_text.h"
#include "calc/calculator.h"
#include "calc/fee_schedule.h"
#include "calc/number_format.h"
#include "fuzz/fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::SolverInput input =
        fuzz::splitSolverInput({reinterpret_cast<const char*>(data), size});
    calc::CalculatorState state = fuzz::poisonedState();
    const calc::Solved<calc::FeeAndGainTexts> solved =
        calc::solveFromBase(state, input.amount, input.markup, input.share);
    fuzz::require(!solved.valueless_by_exception(),
                  "solveFromBase gave neither texts nor a reason");

    const calc::AmountRead baseRead = calc::parseAmountText(input.amount);
    const double base = baseRead.value;
    if (const auto* texts = std::get_if<calc::FeeAndGainTexts>(&solved)) {
        fuzz::require(fuzz::isDisplayText(texts->feeText), "a fee text broke the display pattern",
                      texts->feeText);
        fuzz::require(fuzz::isDisplayText(texts->gainText),
                      "an in-hand text broke the display pattern", texts->gainText);
        fuzz::checkSolvedState(state, input.markup, input.share);
        fuzz::require(state.base == base, "base is not the base as read", input.amount);
        fuzz::require(state.fee == calc::roundHalfEven(calc::scheduleFee(base), 0) * state.markup,
                      "fee is not the rounded standard fee × markup");
        fuzz::require(state.gain == state.fee * state.share, "gain is not fee × share");
        fuzz::require(texts->feeText == calc::formatAmount(calc::roundHalfEven(state.fee, 0)),
                      "the fee text does not show the stored fee", texts->feeText);
        fuzz::require(texts->gainText == calc::formatAmount(state.gain),
                      "the in-hand text does not show the stored gain", texts->gainText);
    } else {
        fuzz::checkNoResult(std::get<calc::NoResult>(solved), baseRead, input.markup, input.share,
                            fuzz::Divisors::None);
        fuzz::checkOverflowBlame(
            [](calc::CalculatorState& rerunState, std::string_view amount, std::string_view markup,
               std::string_view share) {
                return calc::solveFromBase(rerunState, amount, markup, share);
            },
            std::get<calc::NoResult>(solved), input.amount, input.markup, input.share);
    }
    return 0;
}
