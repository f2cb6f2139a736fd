#include "form/statement.h"

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::LineKind;
using form::StatementField;

constexpr std::string_view version = "1.0.0";

/// The working of one recalculation as the window runs it: a mode, the known amount typed into
/// its box, the two percentage fields.
calc::Working workingOf(InputMode mode, std::string_view known, std::string_view markup,
                        std::string_view share) {
    form::CalculatorForm calculator;
    if (mode != InputMode::FromBase) {
        calculator.selectMode(mode);
    }
    form::ScreenTexts screen{{"0", "0", "0"}, markup, share};
    const AmountBox box = form::amount(mode).box;
    screen.boxes[static_cast<std::size_t>(box)] = known;
    calculator.amountChanged(box, screen);
    const std::optional<calc::Working> working = calculator.working();
    EXPECT_TRUE(working.has_value()) << known;
    return working.value_or(calc::Working{});
}

std::vector<std::string> textLines(const form::Statement& statement) {
    std::vector<std::string> lines;
    for (const form::StatementLine& each : statement.lines) {
        lines.push_back(form::lineText(each));
    }
    return lines;
}

/// The lines of a statement from the first of `kind` on, `count` of them.
std::vector<std::string> linesFrom(const form::Statement& statement, std::string_view first,
                                   std::size_t count) {
    const std::vector<std::string> lines = textLines(statement);
    const auto at = std::find(lines.begin(), lines.end(), first);
    if (at == lines.end()) {
        return {};
    }
    return {at, at + static_cast<std::ptrdiff_t>(
                         std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - at)))};
}

TEST(Statement, givesEveryLineOfThePageInOrder) {
    form::StatementFields fields;
    fields[static_cast<std::size_t>(StatementField::CaseNumber)] = "（2026）京01司鉴字第12号";
    fields[static_cast<std::size_t>(StatementField::Client)] = "北京市第一中级人民法院";
    fields[static_cast<std::size_t>(StatementField::Date)] = "2026年12月25日";
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), fields, {}, version);
    const std::vector<std::string> expected{
        "司法评估费计算单",
        "编号/案号：（2026）京01司鉴字第12号",
        "委托人：北京市第一中级人民法院",
        "评估（鉴定）机构：____________________",
        "委托事项：____________________",
        "收费依据：____________________",
        "一、收费标准",
        "计费方法：差额定率累进",
        "档次  计费额度  费率  本次适用",
        "第 1 档  0 元及以下  不收费",
        "第 2 档  10 万元以下  最低收费 500 元",
        "第 3 档  10 万元以上至 100 万元  0.5%",
        "第 4 档  100 万元以上至 1,000 万元  0.25%  √",
        "第 5 档  1,000 万元以上至 5,000 万元  0.12%",
        "第 6 档  5,000 万元以上至 1 亿元  0.04%",
        "第 7 档  1 亿元以上  0.01%",
        "二、已知条件",
        "已知金额：计费基数 3,000,000 元",
        "加成：100%",
        "分成比例：10%",
        "三、计算过程",
        "计费基数：3,000,000 元",
        "第 4 档（100 万元以上至 1,000 万元）：3,000,000 × 0.25% + 2,500 = 10,000 元",
        "标准收费取整到元：10,000 元",
        "加成 100%：10,000 × 100% = 10,000 元",
        "司法评估费：10,000 元",
        "分成比例 10%：10,000 × 10% = 1,000 元",
        "到手金额：1,000 元",
        "四、计算结果",
        "计费基数：人民币叁佰万元整（小写：¥3,000,000元）",
        "司法评估费：人民币壹万元整（小写：¥10,000元）",
        "到手金额：人民币壹仟元整（小写：¥1,000元）",
        "备注：____________________",
        "日期：2026年12月25日",
        "经办人（签字）：____________________",
        "机构（盖章）：____________________",
        "本计算单由 Velqor 1.0.0 生成",
    };
    EXPECT_EQ(expected, textLines(statement));
    EXPECT_EQ(LineKind::Title, statement.lines.front().kind);
    EXPECT_EQ(LineKind::Footnote, statement.lines.back().kind);
}

/// One recalculation and what the statement says of it.
struct AmountsCase {
    std::string_view name;
    InputMode mode;
    std::string_view known;
    std::string_view markup;
    std::string_view share;
    int band;                          ///< the band marked as used
    std::vector<std::string> inputs;   ///< the three lines after 二、已知条件
    std::vector<std::string> amounts;  ///< the three lines after 四、计算结果
};

