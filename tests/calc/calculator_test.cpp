#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using calc::Culprit;
using calc::NoResult;
using calc::NoResultReason;

// One run: the known amount, the markup and share fields, and the two texts the run writes,
// in the order in which it writes them.
struct SolveCase {
    std::string known;
    std::string markup;
    std::string share;
    std::string first;
    std::string second;
};

// The three texts a run reads, for the trace of a failing case.
template <typename Case>
std::string describe(const Case& c) {
    return "known \"" + c.known + "\", markup \"" + c.markup + "\", share \"" + c.share + "\"";
}

void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << describe(c) << ", writes \"" << c.first << "\" then \"" << c.second << "\"";
}

// Runs each case through the solver and compares the two texts it writes, `first` and then
// `second`, with the case's.
template <typename Texts, typename Solver>
void expectTexts(Solver solve, const std::vector<SolveCase>& cases, std::string Texts::*first,
                 std::string Texts::*second) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        calc::CalculatorState state;
        const auto solved = solve(state, c.known, c.markup, c.share, calc::NumberNotation{});
        ASSERT_TRUE(std::holds_alternative<Texts>(solved));
        EXPECT_EQ(c.first, std::get<Texts>(solved).*first);
        EXPECT_EQ(c.second, std::get<Texts>(solved).*second);
    }
}

// A state holding values no run produces, so that a value left unassigned shows.
calc::CalculatorState staleState() {
    return {-7, -7, -7, -7, -7};
}

TEST(Calculator, fromBaseShowsTheMarkedUpFeeAndTheInHandAmount) {
    const std::vector<SolveCase> cases = {
        {"", "100", "10", "000", "000"},  // the empty text reads as 0
        {"-5", "100", "10", "000", "000"},
        {"50000", "100", "10", "500", "050"},  // the minimum fee
        {"100000", "100", "10", "500", "050"},
        {"100100", "100", "10", "500", "050"},  // 500.5 rounds to even before the markup
        {"100300", "100", "10", "502", "050"},  // 501.5 rounds to 502; 50.2 shows as 050
        {"3000000", "100", "10", "10,000", "1,000"},
        {"200000000", "100", "10", "105,500", "10,550"},
        {"1,000,000", "100", "10", "5,000", "500"},  // read whole, as the boxes show it
        {"３００００００", "100", "10", "10,000", "1,000"},
        {"100100", "150", "10", "750", "075"},
        {"100200", "150", "30", "752", "225"},      // 751.5 shown to even; 751.5 × 0.3 = 225.45
        {"100600", "150", "10", "754", "075"},      // 503 × 1.5 = 754.5, shown half to even
        {"300万", "100", "10", "10,000", "1,000"},  // as a fee base is often written
        {"￥3,000,000元", "100", "10", "10,000", "1,000"},
        {"1500000", "200", "10", "12,500", "1,250"},
        {"3000000", "0", "10", "000", "000"},  // a markup of 0 is valid here
        {"3000000", "100", "0", "10,000", "000"},
        {"3000000", " 150 ", "30", "15,000", "4,500"},
        {"3000000", "7.5", "10", "750", "075"},
    };
    expectTexts(calc::solveFromBase, cases, &calc::FeeAndGainTexts::feeText,
                &calc::FeeAndGainTexts::gainText);
}

TEST(Calculator, fromFeeInvertsTheForwardRunUnderTheMarkup) {
    const std::vector<SolveCase> cases = {
        {"0", "100", "10", "000", "000"},
        {"300", "100", "10", "001", "030"},  // every fee up to 500 gives the base 1
        {"500", "100", "10", "001", "050"},
        {"600", "100", "10", "120,000", "060"},
        {"5000", "100", "10", "1,000,000", "500"},
        {"10000", "100", "10", "3,000,000", "1,000"},
        {"10,000", "100", "10", "3,000,000", "1,000"},
        {"95500", "100", "10", "100,000,000", "9,550"},
        {"105500", "100", "10", "200,000,000", "10,550"},
        // The markup is taken off the fee before the inverse schedule: the standard fee behind
        // 10,000 at 200 % is 5,000, whose base is 1,000,000.
        {"10000", "200", "10", "1,000,000", "1,000"},
        {"12500", "200", "10", "1,500,000", "1,250"},
        {"300", "200", "10", "001", "030"},
        {"300", "150", "10", "001", "030"},
        {"-5", "100", "10", "000", "-001"},
    };
    expectTexts(calc::solveFromFee, cases, &calc::BaseAndGainTexts::baseText,
                &calc::BaseAndGainTexts::gainText);
}

