#pragma once

// What the history window decides, with no toolkit: what it shows (its columns, rows and
// buttons), where it opens, what each key and button does, what it copies and when it asks.
// Both windows hand it what the user does and show what it says through their HistoryView.

#include "form/control_table.h"
#include "form/history.h"
#include "form/keys.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace form {

class CalculatorForm;

/// The history window's buttons, left to right.
enum class HistoryButton { Copy, CopyAll, Clear };
inline constexpr std::size_t historyButtonCount = 3;

/// A column as the window builds it.
struct HistoryColumnLook {
    std::string_view title;
    Alignment alignment;
};

/// The history window's sizes in twips (1/1440 inch, 15 to a pixel at 96 dpi), which each
/// window scales for its screen's resolution.
struct HistorySizes {
    /// The columns, by HistoryColumn: each as wide as its longest figure, so that no figure
    /// hides behind a horizontal scroll bar.
    std::array<int, historyColumnCount> columns{1200, 1350, 2100, 1800, 1800, 1050, 1200};
    /// The client area's height; its width is the columns' with the list's frame and scroll bar.
    int clientHeight = 4800;
    /// The least client area it shrinks to, to stand beside the calculator (historyFrame): as
    /// wide as the row of buttons with the margins around and between them, so that no caption
    /// is cut.
    int minClientWidth = 4800;
    int minClientHeight = 2400;
    /// The space around the list and between the buttons, and the buttons' size, for a window
    /// that places its controls itself.
    int margin = 120;
    int buttonWidth = 1440;
    int buttonHeight = 420;
};

/// What the window is built with: a dialog window to a screen reader, named as its caption.
struct HistoryLook {
    std::string_view caption;         ///< the window's title
    std::string_view accessibleName;  ///< what a screen reader calls the window and its list
    std::array<HistoryColumnLook, historyColumnCount> columns;
    /// By HistoryButton, each with its mnemonic marked by & ("复制(&C)"), as both toolkits take it.
    std::array<std::string, historyButtonCount> buttons;
    HistorySizes sizes;
};

/// A question with two answers, each with its mnemonic marked by &.
struct Question {
    std::string_view caption;
    std::string_view text;
    std::string yes;
    std::string no;
    bool noIsDefault = true;  ///< Return and Escape answer 否
};

/// One row as the window shows it: its cells in the order of HistoryColumn, and the sentence a
/// screen reader says for it, whichever of its cells has the focus.
struct HistoryRow {
    std::array<std::string, historyColumnCount> cells;
    std::string spoken;
};

/// The part of the window that has the keyboard focus when a key is pressed.
enum class HistoryPart { List, CopyButton, CopyAllButton, ClearButton, Other };

/// The part that a control is: the list, else the button of that number (HistoryButton), else
/// something else.
HistoryPart historyPart(bool isList, std::size_t button);

/// The history window as HistoryForm drives it. Texts are UTF-8 and live only for the call.
class HistoryView {
public:
    virtual ~HistoryView() = default;

    /// Builds the window, once, before any other call: caption, columns, buttons.
    virtual void build(const HistoryLook& look) = 0;
    /// Puts a row in at row (0 the top), the rows from there moving down, the selection and the
    /// current row with them.
    virtual void insertRow(std::size_t row, const HistoryRow& texts) = 0;
    /// Takes a row out.
    virtual void removeRow(std::size_t row) = 0;
    /// Takes every row out.
    virtual void removeAllRows() = 0;
    /// The row the keyboard stands on, none before one is made current.
    virtual std::optional<std::size_t> currentRow() const = 0;
    /// Makes a row current, where the arrow keys go on from; selected, it is the one row
    /// selected, else the selection stays as it is.
    virtual void setCurrentRow(std::size_t row, bool selected) = 0;
    /// The rows selected, in any order.
    virtual std::vector<std::size_t> selectedRows() const = 0;
    virtual void setButtonEnabled(HistoryButton button, bool enabled) = 0;

    /// Where the window would open: the calculator, its boxes, the screen, the window's frame
    /// at the size it was built with (HistorySizes) and at its least size.
    virtual Surroundings surroundings() const = 0;
    /// Moves the window's frame to a place on the screen and gives it that size.
    virtual void placeFrame(ScreenRect frame) = 0;
    /// Keeps the window above other windows too, so that its calculator never covers it.
    virtual void setStaysOnTop(bool on) = 0;
    /// Shows the window above its calculator, makes it the active window and focuses the list.
    virtual void showWindow() = 0;
    /// Hides the window; the history and its rows stay.
    virtual void hideWindow() = 0;
    /// Gives the keyboard focus to the list.
    virtual void focusList() = 0;
    /// Makes the calculator the active window again, its focus where it was.
    virtual void activateCalculator() = 0;

    /// Asks a question in a modal message box over the window; true for 是.
    virtual bool ask(const Question& question) = 0;
    /// Puts text on the clipboard.
    virtual void copyToClipboard(std::string_view text) = 0;
    /// Has the calculator do one of its menu commands, for a key of its that the history takes
    /// too (计算单… by Ctrl+P), as that key would in the calculator.
    virtual void calculatorCommand(Command command) = 0;
};

/// The history window's logic, from its first opening until the calculator closes. It shows
/// the calculator's history (CalculatorForm::history) and acts on that calculator.
class HistoryForm {
public:
    /// A history window of calculator's, not yet built: open() builds it.
    HistoryForm(CalculatorForm& calculator, HistoryView& view);

    /// 文件 → 历史记录… and Ctrl+H: what the calculator shows settles first; the first time the
    /// window is built with every row and placed beside the calculator (historyFrame); then
    /// it stays above the calculator as the calculator stays above others, shows, and the
    /// keyboard stands on the newest row, selected alone.
    void open();

    /// The calculator's history changed by settling (View::historySettled): the oldest row went
    /// if it was full, and a new row 0 came.
    void settled(Settled settled);
    /// The calculator's history was emptied (View::historyCleared).
    void cleared();

    /// A button pressed, by the mouse, Space, Return, or Alt with its mnemonic. 复制 and 复制全部
    /// settle what the calculator shows first (its row joins, the selection moving down with
    /// its rows) and copy the rows selected, newest first, or every row (historyCopyText); 清除
    /// settles too, then asks 清除全部历史记录？ and empties the history on 是. A disabled
    /// button does nothing.
    void pressed(HistoryButton button);
    /// Return on a row or a double click on it: the calculator shows it again (recall).
    void activated(std::size_t row);
    /// The rows selected changed.
    void selectionChanged();
    /// A key pressed where part has the focus, as the key table has it for the history; true
    /// when it was used, so that the window does nothing more with it. Escape closes the window;
    /// Return presses the focused button or recalls the current row if it is selected
    /// (highlighted), else nothing; Ctrl+C in the list is 复制.
    bool keyPressed(const Chord& chord, HistoryPart part);
    /// The window's close box, or another program closing it: it hides, and the calculator has
    /// the keyboard again. 历史记录… opens it as it was.
    void close();
    /// 总在最前 switched on or off on the calculator (CalculatorForm::setStaysOnTop); the window
    /// keeps above it.
    void calculatorStaysOnTopChanged(bool on);

    /// What the window is built with.
    static HistoryLook look();
    /// Row row of the history as the window shows it.
    HistoryRow row(std::size_t row) const;

private:
    void addRows();
    void showButtons();
    void copy(HistoryButton button);

    CalculatorForm& m_calculator;
    HistoryView& m_view;
    bool m_built = false;
    /// What the view was last told of each button; none before it was told.
    std::array<std::optional<bool>, historyButtonCount> m_enabled{};
};

}  // namespace form