void PrintTo(const AmountsCase& c, std::ostream* out) {
    *out << c.name << ": " << c.known << ", markup " << c.markup << ", share " << c.share;
}

class StatementAmounts : public testing::TestWithParam<AmountsCase> {};

TEST_P(StatementAmounts, stateTheInputsTheBandAndTheAmountsInWordsAndFigures) {
    const AmountsCase& c = GetParam();
    const form::Statement statement =
        form::makeStatement(workingOf(c.mode, c.known, c.markup, c.share), {}, {}, version);
    std::vector<int> marked;
    for (const form::StatementLine& each : statement.lines) {
        if (each.marked) {
            ASSERT_EQ(LineKind::ScheduleRow, each.kind);
            marked.push_back(std::stoi(each.cells[0].substr(std::string_view("第 ").size())));
        }
    }
    EXPECT_EQ(std::vector<int>{c.band}, marked);
    std::vector<std::string> inputs = linesFrom(statement, "二、已知条件", 4);
    ASSERT_EQ(4u, inputs.size());
    EXPECT_EQ(c.inputs, std::vector<std::string>(inputs.begin() + 1, inputs.end()));
    std::vector<std::string> amounts = linesFrom(statement, "四、计算结果", 4);
    ASSERT_EQ(4u, amounts.size());
    EXPECT_EQ(c.amounts, std::vector<std::string>(amounts.begin() + 1, amounts.end()));
}

