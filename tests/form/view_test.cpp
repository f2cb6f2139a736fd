// What CalculatorForm shows through a window's View, and in which order: the order of a mode
// switch's steps and of a recalculation's writes is pinned here once, for both windows.

#include "form/view.h"
#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::CalculatorForm;
using form::ControlId;
using form::PercentField;

const char* nameOf(AmountBox box) {
    return box == AmountBox::Base ? "Text1" : box == AmountBox::Fee ? "Text2" : "Text3";
}

/// A view that writes down every call, one line each, and can say whether a screen reader
/// listens.
class RecordingView : public form::View {
public:
    void setTyping(AmountBox box, form::Typing typing) override {
        calls.push_back(std::string("typing ") + nameOf(box) +
                        (typing == form::Typing::Takes ? " takes" : " read-only"));
    }
    void setSunken(AmountBox box, bool sunken) override {
        calls.push_back(std::string(sunken ? "sunken " : "flat ") + nameOf(box));
    }
    void setText(AmountBox box, std::string_view text) override {
        calls.push_back(std::string("text ") + nameOf(box) + " '" + std::string(text) + "'");
    }
    void setFocus(AmountBox box) override { calls.push_back(std::string("focus ") + nameOf(box)); }
    void setBackground(AmountBox box, form::Background background) override {
        calls.push_back(std::string("background ") + nameOf(box) +
                        (background == form::Background::Highlight ? " green" : " window"));
    }
    void setMark(AmountBox box, form::Mark mark) override {
        calls.push_back(std::string("mark ") + nameOf(box) + (mark.faulty ? " red '" : " none '") +
                        std::string(mark.tip) + "'");
    }
    void setMark(PercentField field, form::Mark mark) override {
        calls.push_back(std::string("mark ") +
                        (field == PercentField::Markup ? "Combo2" : "Combo3") +
                        (mark.faulty ? " red '" : " none '") + std::string(mark.tip) + "'");
    }
    void setNote(std::string_view note) override { calls.push_back("note " + std::string(note)); }
    void hideWorkingTip() override { calls.push_back("hide tip"); }
    void showShortTip(std::string_view tip) override {
        calls.push_back("short tip " + std::string(tip));
    }
    bool screenReaderListens() const override { return listening; }
    void describe(ControlId control, std::string_view description) override {
        calls.push_back("describe " + std::string(form::control(control).name) + " '" +
                        std::string(description) + "'");
    }
    void setHoldsKnownAmount(InputMode mode, bool holds) override {
        calls.push_back("known " + std::string(form::control(form::amount(mode).button).name) +
                        (holds ? " yes" : " no"));
    }
    void announce(std::string_view text) override {
        calls.push_back("announce " + std::string(text));
    }
    void setFieldText(PercentField field, std::string_view text) override {
        calls.push_back(std::string("text ") +
                        (field == PercentField::Markup ? "Combo2" : "Combo3") + " '" +
                        std::string(text) + "'");
    }
    void restartSettleTimer() override { calls.push_back("restart settle timer"); }
    void restartAnnounceTimer() override { calls.push_back("restart announce timer"); }
    void forgetEdits(AmountBox box) override {
        calls.push_back(std::string("forget edits ") + nameOf(box));
    }
    void copyToClipboard(std::string_view text) override {
        calls.push_back("clipboard " + std::string(text));
    }
    void showFieldStart(PercentField field) override {
        calls.push_back(std::string("start of ") +
                        (field == PercentField::Markup ? "Combo2" : "Combo3"));
    }
    form::TimeOfDay now() const override { return {9, 30, 0}; }
    void historySettled(form::Settled settled) override {
        calls.push_back(std::string("history row 0 new") +
                        (settled.droppedOldest ? ", oldest dropped" : ""));
    }
    void historyCleared() override { calls.push_back("history cleared"); }
    // Kept apart from the calls above: a menu item is no step of an event's order.
    void setItemEnabled(form::Command command, bool enabled, std::string_view tip) override {
        items.push_back(std::string(command == form::Command::Statement ? "statement" : "other") +
                        (enabled ? " enabled '" : " disabled '") + std::string(tip) + "'");
    }

