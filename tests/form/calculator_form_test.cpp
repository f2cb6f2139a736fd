#include "form/calculator_form.h"

#include "screen_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::Background;
using form::CalculatorForm;
using form::PercentField;
using form::test::ScreenView;

std::size_t at(AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// Types text into a box key by key, reporting each change as a window would.
void typeInto(CalculatorForm& form, ScreenView& screen, AmountBox box, const std::string& text) {
    for (const char key : text) {
        screen.box(box) += key;
        form.amountChanged(box, screen.texts());
    }
}

TEST(CalculatorForm, startsInTheStateTheControlTableBuildsTheWindowIn) {
    const CalculatorForm form;
    for (const form::AmountRow& row : form::amounts()) {
        SCOPED_TRACE(at(row.box));
        const form::ControlRow& built = form::control(row.boxControl);
        EXPECT_EQ(built.text, form.box(row.box).text);
        EXPECT_EQ(built.enabled, form.box(row.box).enabled);
        EXPECT_EQ(built.enabled ? form::Background::Highlight : form::Background::Window,
                  form.box(row.box).background);
        EXPECT_EQ(form::startUpState().boxes[static_cast<std::size_t>(row.box)].text,
                  form.box(row.box).text);
    }
    EXPECT_EQ(form::control(form::ControlId::Note).text, form.state().note);
}

TEST(CalculatorForm, startsWithTheFeeBaseKnownAndNothingCalculated) {
    const CalculatorForm form;
    EXPECT_EQ(InputMode::FromBase, form.inputMode());
    for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
        SCOPED_TRACE(at(each));
        EXPECT_EQ("0", form.box(each).text);
        EXPECT_TRUE(form.box(each).sunken);
        EXPECT_EQ(each == AmountBox::Base, form.box(each).enabled);
        EXPECT_EQ(each == AmountBox::Base ? Background::Highlight : Background::Window,
                  form.box(each).background);
        EXPECT_EQ("零元整", form.description(each));
    }
    EXPECT_EQ("注：已知计费基数，求其他两项。", form.state().note);
    EXPECT_FALSE(form.hasResult());
    EXPECT_EQ("", form.workingTip());
    EXPECT_FALSE(form.copyAll());
}

struct ModeCase {
    InputMode mode;
    AmountBox known;
    const char* note;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << ": " << c.note;
}

class SelectMode : public testing::TestWithParam<ModeCase> {};

TEST_P(SelectMode, opensOnlyTheKnownBoxEmptyAndZeroesTheOthers) {
    const ModeCase& c = GetParam();
    ScreenView screen;
    CalculatorForm form(screen);
    typeInto(form, screen, AmountBox::Base, "3000000");
    screen.take();
    form.selectMode(c.mode);
    const ScreenView::Shown shown = screen.take();
    EXPECT_EQ(c.known, shown.focus);
    EXPECT_TRUE(shown.note);
    EXPECT_EQ(c.note, form.state().note);
    EXPECT_EQ(c.mode, form.inputMode());
    for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
        SCOPED_TRACE(at(each));
        const bool isKnown = each == c.known;
        EXPECT_TRUE(shown.wrote(each));
        EXPECT_EQ(isKnown ? "" : "0", form.box(each).text);
        EXPECT_EQ(isKnown, form.box(each).enabled);
        EXPECT_EQ(isKnown, form.box(each).sunken);
        EXPECT_EQ(isKnown ? Background::Highlight : Background::Window, form.box(each).background);
        EXPECT_EQ("", form.description(each));
    }
    EXPECT_FALSE(form.hasResult());  // the boxes no longer show the last result
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectMode,
                         testing::Values(ModeCase{InputMode::FromBase, AmountBox::Base,
                                                  "注：已知计费基数，求其他两项。"},
                                         ModeCase{InputMode::FromFee, AmountBox::Fee,
                                                  "注：已知评估费，求其他两项。"},
                                         ModeCase{InputMode::FromGain, AmountBox::Gain,
                                                  "注：已知到手金额，求其他两项。"}));

struct TypingCase {
    InputMode mode;
    std::string typed;
    std::string markup;
    std::string base;
    std::string fee;
    std::string gain;
    /// The three boxes after each key, "base fee gain".
    std::vector<std::string> afterEachKey;
};

void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << ", typed \"" << c.typed << "\", markup "
         << c.markup;
}

class Typing : public testing::TestWithParam<TypingCase> {};

