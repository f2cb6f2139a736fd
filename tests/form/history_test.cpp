#include "form/history.h"

#include "history_session.h"

#include "form/calculator_form.h"
#include "form/control_table.h"
#include "form/history_form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::AmountBox;
using form::CalculatorForm;
using form::HistoryColumn;
using form::HistoryEntry;
using form::test::at;
using form::test::Session;

using Script = void (*)(Session&);

struct SettlingCase {
    const char* name;
    Script events;
    std::vector<std::string> rows;  ///< newest first
};

void PrintTo(const SettlingCase& each, std::ostream* out) {
    *out << each.name;
}

class Settling : public testing::TestWithParam<SettlingCase> {};

TEST_P(Settling, joinsTheHistoryOnlyWhenTheResultHasSettled) {
    Session session;
    GetParam().events(session);
    EXPECT_EQ(GetParam().rows, session.rows());
}

const std::string base3m = "计费基数 3,000,000 10,000 1,000 100% 10%";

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
                                 {"计费基数 30,000,000 51,500 5,150 100% 10%", base3m}},
                    SettlingCase{"aModeSwitchSettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.switchTo(InputMode::FromGain);
                                     s.type("1000");
                                     s.rest();
                                 },
                                 {"到手金额 3,000,000 10,000 1,000 100% 10%",
                                  "司法评估费 3,000,000 10,000 1,000 100% 10%", base3m}},
                    SettlingCase{"aCopySettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.copy();
                                     s.markup("150");
                                     s.copy();
                                 },
                                 {"计费基数 3,000,000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"openingTheStatementSettlesWithoutRest",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.openStatement();
                                     s.markup("150");
                                     s.openStatement();
                                     s.openStatement();
                                 },
                                 {"计费基数 3,000,000 15,000 1,500 150% 10%", base3m}},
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
                                 {base3m, "计费基数 3,000,000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"aChangedShareJoinsAgain",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.share("20");
                                     s.rest();
                                 },
                                 {"计费基数 3,000,000 10,000 2,000 100% 20%", base3m}},
                    SettlingCase{"aChangedMarkupJoinsAgain",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.markup("150");
                                     s.rest();
                                 },
                                 {"计费基数 3,000,000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"theSameTextTypedInAnotherModeJoins",
                                 [](Session& s) {
                                     s.type("10000");
                                     s.rest();
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.rest();
                                 },
                                 {"司法评估费 3,000,000 10,000 1,000 100% 10%",
                                  "计费基数 10,000 500 50 100% 10%"}},
                    SettlingCase{"anotherTextForTheSameFeeJoinsOnce",
                                 [](Session& s) {
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.rest();
                                     s.erase();
                                     s.type("10,000");
                                     s.rest();
                                 },
                                 {"司法评估费 3,000,000 10,000 1,000 100% 10%"}},
                    SettlingCase{"anotherTextForTheSameGainJoinsOnce",
                                 [](Session& s) {
                                     s.switchTo(InputMode::FromGain);
                                     s.type("1000");
                                     s.rest();
                                     s.erase();
                                     s.type("1,000");
                                     s.rest();
                                 },
                                 {"到手金额 3,000,000 10,000 1,000 100% 10%"}},
                    SettlingCase{"oneAmountWrittenFourWaysJoinsOnce",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.erase();
                                     s.type("3,000,000");
                                     s.rest();
                                     s.erase();
                                     s.type("300万");
                                     s.rest();
                                     s.erase();
                                     s.type("叁佰万元整");
                                     s.rest();
                                 },
                                 {base3m}},
                    SettlingCase{"oneMarkupInFullWidthDigitsJoinsOnce",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.markup("150");
                                     s.rest();
                                     s.markup("１５０");
                                     s.rest();
                                 },
                                 {"计费基数 3,000,000 15,000 1,500 150% 10%"}},
                    SettlingCase{"anotherAmountReadJoinsAgain",
                                 [](Session& s) {
                                     s.type("300万");
                                     s.rest();
                                     s.erase();
                                     s.type("300万5");  // refused: no result, nothing joins
                                     s.rest();
                                     s.erase();
                                     s.type("301万");
                                     s.rest();
                                 },
                                 {"计费基数 3,010,000 10,025 1,003 100% 10%", base3m}},
                    SettlingCase{"aRecallThenARestJoinsNothing",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.rest();
                                     s.markup("150");
                                     s.rest();
                                     s.recall(1);
                                     s.rest();
                                     s.copy();
                                 },
                                 {"计费基数 3,000,000 15,000 1,500 150% 10%", base3m}},
                    SettlingCase{"theUntouchedStartUpZeroNeverJoins",
                                 [](Session& s) {
                                     s.tabIntoStartUpZero();
                                     s.rest();
                                     s.markup("150");
                                     s.rest();
                                     s.copy();
                                     s.openStatement();
                                 },
                                 {}},
                    SettlingCase{"typingAfterTheStartUpZeroJoins",
                                 [](Session& s) {
                                     s.tabIntoStartUpZero();
                                     s.rest();
                                     s.erase();
                                     s.type("3000000");
                                     s.rest();
                                 },
                                 {base3m}},
                    SettlingCase{"theSameFiguresFromAnotherModeJoin",
                                 [](Session& s) {
                                     s.type("3000000");
                                     s.switchTo(InputMode::FromFee);
                                     s.type("10000");
                                     s.rest();
                                 },
                                 {"司法评估费 3,000,000 10,000 1,000 100% 10%", base3m}}),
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

