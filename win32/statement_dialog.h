#pragma once

// 计算单 in the Win32 window: the fields a statement needs that the program does not know, a
// preview of the page that follows every keystroke, and 打印…, 导出 PDF…, 复制 and 关闭. The page
// is the metafile of statement_page, drawn again after each key and played into the preview, the
// printer and the PDF printer alike. What the dialog shows and does is form::StatementForm's;
// this makes the controls, forwards their messages and implements its view.

#include "accessibility.h"
#include "keys.h"
#include "owned_window.h"
#include "statement_page.h"

#include "form/statement_form.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace win32 {

/// The window classes of the dialog and of its preview, by which the UI test's probe finds them.
inline constexpr wchar_t statementClass[] = L"VelqorStatement";
inline constexpr wchar_t previewClass[] = L"VelqorStatementPreview";
/// The preview's property holding how wide its pages are drawn, in its pixels, for what reads
/// the window from another process (a window's scroll ranges stay in its own).
inline constexpr wchar_t previewPageWidthProperty[] = L"VelqorPreviewPageWidth";

/// The dialog's timer that looks at the PDF the spooler writes.
inline constexpr UINT_PTR spoolerTimer = 1;

/// The dialog over the calculator. Closing it hides it; what was typed stays until the
/// calculator closes.
class StatementDialog : private OwnedWindow, private form::StatementView {
public:
    StatementDialog(HINSTANCE instance, HWND owner, calc::NumberNotation notation,
                    Accessibility& accessibility);
    ~StatementDialog();

    /// Shows the dialog on working, the result the calculator shows.
    void open(const calc::Working& working);
    /// Tab, Return, Escape and the mnemonics for the dialog's controls; true when the message
    /// was used.
    bool preTranslate(MSG& message);

private:
    friend LRESULT CALLBACK ownedWindowProc<StatementDialog>(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK previewProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void create();
    /// The dialog's frame around its client area at its resolution, at (0, 0).
    RECT frame() const;
    void layOut();
    void paintPreview(HDC dc, const RECT& area) const;
    /// The preview's pages one under the other at its zoom: the scroll bars' ranges, and a
    /// scroll to `to` down or across.
    void setPreviewRange();
    void scrollPreview(int to);
    void scrollPreviewAcross(int to);
    /// The zoom the preview shows, and the size of a page at it in the preview's pixels.
    double previewZoom() const;
    SIZE previewPage() const;
    /// Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl with the wheel, wherever the keyboard is in the
    /// dialog: true when the message was one of them.
    bool zoomKey(const MSG& message);
    LRESULT previewMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Prints the pages on dc, a printer's device context, into output (a file) unless empty.
    bool printOn(HDC dc, const std::wstring& output);
    form::StatementFocus focusOf(HWND control) const;
    std::size_t fieldIndex(HWND control) const;

    // form::StatementView: the dialog's own window, placed and made modal by hand as Win32
    // has no modeless dialog that is modal over several windows,
    form::StatementPlace place() const override;
    void showAt(form::ScreenRect frame) override;
    void hide() override;
    /// What hide() asked for, from handOverMessage or before the dialog shows again.
    void handOver();
    form::Date today() const override;
    // the EDIT controls, whose writes are told from the user's by m_writing,
    void setFieldText(form::StatementField field, std::string_view text) override;
    void setFieldMark(form::StatementField field, form::Mark mark) override;
    void setButtonEnabled(form::StatementButton button, bool enabled) override;
    void focusField(form::StatementField field) override;
    // the metafile and the preview that plays it,
    void showStatement(const form::Statement& statement, std::string_view text) override;
    // and what leaves the dialog: the printer, the PDF printer, the file dialog, message boxes
    // (statement_save.cpp), the clipboard.
    form::Result print() override;
    bool canWritePdf() const override;
    form::FileChoice askPdfFileName(std::string_view suggested) override;
    bool fileExists(const std::string& fileName) const override;
    form::Result writePdf(const std::string& fileName) override;
    /// From spoolerTimer: a PDF complete is renamed over its target and the form told.
    void lookAtSpooler();
    void showMessage(std::string_view caption, std::string_view text) override;
    bool ask(const form::Question& question) override;
    void setClipboard(std::string_view text, std::string_view html) override;

    Accessibility& m_accessibility;
    form::StatementForm m_form;
    StatementPages m_pages;
    /// How far the preview is scrolled down its pages and across, in its pixels.
    int m_scrolled = 0;
    int m_scrolledAcross = 0;
    form::PreviewZoom m_zoom;
    /// A wheel's turn short of a notch, in the wheel's units.
    int m_wheel = 0;
    std::array<HWND, form::statementFieldCount> m_labels{};  ///< by StatementField
    std::array<HWND, form::statementFieldCount> m_fields{};  ///< by StatementField
    std::array<HWND, form::statementButtons.size()> m_buttons{};
    std::array<bool, form::statementFieldCount> m_faulty{};
    HWND m_preview = nullptr;
    HWND m_tips = nullptr;
    HBRUSH m_faultyBrush = nullptr;
    /// The program's windows the dialog disabled while it shows, enabled again when it goes.
    std::vector<HWND> m_disabled;
    /// The window active when the dialog opened, which has the keyboard back when it closes.
    HWND m_opener = nullptr;
    KeyboardMemory m_keyboard;
    /// While the dialog writes a field itself: its EN_CHANGE is no edit of the user's.
    bool m_writing = false;
    /// hide() was called and handOver() has not run yet.
    bool m_handingOver = false;
    /// The PDF the spooler is writing: its temporary file (empty when none) and its target,
    /// and how often the temporary file was found still held.
    std::wstring m_partial;
    std::wstring m_target;
    int m_spoolerWaits = 0;
};

}  // namespace win32
