#include "calc/capital_numerals.h"

#include "calc/amount_text.h"
#include "calc/fee_schedule.h"
#include "calc/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calc::capitalNumerals;

struct Case {
    double yuan;
    std::optional<std::string> expected;  // no value: the amount cannot be named
};

void PrintTo(const Case& c, std::ostream* os) {
    os->precision(17);
    *os << c.yuan;
}

class CapitalNumerals : public ::testing::TestWithParam<Case> {};

TEST_P(CapitalNumerals, namesTheAmountToTheFen) {
    EXPECT_EQ(capitalNumerals(GetParam().yuan), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {10'000, "壹万元整"},
                             {1'000'500, "壹佰万零伍佰元整"},
                             {105'500, "壹拾万伍仟伍佰元整"},
                             {100'000'000, "壹亿元整"},
                             {0, "零元整"},
                             {3'337, "叁仟叁佰叁拾柒元整"},
                             {10, "壹拾元整"},  // 壹 is kept before 拾, as on a cheque
                             {110, "壹佰壹拾元整"},
                         }));

// A run of zeros between two written digits reads as one 零, within a group of four or across.
INSTANTIATE_TEST_SUITE_P(ZeroGaps, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {1'001, "壹仟零壹元整"},
                             {1'010, "壹仟零壹拾元整"},
                             {10'010, "壹万零壹拾元整"},
                             {1'010'000, "壹佰零壹万元整"},
                             {100'000'010, "壹亿零壹拾元整"},
                             {100'001'000, "壹亿零壹仟元整"},  // a whole group of zeros skipped
                             {100'100'001, "壹亿零壹拾万零壹元整"},
                             {1'000'000'001, "壹拾亿零壹元整"},
                             {1'000'000'010'000, "壹万亿零壹万元整"},
                             {1'000'010'000'000, "壹万亿零壹仟万元整"},  // the group of 亿 empty
                             {1'000'000'000'000'001, "壹仟万亿零壹元整"},
                         }));

// The zeros that end a count of 万 or 亿 are not read when the next place holds a digit.
INSTANTIATE_TEST_SUITE_P(GroupEnds, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {101'000, "壹拾万壹仟元整"},
                             {1'001'000, "壹佰万壹仟元整"},
                             {10'001'000, "壹仟万壹仟元整"},
                             {20'000'000, "贰仟万元整"},
                             {1'100'000'000, "壹拾壹亿元整"},
                         }));

// 亿 is the largest unit; beyond 10^12 its count is written with 万.
INSTANTIATE_TEST_SUITE_P(GroupUnits, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {1'000'000'000'000, "壹万亿元整"},
                             {1'000'100'000'000, "壹万零壹亿元整"},
                             {1'100'000'000'000, "壹万壹仟亿元整"},
                             {1'234'567'800'000'000, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌亿元整"},
                             {1'234'567'890'123'456,
                              "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌亿玖仟零壹拾贰万叁仟肆佰伍拾陆元整"},
                         }));

// 角 and 分 are written; 整 only where there is neither; an empty 角 between 元 and 分 is 零.
INSTANTIATE_TEST_SUITE_P(Fen, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {250.25, "贰佰伍拾元贰角伍分"},
                             {1'000.05, "壹仟元零伍分"},
                             {1'234.56, "壹仟贰佰叁拾肆元伍角陆分"},
                             {10.5, "壹拾元伍角"},
                             {0.5, "伍角"},
                             {0.05, "伍分"},
                             {0.4, "肆角"},
                             {100'000'000.01, "壹亿元零壹分"},
                         }));

// Finer amounts are rounded to the 分 from the double's exact value, an exact half away from
// zero.
INSTANTIATE_TEST_SUITE_P(Rounding, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {0.004, "零元整"},
                             {0.006, "壹分"},      // rounds up to a 分 alone
                             {0.125, "壹角叁分"},  // exactly a half 分
                             {0.375, "叁角捌分"},
                             {2.675, "贰元陆角柒分"},  // the double is just below 2.675
                             {1.005, "壹元整"},        // just below as well, so it rounds down
                             {75.15, "柒拾伍元壹角伍分"},
                             {33.333333333333336, "叁拾叁元叁角叁分"},
                             {999.995, "壹仟元整"},
                             {0.49999999999999994, "伍角"},
                             {99'999'999.999, "壹亿元整"},
                         }));

INSTANTIATE_TEST_SUITE_P(Negatives, CapitalNumerals,
                         ::testing::ValuesIn(std::vector<Case>{
                             {-50, "负伍拾元整"},
                             {-0.5, "负伍角"},
                             {-0.004, "零元整"},  // rounds to 0: never 负零元整
                             {-0.0, "零元整"},
                             {-1'000'500, "负壹佰万零伍佰元整"},
                             {-0.125, "负壹角叁分"},
                         }));

INSTANTIATE_TEST_SUITE_P(
    Limit, CapitalNumerals,
    ::testing::ValuesIn(std::vector<Case>{
        {9'999'999'999'999'998,
         "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾捌元整"},
        {-9'999'999'999'999'998,
         "负玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾捌元整"},
        {1e16, std::nullopt},
        {9'999'999'999'999'999.0, std::nullopt},  // the nearest double is 10^16
        {-1e16, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    }));

// What a reader of the numerals takes from them: the value, and for each digit written (1–9,
// in order) how many 零 stand right before it.
struct Reading {
    std::int64_t value = 0;
    std::vector<int> digits;
    std::vector<int> zerosBefore;
    int trailingZeros = 0;
};

// Reads capital numerals the way a person adds them up: each digit times the place unit after
// it, a count closed by 万, and everything before 亿 multiplied by 10^8. No value for text that
// is not digits and units between an optional 负 and 元整.
std::optional<Reading> readBack(std::string_view text) {
    constexpr std::array<std::string_view, 10> kDigits{"零", "壹", "贰", "叁", "肆",
                                                       "伍", "陆", "柒", "捌", "玖"};
    constexpr std::string_view kEnd = "元整";
    bool negative = false;
    if (text.starts_with("负")) {
        negative = true;
        text.remove_prefix(std::string_view("负").size());
    }
    if (!text.ends_with(kEnd) || text.size() % 3 != 0) {
        return std::nullopt;
    }
    text.remove_suffix(kEnd.size());
    if (text == "零") {
        return negative ? std::nullopt : std::optional<Reading>(Reading{});
    }

    Reading reading;
    std::int64_t beforeYi = 0;
    std::int64_t wan = 0;
    std::int64_t count = 0;  // below 万
    std::int64_t digit = 0;  // waiting for its place unit
    int zeros = 0;
    for (std::size_t at = 0; at < text.size(); at += 3) {
        const std::string_view ch = text.substr(at, 3);
        std::int64_t place = 0;
        if (ch == "拾") {
            place = 10;
        } else if (ch == "佰") {
            place = 100;
        } else if (ch == "仟") {
            place = 1000;
        }
        if (ch == kDigits[0]) {
            ++zeros;
        } else if (place != 0) {
            if (digit == 0) {
                return std::nullopt;
            }
            count += digit * place;
            digit = 0;
        } else if (ch == "万") {
            if (count + digit == 0) {
                return std::nullopt;
            }
            wan += (count + digit) * 10'000;
            count = digit = 0;
        } else if (ch == "亿") {
            if (wan + count + digit == 0) {
                return std::nullopt;
            }
            beforeYi = (beforeYi + wan + count + digit) * 100'000'000;
            wan = count = digit = 0;
        } else {
            int d = 1;
            while (d < 10 && ch != kDigits[static_cast<std::size_t>(d)]) {
                ++d;
            }
            if (d == 10 || digit != 0) {
                return std::nullopt;
            }
            digit = d;
            reading.digits.push_back(d);
            reading.zerosBefore.push_back(zeros);
            zeros = 0;
        }
    }
    reading.trailingZeros = zeros;
    reading.value = beforeYi + wan + count + digit;
    if (negative) {
        reading.value = -reading.value;
    }
    return reading;
}

// Whether a 零 belongs between two written digits at places high > low (powers of ten) with
// only zeros between them: yes for a gap inside a group of four places (1,001) or reaching into
// a lower group (1,000,500; 100,001,000), no when the zeros only end the upper group (101,000).
bool zeroBetween(int high, int low) {
    if (high - low == 1) {
        return false;
    }
    const int groupBottom = high / 4 * 4;
    return low >= groupBottom || low < groupBottom - 1;
}

// Amounts below 10^16 with many zeros, so that every arrangement of gaps turns up; above 2^53
// only even integers are doubles, so those are made even.
std::vector<std::int64_t> sampleAmounts(std::size_t howMany) {
    std::mt19937_64 random(20261222);
    std::vector<std::int64_t> amounts;
    for (std::size_t i = 0; i < howMany; ++i) {
        const auto places = static_cast<int>(random() % 16) + 1;
        std::int64_t n = static_cast<std::int64_t>(random() % 9) + 1;
        for (int p = 1; p < places; ++p) {
            n = n * 10 + (random() % 2 == 0 ? 0 : static_cast<std::int64_t>(random() % 10));
        }
        if (n > (std::int64_t{1} << 53)) {
            n -= n % 2;
        }
        amounts.push_back(i % 2 == 0 ? n : -n);
    }
    return amounts;
}

TEST(CapitalNumerals, readsBackAsTheSameAmountWithOneZeroPerGap) {
    for (const std::int64_t n : sampleAmounts(5000)) {
        SCOPED_TRACE(n);
        const double yuan = static_cast<double>(n);
        ASSERT_EQ(static_cast<std::int64_t>(yuan), n);
        const std::optional<std::string> numerals = capitalNumerals(yuan);
        ASSERT_TRUE(numerals.has_value());
        SCOPED_TRACE(*numerals);
        const std::optional<Reading> reading = readBack(*numerals);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(reading->value, n);
        // The reader takes at most fifteen significant digits, which a double holds exactly.
        std::int64_t significant = n < 0 ? -n : n;
        while (significant != 0 && significant % 10 == 0) {
            significant /= 10;
        }
        if (significant < 1'000'000'000'000'000) {
            EXPECT_EQ(calc::parseAmountText(*numerals), yuan);
        } else {
            EXPECT_EQ(calc::parseAmountText(*numerals), calc::AmountRefusal::TooManyDigits);
        }

        // The written digits are the non-zero decimal digits of n, highest first.
        std::vector<int> digits;
        std::vector<int> places;
        std::int64_t rest = n < 0 ? -n : n;
        for (int place = 0; rest != 0; ++place, rest /= 10) {
            if (rest % 10 != 0) {
                digits.insert(digits.begin(), static_cast<int>(rest % 10));
                places.insert(places.begin(), place);
            }
        }
        ASSERT_EQ(reading->digits, digits);
        EXPECT_EQ(reading->zerosBefore.front(), 0);
        EXPECT_EQ(reading->trailingZeros, 0);
        for (std::size_t i = 1; i < places.size(); ++i) {
            EXPECT_EQ(reading->zerosBefore[i], zeroBetween(places[i - 1], places[i]) ? 1 : 0)
                << "before the digit at 10^" << places[i];
        }
    }
}

// The amount reader reads the numerals back as the amount they name, to the 分, at every bound
// of the schedule, by the base and by the fee, and a yuan and a 分 either side of it.
TEST(CapitalNumerals, readBackAtEveryBandBoundAndEitherSide) {
    std::vector<double> bounds;
    for (const calc::FeeBand& band : calc::feeBands()) {
        for (const double bound : {band.lowerBase, band.upperBase, band.lowerFee, band.upperFee}) {
            if (std::isfinite(bound)) {
                bounds.push_back(bound);
            }
        }
    }
    ASSERT_GE(bounds.size(), 20u);
    for (const double bound : bounds) {
        for (const double step : {-1.0, -0.01, 0.0, 0.01, 1.0}) {
            const double yuan = bound + step;
            const double expected = calc::roundHalfEven(yuan, 2);
            SCOPED_TRACE(testing::Message() << std::setprecision(17) << yuan);
            const std::optional<std::string> numerals = capitalNumerals(yuan);
            ASSERT_TRUE(numerals.has_value());
            SCOPED_TRACE(*numerals);
            EXPECT_EQ(calc::parseAmountText(*numerals), expected);
            EXPECT_EQ(calc::parseAmountText(*numerals),
                      calc::parseAmountText(calc::formatFigure(yuan, 2)));
        }
    }
}

}  // namespace
