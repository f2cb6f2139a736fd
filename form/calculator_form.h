#pragma once

// What the calculator window decides, with no toolkit: which amount is known, what each event
// recalculates, and what every box, field and label shows afterwards. A window hands it the
// texts on screen with each event, and it shows what changed through the window's View, in its
// own order; the window keeps no rule of its own.

#include "form/control_table.h"
#include "form/view.h"

#include "form/history.h"

#include "calc/calculator.h"
#include "calc/number_format.h"
#include "calc/working.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace form {

/// What an amount box shows.
struct AmountBoxState {
    std::string text;      ///< the known box's as last handed in, the others' as written
    bool enabled = false;  ///< takes typing (the known box); else read only (Typing)
    bool sunken = true;    ///< the three-dimensional look; flat when false
    Background background = Background::Window;
    bool faulty = false;  ///< the known amount is out of range: its figures in faultyAmountText
    std::string tip;      ///< why there is no result, when this box is to blame
};

/// What a percentage field shows besides the text the user typed or chose.
struct FieldState {
    bool faulty = false;  ///< its background in faultyFieldBackground
    std::string tip;      ///< why there is no result, when this field is to blame
};

/// Everything the window shows that the form decides.
struct FormState {
    std::array<AmountBoxState, 3> boxes;
    std::array<FieldState, 2> fields;
    std::string_view note;  ///< Label2
};

/// The start-up state as the control table gives it, the one place it is written: each box's
/// text and whether it takes typing, the box that takes it (the known amount) highlighted, every
/// box sunken, the note's text. A window is built in it from the table; CalculatorForm starts
/// in it.
FormState startUpState();

/// How long the keys rest, in milliseconds, before the last recalculation's result settles and
/// joins the history (CalculatorForm::settle).
inline constexpr int settleDelayMs = 1000;

/// How long the keys rest, in milliseconds, before a screen reader hears what the last
/// recalculation gave (CalculatorForm::speak), so that fast typing is not drowned in figures
/// that the next key replaces.
inline constexpr int announceDelayMs = 500;

/// The longest text, in characters, the known box reads. Neither window's box or field cuts a
/// text, whatever its length; a longer one (a whole document pasted) stays in the box as it was
/// pasted and is refused with a tip rather than read in part.
inline constexpr std::size_t longestAmountText = 100'000;

/// Whether a text (UTF-8) is longer than the known box reads.
bool tooLongToRead(std::string_view text);

/// The texts on screen when an event happens: the three amount boxes and the two fields.
struct ScreenTexts {
    std::array<std::string_view, 3> boxes;
    std::string_view markup;
    std::string_view share;
    /// The amount boxes that the window shows read only, by AmountBox: the keys that reach
    /// one are no typing.
    std::array<bool, 3> readOnly{};
    /// For a change of an amount box's text, the text after the caret (after the selection, if
    /// any) in that box: where the text that has just arrived ends. Empty for other events.
    std::string_view afterCaret{};
};

/// What a copy entry of an amount box's menu copies.
enum class Copy {
    Shown,   ///< 复制: the box's text as shown
    Digits,  ///< 复制数字: the number behind it, ungrouped and unpadded
    All,     ///< 复制全部 (also Ctrl+Shift+C): the three amounts with captions and units
};

/// One copy entry of an amount box's menu.
struct CopyEntry {
    Copy copy;
    std::string_view text;
    bool enabled;
};

/// An amount box's context menu.
struct CopyMenu {
    /// The known box's menu begins with the toolkit's own edit menu (undo, paste, select all…),
    /// whose 复制 copies the selection, then a separator; a result box's has the copies alone.
    bool editMenuFirst;
    std::vector<CopyEntry> entries;
};

/// The calculator window's logic, from start-up until the window closes.
class CalculatorForm {
public:
    /// The start-up state (startUpState): the fee base is known, its box green and enabled, all
    /// boxes "0" and sunken, the note naming the fee base. Nothing is calculated at start-up,
    /// and nothing is shown: the window is built in that state from the control table.
    explicit CalculatorForm(calc::NumberNotation notation = {});
    /// The same, driving view with every change from now on.
    explicit CalculatorForm(View& view, calc::NumberNotation notation = {});

