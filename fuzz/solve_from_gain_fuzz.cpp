// Runs the recalculation from the in-hand amount on three arbitrary texts: in-hand amount,
// markup and share, separated by line feeds.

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
    const calc::Solved<calc::FeeAndBaseTexts> solved =
        calc::solveFromGain(state, input.amount, input.markup, input.share);
    fuzz::require(!solved.valueless_by_exception(),
                  "solveFromGain gave neither texts nor a reason");

    const calc::AmountRead gainRead = calc::parseAmountText(input.amount);
    const double gain = gainRead.value;
    if (const auto* texts = std::get_if<calc::FeeAndBaseTexts>(&solved)) {
        fuzz::require(fuzz::isDisplayText(texts->feeText), "a fee text broke the display pattern",
                      texts->feeText);
        fuzz::require(fuzz::isDisplayText(texts->baseText), "a base text broke the display pattern",
                      texts->baseText);
        fuzz::checkSolvedState(state, input.markup, input.share);
        fuzz::require(state.markup != 0 && state.share != 0,
                      "a markup or share of 0 gave a result");
        fuzz::require(state.gain == gain, "gain is not the in-hand amount as read", input.amount);
        fuzz::require(state.fee == gain / state.share, "fee is not in-hand ÷ share");
        fuzz::require(
            state.base == calc::roundHalfEven(calc::scheduleBase(state.fee / state.markup), 0),
            "base is not the inverse of the fee ÷ markup, rounded");
        fuzz::require(texts->feeText == calc::formatAmount(state.fee),
                      "the fee text does not show the stored fee", texts->feeText);
        fuzz::require(texts->baseText == calc::formatAmount(state.base),
                      "the base text does not show the stored base", texts->baseText);
    } else {
        fuzz::checkNoResult(std::get<calc::NoResult>(solved), gainRead, input.markup, input.share,
                            fuzz::Divisors::MarkupAndShare);
        fuzz::checkOverflowBlame(
            [](calc::CalculatorState& rerunState, std::string_view amount, std::string_view markup,
               std::string_view share) {
                return calc::solveFromGain(rerunState, amount, markup, share);
            },
            std::get<calc::NoResult>(solved), input.amount, input.markup, input.share);
    }
    return 0;
}