TEST(Calculator, fromGainFindsTheFeeAndTheBase) {
    const std::vector<SolveCase> cases = {
        {"0", "100", "10", "000", "000"},
        {"20", "100", "10", "200", "001"},
        {"1000", "100", "10", "10,000", "3,000,000"},
        // 10,000 at 150 % is the standard fee 6,666.67, whose base is 1,666,666.67.
        {"1000", "150", "10", "10,000", "1,666,667"},
        {"20", "150", "10", "200", "001"},
        // The fee 3,336.67 is rounded by the display alone; its base 667,333.33 to whole yuan.
        {"1001", "100", "30", "3,337", "667,333"},
        {"1250", "200", "10", "12,500", "1,500,000"},
        // The fee 500.5 shows as 501 by the display format; its base 100,100 is whole already.
        {"250.25", "100", "50", "501", "100,100"},
    };
    expectTexts(calc::solveFromGain, cases, &calc::FeeAndBaseTexts::feeText,
                &calc::FeeAndBaseTexts::baseText);
}

TEST(Calculator, outputsFollowTheGivenNotation) {
    const calc::NumberNotation german{".", ","};
    calc::CalculatorState state;
    const auto solved = calc::solveFromBase(state, "3000000", "1.000,5", "7,5", german);
    ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(solved));
    EXPECT_EQ("100.050", std::get<calc::FeeAndGainTexts>(solved).feeText);
    EXPECT_EQ("7.504", std::get<calc::FeeAndGainTexts>(solved).gainText);
}

struct NoResultCase {
    std::string known;
    std::string markup;
    std::string share;
    NoResult expected;
};

void PrintTo(const NoResultCase& c, std::ostream* os) {
    *os << describe(c) << ", no result: reason " << static_cast<int>(c.expected.reason)
        << ", culprit " << static_cast<int>(c.expected.culprit);
    if (c.expected.refusal) {
        *os << ", refusal " << static_cast<int>(*c.expected.refusal);
    }
}

template <typename Solver>
void expectNoResults(Solver solve, const std::vector<NoResultCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        calc::CalculatorState state;
        const auto solved = solve(state, c.known, c.markup, c.share, calc::NumberNotation{});
        ASSERT_TRUE(std::holds_alternative<NoResult>(solved));
        EXPECT_EQ(c.expected, std::get<NoResult>(solved));
    }
}

const NoResult kAmountOutOfRange{NoResultReason::OutOfRange, Culprit::Amount};
const NoResult kMarkupMissing{NoResultReason::NotANumber, Culprit::Markup};
const NoResult kShareMissing{NoResultReason::NotANumber, Culprit::Share};
const NoResult kMarkupOutOfRange{NoResultReason::OutOfRange, Culprit::Markup};
const NoResult kShareOutOfRange{NoResultReason::OutOfRange, Culprit::Share};
const NoResult kMarkupIsZero{NoResultReason::DivisionByZero, Culprit::Markup};
const NoResult kShareIsZero{NoResultReason::DivisionByZero, Culprit::Share};

TEST(Calculator, fromBaseSaysWhyItHasNoResultInTheOrderOfItsReads) {
    expectNoResults(calc::solveFromBase,
                    {
                        {"1e400", "100", "10", kAmountOutOfRange},
                        {"1e400", "", "", kAmountOutOfRange},  // the amount is read first
                        {"3000000", "", "10", kMarkupMissing},
                        {"3000000", "10%", "10", kMarkupMissing},
                        {"3000000", "", "", kMarkupMissing},  // the markup before the share
                        {"3000000", "100", "", kShareMissing},
                        {"3000000", "100", "１０％", kShareMissing},
                        {"3000000", "1e400", "", kMarkupOutOfRange},
                        {"3000000", "100", "-1e400", kShareOutOfRange},
                        // An overflow is the doing of the percentage that multiplied a finite
                        // figure beyond a double, however large the base.
                        {"1e308", "1e300", "10", kMarkupOutOfRange},   // the fee overflows
                        {"1e308", "-1e300", "10", kMarkupOutOfRange},  // towards -infinity
                        {"1e308", "100", "1e300", kShareOutOfRange},   // the in-hand amount
                        {"3000000", "1e308", "10", kMarkupOutOfRange},
                        {"3000000", "1e306", "1e306", kShareOutOfRange},  // the fee still holds
                    });
}

