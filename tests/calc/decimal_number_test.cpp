#include "calc/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Digits before and after the point, an exponent, and the double they make.
struct DecimalCase {
    std::string integer;
    std::string fraction;
    std::int64_t power;
    double expected;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << "\"" << c.integer << "." << c.fraction << "\" e" << c.power << ", expected "
        << std::setprecision(17) << c.expected;
}

TEST(DecimalNumber, convertsTheDigitsOnceCorrectlyRounded) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<DecimalCase> cases = {
        {"0003", "", 0, 3},    {"", "0001", 4, 1},
        {"12", "5", -1, 1.25}, {"1", "13", 4, 11'300},  // not 1.13 × 10^4 in doubles
        {"1", "", 400, inf},   {"1", "", -400, 0},
        {"0", "000", 0, 0},    {"17976931348623157", "", 292, std::numeric_limits<double>::max()},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        calc::DecimalNumber number;
        for (const char digit : c.integer) {
            number.addIntegerDigit(digit);
        }
        for (const char digit : c.fraction) {
            number.addFractionDigit(digit);
        }
        number.setPower(c.power);
        EXPECT_TRUE(number.anyDigit());
        EXPECT_EQ(c.expected, number.toDouble());
    }
}

TEST(DecimalNumber, keepsTheSignOfZeroAndCapsTheExponent) {
    calc::DecimalNumber zero;
    zero.setNegative(true);
    EXPECT_FALSE(zero.anyDigit());
    EXPECT_TRUE(std::signbit(zero.toDouble()));
    EXPECT_EQ(calc::kExponentCap, calc::appendExponentDigit(calc::kExponentCap, '9'));
    EXPECT_EQ(123, calc::appendExponentDigit(12, '3'));
}

}  // namespace
