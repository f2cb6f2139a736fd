#include "form/control_table.h"
#include "form/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using form::ControlId;

// Row i must carry id i, so an id can serve as a position in the table; a row inserted out of
// place fails here for each row after it. insert reports false in second when a name is already in
// the set, which catches duplicates.
TEST(ControlTable, namesEveryControlOnceInTheOrderOfItsIds) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < form::controlTable().size(); ++i) {
        const form::ControlRow& row = form::controlTable()[i];
        EXPECT_EQ(i, static_cast<std::size_t>(row.id));
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
    EXPECT_EQ(form::controlCount, names.size());
}

// Only the base box starts enabled, which agrees with the form's start-up mode. Ten twips are two
// thirds of a pixel at 96 dpi, so the extra width comes to one pixel or none after rounding.
TEST(ControlTable, theBaseBoxIsTenTwipsWiderAndTheOnlyEnabledBox) {
    EXPECT_EQ(form::control(ControlId::FeeBox).width + 10, form::control(ControlId::BaseBox).width);
    EXPECT_EQ(form::control(ControlId::GainBox).width, form::control(ControlId::FeeBox).width);
    EXPECT_TRUE(form::control(ControlId::BaseBox).enabled);
    EXPECT_FALSE(form::control(ControlId::FeeBox).enabled);
    EXPECT_FALSE(form::control(ControlId::GainBox).enabled);
}

TEST(ControlTable, eachAmountHasItsBoxButtonModeCaptionAndNote) {
    struct Expected {
        const char* box;
        const char* button;
        calc::InputMode mode;
        const char* caption;
        const char* note;
    };
    // Matched to form::allBoxes by position, and the loop below runs over allBoxes, so this array
    // needs one row for each box in the same order.
    const Expected expected[] = {
        {"Text1", "Command1", calc::InputMode::FromBase, "计费基数",
         "注：已知计费基数，求其他两项。"},
        {"Text2", "Command2", calc::InputMode::FromFee, "司法评估费",
         "注：已知评估费，求其他两项。"},
        {"Text3", "Command3", calc::InputMode::FromGain, "到手金额",
         "注：已知到手金额，求其他两项。"},
    };
    for (std::size_t i = 0; i < form::allBoxes.size(); ++i) {
        const form::AmountRow& row = form::amount(form::allBoxes[i]);
        SCOPED_TRACE(expected[i].box);
        EXPECT_EQ(expected[i].box, form::control(row.boxControl).name);
        EXPECT_EQ(expected[i].button, form::control(row.button).name);
        EXPECT_EQ(expected[i].mode, row.mode);
        // Compares addresses, not contents: looking an amount up by box or by mode must lead to
        // the very same row.
        EXPECT_EQ(&row, &form::amount(row.mode));
        EXPECT_EQ(expected[i].caption, row.caption);
        EXPECT_EQ(expected[i].note, row.note);
    }
    EXPECT_EQ("Combo2", form::control(form::fieldControl(form::PercentField::Markup)).name);
    EXPECT_EQ("Combo3", form::control(form::fieldControl(form::PercentField::Share)).name);
}

TEST(ControlTable, tabOrderStartsAtTheMarkupAndLeavesOutTheLabels) {
    const auto order = form::tabOrder();
    // Has to be an ASSERT, because front and back are undefined on an empty order.
    ASSERT_EQ(9u, order.size());
    EXPECT_EQ(form::firstFocus, order.front());
    EXPECT_EQ(ControlId::Picture, order.back());
    for (const ControlId id : order) {
        EXPECT_NE(form::ControlKind::Label, form::control(id).kind) << form::control(id).name;
    }
}

struct TwipsCase {
    double twips;
    int dotsPerInch;
    int pixels;
};

void PrintTo(const TwipsCase& c, std::ostream* out) {
    *out << c.twips << " twips at " << c.dotsPerInch << " dpi";
}

class TwipsToPixels : public testing::TestWithParam<TwipsCase> {};

// An inch has 1440 twips, so pixels = twips × dpi ÷ 1440, rounded to the nearest with halves away
// from zero. 7665 at 144 dpi is 766.5 and becomes 767.
TEST_P(TwipsToPixels, fifteenTwipsArePixelAtNinetySixDotsPerInch) {
    const TwipsCase& c = GetParam();
    EXPECT_EQ(c.pixels, form::twipsToPixels(c.twips, c.dotsPerInch));
}