    /// The calls since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    /// The same, then those once the keys have rested: the announcement timer ran out.
    std::vector<std::string> takeAfterRest(CalculatorForm& form) {
        form.speak();
        return take();
    }

    bool listening = false;
    std::vector<std::string> calls;
    std::vector<std::string> items;
};

using Calls = std::vector<std::string>;

TEST(View, aModeSwitchShowsItsStepsInOrder) {
    RecordingView view;
    CalculatorForm form(view);
    EXPECT_TRUE(view.take().empty());  // the window is built in the start-up state
    form.selectMode(InputMode::FromFee);
    EXPECT_EQ((Calls{
                  "typing Text1 read-only",
                  "typing Text2 takes",
                  "typing Text3 read-only",
                  "flat Text1",
                  "sunken Text2",
                  "flat Text3",
                  "text Text1 '0'",
                  "text Text2 ''",
                  "text Text3 '0'",
                  "hide tip",
                  "focus Text2",
                  "background Text1 window",
                  "mark Text1 none ''",
                  "background Text2 green",
                  "mark Text2 none ''",
                  "background Text3 window",
                  "mark Text3 none ''",
                  "note 注：已知评估费，求其他两项。",
                  "restart announce timer",
                  "announce 已知司法评估费",
              }),
              view.takeAfterRest(form));
}

struct KeystrokeCase {
    InputMode mode;
    const char* typed;
    Calls calls;
};

void PrintTo(const KeystrokeCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << ", typed \"" << c.typed << "\"";
}

class Keystroke : public testing::TestWithParam<KeystrokeCase> {};

TEST_P(Keystroke, writesTheTwoFiguresInTheSolversOrderThenSaysThem) {
    const KeystrokeCase& c = GetParam();
    RecordingView view;
    CalculatorForm form(view);
    form.selectMode(c.mode);
    view.take();
    const AmountBox known = form::amount(c.mode).box;
    std::array<std::string, 3> boxes{"0", "0", "0"};
    boxes[static_cast<std::size_t>(known)] = c.typed;
    form.amountChanged(known, {{boxes[0], boxes[1], boxes[2]}, "100", "10"});
    EXPECT_EQ(c.calls, view.takeAfterRest(form));
}

INSTANTIATE_TEST_SUITE_P(
    ThreeModes, Keystroke,
    testing::Values(KeystrokeCase{InputMode::FromBase,
                                  "3000000",
                                  {"text Text2 '10,000'", "text Text3 '1,000'", "hide tip",
                                   "restart announce timer", "restart settle timer",
                                   "announce 司法评估费 10,000 元，到手金额 1,000 元"}},
                    KeystrokeCase{InputMode::FromFee,
                                  "10000",
                                  {"text Text1 '3,000,000'", "text Text3 '1,000'", "hide tip",
                                   "restart announce timer", "restart settle timer",
                                   "announce 计费基数 3,000,000 元，到手金额 1,000 元"}},
                    KeystrokeCase{InputMode::FromGain,
                                  "1000",
                                  {"text Text2 '10,000'", "text Text1 '3,000,000'", "hide tip",
                                   "restart announce timer", "restart settle timer",
                                   "announce 计费基数 3,000,000 元，司法评估费 10,000 元"}}));

