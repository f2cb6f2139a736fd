#include "form/history_form.h"

#include "history_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

const form::Chord returnKey{form::KeyName::Return};
const form::Chord escapeKey{form::KeyName::Escape};
const form::Chord ctrlC{form::KeyName::Letter, 'C', true};
const form::Chord altA{form::KeyName::Letter, 'A', false, false, true};

using form::HistoryButton;
using form::HistoryForm;
using form::HistoryPart;
using form::test::Session;

/// A history window that records every call the logic makes, in order, as one line each, and
/// holds what a window holds: its rows, the current row, the selection, the answer it gives.
class RecordingView : public form::HistoryView {
public:
    std::vector<std::string> calls;
    std::vector<form::HistoryRow> rows;
    std::optional<std::size_t> current;
    std::set<std::size_t> selected;
    bool answer = false;
    std::string clipboard;

    /// The calls since the last take, which it forgets.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    void build(const form::HistoryLook& look) override {
        std::string line =
            "build " + std::string(look.caption) + " " + std::string(look.accessibleName);
        for (const form::HistoryColumnLook& column : look.columns) {
            line += " " + std::string(column.title) +
                    (column.alignment == form::Alignment::Left ? "<" : ">");
        }
        for (const std::string& button : look.buttons) {
            line += " " + button;
        }
        calls.push_back(line);
    }
    void insertRow(std::size_t row, const form::HistoryRow& texts) override {
        std::string line = "insertRow " + std::to_string(row);
        for (std::size_t column = 1; column < texts.cells.size(); ++column) {
            line += " " + texts.cells[column];
        }
        calls.push_back(line);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row), texts);
        // The selection and the current row move down with their rows.
        std::set<std::size_t> moved;
        for (const std::size_t each : selected) {
            moved.insert(each >= row ? each + 1 : each);
        }
        selected = moved;
        if (current && *current >= row) {
            ++*current;
        }
    }
    void removeRow(std::size_t row) override {
        calls.push_back("removeRow " + std::to_string(row));
        // A window told to take out a row it does not have fails, or takes out another.
        if (row >= rows.size()) {
            ADD_FAILURE() << "removeRow " << row << " of " << rows.size() << " rows";
            return;
        }
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
        std::set<std::size_t> moved;
        for (const std::size_t each : selected) {
            if (each != row) {
                moved.insert(each > row ? each - 1 : each);
            }
        }
        selected = moved;
        if (current && *current == row) {
            current.reset();
        } else if (current && *current > row) {
            --*current;
        }
    }
    void removeAllRows() override {
        calls.push_back("removeAllRows");
        rows.clear();
        selected.clear();
        current.reset();
    }
    std::optional<std::size_t> currentRow() const override { return current; }
    void setCurrentRow(std::size_t row, bool select) override {
        calls.push_back("setCurrentRow " + std::to_string(row) + (select ? " selected" : ""));
        current = row;
        if (select) {
            selected = {row};
        }
    }
    std::vector<std::size_t> selectedRows() const override {
        // In the order the user selected them: bottom-up here.
        return {selected.rbegin(), selected.rend()};
    }
    void setButtonEnabled(HistoryButton button, bool enabled) override {
        static constexpr const char* names[] = {"Copy", "CopyAll", "Clear"};
        calls.push_back(std::string("enable ") + names[static_cast<int>(button)] + " " +
                        (enabled ? "1" : "0"));
    }
    form::Surroundings surroundings() const override {
        return {{100, 50, 700, 450}, {150, 150, 600, 150}, {0, 0, 1280, 800}, 400, 300, 200, 200};
    }
    void placeFrame(form::ScreenRect at) override {
        calls.push_back("placeFrame " + std::to_string(at.left) + "," + std::to_string(at.top) +
                        " " + std::to_string(at.width) + "x" + std::to_string(at.height));
    }
    void setStaysOnTop(bool on) override {
        calls.push_back(std::string("setStaysOnTop ") + (on ? "1" : "0"));
    }
    void showWindow() override { calls.push_back("showWindow"); }
    void hideWindow() override { calls.push_back("hideWindow"); }
    void focusList() override { calls.push_back("focusList"); }
    void activateCalculator() override { calls.push_back("activateCalculator"); }
    bool ask(const form::Question& question) override {
        calls.push_back("ask " + std::string(question.caption) + " " + std::string(question.text) +
                        " " + question.yes + " " + question.no +
                        (question.noIsDefault ? " noByDefault" : ""));
        return answer;
    }
    void copyToClipboard(std::string_view text) override {
        calls.push_back("copyToClipboard");
        clipboard = std::string(text);
    }
    void calculatorCommand(form::Command command) override {
        calls.push_back(command == form::Command::Statement ? "calculator statement"
                                                            : "calculator other");
    }
};