INSTANTIATE_TEST_SUITE_P(Scales, TwipsToPixels,
                         testing::Values(TwipsCase{0, 96, 0}, TwipsCase{15, 96, 1},
                                         TwipsCase{22, 96, 1},  // just under a half: down
                                         TwipsCase{23, 96, 2},  // just over a half: up
                                         TwipsCase{7665, 96, 511},
                                         TwipsCase{7655, 96, 510},  // 510.33
                                         TwipsCase{7.5, 96, 1},     // a half away from zero
                                         TwipsCase{10395, 96, 693}, TwipsCase{5955, 96, 397},
                                         TwipsCase{15, 144, 2},  // 1.5 at 150 %
                                         TwipsCase{7665, 144, 767}, TwipsCase{7665, 192, 1022},
                                         TwipsCase{0, 192, 0}));

TEST(StartUpPosition, isRightOfAndBelowTheCentreByTheFixedFigures) {
    // (1024 × 15 − 9,500) ÷ 2 = 2,930 twips = 195.33 px; (600 × 15 − 5,760) ÷ 2 = 1,620 = 108.
    EXPECT_EQ((form::Point{195, 108}), form::startUpPosition(1024, 600));
    // (1920 × 15 − 9,500) ÷ 2 = 9,650 twips = 643.33 px, and (1080 × 15 − 5,760) ÷ 2 = 5,220 =
    // 348. The extra brackets around Point keep the macro from splitting its arguments at the
    // comma.
    EXPECT_EQ((form::Point{643, 348}), form::startUpPosition(1920, 1080));
    // At 192 dpi the screen of 2048 × 1200 dots is the same 1024 × 600 px screen.
    EXPECT_EQ((form::Point{391, 216}), form::startUpPosition(2048, 1200, 192));
}

TEST(ControlTable, menusAreFileWithStatementHistoryStayOnTopAndQuitAndHelpWithHelp) {
    const auto bar = form::menuBar();
    ASSERT_EQ(2u, bar.size());
    EXPECT_EQ("文件", bar[0].text);
    ASSERT_EQ(4u, bar[0].items.size());
    const form::MenuItemRow& statement = bar[0].items[0];
    EXPECT_EQ("statement", statement.name);
    EXPECT_EQ("计算单…", statement.text);
    EXPECT_EQ(form::Command::Statement, statement.command);
    EXPECT_EQ("Ctrl+P", form::chordText(form::menuShortcut(statement.command).value()));
    EXPECT_FALSE(statement.checkable);
    EXPECT_FALSE(statement.separatorBefore);
    const form::MenuItemRow& history = bar[0].items[1];
    EXPECT_EQ("history", history.name);
    EXPECT_EQ("历史记录…", history.text);
    EXPECT_EQ(form::Command::History, history.command);
    EXPECT_EQ("Ctrl+H", form::chordText(form::menuShortcut(history.command).value()));
    EXPECT_FALSE(history.checkable);
    const form::MenuItemRow& stayOnTop = bar[0].items[2];
    EXPECT_EQ("stayOnTop", stayOnTop.name);
    EXPECT_EQ("总在最前", stayOnTop.text);
    EXPECT_EQ(form::Command::StayOnTop, stayOnTop.command);
    EXPECT_TRUE(stayOnTop.checkable);
    EXPECT_FALSE(stayOnTop.separatorBefore);
    const form::MenuItemRow& quit = bar[0].items[3];
    EXPECT_EQ("退出", quit.text);
    EXPECT_EQ(form::Command::Quit, quit.command);
    EXPECT_TRUE(quit.separatorBefore);
    EXPECT_FALSE(form::menuShortcut(quit.command));
    EXPECT_FALSE(form::menuShortcut(stayOnTop.command));
    EXPECT_EQ("helo", bar[1].name);
    ASSERT_EQ(1u, bar[1].items.size());
    EXPECT_EQ(form::Command::Help, bar[1].items[0].command);
    EXPECT_EQ("帮助", bar[1].items[0].text);
}

TEST(ControlTable, aPageHasNoMenuItemsForAWindowOfItsOwn) {
    const auto desktop = form::menuBar();
    const auto web = form::menuBar(form::Platform::Web);
    ASSERT_EQ(desktop.size(), web.size());
    for (std::size_t menu = 0; menu < web.size(); ++menu) {
        EXPECT_EQ(desktop[menu].name, web[menu].name);
        std::vector<form::Command> kept;
        for (const form::MenuItemRow& item : desktop[menu].items) {
            if (item.command != form::Command::StayOnTop && item.command != form::Command::Quit) {
                kept.push_back(item.command);
            }
        }
        std::vector<form::Command> commands;
        for (const form::MenuItemRow& item : web[menu].items) {
            commands.push_back(item.command);
        }
        EXPECT_EQ(kept, commands) << desktop[menu].name;
    }
    EXPECT_EQ(2u, web[0].items.size());
}

}  // namespace
