#include "form/keys.h"

#include "form/history_form.h"
#include "form/statement_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

namespace {

using form::Chord;
using form::KeyAction;
using form::KeyContext;
using form::KeyName;
using form::KeyPlace;

constexpr Chord plain(KeyName name) {
    return {name};
}
constexpr Chord ctrl(char letter, bool shift = false) {
    return {KeyName::Letter, letter, true, shift};
}
constexpr Chord alt(char letter, bool types = true) {
    return {KeyName::Letter, letter, false, false, true, types};
}

/// A chord pressed where the focus is, and what the table says it does (its target for the
/// actions that have one).
struct ChordCase {
    const char* name;
    KeyContext context;
    Chord chord;
    KeyPlace place;
    std::optional<KeyAction> action;
    int target = -1;
};

void PrintTo(const ChordCase& c, std::ostream* os) {
    *os << c.name;
}

class Chords : public testing::TestWithParam<ChordCase> {};

TEST_P(Chords, doWhatTheTableSaysWhereTheFocusIs) {
    const ChordCase& c = GetParam();
    const std::optional<form::KeyRow> row = form::keyRow(c.context, c.chord, c.place);
    EXPECT_EQ(c.action, row ? std::optional(row->action) : std::nullopt);
    EXPECT_EQ(c.action, form::keyAction(c.context, c.chord, c.place));
    if (row) {
        EXPECT_EQ(c.target, row->target);
    }
}

constexpr int copyRows = static_cast<int>(form::HistoryButton::Copy);
constexpr int copyAllRows = static_cast<int>(form::HistoryButton::CopyAll);
constexpr int clearRows = static_cast<int>(form::HistoryButton::Clear);

const ChordCase chordCases[] = {
    {"ctrlPOpensTheStatement", KeyContext::Calculator, ctrl('P'), KeyPlace::TextBox,
     KeyAction::OpenStatement},
    {"ctrlHOpensTheHistory", KeyContext::Calculator, ctrl('H'), KeyPlace::Button,
     KeyAction::OpenHistory},
    {"ctrlShiftCCopiesTheAmounts", KeyContext::Calculator, ctrl('C', true), KeyPlace::TextBox,
     KeyAction::CopyAllAmounts},
    {"ctrlCAloneIsTheBoxsOwnCopy", KeyContext::Calculator, ctrl('C'), KeyPlace::TextBox,
     std::nullopt},
    {"f10OpensTheMenu", KeyContext::Calculator, plain(KeyName::F10), KeyPlace::TextBox,
     KeyAction::OpenMenu},
    {"returnOnAModeButtonPressesIt", KeyContext::Calculator, plain(KeyName::Return),
     KeyPlace::Button, KeyAction::PressFocused},
    {"returnInABoxIsTheBoxsOwn", KeyContext::Calculator, plain(KeyName::Return), KeyPlace::TextBox,
     std::nullopt},
    {"altTypingInABoxTypesNothing", KeyContext::Calculator, alt('F'), KeyPlace::TextBox,
     KeyAction::Swallow},
    {"ctrlAltTypingLikewise",
     KeyContext::Calculator,
     {KeyName::Printable, 0, true, false, true, true},
     KeyPlace::TextBox,
     KeyAction::Swallow},
    {"altOnAButtonIsTheToolkitsMnemonic", KeyContext::Calculator, alt('F'), KeyPlace::Button,
     std::nullopt},
    {"altThatTypesNothingIsTheBoxsOwn", KeyContext::Calculator, alt('F', false), KeyPlace::TextBox,
     std::nullopt},

    {"historyReturnInTheListRecalls", KeyContext::History, plain(KeyName::Return), KeyPlace::List,
     KeyAction::Recall},
    {"historyReturnOnAButtonPressesIt", KeyContext::History, plain(KeyName::Return),
     KeyPlace::Button, KeyAction::PressFocused},
    {"historyReturnElsewhereIsNothing", KeyContext::History, plain(KeyName::Return),
     KeyPlace::Other, std::nullopt},
    {"historyEscapeCloses", KeyContext::History, plain(KeyName::Escape), KeyPlace::Button,
     KeyAction::Close},
    {"historyCtrlCInTheListIsCopyNotCopyAll", KeyContext::History, ctrl('C'), KeyPlace::List,
     KeyAction::Press, copyRows},
    {"historyCtrlCOnAButtonIsNothing", KeyContext::History, ctrl('C'), KeyPlace::Button,
     std::nullopt},
    {"historyAltCIsCopy", KeyContext::History, alt('C'), KeyPlace::List, KeyAction::Press,
     copyRows},
    {"historyAltAIsCopyAll", KeyContext::History, alt('A'), KeyPlace::List, KeyAction::Press,
     copyAllRows},
    {"historyAltLIsClear", KeyContext::History, alt('L'), KeyPlace::Button, KeyAction::Press,
     clearRows},

    {"statementTabInRemarksLeavesIt", KeyContext::Statement, plain(KeyName::Tab), KeyPlace::Remarks,
     KeyAction::NextControl},
    {"statementReturnInRemarksIsANewLine", KeyContext::Statement, plain(KeyName::Return),
     KeyPlace::Remarks, KeyAction::OwnKey},
    {"statementReturnInAFieldIsNothing", KeyContext::Statement, plain(KeyName::Return),
     KeyPlace::TextBox, KeyAction::Swallow},
    {"statementAltXCloses", KeyContext::Statement, alt('X'), KeyPlace::TextBox, KeyAction::Press,
     static_cast<int>(form::StatementButton::Close)},

    {"statementCtrlPlusZoomsIn",
     KeyContext::Statement,
     {KeyName::Plus, 0, true},
     KeyPlace::TextBox,
     KeyAction::ZoomIn},
    {"statementCtrlEqualZoomsInToo",
     KeyContext::Statement,
     {KeyName::Equal, 0, true},
     KeyPlace::Button,
     KeyAction::ZoomIn},
    {"statementCtrlMinusZoomsOut",
     KeyContext::Statement,
     {KeyName::Minus, 0, true},
     KeyPlace::Remarks,
     KeyAction::ZoomOut},
    {"statementCtrlZeroFitsTheWidth",
     KeyContext::Statement,
     {KeyName::Zero, 0, true},
     KeyPlace::TextBox,
     KeyAction::FitWidth},
    {"statementMinusAloneIsTyping",
     KeyContext::Statement,
     {KeyName::Minus},
     KeyPlace::TextBox,
     std::nullopt},
    {"questionEscapeIsNo", KeyContext::MessageBox, plain(KeyName::Escape), KeyPlace::Button,
     KeyAction::Answer, 1},
    {"questionAltYIsYes", KeyContext::MessageBox, alt('Y'), KeyPlace::Button, KeyAction::Answer, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, Chords, testing::ValuesIn(chordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, noChordHasTwoMeaningsInOnePlace) {
    const auto table = form::keyTable();
    for (auto a = table.begin(); a != table.end(); ++a) {
        for (auto b = a + 1; b != table.end(); ++b) {
            EXPECT_FALSE(a->context == b->context && a->chord == b->chord && a->place == b->place)
                << form::chordText(a->chord);
        }
    }
}

TEST(Keys, eachWindowsMnemonicsAreLettersNoneTwice) {
    for (const KeyContext context : {KeyContext::Calculator, KeyContext::History,
                                     KeyContext::Statement, KeyContext::MessageBox}) {
        std::set<char> letters;
        for (const form::KeyRow& row : form::keyTable()) {
            if (row.context == context && row.chord.alt && row.chord.key == KeyName::Letter) {
                EXPECT_TRUE(row.chord.letter >= 'A' && row.chord.letter <= 'Z');
                EXPECT_TRUE(letters.insert(row.chord.letter).second) << row.chord.letter;
            }
        }
    }
}

TEST(Keys, captionsTakeTheirMnemonicsFromTheTable) {
    const form::HistoryLook look = form::HistoryForm::look();
    EXPECT_EQ("复制(&C)", look.buttons[copyRows]);
    EXPECT_EQ("复制全部(&A)", look.buttons[copyAllRows]);
    EXPECT_EQ("清除(&L)", look.buttons[clearRows]);
    EXPECT_EQ('C', form::mnemonic(KeyContext::History, KeyAction::Press, copyRows));
    EXPECT_EQ('A', form::mnemonic(KeyContext::History, KeyAction::Press, copyAllRows));
    EXPECT_EQ("备注(&R)：", form::fieldCaption(form::StatementField::Remarks));
    EXPECT_EQ("关闭(&X)", form::buttonCaption(form::StatementButton::Close));
    EXPECT_EQ(0, form::mnemonic(KeyContext::Calculator, KeyAction::OpenMenu, -1));
}

TEST(Keys, theShortcutsAreTheCtrlAndFunctionKeysOfAWindow) {
    std::vector<std::string> texts;
    for (const form::KeyRow& row : form::shortcuts(KeyContext::Calculator)) {
        texts.push_back(form::chordText(row.chord));
    }
    EXPECT_EQ((std::vector<std::string>{"Ctrl+P", "Ctrl+H", "Ctrl+Shift+C", "F10"}), texts);
    EXPECT_EQ(form::Command::Statement, form::menuCommand(KeyAction::OpenStatement));
    EXPECT_EQ(form::Command::History, form::menuCommand(KeyAction::OpenHistory));
    EXPECT_FALSE(form::menuCommand(KeyAction::CopyAllAmounts));
    EXPECT_EQ(ctrl('H'), form::menuShortcut(form::Command::History));
    EXPECT_FALSE(form::menuShortcut(form::Command::Help));
}

TEST(Keys, theKeyboardComesBackToTheControlThatHadIt_elseToTheWindowsFirst) {
    EXPECT_EQ(KeyPlace::List, form::keyboardFallback(KeyContext::History));
    EXPECT_EQ(KeyPlace::TextBox, form::keyboardFallback(KeyContext::Statement));
    EXPECT_EQ(KeyPlace::TextBox, form::keyboardFallback(KeyContext::Calculator));
}

}  // namespace
