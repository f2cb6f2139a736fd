#include "form/history.h"

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::CalculatorForm;
using form::HistoryColumn;
using form::HistoryEntry;

std::size_t at(AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// A window around the form, as its View: the texts on screen, a clock that moves on by a second
/// each time it is read, a settle timer that runs out when the keys rest, and the events of a
/// user, each forwarded as the windows forward them. Whatever settles does so by the form's own
/// rules: the session settles only when its timer runs out.
class Session : private form::View {
public:
    /// The start-up 0 selected, as a click into the box selects it, so that typing replaces it.
    Session() { m_boxes[0].clear(); }
    Session(const Session&) = delete;  // the form drives this one
    Session& operator=(const Session&) = delete;

    /// Types text key by key, each key a change of the known box, with no rest in between.
    void type(const std::string& text) {
        for (const char key : text) {
            known() += key;
            m_form.amountChanged(knownBox(), texts());
        }
    }
    /// Empties the known box at once (select all, delete).
    void erase() {
        known().clear();
        m_form.amountChanged(knownBox(), texts());
    }
    void markup(const std::string& text) {
        m_markup = text;
        m_form.percentChanged(texts());
    }
    void share(const std::string& text) {
        m_share = text;
        m_form.percentChanged(texts());
    }
    /// The keys rest for the settling delay: the window's timer runs out.
    void rest() {
        if (m_restTimerRunning) {
            m_restTimerRunning = false;
            m_form.settle();
        }
    }
    void switchTo(InputMode mode) { m_form.selectMode(mode); }
    void copy() { m_form.copy(form::Copy::All, AmountBox::Base); }
    void openStatement() { m_form.openStatement(); }
    void recall(std::size_t row) { m_form.recall(row); }

    const CalculatorForm& form() const { return m_form; }
    std::string box(AmountBox box) const { return m_boxes[at(box)]; }
    /// The box last focused, and the one last written.
    std::optional<AmountBox> focused() const { return m_focused; }
    std::optional<AmountBox> lastWritten() const { return m_lastWritten; }
    bool restTimerRunning() const { return m_restTimerRunning; }
    /// The keys rest long enough for a screen reader to hear what waits: what it hears.
    std::string speak() {
        m_said.clear();
        m_form.speak();
        return m_said;
    }
    std::string markup() const { return m_markup; }
    std::string share() const { return m_share; }

    /// The history's rows, newest first, as "已知 base fee gain markup share".
    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < m_form.history().size(); ++row) {
            std::string line;
            for (const HistoryColumn column :
                 {HistoryColumn::Known, HistoryColumn::Base, HistoryColumn::Fee,
                  HistoryColumn::Gain, HistoryColumn::Markup, HistoryColumn::Share}) {
                line += (line.empty() ? "" : " ") +
                        form::historyCell(m_form.history().entry(row), column);
            }
            rows.push_back(line);
        }
        return rows;
    }

private:
    AmountBox knownBox() const { return form::amount(*m_form.inputMode()).box; }
    std::string& known() { return m_boxes[at(knownBox())]; }
    form::ScreenTexts texts() const {
        return {{m_boxes[0], m_boxes[1], m_boxes[2]}, m_markup, m_share};
    }

    // form::View: the texts it writes, the timer and the clock; the rest shows nothing here.
    void setText(AmountBox box, std::string_view text) override {
        m_boxes[at(box)] = std::string(text);
        m_lastWritten = box;
    }
    void setFieldText(form::PercentField field, std::string_view text) override {
        (field == form::PercentField::Markup ? m_markup : m_share) = std::string(text);
    }
    void restartSettleTimer() override { m_restTimerRunning = true; }
    form::TimeOfDay now() const override { return {9, 30, m_seconds++}; }
    void setTyping(AmountBox, form::Typing) override {}
    void setSunken(AmountBox, bool) override {}
    void setFocus(AmountBox box) override { m_focused = box; }
    void setBackground(AmountBox, form::Background) override {}
    void setMark(AmountBox, form::Mark) override {}
    void setMark(form::PercentField, form::Mark) override {}
    void setNote(std::string_view) override {}
    void hideWorkingTip() override {}
    void showShortTip(std::string_view) override {}
    void showFieldStart(form::PercentField) override {}
    void restartAnnounceTimer() override {}
    bool screenReaderListens() const override { return false; }
    void describe(form::ControlId, std::string_view) override {}
    void setHoldsKnownAmount(InputMode, bool) override {}
    void announce(std::string_view text) override { m_said = std::string(text); }
    void historySettled(form::Settled) override {}
    void historyCleared() override {}
    void setItemEnabled(form::Command, bool, std::string_view) override {}

    std::array<std::string, 3> m_boxes{"0", "0", "0"};
    std::string m_markup = "100";
    std::string m_share = "10";
    bool m_restTimerRunning = false;
    mutable int m_seconds = 0;
    std::optional<AmountBox> m_focused;
    std::optional<AmountBox> m_lastWritten;
    std::string m_said;
    CalculatorForm m_form{static_cast<form::View&>(*this)};
};