TEST(View, aRunWithoutResultEmptiesTheFiguresThenMarksTheFieldToBlame) {
    RecordingView view;
    CalculatorForm form(view);
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    view.takeAfterRest(form);
    form.percentChanged({{"3000000", "10,000", "1,000"}, "", "10"});
    EXPECT_EQ((Calls{"text Text2 ''", "text Text3 ''", "hide tip", "mark Combo2 red '请输入数字'",
                     "restart announce timer", "restart settle timer", "announce 请输入数字"}),
              view.takeAfterRest(form));
    // The next result takes the mark away again.
    form.percentChanged({{"3000000", "", ""}, "100", "10"});
    EXPECT_EQ((Calls{"text Text2 '10,000'", "text Text3 '1,000'", "hide tip", "mark Combo2 none ''",
                     "restart announce timer", "restart settle timer",
                     "announce 司法评估费 10,000 元，到手金额 1,000 元"}),
              view.takeAfterRest(form));
}

TEST(View, aModeSwitchSettlesWhatIsOnScreenBeforeItsSteps) {
    RecordingView view;
    CalculatorForm form(view);
    form.openHistory();
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    view.take();
    form.selectMode(InputMode::FromGain);
    const Calls calls = view.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("history row 0 new", calls.front());
    EXPECT_EQ("forget edits Text1", calls.at(1));  // the history keeps what was typed
    EXPECT_EQ("typing Text1 read-only", calls.at(2));
}

TEST(View, aRecallSettlesThenSwitchesPutsBackTheFieldsAndWritesTheFigures) {
    RecordingView view;
    CalculatorForm form(view);
    form.openHistory();
    form.percentChanged({{"0", "0", "0"}, "150", "10"});
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "150", "10"});
    form.selectMode(InputMode::FromFee);  // settles the FromBase entry as row 0
    form.amountChanged(AmountBox::Fee, {{"0", "10000", "0"}, "150", "30"});
    view.take();
    form.recall(0);  // the FromBase entry; the FromFee one on screen settles above it first
    EXPECT_EQ((Calls{
                  "history row 0 new",
                  "forget edits Text2",
                  "typing Text1 takes",
                  "typing Text2 read-only",
                  "typing Text3 read-only",
                  "sunken Text1",
                  "flat Text2",
                  "flat Text3",
                  "text Combo2 '150'",
                  "text Combo3 '10'",
                  "text Text2 '15,000'",
                  "text Text3 '1,500'",
                  "text Text1 '3000000'",
                  "hide tip",
                  "focus Text1",
                  "background Text1 green",
                  "mark Text1 none ''",
                  "background Text2 window",
                  "mark Text2 none ''",
                  "background Text3 window",
                  "mark Text3 none ''",
                  "note 注：已知计费基数，求其他两项。",
                  "restart announce timer",
                  "announce 司法评估费 15,000 元，到手金额 1,500 元",
              }),
              view.takeAfterRest(form));
    ASSERT_EQ(2u, form.history().size());
    form.clearHistory();
    EXPECT_EQ((Calls{"history cleared"}), view.take());
}

TEST(View, theHistoryWindowHearsOfTheHistoryOnlyOnceItIsOpened) {
    RecordingView view;
    CalculatorForm form(view);
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    form.settle();
    form.clearHistory();
    form.amountChanged(AmountBox::Base, {{"4000000", "0", "0"}, "100", "10"});
    view.take();
    form.openHistory();  // settles the 4000000 entry, which the window opens on
    EXPECT_EQ((Calls{"forget edits Text1"}), view.take());  // no history row to tell of yet
    EXPECT_EQ(1u, form.history().size());
    form.amountChanged(AmountBox::Base, {{"5000000", "0", "0"}, "100", "10"});
    view.take();
    form.settle();
    EXPECT_EQ((Calls{"history row 0 new", "forget edits Text1"}), view.take());
    // A repeat of row 0 joins nothing, and its edits go all the same; nothing new, nothing goes.
    form.amountChanged(AmountBox::Base, {{"5,000,000", "0", "0"}, "100", "10"});
    view.take();
    form.settle();
    EXPECT_EQ((Calls{"forget edits Text1"}), view.take());
    form.settle();
    EXPECT_TRUE(view.take().empty());
}