TEST_P(Typing, recalculatesAfterEveryKey) {
    const TypingCase& c = GetParam();
    ScreenView screen;
    CalculatorForm form(screen);
    screen.markup = c.markup;
    form.selectMode(c.mode);
    const AmountBox known = form::amount(c.mode).box;
    std::vector<std::string> afterEachKey;
    for (const char key : c.typed) {
        typeInto(form, screen, known, std::string(1, key));
        afterEachKey.push_back(screen.base() + " " + screen.fee() + " " + screen.gain());
    }
    EXPECT_EQ(c.afterEachKey, afterEachKey);
    EXPECT_EQ(c.base, screen.base());
    EXPECT_EQ(c.fee, screen.fee());
    EXPECT_EQ(c.gain, screen.gain());
    EXPECT_TRUE(form.hasResult());
}

INSTANTIATE_TEST_SUITE_P(
    ThreeModes, Typing,
    testing::Values(
        TypingCase{InputMode::FromBase,
                   "3000000",
                   "100",
                   "3000000",
                   "10,000",
                   "1,000",
                   {"3 500 050", "30 500 050", "300 500 050", "3000 500 050", "30000 500 050",
                    "300000 1,500 150", "3000000 10,000 1,000"}},
        TypingCase{InputMode::FromBase,
                   "100100",
                   "150",
                   "100100",
                   "750",
                   "075",
                   {"1 750 075", "10 750 075", "100 750 075", "1001 750 075", "10010 750 075",
                    "100100 750 075"}},
        TypingCase{InputMode::FromFee,
                   "10000",
                   "100",
                   "3,000,000",
                   "10000",
                   "1,000",
                   {"001 1 000", "001 10 001", "001 100 010", "200,000 1000 100",
                    "3,000,000 10000 1,000"}},
        TypingCase{InputMode::FromGain,
                   "1000",
                   "100",
                   "3,000,000",
                   "10,000",
                   "1000",
                   {"001 010 1", "001 100 10", "200,000 1,000 100", "3,000,000 10,000 1000"}},
        TypingCase{
            InputMode::FromGain, "20", "150", "001", "200", "20", {"001 020 2", "001 200 20"}}));

TEST(CalculatorForm, writesOnlyTheTextsThatChangedInTheSolversOrder) {
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(InputMode::FromGain);
    screen.gain() = "1000";
    screen.take();
    form.amountChanged(AmountBox::Gain, screen.texts());
    // The fee first, then the base; the user's own text is never rewritten.
    EXPECT_EQ((std::vector{AmountBox::Fee, AmountBox::Base}), screen.take().written);

    screen.share = "10.0";  // another text for the same share: the same figures
    form.percentChanged(screen.texts());
    EXPECT_EQ(std::vector<AmountBox>{}, screen.take().written);
}

TEST(CalculatorForm, oneChangeReportedTwiceCalculatesOnce) {
    ScreenView screen;
    CalculatorForm form(screen);
    screen.base() = "100100";
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_NE(0, screen.take().calls);
    // The key's release after its text change: the same inputs, nothing to do.
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_EQ(0, screen.take().calls);
    form.percentChanged(screen.texts());
    EXPECT_EQ(0, screen.take().calls);
    screen.markup = "150";
    form.percentChanged(screen.texts());
    EXPECT_NE(0, screen.take().calls);
    EXPECT_EQ("750", form.box(AmountBox::Fee).text);
}

TEST(CalculatorForm, aFieldAfterAModeSwitchRecalculatesFromTheEmptyKnownBox) {
    ScreenView screen;
    CalculatorForm form(screen);
    typeInto(form, screen, AmountBox::Base, "3000000");
    form.selectMode(InputMode::FromFee);
    // The same field texts as before the switch still recalculate: the switch forgot the run.
    form.percentChanged(screen.texts());
    EXPECT_EQ("000", screen.base());
    EXPECT_EQ("000", screen.gain());
    EXPECT_EQ("", screen.fee());
}

TEST(CalculatorForm, theModeIsReadFromTheHighlightedBox) {
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(InputMode::FromGain);
    screen.gain() = "1000";
    // A release in a field runs the solver of the highlighted box, whatever box typed last.
    form.percentChanged(screen.texts());
    EXPECT_EQ("10,000", screen.fee());
    EXPECT_EQ("3,000,000", screen.base());
}

struct NoResultCase {
    InputMode mode;
    std::string known;
    std::string markup;
    std::string share;
    std::optional<PercentField> field;  ///< the field to blame; none for the amount
    std::string tip;
};

