#include "form/copy_texts.h"

#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::InputMode;

struct PlainCase {
    double yuan;
    bool isKnown;
    calc::NumberNotation notation;
    std::string copied;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
    *out << c.yuan << (c.isKnown ? " (known)" : " (result)") << " -> " << c.copied;
}

class PlainAmount : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainAmount, hasNoPaddingAndNoGrouping) {
    const PlainCase& c = GetParam();
    EXPECT_EQ(c.copied, form::plainAmount(c.yuan, c.isKnown, c.notation));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, PlainAmount,
    testing::Values(PlainCase{75.15, false, {}, "75"},  // shown as 075
                    PlainCase{10000, false, {}, "10000"},
                    PlainCase{0, false, {}, "0"},               // shown as 000
                    PlainCase{751.5, false, {}, "752"},         // the display's half away from zero
                    PlainCase{-50, false, {}, "-50"},           // shown as -050
                    PlainCase{100000.5, true, {}, "100000.5"},  // the known amount as read
                    PlainCase{12, true, {}, "12"},
                    PlainCase{1e-7, true, {}, "0.0000001"},  // every decimal it was read with
                    PlainCase{0.0000004, true, {}, "0.0000004"},
                    PlainCase{1234.56789012, true, {}, "1234.56789012"},
                    PlainCase{500.5, false, {}, "501"},
                    PlainCase{2.5, true, {".", ","}, "2,5"},  // the notation's decimal separator
                    PlainCase{3000000, false, {"\u202f", ","}, "3000000"}));

TEST(AllAmountsText, givesTheThreeAmountsAlikeWithTheirUnits) {
    calc::CalculatorState state;
    // 3,000,000 × 0.25% + 2,500 gives the fee of 10,000, and 10% of that the gain of 1,000. The
    // same state is solved again for each later check.
    calc::solveFromBase(state, "3000000", "100", "10");
    EXPECT_EQ("计费基数：3,000,000 元\n司法评估费：10,000 元\n到手金额：1,000 元",
              form::allAmountsText(calc::explainWorking(InputMode::FromBase, state), {}));

    // 1,000.5 / 30% = 3,335, and 3,335 / 0.5% = 667,000.
    calc::solveFromGain(state, "1000.5", "100", "30");  // fee 3,335 shown for 3,335
    EXPECT_EQ("计费基数：667,000 元\n司法评估费：3,335 元\n到手金额：1,000.5 元",
              form::allAmountsText(calc::explainWorking(InputMode::FromGain, state), {}));

    // The known amount with every decimal it was read with, however small.
    calc::solveFromBase(state, "1e-7", "100", "10");
    // Even a base this small costs the minimum fee of 500, so the gain is 50.
    EXPECT_EQ("计费基数：0.0000001 元\n司法评估费：500 元\n到手金额：50 元",
              form::allAmountsText(calc::explainWorking(InputMode::FromBase, state), {}));
    calc::solveFromFee(state, "0.0000004", "100", "10");
    // The line breaks on both sides make the match a whole line, so extra digits would fail it.
    EXPECT_NE(std::string::npos,
              form::allAmountsText(calc::explainWorking(InputMode::FromFee, state), {})
                  .find("\n司法评估费：0.0000004 元\n"));
}

}  // namespace
