#include "statement_dialog.h"

#include "clipboard.h"
#include "control_ids.h"
#include "statement_page.h"
#include "utf.h"

#include "form/texts.h"

#include <objbase.h>  // before commdlg.h: PRINTDLGEX names COM interfaces

#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <utility>
#include <vector>

#ifndef VELQOR_VERSION
#error "VELQOR_VERSION (the program's version, for the footnote) is set by win32/CMakeLists.txt"
#endif

namespace win32 {
namespace {

using form::StatementField;

constexpr const auto& fieldOrder = form::statementFieldOrder;

constexpr int firstFieldId = firstStatementFieldId;
constexpr int copyId = copyStatementId;
constexpr int closeId = closeStatementId;

constexpr int margin = 10;
constexpr int labelWidth = 120;
constexpr int fieldWidth = 260;
constexpr int rowHeight = 24;
constexpr int remarksRows = 3;
constexpr int buttonWidth = 92;
constexpr int buttonHeight = 28;
constexpr int previewWidth = 360;
constexpr int previewHeight = previewWidth * pageHeightMm / pageWidthMm;

/// The system's PDF printer, to which 导出 PDF… prints.
constexpr wchar_t pdfPrinter[] = L"Microsoft Print to PDF";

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

}  // namespace

StatementDialog::StatementDialog(HINSTANCE instance, HWND owner, calc::NumberNotation notation,
                                 Accessibility& accessibility)
    : OwnedWindow(instance, owner),
      m_notation(std::move(notation)),
      m_accessibility(accessibility) {}

StatementDialog::~StatementDialog() {
    if (m_page != nullptr) {
        DeleteEnhMetaFile(m_page);
    }
}

void StatementDialog::create() {
    registerClass(statementClass, ownedWindowProc<StatementDialog>);
    registerClass(previewClass, previewProc);

    RECT outer{0, 0, 3 * margin + labelWidth + fieldWidth + previewWidth,
               2 * margin + previewHeight};
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT calculator{};
    GetWindowRect(m_owner, &calculator);
    m_window = CreateWindowExW(WS_EX_DLGMODALFRAME, statementClass,
                               toWide(form::texts::statementCaption).c_str(), style,
                               calculator.left + 24, calculator.top + 24, outer.right - outer.left,
                               outer.bottom - outer.top, m_owner, nullptr, m_instance, this);
    if (m_window == nullptr) {
        return;
    }
    // Tab follows the order of making: the fields, then the buttons. Each label comes just
    // before its field, which a screen reader then says as the field's name.
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const std::string label =
            std::string(form::fieldLabel(fieldOrder[i])) + std::string(form::texts::labelColon);
        m_labels[i] =
            CreateWindowExW(0, L"STATIC", toWide(label).c_str(), WS_CHILD | WS_VISIBLE | SS_RIGHT,
                            0, 0, 0, 0, m_window, nullptr, m_instance, nullptr);
        DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
        if (fieldOrder[i] == StatementField::Remarks) {
            fieldStyle |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
        }
        m_fields[i] = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", fieldStyle, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstFieldId + static_cast<int>(i))),
            m_instance, nullptr);
        m_accessibility.setName(m_fields[i], form::fieldLabel(fieldOrder[i]));
    }
    const std::array<std::pair<std::string_view, int>, 4> buttons{{
        {form::texts::printButton, printId},
        {form::texts::exportPdfButton, exportPdfId},
        {form::texts::copyButton, copyId},
        {form::texts::closeButton, closeId},
    }};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        m_buttons[i] = CreateWindowExW(
            0, L"BUTTON", toWide(buttons[i].first).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttons[i].second)), m_instance, nullptr);
    }
    // The preview's text is the statement's, which a screen reader reads; its name says what
    // it is.
    m_preview =
        CreateWindowExW(0, previewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(previewId)), m_instance, this);
    m_accessibility.setName(m_preview, form::texts::previewName);
    for (HWND each : m_labels) {
        SendMessageW(each, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    for (HWND each : m_fields) {
        SendMessageW(each, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    for (HWND each : m_buttons) {
        SendMessageW(each, WM_SETFONT, reinterpret_cast<WPARAM>(font()), TRUE);
    }
    SYSTEMTIME today{};
    GetLocalTime(&today);
    SetWindowTextW(m_fields.back(),
                   toWide(form::dateText(today.wYear, today.wMonth, today.wDay)).c_str());
    layOut();
}

void StatementDialog::layOut() {
    int top = margin;
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const int height =
            fieldOrder[i] == StatementField::Remarks ? remarksRows * (rowHeight - 4) : rowHeight;
        MoveWindow(m_labels[i], margin, top + 4, labelWidth, rowHeight - 4, TRUE);
        MoveWindow(m_fields[i], 2 * margin + labelWidth, top, fieldWidth, height, TRUE);
        top += height + margin;
    }
    // Two rows of two buttons under the fields, at the right.
    const int left = 2 * margin + labelWidth + fieldWidth - 2 * buttonWidth - margin;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        MoveWindow(m_buttons[i], left + static_cast<int>(i % 2) * (buttonWidth + margin),
                   top + static_cast<int>(i / 2) * (buttonHeight + margin), buttonWidth,
                   buttonHeight, TRUE);
    }
    MoveWindow(m_preview, 3 * margin + labelWidth + fieldWidth, margin, previewWidth, previewHeight,
               TRUE);
}

void StatementDialog::open(const calc::Working& working) {
    if (m_window == nullptr) {
        create();
        if (m_window == nullptr) {
            return;
        }
    }
    m_working = working;
    update();
    EnableWindow(m_owner, FALSE);
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
    SetFocus(m_fields.front());
}

void StatementDialog::close() {
    // The calculator takes the keys again before this window goes, so that it is activated.
    EnableWindow(m_owner, TRUE);
    ShowWindow(m_window, SW_HIDE);
    SetForegroundWindow(m_owner);
}

form::StatementFields StatementDialog::typed() const {
    form::StatementFields fields;
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const int length = GetWindowTextLengthW(m_fields[i]);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(m_fields[i], text.data(), length + 1)));
        fields[static_cast<std::size_t>(fieldOrder[i])] = toUtf8(text);
    }
    return fields;
}