TEST(Calculator, fromFeeSaysWhyItHasNoResult) {
    expectNoResults(calc::solveFromFee,
                    {
                        {"1e400", "100", "10", kAmountOutOfRange},
                        {"&H" + std::string(300, 'F'), "100", "10", kAmountOutOfRange},
                        {"10000", "", "10", kMarkupMissing},
                        {"10000", "100", "", kShareMissing},
                        {"10000", "0", "", kShareMissing},  // every read comes before division
                        {"10000", "1e400", "10", kMarkupOutOfRange},
                        {"10000", "100", "1e400", kShareOutOfRange},
                        {"10000", "0", "10", kMarkupIsZero},
                        {"10000", "-0", "10", kMarkupIsZero},
                        {"10000", "1e-400", "10", kMarkupIsZero},      // a markup too small to hold
                        {"1e308", "1e-300", "10", kMarkupOutOfRange},  // fee ÷ markup overflows
                        {"-1e308", "1e-300", "10", kMarkupOutOfRange},  // even towards base 0
                        // The inverse schedule multiplies by up to 10,000: a base beyond a double
                        // is the markup's doing if the fee's own base is in range.
                        {"10000", "1e-300", "10", kMarkupOutOfRange},
                        {"1e304", "50", "10", kMarkupOutOfRange},   // its own base is 1e308
                        {"1e305", "100", "10", kAmountOutOfRange},  // its own base is 1e309
                        {"1e305", "50", "10", kAmountOutOfRange},
                        {"1e300", "100", "1e300", kShareOutOfRange},  // the in-hand amount
                    });
}

TEST(Calculator, fromGainSaysWhyItHasNoResult) {
    expectNoResults(calc::solveFromGain,
                    {
                        {"1e400", "100", "10", kAmountOutOfRange},
                        {"1000", "", "10", kMarkupMissing},
                        {"1000", "", "0", kMarkupMissing},
                        {"1000", "100", "", kShareMissing},
                        {"1000", "1e400", "10", kMarkupOutOfRange},
                        {"1000", "100", "-1e400", kShareOutOfRange},
                        {"1000", "100", "0", kShareIsZero},
                        {"1000", "0", "0", kShareIsZero},  // the share is divided by first
                        {"1000", "0", "10", kMarkupIsZero},
                        {"1e308", "100", "1e-300", kShareOutOfRange},   // the fee overflows
                        {"-1e308", "100", "1e-300", kShareOutOfRange},  // towards -infinity
                        {"1e300", "1e-300", "10", kMarkupOutOfRange},   // fee ÷ markup
                        // A base beyond a double is blamed on the last percentage that took the
                        // figure from a base in range to one beyond it.
                        {"1000", "100", "1e-300", kShareOutOfRange},
                        {"1e304", "100", "10", kShareOutOfRange},   // its own base is 1e308
                        {"1e305", "100", "10", kAmountOutOfRange},  // its own base is 1e309
                        {"1e304", "50", "100", kMarkupOutOfRange},
                        {"3e304", "50", "200", kMarkupOutOfRange},  // the share brought it in range
                    });
}

TEST(Calculator, aMissingPercentageDoesNotStopTheNextRun) {
    calc::CalculatorState state;
    ASSERT_TRUE(std::holds_alternative<NoResult>(calc::solveFromBase(state, "3000000", "", "10")));
    const auto solved = calc::solveFromBase(state, "3000000", "100", "10");
    ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(solved));
    EXPECT_EQ("10,000", std::get<calc::FeeAndGainTexts>(solved).feeText);
}