void PrintTo(const RecallCase& each, std::ostream* out) {
    *out << "row " << each.row << " (mode " << static_cast<int>(each.mode) << ")";
}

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

// An empty box, a 0, words alone: nothing was calculated, and no row joins for it.
TEST(History, takesNoRowForAnEmptyBoxAZeroOrWordsAlone) {
    Session session;
    for (const std::string text : {"0", "0.00", "零元", "面议", "人民币 元整"}) {
        SCOPED_TRACE(text);
        session.type(text);
        session.rest();
        session.erase();
        session.rest();
    }
    EXPECT_EQ(0u, session.form().history().size());
    session.type("5000");
    session.rest();
    EXPECT_EQ(1u, session.form().history().size());
    session.erase();  // the box emptied after a calculation
    session.rest();
    EXPECT_EQ(1u, session.form().history().size());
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
    const std::string fee = "09:30:01\t司法评估费\t1,666,667\t10,000\t3,000\t150%\t30%\n";
    const std::string base = "09:30:00\t计费基数\t3,000,000\t15,000\t1,500\t150%\t10%\n";
    EXPECT_EQ(header + gain + fee + base, form::historyCopyAllText(history));
    const std::array<std::size_t, 3> rows{0, 2, 7};
    EXPECT_EQ(header + gain + base, form::historyCopyText(history, rows));
    EXPECT_EQ(header, form::historyCopyAllText(form::History{}));
}

struct CopiedRowsCase {
    std::vector<std::size_t> rows;
    std::vector<std::string> lines;  ///< after the header, by their known amount's caption
};

void PrintTo(const CopiedRowsCase& each, std::ostream* out) {
    *out << "rows " << testing::PrintToString(each.rows);
}

class CopiedRows : public testing::TestWithParam<CopiedRowsCase> {};

TEST_P(CopiedRows, copiesTheRowsGivenInTheirOrderSkippingThoseBeyondTheEnd) {
    Session session;
    threeModes(session);
    const std::string copied = form::historyCopyText(session.form().history(), GetParam().rows);
    std::vector<std::string> lines;
    for (std::size_t start = copied.find('\n') + 1; start < copied.size();) {
        const std::size_t end = copied.find('\n', start);
        const std::string line = copied.substr(start, end - start);
        lines.push_back(line.substr(9, line.find('\t', 9) - 9));  // after the time
        start = end + 1;
    }
    EXPECT_EQ(GetParam().lines, lines);
}

INSTANTIATE_TEST_SUITE_P(Rows, CopiedRows,
                         testing::Values(CopiedRowsCase{{0, 2, 7}, {"到手金额", "计费基数"}},
                                         CopiedRowsCase{{7, 1, 3}, {"司法评估费"}},
                                         CopiedRowsCase{{3}, {}}, CopiedRowsCase{{}, {}},
                                         CopiedRowsCase{{2, 1, 0},
                                                        {"计费基数", "司法评估费", "到手金额"}}));

