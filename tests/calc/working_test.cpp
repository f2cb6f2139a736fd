#include "calc/working.h"

#include "calc/amount_text.h"
#include "calc/calculator.h"
#include "calc/fee_schedule.h"
#include "calc/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using calc::InputMode;

// The working quotes the band as the schedule holds it, every field of it. The schedule works
// from the same rows, and its own tests pin every band with fixed figures, so the rows are not
// written out again here; the fixed figures below pin what the working quotes.
void expectBand(int number, const calc::FeeBand& actual) {
    const auto bands = calc::feeBands();
    ASSERT_GE(number, 1);
    ASSERT_LE(static_cast<std::size_t>(number), bands.size());
    const calc::FeeBand& expected = bands[static_cast<std::size_t>(number - 1)];
    EXPECT_EQ(number, actual.number);
    EXPECT_EQ(expected.lowerBase, actual.lowerBase);
    EXPECT_EQ(expected.upperBase, actual.upperBase);
    EXPECT_EQ(expected.lowerFee, actual.lowerFee);
    EXPECT_EQ(expected.upperFee, actual.upperFee);
    EXPECT_EQ(expected.isFlat, actual.isFlat);
    EXPECT_EQ(expected.flatFee, actual.flatFee);
    EXPECT_EQ(expected.flatBase, actual.flatBase);
    EXPECT_EQ(expected.rate, actual.rate);
    EXPECT_EQ(expected.offset, actual.offset);
}

// The figures the state already holds are the ones the boxes were written from: the working
// must carry them bit for bit.
void expectStateCarried(const calc::CalculatorState& state, const calc::Working& working) {
    EXPECT_EQ(state.base, working.base);
    EXPECT_EQ(state.fee, working.fee);
    EXPECT_EQ(state.gain, working.gain);
    EXPECT_EQ(state.markup, working.markup);
    EXPECT_EQ(state.share, working.share);
}

std::string describe(const std::string& known, const std::string& markup,
                     const std::string& share) {
    return "known \"" + known + "\", markup \"" + markup + "\", share \"" + share + "\"";
}

struct ForwardCase {
    std::string base;
    std::string markup;
    std::string share;
    int band;
    double standardFee;
    double roundedStandardFee;
    double fee;
    double shownFee;
    double gain;
    std::string feeText;
    std::string gainText;
};

void PrintTo(const ForwardCase& c, std::ostream* os) {
    *os << describe(c.base, c.markup, c.share) << std::setprecision(17) << ", band " << c.band
        << ", standard fee " << c.standardFee << " rounded " << c.roundedStandardFee << ", fee "
        << c.fee << " shown " << c.shownFee << ", in hand " << c.gain << ", texts \"" << c.feeText
        << "\" and \"" << c.gainText << "\"";
}