void PrintTo(const NoResultCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << ", known \"" << c.known << "\", markup \""
         << c.markup << "\", share \"" << c.share << "\" -> " << c.tip;
}

class NoResult : public testing::TestWithParam<NoResultCase> {};

TEST_P(NoResult, emptiesTheOutputsAndMarksTheInputToBlameUntilTheNextResult) {
    const NoResultCase& c = GetParam();
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(c.mode);
    const AmountBox known = form::amount(c.mode).box;
    screen.box(known) = c.known;
    screen.markup = c.markup;
    screen.share = c.share;
    form.amountChanged(known, screen.texts());

    for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
        EXPECT_EQ(each == known ? c.known : "", screen.box(each));
    }
    if (c.field) {
        EXPECT_TRUE(form.field(*c.field).faulty);
        EXPECT_EQ(c.tip, form.field(*c.field).tip);
        EXPECT_FALSE(form.box(known).faulty);
    } else {
        EXPECT_TRUE(form.box(known).faulty);
        EXPECT_EQ(c.tip, form.box(known).tip);
        EXPECT_EQ(c.tip, form.description(known));
        EXPECT_EQ(Background::Highlight, form.box(known).background);  // still says it is known
    }
    EXPECT_FALSE(form.hasResult());
    EXPECT_FALSE(form.copyDigits(known));

    screen.box(known) = "1000";
    screen.markup = "100";
    screen.share = "10";
    screen.take();
    form.percentChanged(screen.texts());
    const ScreenView::Shown shown = screen.take();
    if (c.field) {
        EXPECT_TRUE(shown.fieldMark[static_cast<std::size_t>(*c.field)]);
        EXPECT_FALSE(form.field(*c.field).faulty);
        EXPECT_EQ("", form.field(*c.field).tip);
    } else {
        EXPECT_TRUE(shown.boxLook[at(known)]);
        EXPECT_FALSE(form.box(known).faulty);
    }
    EXPECT_TRUE(form.hasResult());
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, NoResult,
    testing::Values(
        NoResultCase{InputMode::FromBase, "3000000", "", "10", PercentField::Markup, "请输入数字"},
        NoResultCase{InputMode::FromBase, "3000000", "100", "10%", PercentField::Share,
                     "请输入数字"},
        NoResultCase{InputMode::FromFee, "10000", "0", "10", PercentField::Markup, "加成不能为 0"},
        NoResultCase{InputMode::FromGain, "1000", "100", "0", PercentField::Share,
                     "分成比例不能为 0"},
        NoResultCase{InputMode::FromBase, "1e400", "100", "10", std::nullopt, "金额超出范围"},
        NoResultCase{InputMode::FromBase, "3000000", "1e400", "10", PercentField::Markup,
                     "加成超出范围"},
        NoResultCase{InputMode::FromBase, "3000000", "100", "1e400", PercentField::Share,
                     "分成比例超出范围"}));

// A text the amount reader refuses marks the known box as an amount out of range does, with a
// tip that says how to write it.
INSTANTIATE_TEST_SUITE_P(
    RefusedAmounts, NoResult,
    testing::Values(
        NoResultCase{InputMode::FromBase, "\u202E0000003", "100", "10", std::nullopt,
                     "金额中含有改变显示顺序的字符"},
        NoResultCase{InputMode::FromFee, "3000000\n10000", "100", "10", std::nullopt,
                     "请只输入一个金额"},
        NoResultCase{InputMode::FromGain, "10万5", "100", "10", std::nullopt,
                     "金额写法有歧义，请写明单位或补“零”，如 10万5千、10万零5"},
        NoResultCase{InputMode::FromBase, "万千", "100", "10", std::nullopt,
                     "金额单位应从大到小，如 1亿2千万"},
        NoResultCase{InputMode::FromBase, "万", "100", "10", std::nullopt,
                     "金额单位前缺少数字，如 1万"},
        NoResultCase{InputMode::FromBase, "5角元", "100", "10", std::nullopt,
                     "金额单位应从大到小，如 1亿2千万"},
        NoResultCase{InputMode::FromBase, "3元角", "100", "10", std::nullopt,
                     "金额单位前缺少数字，如 1万"},
        NoResultCase{InputMode::FromBase, "USD 5", "100", "10", std::nullopt, "不是人民币金额"},
        NoResultCase{InputMode::FromFee, "(500)", "100", "10", std::nullopt,
                     "括号中的金额可能是负数，请去掉括号或写明负号"},
        NoResultCase{InputMode::FromGain, "3O00", "100", "10", std::nullopt,
                     "金额数字中夹有字母，如把 0 写成了 O"},
        NoResultCase{InputMode::FromBase, "金额（万元）123.45", "100", "10", std::nullopt,
                     "金额单位应紧跟数字，如 123.45万元"},
        NoResultCase{InputMode::FromBase, "--5", "100", "10", std::nullopt,
                     "正负号应紧接金额，如 -5"},
        NoResultCase{InputMode::FromBase, "人民币叁佰万元整（小写：¥300,000.00）", "", "10",
                     std::nullopt, "金额大写与小写不一致"}));  // the amount is read first