const std::string header = "时间\t已知\t计费基数\t司法评估费\t到手金额\t加成\t分成比例\n";

/// The calculator and its history window, as the windows connect them.
struct Windows {
    Session calculator;
    RecordingView view;
    HistoryForm history{calculator.form(), view};
    Windows() { calculator.follow(history); }
};

TEST(HistoryForm, drivesTheWindowThroughEachEventInOrder) {
    Windows windows;
    Session& calculator = windows.calculator;
    RecordingView& view = windows.view;
    HistoryForm& history = windows.history;
    calculator.type("3000000");
    calculator.rest();
    calculator.type("0");  // still settling when the history opens

    history.open();
    EXPECT_EQ(
        (std::vector<std::string>{
            "build 历史记录 历史记录 时间< 已知< 计费基数> 司法评估费> 到手金额> 加成> "
            "分成比例> 复制(&C) 复制全部(&A) 清除(&L)",
            "insertRow 0 计费基数 30,000,000 51,500 5,150 100% 10%",
            "insertRow 1 计费基数 3,000,000 10,000 1,000 100% 10%", "placeFrame 808,50 400x300",
            "setStaysOnTop 0", "showWindow", "setCurrentRow 0 selected", "enable Copy 1",
            "enable CopyAll 1", "enable Clear 1"}),
        view.take());

    // A new row while it is open; the current row moves down with its row.
    calculator.markup("150");
    calculator.rest();
    EXPECT_EQ((std::vector<std::string>{"insertRow 0 计费基数 30,000,000 77,250 7,725 150% 10%"}),
              view.take());
    EXPECT_EQ(1u, view.current);

    // Two rows selected bottom-up; 复制 settles what is on screen first, then copies them
    // newest first, each having moved down a row.
    view.selected.clear();
    history.selectionChanged();
    EXPECT_EQ((std::vector<std::string>{"enable Copy 0"}), view.take());
    view.selected = {2, 0};
    history.selectionChanged();
    EXPECT_EQ((std::vector<std::string>{"enable Copy 1"}), view.take());
    calculator.share("20");
    history.pressed(HistoryButton::Copy);
    EXPECT_EQ((std::vector<std::string>{"insertRow 0 计费基数 30,000,000 77,250 15,450 150% 20%",
                                        "copyToClipboard"}),
              view.take());
    const std::string newer = "\t计费基数\t30,000,000\t77,250\t7,725\t150%\t10%\n";
    const std::string older = "\t计费基数\t3,000,000\t10,000\t1,000\t100%\t10%\n";
    EXPECT_EQ(header + "09:30:02" + newer + "09:30:00" + older, view.clipboard);
    // Ctrl+C in the list is 复制; on a button it is nothing of the logic's.
    EXPECT_TRUE(history.keyPressed(ctrlC, HistoryPart::List));
    EXPECT_FALSE(history.keyPressed(ctrlC, HistoryPart::ClearButton));
    EXPECT_EQ((std::vector<std::string>{"copyToClipboard"}), view.take());

    // 清除: what settles joins first, then the question, whose 否 keeps everything.
    calculator.share("30");
    history.pressed(HistoryButton::Clear);
    EXPECT_EQ(
        (std::vector<std::string>{"insertRow 0 计费基数 30,000,000 77,250 23,175 150% 30%",
                                  "ask 历史记录 清除全部历史记录？ 是(&Y) 否(&N) noByDefault"}),
        view.take());
    EXPECT_EQ(5u, calculator.form().history().size());
    view.answer = true;
    EXPECT_TRUE(history.keyPressed(returnKey, HistoryPart::ClearButton));
    EXPECT_EQ((std::vector<std::string>{"ask 历史记录 清除全部历史记录？ 是(&Y) 否(&N) noByDefault",
                                        "removeAllRows", "enable Copy 0", "enable CopyAll 0",
                                        "enable Clear 0", "focusList"}),
              view.take());
    EXPECT_TRUE(calculator.form().history().empty());
    // Disabled now: neither the buttons nor 复制全部 by Return do anything.
    history.pressed(HistoryButton::CopyAll);
    EXPECT_TRUE(history.keyPressed(returnKey, HistoryPart::CopyAllButton));
    EXPECT_TRUE(view.take().empty());

    // Escape closes it and gives the keyboard back to the calculator; it opens again as it was,
    // above the calculator as the calculator stays above others.
    EXPECT_TRUE(history.keyPressed(escapeKey, HistoryPart::List));
    EXPECT_EQ((std::vector<std::string>{"hideWindow", "activateCalculator"}), view.take());
    calculator.form().setStaysOnTop(true);
    history.open();
    EXPECT_EQ((std::vector<std::string>{"setStaysOnTop 1", "showWindow"}), view.take());
    calculator.form().setStaysOnTop(false);
    history.calculatorStaysOnTopChanged(false);
    EXPECT_EQ((std::vector<std::string>{"setStaysOnTop 0"}), view.take());
    history.close();
    EXPECT_EQ((std::vector<std::string>{"hideWindow", "activateCalculator"}), view.take());
}

