#include "form/calculator_form.h"

#include "form/copy_texts.h"
#include "form/fill.h"
#include "form/texts.h"
#include "form/working_text.h"

#include <utility>
#include <variant>

namespace form {
namespace {

// The enumerator's value is the subscript, so Base, Fee and Gain must keep the order in which
// recalculateFrom fills a history entry's amounts and putBack builds its array of box texts.
std::size_t index(AmountBox box) {
    return static_cast<std::size_t>(box);
}

// Markup must come before Share: putBack fills fieldText as {markup, share} and show reads it back
// through this index.
std::size_t index(PercentField field) {
    return static_cast<std::size_t>(field);
}

/// A count with its thousands grouped, as the tips write figures: 100,000.
std::string groupedCount(std::size_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

/// A solver's two texts and the boxes they go into, in the order it writes them.
struct Written {
    AmountBox firstBox;
    std::string first;
    AmountBox secondBox;
    std::string second;
    bool readPastWords = false;  ///< words around the known amount were skipped to read it
};

using Solved = std::variant<Written, calc::NoResult>;

template <typename Texts>
Solved written(calc::Solved<Texts> solved, AmountBox firstBox, std::string Texts::*first,
               AmountBox secondBox, std::string Texts::*second) {
    if (const auto* noResult = std::get_if<calc::NoResult>(&solved)) {
        return *noResult;
    }
    Texts& texts = std::get<Texts>(solved);
    return Written{firstBox, std::move(texts.*first), secondBox, std::move(texts.*second),
                   texts.readPastWords};
}

Solved solve(calc::InputMode mode, calc::CalculatorState& state, std::string_view known,
             std::string_view markup, std::string_view share,
             const calc::NumberNotation& notation) {
    if (tooLongToRead(known)) {
        // Refused with no reader's reason: tipFor says it is the length.
        return calc::NoResult{calc::NoResultReason::AmountRefused, calc::Culprit::Amount};
    }
    switch (mode) {
        case calc::InputMode::FromBase:
            return written(calc::solveFromBase(state, known, markup, share, notation),
                           AmountBox::Fee, &calc::FeeAndGainTexts::feeText, AmountBox::Gain,
                           &calc::FeeAndGainTexts::gainText);
        case calc::InputMode::FromFee:
            return written(calc::solveFromFee(state, known, markup, share, notation),
                           AmountBox::Base, &calc::BaseAndGainTexts::baseText, AmountBox::Gain,
                           &calc::BaseAndGainTexts::gainText);
        case calc::InputMode::FromGain:
            return written(calc::solveFromGain(state, known, markup, share, notation),
                           AmountBox::Fee, &calc::FeeAndBaseTexts::feeText, AmountBox::Base,
                           &calc::FeeAndBaseTexts::baseText);
    }
    return calc::NoResult{calc::NoResultReason::NotANumber, calc::Culprit::Amount};
}

/// The known amount as the solver read it from its box.
double knownAmount(calc::InputMode mode, const calc::CalculatorState& state) {
    switch (mode) {
        case calc::InputMode::FromFee:
            return state.fee;
        case calc::InputMode::FromGain:
            return state.gain;
        case calc::InputMode::FromBase:
            break;
    }
    return state.base;
}

/// The tip that says why the known amount's text is not read, and how to write it; `word` is
/// the word the refusal names, where it names one.
std::string tipFor(calc::AmountRefusal refusal, const std::string& word) {
    switch (refusal) {
        case calc::AmountRefusal::ReorderedDisplay:
            return std::string(texts::amountReordered);
        case calc::AmountRefusal::SeveralNumbers:
            return std::string(texts::severalAmounts);
        case calc::AmountRefusal::BareFigureAfterUnit:
            return std::string(texts::bareFigureAfterUnit);
        case calc::AmountRefusal::UnitsOutOfOrder:
            return std::string(texts::unitsOutOfOrder);
        case calc::AmountRefusal::UnitWithoutFigure:
            return std::string(texts::unitWithoutFigure);
        case calc::AmountRefusal::CapitalsDisagree:
            return std::string(texts::capitalsDisagree);
        case calc::AmountRefusal::NotRenminbi:
            return word.empty() ? std::string(texts::notRenminbi)
                                : fill(texts::namedNotRenminbi, {word});
        case calc::AmountRefusal::BracketedAmount:
            return std::string(texts::bracketedAmount);
        case calc::AmountRefusal::LetterInFigures:
            return std::string(texts::letterInFigures);
        case calc::AmountRefusal::UnitApart:
            return std::string(texts::unitApart);
        case calc::AmountRefusal::StraySign:
            return std::string(texts::straySign);
        case calc::AmountRefusal::Bound:
            return fill(texts::notExact, {word});
        case calc::AmountRefusal::Rate:
            return std::string(texts::rateNotAmount);
        case calc::AmountRefusal::Percentage:
            return std::string(texts::percentNotAmount);
        case calc::AmountRefusal::UnitUnclear:
            return fill(texts::unitUnclear, {word});
        case calc::AmountRefusal::OtherDigits:
            return std::string(texts::otherDigits);
        case calc::AmountRefusal::NotAnAmount:
            return std::string(texts::notAnAmount);
        case calc::AmountRefusal::Estimate:
            return std::string(texts::estimateNotExact);
        case calc::AmountRefusal::TooManyDigits:
            return std::string(texts::tooManyDigits);
        case calc::AmountRefusal::NoAmount:
            return std::string(texts::noAmountRead);
        case calc::AmountRefusal::CommasNotByThree:
            return std::string(texts::commasNotByThree);
        case calc::AmountRefusal::CommaAsDecimalMark:
            return std::string(texts::commaAsDecimalMark);
    }
    return std::string(texts::notANumber);
}

/// The tip that says why there is no result for the known amount's text `known`.
std::string tipFor(const calc::NoResult& noResult, std::string_view known) {
    using calc::Culprit;
    switch (noResult.reason) {
        case calc::NoResultReason::AmountRefused:
            if (noResult.refusal) {
                return tipFor(*noResult.refusal, noResult.word);
            }
            if (tooLongToRead(known)) {
                return fill(texts::amountTextTooLong, {groupedCount(longestAmountText)});
            }
            return std::string(texts::notANumber);
        case calc::NoResultReason::NotANumber:
            return std::string(texts::notANumber);
        case calc::NoResultReason::DivisionByZero:
            return std::string(noResult.culprit == Culprit::Share ? texts::shareIsZero
                                                                  : texts::markupIsZero);
        case calc::NoResultReason::OutOfRange:
            switch (noResult.culprit) {
                case Culprit::Amount:
                    return std::string(texts::amountOutOfRange);
                case Culprit::Markup:
                    return std::string(texts::markupOutOfRange);
                case Culprit::Share:
                    return std::string(texts::shareOutOfRange);
            }
    }
    return std::string(texts::notANumber);
}

/// The text that has reached a box holding the untouched start-up 0, without that 0: at the
/// end when the caret stands before it ("3" typed before it: "30" → "3"), at the beginning
/// when anything but a decimal point was put after it ("03" → "3", and a document's words
/// pasted after it: "0人民币壹万元整" → "人民币壹万元整"). A decimal point makes the 0 the
/// number's own ("0.5"); a text that replaced the selected 0 is whole.
std::string_view withoutStartUpZero(std::string_view text, std::string_view afterCaret) {
    if (text.size() > 1 && afterCaret == texts::zero && text.ends_with(texts::zero)) {
        return text.substr(0, text.size() - 1);
    }
    if (text.size() > 1 && afterCaret.empty() && text.starts_with(texts::zero)) {
        const std::string_view after = text.substr(1);
        if (!after.starts_with('.') && !after.starts_with("\uFF0E")) {
            return after;
        }
    }
    return text;
}

}  // namespace

bool tooLongToRead(std::string_view text) {
    if (text.size() <= longestAmountText) {
        return false;  // fewer bytes than the limit: fewer characters too
    }
    std::size_t characters = 0;
    for (const char byte : text) {
        characters += (static_cast<unsigned char>(byte) & 0xC0u) != 0x80 ? 1 : 0;
    }
    return characters > longestAmountText;
}

bool CalculatorForm::Changes::any() const {
    const auto set = [](const auto& flags) {
        for (const bool flag : flags) {
            if (flag) {
                return true;
            }
        }
        return false;
    };
    return set(boxText) || set(boxLook) || set(boxMark) || set(fieldMark) || note ||
           focus.has_value() || announce || working || fieldText[0].has_value() ||
           fieldText[1].has_value() || calculated;
}

// The view is set after the delegated constructor has finished, so construction sends it nothing.
// Only its address is kept: the view must live as long as the form uses it.
CalculatorForm::CalculatorForm(View& view, calc::NumberNotation notation)
    : CalculatorForm(std::move(notation)) {
    m_view = &view;
}

FormState startUpState() {
    FormState state;
    for (const AmountRow& row : amounts()) {
        const ControlRow& box = control(row.boxControl);
        AmountBoxState& shown = state.boxes[index(row.box)];
        shown.text = std::string(box.text);
        shown.enabled = box.enabled;
        // The box that takes typing holds the known amount, which its green says.
        shown.background = box.enabled ? Background::Highlight : Background::Window;
    }
    state.note = control(ControlId::Note).text;
    return state;
}

CalculatorForm::CalculatorForm(calc::NumberNotation notation)
    : m_notation(std::move(notation)), m_state(startUpState()), m_history(m_notation) {}

const AmountBoxState& CalculatorForm::box(AmountBox box) const {
    return m_state.boxes[index(box)];
}

const FieldState& CalculatorForm::field(PercentField field) const {
    return m_state.fields[index(field)];
}

// The mode is not stored anywhere else: the highlighted box is the known one. switchTo keeps
// exactly one box highlighted, and isResult relies on the same colour, so a change to the
// backgrounds changes the logic and not just the look.
std::optional<calc::InputMode> CalculatorForm::inputMode() const {
    for (const AmountBox each : allBoxes) {
        if (box(each).background == Background::Highlight) {
            return amount(each).mode;
        }
    }
    return std::nullopt;
}

void CalculatorForm::selectMode(calc::InputMode mode) {
    // The switch empties the boxes: what they show joins the history first.
    settle();
    show(switchTo(mode));
}

CalculatorForm::Changes CalculatorForm::switchTo(calc::InputMode mode) {
    Changes changes;
    const AmountBox known = amount(mode).box;
    for (const AmountBox each : allBoxes) {
        AmountBoxState& box = m_state.boxes[index(each)];
        const bool isKnown = each == known;
        box.enabled = isKnown;
        box.sunken = isKnown;
        box.text = isKnown ? std::string() : std::string(texts::zero);
        box.background = isKnown ? Background::Highlight : Background::Window;
        changes.boxText[index(each)] = true;
        changes.boxLook[index(each)] = true;
    }
    changes.focus = known;
    m_state.note = amount(mode).note;
    changes.note = true;
    clearMarks(changes);
    m_solved.reset();  // the boxes no longer show what the calculation holds
    m_lastRun.reset();
    m_atStartUp = false;
    m_startUpZero = false;
    m_asSwitched = true;
    m_history.calculated(std::nullopt);  // the boxes no longer show it
    // The known box's description says it too, but a screen reader that sees the box's text
    // change before the focus arrives takes the focus as already there and says nothing.
    m_announcement = fill(texts::knownAmount, {amount(known).caption});
    changes.announce = true;
    return changes;
}

void CalculatorForm::amountChanged(AmountBox box, const ScreenTexts& screen) {
    if (screen.readOnly[index(box)]) {
        show({});
        return;
    }
    const std::string_view typed = screen.boxes[index(box)];
    // The release of the key that switched the mode lands in the newly focused box: nothing
    // has been typed there yet.
    if (m_asSwitched && typed == this->box(box).text) {
        show({});
        return;
    }
    if (m_startUpZero && this->box(box).enabled && typed != texts::zero) {
        m_startUpZero = false;
        const std::string_view arrived = withoutStartUpZero(typed, screen.afterCaret);
        if (arrived != typed) {
            ScreenTexts mended = screen;
            mended.boxes[index(box)] = arrived;
            Changes changes = recalculateFrom(amount(box).mode, mended);
            changes.boxText[index(box)] = true;  // the box is shown without the 0
            show(changes);
            return;
        }
    }
    show(recalculateFrom(amount(box).mode, screen));
}

void CalculatorForm::percentChanged(const ScreenTexts& screen) {
    if (const std::optional<calc::InputMode> mode = inputMode()) {
        show(recalculateFrom(*mode, screen));
    } else {
        show({});
    }
}

void CalculatorForm::fieldLeft(PercentField field) {
    if (m_view != nullptr) {
        m_view->showFieldStart(field);
    }
}

void CalculatorForm::speak() {
    if (m_view != nullptr && m_announcementWaits) {
        m_announcementWaits = false;
        m_view->announce(m_announcement);
    }
}

bool CalculatorForm::selectsAllOnMouseFocus(AmountBox box, std::string_view text) const {
    return this->box(box).enabled && text == texts::zero;
}

CalculatorForm::Changes CalculatorForm::recalculateFrom(calc::InputMode mode,
                                                        const ScreenTexts& screen) {
    const AmountBox known = amount(mode).box;
    RunInputs inputs{mode, std::string(screen.boxes[index(known)]), std::string(screen.markup),
                     std::string(screen.share)};
    if (m_lastRun == inputs) {
        return {};  // the same change reported again: nothing new to show
    }
    Changes changes;
    changes.working = true;
    m_state.boxes[index(known)].text = inputs.known;
    m_lastRun = std::move(inputs);
    m_atStartUp = false;
    m_asSwitched = false;

    const Marks before = marks();
    Solved solved = solve(mode, m_calculator, m_lastRun->known, m_lastRun->markup, m_lastRun->share,
                          m_notation);
    std::string announcement;
    if (const auto* noResult = std::get_if<calc::NoResult>(&solved)) {
        m_solved.reset();
        showNoResult(mode, *noResult, changes);
        announcement = tipFor(*noResult, m_lastRun->known);
        m_history.calculated(std::nullopt);
    } else {
        m_solved = mode;
        clearMarks(changes);
        Written& out = std::get<Written>(solved);
        setText(out.firstBox, std::move(out.first), changes);
        setText(out.secondBox, std::move(out.second), changes);
        changes.textOrder = {out.firstBox, out.secondBox, known};
        if (out.readPastWords) {
            // Words pasted with the amount were skipped: the box says what was read.
            m_state.boxes[index(known)].tip =
                fill(texts::readAs, {amountAsRead(knownAmount(mode, m_calculator), m_notation)});
        }
        // Top to bottom as the window shows them, whichever the solver wrote first.
        for (const AmountBox each : allBoxes) {
            if (each != known) {
                if (!announcement.empty()) {
                    announcement += texts::announcementSeparator;
                }
                announcement +=
                    fill(texts::announcedAmount, {amount(each).caption, box(each).text});
            }
        }
        if (m_startUpZero || knownAmount(mode, m_calculator) == 0) {
            // Nothing the user calculated: Tab into the untouched start-up 0, a percentage
            // changed beside it, an emptied box or a 0 typed.
            m_history.calculated(std::nullopt);
        } else {
            m_history.calculated(HistoryEntry{
                {},
                mode,
                {box(AmountBox::Base).text, box(AmountBox::Fee).text, box(AmountBox::Gain).text},
                m_lastRun->markup,
                m_lastRun->share});
        }
    }
    // Only the marks that differ now are shown again: a second reason of the same kind for the
    // same field leaves its mark as it was.
    const Marks after = marks();
    for (const AmountBox each : allBoxes) {
        changes.boxMark[index(each)] = before.boxes[index(each)] != after.boxes[index(each)];
    }
    for (const PercentField each : allFields) {
        changes.fieldMark[index(each)] = before.fields[index(each)] != after.fields[index(each)];
    }
    changes.calculated = true;
    // Only what is new is said: another key that leaves both figures as they were says nothing.
    if (announcement != m_announcement) {
        m_announcement = std::move(announcement);
        changes.announce = true;
    }
    return changes;
}

TimeOfDay CalculatorForm::clock() const {
    return m_view != nullptr ? m_view->now() : TimeOfDay{};
}

Settled CalculatorForm::settle(TimeOfDay now) {
    const bool typed = m_history.settling();
    const Settled settled = m_history.settle(now);
    if (m_view != nullptr && m_historyOpened && settled.joined) {
        m_view->historySettled(settled);
    }
    // A repeat of row 0 that joins nothing is kept by that row just as well.
    if (m_view != nullptr && typed) {
        if (const std::optional<calc::InputMode> mode = inputMode()) {
            m_view->forgetEdits(amount(*mode).box);
        }
    }
    return settled;
}

Settled CalculatorForm::settle() {
    return settle(clock());
}

void CalculatorForm::clearHistory() {
    m_history.clear();
    if (m_view != nullptr && m_historyOpened) {
        m_view->historyCleared();
    }
}

void CalculatorForm::openHistory() {
    // Settled before the window opens on it, which then shows it as it is.
    settle();
    m_historyOpened = true;
}

// Empty when there is no result; showMenuItems disables the statement command in the same case.
std::optional<calc::Working> CalculatorForm::openStatement() {
    // Settled like a copy: the figures on the statement leave the window as they are.
    settle();
    return working();
}

// m_statementItemEnabled remembers what the view was last told, so show calls this only when
// hasResult differs from it. A disabled item gets the reason along with it.
void CalculatorForm::showMenuItems() {
    m_statementItemEnabled = hasResult();
    if (m_view != nullptr) {
        m_view->setItemEnabled(
            Command::Statement, m_statementItemEnabled,
            m_statementItemEnabled ? std::string_view{} : texts::statementNeedsResult);
    }
}

Settled CalculatorForm::recall(std::size_t row, TimeOfDay now) {
    // Taken before settling, which puts a new row 0 above it.
    const HistoryEntry entry = m_history.entry(row);
    const Settled settled = settle(now);
    show(putBack(entry));
    return settled;
}

CalculatorForm::Changes CalculatorForm::putBack(const HistoryEntry& entry) {
    Changes changes = switchTo(entry.mode);
    const AmountBox known = amount(entry.mode).box;
    m_state.boxes[index(known)].text = entry.amounts[index(known)];
    changes.fieldText = {entry.markup, entry.share};
    const std::array<std::string_view, 3> boxes{box(AmountBox::Base).text, box(AmountBox::Fee).text,
                                                box(AmountBox::Gain).text};
    const Changes solved =
        recalculateFrom(entry.mode, ScreenTexts{boxes, entry.markup, entry.share});
    for (const AmountBox each : allBoxes) {
        changes.boxMark[index(each)] = changes.boxMark[index(each)] || solved.boxMark[index(each)];
    }
    for (const PercentField each : allFields) {
        changes.fieldMark[index(each)] =
            changes.fieldMark[index(each)] || solved.fieldMark[index(each)];
    }
    changes.textOrder = solved.textOrder;
    changes.announce = changes.announce || solved.announce;
    // Browsing the history recalls one entry after another; none of them is new.
    m_history.calculated(std::nullopt);
    return changes;
}

void CalculatorForm::showNoResult(calc::InputMode mode, const calc::NoResult& noResult,
                                  Changes& changes) {
    clearMarks(changes);
    const AmountBox known = amount(mode).box;
    // No figure at all rather than a stale or a wrong one.
    for (const AmountBox each : allBoxes) {
        if (each != known) {
            setText(each, {}, changes);
        }
    }
    const std::string tip = tipFor(noResult, box(known).text);
    switch (noResult.culprit) {
        case calc::Culprit::Amount: {
            // Only the figures turn red: the green background is what says which box is known.
            AmountBoxState& box = m_state.boxes[index(known)];
            box.faulty = true;
            box.tip = tip;
            break;
        }
        case calc::Culprit::Markup:
        case calc::Culprit::Share: {
            const PercentField culprit = noResult.culprit == calc::Culprit::Markup
                                             ? PercentField::Markup
                                             : PercentField::Share;
            FieldState& field = m_state.fields[index(culprit)];
            field.faulty = true;
            field.tip = tip;
            break;
        }
    }
}

CalculatorForm::Marks CalculatorForm::marks() const {
    Marks marks;
    for (const AmountBox each : allBoxes) {
        marks.boxes[index(each)] = {box(each).faulty, box(each).tip};
    }
    for (const PercentField each : allFields) {
        marks.fields[index(each)] = {field(each).faulty, field(each).tip};
    }
    return marks;
}

void CalculatorForm::clearMarks(Changes& changes) {
    for (const AmountBox each : allBoxes) {
        AmountBoxState& box = m_state.boxes[index(each)];
        if (box.faulty || !box.tip.empty()) {
            box.faulty = false;
            box.tip.clear();
            changes.boxMark[index(each)] = true;
        }
    }
    for (const PercentField each : allFields) {
        FieldState& field = m_state.fields[index(each)];
        if (field.faulty || !field.tip.empty()) {
            field = {};
            changes.fieldMark[index(each)] = true;
        }
    }
}

// The comparison keeps an unchanged figure from being written again. At markup 100, going from a
// base of 50,000 to 60,000 leaves the fee at 500, so the fee box is not flagged.
void CalculatorForm::setText(AmountBox box, std::string text, Changes& changes) {
    std::string& shown = m_state.boxes[index(box)].text;
    if (shown != text) {
        shown = std::move(text);
        changes.boxText[index(box)] = true;
    }
}

// explainWorking needs a state left by a successful solve in the mode it is given, and a set
// m_solved guarantees just that.
std::string CalculatorForm::workingTip() const {
    if (!m_solved) {
        return {};
    }
    return workingText(calc::explainWorking(*m_solved, m_calculator), m_notation);
}

std::optional<calc::Working> CalculatorForm::working() const {
    if (!m_solved) {
        return std::nullopt;
    }
    return calc::explainWorking(*m_solved, m_calculator);
}

// Gives the text exactly as the box shows it, while copyDigits starts from the number behind it.
// Without a result even the known box gives nothing, although it may hold text.
std::optional<std::string> CalculatorForm::copyShown(AmountBox box) const {
    if (!m_solved) {
        return std::nullopt;
    }
    return this->box(box).text;
}

std::optional<double> CalculatorForm::shownAmount(AmountBox box) const {
    if (!m_solved) {
        return std::nullopt;
    }
    const ShownAmounts amounts = shownAmounts(calc::explainWorking(*m_solved, m_calculator));
    switch (box) {
        case AmountBox::Base:
            return amounts.base;
        case AmountBox::Fee:
            return amounts.fee;
        case AmountBox::Gain:
            return amounts.gain;
    }
    return std::nullopt;
}

std::optional<std::string> CalculatorForm::copyDigits(AmountBox box) const {
    const std::optional<double> yuan = shownAmount(box);
    if (!yuan) {
        return std::nullopt;
    }
    // m_solved can be read here because shownAmount gives a value only while it is set. The second
    // argument tells whether this is the known box.
    return plainAmount(*yuan, box == amount(*m_solved).box, m_notation);
}

std::optional<std::string> CalculatorForm::copyAll() const {
    if (!m_solved) {
        return std::nullopt;
    }
    return allAmountsText(calc::explainWorking(*m_solved, m_calculator), m_notation);
}

std::string CalculatorForm::description(AmountBox box) const {
    // A no-result mark is the reason a screen reader must hear; it outranks the figure.
    if (!this->box(box).tip.empty()) {
        return this->box(box).tip;
    }
    // No solver has run yet, so shownAmount would have nothing to offer although all boxes show 0.
    if (m_atStartUp) {
        return capitalsText(0);
    }
    if (const std::optional<double> yuan = shownAmount(box)) {
        return capitalsText(*yuan);
    }
    return {};
}

// Fills the gap right after a mode switch, when the known box is empty and has neither a mark nor
// a figure to describe.
std::string CalculatorForm::accessibleDescription(AmountBox box) const {
    std::string described = description(box);
    if (described.empty() && !isResult(box) && this->box(box).text.empty() && !m_solved) {
        return fill(texts::knownAmount, {amount(box).caption});
    }
    return described;
}

std::string CalculatorForm::fieldDescription(PercentField field) const {
    const FieldState& state = this->field(field);
    return state.tip.empty() ? std::string(texts::percentUnit) : state.tip;
}

std::string CalculatorForm::modeDescription(calc::InputMode mode) const {
    return std::string(inputMode() == mode ? texts::knownMode : texts::unknownMode);
}

bool CalculatorForm::isResult(AmountBox box) const {
    return this->box(box).background != Background::Highlight;
}

// A mark and a working do not occur together: a successful run clears the marks, and a failed one
// resets m_solved before setting its own.
std::string CalculatorForm::tipOver(AmountBox box) const {
    const std::string& mark = this->box(box).tip;
    return mark.empty() ? workingTip() : mark;
}

// Entries without a result are disabled rather than left out, so the menu keeps its layout. The
// known box omits the Shown entry and has its edit menu first.
CopyMenu CalculatorForm::copyMenu(AmountBox box) const {
    const bool result = hasResult();
    CopyMenu menu{!isResult(box), {}};
    if (!menu.editMenuFirst) {
        menu.entries.push_back({Copy::Shown, texts::copyItem, result});
    }
    menu.entries.push_back({Copy::Digits, texts::copyDigitsItem, result});
    menu.entries.push_back({Copy::All, texts::copyAllItem, result});
    return menu;
}

void CalculatorForm::copy(Copy copy, AmountBox box) {
    settle();
    if (m_view == nullptr) {
        return;
    }
    if (const std::optional<std::string> text = copied(copy, box)) {
        m_view->copyToClipboard(*text);
        return;
    }
    // Else the clipboard would silently keep older figures.
    m_view->showShortTip(texts::nothingToCopy);
    m_view->announce(texts::nothingToCopy);
}

std::string CalculatorForm::fieldTipOver(PercentField field, std::string_view text,
                                         bool cut) const {
    const std::string& mark = this->field(field).tip;
    if (!mark.empty()) {
        return mark;
    }
    return cut ? std::string(text) : std::string();
}

std::optional<std::string> CalculatorForm::copied(Copy copy, AmountBox box) const {
    switch (copy) {
        case Copy::Shown:
            return copyShown(box);
        case Copy::Digits:
            return copyDigits(box);
        case Copy::All:
            return copyAll();
    }
    return std::nullopt;
}

void CalculatorForm::show(const Changes& changes) {
    if (changes.announce) {
        m_announcementWaits = true;
    }
    if (m_view == nullptr) {
        return;
    }
    if (!changes.any()) {
        // What waits to be said is what holds once the keys rest: any event puts it off.
        if (m_announcementWaits) {
            m_view->restartAnnounceTimer();
        }
        return;
    }
    View& view = *m_view;
    // The steps of a mode switch in their order: typing, frame, texts, focus, colours and
    // marks, note. A recalculation takes the same order with fewer steps.
    for (const AmountBox each : allBoxes) {
        if (changes.boxLook[index(each)]) {
            view.setTyping(each, box(each).enabled ? Typing::Takes : Typing::ReadOnly);
        }
    }
    for (const AmountBox each : allBoxes) {
        if (changes.boxLook[index(each)]) {
            view.setSunken(each, box(each).sunken);
        }
    }
    for (const PercentField each : allFields) {
        if (const std::optional<std::string>& text = changes.fieldText[index(each)]) {
            view.setFieldText(each, *text);
        }
    }
    bool figuresChanged = false;
    for (const AmountBox each : changes.textOrder) {
        if (changes.boxText[index(each)]) {
            view.setText(each, box(each).text);
            figuresChanged = true;
        }
    }
    // A working tip showing over the boxes explains the inputs and figures it was shown for: it
    // goes with them, and the next rest of the pointer shows the new working. Many inputs give
    // the same figures (every base up to 100,000 gives 500 and 050), so a new run is enough.
    if (figuresChanged || changes.working) {
        view.hideWorkingTip();
    }
    if (changes.focus) {
        view.setFocus(*changes.focus);
    }
    for (const AmountBox each : allBoxes) {
        const AmountBoxState& state = box(each);
        if (changes.boxLook[index(each)]) {
            view.setBackground(each, state.background);
        }
        if (changes.boxLook[index(each)] || changes.boxMark[index(each)]) {
            view.setMark(each, Mark{state.faulty, state.tip});
        }
    }
    for (const PercentField each : allFields) {
        if (changes.fieldMark[index(each)]) {
            view.setMark(each, Mark{field(each).faulty, field(each).tip});
        }
    }
    if (changes.note) {
        view.setNote(m_state.note);
    }
    if (hasResult() != m_statementItemEnabled) {
        showMenuItems();
    }
    if (view.screenReaderListens()) {
        describeChanges();
    }
    if (m_announcementWaits) {
        view.restartAnnounceTimer();
    }
    if (changes.calculated) {
        view.restartSettleTimer();
    }
}

void CalculatorForm::describe() {
    // A screen reader that has just started listening knows nothing yet.
    m_described.clear();
    m_describedHolds = {};
    describeChanges();
}

void CalculatorForm::describeChanges() {
    if (m_view == nullptr) {
        return;
    }
    View& view = *m_view;
    const auto tell = [&](ControlId control, std::string description) {
        const auto told = m_described.find(control);
        if (told == m_described.end() || told->second != description) {
            view.describe(control, description);
            m_described[control] = std::move(description);
        }
    };
    for (const AmountRow& row : amounts()) {
        tell(row.boxControl, accessibleDescription(row.box));
    }
    for (const PercentField each : allFields) {
        tell(fieldControl(each), fieldDescription(each));
    }
    const std::optional<calc::InputMode> mode = inputMode();
    for (const AmountRow& row : amounts()) {
        std::optional<bool>& holds = m_describedHolds[static_cast<std::size_t>(row.mode)];
        if (holds != (mode == row.mode)) {
            holds = mode == row.mode;
            view.setHoldsKnownAmount(row.mode, *holds);
        }
        tell(row.button, modeDescription(row.mode));
    }
}

}  // namespace form