    const FormState& state() const { return m_state; }
    const AmountBoxState& box(AmountBox box) const;
    const FieldState& field(PercentField field) const;

    /// The mode as the backgrounds hold it; none when no box is highlighted.
    std::optional<calc::InputMode> inputMode() const;

    /// A click on a mode button: what is on screen settles first (settle()), then the switch
    /// is shown in this order: its box takes typing and the others
    /// are read only, sunken look for it and flat for the others, empties it and sets the
    /// others to "0", focuses it, highlights it and gives the others the window background,
    /// clears every mark, and sets the note. Recalculates nothing.
    void selectMode(calc::InputMode mode);

    /// The text of an amount box changed, or a key was released in it: runs that box's
    /// recalculation (the base box always solveFromBase, and so on) with the texts on screen,
    /// and shows the two figures it writes, in the order it writes them. A box shown read only
    /// holds a result: the keys that reach it (Tab among them) are no typing and change nothing.
    /// Nor does a key whose release reaches the known box after a mode switch while it is still
    /// empty (Return on a mode button). The first text to reach the untouched start-up 0,
    /// before it or after it, replaces it ("3" typed before it gives "3", not "30"): the box is
    /// rewritten without it.
    void amountChanged(AmountBox box, const ScreenTexts& screen);

    /// A percentage field's text changed, an item was chosen from its list, or a key was
    /// released in it: recalculates from the first highlighted box, if any.
    void percentChanged(const ScreenTexts& screen);

    /// Whether a box that gets the focus by the mouse should select its text, so that typing
    /// replaces it: the known box while it holds exactly "0", which a click would otherwise
    /// put the caret before, turning 3000000 typed into 30000000.
    bool selectsAllOnMouseFocus(AmountBox box, std::string_view text) const;

    /// Whether the boxes show the result of the last recalculation (not a mode switch, not
    /// start-up, not a run without result): only then are there working and copies to give.
    bool hasResult() const { return m_solved.has_value(); }

    /// The amount boxes' tooltip: the working of the last recalculation; empty without result.
    std::string workingTip() const;

    /// How the last recalculation reached the figures the boxes show, for the fee statement.
    /// None without result.
    std::optional<calc::Working> working() const;

    /// 复制 on a result box: its text as shown. None without result.
    std::optional<std::string> copyShown(AmountBox box) const;
    /// 复制数字: the number behind the box, ungrouped and unpadded. None without result.
    std::optional<std::string> copyDigits(AmountBox box) const;
    /// 复制全部 and Ctrl+Shift+C: the three amounts with captions and units. None without result.
    std::optional<std::string> copyAll() const;

    /// A copy asked for from box's menu (any box for Copy::All, which Ctrl+Shift+C also asks
    /// for): what is on screen settles first, then the view puts what it copies (copied) on the
    /// clipboard (View::copyToClipboard); without a result the view is told there is nothing
    /// to copy instead (a short tip and an announcement).
    void copy(Copy copy, AmountBox box);

    /// What a screen reader hears as the box's description: its no-result mark if it has one,
    /// else its amount in capital numerals (after a result, and at start-up when every box
    /// shows 0), else nothing.
    std::string description(AmountBox box) const;

    /// What a screen reader hears as the box's description: description(box), or, for the known
    /// box before anything is typed into it after its button was pressed, which amount is
    /// known ("已知司法评估费"), so that the focus moving into it says so.
    std::string accessibleDescription(AmountBox box) const;

    /// What a screen reader hears as a percentage field's description: its no-result tip if it
    /// has one, else that its number is a percentage ("百分比").
    std::string fieldDescription(PercentField field) const;

    /// What a screen reader hears as a mode button's description: whether its amount is the
    /// known one ("已知") or not ("未知"); the green background says it to the eye.
    std::string modeDescription(calc::InputMode mode) const;

