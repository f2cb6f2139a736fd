#include "form/history_form.h"

#include "form/calculator_form.h"
#include "form/mnemonic.h"
#include "form/texts.h"

#include <algorithm>

namespace form {
namespace {

std::size_t index(HistoryButton button) {
    return static_cast<std::size_t>(button);
}

std::optional<HistoryButton> buttonOf(HistoryPart part) {
    switch (part) {
        case HistoryPart::CopyButton:
            return HistoryButton::Copy;
        case HistoryPart::CopyAllButton:
            return HistoryButton::CopyAll;
        case HistoryPart::ClearButton:
            return HistoryButton::Clear;
        case HistoryPart::List:
        case HistoryPart::Other:
            break;
    }
    return std::nullopt;
}

KeyPlace placeOf(HistoryPart part) {
    switch (part) {
        case HistoryPart::List:
            return KeyPlace::List;
        case HistoryPart::CopyButton:
        case HistoryPart::CopyAllButton:
        case HistoryPart::ClearButton:
            return KeyPlace::Button;
        case HistoryPart::Other:
            break;
    }
    return KeyPlace::Other;
}

}  // namespace

HistoryPart historyPart(bool isList, std::size_t button) {
    if (isList) {
        return HistoryPart::List;
    }
    constexpr std::array<HistoryPart, historyButtonCount> buttons{
        HistoryPart::CopyButton, HistoryPart::CopyAllButton, HistoryPart::ClearButton};
    return button < buttons.size() ? buttons[button] : HistoryPart::Other;
}

HistoryForm::HistoryForm(CalculatorForm& calculator, HistoryView& view)
    : m_calculator(calculator), m_view(view) {}

HistoryLook HistoryForm::look() {
    HistoryLook look{texts::historyCaption, texts::historyCaption, {}, {}, {}};
    for (std::size_t column = 0; column < historyColumnCount; ++column) {
        const auto each = static_cast<HistoryColumn>(column);
        look.columns[column] = {historyColumnTitle(each), historyColumnAlignment(each)};
    }
    const auto letter = [](HistoryButton button) {
        return mnemonic(KeyContext::History, KeyAction::Press, static_cast<int>(button));
    };
    look.buttons = {withMnemonic(texts::copyRowsButton, letter(HistoryButton::Copy)),
                    withMnemonic(texts::copyAllRowsButton, letter(HistoryButton::CopyAll)),
                    withMnemonic(texts::clearHistoryButton, letter(HistoryButton::Clear))};
    return look;
}

HistoryRow HistoryForm::row(std::size_t row) const {
    const HistoryEntry& entry = m_calculator.history().entry(row);
    const calc::NumberNotation& notation = m_calculator.notation();
    HistoryRow texts;
    for (std::size_t column = 0; column < historyColumnCount; ++column) {
        texts.cells[column] = historyCell(entry, static_cast<HistoryColumn>(column), notation);
    }
    texts.spoken = spokenHistoryRow(entry, notation);
    return texts;
}

void HistoryForm::open() {
    // Settled before the window shows the history, which then holds what the calculator shows.
    m_calculator.openHistory();
    if (!m_built) {
        m_built = true;
        m_view.build(look());
        addRows();
        m_view.placeFrame(historyFrame(m_view.surroundings()));
    }
    m_view.setStaysOnTop(m_calculator.staysOnTop());
    m_view.showWindow();
    // The newest row, in view and highlighted, is the one Return recalls and 复制 and Ctrl+C
    // take: never a row that rows joining since the last opening pushed out of view.
    if (!m_calculator.history().empty()) {
        m_view.setCurrentRow(0, true);
    }
    showButtons();
}

void HistoryForm::addRows() {
    for (std::size_t each = 0; each < m_calculator.history().size(); ++each) {
        m_view.insertRow(each, row(each));
    }
}

void HistoryForm::settled(Settled settled) {
    if (!m_built || !settled.joined) {
        return;
    }
    // The row dropped was the last before the new one joined.
    if (settled.droppedOldest) {
        m_view.removeRow(m_calculator.history().size() - 1);
    }
    m_view.insertRow(0, row(0));
    if (!m_view.currentRow()) {
        m_view.setCurrentRow(0, false);  // the keyboard reaches the rows from the newest on
    }
    showButtons();
}

void HistoryForm::cleared() {
    if (!m_built) {
        return;
    }
    m_view.removeAllRows();
    showButtons();
    m_view.focusList();  // the button pressed, now disabled, cannot keep it
}

void HistoryForm::showButtons() {
    const bool rows = !m_calculator.history().empty();
    const std::array<bool, historyButtonCount> enabled{rows && !m_view.selectedRows().empty(), rows,
                                                       rows};
    for (std::size_t each = 0; each < historyButtonCount; ++each) {
        if (m_enabled[each] != enabled[each]) {
            m_enabled[each] = enabled[each];
            m_view.setButtonEnabled(static_cast<HistoryButton>(each), enabled[each]);
        }
    }
}

void HistoryForm::selectionChanged() {
    showButtons();
}

void HistoryForm::pressed(HistoryButton button) {
    if (m_enabled[index(button)] != true) {
        return;
    }
    if (button != HistoryButton::Clear) {
        copy(button);
        return;
    }
    // What the calculator shows joins first, so that 否 loses nothing.
    m_calculator.settle();
    const Question question{
        texts::historyCaption, texts::clearHistoryQuestion,
        withMnemonic(texts::yesAnswer, mnemonic(KeyContext::MessageBox, KeyAction::Answer, 0)),
        withMnemonic(texts::noAnswer, mnemonic(KeyContext::MessageBox, KeyAction::Answer, 1)),
        true};
    if (m_view.ask(question)) {
        m_calculator.clearHistory();
    }
}

void HistoryForm::copy(HistoryButton button) {
    m_calculator.settle();  // a new row goes in above: the selection moves down with its rows
    const History& history = m_calculator.history();
    const calc::NumberNotation& notation = m_calculator.notation();
    if (button == HistoryButton::CopyAll) {
        m_view.copyToClipboard(historyCopyAllText(history, notation));
        return;
    }
    std::vector<std::size_t> rows = m_view.selectedRows();
    if (rows.empty()) {
        return;
    }
    std::sort(rows.begin(), rows.end());  // as the table shows them, newest first
    m_view.copyToClipboard(historyCopyText(history, rows, notation));
}

void HistoryForm::activated(std::size_t row) {
    if (row < m_calculator.history().size()) {
        m_calculator.recall(row);
    }
}

bool HistoryForm::keyPressed(const Chord& chord, HistoryPart part) {
    const std::optional<KeyRow> row = keyRow(KeyContext::History, chord, placeOf(part));
    if (!row) {
        return false;
    }
    switch (row->action) {
        case KeyAction::Close:
            close();
            return true;
        case KeyAction::PressFocused:
            if (const std::optional<HistoryButton> button = buttonOf(part)) {
                pressed(*button);
            }
            return true;
        case KeyAction::Recall: {
            // Only the row the user sees highlighted: a current row left unselected is no
            // choice of theirs.
            const std::optional<std::size_t> current = m_view.currentRow();
            const std::vector<std::size_t> selected = m_view.selectedRows();
            if (current &&
                std::find(selected.begin(), selected.end(), *current) != selected.end()) {
                activated(*current);
            }
            return true;
        }
        case KeyAction::Press:
            pressed(static_cast<HistoryButton>(row->target));
            return true;
        case KeyAction::OpenHistory:
            open();
            return true;
        case KeyAction::OpenStatement:
            m_view.calculatorCommand(Command::Statement);
            return true;
        default:
            return false;
    }
}

void HistoryForm::close() {
    m_view.hideWindow();
    m_view.activateCalculator();
}

void HistoryForm::calculatorStaysOnTopChanged(bool on) {
    if (m_built) {
        m_view.setStaysOnTop(on);
    }
}

}  // namespace form