TEST(View, keysInABoxShownReadOnlyShowNothing) {
    RecordingView view;
    CalculatorForm form(view);
    form::ScreenTexts screen{{"0", "12", "0"}, "100", "10"};
    screen.readOnly = {false, true, true};
    form.amountChanged(AmountBox::Fee, screen);
    EXPECT_TRUE(view.take().empty());
    EXPECT_FALSE(form.hasResult());
}

TEST(View, aListeningScreenReaderHearsEveryDescriptionAfterAnEvent) {
    RecordingView view;
    view.listening = true;
    CalculatorForm form(view);
    form.selectMode(InputMode::FromGain);
    const Calls calls = view.take();
    const Calls described(calls.end() - 13, calls.end());
    EXPECT_EQ((Calls{
                  "describe Text1 ''",
                  "describe Text2 ''",
                  "describe Text3 '已知到手金额'",
                  "describe Combo2 '百分比'",
                  "describe Combo3 '百分比'",
                  "known Command1 no",
                  "describe Command1 '未知'",
                  "known Command2 no",
                  "describe Command2 '未知'",
                  "known Command3 yes",
                  "describe Command3 '已知'",
                  "restart announce timer",
              }),
              Calls(described.begin() + 1, described.end()));
    EXPECT_EQ("note 注：已知到手金额，求其他两项。", described.front());
    EXPECT_EQ((Calls{"announce 已知到手金额"}), view.takeAfterRest(form));
}

TEST(View, aListeningScreenReaderHearsOnlyTheDescriptionsThatChanged) {
    RecordingView view;
    view.listening = true;
    CalculatorForm form(view);
    form.selectMode(InputMode::FromGain);
    view.take();
    form.amountChanged(AmountBox::Gain, {{"0", "0", "1000"}, "100", "10"});
    Calls described;
    for (const std::string& call : view.take()) {
        if (call.starts_with("describe") || call.starts_with("known")) {
            described.push_back(call);
        }
    }
    // The three amounts in capitals; the fields and the mode buttons say what they said.
    EXPECT_EQ((Calls{"describe Text1 '叁佰万元整'", "describe Text2 '壹万元整'",
                     "describe Text3 '壹仟元整'"}),
              described);
    described.clear();
    form.percentChanged({{"0", "0", "1000"}, "150", "10"});
    for (const std::string& call : view.take()) {
        if (call.starts_with("describe") || call.starts_with("known")) {
            described.push_back(call);
        }
    }
    EXPECT_EQ((Calls{"describe Text1 '壹佰陆拾陆万陆仟陆佰陆拾柒元整'"}),
              described);  // the base alone
    // A screen reader that starts listening hears every one: five boxes and fields, three
    // mode buttons with their states.
    form.describe();
    EXPECT_EQ(11u, view.take().size());
}

TEST(View, theTipOverABoxIsItsMarkElseTheWorking) {
    CalculatorForm form;
    EXPECT_EQ("", form.tipOver(AmountBox::Fee));
    form.amountChanged(AmountBox::Base, {{"1e400", "0", "0"}, "100", "10"});
    EXPECT_EQ("金额超出范围", form.tipOver(AmountBox::Base));
    EXPECT_EQ("", form.tipOver(AmountBox::Fee));
    form.amountChanged(AmountBox::Base, {{"3000000", "", ""}, "100", "10"});
    EXPECT_EQ(form.workingTip(), form.tipOver(AmountBox::Base));
    EXPECT_NE("", form.tipOver(AmountBox::Gain));
}