TEST(Working, fromBaseQuotesTheBandAndEveryStepToTheFeeAndInHandAmount) {
    const std::vector<ForwardCase> cases = {
        {"-5", "100", "10", 1, 0, 0, 0, 0, 0, "000", "000"},
        {"50000", "100", "10", 2, 500, 500, 500, 500, 50, "500", "050"},
        {"100100", "100", "10", 3, 500.5, 500, 500, 500, 50, "500", "050"},
        {"100200", "150", "30", 3, 501, 501, 751.5, 752, 225.45, "752", "225"},
        // 754.5 shows as 754 through the fee's own rounding, where the display format alone
        // would show 755: the working must quote the rounded figure.
        {"100600", "150", "10", 3, 503, 503, 754.5, 754, 75.45, "754", "075"},
        {"3000000", "100", "10", 4, 10'000, 10'000, 10'000, 10'000, 1'000, "10,000", "1,000"},
        {"20000000", "100", "10", 5, 39'500, 39'500, 39'500, 39'500, 3'950, "39,500", "3,950"},
        {"80000000", "100", "10", 6, 87'500, 87'500, 87'500, 87'500, 8'750, "87,500", "8,750"},
        {"200000000", "100", "10", 7, 105'500, 105'500, 105'500, 105'500, 10'550, "105,500",
         "10,550"},
        // One yuan into each proportional band: the band's rate on the whole base plus its offset.
        {"100001", "100", "10", 3, 500.005, 500, 500, 500, 50, "500", "050"},
        {"1000001", "100", "10", 4, 5'000.0025, 5'000, 5'000, 5'000, 500, "5,000", "500"},
        {"10000001", "100", "10", 5, 27'500.0012, 27'500, 27'500, 27'500, 2'750, "27,500", "2,750"},
        {"50000001", "100", "10", 6, 75'500.0004, 75'500, 75'500, 75'500, 7'550, "75,500", "7,550"},
        {"100000001", "100", "10", 7, 95'500.0001, 95'500, 95'500, 95'500, 9'550, "95,500",
         "9,550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        calc::CalculatorState state;
        const auto solved = calc::solveFromBase(state, c.base, c.markup, c.share);
        ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(solved));
        const auto& texts = std::get<calc::FeeAndGainTexts>(solved);

        const calc::Working working = calc::explainWorking(InputMode::FromBase, state);
        EXPECT_EQ(InputMode::FromBase, working.mode);
        expectBand(c.band, working.band);
        expectStateCarried(state, working);
        EXPECT_EQ(working.base, working.unroundedBase);  // a typed base is never rounded
        EXPECT_DOUBLE_EQ(c.standardFee, working.standardFee);
        EXPECT_EQ(c.roundedStandardFee, working.roundedStandardFee);
        EXPECT_EQ(c.fee, working.fee);
        EXPECT_EQ(c.shownFee, working.shownFee);
        EXPECT_DOUBLE_EQ(c.gain, working.gain);
        EXPECT_EQ(c.feeText, texts.feeText);
        EXPECT_EQ(texts.feeText, calc::formatAmount(working.shownFee));
        EXPECT_EQ(c.gainText, texts.gainText);
        EXPECT_EQ(texts.gainText, calc::formatAmount(working.gain));
    }
}

// A backward run: the known amount, the fields, and what the working holds from the fee on.
struct BackwardCase {
    std::string known;
    std::string markup;
    std::string share;
    double fee;
    double standardFee;
    int band;
    double unroundedBase;
    double base;
    double gain;
    std::string firstText;  // as the solver writes it first
    std::string secondText;
};

void PrintTo(const BackwardCase& c, std::ostream* os) {
    *os << describe(c.known, c.markup, c.share) << std::setprecision(17) << ", fee " << c.fee
        << ", standard fee " << c.standardFee << ", band " << c.band << ", base " << c.unroundedBase
        << " rounded " << c.base << ", in hand " << c.gain << ", texts \"" << c.firstText
        << "\" then \"" << c.secondText << "\"";
}

// The two texts a backward run writes, in the order it writes them.
struct Written {
    std::string firstText;
    std::string secondText;
};

// Runs a backward case in its mode; no value if the solver gave no result.
std::optional<Written> solveBackward(InputMode mode, calc::CalculatorState& state,
                                     const BackwardCase& c) {
    if (mode == InputMode::FromFee) {
        const auto solved = calc::solveFromFee(state, c.known, c.markup, c.share);
        const auto* texts = std::get_if<calc::BaseAndGainTexts>(&solved);
        if (texts == nullptr) {
            return std::nullopt;
        }
        return Written{texts->baseText, texts->gainText};
    }
    const auto solved = calc::solveFromGain(state, c.known, c.markup, c.share);
    const auto* texts = std::get_if<calc::FeeAndBaseTexts>(&solved);
    if (texts == nullptr) {
        return std::nullopt;
    }
    return Written{texts->feeText, texts->baseText};
}

// The two backward runs quote the same steps from the fee on; they differ only in which of fee
// and in-hand amount was typed, and so is carried exactly as read.
void expectBackward(InputMode mode, const std::vector<BackwardCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        calc::CalculatorState state;
        const std::optional<Written> written = solveBackward(mode, state, c);
        ASSERT_TRUE(written.has_value());

        const calc::Working working = calc::explainWorking(mode, state);
        EXPECT_EQ(mode, working.mode);
        expectBand(c.band, working.band);
        expectStateCarried(state, working);
        const bool fromFee = mode == InputMode::FromFee;
        const double typed = fromFee ? working.fee : working.gain;
        EXPECT_EQ(calc::parseAmountText(c.known), typed);
        EXPECT_DOUBLE_EQ(c.fee, working.fee);
        EXPECT_EQ(working.fee, working.shownFee);  // only the display format rounds it
        EXPECT_DOUBLE_EQ(c.standardFee, working.standardFee);
        EXPECT_EQ(working.standardFee, working.roundedStandardFee);  // never rounded backwards
        EXPECT_DOUBLE_EQ(c.unroundedBase, working.unroundedBase);
        EXPECT_EQ(c.base, working.base);
        EXPECT_DOUBLE_EQ(c.gain, working.gain);
        EXPECT_EQ(c.firstText, written->firstText);
        EXPECT_EQ(written->firstText,
                  calc::formatAmount(fromFee ? working.base : working.shownFee));
        EXPECT_EQ(c.secondText, written->secondText);
        EXPECT_EQ(written->secondText, calc::formatAmount(fromFee ? working.gain : working.base));
    }
}

TEST(Working, fromFeeQuotesTheMarkupTakenOffAndTheInverseBand) {
    expectBackward(
        InputMode::FromFee,
        {
            {"0", "100", "10", 0, 0, 1, 0, 0, 0, "000", "000"},
            {"300", "200", "10", 300, 150, 2, 1, 1, 30, "001", "030"},
            {"10000", "200", "10", 10'000, 5'000, 3, 1'000'000, 1'000'000, 1'000, "1,000,000",
             "1,000"},
            {"10000", "100", "10", 10'000, 10'000, 4, 3'000'000, 3'000'000, 1'000, "3,000,000",
             "1,000"},
            // 10,000 at 150 % is the standard fee 6,666.67, the fee of 1,666,666.67 yuan.
            {"10000", "150", "10", 10'000, 10'000 / 1.5, 4, (10'000 / 1.5 - 2'500) / 0.0025,
             1'666'667, 1'000, "1,666,667", "1,000"},
            {"39500", "100", "10", 39'500, 39'500, 5, 20'000'000, 20'000'000, 3'950, "20,000,000",
             "3,950"},
            {"87500", "100", "10", 87'500, 87'500, 6, 80'000'000, 80'000'000, 8'750, "80,000,000",
             "8,750"},
            {"105500", "100", "10", 105'500, 105'500, 7, 200'000'000, 200'000'000, 10'550,
             "200,000,000", "10,550"},
            // Just into each proportional inverse band.
            {"500.005", "100", "10", 500.005, 500.005, 3, 100'001, 100'001, 50.0005, "100,001",
             "050"},
            {"5000.0025", "100", "10", 5'000.0025, 5'000.0025, 4, 1'000'001, 1'000'001, 500.00025,
             "1,000,001", "500"},
            {"27500.0012", "100", "10", 27'500.0012, 27'500.0012, 5, 10'000'001, 10'000'001,
             2'750.00012, "10,000,001", "2,750"},
            {"75500.0004", "100", "10", 75'500.0004, 75'500.0004, 6, 50'000'001, 50'000'001,
             7'550.00004, "50,000,001", "7,550"},
            {"95500.0001", "100", "10", 95'500.0001, 95'500.0001, 7, 100'000'001, 100'000'001,
             9'550.00001, "100,000,001", "9,550"},
        });
}

TEST(Working, fromGainQuotesTheFeeBeforeTheMarkupTakenOffAndTheInverseBand) {
    expectBackward(
        InputMode::FromGain,
        {
            {"0", "100", "10", 0, 0, 1, 0, 0, 0, "000", "000"},
            {"20", "100", "10", 200, 200, 2, 1, 1, 20, "200", "001"},
            {"100", "100", "10", 1'000, 1'000, 3, 200'000, 200'000, 100, "1,000", "200,000"},
            // The fee 3,336.67 is quoted unrounded, as only the display format rounds it.
            {"1001", "100", "30", 1'001 / 0.3, 1'001 / 0.3, 3, 1'001 / 0.3 / 0.005, 667'333, 1'001,
             "3,337", "667,333"},
            {"1000", "100", "10", 10'000, 10'000, 4, 3'000'000, 3'000'000, 1'000, "10,000",
             "3,000,000"},
            {"1000", "150", "10", 10'000, 10'000 / 1.5, 4, (10'000 / 1.5 - 2'500) / 0.0025,
             1'666'667, 1'000, "10,000", "1,666,667"},
            {"3950", "100", "10", 39'500, 39'500, 5, 20'000'000, 20'000'000, 3'950, "39,500",
             "20,000,000"},
            {"8750", "100", "10", 87'500, 87'500, 6, 80'000'000, 80'000'000, 8'750, "87,500",
             "80,000,000"},
            {"10550", "100", "10", 105'500, 105'500, 7, 200'000'000, 200'000'000, 10'550, "105,500",
             "200,000,000"},
            {"50.0005", "100", "10", 500.005, 500.005, 3, 100'001, 100'001, 50.0005, "500",
             "100,001"},
            {"2750.00012", "100", "10", 27'500.0012, 27'500.0012, 5, 10'000'001, 10'000'001,
             2'750.00012, "27,500", "10,000,001"},
        });
}

// Each step the breakdown shows must hold in doubles exactly as shown, and the band it names
// must hold the figure it was chosen by, for bases through every band and markups below,
// at and above 100: then the working can never disagree with the boxes.
TEST(Working, everyStepQuotedHoldsAndTheBandHoldsItsFigure) {
    std::vector<std::string> bases = {"0",        "100000",   "100100",    "1000000",  "1000001",
                                      "10000000", "50000000", "100000000", "100000001"};
    for (int step = 0; step <= 1000; step += 7) {
        bases.push_back(std::to_string(std::llround(std::pow(10.0, step / 100.0))));
    }
    for (const std::string markup : {"200", "150", "100", "70", "7.5"}) {
        for (const auto& base : bases) {
            SCOPED_TRACE("base " + base + ", markup " + markup);
            calc::CalculatorState state;
            const auto forward = calc::solveFromBase(state, base, markup, "30");
            ASSERT_TRUE(std::holds_alternative<calc::FeeAndGainTexts>(forward));
            const auto& forwardTexts = std::get<calc::FeeAndGainTexts>(forward);
            const calc::Working ahead = calc::explainWorking(InputMode::FromBase, state);
            EXPECT_LT(ahead.band.lowerBase, ahead.base);
            EXPECT_LE(ahead.base, ahead.band.upperBase);
            EXPECT_EQ(ahead.roundedStandardFee * ahead.markup, ahead.fee);
            EXPECT_EQ(ahead.fee * ahead.share, ahead.gain);
            EXPECT_EQ(forwardTexts.feeText, calc::formatAmount(ahead.shownFee));
            EXPECT_EQ(forwardTexts.gainText, calc::formatAmount(ahead.gain));

            const auto fromFee = calc::solveFromFee(state, forwardTexts.feeText, markup, "30");
            ASSERT_TRUE(std::holds_alternative<calc::BaseAndGainTexts>(fromFee));
            const calc::Working back = calc::explainWorking(InputMode::FromFee, state);
            EXPECT_LT(back.band.lowerFee, back.standardFee);
            EXPECT_LE(back.standardFee, back.band.upperFee);
            EXPECT_EQ(back.fee / back.markup, back.standardFee);
            EXPECT_EQ(calc::roundHalfEven(back.unroundedBase, 0), back.base);
            EXPECT_EQ(std::get<calc::BaseAndGainTexts>(fromFee).baseText,
                      calc::formatAmount(back.base));
            EXPECT_EQ(std::get<calc::BaseAndGainTexts>(fromFee).gainText,
                      calc::formatAmount(back.gain));

            const auto fromGain = calc::solveFromGain(state, forwardTexts.gainText, markup, "30");
            ASSERT_TRUE(std::holds_alternative<calc::FeeAndBaseTexts>(fromGain));
            const calc::Working upward = calc::explainWorking(InputMode::FromGain, state);
            EXPECT_LT(upward.band.lowerFee, upward.standardFee);
            EXPECT_LE(upward.standardFee, upward.band.upperFee);
            EXPECT_EQ(upward.gain / upward.share, upward.fee);
            EXPECT_EQ(upward.fee / upward.markup, upward.standardFee);
            EXPECT_EQ(calc::roundHalfEven(upward.unroundedBase, 0), upward.base);
            EXPECT_EQ(std::get<calc::FeeAndBaseTexts>(fromGain).feeText,
                      calc::formatAmount(upward.shownFee));
            EXPECT_EQ(std::get<calc::FeeAndBaseTexts>(fromGain).baseText,
                      calc::formatAmount(upward.base));
        }
    }
}

}  // namespace