void StatementDialog::update() {
    m_statement = form::makeStatement(m_working, typed(), m_notation, VELQOR_VERSION);
    if (m_page != nullptr) {
        DeleteEnhMetaFile(m_page);
    }
    m_page = drawStatement(m_statement);
    SetWindowTextW(m_preview, toWideLines(form::statementText(m_statement)).c_str());
    InvalidateRect(m_preview, nullptr, TRUE);
}

void StatementDialog::paintPreview(HDC dc, const RECT& area) const {
    // The page as it will print, white with a frame, as large as the area lets it be.
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const int pageWidth = std::min(width, height * pageWidthMm / pageHeightMm);
    const int pageHeight = pageWidth * pageHeightMm / pageWidthMm;
    RECT paper{area.left + (width - pageWidth) / 2, area.top + (height - pageHeight) / 2, 0, 0};
    paper.right = paper.left + pageWidth;
    paper.bottom = paper.top + pageHeight;
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &paper, GetSysColorBrush(COLOR_BTNSHADOW));
    if (m_page != nullptr) {
        playStatement(dc, m_page, paper);
    }
}

bool StatementDialog::printOn(HDC dc, const std::wstring& output) {
    if (printStatement(dc, m_page, toWide(form::texts::statementTitle), output)) {
        return true;
    }
    MessageBoxW(m_window, toWide(form::texts::printFailed).c_str(),
                toWide(form::texts::statementCaption).c_str(), MB_OK | MB_ICONWARNING);
    return false;
}