TEST(View, theKnownBoxsMenuFollowsItsEditMenuAndEveryEntryWaitsForAResult) {
    CalculatorForm form;
    const auto entries = [&form](AmountBox box) {
        std::string listed;
        const form::CopyMenu menu = form.copyMenu(box);
        listed += menu.editMenuFirst ? "edit|" : "";
        for (const form::CopyEntry& entry : menu.entries) {
            listed += std::string(entry.text) + (entry.enabled ? "+" : "-") + "|";
        }
        return listed;
    };
    EXPECT_EQ("edit|复制数字-|复制全部-|", entries(AmountBox::Base));
    EXPECT_EQ("复制-|复制数字-|复制全部-|", entries(AmountBox::Fee));
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    EXPECT_EQ("edit|复制数字+|复制全部+|", entries(AmountBox::Base));
    EXPECT_EQ("复制+|复制数字+|复制全部+|", entries(AmountBox::Gain));
    EXPECT_EQ("1,000", form.copied(form::Copy::Shown, AmountBox::Gain));
    EXPECT_EQ("1000", form.copied(form::Copy::Digits, AmountBox::Gain));
    EXPECT_EQ(form.copyAll(), form.copied(form::Copy::All, AmountBox::Fee));
}

TEST(View, theStatementItemWaitsForAResultAndSaysWhy) {
    RecordingView view;
    CalculatorForm form(view);
    EXPECT_TRUE(view.items.empty());  // shown once the window's menus are built
    form.showMenuItems();
    const std::string disabled = "statement disabled '计算出结果后才能生成计算单'";
    EXPECT_EQ((Calls{disabled}), std::exchange(view.items, {}));
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "100", "10"});
    EXPECT_EQ((Calls{"statement enabled ''"}), std::exchange(view.items, {}));
    form.amountChanged(AmountBox::Base, {{"4000000", "0", "0"}, "100", "10"});
    EXPECT_TRUE(view.items.empty());  // still a result: nothing new to show
    form.percentChanged({{"4000000", "", ""}, "", "10"});
    EXPECT_EQ((Calls{disabled}), std::exchange(view.items, {}));
    form.percentChanged({{"4000000", "", ""}, "100", "10"});
    form.selectMode(InputMode::FromFee);  // the figures are gone with the switch
    EXPECT_EQ((Calls{"statement enabled ''", disabled}), std::exchange(view.items, {}));
}

TEST(View, openingTheStatementGivesTheWorkingOnScreenAfterSettlingIt) {
    RecordingView view;
    CalculatorForm form(view);
    EXPECT_FALSE(form.openStatement().has_value());
    form.openHistory();
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "150", "10"});
    view.take();
    const std::optional<calc::Working> working = form.openStatement();
    ASSERT_TRUE(working.has_value());
    EXPECT_EQ(InputMode::FromBase, working->mode);
    EXPECT_EQ(3000000.0, working->base);
    EXPECT_EQ(1.5, working->markup);
    EXPECT_EQ((Calls{"history row 0 new", "forget edits Text1"}), view.take());
    EXPECT_EQ(1u, form.history().size());
}

TEST(View, anyRunOnNewInputsTakesTheWorkingTipDownEvenWithTheSameFigures) {
    RecordingView view;
    CalculatorForm form(view);
    form.amountChanged(AmountBox::Base, {{"5", "0", "0"}, "100", "10"});
    view.takeAfterRest(form);
    // Every base up to 100,000 gives 500 and 050: no figure changes, but the working does.
    form.amountChanged(AmountBox::Base, {{"50000", "500", "050"}, "100", "10"});
    EXPECT_EQ((Calls{"hide tip", "restart settle timer"}), view.take());
    form.percentChanged({{"50000", "500", "050"}, "100", "10.09"});
    EXPECT_EQ((Calls{"hide tip", "restart settle timer"}), view.take());
    // The same inputs again (a key's release) leave a tip showing the working as it is.
    form.percentChanged({{"50000", "500", "050"}, "100", "10.09"});
    EXPECT_TRUE(view.take().empty());
}

TEST(View, oneNoResultReportedTwiceMarksTheFieldOnce) {
    RecordingView view;
    CalculatorForm form(view);
    form.percentChanged({{"3000000", "0", "0"}, "", "10"});
    EXPECT_EQ(1, std::count(view.calls.begin(), view.calls.end(), "mark Combo2 red '请输入数字'"));
    view.takeAfterRest(form);
    form.amountChanged(AmountBox::Base, {{"3000000", "", ""}, "", "10"});  // the key's release
    EXPECT_TRUE(view.take().empty());
}

