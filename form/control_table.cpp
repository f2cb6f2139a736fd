#include "form/control_table.h"

#include "form/texts.h"

#include "calc/number_format.h"

#include <cmath>

namespace form {
namespace {

constexpr std::span<const std::string_view> noItems;

using enum ControlId;
using enum ControlKind;

// clang-format off
constexpr std::array<ControlRow, controlCount> controls{{
    {Picture,       "Picture1", PictureBox,    0,    0, 1215, 1335, {},                   noItems,            Face::Window, texts::appTitle, true},
    {BaseButton,    "Command1", PushButton,  120, 1320, 2500,  620, texts::base,          noItems,            Face::Window, texts::base,     true},
    {FeeButton,     "Command2", PushButton,  120, 2520, 2500,  620, texts::fee,           noItems,            Face::Window, texts::fee,      true},
    {GainButton,    "Command3", PushButton,  120, 4200, 2500,  620, texts::gain,          noItems,            Face::Window, texts::gain,     true},
    {BaseBox,       "Text1",    TextBox,    2640, 1200, 7665,  960, texts::zero,          noItems,            Face::Amount, texts::base,     true},
    {FeeBox,        "Text2",    TextBox,    2640, 2280, 7655,  960, texts::zero,          noItems,            Face::Amount, texts::fee,      false},
    {GainBox,       "Text3",    TextBox,    2640, 4080, 7655,  960, texts::zero,          noItems,            Face::Amount, texts::gain,     false},
    {MarkupLabel,   "Label1_1", Label,      6600,  240, 1095,  375, texts::markupLabel,   noItems,            Face::Field,  {},              true},
    {MarkupField,   "Combo2",   ComboBox,   7440,  240,  945,  405, texts::markupAtStart, texts::markupItems, Face::Field,  texts::markup,   true},
    {MarkupPercent, "Label1_3", Label,      8520,  240,  255,  375, texts::percentSign,   noItems,            Face::Field,  {},              true},
    {ShareLabel,    "Label1_2", Label,      4560, 3480, 1575,  375, texts::shareLabel,    noItems,            Face::Field,  {},              true},
    {ShareField,    "Combo3",   ComboBox,   5880, 3480, 1245,  405, texts::shareAtStart,  texts::shareItems,  Face::Field,  texts::share,    true},
    {SharePercent,  "Label1_4", Label,      7200, 3480,  255,  375, texts::percentSign,   noItems,            Face::Field,  {},              true},
    {Note,          "Label2",   Label,      1800, 5280, 5055,  495, texts::noteFromBase,  noItems,            Face::Window, {},              true},
}};
// clang-format on

// clang-format off
constexpr std::array<AmountRow, 3> amountRows{{
    {AmountBox::Base, calc::InputMode::FromBase, BaseBox, BaseButton, texts::base, texts::noteFromBase},
    {AmountBox::Fee,  calc::InputMode::FromFee,  FeeBox,  FeeButton,  texts::fee,  texts::noteFromFee},
    {AmountBox::Gain, calc::InputMode::FromGain, GainBox, GainButton, texts::gain, texts::noteFromGain},
}};
// clang-format on

constexpr bool amountsInOrder() {
    for (std::size_t i = 0; i < amountRows.size(); ++i) {
        if (static_cast<std::size_t>(amountRows[i].box) != i ||
            static_cast<std::size_t>(amountRows[i].mode) != i) {
            return false;
        }
    }
    return true;
}
static_assert(amountsInOrder(), "amount() indexes the rows by box and by mode");

constexpr std::array<ControlId, 9> tabs{MarkupField, BaseBox,   BaseButton, ShareField, FeeBox,
                                        GainBox,     FeeButton, GainButton, Picture};

constexpr std::array<MenuItemRow, 4> fileItems{{
    {"statement", texts::statementItem, Command::Statement},
    {"history", texts::historyItem, Command::History},
    {"stayOnTop", texts::stayOnTopItem, Command::StayOnTop, true},
    {"quit", texts::quitItem, Command::Quit, false, true},
}};

// A page's menu: the items that act on a window of its own are left out.
constexpr std::span<const MenuItemRow> webFileItems = std::span(fileItems).first(2);

constexpr std::array<MenuItemRow, 1> helpItems{{
    {"help", texts::helpItem, Command::Help},
}};

constexpr std::array<MenuRow, 2> menus{{
    {"file", texts::fileMenu, fileItems},
    {"helo", texts::helpMenu, helpItems},
}};

constexpr std::array<MenuRow, 2> webMenus{{
    {"file", texts::fileMenu, webFileItems},
    {"helo", texts::helpMenu, helpItems},
}};

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (static_cast<std::size_t>(controls[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inIdOrder(), "control(id) indexes the table by its id");

}  // namespace

std::span<const ControlRow> controlTable() {
    return controls;
}

const ControlRow& control(ControlId id) {
    return controls[static_cast<std::size_t>(id)];
}

std::span<const AmountRow, 3> amounts() {
    return amountRows;
}

const AmountRow& amount(AmountBox box) {
    return amountRows[static_cast<std::size_t>(box)];
}

const AmountRow& amount(calc::InputMode mode) {
    return amountRows[static_cast<std::size_t>(mode)];
}

ControlId fieldControl(PercentField field) {
    return field == PercentField::Markup ? MarkupField : ShareField;
}

std::span<const ControlId> tabOrder() {
    return tabs;
}

double fontPoints(Face face) {
    switch (face) {
        case Face::Window:
            return 15.75;
        case Face::Amount:
            return 42;
        case Face::Field:
            return 14.25;
    }
    return 15.75;
}

std::span<const MenuRow> menuBar(Platform platform) {
    if (platform == Platform::Web) {
        return webMenus;
    }
    return menus;
}

int twipsToPixels(double twips, int dotsPerInch) {
    return static_cast<int>(
        calc::roundHalfAwayFromZero(twips * dotsPerInch / (96.0 * twipsPerPixel)));
}

Point startUpPosition(int screenWidth, int screenHeight, int dotsPerInch) {
    // The twips of the screen at this resolution, so that the window keeps its place in inches.
    const float twipsPerDot = 1440.0f / static_cast<float>(dotsPerInch);
    const float left = (static_cast<float>(screenWidth) * twipsPerDot - 9500.0f) / 2.0f;
    const float top = (static_cast<float>(screenHeight) * twipsPerDot - 5760.0f) / 2.0f;
    return {twipsToPixels(left, dotsPerInch), twipsToPixels(top, dotsPerInch)};
}

}  // namespace form