const AmountsCase amountsCases[] = {
    {"zeroBaseInTheFirstBand",
     InputMode::FromBase,
     "0",
     "100",
     "10",
     1,
     {"已知金额：计费基数 0 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币零元整（小写：¥0元）", "司法评估费：人民币零元整（小写：¥0元）",
      "到手金额：人民币零元整（小写：¥0元）"}},
    {"minimumFeeInTheSecondBand",
     InputMode::FromBase,
     "5万",
     "100",
     "5",
     2,
     {"已知金额：计费基数 50,000 元", "加成：100%", "分成比例：5%"},
     {"计费基数：人民币伍万元整（小写：¥50,000元）", "司法评估费：人民币伍佰元整（小写：¥500元）",
      "到手金额：人民币贰拾伍元整（小写：¥25元）"}},
    {"fractionalBaseKeptAsRead",
     InputMode::FromBase,
     "200000.5",
     "150",
     "10",
     3,
     {"已知金额：计费基数 200,000.5 元", "加成：150%", "分成比例：10%"},
     {"计费基数：人民币贰拾万元伍角（小写：¥200,000.5元）",
      "司法评估费：人民币壹仟伍佰元整（小写：¥1,500元）",
      "到手金额：人民币壹佰伍拾元整（小写：¥150元）"}},
    {"feeKnownWithMarkupAndShare",
     InputMode::FromFee,
     "10000",
     "150",
     "30",
     4,
     {"已知金额：司法评估费 10,000 元", "加成：150%", "分成比例：30%"},
     {"计费基数：人民币壹佰陆拾陆万陆仟陆佰陆拾柒元整（小写：¥1,666,667元）",
      "司法评估费：人民币壹万元整（小写：¥10,000元）",
      "到手金额：人民币叁仟元整（小写：¥3,000元）"}},
    {"gainKnownGivesAYiBase",
     InputMode::FromGain,
     "1亿",
     "200",
     "90",
     7,
     {"已知金额：到手金额 100,000,000 元", "加成：200%", "分成比例：90%"},
     {"计费基数：人民币伍仟伍佰肆拾柒亿零伍拾伍万伍仟伍佰伍拾陆元整（小写：¥554,700,555,556元）",
      "司法评估费：人民币壹亿壹仟壹佰壹拾壹万壹仟壹佰壹拾壹元整（小写：¥111,111,111元）",
      "到手金额：人民币壹亿元整（小写：¥100,000,000元）"}},
    {"baseInTheFifthBandWithAFractionalShare",
     InputMode::FromBase,
     "20000000",
     "100",
     "7.5",
     5,
     {"已知金额：计费基数 20,000,000 元", "加成：100%", "分成比例：7.5%"},
     {"计费基数：人民币贰仟万元整（小写：¥20,000,000元）",
      "司法评估费：人民币叁万玖仟伍佰元整（小写：¥39,500元）",
      "到手金额：人民币贰仟玖佰陆拾叁元整（小写：¥2,963元）"}},
    {"tooLargeForCapitals",
     InputMode::FromBase,
     "1e17",
     "100",
     "10",
     7,
     {"已知金额：计费基数 100,000,000,000,000,000 元", "加成：100%", "分成比例：10%"},
     {"计费基数：金额过大，无法用大写书写（小写：¥100,000,000,000,000,000元）",
      "司法评估费：人民币壹拾万亿零捌万伍仟伍佰元整（小写：¥10,000,000,085,500元）",
      "到手金额：人民币壹万亿零捌仟伍佰伍拾元整（小写：¥1,000,000,008,550元）"}},
    // The known amount as read, to the 分 in words and with every decimal in figures; results
    // as their boxes show them, the display format rounding an exact half away from zero.
    {"feeWithJiaoAndFen",
     InputMode::FromFee,
     "250.25",
     "100",
     "10",
     2,
     {"已知金额：司法评估费 250.25 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹元整（小写：¥1元）",
      "司法评估费：人民币贰佰伍拾元贰角伍分（小写：¥250.25元）",
      "到手金额：人民币贰拾伍元整（小写：¥25元）"}},
    {"aFenOfBase",
     InputMode::FromBase,
     "0.01",
     "100",
     "10",
     2,
     {"已知金额：计费基数 0.01 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹分（小写：¥0.01元）", "司法评估费：人民币伍佰元整（小写：¥500元）",
      "到手金额：人民币伍拾元整（小写：¥50元）"}},
    {"baseWithJiaoAndFenNotRounded",
     InputMode::FromBase,
     "1234567.89",
     "100",
     "10",
     4,
     {"已知金额：计费基数 1,234,567.89 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分（小写：¥1,234,567.89元）",
      "司法评估费：人民币伍仟伍佰捌拾陆元整（小写：¥5,586元）",
      "到手金额：人民币伍佰伍拾玖元整（小写：¥559元）"}},
    {"halfAYuanOfBase",
     InputMode::FromBase,
     "100000.5",
     "100",
     "10",
     3,
     {"已知金额：计费基数 100,000.5 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹拾万元伍角（小写：¥100,000.5元）",
      "司法评估费：人民币伍佰元整（小写：¥500元）", "到手金额：人民币伍拾元整（小写：¥50元）"}},
    {"finerThanFenSaysAbout",
     InputMode::FromBase,
     "100000.125",
     "100",
     "10",
     3,
     {"已知金额：计费基数 100,000.125 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币约壹拾万元壹角叁分（小写：¥100,000.125元）",
      "司法评估费：人民币伍佰元整（小写：¥500元）", "到手金额：人民币伍拾元整（小写：¥50元）"}},
    // Every percentage as read, every decimal of it.
    {"shareWithEveryDecimal",
     InputMode::FromFee,
     "15000",
     "100",
     "33.333",
     4,
     {"已知金额：司法评估费 15,000 元", "加成：100%", "分成比例：33.333%"},
     {"计费基数：人民币伍佰万元整（小写：¥5,000,000元）",
      "司法评估费：人民币壹万伍仟元整（小写：¥15,000元）",
      "到手金额：人民币伍仟元整（小写：¥5,000元）"}},
    {"markupBelowAHundredthOfAPercent",
     InputMode::FromBase,
     "3000000",
     "0.004",
     "10",
     4,
     {"已知金额：计费基数 3,000,000 元", "加成：0.004%", "分成比例：10%"},
     {"计费基数：人民币叁佰万元整（小写：¥3,000,000元）", "司法评估费：人民币零元整（小写：¥0元）",
      "到手金额：人民币零元整（小写：¥0元）"}},
    // A third decimal of 5: the words round the decimals as read, half away from zero.
    {"gainWithAThirdDecimalOfFive",
     InputMode::FromGain,
     "2.675",
     "100",
     "10",
     2,
     {"已知金额：到手金额 2.675 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹元整（小写：¥1元）", "司法评估费：人民币贰拾柒元整（小写：¥27元）",
      "到手金额：人民币约贰元陆角捌分（小写：¥2.675元）"}},
    {"feeWithAThirdDecimalOfFive",
     InputMode::FromFee,
     "1,234,567.885",
     "100",
     "10",
     7,
     {"已知金额：司法评估费 1,234,567.885 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币壹佰壹拾肆亿玖仟零陆拾柒万捌仟捌佰伍拾元整（小写：¥11,490,678,850元）",
      "司法评估费：人民币约壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分（小写：¥1,234,567.885元）",
      "到手金额：人民币壹拾贰万叁仟肆佰伍拾柒元整（小写：¥123,457元）"}},
    // The fee worked out backwards: the whole yuan its box shows, in words and in figures.
    {"gainKnownTheFeeAsItsBoxShowsIt",
     InputMode::FromGain,
     "1234.56",
     "100",
     "10",
     4,
     {"已知金额：到手金额 1,234.56 元", "加成：100%", "分成比例：10%"},
     {"计费基数：人民币叁佰玖拾叁万捌仟贰佰肆拾元整（小写：¥3,938,240元）",
      "司法评估费：人民币壹万贰仟叁佰肆拾陆元整（小写：¥12,346元）",
      "到手金额：人民币壹仟贰佰叁拾肆元伍角陆分（小写：¥1,234.56元）"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementAmounts, testing::ValuesIn(amountsCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// What was typed into the dialog and the lines it gives, from 编号/案号 to 收费依据 and then from
/// 备注 to 日期.
struct FieldsCase {
    std::string_view name;
    form::StatementFields fields;
    std::vector<std::string> head;
    std::vector<std::string> foot;
};

void PrintTo(const FieldsCase& c, std::ostream* out) {
    *out << c.name;
}

class StatementFields : public testing::TestWithParam<FieldsCase> {};

TEST_P(StatementFields, keepWhatWasTypedOrLeaveABlank) {
    const FieldsCase& c = GetParam();
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), c.fields, {}, version);
    const std::vector<std::string> lines = textLines(statement);
    const std::vector<std::string> head(
        lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(c.head.size()));
    EXPECT_EQ(c.head, head);
    EXPECT_EQ("一、收费标准", lines[1 + c.head.size()]);
    const auto remarks = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("备注：");
    });
    ASSERT_NE(lines.end(), remarks);
    EXPECT_EQ(c.foot, std::vector<std::string>(
                          remarks, remarks + static_cast<std::ptrdiff_t>(c.foot.size())));
    EXPECT_EQ("经办人（签字）：____________________",
              *(remarks + static_cast<std::ptrdiff_t>(c.foot.size())));
}