// The words beside an amount: each tip names the fault, and the word where there is one.
INSTANTIATE_TEST_SUITE_P(
    AmountsTheirWordsRefuse, NoResult,
    testing::Values(
        NoResultCase{InputMode::FromBase, "标的额近800万元", "100", "10", std::nullopt,
                     "「近」：不是确切金额"},
        NoResultCase{InputMode::FromFee, "收费3000元起", "100", "10", std::nullopt,
                     "「起」：不是确切金额"},
        NoResultCase{InputMode::FromBase, "租金85元/平方米", "100", "10", std::nullopt,
                     "这是单价，不是金额"},
        NoResultCase{InputMode::FromGain, "百分之五", "100", "10", std::nullopt,
                     "这是百分比，不是金额"},
        NoResultCase{InputMode::FromBase, "300万泰铢", "100", "10", std::nullopt,
                     "「泰铢」：不是人民币金额"},
        NoResultCase{InputMode::FromBase, "300W", "100", "10", std::nullopt, "「W」：单位不明"},
        NoResultCase{InputMode::FromBase, "𝟑𝟎𝟎𝟎𝟎𝟎𝟎", "100", "10", std::nullopt,
                     "数字字符不是常用数字"},
        NoResultCase{InputMode::FromBase, "l00000", "100", "10", std::nullopt,
                     "金额数字中夹有字母，如把 0 写成了 O"},
        NoResultCase{InputMode::FromBase, "网球拍一副", "100", "10", std::nullopt, "这不是金额"},
        NoResultCase{InputMode::FromBase, "七八千元", "100", "10", std::nullopt,
                     "这是约数，不是确切金额"},
        NoResultCase{InputMode::FromBase, "110101199003071234", "100", "10", std::nullopt,
                     "位数过多，不像金额"},
        NoResultCase{InputMode::FromFee, "面议", "100", "10", std::nullopt, "没有读到金额"},
        NoResultCase{InputMode::FromBase, "1,0000", "100", "10", std::nullopt,
                     "逗号应每三位分一组，如 10,000"},
        NoResultCase{InputMode::FromBase, "1.234.567,89", "100", "10", std::nullopt,
                     "小数点应写作“.”，逗号只用于每三位分组，如 1,234,567.89"}));

TEST(CalculatorForm, knownBoxSaysHowItReadAnAmountPastItsWords) {
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(InputMode::FromGain);
    screen.gain() = "医疗费365 695.02元";  // pasted with its label
    screen.take();
    form.amountChanged(AmountBox::Gain, screen.texts());
    EXPECT_TRUE(form.hasResult());
    EXPECT_TRUE(screen.take().boxLook[static_cast<std::size_t>(AmountBox::Gain)]);
    EXPECT_FALSE(form.box(AmountBox::Gain).faulty);
    EXPECT_EQ("读作 365,695.02 元", form.box(AmountBox::Gain).tip);
    EXPECT_EQ("读作 365,695.02 元", form.tipOver(AmountBox::Gain));

    screen.gain() = "医疗费365 695.025元";  // every decimal read, none rounded away
    form.amountChanged(AmountBox::Gain, screen.texts());
    EXPECT_EQ("读作 365,695.025 元", form.box(AmountBox::Gain).tip);

    screen.gain() = "365695.02";  // the figures alone need no word
    form.amountChanged(AmountBox::Gain, screen.texts());
    EXPECT_TRUE(form.hasResult());
    EXPECT_TRUE(screen.take().boxLook[static_cast<std::size_t>(AmountBox::Gain)]);
    EXPECT_EQ("", form.box(AmountBox::Gain).tip);
}