TEST(HistoryForm, followsTheHistoryAtItsCapacityRowForRow) {
    Windows windows;
    windows.history.open();
    for (int entry = 1; entry <= 1001; ++entry) {
        windows.calculator.erase();
        windows.calculator.type(std::to_string(entry * 1000));
        windows.calculator.rest();
    }
    const form::History& history = windows.calculator.form().history();
    ASSERT_EQ(history.size(), windows.view.rows.size());
    for (std::size_t row = 0; row < history.size(); ++row) {
        EXPECT_EQ(windows.history.row(row).cells, windows.view.rows[row].cells) << row;
    }
    EXPECT_EQ("1,001,000", windows.view.rows.front().cells[2]);
    EXPECT_EQ("2,000", windows.view.rows.back().cells[2]);
}

TEST(HistoryForm, theFirstRowToJoinAnEmptyOpenHistoryIsCurrentButNotSelected) {
    Windows windows;
    windows.history.open();
    windows.view.take();
    windows.calculator.type("1000");
    windows.calculator.rest();
    const std::vector<std::string> calls = windows.view.take();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "setCurrentRow 0"));
    EXPECT_EQ(std::optional<std::size_t>(0), windows.view.current);
    EXPECT_TRUE(windows.view.selected.empty());
    EXPECT_EQ((std::vector<std::string>{"enable CopyAll 1", "enable Clear 1"}),
              std::vector<std::string>(calls.end() - 2, calls.end()));
    // Nothing highlighted: Return recalls nothing, and what is typed stays.
    windows.calculator.erase();
    windows.calculator.type("2000");
    EXPECT_TRUE(windows.history.keyPressed(returnKey, HistoryPart::List));
    EXPECT_EQ("2000", windows.calculator.box(form::AmountBox::Base));
}

TEST(HistoryForm, openingAgainHighlightsTheNewestRowWhichReturnRecalls) {
    Windows windows;
    windows.calculator.type("1000");
    windows.history.open();
    windows.history.close();
    for (const char* typed : {"2000", "3000"}) {
        windows.calculator.erase();
        windows.calculator.type(typed);
        windows.calculator.rest();
    }
    windows.view.take();
    windows.history.open();
    EXPECT_EQ(std::optional<std::size_t>(0), windows.view.current);
    EXPECT_EQ(std::set<std::size_t>{0}, windows.view.selected);
    windows.calculator.erase();
    windows.calculator.type("4000");
    EXPECT_TRUE(windows.history.keyPressed(returnKey, HistoryPart::List));
    EXPECT_EQ("3000", windows.calculator.box(form::AmountBox::Base));
}

