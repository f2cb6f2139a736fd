#pragma once

// Every key of every window as data: which chord does what in the calculator, the history, the
// statement dialog and a message box, the letters Alt reaches the buttons and fields by, and
// where the keyboard goes when a dialog, a message box or another program gives it back. The Qt
// shortcuts and the Win32 accelerators are made from this table; each window turns its raw key
// events into a Chord and asks keyAction what it means. Plain data: a browser page reads the
// same table.

#include "form/control_table.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace form {

/// The windows whose keys the table holds.
enum class KeyContext { Calculator, History, Statement, MessageBox };

/// A key as every toolkit has it. Keypad Enter is Return.
enum class KeyName {
    Letter,     ///< A to Z, by Chord::letter
    Printable,  ///< in a row: any key that would type a character (Chord::types)
    Return,
    Escape,
    Tab,
    F10,
    Plus,   ///< + on the main keys or the keypad
    Equal,  ///< the key that has + with Shift on most keyboards
    Minus,  ///< - on the main keys or the keypad
    Zero,   ///< 0 on the main keys or the keypad
};

/// A key with the modifiers held; a letter is upper case ASCII whatever Shift says.
struct Chord {
    KeyName key = KeyName::Letter;
    char letter = 0;  ///< 'A' to 'Z' for KeyName::Letter, else 0
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool types = false;  ///< the toolkit would type a character for it (KeyName::Printable)
    friend bool operator==(const Chord&, const Chord&) = default;
};

/// Whether a pressed chord is a row's: the same key and modifiers; a Printable row takes every
/// chord that types with Alt held as the row says, whatever Ctrl and Shift.
bool matches(const Chord& row, const Chord& pressed);

/// What has the keyboard when the key comes.
enum class KeyPlace {
    Anywhere,  ///< in a row: wherever the focus is
    Button,
    List,
    TextBox,  ///< a one-line text box or an edit field's text
    Remarks,  ///< the statement's many-line 备注
    Other,
};

/// What a chord does. Actions with a target (a button, a field, an answer) name it in
/// KeyRow::target, by that window's own enum.
enum class KeyAction {
    OpenStatement,   ///< 计算单… (Command::Statement)
    OpenHistory,     ///< 历史记录… (Command::History)
    CopyAllAmounts,  ///< the three amounts, as the copy menu's last item
    OpenMenu,        ///< the menu bar's first menu
    PressFocused,    ///< the focused button, as a click on it
    Swallow,         ///< nothing, and the focused control does not type it either
    Close,           ///< closes the window, the keyboard going back (keyboardBack)
    Recall,          ///< the list's current row into the calculator
    Press,           ///< the button `target`, as its mnemonic or shortcut
    Focus,           ///< the field `target`, as its label's mnemonic
    NextControl,     ///< on in the Tab order, the key typing nothing
    PreviousControl,
    OwnKey,    ///< the focused control's own use of the key (a new line in 备注)
    Answer,    ///< the answer `target` (0 是, 1 否) of a question
    ZoomIn,    ///< the preview's pages larger
    ZoomOut,   ///< smaller
    FitWidth,  ///< as wide as the preview
};

/// One chord in one window: where the focus must be for it, and what it does.
struct KeyRow {
    KeyContext context;
    Chord chord;
    KeyPlace place;
    KeyAction action;
    int target = -1;  ///< the button, field or answer of Press, Focus and Answer
};

/// Every row, window by window; within a window a place of its own before Anywhere.
std::span<const KeyRow> keyTable();

/// What a chord does in a window where place has the focus; none when it is no key of the
/// window's, which the focused control then has as usual.
std::optional<KeyAction> keyAction(KeyContext context, const Chord& chord, KeyPlace place);
/// The row that keyAction follows, for its target; none as there.
std::optional<KeyRow> keyRow(KeyContext context, const Chord& chord, KeyPlace place);

/// The chords a window takes wherever its focus is that hold Ctrl or are a function key: the
/// window's shortcuts (Qt) or accelerators (Win32), in the order of the table.
std::vector<KeyRow> shortcuts(KeyContext context);

/// The chord of a menu item's shortcut; none for an item without.
std::optional<Chord> menuShortcut(Command command);

/// The action of a menu item's shortcut, and back; none for an action no item has.
std::optional<Command> menuCommand(KeyAction action);

/// A chord in Qt's portable text, which Win32 menus show after a tab too: "Ctrl+Shift+C", "F10".
std::string chordText(const Chord& chord);

/// The letter Alt reaches a target of a window by (its mnemonic); 0 for none.
char mnemonic(KeyContext context, KeyAction action, int target);

/// Where the keyboard goes when a window has it back, from one of its own dialogs or message
/// boxes or from another program: to the control that had it in that window, and, when that
/// control is gone, hidden or disabled, to this one. A dialog that closes gives it back to the
/// window that had it before the dialog opened (the history, for Ctrl+P there).
KeyPlace keyboardFallback(KeyContext context);

}  // namespace form
