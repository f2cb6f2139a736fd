#include "calc/fee_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <vector>

namespace {

struct ScheduleCase {
    double input;
    double expected;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << std::setprecision(17) << "input " << c.input << ", expected " << c.expected;
}

// Relative tolerance for results that carry ordinary double rounding error.
void expectNear(double expected, double actual) {
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-12 + 1e-9);
}

TEST(FeeSchedule, feeFollowsEachBandAndItsUpperBoundBelongsToIt) {
    const std::vector<ScheduleCase> cases = {
        {-5, 0},
        {0, 0},       // band 1 holds 0 itself
        {0.01, 500},  // just above 0: the minimum fee
        {50'000, 500},
        {100'000, 500},  // the upper bound belongs to band 2
        {100'001, 500.005},
        {100'100, 500.5},
        {1'000'000, 5'000},       // band 3 at its top
        {1'000'001, 5'000.0025},  // band 4 starts from the same fee
        {3'000'000, 10'000},
        {10'000'000, 27'500},
        {10'000'001, 27'500.0012},
        {50'000'000, 75'500},
        {50'000'001, 75'500.0004},
        {100'000'000, 95'500},
        {100'000'001, 95'500.0001},
        {200'000'000, 105'500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("base: " + testing::PrintToString(c));
        expectNear(c.expected, calc::scheduleFee(c.input));
    }
}

TEST(FeeSchedule, halfYuanFeesComeOutAsExactHalves) {
    // The callers round these halves to even, so they must not drift by a bit either way.
    EXPECT_EQ(500.5, calc::scheduleFee(100'100));
    EXPECT_EQ(501.5, calc::scheduleFee(100'300));
}

TEST(FeeSchedule, baseFollowsEachInverseBandAndItsUpperBoundBelongsToIt) {
    const std::vector<ScheduleCase> cases = {
        {-1, 0},
        {0, 0},
        {0.01, 1},  // the minimum fee answers with the base 1
        {300, 1},
        {500, 1},
        {500.005, 100'001},
        {600, 120'000},
        {5'000, 1'000'000},
        {5'000.0025, 1'000'001},
        {10'000, 3'000'000},
        {27'500, 10'000'000},
        {27'500.0012, 10'000'001},
        {75'500, 50'000'000},
        {75'500.0004, 50'000'001},
        {95'500, 100'000'000},
        {95'500.0001, 100'000'001},
        {105'500, 200'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("fee: " + testing::PrintToString(c));
        expectNear(c.expected, calc::scheduleBase(c.input));
    }
}

TEST(FeeSchedule, baseUndoesFeeAboveTheMinimumAndGivesOneBelowIt) {
    const std::vector<double> bases = {100'000.5,  100'001,     345'678,     999'999,    1'000'000,
                                       1'000'001,  7'654'321,   10'000'000,  12'345'678, 50'000'000,
                                       73'000'000, 100'000'000, 100'000'001, 2e9,        1e12};
    for (double base : bases) {
        SCOPED_TRACE(testing::Message() << "base " << base);
        expectNear(base, calc::scheduleBase(calc::scheduleFee(base)));
    }
    for (double base : {0.01, 1.0, 50'000.0, 99'999.99, 100'000.0}) {
        SCOPED_TRACE(testing::Message() << "base " << base);
        EXPECT_EQ(1, calc::scheduleBase(calc::scheduleFee(base)));
    }
}

TEST(FeeSchedule, bandsAreContinuousAndTestedInOrder) {
    const auto bands = calc::feeBands();
    ASSERT_EQ(7u, bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "band " << bands[i].number);
        EXPECT_EQ(static_cast<int>(i) + 1, bands[i].number);
        EXPECT_EQ(&bands[i], &calc::bandForBase(bands[i].upperBase));
        EXPECT_EQ(&bands[i], &calc::bandForFee(bands[i].upperFee));
        if (i + 1 < bands.size()) {
            EXPECT_EQ(bands[i].upperBase, bands[i + 1].lowerBase);
            EXPECT_EQ(bands[i].upperFee, bands[i + 1].lowerFee);
            EXPECT_EQ(bands[i].upperFee, calc::scheduleFee(bands[i].upperBase));
        }
    }
}

TEST(FeeSchedule, nonFiniteInputsStayNonFinite) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(calc::scheduleFee(nan)));
    EXPECT_TRUE(std::isnan(calc::scheduleBase(nan)));
    EXPECT_EQ(7, calc::bandForBase(nan).number);
    EXPECT_EQ(7, calc::bandForFee(nan).number);
    EXPECT_EQ(inf, calc::scheduleFee(inf));
    EXPECT_EQ(inf, calc::scheduleBase(inf));
    EXPECT_EQ(0, calc::scheduleFee(-inf));
    EXPECT_EQ(0, calc::scheduleBase(-inf));
}

}  // namespace
