#include "statement_dialog.h"

#include "clipboard.h"
#include "control_ids.h"
#include "keys.h"
#include "layout.h"
#include "statement_page.h"
#include "utf.h"

#include "form/control_table.h"
#include "form/texts.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#ifndef VELQOR_VERSION
#error "VELQOR_VERSION (the program's version, for the footnote) is set by win32/CMakeLists.txt"
#endif

namespace win32 {
namespace {

using form::StatementButton;
using form::StatementField;

// The order of the fields on screen. The same index i runs through this, m_labels, m_fields and
// the control ids, whereas form::StatementFields is indexed by the enum's value.
constexpr const auto& fieldOrder = form::statementFieldOrder;

// Field i has the id 301 + i, and printId is 311, so an eleventh field would collide with the
// print button.
constexpr int firstFieldId = firstStatementFieldId;
constexpr int copyId = copyStatementId;
constexpr int closeId = closeStatementId;

constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD dialogExStyle = WS_EX_DLGMODALFRAME;

/// Scrolls bar of window to `to`, kept in its range; the position it took.
int scrollTo(HWND window, int bar, int to) {
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &range);
    const int last = std::max(0, range.nMax - static_cast<int>(range.nPage) + 1);
    range.fMask = SIF_POS;
    range.nPos = std::clamp(to, 0, last);
    SetScrollInfo(window, bar, &range, TRUE);
    InvalidateRect(window, nullptr, FALSE);
    return range.nPos;
}

/// Where a scroll bar's message takes it from `now`, by lines of `line` and pages of `page`.
int scrolledBy(HWND window, int bar, WPARAM wParam, int now, int line, int page) {
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &range);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            return now - line;
        case SB_LINEDOWN:
            return now + line;
        case SB_PAGEUP:
            return now - page;
        case SB_PAGEDOWN:
            return now + page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return range.nTrackPos;
        default:
            return now;
    }
}

}  // namespace

StatementDialog::StatementDialog(HINSTANCE instance, HWND owner, calc::NumberNotation notation,
                                 Accessibility& accessibility)
    : OwnedWindow(instance, owner),
      m_accessibility(accessibility),
      m_form(*this, std::move(notation), VELQOR_VERSION) {}

StatementDialog::~StatementDialog() {
    if (!m_partial.empty()) {
        DeleteFileW(m_partial.c_str());  // a PDF the spooler had not finished: no partial file
    }
    if (m_faultyBrush != nullptr) {
        DeleteObject(m_faultyBrush);
    }
}

void StatementDialog::create() {
    registerClass(statementClass, ownedWindowProc<StatementDialog>);
    registerClass(previewClass, previewProc);

    // Laid out in twips at the calculator's resolution, then at its own screen's
    // (WM_DPICHANGED).
    m_dpi = dpiOf(m_owner);
    const RECT outer = frame();
    m_window = CreateWindowExW(dialogExStyle, statementClass,
                               toWide(form::texts::statementCaption).c_str(), dialogStyle, 0, 0,
                               outer.right - outer.left, outer.bottom - outer.top, m_owner, nullptr,
                               m_instance, this);
    if (m_window == nullptr) {
        return;
    }
    m_faultyBrush =
        CreateSolidBrush(RGB(form::faultyFieldBackground.red, form::faultyFieldBackground.green,
                             form::faultyFieldBackground.blue));
    // Tab follows the order of making: the fields, then the buttons. Each label comes just
    // before its field, which a screen reader then says as the field's name, and which its
    // mnemonic reaches through the dialog manager.
    for (const StatementField each : fieldOrder) {
        const auto i = static_cast<std::size_t>(each);
        m_labels[i] = CreateWindowExW(0, L"STATIC", toWide(form::fieldCaption(each)).c_str(),
                                      WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 0, 0, 0, m_window,
                                      nullptr, m_instance, nullptr);
        // 备注 wraps its lines at the field's width; the other fields scroll along one line.
        DWORD fieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        if (each == StatementField::Remarks) {
            fieldStyle |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
        } else {
            fieldStyle |= ES_AUTOHSCROLL;
        }
        m_fields[i] = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", L"", fieldStyle, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(firstFieldId + static_cast<int>(i))),
            m_instance, nullptr);
        m_accessibility.setName(m_fields[i], form::fieldLabel(each));
        SendMessageW(m_fields[i], EM_SETLIMITTEXT, 0, 0);  // no field cuts a paste
        if (each != StatementField::Remarks) {
            // A paste of several lines keeps every one, as the form joins them.
            pasteWholeTexts(m_fields[i],
                            [](std::string_view pasted) { return form::oneLine(pasted); });
        }
    }
    const std::array<int, form::statementButtons.size()> buttonIds{printId, exportPdfId, copyId,
                                                                   closeId};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = CreateWindowExW(
            0, L"BUTTON", toWide(form::buttonCaption(form::statementButtons[i])).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonIds[i])), m_instance, nullptr);
        m_accessibility.setName(m_buttons[i], form::buttonName(form::statementButtons[i]));
    }
    // The preview's text is the statement's, which a screen reader reads; its name says what
    // it is.
    m_preview = CreateWindowExW(
        0, previewClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, m_window,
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
    // A field's no-result tip, as the amount boxes show theirs.
    m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0, 0,
                             0, 0, m_window, nullptr, m_instance, nullptr);
    for (HWND each : m_fields) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_window;
        tool.uId = reinterpret_cast<UINT_PTR>(each);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    layOut();
}