TEST(View, aNoResultForOneFieldClearsTheOtherFieldsMarkFirst) {
    RecordingView view;
    CalculatorForm form(view);
    form.percentChanged({{"3000000", "0", "0"}, "", "10"});
    view.takeAfterRest(form);
    form.percentChanged({{"3000000", "", ""}, "100", ""});
    EXPECT_EQ((Calls{"hide tip", "mark Combo2 none ''", "mark Combo3 red '请输入数字'",
                     "restart settle timer"}),
              view.take());
    EXPECT_FALSE(form.field(PercentField::Markup).faulty);
    EXPECT_EQ("", form.field(PercentField::Markup).tip);
    EXPECT_TRUE(form.field(PercentField::Share).faulty);
}

TEST(View, aNoResultShowsOnlyTheMarksThatChanged) {
    RecordingView view;
    CalculatorForm form(view);
    form.percentChanged({{"3000000", "0", "0"}, "", "10"});
    view.takeAfterRest(form);
    // Another text with the same reason: the field's mark stays as it is.
    form.percentChanged({{"3000000", "", ""}, "x", "10"});
    EXPECT_EQ((Calls{"hide tip", "restart settle timer"}), view.takeAfterRest(form));
    // The amount to blame instead: its mark alone, not its typing, frame or background.
    form.percentChanged({{"1e400", "", ""}, "100", "10"});
    EXPECT_EQ((Calls{"hide tip", "mark Text1 red '金额超出范围'", "mark Combo2 none ''",
                     "restart announce timer", "restart settle timer", "announce 金额超出范围"}),
              view.takeAfterRest(form));
}

TEST(View, aFieldLeftShowsItsStart) {
    RecordingView view;
    CalculatorForm form(view);
    form.fieldLeft(PercentField::Share);
    form.fieldLeft(PercentField::Markup);
    EXPECT_EQ((Calls{"start of Combo3", "start of Combo2"}), view.take());
}

TEST(View, whatWaitsToBeSaidWaitsForEveryEventToRest) {
    RecordingView view;
    CalculatorForm form(view);
    form.amountChanged(AmountBox::Base, {{"3", "0", "0"}, "100", "10"});
    view.take();
    // Figures the same as before, and the same change reported again: the pause starts anew.
    form.amountChanged(AmountBox::Base, {{"30", "500", "050"}, "100", "10"});
    form.amountChanged(AmountBox::Base, {{"30", "500", "050"}, "100", "10"});
    EXPECT_EQ((Calls{"hide tip", "restart announce timer", "restart settle timer",
                     "restart announce timer", "announce 司法评估费 500 元，到手金额 050 元"}),
              view.takeAfterRest(form));
    EXPECT_TRUE(view.takeAfterRest(form).empty());  // said once
}

TEST(View, aCopyWithoutResultSaysThereIsNothingToCopy) {
    RecordingView view;
    CalculatorForm form(view);
    form.copy(form::Copy::All, AmountBox::Base);
    EXPECT_EQ((Calls{"short tip 没有可复制的结果", "announce 没有可复制的结果"}), view.take());
    form.amountChanged(AmountBox::Base, {{"3000000", "0", "0"}, "", "10"});
    view.take();
    form.copy(form::Copy::Digits, AmountBox::Fee);  // a field empty: no result
    EXPECT_EQ((Calls{"short tip 没有可复制的结果", "announce 没有可复制的结果"}), view.take());
    form.amountChanged(AmountBox::Base, {{"3000000", "", ""}, "100", "10"});
    view.take();
    // A copy that copies says nothing: the clipboard is told, through the view alone.
    form.copy(form::Copy::Digits, AmountBox::Fee);
    EXPECT_EQ((Calls{"forget edits Text1", "clipboard 10000"}), view.take());
    form.copy(form::Copy::Shown, AmountBox::Gain);
    EXPECT_EQ((Calls{"clipboard 1,000"}), view.take());
    form.copy(form::Copy::All, AmountBox::Gain);
    EXPECT_EQ(
        (Calls{"clipboard 计费基数：3,000,000 元\n司法评估费：10,000 元\n到手金额：1,000 元"}),
        view.take());
}

