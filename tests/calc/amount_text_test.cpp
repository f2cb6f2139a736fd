#include "calc/amount_text.h"
#include "calc/chinese_numerals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of AmountRead. Without it a failed comparison would not show clearly whether the text was
// refused or read as a number.
void PrintTo(const AmountRead& read, std::ostream* os) {
    if (read.refusal) {
        *os << "refused (" << static_cast<int>(*read.refusal) << ")";
    } else {
        *os << std::setprecision(17) << read.value;
    }
}

}  // namespace calc

namespace {

using calc::AmountRefusal;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The text as a failing row names it: its first 40 bytes and its length.
void printText(const std::string& text, std::ostream* os) {
    *os << "text \"" << text.substr(0, 40) << "\" of " << text.size() << " bytes";
}

// The text is a std::string and not a C string because some rows contain a NUL byte, which would
// otherwise end the text early.
struct AmountCase {
    std::string text;
    double expected;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
    printText(c.text, os);
    *os << ", expected " << std::setprecision(17) << c.expected;
}

void expectAmounts(const std::vector<AmountCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(c.expected, calc::parseAmountText(c.text));
    }
}

struct RefusedCase {
    std::string text;
    AmountRefusal expected;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    printText(c.text, os);
    *os << ", expected refusal " << static_cast<int>(c.expected);
}

void expectRefused(const std::vector<RefusedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        EXPECT_EQ(calc::parseAmountText(c.text), c.expected);
    }
}

// An amount in a Chinese document's form and the same amount in figures.
struct FormCase {
    std::string text;
    std::string figures;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    printText(c.text, os);
    *os << ", as the figures \"" << c.figures << "\"";
}

// Characters that show as nothing or as a gap: every space separator, tab, the line and
// paragraph separators, the invisible format characters that leave the order of what is shown
// alone, and the control characters other than line breaks, one byte to four bytes long.
const std::vector<std::string> kInvisible = {
    " ",
    "\u00A0",
    "\u1680",
    "\u2000",
    "\u2005",
    "\u200A",
    "\u202F",
    "\u205F",
    "\u3000",
    "\u200B",
    "\u200C",
    "\u200D",
    "\u200E",
    "\u2060",
    "\u2061",
    "\u2064",
    "\uFEFF",
    "\t",
    "\x01",
    "\x1F",
    "\x7F",
    "\u0080",
    "\u009F",
    "\u2028",
    "\u2029",
    "\u00AD",
    "\u034F",
    "\u180E",
    "\uFE0F",
    "\U000E0041",
    std::string(1, '\0'),
};

// Characters next to which the box may show the digits in another order than they are read.
const std::vector<std::string> kReordering = {
    "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067", "\u2068",
    "\u2069", "\u200F", "\u061C", "\u05D0", "\u0627", "\u0800", "\u08FF",
};

// The pair \r\n is one entry, so it is also tried as a single break. U+0085 belongs here although
// it is a control character, while U+2028 and U+2029 stand among the invisible characters and
// count as gaps.
const std::vector<std::string> kLineBreaks = {"\n", "\r", "\r\n", "\v", "\f", "\u0085"};