RECT StatementDialog::frame() const {
    const form::StatementSizes sizes;
    const int previewWidth = pixels(sizes.previewWidth);
    RECT outer{0, 0,
               3 * pixels(sizes.margin) + pixels(sizes.labelWidth) + pixels(sizes.fieldWidth) +
                   previewWidth,
               2 * pixels(sizes.margin) + pixels(sizes.previewHeight)};
    AdjustWindowRectEx(&outer, dialogStyle, FALSE, dialogExStyle);
    return outer;
}

void StatementDialog::layOut() {
    const form::StatementSizes sizes;
    const int margin = pixels(sizes.margin);
    const int labelWidth = pixels(sizes.labelWidth);
    const int fieldWidth = pixels(sizes.fieldWidth);
    const int rowHeight = pixels(sizes.rowHeight);
    const int buttonWidth = pixels(sizes.buttonWidth);
    const int buttonHeight = pixels(sizes.buttonHeight);
    const int previewWidth = pixels(sizes.previewWidth);
    const int labelShift = pixels(60);  // the label's text level with the field's
    int top = margin;
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const int height = fieldOrder[i] == StatementField::Remarks
                               ? sizes.remarksLines * (rowHeight - labelShift)
                               : rowHeight;
        MoveWindow(m_labels[i], margin, top + labelShift, labelWidth, rowHeight - labelShift, TRUE);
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
    // The preview takes the client area the fields leave: its own size in a window of the
    // dialog's own size, less in one cut to the screen's work area, where it scrolls.
    RECT client{};
    GetClientRect(m_window, &client);
    const int previewLeft = 3 * margin + labelWidth + fieldWidth;
    MoveWindow(
        m_preview, previewLeft, margin,
        std::clamp(static_cast<int>(client.right) - previewLeft, 0, previewWidth),
        std::clamp(static_cast<int>(client.bottom) - 2 * margin, 0, pixels(sizes.previewHeight)),
        TRUE);
}

void StatementDialog::open(const calc::Working& working) {
    if (m_window == nullptr) {
        create();
        if (m_window == nullptr) {
            return;
        }
    }
    m_form.open(working);
}

std::size_t StatementDialog::fieldIndex(HWND control) const {
    return static_cast<std::size_t>(std::find(m_fields.begin(), m_fields.end(), control) -
                                    m_fields.begin());
}

form::StatementFocus StatementDialog::focusOf(HWND control) const {
    form::StatementFocus focus;
    if (const std::size_t i = fieldIndex(control); i < m_fields.size()) {
        focus.field = static_cast<StatementField>(i);
    }
    if (const auto at = std::find(m_buttons.begin(), m_buttons.end(), control);
        at != m_buttons.end()) {
        focus.button = form::statementButtons[static_cast<std::size_t>(at - m_buttons.begin())];
    }
    return focus;
}

void StatementDialog::setFieldText(StatementField field, std::string_view text) {
    m_writing = true;
    SetWindowTextW(m_fields[static_cast<std::size_t>(field)], toWideLines(text).c_str());
    m_writing = false;
}

