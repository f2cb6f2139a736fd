#include "calc/double_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    std::string text;
    std::optional<double> value;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\", expected ";
    if (c.value) {
        *os << std::setprecision(17) << *c.value;
    } else {
        *os << "none";
    }
}

struct FixedCase {
    double value;
    int decimals;
    std::string text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << " to " << c.decimals << " decimals, expected \""
        << c.text << "\"";
}

struct ShortestCase {
    double value;
    std::string text;
};

void PrintTo(const ShortestCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << ", expected \"" << c.text << "\"";
}

// 1 + 2^-53, exactly halfway between 1 and the next double.
const std::string kHalfwayAfterOne = "1.00000000000000011102230246251565404236316680908203125";

TEST(DoubleText, readsTheNearestDoubleAndTiesToEven) {
    const std::vector<ReadCase> cases = {
        {"1.25e-3", 0.00125},
        {"0.1", 0.1},
        {"-2.5", -2.5},
        {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
        {"9007199254740995", 9007199254740996.0},
        {kHalfwayAfterOne, 1.0},
        // a digit far past the first 19 still decides the rounding
        {kHalfwayAfterOne + std::string(700, '0') + "1", std::nextafter(1.0, 2.0)},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInf},
        {"1e400", kInf},
        {"1e-400", 0.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.value, calc::readDouble(c.text));
    }
}

TEST(DoubleText, readsNothingButAWholeDecimalNumber) {
    for (const char* text : {"", "-", "1.2.3", "1e", "1,5", " 1", "1 ", "+1", "abc", "inf", "-inf",
                             "nan", "infinity", "0x1p3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(std::nullopt, calc::readDouble(text));
    }
}

TEST(DoubleText, fixedTextIsTheExactValueRoundedHalfToEven) {
    const std::vector<FixedCase> cases = {
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.125, 2, "0.12"},  // an exact tie
        {0.375, 2, "0.38"},
        {1.005, 2, "1.00"},  // the double is just below 1.005
        {0.1, 20, "0.10000000000000000555"},
        {-1.5, 1, "-1.5"},
        {-0.0, 2, "-0.00"},
        {2.5, -1, "2"},  // a negative count is no decimals
        {1e21, 0, "1000000000000000000000"},
        {1e23, 0, "99999999999999991611392"},
        {0x1p-9, 64, "0.001953125" + std::string(55, '0')},  // every digit exact
        {std::numeric_limits<double>::denorm_min(), 3, "0.000"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.text, calc::fixedText(c.value, c.decimals));
    }
    EXPECT_EQ(309u, calc::fixedText(std::numeric_limits<double>::max(), 0).size());
    EXPECT_EQ("", calc::fixedText(kInf, 2));
    EXPECT_EQ("", calc::fixedText(std::nan(""), 2));
}

TEST(DoubleText, shortestFixedTextReadsBackWithNoExponent) {
    const std::vector<ShortestCase> cases = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1.5e-7, "0.00000015"},
        {-2.5e-5, "-0.000025"},
        {0.0001, "0.0001"},
        {123456.789, "123456.789"},
        {365695.025, "365695.025"},
        {2.5e15, "2500000000000000"},
        {9007199254740992.0, "9007199254740992"},
        {1e23, "99999999999999991611392"},  // a whole number in full
        {-0.0, "-0"},
    };
    for (const ShortestCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        const std::string text = calc::shortestFixedText(c.value);
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.value, calc::readDouble(text));
    }
    const std::string smallest = calc::shortestFixedText(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ("0." + std::string(323, '0') + "5", smallest);
    EXPECT_EQ("", calc::shortestFixedText(kInf));
    EXPECT_EQ("", calc::shortestFixedText(std::nan("")));
}

TEST(DoubleText, roundsToSignificantDigitsAsPrintfWritesThem) {
    struct Case {
        double value;
        int digits;
        double rounded;
    };
    const std::vector<Case> cases = {
        {166.66649999999998, 15, 166.6665},  // 500 × 33.3333%
        {33.333000000000006, 5, 33.333},
        {1234.5, 2, 1200.0},
        {0.000123456, 3, 0.000123},  // written with an exponent, read back
        {-2.675, 3, -2.67},          // the double is just below 2.675
        {9.5, 1, 10.0},              // a tie of the exact decimal: to the even digit, 1e+01
        {1e300, 17, 1e300},
        {0.1, 0, 0.1},  // fewer digits than one are one
        {0.1, 40, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.digits));
        EXPECT_EQ(c.rounded, calc::roundedToSignificantDigits(c.value, c.digits));
    }
    EXPECT_EQ(kInf, calc::roundedToSignificantDigits(kInf, 15));
    EXPECT_TRUE(std::isnan(calc::roundedToSignificantDigits(std::nan(""), 15)));
}

}  // namespace
