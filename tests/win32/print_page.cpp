// velqor-print-page: prints a fee statement through a PostScript printer into a file, as the
// statement dialog's 打印… prints it, for tests/win32/print-test to read back with ps2ascii.
//   velqor-print-page OUTPUT.ps     prints the page into OUTPUT.ps (a Windows path), then
//                                   writes the statement's lines, UTF-8, one a line
//   velqor-print-page --install NAME  only sets up the PostScript printer under NAME (the UI
//                                   test's stand-in for the PDF printer, which Wine lacks)
// Wine's PostScript driver on a FILE: port is set up first in the prefix it runs in, with the
// generic PPD that Wine's spooler carries, unless the printer is there already.

#include "win32/statement_page.h"
#include "win32/utf.h"

#include "form/calculator_form.h"

#include <windows.h>

#include <winspool.h>

#include <string>

namespace {

constexpr wchar_t printerName[] = L"Velqor PostScript";
constexpr wchar_t driverName[] = L"Wine PostScript Driver";

void write(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

int fail(const std::string& why) {
    write("velqor-print-page: " + why + " (error " + std::to_string(GetLastError()) + ")\n");
    return 1;
}

/// Wine's spooler holds its generic PPD as a resource; the driver is installed with it.
bool installDriver() {
    HMODULE spooler = GetModuleHandleW(L"winspool.drv");
    HRSRC resource =
        spooler != nullptr ? FindResourceW(spooler, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
    if (resource == nullptr) {
        return false;
    }
    wchar_t directory[MAX_PATH];
    DWORD needed = 0;
    if (GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(directory),
                                   sizeof directory, &needed) == 0) {
        return false;
    }
    const std::wstring ppd = std::wstring(directory) + L"\\velqor-generic.ppd";
    HANDLE file = CreateFileW(ppd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const DWORD size = SizeofResource(spooler, resource);
    const BOOL saved =
        WriteFile(file, LockResource(LoadResource(spooler, resource)), size, &written, nullptr);
    CloseHandle(file);
    if (saved == 0 || written != size) {
        return false;
    }
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(driverName);
    driver.pDriverPath = const_cast<wchar_t*>(L"wineps.drv");
    driver.pDataFile = const_cast<wchar_t*>(L"velqor-generic.ppd");
    driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) != 0;
}

bool installPrinter(const wchar_t* name) {
    HANDLE existing = nullptr;
    if (OpenPrinterW(const_cast<wchar_t*>(name), &existing, nullptr) != 0) {
        ClosePrinter(existing);
        return true;
    }
    if (!installDriver()) {
        return false;
    }
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(name);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = const_cast<wchar_t*>(driverName);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

/// A statement as the dialog makes it: a result in the fifth band with a markup and a share
/// other than the start-up ones, and fields typed, one of them over two lines.
form::Statement statement() {
    form::CalculatorForm calculator;
    calculator.amountChanged(form::AmountBox::Base, {{"3000000", "0", "0"}, "150", "30"});
    form::StatementFields fields;
    fields[static_cast<std::size_t>(form::StatementField::CaseNumber)] = "（2026）京01司鉴字第12号";
    fields[static_cast<std::size_t>(form::StatementField::Client)] = "北京市第一中级人民法院";
    fields[static_cast<std::size_t>(form::StatementField::Remarks)] = "加急\r\n另附清单 A&B";
    fields[static_cast<std::size_t>(form::StatementField::Date)] = "2026年1月5日";
    return form::makeStatement(calculator.working().value_or(calc::Working{}), fields, {}, "1.0.0");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"--install") {
        return installPrinter(argv[2]) ? 0 : fail("could not set up the PostScript printer");
    }
    if (argc != 2) {
        write("usage: velqor-print-page OUTPUT.ps | --install NAME\n");
        return 2;
    }
    if (!installPrinter(printerName)) {
        return fail("could not set up the PostScript printer");
    }
    HDC printer = CreateDCW(L"WINSPOOL", printerName, nullptr, nullptr);
    if (printer == nullptr) {
        return fail("could not open the PostScript printer");
    }
    const form::Statement page = statement();
    const bool printed =
        win32::printStatement(printer, win32::drawStatement(page, printer), L"计算单", argv[1]);
    DeleteDC(printer);
    if (!printed) {
        return fail("the printer refused the page");
    }
    for (const form::StatementLine& line : page.lines) {
        write(form::lineText(line) + "\n");
    }
    return 0;
}