void StatementDialog::setFieldMark(StatementField field, form::Mark mark) {
    const auto i = static_cast<std::size_t>(field);
    std::wstring tip = toWide(mark.tip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_fields[i]);
    tool.lpszText = tip.data();
    SendMessageW(m_tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    if (m_faulty[i] != mark.faulty) {
        m_faulty[i] = mark.faulty;
        InvalidateRect(m_fields[i], nullptr, TRUE);
    }
}

void StatementDialog::setButtonEnabled(StatementButton button, bool enabled) {
    EnableWindow(m_buttons[static_cast<std::size_t>(button)], enabled ? TRUE : FALSE);
}

void StatementDialog::showStatement(const form::Statement& statement, std::string_view text) {
    m_pages = drawStatement(statement);
    SetWindowTextW(m_preview, toWideLines(text).c_str());
    setPreviewRange();
    InvalidateRect(m_preview, nullptr, TRUE);
}

form::StatementPlace StatementDialog::place() const {
    const auto rect = [](const RECT& r) {
        return form::ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    RECT calculator{};
    GetWindowRect(m_owner, &calculator);
    RECT dialog{};
    GetWindowRect(m_window, &dialog);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_owner, MONITOR_DEFAULTTONEAREST), &monitor);
    return {rect(calculator), rect(dialog), rect(monitor.rcWork)};
}

void StatementDialog::showAt(form::ScreenRect frame) {
    handOver();  // a close still waiting: its windows enabled before they are counted again
    // Modal over every window of the program, as a modal dialog is over its owner: neither the
    // calculator nor the history can change the figures behind it.
    // The keyboard goes back where it came from when the dialog closes: the history, for
    // Ctrl+P there, else the calculator.
    m_opener = GetActiveWindow();
    m_disabled.clear();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto* self = reinterpret_cast<StatementDialog*>(context);
            if (window != self->m_window && IsWindowVisible(window) && IsWindowEnabled(window) &&
                GetParent(window) == nullptr) {
                self->m_disabled.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    if (std::find(m_disabled.begin(), m_disabled.end(), m_owner) == m_disabled.end() &&
        IsWindowEnabled(m_owner)) {
        m_disabled.push_back(m_owner);
    }
    for (HWND each : m_disabled) {
        EnableWindow(each, FALSE);
    }
    // Cut to the work area, the preview shrinking and scrolling (layOut on WM_SIZE).
    SetWindowPos(m_window, HWND_TOP, frame.left, frame.top, frame.width, frame.height, 0);
    ShowWindow(m_window, SW_SHOW);
    SetForegroundWindow(m_window);
}

void StatementDialog::hide() {
    if (!m_handingOver) {
        m_handingOver = true;
        PostMessageW(m_window, handOverMessage, 0, 0);
    }
}

void StatementDialog::handOver() {
    if (!m_handingOver) {
        return;
    }
    m_handingOver = false;
    // The windows enabled and the calculator activated before this window goes, so that the
    // system has no other program's window to activate in between.
    for (HWND each : m_disabled) {
        if (IsWindow(each)) {
            EnableWindow(each, TRUE);
        }
    }
    m_disabled.clear();
    const bool backToOpener = m_opener != nullptr && m_opener != m_window &&
                              IsWindow(m_opener) != 0 && IsWindowVisible(m_opener) != 0;
    SetForegroundWindow(backToOpener ? m_opener : m_owner);
    ShowWindow(m_window, SW_HIDE);
}

void StatementDialog::focusField(StatementField field) {
    SetFocus(m_fields[static_cast<std::size_t>(field)]);
}

form::Date StatementDialog::today() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

double StatementDialog::previewZoom() const {
    RECT area{};
    GetClientRect(m_preview, &area);
    HDC screen = GetDC(m_preview);
    const double pixelsPerPoint = GetDeviceCaps(screen, LOGPIXELSX) / 72.0;
    ReleaseDC(m_preview, screen);
    return m_zoom.factor(form::PreviewZoom::fittingFactor(
        area.right, pixels(form::StatementSizes{}.margin), pixelsPerPoint));
}

SIZE StatementDialog::previewPage() const {
    HDC screen = GetDC(m_preview);
    const double pixels = previewZoom() * GetDeviceCaps(screen, LOGPIXELSX) / 72.0;
    ReleaseDC(m_preview, screen);
    return {static_cast<LONG>(std::lround(form::pageWidth * pixels)),
            static_cast<LONG>(std::lround(form::pageHeight * pixels))};
}

void StatementDialog::paintPreview(HDC dc, const RECT& area) const {
    const int margin = pixels(form::StatementSizes{}.margin);
    // The pages as they will print, white with a frame, at the preview's zoom, one under the
    // other with a gap, from where the preview is scrolled to; centred when narrower than it.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    const SIZE page = previewPage();
    const int left =
        std::max(margin, static_cast<int>(area.right - page.cx) / 2) - m_scrolledAcross;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, m_pages.count()); ++i) {
        RECT paper{left, margin + static_cast<int>(i) * (page.cy + margin) - m_scrolled,
                   left + page.cx, 0};
        paper.bottom = paper.top + page.cy;
        if (paper.bottom < area.top || paper.top > area.bottom) {
            continue;
        }
        FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FrameRect(dc, &paper, GetSysColorBrush(COLOR_BTNSHADOW));
        if (i < m_pages.count()) {
            playStatement(dc, m_pages.page(i), paper);
        }
    }
}

