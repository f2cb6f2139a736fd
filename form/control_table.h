#pragma once

// The calculator window as data: every control with its place in twips, its text, its face and
// its accessible name, the menus, the Tab order and the colours. Both windows build themselves
// from this table and nothing else.

#include "calc/working.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace form {

/// Every control of the window, in the order of the table.
enum class ControlId {
    Picture,        ///< Picture1: the logo
    BaseButton,     ///< Command1: the fee base is known
    FeeButton,      ///< Command2: the appraisal fee is known
    GainButton,     ///< Command3: the in-hand amount is known
    BaseBox,        ///< Text1: the fee base
    FeeBox,         ///< Text2: the appraisal fee
    GainBox,        ///< Text3: the in-hand amount
    MarkupLabel,    ///< Label1(1): "加成："
    MarkupField,    ///< Combo2: the markup in percent
    MarkupPercent,  ///< Label1(3): "%"
    ShareLabel,     ///< Label1(2): "分成比例："
    ShareField,     ///< Combo3: the share in percent
    SharePercent,   ///< Label1(4): "%"
    Note,           ///< Label2: which amount is known
};

inline constexpr std::size_t controlCount = 14;

enum class ControlKind { PictureBox, PushButton, TextBox, Label, ComboBox };

/// The three faces of the window, all 宋体 (GB2312 character set).
enum class Face {
    Window,  ///< 15.75 pt: the buttons and the note
    Amount,  ///< 42 pt: the three amount boxes
    Field,   ///< 14.25 pt: the percentage fields and their labels
};

/// The window's own name. It and the controls' names (Text1, Combo2, helo…) are the names this
/// window has always had, which people who know it use; they are kept here as data, as the
/// controls' object names, while the code calls each thing by what it is (ControlId).
inline constexpr std::string_view windowName = "Form1";

/// One control. Geometry in twips (1/1440 inch; 15 make one pixel at 96 dots per inch).
struct ControlRow {
    ControlId id;
    std::string_view name;  ///< the control's own name, e.g. "Text1": an object name only
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    std::string_view text;                    ///< caption, box text or a field's text at start
    std::span<const std::string_view> items;  ///< a field's list, in order
    Face face;
    std::string_view accessibleName;  ///< what a screen reader calls it; empty for labels
    bool enabled;                     ///< at start-up
};

/// The controls, in the order of ControlId.
std::span<const ControlRow> controlTable();

/// The three amount boxes, in the order of the window: the fee base, the fee, the in-hand amount.
enum class AmountBox { Base, Fee, Gain };

/// The two percentage fields: the markup (加成, Combo2) and the share (分成比例, Combo3).
enum class PercentField { Markup, Share };

/// One of the three amounts: its box, the mode in which it is the known one, the button that
/// chooses that mode, its caption and the note that names it known.
struct AmountRow {
    AmountBox box;
    calc::InputMode mode;
    ControlId boxControl;
    ControlId button;
    std::string_view caption;  ///< as its button names it and a screen reader names its box
    std::string_view note;     ///< Label2 while it is the known amount
};

/// The three amounts, in the order of the window (of AmountBox).
std::span<const AmountRow, 3> amounts();

/// An amount's row, by its box or by the mode in which it is known.
const AmountRow& amount(AmountBox box);
const AmountRow& amount(calc::InputMode mode);

/// The amount boxes and the percentage fields, in the order of the window, to go through.
inline constexpr std::array<AmountBox, 3> allBoxes{AmountBox::Base, AmountBox::Fee,
                                                   AmountBox::Gain};
inline constexpr std::array<PercentField, 2> allFields{PercentField::Markup, PercentField::Share};

/// A percentage field's control.
ControlId fieldControl(PercentField field);

/// One control's row.
const ControlRow& control(ControlId id);

/// The Tab order; labels take no focus, and the result boxes, read only, keep their place.
std::span<const ControlId> tabOrder();

/// The control that has the focus when the window is first shown.
inline constexpr ControlId firstFocus = ControlId::MarkupField;

/// The client area below the menu bar, in twips.
inline constexpr int clientWidth = 10395;
inline constexpr int clientHeight = 5955;

/// The logo picture's size in pixels at 96 dots per inch.
inline constexpr int logoWidth = 80;
inline constexpr int logoHeight = 82;

/// The face every control asks for; on Linux it is mapped to an installed Song face.
inline constexpr std::string_view songFace = "宋体";

/// A face's size in points.
double fontPoints(Face face);

/// What a menu item does.
enum class Command { Quit, Help, Statement, History, StayOnTop };

struct MenuItemRow {
    std::string_view name;   ///< e.g. "quit"
    std::string_view text;   ///< e.g. "退出"
    Command command;         ///< its shortcut, if it has one, is the key table's (menuShortcut)
    bool checkable = false;  ///< a check item (总在最前)
    bool separatorBefore = false;
};

struct MenuRow {
    std::string_view name;  ///< e.g. "file"
    std::string_view text;
    std::span<const MenuItemRow> items;
};

/// Where the window runs: a program's own window, or a page in a browser, which has no
/// window of its own to keep above the others or to close.
enum class Platform { Desktop, Web };

/// The menu bar, left to right: 文件 with 计算单…, 历史记录…, 总在最前 and 退出, 帮助 with 帮助.
/// On the web 文件 has 计算单… and 历史记录… alone.
std::span<const MenuRow> menuBar(Platform platform = Platform::Desktop);

/// Twips per pixel at 96 dots per inch.
inline constexpr int twipsPerPixel = 15;

/// Twips to pixels at the given dots per inch, rounded to the nearest pixel, halves away from
/// zero: 15 twips are one pixel at 96 dpi and two at 192.
int twipsToPixels(double twips, int dotsPerInch = 96);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// The window's top-left corner on a screen of the given size in pixels: the screen's size in
/// twips less the fixed figures 9,500 × 5,760 twips, halved in single precision, then in pixels.
/// A little right of and below the centre, because the window is larger than those figures.
Point startUpPosition(int screenWidth, int screenHeight, int dotsPerInch = 96);

/// A colour as red, green and blue.
struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Colour&, const Colour&) = default;
};

/// The background that marks the known amount box: 0x00C0FFC0 as a Windows colour.
inline constexpr Colour highlightColour{0xC0, 0xFF, 0xC0};
/// The figures of a disabled amount box: a readable dark grey rather than the toolkit's faint
/// disabled grey, because these are the results that are read all day.
inline constexpr Colour disabledAmountText{0x40, 0x40, 0x40};
/// The background of a percentage field that has no usable number.
inline constexpr Colour faultyFieldBackground{0xFF, 0xC0, 0xC0};
/// The text colour of an amount that is out of range; its box stays green.
inline constexpr Colour faultyAmountText{0xC0, 0x00, 0x00};

}  // namespace form
