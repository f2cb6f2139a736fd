// The statement dialog's printing and files: the printer dialog, the file dialog, the question
// before a file is replaced, and the PDF printed into a temporary file that the spooler writes
// while the dialog goes on, renamed over the target once it is complete.

#include "statement_dialog.h"

#include "statement_page.h"
#include "utf.h"

#include "form/file_errors.h"
#include "form/texts.h"

#include <objbase.h>  // before commdlg.h: PRINTDLGEX names COM interfaces

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace win32 {
namespace {

/// The system's PDF printer, to which 导出 PDF… prints.
constexpr wchar_t pdfPrinter[] = L"Microsoft Print to PDF";

/// The longest path Windows takes, with its terminating null: the file dialog's buffer.
constexpr DWORD longestPath = 32768;

/// How often the spooler's file is looked at, and for how long, in milliseconds.
constexpr UINT spoolerTick = 100;
constexpr int spoolerTicks = 100;

bool printerExists(const wchar_t* name) {
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed,
                  &count);
    if (needed == 0) {
        return false;
    }
    std::vector<BYTE> buffer(needed);
    if (EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(),
                      needed, &needed, &count) == 0) {
        return false;
    }
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    return std::any_of(printers, printers + count, [name](const PRINTER_INFO_4W& printer) {
        return printer.pPrinterName != nullptr && lstrcmpiW(printer.pPrinterName, name) == 0;
    });
}

/// A failed write: the system's text for `error` and its FileError, for the form to word.
form::Result failure(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = text != nullptr ? text : L"";
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r')) {
        reason.pop_back();
    }
    return {form::Outcome::Failed, toUtf8(reason), form::windowsFileError(error)};
}

}  // namespace

bool StatementDialog::printOn(HDC dc, const std::wstring& output) {
    return printStatement(dc, m_pages, toWide(form::texts::statementTitle), output);
}

form::Result StatementDialog::print() {
    PRINTDLGEXW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = m_window;
    choice.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE;
    choice.nStartPage = START_PAGE_GENERAL;
    if (PrintDlgExW(&choice) != S_OK || choice.hDC == nullptr) {
        // no printer, or the dialog could not open: it said so itself
        return {form::Outcome::Cancelled, {}};
    }
    form::Result result{form::Outcome::Cancelled, {}};
    if (choice.dwResultAction == PD_RESULT_PRINT) {
        result = printOn(choice.hDC, {}) ? form::Result{} : form::Result{form::Outcome::Failed, {}};
    }
    DeleteDC(choice.hDC);
    if (choice.hDevMode != nullptr) {
        GlobalFree(choice.hDevMode);
    }
    if (choice.hDevNames != nullptr) {
        GlobalFree(choice.hDevNames);
    }
    return result;
}

bool StatementDialog::canWritePdf() const {
    return printerExists(pdfPrinter);
}

form::FileChoice StatementDialog::askPdfFileName(std::string_view suggested) {
    // Room for the longest path Windows takes: with less, a long one makes the dialog fail.
    std::wstring fileName = toWide(suggested);
    fileName.resize(longestPath);
    const std::wstring filter = toWide(form::texts::pdfFilter) + L'\0' + L"*.pdf" + L'\0';
    OPENFILENAMEW save{};
    save.lStructSize = sizeof save;
    save.hwndOwner = m_window;
    save.lpstrFilter = filter.c_str();
    save.lpstrFile = fileName.data();
    save.nMaxFile = longestPath;
    const std::wstring caption = toWide(form::texts::exportPdfCaption);
    save.lpstrTitle = caption.c_str();
    // No OFN_OVERWRITEPROMPT: it would ask of the name typed, which may lack its ".pdf"; the
    // form asks of the name written.
    save.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (GetSaveFileNameW(&save) == 0) {
        // A dialog that failed is said so, never taken for the user's cancel.
        const DWORD error = CommDlgExtendedError();
        if (error == 0) {
            return {};
        }
        wchar_t code[16] = {};
        std::swprintf(code, std::size(code), L"%lX", static_cast<unsigned long>(error));
        return {form::Outcome::Failed, toUtf8(code)};
    }
    fileName.resize(fileName.find(L'\0'));
    return {form::Outcome::Done, toUtf8(fileName)};
}

bool StatementDialog::fileExists(const std::string& fileName) const {
    return GetFileAttributesW(toWide(fileName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

form::Result StatementDialog::writePdf(const std::string& fileName) {
    // The PDF printer writes a temporary file beside the target; once the spooler has let go
    // of it, complete, it is renamed over the target (lookAtSpooler). On any failure the
    // temporary file goes and the target is as it was, and the system's reason is given.
    m_target = toWide(fileName);
    m_partial = m_target + L".velqor-partial";
    // A folder that takes no file says so now, in the system's words, rather than after the
    // spooler's silence.
    HANDLE trial = CreateFileW(m_partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (trial == INVALID_HANDLE_VALUE) {
        return failure(GetLastError());
    }
    CloseHandle(trial);
    DWORD error = ERROR_SUCCESS;
    if (HDC dc = CreateDCW(L"WINSPOOL", pdfPrinter, nullptr, nullptr)) {
        if (!printOn(dc, m_partial)) {
            error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
        }
        DeleteDC(dc);
    } else {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(m_partial.c_str());
        return failure(error);
    }
    // The spooler goes on writing after the document is handed over: its file is looked at
    // from a timer, so that the dialog answers meanwhile.
    m_spoolerWaits = 0;
    SetTimer(m_window, spoolerTimer, spoolerTick, nullptr);
    return {form::Outcome::Pending, {}};
}

void StatementDialog::lookAtSpooler() {
    // The spooler may still be writing: the file opens without sharing only once it is done.
    DWORD error = ERROR_SUCCESS;
    HANDLE file = CreateFileW(m_partial.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (++m_spoolerWaits < spoolerTicks) {
            return;
        }
        error = ERROR_TIMEOUT;  // not the last look's "file not found", which would misname it
    } else {
        LARGE_INTEGER size{};
        const bool written = GetFileSizeEx(file, &size) != 0 && size.QuadPart > 0;
        CloseHandle(file);
        if (!written) {
            error = ERROR_WRITE_FAULT;
        }
    }
    KillTimer(m_window, spoolerTimer);
    if (error == ERROR_SUCCESS &&
        MoveFileExW(m_partial.c_str(), m_target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(m_partial.c_str());
    }
    m_partial.clear();
    m_form.written(error == ERROR_SUCCESS ? form::Result{} : failure(error));
}

void StatementDialog::showMessage(std::string_view caption, std::string_view text) {
    MessageBoxW(m_window, toWide(text).c_str(), toWide(caption).c_str(), MB_OK | MB_ICONWARNING);
}

bool StatementDialog::ask(const form::Question& question) {
    // The system's message box answers with its own 是 and 否, which take Y and N.
    const UINT defaultAnswer = question.noIsDefault ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return MessageBoxW(m_window, toWide(question.text).c_str(), toWide(question.caption).c_str(),
                       MB_YESNO | MB_ICONQUESTION | defaultAnswer) == IDYES;
}

}  // namespace win32