TEST(HistoryForm, copyAllSettlesFirstAndCopiesEveryRow) {
    Windows windows;
    windows.calculator.type("3000000");
    windows.history.open();
    windows.calculator.markup("150");
    windows.view.take();
    windows.history.pressed(HistoryButton::CopyAll);
    EXPECT_EQ(2u, windows.view.rows.size());
    EXPECT_EQ(form::historyCopyAllText(windows.calculator.form().history()),
              windows.view.clipboard);
    EXPECT_EQ(3u, std::count(windows.view.clipboard.begin(), windows.view.clipboard.end(), '\n'));
}

struct KeyCase {
    const char* name;
    form::Chord key;
    HistoryPart part;
    bool used;
    std::vector<std::string> calls;
    std::string known;  ///< what the calculator's base box shows afterwards
    /// The lines copied, the header's among them: 复制 the row selected, 复制全部 all three.
    long copiedLines = 0;
};

void PrintTo(const KeyCase& each, std::ostream* out) {
    *out << each.name;
}

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, doWhatTheirPlaceInTheWindowSays) {
    Windows windows;
    windows.calculator.type("3000000");
    windows.calculator.rest();
    windows.calculator.erase();
    windows.calculator.type("5000000");
    windows.history.open();  // the newest, 5000000, current
    windows.calculator.erase();
    windows.calculator.type("7000000");  // settling
    windows.view.selected = {0};
    windows.history.selectionChanged();
    windows.view.take();
    EXPECT_EQ(GetParam().used, windows.history.keyPressed(GetParam().key, GetParam().part));
    EXPECT_EQ(GetParam().calls, windows.view.take());
    EXPECT_EQ(GetParam().known, windows.calculator.box(form::AmountBox::Base));
    EXPECT_EQ(GetParam().copiedLines,
              std::count(windows.view.clipboard.begin(), windows.view.clipboard.end(), '\n'));
}

const std::string joins = "insertRow 0 计费基数 7,000,000 20,000 2,000 100% 10%";

INSTANTIATE_TEST_SUITE_P(
    InTheWindow, Keys,
    testing::Values(
        KeyCase{"returnOnTheListRecallsTheCurrentRowTheNewest",
                returnKey,
                HistoryPart::List,
                true,
                {joins},
                "5000000"},
        KeyCase{"returnOnCopyPressesIt",
                returnKey,
                HistoryPart::CopyButton,
                true,
                {joins, "copyToClipboard"},
                "7000000",
                2},
        KeyCase{"returnOnCopyAllPressesIt",
                returnKey,
                HistoryPart::CopyAllButton,
                true,
                {joins, "copyToClipboard"},
                "7000000",
                4},
        KeyCase{
            "returnElsewhereIsTheWindowsOwn", returnKey, HistoryPart::Other, false, {}, "7000000"},
        KeyCase{"escapeOnAButtonCloses",
                escapeKey,
                HistoryPart::CopyButton,
                true,
                {"hideWindow", "activateCalculator"},
                "7000000"},
        KeyCase{"ctrlCInTheListCopies",
                ctrlC,
                HistoryPart::List,
                true,
                {joins, "copyToClipboard"},
                "7000000",
                2},
        KeyCase{"altAAnywhereCopiesAll",
                altA,
                HistoryPart::Other,
                true,
                {joins, "copyToClipboard"},
                "7000000",
                4},
        KeyCase{
            "ctrlCOnAButtonIsTheWindowsOwn", ctrlC, HistoryPart::CopyButton, false, {}, "7000000"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(HistoryForm, aDoubleClickOnTheNewestRowRecallsIt) {
    Windows windows;
    windows.calculator.type("3000000");
    windows.calculator.switchTo(calc::InputMode::FromFee);
    windows.calculator.type("20000");
    windows.history.open();
    windows.calculator.switchTo(calc::InputMode::FromBase);
    windows.history.activated(0);
    EXPECT_EQ(calc::InputMode::FromFee, windows.calculator.form().inputMode());
    EXPECT_EQ("20000", windows.calculator.box(form::AmountBox::Fee));
    windows.history.activated(2);  // past the end: nothing
    EXPECT_EQ("20000", windows.calculator.box(form::AmountBox::Fee));
    windows.calculator.rest();
    EXPECT_EQ(2u, windows.calculator.form().history().size());
}

}  // namespace