// A whole document pasted is read to its end up to the limit, and refused past it, never cut:
// the box keeps every character.
TEST(CalculatorForm, readsATextUpToItsLimitAndRefusesALongerOneWhole) {
    ScreenView screen;
    CalculatorForm form(screen);
    std::string words;
    for (std::size_t i = 0; i < form::longestAmountText - 5; ++i) {
        words += "备";
    }
    screen.base() = words + "5000元";  // the amount at the very end
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_TRUE(form.hasResult());
    EXPECT_EQ("500", screen.fee());
    EXPECT_EQ("读作 5,000 元", form.box(AmountBox::Base).tip);

    screen.base() = "备" + words + "5000元";
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_FALSE(form.hasResult());
    EXPECT_TRUE(form.box(AmountBox::Base).faulty);
    EXPECT_EQ("文字过长（超过 100,000 个字符），未读取金额", form.box(AmountBox::Base).tip);
    EXPECT_EQ("", screen.fee());
    EXPECT_EQ("备" + words + "5000元", form.box(AmountBox::Base).text);  // nothing cut
    EXPECT_TRUE(form::tooLongToRead(std::string(form::longestAmountText + 1, '5')));
    EXPECT_FALSE(form::tooLongToRead(std::string(form::longestAmountText, '5')));
}

