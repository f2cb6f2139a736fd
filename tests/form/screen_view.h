#pragma once

// A window's screen as CalculatorForm's View writes it, for the tests: the five texts, which a
// test edits as a user would and hands back with each event, and what each event showed.

#include "form/calculator_form.h"
#include "form/view.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace form::test {

class ScreenView : public View {
public:
    std::array<std::string, 3> boxes{"0", "0", "0"};
    std::string markup = "100";
    std::string share = "10";

    /// What the view showed since the last take(): the box texts in the order written, the
    /// box focused, whether the note was set, the boxes and fields whose look or mark was set,
    /// and every call at all but the announcement timer's.
    struct Shown {
        std::vector<AmountBox> written;
        std::optional<AmountBox> focus;
        bool note = false;
        std::array<bool, 3> boxLook{};
        std::array<bool, 2> fieldMark{};
        bool settleTimer = false;
        bool announceTimer = false;
        int calls = 0;

        bool wrote(AmountBox box) const {
            for (const AmountBox each : written) {
                if (each == box) {
                    return true;
                }
            }
            return false;
        }
    };
    Shown shown;
    /// What the last copy put on the clipboard.
    std::string clipboard;
    /// Each amount box's tip as the form last marked it.
    std::array<std::string, 3> tips;
    /// Everything said to a screen reader, in order.
    std::vector<std::string> said;

    std::string& base() { return boxes[0]; }
    std::string& fee() { return boxes[1]; }
    std::string& gain() { return boxes[2]; }
    ScreenTexts texts() const { return {{boxes[0], boxes[1], boxes[2]}, markup, share}; }
    std::string& box(AmountBox box) { return boxes[static_cast<std::size_t>(box)]; }
    /// What was shown since the last take, and a fresh start.
    Shown take() { return std::exchange(shown, {}); }
    /// The announcement timer ran out: what the form had said then, if anything.
    std::optional<std::string> speak(CalculatorForm& form) {
        const std::size_t before = said.size();
        form.speak();
        return said.size() > before ? std::optional(said.back()) : std::nullopt;
    }

    void setTyping(AmountBox box, Typing) override { look(box); }
    void setSunken(AmountBox box, bool) override { look(box); }
    void setText(AmountBox box, std::string_view text) override {
        this->box(box) = std::string(text);
        shown.written.push_back(box);
        ++shown.calls;
    }
    void setFocus(AmountBox box) override {
        shown.focus = box;
        ++shown.calls;
    }
    void setBackground(AmountBox box, Background) override { look(box); }
    void forgetEdits(AmountBox) override { ++shown.calls; }
    void copyToClipboard(std::string_view text) override {
        clipboard = std::string(text);
        ++shown.calls;
    }
    void setMark(AmountBox box, Mark mark) override {
        tips[static_cast<std::size_t>(box)] = std::string(mark.tip);
        look(box);
    }
    void setMark(PercentField field, Mark) override {
        shown.fieldMark[static_cast<std::size_t>(field)] = true;
        ++shown.calls;
    }
    void setNote(std::string_view) override {
        shown.note = true;
        ++shown.calls;
    }
    void hideWorkingTip() override { ++shown.calls; }
    void showShortTip(std::string_view) override { ++shown.calls; }
    void showFieldStart(PercentField) override { ++shown.calls; }
    void setFieldText(PercentField field, std::string_view text) override {
        (field == PercentField::Markup ? markup : share) = std::string(text);
        ++shown.calls;
    }
    void restartSettleTimer() override {
        shown.settleTimer = true;
        ++shown.calls;
    }
    TimeOfDay now() const override { return {9, 30, 0}; }
    void historySettled(Settled) override { ++shown.calls; }
    void historyCleared() override { ++shown.calls; }
    void setItemEnabled(Command, bool, std::string_view) override { ++shown.calls; }
    bool screenReaderListens() const override { return false; }
    void describe(ControlId, std::string_view) override { ++shown.calls; }
    void setHoldsKnownAmount(calc::InputMode, bool) override { ++shown.calls; }
    void announce(std::string_view text) override {
        said.emplace_back(text);
        ++shown.calls;
    }
    void restartAnnounceTimer() override { shown.announceTimer = true; }

private:
    void look(AmountBox box) {
        shown.boxLook[static_cast<std::size_t>(box)] = true;
        ++shown.calls;
    }
};

}  // namespace form::test