void StatementDialog::setPreviewRange() {
    const int margin = pixels(form::StatementSizes{}.margin);
    RECT area{};
    GetClientRect(m_preview, &area);
    const SIZE page = previewPage();
    const int pages = static_cast<int>(std::max<std::size_t>(1, m_pages.count()));
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_PAGE;
    range.nMax = pages * (page.cy + margin) + margin - 1;
    range.nPage = static_cast<UINT>(area.bottom);
    SetScrollInfo(m_preview, SB_VERT, &range, TRUE);
    range.nMax = page.cx + 2 * margin - 1;
    range.nPage = static_cast<UINT>(area.right);
    SetScrollInfo(m_preview, SB_HORZ, &range, TRUE);
    SetPropW(m_preview, previewPageWidthProperty,
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(page.cx)));
    scrollPreview(m_scrolled);
    scrollPreviewAcross(m_scrolledAcross);
}

void StatementDialog::scrollPreview(int to) {
    m_scrolled = scrollTo(m_preview, SB_VERT, to);
}

void StatementDialog::scrollPreviewAcross(int to) {
    m_scrolledAcross = scrollTo(m_preview, SB_HORZ, to);
}

bool StatementDialog::zoomKey(const MSG& message) {
    RECT area{};
    GetClientRect(m_preview, &area);
    HDC screen = GetDC(m_preview);
    const double fitting =
        form::PreviewZoom::fittingFactor(area.right, pixels(form::StatementSizes{}.margin),
                                         GetDeviceCaps(screen, LOGPIXELSX) / 72.0);
    ReleaseDC(m_preview, screen);
    if (message.message == WM_MOUSEWHEEL && (GET_KEYSTATE_WPARAM(message.wParam) & MK_CONTROL)) {
        m_wheel += GET_WHEEL_DELTA_WPARAM(message.wParam);
        const int notches = m_wheel / WHEEL_DELTA;
        m_wheel -= notches * WHEEL_DELTA;
        m_zoom.wheel(notches, fitting);
    } else if (const std::optional<form::Chord> chord = chordOf(message);
               chord && message.message == WM_KEYDOWN) {
        // The keys of the key table; Shift may be held for + on the main keys.
        form::Chord unshifted = *chord;
        unshifted.shift = false;
        const bool plus = chord->key == form::KeyName::Plus;
        const form::KeyAction action =
            form::keyAction(form::KeyContext::Statement, plus ? unshifted : *chord,
                            form::KeyPlace::Anywhere)
                .value_or(form::KeyAction::OwnKey);
        if (!m_zoom.take(action, fitting)) {
            return false;
        }
    } else {
        return false;
    }
    setPreviewRange();
    InvalidateRect(m_preview, nullptr, TRUE);
    return true;
}

LRESULT StatementDialog::previewMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    RECT area{};
    GetClientRect(m_preview, &area);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_preview, &paint);
            paintPreview(dc, area);
            EndPaint(m_preview, &paint);
            return 0;
        }
        case WM_SIZE:
            setPreviewRange();
            return 0;
        case WM_MOUSEWHEEL:
            scrollPreview(m_scrolled -
                          GET_WHEEL_DELTA_WPARAM(wParam) * area.bottom / 4 / WHEEL_DELTA);
            return 0;
        case WM_VSCROLL:
            scrollPreview(
                scrolledBy(m_preview, SB_VERT, wParam, m_scrolled, area.bottom / 10, area.bottom));
            return 0;
        case WM_HSCROLL:
            scrollPreviewAcross(scrolledBy(m_preview, SB_HORZ, wParam, m_scrolledAcross,
                                           area.right / 10, area.right));
            return 0;
        default:
            return DefWindowProcW(m_preview, message, wParam, lParam);
    }
}

