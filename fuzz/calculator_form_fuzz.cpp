// Plays an arbitrary sequence of a user's events into the calculator window's logic, through a
// view that keeps the screen as the form writes it, and checks after every event: each result
// shown is what the core gives for the texts on screen; every history entry is a result the
// core gives for its own texts; and the view hears only of what changed.
//
// The input is read a byte at a time: an event, then what it needs (a key, a mode, a row).

#include "form/calculator_form.h"
#include "form/view.h"

#include "calc/calculator.h"
#include "fuzz/fuzz_checks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

using form::AmountBox;
using form::PercentField;

std::size_t at(AmountBox box) {
    return static_cast<std::size_t>(box);
}

std::size_t at(PercentField field) {
    return static_cast<std::size_t>(field);
}

/// What a key types: figures, separators, signs, exponents, units, a line break, and the
/// characters a paste brings (a tab, full-width and capital figures).
constexpr std::array<std::string_view, 24> keys{"0",  "1",  "2",  "3",  "5",  "9",  ".",  ",",
                                                "-",  "e",  "%",  " ",  "万", "元", "亿", "千",
                                                "\n", "\t", "壹", "整", "５", "¥",  "零", "\u202E"};

/// The screen as the form leaves it, and a check of every call against what it already shows.
class Screen : public form::View {
public:
    std::array<std::string, 3> boxes{"0", "0", "0"};
    std::array<std::string, 2> fields{"100", "10"};
    std::array<bool, 3> readOnly{false, true, true};
    std::array<form::Background, 3> backgrounds{form::Background::Highlight,
                                                form::Background::Window, form::Background::Window};
    std::array<std::optional<std::pair<bool, std::string>>, 3> boxMarks{};
    std::array<std::optional<std::pair<bool, std::string>>, 2> fieldMarks{};
    std::optional<bool> statementEnabled;
    /// A mode switch (or a recall, which switches) sets every step whatever the box showed.
    bool switching = false;

    form::ScreenTexts texts(std::string_view afterCaret = {}) const {
        return {{boxes[0], boxes[1], boxes[2]}, fields[0], fields[1], readOnly, afterCaret};
    }
    std::optional<AmountBox> known() const {
        for (const AmountBox each : form::allBoxes) {
            if (backgrounds[at(each)] == form::Background::Highlight) {
                return each;
            }
        }
        return std::nullopt;
    }

    void setTyping(AmountBox box, form::Typing typing) override {
        const bool now = typing == form::Typing::ReadOnly;
        fuzz::require(switching || readOnly[at(box)] != now, "setTyping changed nothing");
        readOnly[at(box)] = now;
    }
    void setSunken(AmountBox, bool) override {
        fuzz::require(switching, "a box's look changed outside a mode switch");
    }
    void setText(AmountBox box, std::string_view text) override {
        fuzz::require(switching || boxes[at(box)] != text, "setText wrote what the box showed",
                      text);
        boxes[at(box)] = std::string(text);
    }
    void setFocus(AmountBox) override {
        fuzz::require(switching, "the focus moved outside a mode switch");
    }
    void setBackground(AmountBox box, form::Background background) override {
        fuzz::require(switching || backgrounds[at(box)] != background,
                      "setBackground changed nothing");
        backgrounds[at(box)] = background;
    }
    void setMark(AmountBox box, form::Mark mark) override {
        std::pair<bool, std::string> now{mark.faulty, std::string(mark.tip)};
        fuzz::require(switching || boxMarks[at(box)] != now, "a box's mark was set again",
                      mark.tip);
        boxMarks[at(box)] = std::move(now);
    }
    void setMark(PercentField field, form::Mark mark) override {
        std::pair<bool, std::string> now{mark.faulty, std::string(mark.tip)};
        fuzz::require(fieldMarks[at(field)] != now, "a field's mark was set again", mark.tip);
        fieldMarks[at(field)] = std::move(now);
    }
    void setNote(std::string_view) override {
        fuzz::require(switching, "the note changed outside a mode switch");
    }
    void hideWorkingTip() override {}
    void showShortTip(std::string_view tip) override {
        fuzz::require(!tip.empty(), "an empty short tip");
    }
    void showFieldStart(PercentField) override {}
    void copyToClipboard(std::string_view) override { copied = true; }
    void forgetEdits(AmountBox) override {}
    void setFieldText(PercentField field, std::string_view text) override {
        fuzz::require(switching, "a field's text was written outside a recall", text);
        fields[at(field)] = std::string(text);
    }
    void restartSettleTimer() override {}
    form::TimeOfDay now() const override { return {9, 30, 0}; }
    void historySettled(form::Settled settled) override {
        fuzz::require(historyOpen, "the history window heard of the history before it opened");
        fuzz::require(settled.joined, "historySettled without a new row");
    }
    void historyCleared() override {
        fuzz::require(historyOpen, "the history window heard of 清除 before it opened");
    }
    void setItemEnabled(form::Command, bool enabled, std::string_view tip) override {
        fuzz::require(statementEnabled != enabled, "计算单… was enabled or disabled again");
        fuzz::require(enabled == tip.empty(), "计算单…'s tip is not its reason");
        statementEnabled = enabled;
    }
    bool screenReaderListens() const override { return false; }
    void describe(form::ControlId, std::string_view) override {
        fuzz::require(false, "a description written while no screen reader listens");
    }
    void setHoldsKnownAmount(calc::InputMode, bool) override {
        fuzz::require(false, "a mode button's state written while no screen reader listens");
    }
    void announce(std::string_view text) override {
        fuzz::require(!text.empty(), "an empty announcement");
    }
    void restartAnnounceTimer() override {}