void StatementDialog::print() {
    PRINTDLGEXW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = m_window;
    choice.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE;
    choice.nStartPage = START_PAGE_GENERAL;
    if (PrintDlgExW(&choice) != S_OK || choice.hDC == nullptr) {
        return;  // no printer, or the dialog could not open: it said so itself
    }
    if (choice.dwResultAction == PD_RESULT_PRINT) {
        printOn(choice.hDC, {});
    }
    DeleteDC(choice.hDC);
    if (choice.hDevMode != nullptr) {
        GlobalFree(choice.hDevMode);
    }
    if (choice.hDevNames != nullptr) {
        GlobalFree(choice.hDevNames);
    }
}

void StatementDialog::exportPdf() {
    if (!printerExists(pdfPrinter)) {
        MessageBoxW(m_window, toWide(form::texts::noPdfPrinter).c_str(),
                    toWide(form::texts::exportPdfCaption).c_str(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::wstring fileName = toWide(form::texts::pdfFileName);
    fileName.resize(MAX_PATH);
    const std::wstring filter = toWide(form::texts::pdfFilter) + L'\0' + L"*.pdf" + L'\0';
    OPENFILENAMEW save{};
    save.lStructSize = sizeof save;
    save.hwndOwner = m_window;
    save.lpstrFilter = filter.c_str();
    save.lpstrFile = fileName.data();
    save.nMaxFile = MAX_PATH;
    save.lpstrDefExt = L"pdf";
    const std::wstring caption = toWide(form::texts::exportPdfCaption);
    save.lpstrTitle = caption.c_str();
    save.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (GetSaveFileNameW(&save) == 0) {
        return;
    }
    fileName.resize(fileName.find(L'\0'));
    if (HDC dc = CreateDCW(L"WINSPOOL", pdfPrinter, nullptr, nullptr)) {
        printOn(dc, fileName);
        DeleteDC(dc);
    }
}

bool StatementDialog::preTranslate(MSG& message) {
    if (m_window == nullptr || !IsWindowVisible(m_window) ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd))) {
        return false;
    }
    HWND remarks = m_fields[static_cast<std::size_t>(StatementField::Remarks)];
    if (message.message == WM_KEYDOWN && message.hwnd == remarks) {
        // Return in 备注 starts a new line there, as its ES_WANTRETURN says; Tab leaves it, as
        // it leaves every other field, rather than typing a tab.
        if (message.wParam == VK_RETURN) {
            return false;
        }
        if (message.wParam == VK_TAB) {
            SetFocus(GetNextDlgTabItem(m_window, remarks, GetKeyState(VK_SHIFT) < 0));
            return true;
        }
    }
    return IsDialogMessageW(m_window, &message) != 0;
}

LRESULT CALLBACK StatementDialog::previewProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    const auto* self =
        reinterpret_cast<const StatementDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && self != nullptr) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area{};
        GetClientRect(window, &area);
        self->paintPreview(dc, area);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT StatementDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            close();
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= firstFieldId && id < firstFieldId + static_cast<int>(fieldOrder.size()) &&
                HIWORD(wParam) == EN_CHANGE) {
                update();  // the preview follows every key
                return 0;
            }
            switch (id) {
                case IDOK:  // Return, as the dialog manager reports it: the focused button
                    if (HWND focused = GetFocus();
                        std::find(m_buttons.begin(), m_buttons.end(), focused) != m_buttons.end()) {
                        SendMessageW(focused, BM_CLICK, 0, 0);
                    }
                    return 0;
                case IDCANCEL:  // Escape
                case closeId:
                    close();
                    return 0;
                case printId:
                    print();
                    return 0;
                case exportPdfId:
                    exportPdf();
                    return 0;
                case copyId:
                    writeClipboard(m_window, form::statementText(m_statement),
                                   clipboardHtml(form::statementHtml(m_statement)));
                    return 0;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

}  // namespace win32