using Script = void (*)(Session&);

struct SettlingCase {
    const char* name;
    Script events;
    std::vector<std::string> rows;  ///< newest first
};

class Settling : public testing::TestWithParam<SettlingCase> {};

TEST_P(Settling, joinsTheHistoryOnlyWhenTheResultHasSettled) {
    Session session;
    GetParam().events(session);
    EXPECT_EQ(GetParam().rows, session.rows());
}

const std::string base3m = "计费基数 3000000 10,000 1,000 100% 10%";

INSTANTIATE_TEST_SUITE_P(
    EventSequences, Settling,
    testing::Values(SettlingCase{"typingFastWithoutRestJoinsNothing",
                                 [](Session& s) { s.type("3000000"); },
                                 {}},
                    SettlingCase{"typingFastThenRestingJoinsOnce",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                 },
                                 {base3m}},
                    SettlingCase{"restingAgainWithNothingNewJoinsNothing",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.rest();
                                     s.copy();
                                 },
                                 {base3m}},
                    SettlingCase{"eachRestJoinsWhatWasTypedBeforeIt",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.type("0");
                                     s.rest();
                                 },
                                 {"计费基数 30000000 51,500 5,150 100% 10%", base3m}},
                    SettlingCase{"aModeSwitchSettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.switchTo(InputMode::FromGain);
                                     s.type("1000");
                                     s.rest();
                                 },
                                 {"到手金额 3,000,000 10,000 1000 100% 10%",
                                  "司法评估费 3,000,000 10000 1,000 100% 10%", base3m}},
                    SettlingCase{"aCopySettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.copy();
                                     s.markup("150");
                                     s.copy();
                                 },
                                 {"计费基数 3000000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"openingTheStatementSettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.openStatement();
                                     s.markup("150");
                                     s.openStatement();
                                     s.openStatement();
                                 },
                                 {"计费基数 3000000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"aModeSwitchRightAfterARestAddsNothing",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.switchTo(InputMode::FromFee);
                                     s.rest();
                                     s.switchTo(InputMode::FromBase);
                                 },
                                 {base3m}},
                    SettlingCase{"aNoResultNeverJoins",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.markup("");
                                     s.rest();
                                     s.markup("abc");
                                     s.copy();
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.markup("0");  // a division by zero
                                     s.rest();
                                 },
                                 {}},
                    SettlingCase{"aResultAfterANoResultJoins",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.share("");
                                     s.rest();
                                     s.share("10");
                                     s.rest();
                                 },
                                 {base3m}},
                    SettlingCase{"theSameInputsTwiceInARowJoinOnce",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.erase();
                                     s.type("3000000");
                                     s.rest();
                                     s.markup("150");
                                     s.markup("100");
                                     s.copy();
                                 },
                                 {base3m}},
                    SettlingCase{"theSameInputsNotInARowJoinAgain",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.markup("150");
                                     s.rest();
                                     s.markup("100");
                                     s.rest();
                                 },
                                 {base3m, "计费基数 3000000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"theSameFiguresFromAnotherModeJoin",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.rest();
                                 },
                                 {"司法评估费 3,000,000 10000 1,000 100% 10%", base3m}}),
    [](const testing::TestParamInfo<SettlingCase>& info) { return info.param.name; });

TEST(History, keepsTheLatestThousandEntries) {
    Session session;
    for (int entry = 1; entry <= 1001; ++entry) {
        session.erase();
        session.type(std::to_string(entry * 1000));
        session.rest();
    }
    const form::History& history = session.form().history();
    ASSERT_EQ(1000u, history.size());
    EXPECT_EQ("1001000", history.entry(0).amounts[0]);
    EXPECT_EQ("2000", history.entry(999).amounts[0]);  // the first, 1000, went
}