/// One calculation typed as a hostile or careless user types it, and the cells it gives.
struct CellsCase {
    InputMode mode;
    std::string known;
    std::string markup;
    std::string share;
    std::string cells;  ///< 已知 to 分成比例, parted by |
};

void PrintTo(const CellsCase& each, std::ostream* out) {
    *out << static_cast<int>(each.mode) << " '" << each.known << "' '" << each.markup << "' '"
         << each.share << "'";
}

class Cells : public testing::TestWithParam<CellsCase> {};

TEST_P(Cells, holdFiguresAsReadThatASpreadsheetTakes) {
    Session session;
    if (GetParam().mode != InputMode::FromBase) {
        session.switchTo(GetParam().mode);
    }
    session.markup(GetParam().markup);
    session.share(GetParam().share);
    session.type(GetParam().known);
    session.rest();
    ASSERT_EQ(1u, session.form().history().size());
    const HistoryEntry& entry = session.form().history().entry(0);
    std::string cells;
    for (std::size_t column = 1; column < form::historyColumnCount; ++column) {
        const std::string cell = form::historyCell(entry, static_cast<HistoryColumn>(column));
        EXPECT_EQ(std::string::npos, cell.find_first_of("\t\r\n")) << cell;
        cells += (column > 1 ? "|" : "") + cell;
    }
    EXPECT_EQ(GetParam().cells, cells);
    // The text typed is kept for a recall.
    EXPECT_EQ(GetParam().known, entry.amounts[at(form::amount(GetParam().mode).box)]);
}

INSTANTIATE_TEST_SUITE_P(Typed, Cells,
                         testing::Values(CellsCase{InputMode::FromBase, "3000000", "100", "10",
                                                   "计费基数|3,000,000|10,000|1,000|100%|10%"},
                                         CellsCase{InputMode::FromBase, "1234567\t", "100", "10",
                                                   "计费基数|1,234,567|5,586|559|100%|10%"},
                                         CellsCase{InputMode::FromBase, "=3000000", "100", "10",
                                                   "计费基数|3,000,000|10,000|1,000|100%|10%"},
                                         CellsCase{InputMode::FromBase, "@3000000", "100", "10",
                                                   "计费基数|3,000,000|10,000|1,000|100%|10%"},
                                         CellsCase{InputMode::FromBase, "+3000000", "100", "10",
                                                   "计费基数|3,000,000|10,000|1,000|100%|10%"},
                                         CellsCase{InputMode::FromBase, "叁佰万元整", "100", "10",
                                                   "计费基数|3,000,000|10,000|1,000|100%|10%"},
                                         CellsCase{InputMode::FromFee, "250.25", "100", "10",
                                                   "司法评估费|1|250.25|25|100%|10%"},
                                         CellsCase{InputMode::FromGain, "1e-7", "100", "10",
                                                   "到手金额|1|0|0.0000001|100%|10%"},
                                         CellsCase{InputMode::FromBase, "3000000", " 150\t", "7.50",
                                                   "计费基数|3,000,000|15,000|1,125|150%|7.5%"},
                                         CellsCase{
                                             InputMode::FromBase, "3000000", "1,000", "10",
                                             "计费基数|3,000,000|100,000|10,000|1,000%|10%"}));

TEST(HistoryTexts, aRowIsReadAsOneSentence) {
    const HistoryEntry entry{
        {9, 5, 3}, InputMode::FromFee, {"3,000,000", "10000", "1,000"}, "100", "7.5"};
    EXPECT_EQ(
        "09:05:03，已知司法评估费：计费基数 3,000,000 元，司法评估费 10,000 元，到手金额 1,000 "
        "元，加成 100%，分成比例 7.5%",
        form::spokenHistoryRow(entry));
}

struct BesideCase {
    const char* name;
    form::ScreenRect calculator;
    form::ScreenRect boxes;
    form::Point expected;
    int width = 400;
    int height = 300;
};

void PrintTo(const BesideCase& each, std::ostream* out) {
    *out << each.name;
}

class Beside : public testing::TestWithParam<BesideCase> {};