    /// Whether a box shows an amount worked out by the form rather than typed: every box but
    /// the known one. A screen reader is told that such a box is read only.
    bool isResult(AmountBox box) const;

    /// The tooltip over an amount box: its no-result mark if it has one, else the working of
    /// the last recalculation; empty without either.
    std::string tipOver(AmountBox box) const;

    /// The tooltip over a percentage field showing text: its no-result mark if it has one, else
    /// the whole text when the field is too narrow for it (cut), else empty.
    std::string fieldTipOver(PercentField field, std::string_view text, bool cut) const;

    /// An amount box's context menu: which entries, with which texts, enabled only while there
    /// is a result to copy.
    CopyMenu copyMenu(AmountBox box) const;

    /// What a copy entry of box's menu puts on the clipboard; none without result.
    std::optional<std::string> copied(Copy copy, AmountBox box) const;

    /// Writes every description and mode button's state for a screen reader that has just
    /// started listening; after each event, while one listens, those that changed.
    void describe();

    /// What a screen reader says, once, after the last recalculation that changed the outputs:
    /// the two amounts worked out, by caption and in the window's order, e.g. "司法评估费 10,000
    /// 元，到手金额 1,000 元"; after a run without a result its reason, e.g. "加成不能为 0"; after
    /// a mode switch the amount now known, e.g. "已知司法评估费". Empty at start-up.
    std::string announcement() const { return m_announcement; }

    /// The calculations since start-up, newest first, and the one still settling.
    const History& history() const { return m_history; }
    /// The number notation the boxes are written in.
    const calc::NumberNotation& notation() const { return m_notation; }

    /// The figures on screen have settled: their calculation, if it had a result, joins the
    /// history at now (History::settle), the view's history follows it, and the known box's
    /// edits before it go (View::forgetEdits), kept by the history. The window calls
    /// settle() when its settle timer (View::restartSettleTimer) runs out; a mode switch, a copy,
    /// opening the history and a recall settle first by themselves, so that none of them loses
    /// the calculation on screen.
    Settled settle(TimeOfDay now);
    /// The same at the time on the view's clock (View::now); 00:00:00 without a view.
    Settled settle();

    /// 文件 → 历史记录… opens the history window: what is on screen settles first. From then on
    /// the view hears of every change of the history (View::historySettled, historyCleared);
    /// before, there is no history window to follow it, and it shows the history as it is.
    void openHistory();

    /// Whether 总在最前 is on, as the user last chose it (off at start-up): the calculator, and
    /// the history when it shows, stay above other windows.
    bool staysOnTop() const { return m_staysOnTop; }
    /// 总在最前 switched on or off.
    void setStaysOnTop(bool on) { m_staysOnTop = on; }

    /// 文件 → 计算单…: what is on screen settles first, as for a copy, then the working the
    /// statement states. None without result, when the item is disabled.
    std::optional<calc::Working> openStatement();

    /// Shows the menu items whose use depends on the figures (View::setItemEnabled) as they
    /// are now: 计算单… disabled, with a tip that says why, until there is a result. The window
    /// calls it once its menus are built; from then on an event that changes it shows it again.
    void showMenuItems();

    /// 清除 in the history window: empties the history.
    void clearHistory();

    /// Enter or a double click on history row `row` (below history().size()): the figures on
    /// screen settle at now first, then the entry's mode is selected as by its button, its known
    /// amount and both percentages are put back (View::setFieldText) and the calculator
    /// recalculates from them. The entry is in the history already and does not join it again
    /// unless something is changed. What settling did to the history.
    Settled recall(std::size_t row, TimeOfDay now);
    /// The same at the time on the view's clock.
    void recall(std::size_t row) { recall(row, clock()); }

    /// A percentage field lost the focus: it shows its number from the start
    /// (View::showFieldStart), where its end alone ("00.5" of "1,000.5") reads as another number.
    void fieldLeft(PercentField field);