/// An amount pasted with the words around it, in each mode, and the tip its box is shown with.
TEST(CalculatorForm, knownBoxSaysHowItReadPastWordsInEveryMode) {
    const struct {
        InputMode mode;
        std::string pasted;
        std::string tip;
    } cases[] = {
        {InputMode::FromBase, "标的额3000000元", "读作 3,000,000 元"},
        {InputMode::FromFee, "评估费10000元", "读作 10,000 元"},
        {InputMode::FromGain, "医疗费365 695.02元", "读作 365,695.02 元"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        ScreenView screen;
        CalculatorForm form(screen);
        form.selectMode(c.mode);
        const AmountBox known = form::amount(c.mode).box;
        screen.box(known) = c.pasted;
        form.amountChanged(known, screen.texts());
        ASSERT_TRUE(form.hasResult());
        EXPECT_EQ(c.tip, screen.tips[static_cast<std::size_t>(known)]);
        EXPECT_EQ(c.tip, form.tipOver(known));
    }
}

TEST(CalculatorForm, readsAnAmountInCapitalsAsItsFigures) {
    ScreenView screen;
    CalculatorForm form(screen);
    screen.base() = "人民币叁佰万元整（小写：¥3,000,000.00）";  // pasted
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_EQ("10,000", screen.fee());
    EXPECT_EQ("1,000", screen.gain());
    EXPECT_EQ("叁佰万元整", form.description(AmountBox::Base));
}

struct WorkingCase {
    std::string base;
    std::string share;
    std::vector<std::string> lines;  ///< lines the working must hold, in this order
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The working writes amounts as people write them, without the boxes' padding, and the
// capitals to the 分.
TEST(CalculatorForm, workingWritesAmountsUnpaddedAndCapitalsToTheFen) {
    const std::vector<WorkingCase> cases = {
        {"1",
         "10",
         {"计费基数：1 元", "第 2 档（10 万元以下）：最低收费 500 元", "标准收费取整到元：500 元",
          "分成比例 10%：500 × 10% = 50 元", "到手金额：50 元", "计费基数（大写）：壹元整",
          "到手金额（大写）：伍拾元整"}},
        {"-5",
         "10",
         {"计费基数：-5 元", "标准收费取整到元：0 元", "司法评估费：0 元", "到手金额：0 元",
          "计费基数（大写）：负伍元整"}},
        {"3000000",
         "10",
         {"计费基数：3,000,000 元", "到手金额：1,000 元", "计费基数（大写）：叁佰万元整"}},
        {"100100",
         "5.05",
         {"分成比例 5.05%：500 × 5.05% = 25.25 元", "到手金额取整到元：25.25 → 25 元",
          "到手金额（大写）：贰拾伍元整"}},
        {"100100",
         "33.3333",
         {"分成比例 33.3333%：500 × 33.3333% ≈ 166.67 元", "到手金额取整到元：166.67 → 167 元",
          "到手金额（大写）：壹佰陆拾柒元整"}},
    };
    for (const WorkingCase& c : cases) {
        SCOPED_TRACE(c.base + " at " + c.share + "%");
        ScreenView screen;
        CalculatorForm form(screen);
        screen.share = c.share;
        screen.base() = c.base;
        form.amountChanged(AmountBox::Base, screen.texts());
        const std::vector<std::string> lines = linesOf(form.workingTip());
        auto from = lines.begin();
        for (const std::string& line : c.lines) {
            const auto found = std::find(from, lines.end(), line);
            EXPECT_NE(found, lines.end()) << "no line \"" << line << "\" in\n" << form.workingTip();
            from = found == lines.end() ? from : found + 1;
        }
    }
}

TEST(CalculatorForm, describesEachAmountAsItsBoxShowsIt) {
    ScreenView screen;
    CalculatorForm form(screen);
    screen.markup = "150";
    screen.share = "30";
    typeInto(form, screen, AmountBox::Base, "100200");
    EXPECT_EQ("225", screen.gain());
    EXPECT_EQ("贰佰贰拾伍元整", form.description(AmountBox::Gain));  // 225.45 shown as 225
    screen.share = "33.3333";
    form.percentChanged(screen.texts());
    EXPECT_EQ("贰佰伍拾元整", form.description(AmountBox::Gain));  // 250.4997… shown as 250
    // The known amount as read, to the 分 on its decimals as typed.
    form.selectMode(calc::InputMode::FromGain);
    typeInto(form, screen, AmountBox::Gain, "250.25");
    EXPECT_EQ("贰佰伍拾元贰角伍分", form.description(AmountBox::Gain));
    form.selectMode(calc::InputMode::FromGain);
    typeInto(form, screen, AmountBox::Gain, "2.675");
    EXPECT_EQ("约贰元陆角捌分", form.description(AmountBox::Gain));
}

TEST(CalculatorForm, selectsTheStartUpZeroWhenTheKnownBoxIsClicked) {
    CalculatorForm form;
    EXPECT_TRUE(form.selectsAllOnMouseFocus(AmountBox::Base, "0"));
    EXPECT_FALSE(form.selectsAllOnMouseFocus(AmountBox::Base, "30"));
    EXPECT_FALSE(form.selectsAllOnMouseFocus(AmountBox::Base, "00"));
    EXPECT_FALSE(form.selectsAllOnMouseFocus(AmountBox::Fee, "0"));  // not the known box
}

TEST(CalculatorForm, copiesTheFiguresOfTheLastResult) {
    ScreenView screen;
    CalculatorForm form(screen);
    typeInto(form, screen, AmountBox::Base, "12元（含税）");
    EXPECT_EQ("500", form.copyShown(AmountBox::Fee));
    EXPECT_EQ("12", form.copyDigits(AmountBox::Base));  // as read, not as typed
    EXPECT_EQ("50", form.copyDigits(AmountBox::Gain));  // 050 without its padding
    EXPECT_EQ("计费基数：12 元\n司法评估费：500 元\n到手金额：50 元", form.copyAll());
    EXPECT_EQ("伍佰元整", form.description(AmountBox::Fee));
    EXPECT_NE(std::string::npos, form.workingTip().find("最低收费 500 元"));
}

struct AnnouncementCase {
    InputMode mode;
    std::string typed;
    std::string markup;
    std::string announcement;
};

void PrintTo(const AnnouncementCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << ", typed \"" << c.typed << "\", markup "
         << c.markup;
}

class Announcement : public testing::TestWithParam<AnnouncementCase> {};

TEST_P(Announcement, saysTheWorkedOutAmountsTopToBottomOrWhyThereAreNone) {
    const AnnouncementCase& c = GetParam();
    ScreenView screen;
    CalculatorForm form(screen);
    screen.markup = c.markup;
    form.selectMode(c.mode);
    screen.speak(form);
    const AmountBox known = form::amount(c.mode).box;
    screen.box(known) = c.typed;
    form.amountChanged(known, screen.texts());
    EXPECT_EQ(c.announcement, screen.speak(form));
    EXPECT_EQ(c.announcement, form.announcement());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Announcement,
    testing::Values(AnnouncementCase{InputMode::FromBase, "3000000", "100",
                                     "司法评估费 10,000 元，到手金额 1,000 元"},
                    AnnouncementCase{InputMode::FromFee, "10000", "100",
                                     "计费基数 3,000,000 元，到手金额 1,000 元"},
                    // The solver writes the fee first; the window shows the base above it.
                    AnnouncementCase{InputMode::FromGain, "1000", "100",
                                     "计费基数 3,000,000 元，司法评估费 10,000 元"},
                    AnnouncementCase{InputMode::FromBase, "50", "100",
                                     "司法评估费 500 元，到手金额 050 元"},
                    AnnouncementCase{InputMode::FromFee, "10000", "0", "加成不能为 0"},
                    AnnouncementCase{InputMode::FromBase, "1e400", "100", "金额超出范围"}));

TEST(CalculatorForm, announcesOnlyWhatIsNew) {
    ScreenView screen;
    CalculatorForm form(screen);
    EXPECT_EQ("", form.announcement());  // start-up: nothing was worked out
    EXPECT_EQ(std::nullopt, screen.speak(form));
    typeInto(form, screen, AmountBox::Base, "3000000");
    EXPECT_EQ("司法评估费 10,000 元，到手金额 1,000 元", screen.speak(form));
    // Another key that leaves both figures as they were has nothing new to say.
    screen.base() = "3000000.4";
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_EQ(std::nullopt, screen.speak(form));
    screen.share = "10%";
    form.percentChanged(screen.texts());
    EXPECT_EQ("请输入数字", screen.speak(form));
    EXPECT_EQ("请输入数字", form.announcement());
    screen.share = "10";
    form.percentChanged(screen.texts());  // the figures are back
    EXPECT_EQ("司法评估费 10,000 元，到手金额 1,000 元", screen.speak(form));
    // A mode switch names the amount now known, even the one that was known already.
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ("已知司法评估费", screen.speak(form));
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ("已知司法评估费", screen.speak(form));
}

TEST(CalculatorForm, whatWaitsToBeSaidIsPutOffByEveryEventThenSaidOnce) {
    ScreenView screen;
    CalculatorForm form(screen);
    typeInto(form, screen, AmountBox::Base, "30");
    EXPECT_TRUE(screen.take().announceTimer);
    EXPECT_TRUE(screen.said.empty());  // nothing until the keys rest
    // The same change reported again (the key's release) shows nothing, and puts it off.
    form.amountChanged(AmountBox::Base, screen.texts());
    const ScreenView::Shown shown = screen.take();
    EXPECT_EQ(0, shown.calls);
    EXPECT_TRUE(shown.announceTimer);
    EXPECT_EQ("司法评估费 500 元，到手金额 050 元", screen.speak(form));
    EXPECT_EQ(std::nullopt, screen.speak(form));  // once
    // Nothing waits any more: an event that changes nothing leaves the timer alone.
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_FALSE(screen.take().announceTimer);
}

TEST(CalculatorForm, theEmptyKnownBoxSaysWhichAmountIsKnown) {
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ("", form.accessibleDescription(AmountBox::Base));
    EXPECT_EQ("已知司法评估费", form.accessibleDescription(AmountBox::Fee));
    EXPECT_EQ("", form.accessibleDescription(AmountBox::Gain));
    typeInto(form, screen, AmountBox::Fee, "10000");
    EXPECT_EQ("壹万元整", form.accessibleDescription(AmountBox::Fee));  // the figure takes over
    EXPECT_EQ("叁佰万元整", form.accessibleDescription(AmountBox::Base));
    // At start-up the base box shows its 0, which the capital numerals name.
    EXPECT_EQ("零元整", CalculatorForm().accessibleDescription(AmountBox::Base));
}

TEST(CalculatorForm, theFieldsSayTheyArePercentagesUnlessToBlame) {
    CalculatorForm form;
    EXPECT_EQ("百分比", form.fieldDescription(PercentField::Markup));
    EXPECT_EQ("百分比", form.fieldDescription(PercentField::Share));
    ScreenView screen;
    screen.markup = "";
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_EQ("请输入数字", form.fieldDescription(PercentField::Markup));
    EXPECT_EQ("百分比", form.fieldDescription(PercentField::Share));
}

TEST(CalculatorForm, eachModeButtonSaysWhetherItsAmountIsKnown) {
    CalculatorForm form;
    EXPECT_EQ("已知", form.modeDescription(InputMode::FromBase));
    EXPECT_EQ("未知", form.modeDescription(InputMode::FromFee));
    EXPECT_EQ("未知", form.modeDescription(InputMode::FromGain));
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ("未知", form.modeDescription(InputMode::FromBase));
    EXPECT_EQ("已知", form.modeDescription(InputMode::FromFee));
}

TEST(CalculatorForm, everyBoxButTheKnownOneIsAResult) {
    CalculatorForm form;
    EXPECT_FALSE(form.isResult(AmountBox::Base));
    EXPECT_TRUE(form.isResult(AmountBox::Fee));
    EXPECT_TRUE(form.isResult(AmountBox::Gain));
    form.selectMode(InputMode::FromGain);
    EXPECT_TRUE(form.isResult(AmountBox::Base));
    EXPECT_TRUE(form.isResult(AmountBox::Fee));
    EXPECT_FALSE(form.isResult(AmountBox::Gain));
}

TEST(CalculatorForm, theReleaseOfTheKeyThatSwitchedTheModeCalculatesNothing) {
    for (const InputMode mode : {InputMode::FromBase, InputMode::FromFee, InputMode::FromGain}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ScreenView screen;
        CalculatorForm form(screen);
        typeInto(form, screen, AmountBox::Base, "3000000");
        form.selectMode(mode);
        const AmountBox known = form::amount(mode).box;
        // Return (or keypad Enter) pressed the button; its release lands in the known box.
        screen.take();
        form.amountChanged(known, screen.texts());
        EXPECT_EQ(0, screen.take().calls);
        for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
            EXPECT_EQ(each == known ? "" : "0", form.box(each).text);
        }
        // What is typed next calculates as ever, and so does emptying the box again.
        typeInto(form, screen, known, "1");
        screen.box(known).clear();
        form.amountChanged(known, screen.texts());
        for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
            EXPECT_EQ(each == known ? "" : "000", form.box(each).text);
        }
    }
}