TEST_P(Beside, opensTheHistoryBesideTheCalculatorOnTheScreen) {
    // A history window, 400 × 300 unless the row says otherwise, on a 1280 × 800 screen.
    const form::ScreenRect screen{0, 0, 1280, 800};
    const BesideCase& place = GetParam();
    const form::Point at =
        form::besideCalculator({place.calculator, place.boxes, screen, place.width, place.height});
    EXPECT_EQ(place.expected, at);
    // Never off the screen, where it fits on it.
    EXPECT_GE(at.x, screen.left);
    EXPECT_GE(at.y, screen.top);
    if (place.width <= screen.width && place.height <= screen.height) {
        EXPECT_LE(at.x + place.width, screen.left + screen.width);
        EXPECT_LE(at.y + place.height, screen.top + screen.height);
    }
}

// The calculator's boxes: its middle third, across most of it.
INSTANTIATE_TEST_SUITE_P(
    Places, Beside,
    testing::Values(
        BesideCase{"onTheRight", {100, 50, 700, 450}, {150, 150, 600, 150}, {808, 50}},
        BesideCase{"endingFlushWithTheScreensRightEdge",
                   {172, 50, 700, 450},
                   {222, 150, 600, 150},
                   {880, 50}},
        BesideCase{
            "onTheLeftWhenTheRightIsShort", {500, 50, 700, 450}, {550, 150, 600, 150}, {92, 50}},
        BesideCase{"onTheLeftFlushWithTheScreensLeftEdge",
                   {408, 50, 700, 450},
                   {458, 150, 600, 150},
                   {0, 50}},
        BesideCase{
            "belowWhenNeitherSideHasRoom", {200, 50, 900, 400}, {250, 150, 800, 150}, {200, 458}},
        BesideCase{"belowSlidingOntoTheScreen",
                   {100, 50, 1180, 400},
                   {150, 150, 1080, 150},
                   {80, 458},
                   1200},
        BesideCase{
            "aboveWhenOnlyAboveHasRoom", {200, 380, 900, 400}, {250, 480, 800, 150}, {200, 72}},
        BesideCase{"overTheCalculatorClearOfItsBoxes",
                   {100, 100, 1100, 600},
                   {150, 200, 600, 150},
                   {0, 500}},
        BesideCase{"overTheCalculatorWhereItCoversLeastOfTheBoxes",
                   {0, 0, 1280, 800},
                   {100, 300, 1080, 300},
                   {880, 0}},
        BesideCase{"overTheBoxesWhereItCoversLeastOfThem",
                   {0, 0, 1280, 800},
                   {0, 100, 1280, 600},
                   {880, 0}},
        BesideCase{
            "raisedToEndOnTheScreen", {100, 700, 700, 450}, {150, 800, 600, 150}, {808, 500}},
        BesideCase{
            "neverAboveOrLeftOfTheScreen", {-50, -20, 700, 450}, {0, 80, 600, 150}, {658, 0}},
        BesideCase{"largerThanTheScreenAtItsTopLeft",
                   {100, 50, 700, 450},
                   {150, 150, 600, 150},
                   {0, 0},
                   1400,
                   900}),
    [](const testing::TestParamInfo<BesideCase>& info) { return info.param.name; });

struct FrameCase {
    const char* name;
    form::ScreenRect screen;
    int dotsPerInch;
    form::ScreenRect expected;
    /// No side of the calculator has room: the history stands over it, beside its boxes.
    bool besideTheBoxes = false;
    /// The history's frame across at 96 dpi, its client area excluded: a generous 40, or the 16
    /// of a sizable frame's two borders (8 a side, as Windows and most window managers draw it).
    int chrome = 40;
};

void PrintTo(const FrameCase& each, std::ostream* out) {
    *out << each.name;
}

class Frame : public testing::TestWithParam<FrameCase> {};

