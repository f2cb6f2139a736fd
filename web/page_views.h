#pragma once

// form's views as the page implements them: every call goes to the method of the same name of
// a JavaScript object of the page, with form's enums as numbers and its texts as strings.

#include "web/js_values.h"

#include "form/calculator_form.h"
#include "form/history_form.h"
#include "form/statement_form.h"
#include "form/view.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

/// form::View as the page implements it: every call goes to the method of the same name of the
/// page's view object, with form's enums as numbers and form's texts as strings.
class PageView final : public form::View {
public:
    /// historySettled and historyCleared go to the history window's logic, which the page's
    /// history dialog follows.
    PageView(val page, std::function<void(std::optional<form::Settled>)> historyChanged)
        : m_page(std::move(page)), m_historyChanged(std::move(historyChanged)) {}

    void setTyping(form::AmountBox box, form::Typing typing) override {
        m_page.call<void>("setTyping", number(box), typing == form::Typing::Takes);
    }
    void setSunken(form::AmountBox box, bool sunken) override {
        m_page.call<void>("setSunken", number(box), sunken);
    }
    void setText(form::AmountBox box, std::string_view value) override {
        m_page.call<void>("setText", number(box), text(value));
    }
    void setFocus(form::AmountBox box) override { m_page.call<void>("setFocus", number(box)); }
    void setBackground(form::AmountBox box, form::Background background) override {
        m_page.call<void>("setBackground", number(box), background == form::Background::Highlight);
    }
    void setMark(form::AmountBox box, form::Mark mark) override {
        m_page.call<void>("setBoxMark", number(box), mark.faulty, text(mark.tip));
    }
    void setMark(form::PercentField field, form::Mark mark) override {
        m_page.call<void>("setFieldMark", number(field), mark.faulty, text(mark.tip));
    }
    void setNote(std::string_view note) override { m_page.call<void>("setNote", text(note)); }
    void hideWorkingTip() override { m_page.call<void>("hideWorkingTip"); }
    void showShortTip(std::string_view tip) override {
        m_page.call<void>("showShortTip", text(tip), form::shortTipMs);
    }
    void showFieldStart(form::PercentField field) override {
        m_page.call<void>("showFieldStart", number(field));
    }
    void setFieldText(form::PercentField field, std::string_view value) override {
        m_page.call<void>("setFieldText", number(field), text(value));
    }
    void restartSettleTimer() override {
        m_page.call<void>("restartSettleTimer", form::settleDelayMs);
    }
    form::TimeOfDay now() const override {
        const val time = m_page.call<val>("now");
        return {time[0].as<int>(), time[1].as<int>(), time[2].as<int>()};
    }
    void historySettled(form::Settled settled) override { m_historyChanged(settled); }
    void historyCleared() override { m_historyChanged(std::nullopt); }
    void setItemEnabled(form::Command command, bool enabled, std::string_view tip) override {
        m_page.call<void>("setItemEnabled", number(command), enabled, text(tip));
    }
    // A page cannot tell whether a screen reader reads it; the descriptions and the live region
    // cost little, so they are always written.
    bool screenReaderListens() const override { return true; }
    void describe(form::ControlId control, std::string_view description) override {
        m_page.call<void>("describe", number(control), text(description));
    }
    void setHoldsKnownAmount(calc::InputMode mode, bool holds) override {
        m_page.call<void>("setHoldsKnownAmount", number(mode), holds);
    }
    void copyToClipboard(std::string_view value) override {
        m_page.call<void>("copyToClipboard", text(value));
    }
    void forgetEdits(form::AmountBox box) override {
        m_page.call<void>("forgetEdits", number(box));
    }
    void announce(std::string_view value) override { m_page.call<void>("announce", text(value)); }
    void restartAnnounceTimer() override {
        m_page.call<void>("restartAnnounceTimer", form::announceDelayMs);
    }

private:
    val m_page;
    std::function<void(std::optional<form::Settled>)> m_historyChanged;
};

/// form::HistoryView as the page's history dialog implements it, by the methods of the same
/// names; the page's rectangles are in CSS pixels of the page.
class PageHistoryView final : public form::HistoryView {
public:
    explicit PageHistoryView(val page) : m_page(std::move(page)) {}