const std::string longMatter(600, 'x');

const FieldsCase fieldsCases[] = {
    {"allEmpty",
     {},
     {"编号/案号：____________________", "委托人：____________________",
      "评估（鉴定）机构：____________________", "委托事项：____________________",
      "收费依据：____________________"},
     {"备注：____________________", "日期：____________________"}},
    {"allFilled",
     {"A-1", "张三", "某某司法鉴定所", "房产评估", "某省司法鉴定收费标准", "已预付",
      "2026年1月5日"},
     {"编号/案号：A-1", "委托人：张三", "评估（鉴定）机构：某某司法鉴定所", "委托事项：房产评估",
      "收费依据：某省司法鉴定收费标准"},
     {"备注：已预付", "日期：2026年1月5日"}},
    {"veryLongKeptWhole",
     {"", "", "", longMatter, "", "", ""},
     {"编号/案号：____________________", "委托人：____________________",
      "评估（鉴定）机构：____________________", "委托事项：" + longMatter,
      "收费依据：____________________"},
     {"备注：____________________", "日期：____________________"}},
    {"oddCharactersKeptAsTyped",
     {"<b>&amp;</b>", "%1 %2%", "  空格  ", "\"引号\" 'x'", "¥ ￥ ①", "", ""},
     {"编号/案号：<b>&amp;</b>", "委托人：%1 %2%", "评估（鉴定）机构：  空格  ",
      "委托事项：\"引号\" 'x'", "收费依据：¥ ￥ ①"},
     {"备注：____________________", "日期：____________________"}},
    {"remarksOnSeveralLines",
     {"", "", "", "", "", "第一行\r\n第二行\n\n第四行", "今天"},
     {"编号/案号：____________________", "委托人：____________________",
      "评估（鉴定）机构：____________________", "委托事项：____________________",
      "收费依据：____________________"},
     {"备注：第一行", "第二行", "", "第四行", "日期：今天"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementFields, testing::ValuesIn(fieldsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Statement, continuationLinesFollowTheirField) {
    form::StatementFields fields;
    fields[static_cast<std::size_t>(StatementField::Remarks)] = "甲\n乙";
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), fields, {}, version);
    const auto at = std::find_if(
        statement.lines.begin(), statement.lines.end(),
        [](const form::StatementLine& line) { return line.kind == LineKind::Continuation; });
    ASSERT_NE(statement.lines.end(), at);
    EXPECT_EQ("乙", form::lineText(*at));
    EXPECT_EQ("备注：甲", form::lineText(*(at - 1)));
}

TEST(Statement, textHasOneLineEach) {
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), {}, {}, version);
    const std::string text = form::statementText(statement);
    std::string expected;
    for (const std::string& line : textLines(statement)) {
        expected += line + '\n';
    }
    EXPECT_EQ(expected, text);
}