TEST(CalculatorForm, aFieldAfterTheSameModeTwiceRecalculatesTheSameInputsAgain) {
    ScreenView screen;
    CalculatorForm form(screen);
    form.selectMode(InputMode::FromFee);
    form.percentChanged(screen.texts());
    EXPECT_EQ("000", screen.base());
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ("0", screen.base());
    // The same inputs as before the switch: the switch forgot them.
    form.percentChanged(screen.texts());
    EXPECT_EQ("000", screen.base());
    EXPECT_EQ("000", screen.gain());
}

TEST(CalculatorForm, copiesTheKnownAmountWithEveryDecimalItWasReadWith) {
    ScreenView screen;
    CalculatorForm form(screen);
    screen.base() = "1e-7";
    form.amountChanged(AmountBox::Base, screen.texts());
    EXPECT_EQ("0.0000001", form.copyDigits(AmountBox::Base));
    EXPECT_EQ("计费基数：0.0000001 元\n司法评估费：500 元\n到手金额：50 元", form.copyAll());
    form.selectMode(InputMode::FromFee);
    screen.fee() = "0.0000004";
    form.amountChanged(AmountBox::Fee, screen.texts());
    EXPECT_EQ("0.0000004", form.copyDigits(AmountBox::Fee));
    EXPECT_NE(std::string::npos, form.copyAll()->find("司法评估费：0.0000004 元"));
}