    void build(const form::HistoryLook& look) override {
        val out = val::object();
        out.set("caption", text(look.caption));
        out.set("accessibleName", text(look.accessibleName));
        out.set("columns", array(look.columns, [](const form::HistoryColumnLook& column) {
                    val each = val::object();
                    each.set("title", text(column.title));
                    each.set("right", column.alignment == form::Alignment::Right);
                    return each;
                }));
        out.set("buttons",
                array(look.buttons, [](const std::string& button) { return text(button); }));
        // In twips, as the table's controls are.
        val sizes = val::object();
        sizes.set("columns", array(look.sizes.columns, [](int width) { return val(width); }));
        sizes.set("clientHeight", look.sizes.clientHeight);
        sizes.set("minClientWidth", look.sizes.minClientWidth);
        sizes.set("minClientHeight", look.sizes.minClientHeight);
        sizes.set("margin", look.sizes.margin);
        sizes.set("buttonWidth", look.sizes.buttonWidth);
        sizes.set("buttonHeight", look.sizes.buttonHeight);
        out.set("sizes", sizes);
        m_page.call<void>("build", out);
    }
    void insertRow(std::size_t row, const form::HistoryRow& texts) override;
    void removeRow(std::size_t row) override { m_page.call<void>("removeRow", number(row)); }
    void removeAllRows() override { m_page.call<void>("removeAllRows"); }
    std::optional<std::size_t> currentRow() const override {
        const val row = m_page.call<val>("currentRow");
        if (row.isNull() || row.isUndefined()) {
            return std::nullopt;
        }
        return row.as<std::size_t>();
    }
    void setCurrentRow(std::size_t row, bool selected) override {
        m_page.call<void>("setCurrentRow", number(row), selected);
    }
    std::vector<std::size_t> selectedRows() const override {
        const val rows = m_page.call<val>("selectedRows");
        std::vector<std::size_t> out;
        const auto count = rows["length"].as<std::size_t>();
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(rows[i].as<std::size_t>());
        }
        return out;
    }
    void setButtonEnabled(form::HistoryButton button, bool enabled) override {
        m_page.call<void>("setButtonEnabled", number(button), enabled);
    }
    form::Surroundings surroundings() const override;
    void placeFrame(form::ScreenRect frame) override {
        m_page.call<void>("placeFrame", frame.left, frame.top, frame.width, frame.height);
    }
    // A page has no window to keep above others: its dialog is always above the calculator.
    void setStaysOnTop(bool) override {}
    void showWindow() override { m_page.call<void>("showWindow"); }
    void hideWindow() override { m_page.call<void>("hideWindow"); }
    void focusList() override { m_page.call<void>("focusList"); }
    void activateCalculator() override { m_page.call<void>("activateCalculator"); }
    bool ask(const form::Question& question) override {
        val out = val::object();
        out.set("caption", text(question.caption));
        out.set("text", text(question.text));
        out.set("yes", text(question.yes));
        out.set("no", text(question.no));
        out.set("noIsDefault", question.noIsDefault);
        return m_page.call<bool>("ask", out);
    }
    void copyToClipboard(std::string_view value) override {
        m_page.call<void>("copyToClipboard", text(value));
    }
    void calculatorCommand(form::Command command) override {
        m_page.call<void>("calculatorCommand", number(command));
    }

private:
    val m_page;
};

/// form::StatementView as the page's statement dialog implements it. The page shows the
/// statement's pages as form lays them out in the page's faces, and prints them, or saves them
/// as PDF, through the browser's print.
class PageStatementView final : public form::StatementView {
public:
    explicit PageStatementView(val page) : m_page(std::move(page)) {}

    void setFieldText(form::StatementField field, std::string_view value) override {
        m_page.call<void>("setFieldText", number(field), text(value));
    }
    void setFieldMark(form::StatementField field, form::Mark mark) override {
        m_page.call<void>("setFieldMark", number(field), mark.faulty, text(mark.tip));
    }
    void showStatement(const form::Statement& statement, std::string_view value) override;
    form::StatementPlace place() const override;
    void showAt(form::ScreenRect frame) override {
        m_page.call<void>("showAt", frame.left, frame.top, frame.width, frame.height);
    }
    void hide() override { m_page.call<void>("hide"); }
    void focusField(form::StatementField field) override {
        m_page.call<void>("focusField", number(field));
    }
    form::Date today() const override {
        const val date = m_page.call<val>("today");
        return {date[0].as<int>(), date[1].as<int>(), date[2].as<int>()};
    }
    form::Result print() override;
    // The browser's print saves as PDF, wherever it runs.
    bool canWritePdf() const override { return true; }
    // The browser asks for the file in its own print dialog, and asks itself before it replaces
    // one; the name goes to it as the document's title. The page sees no files.
    form::FileChoice askPdfFileName(std::string_view suggested) override {
        return {form::Outcome::Done, std::string(suggested)};
    }
    bool fileExists(const std::string&) const override { return false; }
    bool ask(const form::Question& question) override {
        return val::global("window").call<bool>("confirm", text(question.text));
    }
    form::Result writePdf(const std::string& fileName) override;
    void setButtonEnabled(form::StatementButton button, bool enabled) override {
        m_page.call<void>("setButtonEnabled", number(button), enabled);
    }
    void showMessage(std::string_view caption, std::string_view value) override {
        m_page.call<void>("showMessage", text(caption), text(value));
    }
    void setClipboard(std::string_view plain, std::string_view html) override {
        m_page.call<void>("setClipboard", text(plain), text(html));
    }

private:
    val m_page;
};

}  // namespace web
