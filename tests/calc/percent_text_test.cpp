#include "calc/percent_text.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct PercentCase {
    std::string text;
    std::optional<double> expected;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << "text \"" << c.text << "\", expected ";
    if (c.expected) {
        *os << std::setprecision(17) << *c.expected;
    } else {
        *os << "no value";
    }
}

void expectPercent(const std::vector<PercentCase>& cases, const calc::NumberNotation& notation) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.expected, calc::parsePercentText(c.text, notation));
    }
}

TEST(PercentText, percentIsReadStrictlyAsTheWholeText) {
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

TEST(PercentText, percentFollowsTheGivenNotation) {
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

}  // namespace