TEST(History, settlingAtTheCapacityDropsTheOldest) {
    form::History history;
    for (std::size_t entry = 0; entry < form::History::capacity; ++entry) {
        history.calculated(
            HistoryEntry{{}, InputMode::FromBase, {std::to_string(entry)}, "1", "1"});
        ASSERT_FALSE(history.settle({}).droppedOldest);
    }
    history.calculated(HistoryEntry{{}, InputMode::FromBase, {"new"}, "1", "1"});
    const form::Settled settled = history.settle({});
    EXPECT_TRUE(settled.joined);
    EXPECT_TRUE(settled.droppedOldest);
    EXPECT_EQ("1", history.entry(form::History::capacity - 1).amounts[0]);
}

TEST(History, anEntryHoldsTheTimeItSettledAt) {
    CalculatorForm form;
    const std::string typed = "3000000";
    form.amountChanged(AmountBox::Base, {{typed, "0", "0"}, "100", "10"});
    EXPECT_TRUE(form.history().settling());
    EXPECT_TRUE(form.settle({23, 5, 9}).joined);
    EXPECT_FALSE(form.history().settling());
    EXPECT_EQ((form::TimeOfDay{23, 5, 9}), form.history().entry(0).time);
    EXPECT_EQ("23:05:09", form::historyCell(form.history().entry(0), HistoryColumn::Time));
}

TEST(History, clearingEmptiesItAndForgetsWhatWasSettling) {
    Session session;
    session.type("3000000");
    session.rest();
    session.type("0");
    CalculatorForm& form = const_cast<CalculatorForm&>(session.form());
    form.clearHistory();
    session.rest();
    EXPECT_TRUE(session.rows().empty());
    session.markup("150");
    session.rest();
    EXPECT_EQ(1u, session.rows().size());
}

/// A history of one entry per mode, newest first: FromGain, FromFee, FromBase (markup 150).
void threeModes(Session& s) {
    s.markup("150");
    s.type("3000000");
    s.switchTo(InputMode::FromFee);
    s.share("30");
    s.type("10000");
    s.switchTo(InputMode::FromGain);
    s.markup("200");
    s.type("1,000");
    s.rest();
}

struct RecallCase {
    std::size_t row;
    InputMode mode;
    std::array<std::string, 3> boxes;
    std::string markup;
    std::string share;
    std::string_view note;
};

class Recall : public testing::TestWithParam<RecallCase> {};

TEST_P(Recall, putsTheModeTheKnownAmountAndThePercentagesBack) {
    Session session;
    threeModes(session);
    session.switchTo(InputMode::FromBase);  // nothing on screen of what is recalled
    session.recall(GetParam().row);
    const CalculatorForm& form = session.form();
    EXPECT_EQ(GetParam().mode, form.inputMode());
    EXPECT_EQ(GetParam().note, form.state().note);
    EXPECT_EQ(GetParam().markup, session.markup());
    EXPECT_EQ(GetParam().share, session.share());
    for (const AmountBox each : {AmountBox::Base, AmountBox::Fee, AmountBox::Gain}) {
        SCOPED_TRACE(at(each));
        const bool known = each == form::amount(GetParam().mode).box;
        EXPECT_EQ(GetParam().boxes[at(each)], session.box(each));
        EXPECT_EQ(GetParam().boxes[at(each)], form.box(each).text);
        EXPECT_EQ(known, form.box(each).enabled);
        EXPECT_EQ(known, form.box(each).sunken);
        EXPECT_EQ(known ? form::Background::Highlight : form::Background::Window,
                  form.box(each).background);
    }
    EXPECT_TRUE(form.hasResult());
    // Recalled, not calculated anew: resting adds nothing.
    session.rest();
    EXPECT_EQ(3u, form.history().size());
}

INSTANTIATE_TEST_SUITE_P(EachMode, Recall,
                         testing::Values(RecallCase{2,
                                                    InputMode::FromBase,
                                                    {"3000000", "15,000", "1,500"},
                                                    "150",
                                                    "10",
                                                    "注：已知计费基数，求其他两项。"},
                                         RecallCase{1,
                                                    InputMode::FromFee,
                                                    {"1,666,667", "10000", "3,000"},
                                                    "150",
                                                    "30",
                                                    "注：已知评估费，求其他两项。"},
                                         RecallCase{0,
                                                    InputMode::FromGain,
                                                    {"333,333", "3,333", "1,000"},
                                                    "200",
                                                    "30",
                                                    "注：已知到手金额，求其他两项。"}));