TEST(Calculator, fromBaseAssignsEveryValueAndKeepsTheMarkedUpFeeUnrounded) {
    calc::CalculatorState state = staleState();
    ASSERT_FALSE(
        std::holds_alternative<NoResult>(calc::solveFromBase(state, "100200", "150", "30")));
    EXPECT_EQ(100'200, state.base);
    EXPECT_EQ(1.5, state.markup);
    EXPECT_EQ(30.0 / 100, state.share);
    EXPECT_EQ(751.5, state.fee);  // shown as 752, stored as computed
    EXPECT_EQ(751.5 * (30.0 / 100), state.gain);
}

TEST(Calculator, percentagesAreDividedByAHundred) {
    // 70 × 0.01 is 0.7000000000000001; the field's figure ÷ 100 is the double nearest 0.7.
    calc::CalculatorState state = staleState();
    ASSERT_FALSE(std::holds_alternative<NoResult>(calc::solveFromBase(state, "0", "70", "35")));
    EXPECT_EQ(0.7, state.markup);
    EXPECT_EQ(0.35, state.share);
}

TEST(Calculator, fromFeeAssignsEveryValue) {
    calc::CalculatorState state = staleState();
    ASSERT_FALSE(std::holds_alternative<NoResult>(calc::solveFromFee(state, "10000", "200", "10")));
    EXPECT_EQ(10'000, state.fee);
    EXPECT_EQ(2, state.markup);
    EXPECT_EQ(0.1, state.share);
    EXPECT_EQ(1'000'000, state.base);
    EXPECT_EQ(10'000 * 0.1, state.gain);
}

TEST(Calculator, fromGainAssignsEveryValueAndLeavesTheFeeUnrounded) {
    calc::CalculatorState state = staleState();
    ASSERT_FALSE(std::holds_alternative<NoResult>(calc::solveFromGain(state, "1001", "150", "30")));
    EXPECT_EQ(1'001, state.gain);
    EXPECT_EQ(1.5, state.markup);
    EXPECT_EQ(0.3, state.share);
    EXPECT_EQ(1001 / 0.3, state.fee);
    // 3,336.67 ÷ 1.5 = 2,224.44 is the standard fee of 444,888.89 yuan, rounded to whole yuan.
    EXPECT_EQ(444'889, state.base);
}

// Feeding the fee the forward run shows back through solveFromFee must give a base that the
// forward run charges the same shown fee, at every markup in the field's list and beyond.
TEST(Calculator, fromFeeGivesABaseWithTheSameShownFee) {
    std::vector<std::string> bases = {"-5",       "0",        "1",        "50000",     "100000",
                                      "100001",   "100100",   "100300",   "999999",    "1000000",
                                      "1000001",  "9999999",  "10000000", "10000001",  "49999999",
                                      "50000000", "50000001", "99999999", "100000000", "100000001"};
    // Bases spread evenly on a logarithmic scale through every band, up to a trillion yuan.
    for (int step = 0; step <= 1200; ++step) {
        bases.push_back(std::to_string(std::llround(std::pow(10.0, step / 100.0))));
    }
    for (const std::string markup : {"200", "150", "120", "100", "70", "7.5"}) {
        for (const auto& base : bases) {
            SCOPED_TRACE("base " + base + ", markup " + markup);
            calc::CalculatorState state;
            const auto forward = calc::solveFromBase(state, base, markup, "10");
            ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(forward));
            const std::string shownFee = std::get<calc::FeeAndGainTexts>(forward).feeText;

            const auto reverse = calc::solveFromFee(state, shownFee, markup, "10");
            ASSERT_TRUE(std::holds_alternative<calc::BaseAndGainTexts>(reverse));
            const std::string foundBase = std::get<calc::BaseAndGainTexts>(reverse).baseText;

            const auto again = calc::solveFromBase(state, foundBase, markup, "10");
            ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(again));
            EXPECT_EQ(shownFee, std::get<calc::FeeAndGainTexts>(again).feeText)
                << "fee " << shownFee << " gave the base " << foundBase;
        }
    }
}

}  // namespace
