// Runs the recalculation from the appraisal fee on three arbitrary texts: fee, markup and
// share, separated by line feeds.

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
    const calc::Solved<calc::BaseAndGainTexts> solved =
        calc::solveFromFee(state, input.amount, input.markup, input.share);
    fuzz::require(!solved.valueless_by_exception(), "solveFromFee gave neither texts nor a reason");

    const calc::AmountRead feeRead = calc::parseAmountText(input.amount);
    const double fee = feeRead.value;
    if (const auto* texts = std::get_if<calc::BaseAndGainTexts>(&solved)) {
        fuzz::require(fuzz::isDisplayText(texts->baseText), "a base text broke the display pattern",
                      texts->baseText);
        fuzz::require(fuzz::isDisplayText(texts->gainText),
                      "an in-hand text broke the display pattern", texts->gainText);
        fuzz::checkSolvedState(state, input.markup, input.share);
        fuzz::require(state.markup != 0, "a markup of 0 gave a result", input.markup);
        fuzz::require(state.fee == fee, "fee is not the fee as read", input.amount);
        fuzz::require(state.base == calc::roundHalfEven(calc::scheduleBase(fee / state.markup), 0),
                      "base is not the inverse of the fee ÷ markup, rounded");
        fuzz::require(state.gain == state.fee * state.share, "gain is not fee × share");
        fuzz::require(texts->baseText == calc::formatAmount(state.base),
                      "the base text does not show the stored base", texts->baseText);
        fuzz::require(texts->gainText == calc::formatAmount(state.gain),
                      "the in-hand text does not show the stored gain", texts->gainText);
    } else {
        fuzz::checkNoResult(std::get<calc::NoResult>(solved), feeRead, input.markup, input.share,
                            fuzz::Divisors::Markup);
        fuzz::checkOverflowBlame(
            [](calc::CalculatorState& rerunState, std::string_view amount, std::string_view markup,
               std::string_view share) {
                return calc::solveFromFee(rerunState, amount, markup, share);
            },
            std::get<calc::NoResult>(solved), input.amount, input.markup, input.share);
    }
    return 0;
}