TEST(Recall, settlesWhatIsOnScreenFirstAndRecallsTheRowChosen) {
    Session session;
    threeModes(session);
    session.erase();
    session.type("2000");  // in FromGain, still settling
    session.recall(2);     // the FromBase entry, which is row 3 once the new one joins
    EXPECT_EQ(4u, session.form().history().size());
    EXPECT_EQ("2000", session.form().history().entry(0).amounts[2]);
    EXPECT_EQ(InputMode::FromBase, session.form().inputMode());
    EXPECT_EQ("3000000", session.box(AmountBox::Base));
}

TEST(Recall, changingARecalledEntryJoinsTheHistory) {
    Session session;
    threeModes(session);
    session.recall(2);
    session.type("0");
    session.rest();
    ASSERT_EQ(4u, session.form().history().size());
    EXPECT_EQ("30000000", session.form().history().entry(0).amounts[0]);
}

TEST(Recall, focusesTheKnownBoxAndSaysWhatItShows) {
    Session session;
    threeModes(session);
    CalculatorForm& form = const_cast<CalculatorForm&>(session.form());
    EXPECT_FALSE(form.recall(1, {}).joined);
    EXPECT_EQ(AmountBox::Fee, session.focused());
    EXPECT_FALSE(session.restTimerRunning());  // recalled, not calculated: nothing to settle
    EXPECT_EQ("计费基数 1,666,667 元，到手金额 3,000 元", session.speak());
    EXPECT_EQ("计费基数 1,666,667 元，到手金额 3,000 元", form.announcement());
    // Written last, after the two results: the order a recalculation writes in.
    EXPECT_EQ(AmountBox::Fee, session.lastWritten());
}

TEST(HistoryTexts, copiesATabSeparatedHeaderAndOneLinePerRow) {
    Session session;
    threeModes(session);
    const form::History& history = session.form().history();
    const std::string header = "时间\t已知\t计费基数\t司法评估费\t到手金额\t加成\t分成比例\n";
    const std::string gain = "09:30:02\t到手金额\t333,333\t3,333\t1,000\t200%\t30%\n";
    const std::string fee = "09:30:01\t司法评估费\t1,666,667\t10000\t3,000\t150%\t30%\n";
    const std::string base = "09:30:00\t计费基数\t3000000\t15,000\t1,500\t150%\t10%\n";
    EXPECT_EQ(header + gain + fee + base, form::historyCopyAllText(history));
    const std::array<std::size_t, 3> rows{0, 2, 7};
    EXPECT_EQ(header + gain + base, form::historyCopyText(history, rows));
    EXPECT_EQ(header, form::historyCopyAllText(form::History{}));
}

TEST(HistoryTexts, aRowIsReadAsOneSentence) {
    const HistoryEntry entry{
        {9, 5, 3}, InputMode::FromFee, {"3,000,000", "10000", "1,000"}, "100", "7.5"};
    EXPECT_EQ(
        "09:05:03，已知司法评估费：计费基数 3,000,000 元，司法评估费 10000 元，到手金额 1,000 "
        "元，加成 100%，分成比例 7.5%",
        form::spokenHistoryRow(entry));
}

struct BesideCase {
    const char* name;
    form::ScreenRect calculator;
    form::Point expected;
};

class Beside : public testing::TestWithParam<BesideCase> {};

TEST_P(Beside, opensTheHistoryBesideTheCalculatorOnTheScreen) {
    // A 400 × 300 history window on a 1280 × 800 screen.
    EXPECT_EQ(GetParam().expected,
              form::besideCalculator(GetParam().calculator, 400, 300, {0, 0, 1280, 800}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, Beside,
    testing::Values(BesideCase{"onTheRight", {100, 50, 700, 450}, {808, 50}},
                    BesideCase{"onTheLeftWhenTheRightIsShort", {500, 50, 700, 450}, {92, 50}},
                    BesideCase{
                        "withinTheScreenWhenNeitherSideFits", {200, 50, 900, 450}, {880, 50}},
                    BesideCase{"raisedToEndOnTheScreen", {100, 700, 700, 450}, {808, 500}},
                    BesideCase{"neverAboveOrLeftOfTheScreen", {-50, -20, 700, 450}, {658, 0}}),
    [](const testing::TestParamInfo<BesideCase>& info) { return info.param.name; });

}  // namespace
