#pragma once

// What a window shows, as calls with no toolkit: the port through which CalculatorForm drives
// a window. A window implements it by setting its own controls and decides nothing: which
// calls come, with what, and in which order is CalculatorForm's. A new thing a window shows is
// a new call here.

#include "form/control_table.h"
#include "form/history.h"

#include <string_view>

namespace form {

/// Whether an amount box takes typing (the known amount) or is read only: a result, which Tab
/// and a screen reader reach but the keys do not change, drawn as a disabled box is.
enum class Typing { Takes, ReadOnly };

/// The background of an amount box: highlightColour for the known one, else the system's
/// window-background colour.
enum class Background { Highlight, Window };

/// A mark that says why there is no result: the control's figures or background in the
/// fault colours (faultyAmountText, faultyFieldBackground) and its tip, UTF-8; none when
/// faulty is false and the tip is empty.
struct Mark {
    bool faulty = false;
    std::string_view tip;
};

/// How long a short tip (View::showShortTip) stays up, in milliseconds, whatever keys come
/// meanwhile: the release of the key that asked for it among them.
inline constexpr int shortTipMs = 3000;

/// Where a short tip shows: its top-left corner at the bottom-left corner of this box, the
/// lowest, so that it covers none of the figures.
inline constexpr AmountBox shortTipBelow = AmountBox::Gain;

/// A window as CalculatorForm drives it. Every text is UTF-8 and lives only for the call.
class View {
public:
    virtual ~View() = default;

    /// Lets an amount box take typing, or makes it read only.
    virtual void setTyping(AmountBox box, Typing typing) = 0;
    /// The sunken (three-dimensional) look of an amount box, or the flat one.
    virtual void setSunken(AmountBox box, bool sunken) = 0;
    /// Writes an amount box's text; the window's own write is no edit of the user's.
    virtual void setText(AmountBox box, std::string_view text) = 0;
    /// Puts the keyboard focus into an amount box.
    virtual void setFocus(AmountBox box) = 0;
    /// Paints an amount box's background.
    virtual void setBackground(AmountBox box, Background background) = 0;
    /// Shows an amount box's no-result mark (its figures red, its tip), or none.
    virtual void setMark(AmountBox box, Mark mark) = 0;
    /// Shows a percentage field's no-result mark (its background, its tip), or none.
    virtual void setMark(PercentField field, Mark mark) = 0;
    /// Writes Label2's note.
    virtual void setNote(std::string_view note) = 0;
    /// Hides the working tip if it shows: the figures under it have changed, and the next
    /// rest of the pointer asks for the new working (CalculatorForm::tipOver).
    virtual void hideWorkingTip() = 0;
    /// Shows a short tip by the amount boxes that goes by itself after shortTipMs, e.g. that
    /// there is nothing to copy.
    virtual void showShortTip(std::string_view tip) = 0;
    /// Shows a percentage field's number from its start, the caret before it.
    virtual void showFieldStart(PercentField field) = 0;
    /// Puts text on the clipboard, as a copy entry or Ctrl+Shift+C copies it.
    virtual void copyToClipboard(std::string_view text) = 0;
    /// What was typed into the known box has settled into the history, which keeps it: the
    /// box's own undo history of the edits before now goes, text, caret and selection left as
    /// they are, so that it does not grow with every calculation of a sitting.
    virtual void forgetEdits(AmountBox box) = 0;

    /// Writes a percentage field's text, as a recall puts it back; the window's own write is no
    /// edit of the user's and recalculates nothing.
    virtual void setFieldText(PercentField field, std::string_view text) = 0;
    /// (Re)starts the one-shot timer of settleDelayMs after a recalculation; when it runs out
    /// the window calls CalculatorForm::settle().
    virtual void restartSettleTimer() = 0;
    /// The time of day on the window's clock, at which the figures on screen settle.
    virtual TimeOfDay now() const = 0;
    /// The history gained a row 0, and lost its last row if it was full (Settled): the history
    /// window follows it. Called only once the history window has been opened
    /// (CalculatorForm::openHistory), which shows the history as it is then.
    virtual void historySettled(Settled settled) = 0;
    /// The history was emptied; called only once the history window has been opened.
    virtual void historyCleared() = 0;

    /// Enables or disables a menu item whose use depends on the figures, with the tip it shows
    /// (UTF-8; empty for none beyond its text): 计算单… only while there is a result.
    virtual void setItemEnabled(Command command, bool enabled, std::string_view tip) = 0;

    /// Whether a screen reader listens, so that the descriptions are worth writing.
    virtual bool screenReaderListens() const = 0;
    /// Sets what a screen reader says after a control's name and value; empty for none.
    virtual void describe(ControlId control, std::string_view description) = 0;
    /// Marks a mode button as holding the known amount (a checked state) or not.
    virtual void setHoldsKnownAmount(calc::InputMode mode, bool holds) = 0;
    /// Has a screen reader say the text once, whatever has the focus.
    virtual void announce(std::string_view text) = 0;
    /// (Re)starts the one-shot timer of announceDelayMs while something waits to be said; when
    /// it runs out the window calls CalculatorForm::speak(). A window to which no screen reader
    /// listens may let it be: nothing would hear it.
    virtual void restartAnnounceTimer() = 0;
};

}  // namespace form
