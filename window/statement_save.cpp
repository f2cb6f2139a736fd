// The statement dialog's printing and files: the printing module, the file dialog, the
// question before a file is replaced, and the PDF written through a QSaveFile.

#include "window/statement_save.h"

#include "window/qt_text.h"
#include "window/statement_dialog.h"
#include "window/statement_page.h"
#include "window/statement_print.h"

#include "form/file_errors.h"
#include "form/texts.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>

#include <cerrno>

namespace window {
namespace {

/// A failure with the system's text for errno's `code`, and its FileError.
form::Result failed(int code) {
    return {form::Outcome::Failed, utf8(qt_error_string(code)), form::posixFileError(code)};
}

}  // namespace

form::Result writePdf(const StatementPage& page, const QString& fileName) {
    // The document is made in memory first: the PDF engine does not report a write its device
    // failed, so the file gets the whole of it in one write whose every byte is checked.
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(page.pageLayout());
        writer.setTitle(qt(form::texts::statementTitle));
        writer.setCreator(qt(form::texts::appTitle));
        QPainter painter;
        bool painted = painter.begin(&writer);
        for (int i = 0; painted && i < page.pageCount(); ++i) {
            if (i > 0) {
                painted = writer.newPage();
            }
            if (painted) {
                page.paint(painter, writer, i);
            }
        }
        if (!painter.end() || !painted) {
            return {form::Outcome::Failed, utf8(buffer.errorString()), form::FileError::Other};
        }
    }
    // A temporary file beside the target, renamed over it only when every write, the flush and
    // the close succeeded; on failure the uncommitted file goes with the QSaveFile. The
    // system's code is read at once after the call that failed, before Qt makes others; Qt's
    // own text is no better than it (a disk that fills up takes the first part of a write, and
    // Qt then says "Unknown error").
    errno = 0;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed(errno);
    }
    if (file.write(document) != document.size()) {
        return failed(errno);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return failed(errno);
    }
    if (!file.commit()) {
        return failed(errno);
    }
    return {};
}

form::Result StatementDialog::print() {
    QString missing;
    const PrintPageFunction printPage = loadPrintModule(missing);
    if (printPage == nullptr) {
        return {form::Outcome::Unavailable, utf8(missing)};
    }
    QString pdfFile;
    const form::Outcome printed = printPage(this, *m_page, pdfFile);
    return {printed, printed == form::Outcome::ToPdfFile ? utf8(pdfFile) : std::string()};
}

form::FileChoice StatementDialog::askPdfFileName(std::string_view suggested) {
    // The form asks before a file is replaced, of the name that will be written: the dialog
    // would ask of the name typed, which may lack its ".pdf".
    const QString chosen = QFileDialog::getSaveFileName(this, qt(form::texts::exportPdfCaption),
                                                        qt(suggested), qt(form::texts::pdfFilter),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) {
        return {};
    }
    return {form::Outcome::Done, utf8(chosen)};
}

bool StatementDialog::fileExists(const std::string& fileName) const {
    return QFileInfo::exists(qt(fileName));
}

form::Result StatementDialog::writePdf(const std::string& fileName) {
    return window::writePdf(*m_page, qt(fileName));
}

void StatementDialog::showMessage(std::string_view caption, std::string_view text) {
    QMessageBox::warning(this, qt(caption), qt(text));
}

bool StatementDialog::ask(const form::Question& question) {
    QMessageBox box(QMessageBox::Question, qt(question.caption), qt(question.text),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(qt(question.yes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(qt(question.no), QMessageBox::NoRole);
    box.setDefaultButton(question.noIsDefault ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace window