    /// The announcement timer (View::restartAnnounceTimer) ran out: a screen reader hears what
    /// waits to be said (View::announce), once.
    void speak();

private:
    /// What one event changed, so that only that is shown.
    struct Changes {
        std::array<bool, 3> boxText{};  ///< by AmountBox
        std::array<bool, 3> boxLook{};  ///< enabled, sunken, background (and mark): a switch
        std::array<bool, 3> boxMark{};  ///< faulty or tip alone
        std::array<bool, 2> fieldMark{};
        bool note = false;
        /// The box to give the keyboard focus to.
        std::optional<AmountBox> focus;
        /// The order in which to write the changed box texts: a recalculation's two outputs in the
        /// order it writes them.
        std::array<AmountBox, 3> textOrder{AmountBox::Base, AmountBox::Fee, AmountBox::Gain};
        /// announcement() has something new for a screen reader to say.
        bool announce = false;
        /// A recalculation ran on new inputs, so the working has changed even where no figure has.
        bool working = false;
        /// The percentage fields' new texts, by PercentField, to set without recalculating.
        std::array<std::optional<std::string>, 2> fieldText{};
        /// A recalculation ran: the figures settle once the keys have rested for settleDelayMs
        /// (View::restartSettleTimer).
        bool calculated = false;

        bool any() const;
    };

    /// The inputs of a recalculation, so that one change reported twice (a key's text change
    /// and then its release) calculates once.
    struct RunInputs {
        calc::InputMode mode;
        std::string known;
        std::string markup;
        std::string share;
        friend bool operator==(const RunInputs&, const RunInputs&) = default;
    };

    Changes recalculateFrom(calc::InputMode mode, const ScreenTexts& screen);
    /// Shows what an event changed through the view, in the order of a mode switch's steps.
    void show(const Changes& changes);
    void showNoResult(calc::InputMode mode, const calc::NoResult& noResult, Changes& changes);
    /// A mode switch's changes, not shown yet.
    Changes switchTo(calc::InputMode mode);
    /// Puts an entry back and recalculates from it.
    Changes putBack(const HistoryEntry& entry);
    TimeOfDay clock() const;
    void clearMarks(Changes& changes);
    /// Every box's and field's mark, to tell which a recalculation changed.
    struct Marks {
        std::array<std::pair<bool, std::string>, 3> boxes;
        std::array<std::pair<bool, std::string>, 2> fields;
    };
    Marks marks() const;
    /// Writes the descriptions and mode buttons' states that differ from what the view was
    /// last told.
    void describeChanges();
    void setText(AmountBox box, std::string text, Changes& changes);
    std::optional<double> shownAmount(AmountBox box) const;

    View* m_view = nullptr;
    calc::NumberNotation m_notation;
    calc::CalculatorState m_calculator;
    FormState m_state;
    /// The direction of the last recalculation, if it had a result that m_calculator still holds.
    std::optional<calc::InputMode> m_solved;
    /// What the last recalculation since start-up or the last mode switch ran on.
    std::optional<RunInputs> m_lastRun;
    /// The boxes show the start-up zeros, before any recalculation or mode switch.
    bool m_atStartUp = true;
    /// The known box still holds the start-up 0 that nothing has reached yet.
    bool m_startUpZero = true;
    /// The known box holds what the last mode switch wrote into it, and nothing ran since.
    bool m_asSwitched = false;
    /// What the last recalculation has for a screen reader (announcement()).
    bool m_staysOnTop = false;
    std::string m_announcement;
    /// m_announcement waits for the keys to rest before it is said.
    bool m_announcementWaits = false;
    History m_history;
    /// The history window has been opened once, and follows the history from then on.
    bool m_historyOpened = false;
    /// Whether the view was last told that 计算单… is enabled.
    bool m_statementItemEnabled = false;
    /// What the view was last told each control's description is, and each mode button's state.
    std::map<ControlId, std::string> m_described;
    std::array<std::optional<bool>, 3> m_describedHolds{};
};

}  // namespace form
