#include "calc/amount_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct AmountCase {
    std::string text;
    double expected;
};

void expectAmounts(const std::vector<AmountCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "text \"" << c.text.substr(0, 40) << "\" of " << c.text.size() << " bytes");
        EXPECT_EQ(c.expected, calc::parseAmountText(c.text));
    }
}

// Characters that show as nothing or as a gap: every space separator, the invisible format
// characters and control characters, one byte to three bytes long.
const std::vector<std::string> kInvisible = {
    " ",      "\u00A0", "\u1680",
    "\u2000", "\u2005", "\u200A",
    "\u202F", "\u205F", "\u3000",
    "\u200B", "\u200C", "\u200D",
    "\u200E", "\u200F", "\u202A",
    "\u202B", "\u202C", "\u202D",
    "\u202E", "\u2060", "\u2061",
    "\u2064", "\uFEFF", "\t",
    "\n",     "\r",     "\x01",
    "\x1F",   "\x7F",   "\u0080",
    "\u0085", "\u009F", std::string(1, '\0'),
};

TEST(AmountText, amountSkipsEveryInvisibleCharacterWhereverItStands) {
    for (const std::string& gap : kInvisible) {
        SCOPED_TRACE(testing::Message() << "gap of " << gap.size() << " bytes, first "
                                        << static_cast<int>(static_cast<unsigned char>(gap[0])));
        expectAmounts({
            {gap + "5", 5},
            {"3" + gap + "000" + gap + "000", 3'000'000},
            {gap + "-" + gap + "5", -5},
            {"1" + gap + "." + gap + "5", 1.5},
            {"2" + gap + "e" + gap + "-" + gap + "1", 0.2},
            {"&" + gap + "H" + gap + "1" + gap + "0", 16},
            {"¥" + gap + "5", 5},
            {"3" + gap + "万", 30'000},
            {gap, 0},
        });
    }
}

TEST(AmountText, amountStopsAtAVisibleCharacterThatLooksLikeAGap) {
    expectAmounts({
        {"3\u2010000", 3},  // a hyphen
        {"3\u2028000", 3},  // the line separator is not a space separator
        {"3\u2065000", 3},  // unassigned, next to the invisible operators
        {"3\u00A1000", 3},
        {"3\u00B7000", 3},  // a middle dot is not a decimal point
    });
}

TEST(AmountText, amountSkipsAYuanSignOnEitherSideOfTheSign) {
    expectAmounts({
        {"¥3,000,000", 3'000'000},
        {"￥3,000,000元", 3'000'000},  // full-width, with the unit after it
        {"¥-5", -5},
        {"-¥5", -5},
        {"+￥5", 5},
        {"－￥５", -5},
        {"¥ 5", 5},
        {"¥¥5", 5},
        {"¥-¥5", -5},
        {"¥.5", 0.5},
        {"¥&H10", 16},
        {"5¥", 5},
        {"¥", 0},
        {"¥abc", 0},
        {"--¥5", 0},  // still one sign at most
        {"$5", 0},    // only the yuan's own sign
    });
}

TEST(AmountText, amountTakesTenThousandAndAHundredMillionAsExactPowersOfTen) {
    expectAmounts({
        {"300万", 3'000'000},
        {"1.5亿", 150'000'000},
        {"0.03亿", 3'000'000},
        {"1.1万", 11'000},
        // Multiplying the double nearest the figure would miss these by an ulp or more.
        {"0.07万", 700},
        {"1.13万", 11'300},
        {"0.57亿", 57'000'000},
        {"4.35亿", 435'000'000},
        {"-5万", -50'000},
        {"３００万", 3'000'000},
        {"1,000万元", 10'000'000},
        {"1万亿", 1e12},  // a run multiplies up
        {"2亿亿", 2e16},
        {"2e3万", 2e7},  // after the exponent, as one more power of ten
        {"1e-4万", 1},
        {"25e-1万", 25'000},
        {"2e万", 2},     // a marker without digits ends the number before the 万
        {"&H10万", 16},  // hexadecimal and octal integers take no multiplier
        {"&O17亿", 15},
        {"万", 0},
        {"万5", 0},
        {"5万5", 50'000},  // the rest after the multiplier is ignored
        {"1e308万", kInf},
        {"1e400万", kInf},
        {"1e-400亿", 0},
    });
}

TEST(AmountText, amountIsReadLenientlyAsTheLeadingNumber) {
    expectAmounts({
        {"", 0},
        {"abc", 0},
        {"-5", -5},
        {"+5", 5},
        {"12abc", 12},
        {"1,000,000", 1'000'000},  // grouped as the boxes show it
        {"2 000 000", 2'000'000},
        {" \t1\n2 ", 12},
        {"1,5", 15},  // commas are skipped, never a decimal point
        {"100000.5", 100'000.5},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"-", 0},
        {"--5", 0},
        {".", 0},
        {"x5", 0},
        {"5%", 5},
        {"10 %", 10},
    });
}

TEST(AmountText, amountExponentTakesEOrDAndAMarkerWithoutDigitsEndsTheNumber) {
    expectAmounts({
        {"2e6", 2e6},
        {"2E6", 2e6},
        {"2d6", 2e6},
        {"2D6", 2e6},
        {"2e+6", 2e6},
        {"25e-1", 2.5},
        {"2 e 6", 2e6},
        {"2e", 2},
        {"2e+", 2},
        {"2e-x", 2},
        {"2e6.5", 2e6},
        {"2ee6", 2},
        {"1.5e3x", 1'500},
    });
}

TEST(AmountText, amountPrefixesReadUnsignedHexAndOctal) {
    expectAmounts({
        {"&H10", 16},
        {"&h10", 16},
        {"&HFFFF", 65'535},
        {"&Hff", 255},
        {"&HFFFFFFFF", 4'294'967'295.0},
        {"&H", 0},
        {"&Hg", 0},
        {"&HFz", 15},
        {"&O17", 15},
        {"&o17", 15},
        {"&O18", 1},
        {"&O", 0},
        {"&X1", 0},
        {"&", 0},
        {" & H 1 0", 16},
        {"-&H10", 0},
        {"1&H10", 1},
    });
}

TEST(AmountText, amountTypedThroughAChineseInputMethodReadsAsAscii) {
    expectAmounts({
        {"１２３", 123},
        {"－５", -5},
        {"＋５", 5},
        {"−5", -5},  // U+2212 minus sign
        {"１．５", 1.5},
        {"１。５", 1.5},                    // ideographic full stop
        {"１，０００，０００", 1'000'000},  // full-width commas are skipped too
        {"2\u30000", 20},                   // ideographic space
        {"２ｅ３", 2'000},
        {"２Ｄ３", 2'000},
        {"＆Ｈｆｆ", 255},
        {"＆ｏ１７", 15},
        {"１０％", 10},
        {"12元", 12},
    });
}

TEST(AmountText, amountStopsAtAnInvalidByteSequence) {
    expectAmounts({
        {"12\xFF"
         "3",
         12},
        {"12\xC0\xB1", 12},  // an overlong '1' is not a digit
        {"12\xEF\xBC", 12},  // a full-width form cut short
        {"1\xE3\x80", 1},
        {"1\xE2\x80", 1},  // a no-break space or a direction mark cut short is no gap
    });
}

TEST(AmountText, amountBeyondTheDoubleRangeReadsAsInfinityOrZero) {
    expectAmounts({
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e999999999999999999999", kInf},
        {"1e-400", 0},
        {"1e-999999999999999999999", 0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e-310", 1e-310},  // subnormal, still a value
        {"&H" + std::string(300, 'F'), kInf},
        {"0.000000000000000000000000000001e30", 1},
        {"100000000000000000000000000000e-29", 1},
    });
}

TEST(AmountText, amountOfThirtyTwoThousandCharactersIsRead) {
    // The longest text a box holds; leading zeros, digits and trailing text all at that length.
    EXPECT_EQ(7, calc::parseAmountText(std::string(32'767, '0') + "7"));
    EXPECT_EQ(kInf, calc::parseAmountText(std::string(32'767, '9')));
    EXPECT_EQ(5, calc::parseAmountText("5" + std::string(32'767, 'x')));
    EXPECT_EQ(1, calc::parseAmountText("1" + std::string(32'767, ' ')));
    EXPECT_EQ(0.5, calc::parseAmountText("0." + std::string(32'767, ',') + "5"));
    EXPECT_EQ(1, calc::parseAmountText("0." + std::string(32'766, '0') + "1e32767"));
    EXPECT_EQ(1.5, calc::parseAmountText("1.5" + std::string(32'767, '0')));
}

struct PercentCase {
    std::string text;
    std::optional<double> expected;
};

void expectPercent(const std::vector<PercentCase>& cases, const calc::NumberNotation& notation) {
    for (const auto& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(c.expected, calc::parsePercentText(c.text, notation));
    }
}

TEST(AmountText, percentIsReadStrictlyAsTheWholeText) {
    expectPercent(
        {
            {"100", 100},
            {"150", 150},
            {"7.5", 7.5},
            {" 30 ", 30},
            {"\t30\r\n", 30},
            {"\u300030\u3000", 30},  // ideographic spaces around it
            // What the amount reader skips, trimmed around a percentage alike.
            {"10\u00A0", 10},
            {"\u00A010", 10},
            {"\u200E10", 10},
            {"10\u200E", 10},
            {"\u200B\u202F10\u2060\uFEFF", 10},
            {"1\u00A00", std::nullopt},  // within it, still two numbers
            {"+10", 10},
            {"-10", -10},
            {"1,000", 1'000},
            {"1,000.5", 1'000.5},
            {".5", 0.5},
            {"5.", 5},
            {"1.5e2", 150},
            {"15E+1", 150},
            {"1500e-1", 150},
            {"１０", 10},
            {"１，０００．５", 1'000.5},
            {"−10", -10},
            {"", std::nullopt},
            {"   ", std::nullopt},
            {"10%", std::nullopt},
            {"１０％", std::nullopt},
            {"1 0", std::nullopt},
            {"abc", std::nullopt},
            {"10abc", std::nullopt},
            {"&H10", std::nullopt},
            {"1,,000", std::nullopt},
            {",100", std::nullopt},
            {"100,", std::nullopt},
            // Grouping only as the notation writes it: one to three digits, then threes.
            {"1,000,000", 1'000'000},
            {"123,456.5", 123'456.5},
            {"-1,000", -1'000},
            {"1,000e2", 100'000},
            {"1,5", std::nullopt},
            {"1,0,0", std::nullopt},
            {"10,00", std::nullopt},
            {"1,00,000", std::nullopt},
            {"1,0000", std::nullopt},
            {"1000,000", std::nullopt},
            {"1,000,00", std::nullopt},
            {"1,5.5", std::nullopt},
            {"１，５", std::nullopt},
            {"1.000,5", std::nullopt},  // no grouping after the decimal point
            {"1.2.3", std::nullopt},
            {".", std::nullopt},
            {"-", std::nullopt},
            {"1e", std::nullopt},
            {"1e+", std::nullopt},
            {"1d2", std::nullopt},  // only amounts take D
            {"e5", std::nullopt},
            {"1e400", kInf},
            {"-1e400", -kInf},
        },
        {});
}

TEST(AmountText, percentFollowsTheGivenNotation) {
    const calc::NumberNotation german{".", ","};
    expectPercent(
        {
            {"1.000,5", 1'000.5},
            {"7,5", 7.5},
            {"7,5e1", 75},
            {"１．０００，５", 1'000.5},
            {"1,000.5", std::nullopt},
            {"7.5.", std::nullopt},
            {"1.000.000,5", 1'000'000.5},
            {"1.5", std::nullopt},  // not fifteen
            {"10.00", std::nullopt},
        },
        german);

    const calc::NumberNotation narrowSpace{"\u202F", "."};
    expectPercent({{"1\u202F000", 1'000},
                   {"12\u202F345\u202F678", 12'345'678},
                   {"1\u202F5", std::nullopt},
                   {"1\u202F0000", std::nullopt},
                   {"\u202F100", std::nullopt},
                   {"1 000", std::nullopt},
                   {"1,000", std::nullopt}},
                  narrowSpace);

    const calc::NumberNotation apostrophe{"'", "."};
    expectPercent({{"1'000.5", 1'000.5}, {"1'00", std::nullopt}}, apostrophe);

    const calc::NumberNotation noGrouping{"", "."};
    expectPercent({{"1000", 1'000}, {"1,000", std::nullopt}}, noGrouping);
}

TEST(AmountText, roundingKeepsHalvesEvenInsideAndAwayFromZeroOnDisplay) {
    struct Case {
        double value;
        double halfEven;
        double awayFromZero;
        std::string shown;
    };
    // The largest double below a half: x + 0.5 is exactly 1 in double precision.
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    const std::vector<Case> cases = {
        {0.5, 0, 1, "001"},
        {1.5, 2, 2, "002"},
        {2.5, 2, 3, "003"},
        {500.5, 500, 501, "501"},
        {501.5, 502, 502, "502"},
        {751.5, 752, 752, "752"},
        {-0.5, -0.0, -1, "-001"},
        {-2.5, -2, -3, "-003"},
        {75.15, 75, 75, "075"},
        {0.4999999999999999, 0, 0, "000"},
        {justBelowHalf, 0, 0, "000"},
        {-justBelowHalf, -0.0, -0.0, "000"},
        {4503599627370495.5, 4503599627370496, 4503599627370496, "4,503,599,627,370,496"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << "value " << c.value);
        EXPECT_EQ(c.halfEven, calc::roundHalfEven(c.value, 0));
        EXPECT_EQ(c.awayFromZero, calc::roundHalfAwayFromZero(c.value));
        EXPECT_EQ(c.shown, calc::formatAmount(c.value));
    }
    EXPECT_EQ(kInf, calc::roundHalfAwayFromZero(kInf));
    EXPECT_TRUE(std::signbit(calc::roundHalfAwayFromZero(-0.0)));
}

TEST(AmountText, roundingToTwoDecimals) {
    EXPECT_EQ(0.67, calc::roundHalfEven(2.0 / 3.0, 2));
    EXPECT_EQ(0.12, calc::roundHalfEven(0.125, 2));  // 12.5 to even
    EXPECT_EQ(1666666.67, calc::roundHalfEven(1666666.6666666667, 2));
    EXPECT_EQ(1e300, calc::roundHalfEven(1e300, 2));  // far too large to carry decimals
    EXPECT_EQ(kInf, calc::roundHalfEven(kInf, 0));
    EXPECT_TRUE(std::isnan(calc::roundHalfEven(std::nan(""), 0)));
}

TEST(AmountText, displayShowsAtLeastThreeDigitsGroupedByThrees) {
    struct Case {
        double value;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {0, "000"},
        {-0.0, "000"},
        {-0.4, "000"},  // never "-000"
        {5, "005"},
        {50, "050"},
        {-50, "-050"},
        {500, "500"},
        {999.4, "999"},
        {999.5, "1,000"},
        {1'000, "1,000"},
        {-1'234, "-1,234"},
        {10'550, "10,550"},
        {3'000'000, "3,000,000"},
        {200'000'000, "200,000,000"},
        {1e20, "100,000,000,000,000,000,000"},
        {123456789012345678.0, "123,456,789,012,345,680"},  // the double's exact digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(c.shown, calc::formatAmount(c.value));
    }
}

TEST(AmountText, displayWritesTheLargestDoubleInFull) {
    const std::string shown = calc::formatAmount(std::numeric_limits<double>::max());
    EXPECT_EQ(309u + 102u, shown.size());  // 309 digits and 102 separators
    EXPECT_EQ("179,769,313,486,231,570,", shown.substr(0, 24));
    EXPECT_EQ(std::string::npos, shown.find_first_not_of("0123456789,"));
}

TEST(AmountText, displayUsesTheGivenGroupSeparator) {
    EXPECT_EQ("1.234.567", calc::formatAmount(1'234'567, {".", ","}));
    EXPECT_EQ("1\u202F234", calc::formatAmount(1'234, {"\u202F", "."}));
    EXPECT_EQ("1234567", calc::formatAmount(1'234'567, {"", "."}));
    EXPECT_EQ("-050", calc::formatAmount(-50, {".", ","}));
}

TEST(AmountText, displayOfANonFiniteValueIsEmpty) {
    EXPECT_EQ("", calc::formatAmount(kInf));
    EXPECT_EQ("", calc::formatAmount(-kInf));
    EXPECT_EQ("", calc::formatAmount(std::nan("")));
}

TEST(AmountText, figureKeepsAtMostTheGivenDecimalsRoundedHalfToEven) {
    struct Case {
        double value;
        int decimals;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {751.5, 2, "751.5"},    // trailing zeros dropped
        {10000, 2, "10,000"},   // a whole figure has no point
        {0.125, 2, "0.12"},     // half to even, unlike the display format
        {225.45, 2, "225.45"},  // an ulp off 225.45 is still quoted as 225.45
        {-0.001, 2, "0"},       // never "-0"
        {-1234567.891, 2, "-1,234,567.89"},
        {2.5, 0, "2"},
        {0.1234567, 9, "0.123457"},  // at most six decimals
        {1e20, 2, "100,000,000,000,000,000,000"},
        {1e21, 2, "1,000,000,000,000,000,000,000"},  // every digit, never an exponent
        {5e16, 6, "50,000,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.shown, calc::formatFigure(c.value, c.decimals));
    }
    EXPECT_EQ("6.666,67", calc::formatFigure(6666.666, 2, {".", ","}));
    EXPECT_EQ("1\u202F666\u202F666,5", calc::formatFigure(1666666.5, 2, {"\u202F", ","}));
    EXPECT_EQ("", calc::formatFigure(kInf, 2));
    EXPECT_EQ("", calc::formatFigure(std::nan(""), 2));
}

}  // namespace