TEST(CalculatorForm, copiesAHalfRoundedAsTheBoxShowsIt) {
    ScreenView screen;
    CalculatorForm form(screen);
    screen.share = "50";  // 250.25 in hand at 50 % is a fee of 500.5, shown as 501
    form.selectMode(InputMode::FromGain);
    typeInto(form, screen, AmountBox::Gain, "250.25");
    EXPECT_EQ("501", form.copyShown(AmountBox::Fee));
    EXPECT_EQ("501", form.copyDigits(AmountBox::Fee));
}

struct FieldTipCase {
    std::string markup;
    std::string text;
    bool cut;
    std::string tip;
};

void PrintTo(const FieldTipCase& c, std::ostream* out) {
    *out << "markup \"" << c.markup << "\", text \"" << c.text << (c.cut ? "\" (cut)" : "\"");
}

class FieldTip : public testing::TestWithParam<FieldTipCase> {};

TEST_P(FieldTip, isTheMarkElseTheWholeNumberWhenItIsCut) {
    const FieldTipCase& c = GetParam();
    ScreenView screen;
    CalculatorForm form(screen);
    screen.markup = c.markup;
    form.percentChanged(screen.texts());
    EXPECT_EQ(c.tip, form.fieldTipOver(PercentField::Markup, c.text, c.cut));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTip,
                         testing::Values(FieldTipCase{"1,000.5", "1,000.5", true, "1,000.5"},
                                         FieldTipCase{"100", "100", false, ""},
                                         FieldTipCase{"1,000,000x", "1,000,000x", true,
                                                      "请输入数字"}));

}  // namespace