bool overlaps(const form::ScreenRect& a, const form::ScreenRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

TEST_P(Frame, theHistoryNeverCoversTheCalculatorAtTheUsualScreens) {
    // The calculator where it opens on the screen, its frame as Windows draws it at 96 dpi
    // (borders of 8, a caption of 23 and a menu bar of 20 pixels around 10,395 × 5,955 twips),
    // scaled for the resolution; the history's frame at the size it is built with, its own
    // chrome 40 × 30 pixels at 96 dpi.
    const FrameCase& c = GetParam();
    const int scale = c.dotsPerInch / 96;
    const form::Point at = form::startUpPosition(c.screen.width, c.screen.height, c.dotsPerInch);
    const form::ScreenRect calculator{at.x, at.y, (693 + 16) * scale, (397 + 8 + 23 + 20) * scale};
    const form::ScreenRect boxes{at.x + (8 + 176) * scale, at.y + (31 + 20 + 80) * scale,
                                 511 * scale, 256 * scale};
    const form::HistorySizes sizes;
    const auto pixels = [&](int twips) { return form::twipsToPixels(twips, c.dotsPerInch); };
    int columns = 0;
    for (const int each : sizes.columns) {
        columns += pixels(each);
    }
    const form::ScreenRect frame = form::historyFrame(
        {calculator, boxes, c.screen, columns + 40 * scale, pixels(sizes.clientHeight) + 30 * scale,
         pixels(sizes.minClientWidth) + c.chrome * scale,
         pixels(sizes.minClientHeight) + 30 * scale});
    EXPECT_EQ(c.expected, frame);
    if (c.besideTheBoxes) {
        // Over the logo and the mode buttons only: below the caption and menu bar, clear of
        // the boxes, at its least size.
        const form::ScreenRect menuBar{calculator.left, calculator.top, calculator.width,
                                       (8 + 23 + 20) * scale};
        EXPECT_FALSE(overlaps(frame, menuBar));
        EXPECT_FALSE(overlaps(frame, boxes));
        EXPECT_EQ(frame.top, boxes.top);
        EXPECT_EQ(frame.width, pixels(sizes.minClientWidth) + c.chrome * scale);
        EXPECT_EQ(frame.height, pixels(sizes.minClientHeight) + 30 * scale);
    } else {
        EXPECT_FALSE(overlaps(frame, calculator));  // neither its menu bar nor its boxes
    }
    // Never narrower than its row of buttons, so that no caption is cut.
    EXPECT_GE(frame.width - c.chrome * scale, pixels(3 * sizes.buttonWidth + 4 * sizes.margin));
    EXPECT_GE(frame.left, c.screen.left);
    EXPECT_GE(frame.top, c.screen.top);
    EXPECT_LE(frame.left + frame.width, c.screen.left + c.screen.width);
    EXPECT_LE(frame.top + frame.height, c.screen.top + c.screen.height);
}

// 1280 × 720: no side has room even for the least size (as wide as the row of buttons), so it
// stands left of the boxes, over the logo and mode buttons. 1920 × 1080: above, a little lower
// than its own height. 200 % (2048 × 1200, Qt's 960 × 540 of a 1920 × 1080 screen, and 192 dpi
// on 1920 × 1080): the calculator leaves no side room either, and the history goes left of the
// boxes. 2560 × 1440: whole, on the right.
INSTANTIATE_TEST_SUITE_P(
    Screens, Frame,
    testing::Values(
        FrameCase{"at1280x720", {0, 0, 1280, 720}, 96, {139, 299, 360, 190}, true},
        FrameCase{"at1920x1080", {0, 0, 1920, 1080}, 96, {643, 0, 740, 340}},
        FrameCase{"at200Percent", {0, 0, 2048, 1200}, 192, {31, 478, 720, 380}, true},
        FrameCase{"qtAt200PercentOn1920x1080", {0, 0, 960, 540}, 96, {3, 209, 336, 190}, true, 16},
        FrameCase{"at192DpiOn1920x1080", {0, 0, 1920, 1080}, 192, {15, 418, 672, 380}, true, 16},
        FrameCase{"at2560x1440Whole", {0, 0, 2560, 1440}, 96, {1680, 528, 740, 350}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(HistoryFrame, aWindowThatKeepsItsSizeGoesWhereBesideCalculatorSays) {
    const form::Surroundings around{
        {0, 0, 1280, 800}, {0, 100, 1280, 600}, {0, 0, 1280, 800}, 400, 300};
    const form::Point at = form::besideCalculator(around);
    EXPECT_EQ((form::ScreenRect{at.x, at.y, 400, 300}), form::historyFrame(around));
}

}  // namespace