void StatementDialog::setClipboard(std::string_view text, std::string_view html) {
    writeClipboard(m_window, text, clipboardHtml(std::string(html)));
}

bool StatementDialog::preTranslate(MSG& message) {
    if (m_window == nullptr || !IsWindowVisible(m_window) ||
        (message.hwnd != m_window && !IsChild(m_window, message.hwnd))) {
        return false;
    }
    if (zoomKey(message)) {
        return true;
    }
    // Return and Tab in 备注, as the key table has them: a new line there (its ES_WANTRETURN),
    // and the next field rather than a tab. Return and Escape elsewhere come from the dialog
    // manager as IDOK and IDCANCEL; Alt with a letter is its too, by the captions' mnemonics.
    HWND remarks = m_fields[static_cast<std::size_t>(StatementField::Remarks)];
    if (const std::optional<form::Chord> chord = chordOf(message);
        chord && message.message == WM_KEYDOWN && message.hwnd == remarks) {
        const std::optional<form::KeyAction> action = m_form.key(*chord, focusOf(remarks));
        if (action == form::KeyAction::OwnKey) {
            return false;
        }
        if (action == form::KeyAction::NextControl || action == form::KeyAction::PreviousControl) {
            SetFocus(
                GetNextDlgTabItem(m_window, remarks, action == form::KeyAction::PreviousControl));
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
    auto* self = reinterpret_cast<StatementDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->m_preview == window) {
        return self->previewMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT StatementDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            m_form.close();
            return 0;
        case handOverMessage:
            handOver();
            return 0;
        case WM_SIZE:
            layOut();
            return 0;
        case WM_DPICHANGED:
            // On a screen of another resolution: the font and every control's place for it.
            changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            layOut();
            setPreviewRange();
            InvalidateRect(m_window, nullptr, TRUE);
            return 0;
        case WM_ACTIVATE:
            // Back from a message box, the printer's or the file's dialog or another program: to
            // the control that had the keys, not the dialog's frame.
            if (m_keyboard.activated(
                    m_window, wParam,
                    m_fields[static_cast<std::size_t>(form::statementFieldOrder.front())])) {
                return 0;
            }
            break;
        case WM_TIMER:
            if (wParam == spoolerTimer) {
                lookAtSpooler();
                return 0;
            }
            break;
        case WM_NEXTDLGCTL:
            // The dialog manager moves the focus so for a label's mnemonic; only a dialog's own
            // procedure would do it.
            SetFocus(LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                         : GetNextDlgTabItem(m_window, GetFocus(), wParam != 0));
            return 0;
        case WM_CTLCOLOREDIT: {
            const std::size_t i = fieldIndex(reinterpret_cast<HWND>(lParam));
            if (i < m_fields.size() && m_faulty[i]) {
                auto* dc = reinterpret_cast<HDC>(wParam);
                SetBkColor(dc,
                           RGB(form::faultyFieldBackground.red, form::faultyFieldBackground.green,
                               form::faultyFieldBackground.blue));
                return reinterpret_cast<LRESULT>(m_faultyBrush);
            }
            break;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= firstFieldId && id < firstFieldId + static_cast<int>(fieldOrder.size()) &&
                HIWORD(wParam) == EN_CHANGE) {
                if (!m_writing) {
                    HWND field = reinterpret_cast<HWND>(lParam);
                    const int length = GetWindowTextLengthW(field);
                    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
                    text.resize(
                        static_cast<std::size_t>(GetWindowTextW(field, text.data(), length + 1)));
                    // the preview follows every key
                    m_form.edited(static_cast<StatementField>(id - firstFieldId), toUtf8(text));
                }
                return 0;
            }
            switch (id) {
                case IDOK:  // Return, as the dialog manager reports it
                    m_form.key({form::KeyName::Return}, focusOf(GetFocus()));
                    return 0;
                case IDCANCEL:  // Escape
                    m_form.key({form::KeyName::Escape}, focusOf(GetFocus()));
                    return 0;
                case printId:
                    m_form.press(StatementButton::Print);
                    return 0;
                case exportPdfId:
                    m_form.press(StatementButton::ExportPdf);
                    return 0;
                case copyId:
                    m_form.press(StatementButton::Copy);
                    return 0;
                case closeId:
                    m_form.press(StatementButton::Close);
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
