#include "form/keys.h"

#include "form/history_form.h"
#include "form/statement_form.h"

#include <algorithm>
#include <array>

namespace form {
namespace {

using enum KeyContext;
using enum KeyPlace;
using enum KeyAction;

constexpr Chord key(KeyName name) {
    return {name, 0, false, false, false, false};
}
constexpr Chord ctrlKey(KeyName name) {
    return {name, 0, true, false, false, false};
}
constexpr Chord ctrl(char letter) {
    return {KeyName::Letter, letter, true, false, false, false};
}
constexpr Chord ctrlShift(char letter) {
    return {KeyName::Letter, letter, true, true, false, false};
}
constexpr Chord alt(char letter) {
    return {KeyName::Letter, letter, false, false, true, false};
}
constexpr Chord shiftTab{KeyName::Tab, 0, false, true, false, false};
constexpr Chord altTyping{KeyName::Printable, 0, false, false, true, true};

constexpr int target(HistoryButton button) {
    return static_cast<int>(button);
}
constexpr int target(StatementButton button) {
    return static_cast<int>(button);
}
constexpr int target(StatementField field) {
    return static_cast<int>(field);
}
constexpr int yes = 0;
constexpr int no = 1;

constexpr std::array rows{
    // The calculator. Alt with a key that types is a command the window does not have, not
    // typing: the toolkits would type Alt+F as "f" into a box.
    KeyRow{Calculator, ctrl('P'), Anywhere, OpenStatement},
    KeyRow{Calculator, ctrl('H'), Anywhere, OpenHistory},
    KeyRow{Calculator, ctrlShift('C'), Anywhere, CopyAllAmounts},
    KeyRow{Calculator, key(KeyName::F10), Anywhere, OpenMenu},
    KeyRow{Calculator, key(KeyName::Return), Button, PressFocused},
    KeyRow{Calculator, altTyping, TextBox, Swallow},

    // The history: Return recalls the row the keyboard stands on, or presses the button.
    KeyRow{History, key(KeyName::Return), Button, PressFocused},
    KeyRow{History, key(KeyName::Return), List, Recall},
    KeyRow{History, ctrl('C'), List, Press, target(HistoryButton::Copy)},
    KeyRow{History, key(KeyName::Escape), Anywhere, Close},
    KeyRow{History, alt('C'), Anywhere, Press, target(HistoryButton::Copy)},
    KeyRow{History, alt('A'), Anywhere, Press, target(HistoryButton::CopyAll)},
    KeyRow{History, alt('L'), Anywhere, Press, target(HistoryButton::Clear)},
    // The calculator's dialogs open from the history too; the statement gives the keyboard back
    // to the history's list when it closes.
    KeyRow{History, ctrl('P'), Anywhere, OpenStatement},
    KeyRow{History, ctrl('H'), Anywhere, OpenHistory},

    // The statement dialog. Return in 备注 is a new line there; Tab leaves it, as it leaves
    // every other field, rather than typing a tab. Return in another field does nothing.
    KeyRow{Statement, key(KeyName::Return), Button, PressFocused},
    KeyRow{Statement, key(KeyName::Return), Remarks, OwnKey},
    KeyRow{Statement, key(KeyName::Return), Anywhere, Swallow},
    KeyRow{Statement, key(KeyName::Tab), Remarks, NextControl},
    KeyRow{Statement, shiftTab, Remarks, PreviousControl},
    KeyRow{Statement, key(KeyName::Escape), Anywhere, Close},
    KeyRow{Statement, alt('N'), Anywhere, Focus, target(StatementField::CaseNumber)},
    KeyRow{Statement, alt('L'), Anywhere, Focus, target(StatementField::Client)},
    KeyRow{Statement, alt('A'), Anywhere, Focus, target(StatementField::Agency)},
    KeyRow{Statement, alt('M'), Anywhere, Focus, target(StatementField::Matter)},
    KeyRow{Statement, alt('B'), Anywhere, Focus, target(StatementField::Basis)},
    KeyRow{Statement, alt('R'), Anywhere, Focus, target(StatementField::Remarks)},
    KeyRow{Statement, alt('D'), Anywhere, Focus, target(StatementField::Date)},
    KeyRow{Statement, alt('P'), Anywhere, Press, target(StatementButton::Print)},
    KeyRow{Statement, alt('E'), Anywhere, Press, target(StatementButton::ExportPdf)},
    KeyRow{Statement, alt('C'), Anywhere, Press, target(StatementButton::Copy)},
    KeyRow{Statement, alt('X'), Anywhere, Press, target(StatementButton::Close)},
    // The preview's zoom, wherever the keyboard is in the dialog: the preview takes no focus.
    KeyRow{Statement, ctrlKey(KeyName::Plus), Anywhere, ZoomIn},
    KeyRow{Statement, ctrlKey(KeyName::Equal), Anywhere, ZoomIn},
    KeyRow{Statement, ctrlKey(KeyName::Minus), Anywhere, ZoomOut},
    KeyRow{Statement, ctrlKey(KeyName::Zero), Anywhere, FitWidth},

    // A question: Return presses the focused answer, the default 否 at first; Escape is 否.
    KeyRow{MessageBox, key(KeyName::Return), Button, PressFocused},
    KeyRow{MessageBox, key(KeyName::Escape), Anywhere, Answer, no},
    KeyRow{MessageBox, alt('Y'), Anywhere, Answer, yes},
    KeyRow{MessageBox, alt('N'), Anywhere, Answer, no},
};

}  // namespace

std::span<const KeyRow> keyTable() {
    return rows;
}

bool matches(const Chord& row, const Chord& pressed) {
    if (row.key == KeyName::Printable) {
        // Ctrl+Alt types as AltGr does on Windows, Shift as it always does.
        return pressed.types && row.alt == pressed.alt;
    }
    return row.ctrl == pressed.ctrl && row.shift == pressed.shift && row.alt == pressed.alt &&
           row.key == pressed.key && row.letter == pressed.letter;
}

std::optional<KeyRow> keyRow(KeyContext context, const Chord& chord, KeyPlace place) {
    // A row for the place itself comes before one for anywhere in the table.
    const auto* found = std::find_if(rows.begin(), rows.end(), [&](const KeyRow& row) {
        return row.context == context && matches(row.chord, chord) &&
               (row.place == place || row.place == Anywhere);
    });
    return found == rows.end() ? std::nullopt : std::optional(*found);
}

std::optional<KeyAction> keyAction(KeyContext context, const Chord& chord, KeyPlace place) {
    const std::optional<KeyRow> row = keyRow(context, chord, place);
    return row ? std::optional(row->action) : std::nullopt;
}

std::vector<KeyRow> shortcuts(KeyContext context) {
    std::vector<KeyRow> found;
    for (const KeyRow& row : rows) {
        if (row.context == context && row.place == Anywhere &&
            (row.chord.ctrl || row.chord.key == KeyName::F10)) {
            found.push_back(row);
        }
    }
    return found;
}

std::optional<Command> menuCommand(KeyAction action) {
    switch (action) {
        case OpenStatement:
            return Command::Statement;
        case OpenHistory:
            return Command::History;
        default:
            return std::nullopt;
    }
}

std::optional<Chord> menuShortcut(Command command) {
    for (const KeyRow& row : rows) {
        if (row.context == Calculator && menuCommand(row.action) == command) {
            return row.chord;
        }
    }
    return std::nullopt;
}

std::string chordText(const Chord& chord) {
    std::string text;
    if (chord.ctrl) {
        text += "Ctrl+";
    }
    if (chord.alt) {
        text += "Alt+";
    }
    if (chord.shift) {
        text += "Shift+";
    }
    switch (chord.key) {
        case KeyName::Letter:
            text += chord.letter;
            break;
        case KeyName::Printable:
            text += "…";
            break;
        case KeyName::Return:
            text += "Return";
            break;
        case KeyName::Escape:
            text += "Esc";
            break;
        case KeyName::Tab:
            text += "Tab";
            break;
        case KeyName::F10:
            text += "F10";
            break;
        case KeyName::Plus:
            text += "+";
            break;
        case KeyName::Equal:
            text += "=";
            break;
        case KeyName::Minus:
            text += "-";
            break;
        case KeyName::Zero:
            text += "0";
            break;
    }
    return text;
}

char mnemonic(KeyContext context, KeyAction action, int target) {
    for (const KeyRow& row : rows) {
        if (row.context == context && row.action == action && row.target == target &&
            row.chord.alt && !row.chord.ctrl && row.chord.key == KeyName::Letter) {
            return row.chord.letter;
        }
    }
    return 0;
}

KeyPlace keyboardFallback(KeyContext context) {
    switch (context) {
        case KeyContext::Calculator:
        case KeyContext::Statement:
            return TextBox;  // the calculator's first focus, the statement's first field
        case KeyContext::History:
            return List;
        case KeyContext::MessageBox:
            return Button;
    }
    return Other;
}

}  // namespace form
