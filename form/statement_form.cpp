#include "form/statement_form.h"

#include "form/fill.h"
#include "form/mnemonic.h"
#include "form/texts.h"

#include <algorithm>
#include <utility>

namespace form {
namespace {

std::size_t index(StatementField field) {
    return static_cast<std::size_t>(field);
}

/// The letters Alt reaches, one for each label and button, none twice, as the key table has them.
char mnemonicOf(StatementField field) {
    return mnemonic(KeyContext::Statement, KeyAction::Focus, static_cast<int>(field));
}

char mnemonicOf(StatementButton button) {
    return mnemonic(KeyContext::Statement, KeyAction::Press, static_cast<int>(button));
}

/// The fields a case has of its own, which start empty for another calculation.
constexpr std::array<StatementField, 4> caseFields{StatementField::CaseNumber,
                                                   StatementField::Client, StatementField::Matter,
                                                   StatementField::Remarks};

}  // namespace

std::string fieldCaption(StatementField field) {
    return withMnemonic(fieldLabel(field), mnemonicOf(field)) + std::string(texts::labelColon);
}

std::string buttonCaption(StatementButton button) {
    return withMnemonic(buttonName(button), mnemonicOf(button));
}

std::string_view buttonName(StatementButton button) {
    switch (button) {
        case StatementButton::Print:
            return texts::printButton;
        case StatementButton::ExportPdf:
            return texts::exportPdfButton;
        case StatementButton::Copy:
            return texts::copyButton;
        case StatementButton::Close:
            return texts::closeButton;
    }
    return texts::printButton;
}

ScreenRect statementFrame(const StatementPlace& place) {
    const ScreenRect& over = place.calculator;
    const ScreenRect& screen = place.screen;
    const int width = std::min(place.dialog.width, screen.width);
    const int height = std::min(place.dialog.height, screen.height);
    int left = over.left + (over.width - width) / 2;
    int top = over.top + (over.height - height) / 2;
    left = std::min(left, screen.left + screen.width - width);
    top = std::min(top, screen.top + screen.height - height);
    return {std::max(left, screen.left), std::max(top, screen.top), width, height};
}

std::string pdfFileName(std::string_view chosen) {
    const std::size_t folder = chosen.find_last_of("/\\");
    const std::string_view name =
        folder == std::string_view::npos ? chosen : chosen.substr(folder + 1);
    // A name's leading dot (".statement") starts no extension, nor does one at its end.
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
    std::string file(chosen);
    if (!hasExtension && !chosen.empty()) {
        if (file.back() == '.') {
            file.pop_back();
        }
        file += ".pdf";
    }
    return file;
}

bool asksToReplace(std::string_view chosen, std::string_view file, bool exists, bool dialogAsked) {
    return exists && !(dialogAsked && chosen == file);
}

bool sameCalculation(const calc::Working& a, const calc::Working& b) {
    return a.mode == b.mode && a.base == b.base && a.unroundedBase == b.unroundedBase &&
           a.standardFee == b.standardFee && a.fee == b.fee && a.shownFee == b.shownFee &&
           a.gain == b.gain && a.markup == b.markup && a.share == b.share;
}

StatementForm::StatementForm(StatementView& view, calc::NumberNotation notation,
                             std::string version)
    : m_view(view), m_notation(std::move(notation)), m_version(std::move(version)) {}

void StatementForm::open(const calc::Working& working) {
    if (!m_last) {
        const Date today = m_view.today();
        m_fields[index(StatementField::Date)] = dateText(today.year, today.month, today.day);
    } else if (!sameCalculation(*m_last, working)) {
        for (const StatementField each : caseFields) {
            m_fields[index(each)].clear();
        }
    }
    m_last = working;
    m_working = working;
    for (const StatementField each : statementFieldOrder) {
        m_view.setFieldText(each, m_fields[index(each)]);
        markField(each);
    }
    showButtons();
    refresh();
    if (!m_open) {
        m_view.showAt(statementFrame(m_view.place()));
        m_open = true;
    }
    m_view.focusField(statementFieldOrder.front());
}

void StatementForm::edited(StatementField field, std::string_view text) {
    std::string kept(text);
    if (field != StatementField::Remarks && kept.find_first_of("\r\n") != std::string::npos) {
        kept = oneLine(kept);
        m_view.setFieldText(field, kept);
    }
    std::string& stored = m_fields[index(field)];
    if (kept == stored) {
        return;
    }
    stored = std::move(kept);
    markField(field);
    showButtons();
    refresh();
}

std::optional<KeyAction> StatementForm::key(const Chord& chord, const StatementFocus& focus) {
    KeyPlace place = KeyPlace::Other;
    if (focus.button) {
        place = KeyPlace::Button;
    } else if (focus.field) {
        place = *focus.field == StatementField::Remarks ? KeyPlace::Remarks : KeyPlace::TextBox;
    }
    const std::optional<KeyRow> row = keyRow(KeyContext::Statement, chord, place);
    if (!row) {
        return std::nullopt;
    }
    switch (row->action) {
        case KeyAction::Close:
            close();
            break;
        case KeyAction::PressFocused:
            if (focus.button) {
                press(*focus.button);
            }
            break;
        case KeyAction::Press:
            press(static_cast<StatementButton>(row->target));
            break;
        case KeyAction::Focus:
            m_view.focusField(static_cast<StatementField>(row->target));
            break;
        default:
            break;  // the window's own: a new line, the next control
    }
    return row->action;
}

bool StatementForm::isEnabled(StatementButton button) const {
    if (button == StatementButton::Close) {
        return true;
    }
    return std::none_of(m_fields.begin(), m_fields.end(),
                        [](const std::string& typed) { return hasReordering(typed); });
}

void StatementForm::showButtons() {
    const bool enabled = isEnabled(StatementButton::Print);
    if (m_outputEnabled == enabled) {
        return;
    }
    m_outputEnabled = enabled;
    for (const StatementButton each : statementButtons) {
        if (each != StatementButton::Close) {
            m_view.setButtonEnabled(each, enabled);
        }
    }
}

void StatementForm::press(StatementButton button) {
    if (!isEnabled(button)) {
        return;
    }
    switch (button) {
        case StatementButton::Print: {
            if (!m_writing.empty()) {
                m_view.showMessage(texts::statementCaption,
                                   fill(texts::pdfStillWriting, {m_writing}));
                return;
            }
            const Result printed = m_view.print();
            if (printed.outcome == Outcome::Failed) {
                m_view.showMessage(texts::statementCaption, texts::printFailed);
            } else if (printed.outcome == Outcome::Unavailable) {
                m_view.showMessage(texts::statementCaption,
                                   fill(texts::printUnavailable, {printed.reason}));
            } else if (printed.outcome == Outcome::ToPdfFile) {
                // The printer dialog asks itself before it names a file that is there.
                savePdf(printed.reason, true);
            }
            return;
        }
        case StatementButton::ExportPdf: {
            if (!m_writing.empty()) {
                m_view.showMessage(texts::exportPdfCaption,
                                   fill(texts::pdfStillWriting, {m_writing}));
                return;
            }
            if (!m_view.canWritePdf()) {
                m_view.showMessage(texts::exportPdfCaption, texts::noPdfPrinter);
                return;
            }
            savePdf({}, false);
            return;
        }
        case StatementButton::Copy:
            m_view.setClipboard(statementText(m_statement), statementHtml(m_statement));
            return;
        case StatementButton::Close:
            close();
            return;
    }
}

void StatementForm::close() {
    if (!m_open) {
        return;
    }
    m_open = false;
    m_view.hide();
}

void StatementForm::refresh() {
    m_statement = makeStatement(m_working, m_fields, m_notation, m_version);
    m_view.showStatement(m_statement, statementText(m_statement));
}

void StatementForm::markField(StatementField field) {
    const bool faulty = hasReordering(m_fields[index(field)]);
    const std::string tip = faulty ? fill(texts::fieldReordered, {fieldLabel(field)}) : "";
    m_view.setFieldMark(field, {faulty, tip});
}

void StatementForm::savePdf(std::string chosen, bool dialogAsked) {
    std::string suggested = m_lastFolder + std::string(texts::pdfFileName);
    for (;;) {
        if (chosen.empty()) {
            FileChoice choice = m_view.askPdfFileName(suggested);
            if (choice.outcome == Outcome::Failed) {
                m_view.showMessage(texts::exportPdfCaption,
                                   fill(texts::fileDialogFailed, {choice.name}));
                return;
            }
            if (choice.outcome != Outcome::Done || choice.name.empty()) {
                return;
            }
            chosen = std::move(choice.name);
            dialogAsked = false;
        }
        // The question is asked of the name written; 否 goes back to the file dialog on that
        // name, so that nothing is replaced that the user did not say yes to.
        std::string fileName = pdfFileName(chosen);
        if (!asksToReplace(chosen, fileName, m_view.fileExists(fileName), dialogAsked) ||
            askToReplace(fileName)) {
            const Result result = m_view.writePdf(fileName);
            if (result.outcome == Outcome::Pending) {
                m_writing = std::move(fileName);
            } else if (result.outcome == Outcome::Failed) {
                sayNotWritten(fileName, result);
            } else {
                rememberFolder(fileName);
            }
            return;
        }
        suggested = std::move(fileName);
        chosen.clear();
    }
}

bool StatementForm::askToReplace(const std::string& fileName) {
    const std::string text = fill(texts::replaceFileQuestion, {fileName});
    return m_view.ask({texts::exportPdfCaption, text, withMnemonic(texts::yesAnswer, 'Y'),
                       withMnemonic(texts::noAnswer, 'N'), true});
}

void StatementForm::written(const Result& result) {
    if (m_writing.empty()) {
        return;
    }
    const std::string fileName = std::exchange(m_writing, {});
    if (result.outcome == Outcome::Failed) {
        sayNotWritten(fileName, result);
    } else {
        rememberFolder(fileName);
        m_view.showMessage(texts::exportPdfCaption, fill(texts::pdfWritten, {fileName}));
    }
}

void StatementForm::rememberFolder(const std::string& fileName) {
    m_lastFolder = fileName.substr(0, fileName.find_last_of("/\\") + 1);
}

void StatementForm::sayNotWritten(const std::string& fileName, const Result& result) {
    m_view.showMessage(
        texts::exportPdfCaption,
        fill(texts::pdfNotWritten, {fileName, fileErrorReason(result.error, result.reason)}));
}

}  // namespace form
