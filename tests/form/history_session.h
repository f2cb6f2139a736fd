#pragma once

// A window around the calculator's form for the history's tests: the texts on screen, the
// clock, the settle timer, and the history window it forwards to.

#include "form/calculator_form.h"
#include "form/history_form.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace form::test {

using calc::InputMode;
using form::AmountBox;
using form::CalculatorForm;
using form::HistoryColumn;

inline std::size_t at(AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// A window around the form, as its View: the texts on screen, a clock that moves on by a second
/// each time it is read, a settle timer that runs out when the keys rest, and the events of a
/// user, each forwarded as the windows forward them. Whatever settles does so by the form's own
/// rules: the session settles only when its timer runs out.
class Session : private form::View {
public:
    /// The start-up 0 selected, as a click into the box selects it, so that typing replaces it.
    Session() { m_boxes[0].clear(); }
    Session(const Session&) = delete;  // the form drives this one
    Session& operator=(const Session&) = delete;

    /// Types text key by key, each key a change of the known box, with no rest in between.
    void type(const std::string& text) {
        for (const char key : text) {
            known() += key;
            m_form.amountChanged(knownBox(), texts());
        }
    }
    /// Empties the known box at once (select all, delete).
    void erase() {
        known().clear();
        m_form.amountChanged(knownBox(), texts());
    }
    void markup(const std::string& text) {
        m_markup = text;
        m_form.percentChanged(texts());
    }
    void share(const std::string& text) {
        m_share = text;
        m_form.percentChanged(texts());
    }
    /// The keys rest for the settling delay: the window's timer runs out.
    void rest() {
        if (m_restTimerRunning) {
            m_restTimerRunning = false;
            m_form.settle();
        }
    }
    void switchTo(InputMode mode) { m_form.selectMode(mode); }
    void copy() { m_form.copy(form::Copy::All, AmountBox::Base); }
    void openStatement() { m_form.openStatement(); }
    void recall(std::size_t row) { m_form.recall(row); }

    const CalculatorForm& form() const { return m_form; }
    CalculatorForm& form() { return m_form; }
    /// The history window that follows the history from now on, as the windows forward to it.
    void follow(form::HistoryForm& history) { m_history = &history; }
    /// Tab into the untouched start-up 0: the key's release reaches the box holding it.
    void tabIntoStartUpZero() {
        known() = "0";
        m_form.amountChanged(knownBox(), texts());
    }
    std::string box(AmountBox box) const { return m_boxes[at(box)]; }
    /// The box last focused, and the one last written.
    std::optional<AmountBox> focused() const { return m_focused; }
    std::optional<AmountBox> lastWritten() const { return m_lastWritten; }
    bool restTimerRunning() const { return m_restTimerRunning; }
    /// The keys rest long enough for a screen reader to hear what waits: what it hears.
    std::string speak() {
        m_said.clear();
        m_form.speak();
        return m_said;
    }
    std::string markup() const { return m_markup; }
    std::string share() const { return m_share; }

    /// The history's rows, newest first, as "已知 base fee gain markup share".
    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < m_form.history().size(); ++row) {
            std::string line;
            for (const HistoryColumn column :
                 {HistoryColumn::Known, HistoryColumn::Base, HistoryColumn::Fee,
                  HistoryColumn::Gain, HistoryColumn::Markup, HistoryColumn::Share}) {
                line += (line.empty() ? "" : " ") +
                        form::historyCell(m_form.history().entry(row), column);
            }
            rows.push_back(line);
        }
        return rows;
    }

private:
    AmountBox knownBox() const { return form::amount(*m_form.inputMode()).box; }
    std::string& known() { return m_boxes[at(knownBox())]; }
    form::ScreenTexts texts() const {
        return {{m_boxes[0], m_boxes[1], m_boxes[2]}, m_markup, m_share};
    }

    // form::View: the texts it writes, the timer and the clock; the rest shows nothing here.
    void setText(AmountBox box, std::string_view text) override {
        m_boxes[at(box)] = std::string(text);
        m_lastWritten = box;
    }
    void setFieldText(form::PercentField field, std::string_view text) override {
        (field == form::PercentField::Markup ? m_markup : m_share) = std::string(text);
    }
    void restartSettleTimer() override { m_restTimerRunning = true; }
    form::TimeOfDay now() const override { return {9, 30, m_seconds++}; }
    void setTyping(AmountBox, form::Typing) override {}
    void setSunken(AmountBox, bool) override {}
    void setFocus(AmountBox box) override { m_focused = box; }
    void setBackground(AmountBox, form::Background) override {}
    void setMark(AmountBox, form::Mark) override {}
    void setMark(form::PercentField, form::Mark) override {}
    void setNote(std::string_view) override {}
    void hideWorkingTip() override {}
    void showShortTip(std::string_view) override {}
    void showFieldStart(form::PercentField) override {}
    void copyToClipboard(std::string_view) override {}
    void forgetEdits(AmountBox) override {}
    void restartAnnounceTimer() override {}
    bool screenReaderListens() const override { return false; }
    void describe(form::ControlId, std::string_view) override {}
    void setHoldsKnownAmount(InputMode, bool) override {}
    void announce(std::string_view text) override { m_said = std::string(text); }
    void historySettled(form::Settled settled) override {
        if (m_history != nullptr) {
            m_history->settled(settled);
        }
    }
    void historyCleared() override {
        if (m_history != nullptr) {
            m_history->cleared();
        }
    }
    void setItemEnabled(form::Command, bool, std::string_view) override {}

    std::array<std::string, 3> m_boxes{"0", "0", "0"};
    std::string m_markup = "100";
    std::string m_share = "10";
    bool m_restTimerRunning = false;
    mutable int m_seconds = 0;
    std::optional<AmountBox> m_focused;
    std::optional<AmountBox> m_lastWritten;
    std::string m_said;
    form::HistoryForm* m_history = nullptr;
    CalculatorForm m_form{static_cast<form::View&>(*this)};
};

}  // namespace form::test