struct StartUpZeroCase {
    const char* name;
    const char* text;        ///< the known box after the first text reached it
    const char* afterCaret;  ///< after the caret, where that text ends
    const char* shown;       ///< the known box as the form leaves it
    const char* fee;
};

void PrintTo(const StartUpZeroCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUpZero : public testing::TestWithParam<StartUpZeroCase> {};

TEST_P(StartUpZero, neverBecomesPartOfTheAmount) {
    const StartUpZeroCase& c = GetParam();
    RecordingView view;
    CalculatorForm form(view);
    form.amountChanged(AmountBox::Base, {{c.text, "0", "0"}, "100", "10", {}, c.afterCaret});
    EXPECT_EQ(c.shown, form.box(AmountBox::Base).text);
    EXPECT_EQ(c.fee, form.box(AmountBox::Fee).text);
    const Calls calls = view.take();
    const bool rewritten = std::string(c.text) != c.shown;
    EXPECT_EQ(rewritten, std::find(calls.begin(), calls.end(),
                                   "text Text1 '" + std::string(c.shown) + "'") != calls.end());
    // From then on the box is the user's: a 0 typed before the end stays.
    form.amountChanged(AmountBox::Base,
                       {{std::string(c.shown) + "00", "", ""}, "100", "10", {}, "0"});
    EXPECT_EQ(std::string(c.shown) + "00", form.box(AmountBox::Base).text);
}

INSTANTIATE_TEST_SUITE_P(
    FirstTexts, StartUpZero,
    testing::Values(
        StartUpZeroCase{"typedBeforeIt", "30", "0", "3", "500"},
        StartUpZeroCase{"typedAfterIt", "03", "", "3", "500"},
        StartUpZeroCase{"typedOverItSelected", "3", "", "3", "500"},
        StartUpZeroCase{"pastedOrDroppedBeforeIt", "30000000", "0", "3000000", "10,000"},
        StartUpZeroCase{"pastedOrDroppedAfterIt", "03000000", "", "3000000", "10,000"},
        StartUpZeroCase{"pastedOverItSelected", "30000000", "", "30000000", "51,500"},
        // A document's words pasted after it, as a new user does after Tab.
        StartUpZeroCase{"wordsPastedAfterIt", "0人民币壹万元整（小写：¥10,000.00）", "",
                        "人民币壹万元整（小写：¥10,000.00）", "500"},
        StartUpZeroCase{"fullWidthFiguresAfterIt", "0３０００００", "", "３０００００", "1,500"},
        // A decimal point after it makes the 0 the number's own.
        StartUpZeroCase{"aDecimalPointAfterIt", "0.5", "", "0.5", "500"},
        StartUpZeroCase{"aFullWidthPointAfterIt", "0．5", "", "0．5", "500"}),
    [](const testing::TestParamInfo<StartUpZeroCase>& info) { return info.param.name; });

TEST(View, theStartUpZeroOutlastsAFieldChangeButNotAModeSwitch) {
    CalculatorForm form;
    form.percentChanged({{"0", "0", "0"}, "150", "10"});
    form.amountChanged(AmountBox::Base, {{"30", "750", "075"}, "150", "10", {}, "0"});
    EXPECT_EQ("3", form.box(AmountBox::Base).text);

    CalculatorForm switched;
    switched.selectMode(InputMode::FromBase);
    switched.amountChanged(AmountBox::Base, {{"30", "0", "0"}, "100", "10", {}, "0"});
    EXPECT_EQ("30", switched.box(AmountBox::Base).text);  // the switch emptied the box
}

}  // namespace
