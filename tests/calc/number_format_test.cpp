#include "calc/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A value, what each rounding makes of it and how the display shows it.
struct RoundingCase {
    double value;
    double halfEven;
    double awayFromZero;
    std::string shown;
};

void PrintTo(const RoundingCase& c, std::ostream* os) {
    *os << std::setprecision(17) << "value " << c.value << ", half to even " << c.halfEven
        << ", away from zero " << c.awayFromZero << ", shown \"" << c.shown << "\"";
}

struct DisplayCase {
    double value;
    std::string shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << std::setprecision(17) << "value " << c.value << ", shown \"" << c.shown << "\"";
}

struct FigureCase {
    double value;
    int decimals;
    std::string shown;
};

void PrintTo(const FigureCase& c, std::ostream* os) {
    *os << std::setprecision(17) << "value " << c.value << " to " << c.decimals
        << " decimals, shown \"" << c.shown << "\"";
}

TEST(NumberFormat, roundingKeepsHalvesEvenInsideAndAwayFromZeroOnDisplay) {
    // The largest double below a half: x + 0.5 is exactly 1 in double precision.
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    const std::vector<RoundingCase> cases = {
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
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.halfEven, calc::roundHalfEven(c.value, 0));
        EXPECT_EQ(c.awayFromZero, calc::roundHalfAwayFromZero(c.value));
        EXPECT_EQ(c.shown, calc::formatAmount(c.value));
    }
    EXPECT_EQ(kInf, calc::roundHalfAwayFromZero(kInf));
    EXPECT_TRUE(std::signbit(calc::roundHalfAwayFromZero(-0.0)));
}

TEST(NumberFormat, roundingToTwoDecimals) {
    EXPECT_EQ(0.67, calc::roundHalfEven(2.0 / 3.0, 2));
    EXPECT_EQ(0.12, calc::roundHalfEven(0.125, 2));  // 12.5 to even
    EXPECT_EQ(1666666.67, calc::roundHalfEven(1666666.6666666667, 2));
    EXPECT_EQ(1e300, calc::roundHalfEven(1e300, 2));  // far too large to carry decimals
    EXPECT_EQ(kInf, calc::roundHalfEven(kInf, 0));
    EXPECT_TRUE(std::isnan(calc::roundHalfEven(std::nan(""), 0)));
}

TEST(NumberFormat, displayShowsAtLeastThreeDigitsGroupedByThrees) {
    const std::vector<DisplayCase> cases = {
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
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.shown, calc::formatAmount(c.value));
    }
}

TEST(NumberFormat, displayWritesTheLargestDoubleInFull) {
    const std::string shown = calc::formatAmount(std::numeric_limits<double>::max());
    EXPECT_EQ(309u + 102u, shown.size());  // 309 digits and 102 separators
    EXPECT_EQ("179,769,313,486,231,570,", shown.substr(0, 24));
    EXPECT_EQ(std::string::npos, shown.find_first_not_of("0123456789,"));
}

TEST(NumberFormat, displayUsesTheGivenGroupSeparator) {
    EXPECT_EQ("1.234.567", calc::formatAmount(1'234'567, {".", ","}));
    EXPECT_EQ("1\u202F234", calc::formatAmount(1'234, {"\u202F", "."}));
    EXPECT_EQ("1234567", calc::formatAmount(1'234'567, {"", "."}));
    EXPECT_EQ("-050", calc::formatAmount(-50, {".", ","}));
}

TEST(NumberFormat, displayOfANonFiniteValueIsEmpty) {
    EXPECT_EQ("", calc::formatAmount(kInf));
    EXPECT_EQ("", calc::formatAmount(-kInf));
    EXPECT_EQ("", calc::formatAmount(std::nan("")));
}

TEST(NumberFormat, figureKeepsAtMostTheGivenDecimalsRoundedHalfToEven) {
    const std::vector<FigureCase> cases = {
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
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.shown, calc::formatFigure(c.value, c.decimals));
    }
    EXPECT_EQ("6.666,67", calc::formatFigure(6666.666, 2, {".", ","}));
    EXPECT_EQ("1\u202F666\u202F666,5", calc::formatFigure(1666666.5, 2, {"\u202F", ","}));
    EXPECT_EQ("", calc::formatFigure(kInf, 2));
    EXPECT_EQ("", calc::formatFigure(std::nan(""), 2));
}

}  // namespace
