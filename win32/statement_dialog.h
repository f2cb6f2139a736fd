#pragma once

// 计算单 in the Win32 window: the fields a statement needs that the program does not know, a
// preview of the page that follows every keystroke, and 打印…, 导出 PDF…, 复制 and 关闭. The page
// is the metafile of statement_page, drawn again after each key and played into the preview, the
// printer and the PDF printer alike.

#include "accessibility.h"
#include "owned_window.h"

#include "form/statement.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <windows.h>

#include <array>
#include <string>

namespace win32 {

/// The window classes of the dialog and of its preview, by which the UI test's probe finds them.
inline constexpr wchar_t statementClass[] = L"VelqorStatement";
inline constexpr wchar_t previewClass[] = L"VelqorStatementPreview";

/// The dialog over the calculator, which it disables while it shows, as a modal dialog does: the
/// figures on the statement stay those of the window. Closing it hides it; what was typed stays
/// until the calculator closes.
class StatementDialog : private OwnedWindow {
public:
    StatementDialog(HINSTANCE instance, HWND owner, calc::NumberNotation notation,
                    Accessibility& accessibility);
    ~StatementDialog();

    /// Shows the dialog on working, the result the calculator shows, with the focus in the
    /// first field.
    void open(const calc::Working& working);
    /// Tab, Return and Escape for the dialog's controls; true when the message was used.
    bool preTranslate(MSG& message);

private:
    friend LRESULT CALLBACK ownedWindowProc<StatementDialog>(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK previewProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create();
    void layOut();
    void close();
    /// Makes the statement and its page again from the fields, and repaints the preview.
    void update();
    void paintPreview(HDC dc, const RECT& area) const;
    void print();
    void exportPdf();
    /// Prints the page on dc, a printer's device context, into output (a file) unless empty;
    /// false, after saying why, when the printer refused it.
    bool printOn(HDC dc, const std::wstring& output);
    form::StatementFields typed() const;

    calc::NumberNotation m_notation;
    Accessibility& m_accessibility;
    calc::Working m_working{};
    form::Statement m_statement;
    HENHMETAFILE m_page = nullptr;
    std::array<HWND, form::statementFieldCount> m_labels{};
    std::array<HWND, form::statementFieldCount> m_fields{};
    std::array<HWND, 4> m_buttons{};  ///< 打印…, 导出 PDF…, 复制, 关闭
    HWND m_preview = nullptr;
};

}  // namespace win32
