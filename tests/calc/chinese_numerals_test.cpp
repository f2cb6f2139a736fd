#include "calc/chinese_numerals.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::numerals::Unit;

// A character and how the amount reader sorts it.
struct NumeralCase {
    std::u32string character;
    int digit;
    Unit unit;
    int place;
};

void PrintTo(const NumeralCase& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<unsigned long>(c.character[0]) << std::dec << ": digit "
        << c.digit << ", unit " << static_cast<int>(c.unit) << ", place " << c.place;
}

TEST(ChineseNumerals, sortsEachCharacterIntoADigitOrAUnitAtItsPlace) {
    const std::vector<NumeralCase> cases = {
        {U"零", 0, Unit::None, 0},         {U"〇", 0, Unit::None, 0},
        {U"壹", 1, Unit::None, 0},         {U"两", 2, Unit::None, 0},
        {U"貳", 2, Unit::None, 0},         {U"叄", 3, Unit::None, 0},
        {U"玖", 9, Unit::None, 0},         {U"拾", -1, Unit::Ten, 1},
        {U"佰", -1, Unit::Hundred, 2},     {U"千", -1, Unit::Thousand, 3},
        {U"萬", -1, Unit::TenThousand, 4}, {U"億", -1, Unit::HundredMillion, 8},
        {U"圓", -1, Unit::Yuan, 0},        {U"角", -1, Unit::Jiao, -1},
        {U"分", -1, Unit::Fen, -2},        {U"正", -1, Unit::Whole, 0},
        {U"5", -1, Unit::None, 0},         {U"点", -1, Unit::None, 0},
    };
    for (const NumeralCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.digit, calc::numerals::chineseDigit(c.character[0]));
        const Unit unit = calc::numerals::unitOf(c.character[0]);
        EXPECT_EQ(c.unit, unit);
        EXPECT_EQ(c.place, calc::numerals::placeOf(unit));
    }
}

TEST(ChineseNumerals, pointAndMinusSignInNumerals) {
    EXPECT_TRUE(calc::numerals::isChinesePoint(U'点'));
    EXPECT_TRUE(calc::numerals::isChinesePoint(U'點'));
    EXPECT_FALSE(calc::numerals::isChinesePoint(U'.'));
    EXPECT_TRUE(calc::numerals::isMinus(U'负'));
    EXPECT_TRUE(calc::numerals::isMinus(U'負'));
    EXPECT_TRUE(calc::numerals::isMinus(U'-'));
    EXPECT_FALSE(calc::numerals::isMinus(U'+'));
}

}  // namespace
