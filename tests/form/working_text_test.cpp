// The working of a recalculation as the amount boxes' tooltip shows it, row by row: the mode,
// the known amount typed key by key, the markup and the share, and every line of the tip.

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::CalculatorForm;

/// What the tip says of an amount of zero yuan in capital numerals.
const std::string none = "零元整";

struct WorkingCase {
    const char* name;
    InputMode mode;
    std::string known;
    std::string markup;
    std::string share;
    std::vector<std::string> lines;
};

void PrintTo(const WorkingCase& c, std::ostream* out) {
    *out << c.name << ": " << c.known << ", markup " << c.markup << ", share " << c.share;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Working : public testing::TestWithParam<WorkingCase> {};

TEST_P(Working, explainsEveryStepThenTheCapitals) {
    const WorkingCase& c = GetParam();
    CalculatorForm form;
    form.selectMode(c.mode);
    const AmountBox known = form::amount(c.mode).box;
    // Typed key by key, then the fields, each change reported as a window reports it.
    std::array<std::string, 3> boxes{"0", "0", "0"};
    boxes[static_cast<std::size_t>(known)].clear();
    std::string markup = "100";
    std::string share = "10";
    const auto screen = [&] {
        return form::ScreenTexts{{boxes[0], boxes[1], boxes[2]}, markup, share};
    };
    for (const char key : c.known) {
        boxes[static_cast<std::size_t>(known)] += key;
        form.amountChanged(known, screen());
    }
    markup = c.markup;
    share = c.share;
    form.percentChanged(screen());
    EXPECT_EQ(c.lines, linesOf(form.workingTip()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Working,
    testing::Values(
        WorkingCase{
            "base, band 1: a negative base costs nothing",
            InputMode::FromBase,
            "-5",
            "100",
            "10",
            {"计费基数：-5 元", "第 1 档（0 元及以下）：不收费", "标准收费取整到元：0 元",
             "加成 100%：0 × 100% = 0 元", "司法评估费：0 元", "分成比例 10%：0 × 10% = 0 元",
             "到手金额：0 元", "", "计费基数（大写）：负伍元整", "司法评估费（大写）：" + none,
             "到手金额（大写）：" + none}},
        WorkingCase{
            "base, band 2: the minimum fee",
            InputMode::FromBase,
            "50000",
            "100",
            "10",
            {"计费基数：50,000 元", "第 2 档（10 万元以下）：最低收费 500 元",
             "标准收费取整到元：500 元", "加成 100%：500 × 100% = 500 元", "司法评估费：500 元",
             "分成比例 10%：500 × 10% = 50 元", "到手金额：50 元", "", "计费基数（大写）：伍万元整",
             "司法评估费（大写）：伍佰元整", "到手金额（大写）：伍拾元整"}},
        WorkingCase{
            "base, band 3: 500.5 rounds to even before the markup",
            InputMode::FromBase,
            "100100",
            "100",
            "10",
            {"计费基数：100,100 元", "第 3 档（10 万元以上至 100 万元）：100,100 × 0.5% = 500.5 元",
             "标准收费取整到元：500.5 → 500 元", "加成 100%：500 × 100% = 500 元",
             "司法评估费：500 元", "分成比例 10%：500 × 10% = 50 元", "到手金额：50 元", "",
             "计费基数（大写）：壹拾万零壹佰元整", "司法评估费（大写）：伍佰元整",
             "到手金额（大写）：伍拾元整"}},
        WorkingCase{
            "base, band 3: the fee and the in-hand amount rounded for their boxes",
            InputMode::FromBase,
            "100200",
            "150",
            "30",
            {"计费基数：100,200 元", "第 3 档（10 万元以上至 100 万元）：100,200 × 0.5% = 501 元",
             "标准收费取整到元：501 元", "加成 150%：501 × 150% = 751.5 元",
             "司法评估费取整到元：751.5 → 752 元", "分成比例 30%：751.5 × 30% = 225.45 元",
             "到手金额取整到元：225.45 → 225 元", "", "计费基数（大写）：壹拾万零贰佰元整",
             "司法评估费（大写）：柒佰伍拾贰元整", "到手金额（大写）：贰佰贰拾伍元肆角伍分"}},
        WorkingCase{"base, band 4",
                    InputMode::FromBase,
                    "3000000",
                    "100",
                    "10",
                    {"计费基数：3,000,000 元",
                     "第 4 档（100 万元以上至 1,000 万元）：3,000,000 × 0.25% + 2,500 = 10,000 元",
                     "标准收费取整到元：10,000 元", "加成 100%：10,000 × 100% = 10,000 元",
                     "司法评估费：10,000 元", "分成比例 10%：10,000 × 10% = 1,000 元",
                     "到手金额：1,000 元", "", "计费基数（大写）：叁佰万元整",
                     "司法评估费（大写）：壹万元整", "到手金额（大写）：壹仟元整"}},
        WorkingCase{"base, band 5",
                    InputMode::FromBase,
                    "20000000",
                    "100",
                    "10",
                    {"计费基数：20,000,000 元",
                     "第 5 档（1,000 万元以上至 5,000 万元）：20,000,000 × 0.12% + 15,500 "
                     "= 39,500 元",
                     "标准收费取整到元：39,500 元", "加成 100%：39,500 × 100% = 39,500 元",
                     "司法评估费：39,500 元", "分成比例 10%：39,500 × 10% = 3,950 元",
                     "到手金额：3,950 元", "", "计费基数（大写）：贰仟万元整",
                     "司法评估费（大写）：叁万玖仟伍佰元整", "到手金额（大写）：叁仟玖佰伍拾元整"}},
        WorkingCase{"base, band 6",
                    InputMode::FromBase,
                    "80000000",
                    "100",
                    "10",
                    {"计费基数：80,000,000 元",
                     "第 6 档（5,000 万元以上至 1 亿元）：80,000,000 × 0.04% + 55,500 = 87,500 元",
                     "标准收费取整到元：87,500 元", "加成 100%：87,500 × 100% = 87,500 元",
                     "司法评估费：87,500 元", "分成比例 10%：87,500 × 10% = 8,750 元",
                     "到手金额：8,750 元", "", "计费基数（大写）：捌仟万元整",
                     "司法评估费（大写）：捌万柒仟伍佰元整", "到手金额（大写）：捌仟柒佰伍拾元整"}},
        WorkingCase{
            "base, band 7",
            InputMode::FromBase,
            "200000000",
            "100",
            "10",
            {"计费基数：200,000,000 元",
             "第 7 档（1 亿元以上）：200,000,000 × 0.01% + 85,500 = 105,500 元",
             "标准收费取整到元：105,500 元", "加成 100%：105,500 × 100% = 105,500 元",
             "司法评估费：105,500 元", "分成比例 10%：105,500 × 10% = 10,550 元",
             "到手金额：10,550 元", "", "计费基数（大写）：贰亿元整",
             "司法评估费（大写）：壹拾万伍仟伍佰元整", "到手金额（大写）：壹万零伍佰伍拾元整"}},
        WorkingCase{
            "base, band 7: a base too large for the capital numerals",
            InputMode::FromBase,
            "1e17",
            "100",
            "10",
            // Beyond 2^53 a double holds no exact yuan: the base is near the figure, not it.
            {"计费基数：约 100,000,000,000,000,000 元",
             "第 7 档（1 亿元以上）：100,000,000,000,000,000 × 0.01% + 85,500 ≈ "
             "10,000,000,085,500 元",
             "标准收费取整到元：10,000,000,085,500 元",
             "加成 100%：10,000,000,085,500 × 100% = 10,000,000,085,500 元",
             "司法评估费：10,000,000,085,500 元",
             "分成比例 10%：10,000,000,085,500 × 10% = 1,000,000,008,550 元",
             "到手金额：1,000,000,008,550 元", "", "计费基数（大写）：金额过大，无法用大写书写",
             "司法评估费（大写）：壹拾万亿零捌万伍仟伍佰元整",
             "到手金额（大写）：壹万亿零捌仟伍佰伍拾元整"}},
        WorkingCase{
            "fee, band 7: a base beyond 2^53 yuan is about the figure",
            InputMode::FromFee,
            "1000000000000000",
            "100",
            "10",
            {"司法评估费：1,000,000,000,000,000 元",
             "加成 100%：1,000,000,000,000,000 ÷ 100% = 1,000,000,000,000,000 元",
             "第 7 档（1 亿元以上；标准收费 95,500 元以上）："
             "(1,000,000,000,000,000 − 85,500) ÷ 0.01% ≈ 9,999,999,999,144,998,912 元",
             "计费基数：约 9,999,999,999,144,998,912 元",
             "分成比例 10%：1,000,000,000,000,000 × 10% = 100,000,000,000,000 元",
             "到手金额：100,000,000,000,000 元", "", "计费基数（大写）：金额过大，无法用大写书写",
             "司法评估费（大写）：壹仟万亿元整", "到手金额（大写）：壹佰万亿元整"}},
        WorkingCase{"base beyond 2^53 yuan: about its capitals",
                    InputMode::FromBase,
                    "9999999999999990",
                    "100",
                    "10",
                    {"计费基数：约 9,999,999,999,999,990 元",
                     "第 7 档（1 亿元以上）：9,999,999,999,999,990 × 0.01% + 85,500 ≈ "
                     "1,000,000,085,500 元",
                     "标准收费取整到元：1,000,000,085,500 元",
                     "加成 100%：1,000,000,085,500 × 100% = 1,000,000,085,500 元",
                     "司法评估费：1,000,000,085,500 元",
                     "分成比例 10%：1,000,000,085,500 × 10% = 100,000,008,550 元",
                     "到手金额：100,000,008,550 元", "",
                     "计费基数（大写）：约玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰"
                     "玖拾元整",
                     "司法评估费（大写）：壹万亿零捌万伍仟伍佰元整",
                     "到手金额（大写）：壹仟亿零捌仟伍佰伍拾元整"}},
        WorkingCase{
            "fee, band 1",
            InputMode::FromFee,
            "0",
            "100",
            "10",
            {"司法评估费：0 元", "加成 100%：0 ÷ 100% = 0 元",
             "第 1 档（0 元及以下；标准收费 0 元及以下）：计费基数按 0 元计", "计费基数：0 元",
             "分成比例 10%：0 × 10% = 0 元", "到手金额：0 元", "", "计费基数（大写）：" + none,
             "司法评估费（大写）：" + none, "到手金额（大写）：" + none}},
        WorkingCase{
            "fee, band 2: any fee up to the minimum comes from a base of 1",
            InputMode::FromFee,
            "300",
            "200",
            "10",
            {"司法评估费：300 元", "加成 200%：300 ÷ 200% = 150 元",
             "第 2 档（10 万元以下；标准收费 500 元以下）：计费基数按 1 元计", "计费基数：1 元",
             "分成比例 10%：300 × 10% = 30 元", "到手金额：30 元", "", "计费基数（大写）：壹元整",
             "司法评估费（大写）：叁佰元整", "到手金额（大写）：叁拾元整"}},
        WorkingCase{"fee, band 3",
                    InputMode::FromFee,
                    "10000",
                    "200",
                    "10",
                    {"司法评估费：10,000 元", "加成 200%：10,000 ÷ 200% = 5,000 元",
                     "第 3 档（10 万元以上至 100 万元；标准收费 500 元以上至 5,000 元）："
                     "5,000 ÷ 0.5% = 1,000,000 元",
                     "计费基数：1,000,000 元", "分成比例 10%：10,000 × 10% = 1,000 元",
                     "到手金额：1,000 元", "", "计费基数（大写）：壹佰万元整",
                     "司法评估费（大写）：壹万元整", "到手金额（大写）：壹仟元整"}},
        WorkingCase{"fee, band 4: figures with a tail quoted to the cent",
                    InputMode::FromFee,
                    "10000",
                    "150",
                    "10",
                    {"司法评估费：10,000 元", "加成 150%：10,000 ÷ 150% ≈ 6,666.67 元",
                     "第 4 档（100 万元以上至 1,000 万元；标准收费 5,000 元以上至 "
                     "27,500 元）：(6,666.67 − 2,500) ÷ 0.25% ≈ 1,666,666.67 元",
                     "计费基数取整到元：1,666,666.67 → 1,666,667 元",
                     "分成比例 10%：10,000 × 10% = 1,000 元", "到手金额：1,000 元", "",
                     "计费基数（大写）：壹佰陆拾陆万陆仟陆佰陆拾柒元整",
                     "司法评估费（大写）：壹万元整", "到手金额（大写）：壹仟元整"}},
        WorkingCase{"fee, band 5",
                    InputMode::FromFee,
                    "39500",
                    "100",
                    "10",
                    {"司法评估费：39,500 元", "加成 100%：39,500 ÷ 100% = 39,500 元",
                     "第 5 档（1,000 万元以上至 5,000 万元；标准收费 27,500 元以上至 "
                     "75,500 元）：(39,500 − 15,500) ÷ 0.12% = 20,000,000 元",
                     "计费基数：20,000,000 元", "分成比例 10%：39,500 × 10% = 3,950 元",
                     "到手金额：3,950 元", "", "计费基数（大写）：贰仟万元整",
                     "司法评估费（大写）：叁万玖仟伍佰元整", "到手金额（大写）：叁仟玖佰伍拾元整"}},
        WorkingCase{"fee, band 6",
                    InputMode::FromFee,
                    "87500",
                    "100",
                    "10",
                    {"司法评估费：87,500 元", "加成 100%：87,500 ÷ 100% = 87,500 元",
                     "第 6 档（5,000 万元以上至 1 亿元；标准收费 75,500 元以上至 95,500 "
                     "元）：(87,500 − 55,500) ÷ 0.04% = 80,000,000 元",
                     "计费基数：80,000,000 元", "分成比例 10%：87,500 × 10% = 8,750 元",
                     "到手金额：8,750 元", "", "计费基数（大写）：捌仟万元整",
                     "司法评估费（大写）：捌万柒仟伍佰元整", "到手金额（大写）：捌仟柒佰伍拾元整"}},
        WorkingCase{
            "fee, band 7",
            InputMode::FromFee,
            "105500",
            "100",
            "10",
            {"司法评估费：105,500 元", "加成 100%：105,500 ÷ 100% = 105,500 元",
             "第 7 档（1 亿元以上；标准收费 95,500 元以上）：(105,500 − 85,500) ÷ "
             "0.01% = 200,000,000 元",
             "计费基数：200,000,000 元", "分成比例 10%：105,500 × 10% = 10,550 元",
             "到手金额：10,550 元", "", "计费基数（大写）：贰亿元整",
             "司法评估费（大写）：壹拾万伍仟伍佰元整", "到手金额（大写）：壹万零伍佰伍拾元整"}},
        WorkingCase{"in-hand amount, band 2",
                    InputMode::FromGain,
                    "20",
                    "100",
                    "10",
                    {"到手金额：20 元", "分成比例 10%：20 ÷ 10% = 200 元", "司法评估费：200 元",
                     "加成 100%：200 ÷ 100% = 200 元",
                     "第 2 档（10 万元以下；标准收费 500 元以下）：计费基数按 1 元计",
                     "计费基数：1 元", "", "计费基数（大写）：壹元整",
                     "司法评估费（大写）：贰佰元整", "到手金额（大写）：贰拾元整"}},
        WorkingCase{
            "in-hand amount, band 3: the fee shown rounded, worked on unrounded",
            InputMode::FromGain,
            "1001",
            "100",
            "30",
            {"到手金额：1,001 元", "分成比例 30%：1,001 ÷ 30% ≈ 3,336.67 元",
             "司法评估费取整到元：3,336.67 → 3,337 元", "加成 100%：3,336.67 ÷ 100% ≈ 3,336.67 元",
             "第 3 档（10 万元以上至 100 万元；标准收费 500 元以上至 5,000 元）："
             "3,336.67 ÷ 0.5% ≈ 667,333.33 元",
             "计费基数取整到元：667,333.33 → 667,333 元", "",
             "计费基数（大写）：陆拾陆万柒仟叁佰叁拾叁元整",
             "司法评估费（大写）：约叁仟叁佰叁拾陆元陆角柒分", "到手金额（大写）：壹仟零壹元整"}},
        WorkingCase{
            "in-hand amount with decimals: the fee exact, without ≈",
            InputMode::FromGain,
            "333.33",
            "100",
            "10",
            {"到手金额：333.33 元", "分成比例 10%：333.33 ÷ 10% = 3,333.3 元",
             "司法评估费取整到元：3,333.3 → 3,333 元", "加成 100%：3,333.3 ÷ 100% = 3,333.3 元",
             "第 3 档（10 万元以上至 100 万元；标准收费 500 元以上至 5,000 元）："
             "3,333.3 ÷ 0.5% = 666,660 元",
             "计费基数：666,660 元", "", "计费基数（大写）：陆拾陆万陆仟陆佰陆拾元整",
             "司法评估费（大写）：叁仟叁佰叁拾叁元叁角", "到手金额（大写）：叁佰叁拾叁元叁角叁分"}},
        WorkingCase{"in-hand amount, band 4",
                    InputMode::FromGain,
                    "1000",
                    "150",
                    "10",
                    {"到手金额：1,000 元", "分成比例 10%：1,000 ÷ 10% = 10,000 元",
                     "司法评估费：10,000 元", "加成 150%：10,000 ÷ 150% ≈ 6,666.67 元",
                     "第 4 档（100 万元以上至 1,000 万元；标准收费 5,000 元以上至 "
                     "27,500 元）：(6,666.67 − 2,500) ÷ 0.25% ≈ 1,666,666.67 元",
                     "计费基数取整到元：1,666,666.67 → 1,666,667 元", "",
                     "计费基数（大写）：壹佰陆拾陆万陆仟陆佰陆拾柒元整",
                     "司法评估费（大写）：壹万元整", "到手金额（大写）：壹仟元整"}}),
    [](const testing::TestParamInfo<WorkingCase>& info) {
        // The row's description in camel case, as a test name must be.
        std::string name;
        bool capital = true;
        for (const char* each = info.param.name; *each != '\0'; ++each) {
            const auto c = static_cast<unsigned char>(*each);
            if (std::isalnum(c) == 0) {
                capital = true;
            } else {
                name += capital ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
                capital = false;
            }
        }
        return name + "_" + std::to_string(info.index);
    });

}  // namespace