TEST(Statement, htmlEscapesWhatWasTypedAndMarksTheBandUsed) {
    form::StatementFields fields;
    fields[static_cast<std::size_t>(StatementField::Client)] = "<script>\"a&b\"";
    const std::string html = form::statementHtml(form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), fields, {}, version));
    EXPECT_NE(std::string::npos, html.find("<p>委托人：&lt;script&gt;&quot;a&amp;b&quot;</p>"));
    EXPECT_EQ(std::string::npos, html.find("<script>"));
    EXPECT_NE(std::string::npos,
              html.find("<tr style=\"font-weight:bold\"><td>第 4 档</td>\n<td>100 万元以上至 "
                        "1,000 万元</td>\n<td>0.25%</td>\n<td>√</td>\n</tr>"));
    EXPECT_NE(std::string::npos,
              html.find("<h1 style=\"text-align:center\">司法评估费计算单</h1>"));
}

TEST(Statement, dateTextHasNoLeadingZeros) {
    EXPECT_EQ("2026年1月5日", form::dateText(2026, 1, 5));
    EXPECT_EQ("2026年12月25日", form::dateText(2026, 12, 25));
}

TEST(CalculatorForm, hasAWorkingOnlyWithAResult) {
    form::CalculatorForm calculator;
    EXPECT_FALSE(calculator.working().has_value());
    calculator.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    ASSERT_TRUE(calculator.working().has_value());
    EXPECT_EQ(10000, calculator.working()->shownFee);
    calculator.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "abc", "10"});
    EXPECT_FALSE(calculator.working().has_value());
    calculator.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    calculator.selectMode(InputMode::FromFee);
    EXPECT_FALSE(calculator.working().has_value());
}

/// The known amount in the working, its capitals, the statement and the history: one reading of
/// it, every decimal as typed, and one rounding to the 分, where capitals need it.
TEST(CalculatorForm, knownAmountIsRoundedOneWayEverywhere) {
    const struct {
        std::string_view typed;
        std::string asRead;
        std::string capitals;
    } cases[] = {
        {"2.675", "2.675", "约贰元陆角捌分"},
        {"0.125", "0.125", "约壹角叁分"},
        {"1,234,567.885", "1,234,567.885", "约壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        form::CalculatorForm calculator;
        calculator.selectMode(InputMode::FromFee);
        calculator.amountChanged(AmountBox::Fee, {{"0", c.typed, "0"}, "100", "10"});
        const std::string tip = calculator.workingTip();
        EXPECT_TRUE(tip.starts_with("司法评估费：" + c.asRead + " 元\n")) << tip;
        EXPECT_NE(std::string::npos, tip.find("司法评估费（大写）：" + c.capitals)) << tip;
        EXPECT_EQ(c.capitals, calculator.description(AmountBox::Fee));
        const std::vector<std::string> amounts = linesFrom(
            form::makeStatement(*calculator.working(), {}, {}, version), "四、计算结果", 3);
        ASSERT_EQ(3u, amounts.size());
        EXPECT_EQ("司法评估费：人民币" + c.capitals + "（小写：¥" + c.asRead + "元）", amounts[2]);
        calculator.settle();
        ASSERT_EQ(1u, calculator.history().size());
        EXPECT_EQ(c.asRead,
                  form::historyCell(calculator.history().entry(0), form::HistoryColumn::Fee));
    }
}

}  // namespace