    bool historyOpen = false;
    /// The last copy reached the clipboard.
    bool copied = false;
};

/// The two texts the core gives for known in mode with the fields, by box; none without result.
std::optional<std::array<std::string, 3>> solved(calc::InputMode mode, std::string_view known,
                                                 std::string_view markup, std::string_view share) {
    calc::CalculatorState state{};
    std::array<std::string, 3> texts{};
    texts[at(form::amount(mode).box)] = std::string(known);
    switch (mode) {
        case calc::InputMode::FromBase: {
            auto result = calc::solveFromBase(state, known, markup, share);
            if (const auto* out = std::get_if<calc::FeeAndGainTexts>(&result)) {
                texts[at(AmountBox::Fee)] = out->feeText;
                texts[at(AmountBox::Gain)] = out->gainText;
                return texts;
            }
            return std::nullopt;
        }
        case calc::InputMode::FromFee: {
            auto result = calc::solveFromFee(state, known, markup, share);
            if (const auto* out = std::get_if<calc::BaseAndGainTexts>(&result)) {
                texts[at(AmountBox::Base)] = out->baseText;
                texts[at(AmountBox::Gain)] = out->gainText;
                return texts;
            }
            return std::nullopt;
        }
        case calc::InputMode::FromGain: {
            auto result = calc::solveFromGain(state, known, markup, share);
            if (const auto* out = std::get_if<calc::FeeAndBaseTexts>(&result)) {
                texts[at(AmountBox::Fee)] = out->feeText;
                texts[at(AmountBox::Base)] = out->baseText;
                return texts;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void checkScreen(const form::CalculatorForm& form, const Screen& screen) {
    const std::optional<AmountBox> known = screen.known();
    fuzz::require(known.has_value(), "no box is green");
    const calc::InputMode mode = form::amount(*known).mode;
    fuzz::require(form.inputMode() == mode, "the form's mode is not the green box's");
    for (const AmountBox each : form::allBoxes) {
        fuzz::require(screen.readOnly[at(each)] == (each != *known),
                      "a box other than the green one takes typing");
    }
    if (form.hasResult()) {
        const auto expected =
            solved(mode, screen.boxes[at(*known)], screen.fields[0], screen.fields[1]);
        fuzz::require(expected.has_value(), "a result shown where the core has none",
                      screen.boxes[at(*known)]);
        for (const AmountBox each : form::allBoxes) {
            fuzz::require(screen.boxes[at(each)] == (*expected)[at(each)],
                          "a figure shown is not the core's for the texts on screen",
                          screen.boxes[at(each)]);
        }
        fuzz::require(screen.statementEnabled == true, "a result, and 计算单… disabled");
    } else {
        fuzz::require(screen.statementEnabled == false, "no result, and 计算单… enabled");
    }
    const form::History& history = form.history();
    for (std::size_t row = 0; row < history.size(); ++row) {
        const form::HistoryEntry& entry = history.entry(row);
        const AmountBox entryKnown = form::amount(entry.mode).box;
        const auto expected =
            solved(entry.mode, entry.amounts[at(entryKnown)], entry.markup, entry.share);
        fuzz::require(expected.has_value(), "a history entry without a result",
                      entry.amounts[at(entryKnown)]);
        fuzz::require(*expected == entry.amounts, "a history entry's figures are not the core's",
                      entry.amounts[at(entryKnown)]);
    }
}

/// Removes the last character (UTF-8) of text, as Backspace at its end does.
void backspace(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Screen screen;
    form::CalculatorForm form(screen);
    form.showMenuItems();
    std::size_t next = 0;
    const auto byte = [&]() -> std::uint8_t { return next < size ? data[next++] : 0; };
    while (next < size) {
        const std::uint8_t event = byte();
        const AmountBox known = screen.known().value_or(AmountBox::Base);
        switch (event % 14) {
            case 0: {  // a mode button
                screen.switching = true;
                form.selectMode(static_cast<calc::InputMode>(byte() % 3));
                screen.switching = false;
                break;
            }
            case 1:  // a key typed at the end of the known box
                screen.boxes[at(known)] += keys[byte() % keys.size()];
                form.amountChanged(known, screen.texts());
                break;
            case 2: {  // a key typed at the start of the known box, before what it holds
                const std::string after = screen.boxes[at(known)];
                screen.boxes[at(known)] = std::string(keys[byte() % keys.size()]) + after;
                form.amountChanged(known, screen.texts(after));
                break;
            }
            case 3:  // Backspace in the known box
                backspace(screen.boxes[at(known)]);
                form.amountChanged(known, screen.texts());
                break;
            case 4:  // a key released in a box, which types nothing (Shift, an arrow, Tab)
                form.amountChanged(static_cast<AmountBox>(byte() % 3), screen.texts());
                break;
            case 5:
            case 6: {  // a key typed into a field, or Backspace there
                const auto field = static_cast<PercentField>(event % 2);
                const std::uint8_t key = byte();
                if (key % 4 == 0) {
                    backspace(screen.fields[at(field)]);
                } else {
                    screen.fields[at(field)] += keys[key % keys.size()];
                }
                form.percentChanged(screen.texts());
                break;
            }
            case 7: {  // an item chosen from a field's list
                const auto field = static_cast<PercentField>(byte() % 2);
                const auto& items = form::control(form::fieldControl(field)).items;
                screen.fields[at(field)] = std::string(items[byte() % items.size()]);
                form.percentChanged(screen.texts());
                break;
            }
            case 8:  // the keys rest: the settle timer, then the announcement's
                form.settle();
                form.speak();
                break;
            case 9:
                form.openHistory();
                screen.historyOpen = true;
                break;
            case 10:  // a row of the history recalled
                if (form.history().size() > 0) {
                    screen.switching = true;
                    form.recall(byte() % form.history().size());
                    screen.switching = false;
                }
                break;
            case 11: {  // a copy from a box's menu
                const auto copy = static_cast<form::Copy>(byte() % 3);
                screen.copied = false;
                form.copy(copy, static_cast<AmountBox>(byte() % 3));
                fuzz::require(screen.copied == form.hasResult(),
                              "a copy without a result, or none with one");
                break;
            }
            case 12:
                form.fieldLeft(static_cast<PercentField>(byte() % 2));
                break;
            case 13:
                form.clearHistory();
                fuzz::require(form.history().size() == 0, "清除 left rows");
                break;
        }
        checkScreen(form, screen);
    }
    return 0;
}