TEST(AmountText, amountSkipsEveryInvisibleCharacterWhereverItStands) {
    for (const std::string& gap : kInvisible) {
        // The gap itself would not be visible in a message, so its length and first byte identify
        // it. The cast through unsigned char keeps bytes from 0x80 up from printing as negative
        // numbers where char is signed.
        SCOPED_TRACE(testing::Message() << "gap of " << gap.size() << " bytes, first "
                                        << static_cast<int>(static_cast<unsigned char>(gap[0])));
        // The gap is put at the start, around signs, points and exponent markers, inside the &H
        // prefix and before a unit. Between digits it stands at places that group by three,
        // because a gap elsewhere between digits makes the text several numbers. A text that is
        // nothing but a gap reads as 0.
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

TEST(AmountText, amountWithACharacterThatCanReorderTheDisplayIsRefused) {
    for (const std::string& mark : kReordering) {
        SCOPED_TRACE(testing::Message() << "mark of " << mark.size() << " bytes");
        // The mark is tried first, at both ends and between digits. The last row shows that the
        // whole text is searched: 5abc alone would read as 5, yet a mark after the ignored letters
        // still refuses it.
        expectRefused({
            {mark + "0000003", AmountRefusal::ReorderedDisplay},
            {mark + "3000000" + mark, AmountRefusal::ReorderedDisplay},
            {"12" + mark + "34" + mark + "56", AmountRefusal::ReorderedDisplay},
            {"5abc" + mark, AmountRefusal::ReorderedDisplay},  // even in the rest
        });
    }
}

TEST(AmountText, amountWithALineBreakBetweenTwoFiguresIsRefused) {
    for (const std::string& lineBreak : kLineBreaks) {
        SCOPED_TRACE(testing::Message() << "line break of " << lineBreak.size() << " bytes");
        expectAmounts({
            {"3000000" + lineBreak, 3'000'000},  // one spreadsheet cell
            {lineBreak + "3000000" + lineBreak + lineBreak, 3'000'000},
            {"3000000" + lineBreak + "，", 3'000'000},    // a comma is skipped after it too
            {"3000000" + lineBreak + "\x7F", 3'000'000},  // so is a control character
            // Figures on one line only: a label line above, a note below.
            {"3000000元" + lineBreak + "备注", 3'000'000},
            {"金额（大写）：" + lineBreak + "人民币捌万元整（¥80,000.00）", 80'000},
            {"（单位：元）" + lineBreak + "5000", 5'000},
        });
        expectRefused({
            {"3000000" + lineBreak + "10000", AmountRefusal::SeveralNumbers},
            {"3" + lineBreak + "000" + lineBreak + "000", AmountRefusal::SeveralNumbers},
            {"3000000元" + lineBreak + "备注5", AmountRefusal::SeveralNumbers},
            {"300万" + lineBreak + "5", AmountRefusal::SeveralNumbers},
        });
    }
}

TEST(AmountText, amountGapBetweenDigitsOnlyGroupsThemByThree) {
    expectAmounts({
        {"3 000 000", 3'000'000},
        {"30 000", 30'000},
        {"300\u00A0000.5", 300'000.5},
        {"1 000万", 10'000'000},
        {"3000000 元", 3'000'000},
        {"1 . 5", 1.5},
    });
    expectRefused({
        {"3000000 10000", AmountRefusal::SeveralNumbers},  // two spreadsheet cells
        {"3000000\t10000", AmountRefusal::SeveralNumbers},
        {"3000000,10000", AmountRefusal::SeveralNumbers},  // commas group by three, or part two
        {"3,000,000，10000", AmountRefusal::SeveralNumbers},
        {"1,5", AmountRefusal::CommaAsDecimalMark},  // never a decimal point, nor 15
        {"1,2345", AmountRefusal::CommasNotByThree},
        {"1,0000", AmountRefusal::CommasNotByThree},
        {"10,00,000", AmountRefusal::CommasNotByThree},
        {"1.234.567,89", AmountRefusal::CommaAsDecimalMark},
        {"1.234,56", AmountRefusal::CommaAsDecimalMark},
        {"1 5", AmountRefusal::SeveralNumbers},
        {"1234 567", AmountRefusal::SeveralNumbers},
        {"3 000 00", AmountRefusal::SeveralNumbers},
        {"3 0000", AmountRefusal::SeveralNumbers},
        {"1.5 5", AmountRefusal::SeveralNumbers},
        {"2e1 0", AmountRefusal::SeveralNumbers},
        {"3000000元 10000", AmountRefusal::SeveralNumbers},
        {"叁万元整 5", AmountRefusal::SeveralNumbers},
        {"10万 5", AmountRefusal::SeveralNumbers},
    });
}

TEST(AmountText, amountPartedByAVisibleCharacterThatLooksLikeAGapIsRefused) {
    expectRefused({
        {"3\u2010000", AmountRefusal::SeveralNumbers},  // a hyphen
        {"3\u2065000", AmountRefusal::SeveralNumbers},  // unassigned, by the invisible operators
        {"3\u00A1000", AmountRefusal::SeveralNumbers},
        {"3\u00B7000", AmountRefusal::SeveralNumbers},  // a middle dot is not a decimal point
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
    });
    expectRefused({
        {"¥", AmountRefusal::NoAmount},
        {"¥abc", AmountRefusal::NoAmount},
        {"--¥5", AmountRefusal::StraySign},  // still one sign at most
        {"$5", AmountRefusal::NotRenminbi},  // only the yuan's own sign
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
        {"1e308万", kInf},
        {"1e400万", kInf},
        {"1e-400亿", 0},
    });
    expectRefused({
        // A marker without digits ends the number before the 万, which then counts nothing.
        {"2e万", AmountRefusal::LetterInFigures},
        {"&H10万", AmountRefusal::UnitApart},  // hexadecimal and octal integers take no unit
        {"&O17亿", AmountRefusal::UnitApart},
    });
}

TEST(AmountText, amountIsReadLenientlyAsTheLeadingNumber) {
    expectAmounts({
        {"", 0},
        {" \t ", 0},
        {"-5", -5},
        {"+5", 5},
        {"1,000,000", 1'000'000},  // grouped as the boxes show it
        {"2 000 000", 2'000'000},
        {" \t12\n ", 12},
        {"100000.5", 100'000.5},
        {".5", 0.5},
        {"5.", 5},
    });
    expectRefused({
        {"abc", AmountRefusal::NoAmount},
        {"-", AmountRefusal::NoAmount},
        {".", AmountRefusal::NoAmount},
        {"x5", AmountRefusal::LetterInFigures},
        {"5%", AmountRefusal::Percentage},
        {"10 %", AmountRefusal::Percentage},
        {"1.2.3", AmountRefusal::SeveralNumbers},
        {"--5", AmountRefusal::StraySign},
        {"5(6)", AmountRefusal::SeveralNumbers},  // figures in brackets after figures: two numbers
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
    });
    expectRefused({
        // A marker without digits is a letter touching the figures.
        {"2e", AmountRefusal::LetterInFigures},
        {"2e+", AmountRefusal::LetterInFigures},
        {"2e-x", AmountRefusal::LetterInFigures},
        {"1.5e3x", AmountRefusal::LetterInFigures},
        {"2e6.5", AmountRefusal::SeveralNumbers},
        {"2ee6", AmountRefusal::LetterInFigures},
    });
}

// The forms of Chinese documents read as exactly the value of the same amount in figures.
TEST(AmountText, amountInChineseUnitsAndNumeralsReadsAsTheSameFigures) {
    const std::vector<FormCase> forms = {
        {"1亿2千万", "120000000"},
        {"3千万", "30000000"},
        {"3百万", "3000000"},
        {"2万5千3百", "25300"},
        {"1.5万", "15000"},
        {"1万亿", "1e12"},
        {"1亿2345万6789", "123456789"},
        {"1万2345", "12345"},  // the figure reaches down from the place below 万
        {"1万0005", "10005"},
        {"10万零5", "100005"},
        {"1亿2万", "100020000"},
        {"三百万", "3000000"},
        {"叁佰万元整", "3000000"},
        {"人民币壹万元整", "10000"},
        {"壹仟贰佰叁拾肆元伍角陆分", "1234.56"},
        {"壹佰圆伍角", "100.5"},
        {"一万零五百", "10500"},
        {"两千", "2000"},
        {"十五万", "150000"},
        {"一百十五", "115"},
        {"二十五", "25"},
        {"壹拾万壹仟", "101000"},
        {"壹万零壹亿", "1000100000000"},
        {"柒万亿零陆仟玖佰伍拾万", "7000069500000"},
        {"壹仟元零伍分", "1000.05"},
        {"伍角", "0.5"},
        {"3元5角", "3.5"},
        {"零元整", "0"},
        {"负壹仟元整", "-1000"},
        {"-三百万", "-3000000"},
        {"叁佰萬圓正", "3000000"},  // traditional forms
        {"二〇二六", "2026"},
        {"三点五万", "35000"},
        {"零点五万", "5000"},
        {"300万元", "3000000"},
        {"1,234.56元", "1234.56"},
        {"1万万", "1e8"},  // a run multiplies up
        {"RMB 3,000,000", "3000000"},
        {"rmb3000000", "3000000"},
        {"CNY 3000000", "3000000"},
        {"人民币：3000000", "3000000"},
        {"人民币¥3,000,000.00", "3000000"},
        {"¥-人民币5", "-5"},
        {"人民币壹万元整（小写：¥10,000.00）", "10000"},
        {"人民币壹万元整(小写:10000)", "10000"},
        {"叁佰万元整（3,000,000元）", "3000000"},
    };
    for (const FormCase& form : forms) {
        SCOPED_TRACE(testing::PrintToString(form));
        const calc::AmountRead figures = calc::parseAmountText(form.figures);
        ASSERT_FALSE(figures.refusal);
        EXPECT_EQ(calc::parseAmountText(form.text), figures.value);
    }
}

TEST(AmountText, amountWrittenAmbiguouslyIsRefusedNotGuessed) {
    expectRefused({
        {"10万5", AmountRefusal::BareFigureAfterUnit},   // 100,005 or 105,000
        {"一万五", AmountRefusal::BareFigureAfterUnit},  // 15,000 spoken, 10,005 to some
        {"5万5", AmountRefusal::BareFigureAfterUnit},
        {"一千五", AmountRefusal::BareFigureAfterUnit},
        {"三百五", AmountRefusal::BareFigureAfterUnit},
        {"一千五万", AmountRefusal::BareFigureAfterUnit},
        {"1万2e3", AmountRefusal::BareFigureAfterUnit},
        {"1亿5", AmountRefusal::BareFigureAfterUnit},
        {"3元5", AmountRefusal::BareFigureAfterUnit},  // 三块五
        {"5角5", AmountRefusal::BareFigureAfterUnit},
        {"1万23456", AmountRefusal::BareFigureAfterUnit},  // reaches past the place below 万
        {"万千", AmountRefusal::UnitsOutOfOrder},
        {"3十2百", AmountRefusal::UnitsOutOfOrder},
        {"1万12千", AmountRefusal::UnitsOutOfOrder},
        {"1万2万", AmountRefusal::UnitsOutOfOrder},
        {"1亿万", AmountRefusal::UnitsOutOfOrder},
        {"1.5万3千", AmountRefusal::UnitsOutOfOrder},
        {"3元2万", AmountRefusal::UnitsOutOfOrder},
        {"5分6角", AmountRefusal::UnitsOutOfOrder},
        {"5角元", AmountRefusal::UnitsOutOfOrder},
        {"3元角", AmountRefusal::UnitWithoutFigure},
        {"1万零千", AmountRefusal::UnitWithoutFigure},
        {"万", AmountRefusal::UnitWithoutFigure},
        {"万5", AmountRefusal::UnitWithoutFigure},
        {"百万", AmountRefusal::UnitWithoutFigure},
        {"¥万元", AmountRefusal::UnitWithoutFigure},
        {"人民币壹万元整（小写：¥10,001.00）", AmountRefusal::CapitalsDisagree},
        {"叁佰万元整(300万5)", AmountRefusal::BareFigureAfterUnit},
        {"叁万元整伍", AmountRefusal::SeveralNumbers},
        {"2e3万5", AmountRefusal::SeveralNumbers},
        {"人民币壹万元整（小写：¥10,000.00）5", AmountRefusal::SeveralNumbers},
    });
}

// Each text that was read as another number than the one shown is now read as shown, or refused.
TEST(AmountText, amountPastedFromCaseFilesIsReadAsShown) {
    // The last three rows hold characters between correct groups of three that show as nothing or
    // as a gap, so they are skipped and the digits join to 3,000,000.
    expectAmounts({
        {"1亿2千万", 120'000'000},
        {"3千万", 30'000'000},
        {"3百万", 3'000'000},
        {"三百万", 3'000'000},
        {"3\u2028000\u2028000", 3'000'000},
        {"3\u00AD000\u00AD000", 3'000'000},
        {"3\u034F000\u180E000", 3'000'000},
    });
    // After U+202E the digits 0000003 are displayed from right to left as 3000000, while the
    // stored order would read as 3. Refusing avoids choosing between the two.
    expectRefused({
        {"10万5", AmountRefusal::BareFigureAfterUnit},
        {"3\u061C000\u061C000", AmountRefusal::ReorderedDisplay},
        {"\u202E0000003", AmountRefusal::ReorderedDisplay},
        {"\u20663000000\u2069", AmountRefusal::ReorderedDisplay},
        {"3000000\n10000", AmountRefusal::SeveralNumbers},
    });
}

// Reads each text as its amount, with the words around it skipped and noted.
void expectReadPastWords(const std::vector<AmountCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        const calc::AmountRead read = calc::parseAmountText(c.text);
        EXPECT_EQ(c.expected, read);
        EXPECT_TRUE(read.readPastWords);
    }
}

TEST(AmountText, amountIsReadPastTheFigureFreeWordsAroundIt) {
    expectReadPastWords({
        {"大写人民币伍拾万元整(¥500,000)", 500'000},
        {"大寫人民幣12,000元整", 12'000},
        {"医疗费365 695.02元", 365'695.02},
        {"预算金额:1,322,675.00元", 1'322'675},
        {"金额：10000元", 10'000},
        {"\"3,000,000\"", 3'000'000},  // a quoted spreadsheet cell
        {"“3,000,000”", 3'000'000},
        {"合计 3000000", 3'000'000},
        {"3000000元（含税）", 3'000'000},
        {"负债5万", 50'000},           // 负 before a word is part of it
        {"叁万元整（含税）", 30'000},  // brackets without an amount are words
        {"人民幣大寫伍萬貳仟伍佰圓整(小寫¥52500.00)", 52'500},
    });
}

TEST(AmountText, amountWithoutWordsSaysNothingWasSkipped) {
    for (const std::string text : {"3000000", "¥3,000,000", "人民币壹万元整（小写：¥10,000.00）",
                                   " -5 ", "¥-5元整 ", "RMB 3,000,000元整", "5¥", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(calc::parseAmountText(text).readPastWords);
    }
}

TEST(AmountText, amountWithASecondNumberInItsWordsIsRefused) {
    expectRefused({
        {"10万元至50万元", AmountRefusal::SeveralNumbers},  // ranges
        {"10-50万元", AmountRefusal::SeveralNumbers},
        {"3000～5000", AmountRefusal::SeveralNumbers},
        {"800 万元、800 万元及 400 万元", AmountRefusal::SeveralNumbers},  // lists
        {"100万和200万", AmountRefusal::SeveralNumbers},
        {"500，600", AmountRefusal::SeveralNumbers},  // a Chinese comma between ASCII figures
        {"1，000", AmountRefusal::SeveralNumbers},
        {"18.56666元≈18.57元", AmountRefusal::SeveralNumbers},  // formulas
        {"3000万元×3‰", AmountRefusal::SeveralNumbers},
        {"100=50+50", AmountRefusal::SeveralNumbers},
        {"4,047,060,465.86 | 2,696,335,930.80", AmountRefusal::SeveralNumbers},  // table rows
        {"289546、52", AmountRefusal::SeveralNumbers},     // a mark where the point belongs
        {"1.234.567", AmountRefusal::CommaAsDecimalMark},  // points grouping by three
        {"1.2.3.4", AmountRefusal::SeveralNumbers},        // more than one decimal point
        {"第3项500元第4项600元", AmountRefusal::SeveralNumbers},
        {"500元（另3000元）", AmountRefusal::SeveralNumbers},
        {"廿万或卅万", AmountRefusal::SeveralNumbers},
        {"10万,5000", AmountRefusal::SeveralNumbers},  // a comma after a unit ends the amount
        {"三万，五千", AmountRefusal::SeveralNumbers},
    });
}

TEST(AmountText, amountWithAUnitApartFromItsFiguresIsRefused) {
    expectRefused({
        {"金额（万元）123.45", AmountRefusal::UnitApart},
        {"单位：万元 123.45", AmountRefusal::UnitApart},
        {"123.45（万元）", AmountRefusal::UnitApart},
        {"3000000 备注：元", AmountRefusal::UnitApart},
        {"万 5", AmountRefusal::UnitApart},
        {"万5", AmountRefusal::UnitWithoutFigure},  // right before it: a unit counting nothing
    });
}

// The words' scan keeps its own list of the characters that may matter, for speed; every
// numeral and unit the reader knows must be on it, or a word holding one would be skipped.
TEST(AmountText, amountWithAnyNumeralOrUnitInItsWordsIsRefused) {
    const auto utf8 = [](char32_t c) {
        std::string text;
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
        return text;
    };
    int numerals = 0;
    for (char32_t c = 0x3000; c <= 0x9FFF; ++c) {
        const calc::numerals::Unit unit = calc::numerals::unitOf(c);
        const bool counts =
            calc::numerals::chineseDigit(c) >= 0 || calc::numerals::tensNumeral(c) >= 0 ||
            (unit != calc::numerals::Unit::None && unit != calc::numerals::Unit::Whole);
        if (!counts) {
            continue;
        }
        ++numerals;
        const std::string text = "500元 附注" + utf8(c);
        SCOPED_TRACE(text);
        EXPECT_TRUE(calc::parseAmountText(text).refusal.has_value());
    }
    EXPECT_GT(numerals, 40);  // the scan above met the numerals at all
}

TEST(AmountText, amountInAnotherCurrencyIsNotRenminbi) {
    for (const std::string text : {
             "USD 1,234,567.89",
             "usd5",
             "US$5",
             "$5",
             "＄5",
             "HK$ 300",
             "NT$300",
             "£300,000",
             "€5",
             "₩5000",
             "5円",
             "300 EUR",
             "5美元",
             "美元壹佰贰拾叁万元",
             "5港元",
             "5港币",
             "100欧元",
             "5英镑",
             "5日元",
             "新台币5",
             "澳门元5",
             "5韩元",
             "5美分",
             "MOP 5",
             "5卢布",
             "盧布5",
             "5法郎",
             "5加元",
             "5便士",
             "台币5",
             "臺幣5",
             "5韓元",
             "5歐元",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc::parseAmountText(text), AmountRefusal::NotRenminbi);
    }
    EXPECT_EQ(calc::parseAmountText("THUSDAY 5"), 5);  // a code inside a word is none
}

TEST(AmountText, amountWhollyInBracketsIsRefusedAsAnAccountsNegative) {
    expectRefused({
        {"（1,234.56）", AmountRefusal::BracketedAmount},
        {"(500)", AmountRefusal::BracketedAmount},
        {"( 500 )", AmountRefusal::BracketedAmount},
        {"(¥500)", AmountRefusal::BracketedAmount},
        {"金额(500元)", AmountRefusal::BracketedAmount},
    });
    expectReadPastWords({{"(金额 500)", 500}});  // the brackets hold a label too
}

TEST(AmountText, amountWithALetterInsideItsFiguresIsRefused) {
    expectRefused({
        {"一拾万O九拾八元二角", AmountRefusal::LetterInFigures},  // a Latin O for 零
        {"3O00", AmountRefusal::LetterInFigures},
        {"10o5", AmountRefusal::LetterInFigures},
        {"1l000", AmountRefusal::LetterInFigures},
        {"3e5x6", AmountRefusal::LetterInFigures},
    });
    expectAmounts({{"3e6", 3e6}, {"&HFF", 255}});  // the number's own notation
}

TEST(AmountText, amountSignStandsRightBeforeItsAmount) {
    expectAmounts({
        {"负5", -5},
        {"负 ¥5", -5},
        {"金额：负伍佰元整", -500},
        {"负壹仟元整", -1000},
    });
    expectRefused({
        {"-", AmountRefusal::NoAmount},  // no figure at all
        {"-abc", AmountRefusal::NoAmount},
        {"--5", AmountRefusal::StraySign},
        {"+-5", AmountRefusal::StraySign},
        {"- 金额 5", AmountRefusal::StraySign},
    });
}

// The forms documents write that a reader of figures alone would miss.
TEST(AmountText, amountAsDocumentsWriteIt) {
    expectAmounts({
        {"柒仟玖佰捌拾贰元零角叁分整", 7'982.03},
        {"壹元零角零分", 1},
        {"叁元零分", 3},
        {"廿万", 200'000},
        {"卅万", 300'000},
        {"俩万", 20'000},
        {"廿五", 25},
        {"一百廿", 120},
        {"人民币壹万元整(小写10000)", 10'000},  // 小写 without a colon
        {"人民币壹万元整（小寫：10,000.00）", 10'000},
        {"10,000.00（人民币壹万元整）", 10'000},  // figures first, capitals after
        {"10,000.00(大写：壹万元整)", 10'000},
    });
    expectRefused({
        {"3元零分5角", AmountRefusal::UnitsOutOfOrder},
        {"人民幣大寫伍萬貳仟圓整(小寫¥52500.00)", AmountRefusal::CapitalsDisagree},
        {"10,000.00（人民币贰万元整）", AmountRefusal::CapitalsDisagree},
        {"10,000.00(大写：壹万零壹元)", AmountRefusal::CapitalsDisagree},
        {"大写：伍万叁仟贰佰元整 小写：53,201.00", AmountRefusal::CapitalsDisagree},
    });
    // The figures after their label without brackets, either way round; a unit in brackets.
    expectReadPastWords({
        {"大写：伍万叁仟贰佰元整 小写：53,200.00", 53'200},
        {"小写：53,200.00 大写：伍万叁仟贰佰元整", 53'200},
        {"5000（元）", 5'000},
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
        {"&O17", 15},
        {"&o17", 15},
        {"&O", 0},
        {" & H 1 0", 16},
    });
    expectRefused({
        {"&Hg", AmountRefusal::LetterInFigures},
        {"&HFz", AmountRefusal::LetterInFigures},
        {"&X1", AmountRefusal::LetterInFigures},  // no prefix: a letter touching the figure
        {"&", AmountRefusal::NoAmount},
        {"&O18", AmountRefusal::SeveralNumbers},
        {"-&H10", AmountRefusal::StraySign},  // the prefix takes no sign
        {"1&H10", AmountRefusal::SeveralNumbers},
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
        {"2\u3000000", 2'000},              // ideographic space
        {"２ｅ３", 2'000},
        {"２Ｄ３", 2'000},
        {"＆Ｈｆｆ", 255},
        {"＆ｏ１７", 15},
        {"12元", 12},
    });
    EXPECT_EQ(calc::parseAmountText("１０％"), AmountRefusal::Percentage);
}

TEST(AmountText, amountStopsAtAnInvalidByteSequence) {
    expectRefused(
        {{"12\xFF"
          "3",
          AmountRefusal::SeveralNumbers}});  // a figure after the invalid byte
    expectAmounts({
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
        {"1.79769313486231e308", 1.79769313486231e308},  // fifteen digits, the most it takes
        {"1e-310", 1e-310},                              // subnormal, still a value
        {"&H" + std::string(300, 'F'), kInf},
        {"0.000000000000000000000000000001e30", 1},
        {"100000000000000000000000000000e-29", 1},
    });
}

TEST(AmountText, amountOfThirtyTwoThousandCharactersIsRead) {
    // The longest text a box holds; leading zeros, digits and trailing text all at that length.
    EXPECT_EQ(7, calc::parseAmountText(std::string(32'767, '0') + "7"));
    EXPECT_EQ(kInf, calc::parseAmountText("9" + std::string(32'767, '0')));
    EXPECT_EQ(calc::parseAmountText(std::string(32'767, '9')), AmountRefusal::TooManyDigits);
    EXPECT_EQ(5, calc::parseAmountText("5元" + std::string(32'767, 'x')));
    EXPECT_EQ(1, calc::parseAmountText("1" + std::string(32'767, ' ')));
    EXPECT_EQ(0.5, calc::parseAmountText("0." + std::string(32'767, ',') + "5"));
    EXPECT_EQ(1, calc::parseAmountText("0." + std::string(32'766, '0') + "1e32767"));
    EXPECT_EQ(1.5, calc::parseAmountText("1.5" + std::string(32'767, '0')));
    // A page longer than a line edit's default limit, its amount at the very end.
    std::string page;
    for (int i = 0; i < 12'000; ++i) {
        page += "评估值";
    }
    EXPECT_EQ(12'345'678, calc::parseAmountText(page + "12,345,678元"));
}

// A refusal that names the word it is for, as the tip shows it.
struct NamedCase {
    std::string text;
    AmountRefusal expected;
    std::string word;
};

void PrintTo(const NamedCase& c, std::ostream* os) {
    printText(c.text, os);
    *os << ", expected refusal " << static_cast<int>(c.expected) << " naming \"" << c.word << "\"";
}

void expectNamed(const std::vector<NamedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        const calc::AmountRead read = calc::parseAmountText(c.text);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(read.word, c.word);
    }
}

TEST(AmountText, amountWithABoundOrEstimateBesideItIsRefusedNamingTheWord) {
    expectNamed({
        {"标的额近800万元", AmountRefusal::Bound, "近"},
        {"损失超过12亿元", AmountRefusal::Bound, "超过"},
        {"工程款50万元以上", AmountRefusal::Bound, "以上"},
        {"不超过30万元", AmountRefusal::Bound, "不超过"},
        {"不低于5万元", AmountRefusal::Bound, "不低于"},
        {"收费3000元起", AmountRefusal::Bound, "起"},
        {"欠款10万余元", AmountRefusal::Bound, "余"},
        {"约300万元", AmountRefusal::Bound, "约"},
        {"约合人民币300万元", AmountRefusal::Bound, "约合"},
        {"约为：¥300万", AmountRefusal::Bound, "约"},
        {"逾5000元", AmountRefusal::Bound, "逾"},
        {"5000多元", AmountRefusal::Bound, "多"},
        {"5000元左右", AmountRefusal::Bound, "左右"},
        {"“3000元”以下", AmountRefusal::Bound, "以下"},
        {"高达【126.5】万元", AmountRefusal::Bound, "高达"},
    });
    // The same characters inside other words are words: 最近, 送达, 多次, 余额, 起诉.
    expectReadPastWords({
        {"最近支付5000元", 5'000},
        {"送达5000元", 5'000},
        {"5000元，多次催讨", 5'000},
        {"5000元余额", 5'000},
        {"5000元，以上费用由被告承担", 5'000},  // 以上 after a comma: "the above"
        {"约定金额：5000元", 5'000},
    });
}

TEST(AmountText, amountThatIsARateOrAPercentageIsRefused) {
    expectRefused({
        {"租金85元/平方米", AmountRefusal::Rate},
        {"每件30元", AmountRefusal::Rate},
        {"120元/人/天", AmountRefusal::Rate},
        {"30元/天", AmountRefusal::Rate},
        {"500元/天", AmountRefusal::Rate},
        {"每月租金3000元", AmountRefusal::Rate},
        {"单价：85元", AmountRefusal::Rate},
        {"85元每平方米", AmountRefusal::Rate},
        {"增长12.5%", AmountRefusal::Percentage},
        {"10%", AmountRefusal::Percentage},
        {"1000‰", AmountRefusal::Percentage},
        {"5‱", AmountRefusal::Percentage},
        {"百分之五", AmountRefusal::Percentage},
        {"千分之三", AmountRefusal::Percentage},
        {"占百分之五十", AmountRefusal::Percentage},
    });
}

TEST(AmountText, amountFollowedByAWordThatIsNoYuanIsRefusedNamingIt) {
    expectNamed({
        {"300万泰铢", AmountRefusal::NotRenminbi, "泰铢"},
        {"300万越南盾", AmountRefusal::NotRenminbi, "越南盾"},
        {"3,000,000 dollars", AmountRefusal::NotRenminbi, "dollars"},
        {"300万 AED", AmountRefusal::NotRenminbi, "AED"},
        {"3000000 NOK", AmountRefusal::NotRenminbi, "NOK"},
        {"5美元", AmountRefusal::NotRenminbi, "美元"},
        {"300W", AmountRefusal::UnitUnclear, "W"},
        {"3k", AmountRefusal::UnitUnclear, "k"},
        {"300万人", AmountRefusal::UnitUnclear, "人"},
        {"12abc", AmountRefusal::UnitUnclear, "abc"},
        {"12 abc", AmountRefusal::UnitUnclear, "abc"},
        {"5" + std::string(40, 'x'), AmountRefusal::UnitUnclear, std::string(16, 'x')},
    });
    expectAmounts({
        {"五毛", 0.5},  // 毛 is 角, 块 is 元, as people say them
        {"3000块", 3'000},
        {"三千块五毛", 3'000.5},
        {"5000 yuan", 5'000},
        {"5000 RMB", 5'000},
        {"5000人民币", 5'000},
        {"5000。", 5'000},
        {"300万，另付", 3'000'000},
        {"5000（含税）", 5'000},
        {"5000\n备注：无", 5'000},
    });
}

TEST(AmountText, amountWithALetterTouchingItsFiguresIsRefused) {
    expectRefused({
        {"l00000", AmountRefusal::LetterInFigures},  // a lower-case L for 1
        {"1,OOO", AmountRefusal::LetterInFigures},
        {"100O", AmountRefusal::LetterInFigures},
        {"S000", AmountRefusal::LetterInFigures},
        {"C.58万元", AmountRefusal::LetterInFigures},  // an option's label
        {"1O0000", AmountRefusal::LetterInFigures},
    });
    EXPECT_EQ(calc::parseAmountText("RMB5000"), 5'000);
    expectReadPastWords({
        {"Audit fee 5000", 5'000},  // a word beginning like a currency code
        {"THUSDAY 5", 5},
    });
}

TEST(AmountText, amountInDigitsOfAnotherStyleIsRefusedNeverReadAsZero) {
    expectRefused({
        {"𝟑𝟎𝟎𝟎𝟎𝟎𝟎", AmountRefusal::OtherDigits},      // mathematical bold
        {"𝟹𝟶𝟶", AmountRefusal::OtherDigits},          // monospace
        {"٣٠٠", AmountRefusal::OtherDigits},          // Arabic-Indic
        {"३००", AmountRefusal::OtherDigits},          // Devanagari
        {"金额：๓๐๐元", AmountRefusal::OtherDigits},  // Thai
    });
    expectRefused({{"\xE0\x80\xB5", AmountRefusal::NoAmount}});  // an overlong '5' is no digit
    EXPECT_EQ(calc::parseAmountText("12\xE0\x80\xB5"), 12);
}

TEST(AmountText, amountNumeralsThatBelongToWordsAreWords) {
    expectReadPastWords({
        {"收款人李四，人民币叁仟元整（¥3,000.00）", 3'000},
        {"第二期款项：人民币15,000元", 15'000},
        {"二审改判赔偿4.8万元", 48'000},
        {"2025年6月30日前支付人民币86万元", 860'000},
        {"第3项 500元", 500},
        {"500元（第二期）", 500},
        {"合计十项 500", 500},
        {"一次性支付人民币5万元", 50'000},
        {"双方一致同意赔偿5000元", 5'000},
        {"统一收取5000元", 5'000},
        {"1号楼维修费5000元", 5'000},
        {"共36期，合计5000元", 5'000},
        {"李四交来5000元", 5'000},
        {"5000元。万一逾期", 5'000},
        {"三方确认费用5000元", 5'000},
        {"二〇二五年三月支付5000元", 5'000},
        {"赔偿300万，2025年6月30日前付清", 3'000'000},  // never 3,002,025
        {"一、被告支付原告人民币10万元；", 100'000},    // the number of a list's item
        {"（二）鉴定费5000元", 5'000},
        {"1、本金5000元", 5'000},
        {"借条：今借到张三人民币伍万元整（¥50,000.00），于2024年12月31日前归还。", 50'000},
        {"判决被告于本判决生效之日起十日内支付借款本金50000元", 50'000},
    });
    expectRefused({
        {"网球拍一副", AmountRefusal::NotAnAmount},
        {"王五", AmountRefusal::NotAnAmount},
        {"第一", AmountRefusal::NotAnAmount},
        {"2025年6月30日", AmountRefusal::NotAnAmount},
        {"3笔", AmountRefusal::NotAnAmount},
        {"一审", AmountRefusal::NotAnAmount},
        {"唯一", AmountRefusal::NotAnAmount},
        {"289546、52", AmountRefusal::SeveralNumbers},  // a figure after the mark: no list
        {"(50)", AmountRefusal::BracketedAmount},
    });
    expectAmounts({
        {"五元", 5},  // after no surname: an amount
        {"人民币五万元", 50'000},
        {"三点五万元", 35'000},
    });
}

TEST(AmountText, amountSpokenAsAnEstimateIsRefused) {
    expectRefused({
        {"七八千元", AmountRefusal::Estimate},
        {"两三万", AmountRefusal::Estimate},
        {"三四十万", AmountRefusal::Estimate},
        {"一两百元", AmountRefusal::Estimate},
        {"十七八万", AmountRefusal::Estimate},
    });
    expectAmounts({{"二〇二六", 2026}, {"一二三四", 1234}});  // figures written numeral by numeral
}

TEST(AmountText, amountWithMoreDigitsThanADoubleHoldsIsRefusedNeverRounded) {
    expectRefused({
        {"110101199003071234", AmountRefusal::TooManyDigits},  // an identity number
        {"9007199254740993", AmountRefusal::TooManyDigits},
        {"1234567890123456", AmountRefusal::TooManyDigits},
        {"0.1234567890123456", AmountRefusal::TooManyDigits},
        {"1.7976931348623157e308", AmountRefusal::TooManyDigits},
    });
    expectAmounts({
        {"123456789012345", 123'456'789'012'345},  // fifteen: exact
        {"1234567890.12345", 1'234'567'890.12345},
        {"1000000000000000000", 1e18},  // one significant digit
        {"1.5万亿", 1.5e12},
    });
}

TEST(AmountText, amountOfWordsOnlyIsNoAmount) {
    expectRefused({
        {"评估价值", AmountRefusal::NoAmount},
        {"面议", AmountRefusal::NoAmount},
        {"人民币 元整（¥ ）", AmountRefusal::NoAmount},
        {"Infinity", AmountRefusal::NoAmount},
        {"¥", AmountRefusal::NoAmount},
        {"NaN", AmountRefusal::NoAmount},
    });
    expectAmounts({{"", 0}, {" ", 0}, {"\u200B", 0}, {"\n", 0}});  // nothing written
}

TEST(AmountText, amountInATemplatesMarksIsReadThroughThem) {
    expectAmounts({
        {"人民币【伍万元整】（¥【50,000.00】）", 50'000},
        {"【126.5】万元", 1'265'000},
        {"人民币〖叁仟〗元", 3'000},
        {"[5000]元", 5'000},
        {"金额（小写）：5000元", 5'000},
    });
}

}  // namespace

// Typed figures take a shortcut past the full reader; on every text it takes, and on the texts
// it only just leaves, it reads what the full reader reads.
TEST(AmountText, plainFiguresReadAsTheFullReaderReadsThem) {
    expectAmounts({{"3", 3},
                   {"3000000", 3000000},
                   {"1,234,567.89", 1234567.89},
                   {"999999999999999", 999999999999999},
                   {"0.1", 0.1},
                   {"12345678901.2345", 12345678901.2345}});
    const std::vector<std::string> edges{"9999999999999999",
                                         "99999999999999.99",
                                         "1,2345",
                                         "12,34",
                                         ",123",
                                         "123,",
                                         "1.",
                                         ".5",
                                         "1.234",
                                         "1.234,5",
                                         "0,000",
                                         "000123",
                                         "1,000,00",
                                         "1234,567",
                                         "1,,000",
                                         "",
                                         "0.000000000000001",
                                         "1,000.5,1"};
    std::vector<std::string> texts = edges;
    // Every text of up to six characters of 0, 7, comma and point.
    constexpr std::string_view alphabet = "07,.";
    std::vector<std::string> shorter{""};
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : shorter) {
            for (const char c : alphabet) {
                longer.push_back(text + c);
            }
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc::parseAmountTextInFull(text), calc::parseAmountText(text));
    }
}
