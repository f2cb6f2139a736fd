#include "calculator_window.h"

#include "clipboard.h"
#include "control_ids.h"
#include "keys.h"
#include "menus.h"
#include "resource.h"
#include "statement_dialog.h"
#include "utf.h"

#include "form/texts.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace win32 {
namespace {

using form::allBoxes;
using form::allFields;
using form::AmountBox;
using form::ControlId;
using form::PercentField;

static_assert(copyAllCommand == copyCommandBase + static_cast<int>(form::Copy::All),
              "Ctrl+Shift+C is the menus' 复制全部");

// Posted from the first WM_PAINT: what the first frame does not need comes after it.
constexpr UINT afterFirstPaintMessage = WM_APP + 1;

std::size_t index(AmountBox box) {
    return static_cast<std::size_t>(box);
}

std::size_t index(PercentField field) {
    return static_cast<std::size_t>(field);
}

// The locale's digit grouping and decimal separator, as the amount texts take them.
calc::NumberNotation userNotation() {
    calc::NumberNotation notation;
    wchar_t buffer[8];
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8) > 0) {
        notation.groupSeparator = toUtf8(buffer);
    }
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0) {
        notation.decimalSeparator = toUtf8(buffer);
    }
    return notation;
}

}  // namespace

CalculatorWindow* CalculatorWindow::create(HINSTANCE instance) {
    WNDCLASSEXW windowClassInfo{};
    windowClassInfo.cbSize = sizeof windowClassInfo;
    windowClassInfo.lpfnWndProc = windowProc;
    windowClassInfo.hInstance = instance;
    windowClassInfo.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClassInfo.hIconSm = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(VELQOR_ICON), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system colour of an active window's border, as the window's background.
    windowClassInfo.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_ACTIVEBORDER + 1);
    windowClassInfo.lpszClassName = windowClass;
    if (RegisterClassExW(&windowClassInfo) == 0) {
        return nullptr;
    }

    auto* calculator = new CalculatorWindow(instance);
    const std::wstring caption = toWide(form::texts::windowCaption);
    // Created at its size and place for the primary screen's resolution; a window that opens
    // on a screen of another resolution is laid out again on WM_DPICHANGED.
    const UINT dpi = dpiOf(nullptr);
    const RECT outer =
        outerRect(form::twipsToPixels(form::clientWidth, static_cast<int>(dpi)),
                  form::twipsToPixels(form::clientHeight, static_cast<int>(dpi)), dpi);
    const form::Point at = form::startUpPosition(
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), static_cast<int>(dpi));
    HWND window = CreateWindowExW(0, windowClass, caption.c_str(), calculatorStyle, at.x, at.y,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, instance, calculator);
    if (window == nullptr) {
        delete calculator;
        return nullptr;
    }
    return calculator;
}

CalculatorWindow::CalculatorWindow(HINSTANCE instance)
    : m_instance(instance),
      m_layout(instance),
      m_tips(instance, m_layout, m_form),
      m_colours(m_layout),
      m_form(static_cast<form::View&>(*this), userNotation()) {
    for (const AmountBox each : allBoxes) {
        m_colours.setBackground(each, m_form.box(each).background);
    }
    m_accelerators = makeAccelerators(form::KeyContext::Calculator, [](form::KeyAction action) {
        switch (action) {
            case form::KeyAction::CopyAllAmounts:
                return copyAllCommand;
            case form::KeyAction::OpenHistory:
                return historyCommand;
            case form::KeyAction::OpenStatement:
                return statementCommand;
            default:
                return 0;  // F10 is the system's own
        }
    });
}

CalculatorWindow::~CalculatorWindow() {
    DestroyAcceleratorTable(m_accelerators);
}

void CalculatorWindow::show(int showCommand) {
    ShowWindow(m_window, showCommand);
    SetFocus(control(form::firstFocus));
}

bool CalculatorWindow::preTranslate(MSG& message) {
    // The statement dialog is modal: the calculator's keys do not act while it has them.
    if (m_statement && m_statement->preTranslate(message)) {
        return true;
    }
    // The history's keys are its own (the key table's History rows, Ctrl+P among them).
    if (m_history && m_history->preTranslate(message)) {
        return true;
    }
    if ((message.hwnd == m_window || IsChild(m_window, message.hwnd) != 0) &&
        TranslateAcceleratorW(m_window, m_accelerators, &message) != 0) {
        return true;
    }
    return IsDialogMessageW(m_window, &message) != 0;
}

LRESULT CALLBACK CalculatorWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* calculator = static_cast<CalculatorWindow*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        calculator->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(calculator));
    }
    auto* calculator =
        reinterpret_cast<CalculatorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (calculator == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete calculator;
        PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return calculator->handle(message, wParam, lParam);
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            m_tips.attach(m_window);
            SetMenu(m_window, makeMenuBar());
            createControls();
            m_form.showMenuItems();
            return 0;
        case WM_PAINT:
            if (!m_painted) {
                m_painted = true;
                PostMessageW(m_window, afterFirstPaintMessage, 0, 0);
            }
            break;
        case afterFirstPaintMessage:
            afterFirstPaint();
            return 0;
        case WM_TIMER:
            if (wParam == settleTimer) {
                KillTimer(m_window, settleTimer);  // one-shot: restarted at the next recalculation
                m_form.settle();
                return 0;
            }
            if (wParam == announceTimer) {
                KillTimer(m_window, announceTimer);
                m_form.speak();
                return 0;
            }
            if (wParam == shortTipTimer) {
                m_tips.hideShortTip();
                return 0;
            }
            break;
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<LRESULT>(m_colours.colour(
                m_window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true));
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(m_colours.colour(
                m_window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false));
        case WM_CONTEXTMENU: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            HWND over = reinterpret_cast<HWND>(wParam);
            if (over == m_window && at.x != -1) {
                // A right click on a box's frame reaches the window: the box is found by place.
                POINT inClient = at;
                ScreenToClient(m_window, &inClient);
                over = ChildWindowFromPointEx(m_window, inClient, CWP_SKIPINVISIBLE);
            }
            contextMenu(over, at);
            return 0;
        }
        case WM_NOTIFY:
            if (m_tips.notify(*reinterpret_cast<NMHDR*>(lParam))) {
                return 0;
            }
            break;
        case WM_ACTIVATE:
            // The focus comes back to where it was when the window is activated again. No
            // fallback: at the first activation show() gives the first focus, once the window
            // has shown, as the start-up look has it.
            if (m_keyboard.activated(m_window, wParam, nullptr)) {
                return 0;
            }
            break;
        case WM_MENUSELECT:
            m_tips.menuSelected(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
            break;
        case WM_EXITMENULOOP:
            m_tips.menuSelected(0, 0, nullptr);
            break;
        case WM_DPICHANGED:
            m_layout.changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            m_tips.layOut();
            InvalidateRect(m_window, nullptr, TRUE);
            return 0;
        case WM_CLOSE:
            DestroyWindow(m_window);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void CalculatorWindow::createControls() {
    m_layout.create(m_window, m_accessibility);
    // Key releases are caught in the boxes and in the edit parts of the fields, and a paste
    // hands the reader all that was copied, as the Qt window does: "3000000⏎10000" is two
    // numbers, where the first line alone would calculate.
    for (const AmountBox each : allBoxes) {
        SetWindowSubclass(box(each), inputProc, 0, reinterpret_cast<DWORD_PTR>(this));
        pasteWholeTexts(box(each));
    }
    for (const PercentField each : allFields) {
        SetWindowSubclass(fieldEdit(each), inputProc, 0, reinterpret_cast<DWORD_PTR>(this));
        pasteWholeTexts(fieldEdit(each));
    }
    m_announcer = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(announcerId)),
                                  m_instance, nullptr);
    m_accessibility.makeLiveRegion(m_announcer);
    m_form.describe();
}

void CalculatorWindow::afterFirstPaint() {
    // The whole first frame, the controls' own paints included, before anything else.
    RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_tips.createWorkingTip();
}

LRESULT CALLBACK CalculatorWindow::inputProc(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<CalculatorWindow*>(self)->handleInput(control, message, wParam, lParam);
}

LRESULT CalculatorWindow::handleInput(HWND input, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::optional<AmountBox> amount = boxOf(input);
    switch (message) {
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
            if (amount) {
                amountChanged(*amount, false);
            } else {
                percentChanged();
            }
            return result;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A result box takes the focus by Tab alone, not from a click meant for its figures.
            if (amount && isReadOnly(input)) {
                return 0;
            }
            if (message == WM_LBUTTONDOWN && amount && GetFocus() != input) {
                const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
                if (m_form.selectsAllOnMouseFocus(*amount, toUtf8(windowText(input)))) {
                    SendMessageW(input, EM_SETSEL, 0, -1);
                }
                return result;
            }
            break;
        case WM_CONTEXTMENU:
            contextMenu(input, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_SETFOCUS:
            if (amount && isReadOnly(input)) {
                // Its figures are read, not edited: no caret.
                const LRESULT result = DefSubclassProc(input, message, wParam, lParam);
                HideCaret(input);
                return result;
            }
            break;
        case WM_ERASEBKGND:
            if (amount && isReadOnly(input)) {
                return 1;  // painted whole by WM_PAINT
            }
            break;
        case WM_PAINT:
            if (amount && isReadOnly(input)) {
                Colours::paintResultBox(input);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(input, inputProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(input, message, wParam, lParam);
}

void CalculatorWindow::setStayOnTop(bool on) {
    // Only the z-order changes: no move, no size, no activation, so the place, the figures and
    // the focus stay as they were.
    SetWindowPos(m_window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_form.setStaysOnTop(on);
    if (m_history) {
        m_history->calculatorStaysOnTopChanged(on);
    }
    // The check mark says what the window is, not what was asked for: Wine, for one, may leave
    // a window that has never shown a drop-down list below the topmost ones.
    CheckMenuItem(GetMenu(m_window), static_cast<UINT>(stayOnTopCommand),
                  UINT{MF_BYCOMMAND} | (isTopmost() ? UINT{MF_CHECKED} : UINT{MF_UNCHECKED}));
}

bool CalculatorWindow::isTopmost() const {
    return (GetWindowLongPtrW(m_window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void CalculatorWindow::command(int id, int code, HWND from) {
    if (from == nullptr) {  // a menu item or the accelerator
        switch (id) {
            case quitCommand:
                DestroyWindow(m_window);
                return;
            case helpCommand:
                MessageBoxW(m_window, toWide(form::texts::helpText).c_str(),
                            toWide(form::texts::appTitle).c_str(), MB_OK);
                return;
            case copyAllCommand:
                m_form.copy(form::Copy::All, AmountBox::Base);
                return;
            case historyCommand:
                showHistory();
                return;
            case statementCommand:
                openStatement();
                return;
            case stayOnTopCommand:
                setStayOnTop(!isTopmost());
                return;
            default:
                return;
        }
    }
    for (const form::AmountRow& row : form::amounts()) {
        if (id == controlId(row.button) && code == BN_CLICKED) {
            m_form.selectMode(row.mode);
            return;
        }
    }
    if (const std::optional<AmountBox> amount = boxOf(from)) {
        // A change by paste, undo or the edit menu recalculates as a key does; the window's
        // own writes do not.
        if (code == EN_CHANGE && !m_writing) {
            amountChanged(*amount, true);
        }
        return;
    }
    if (const std::optional<PercentField> field = fieldOf(from)) {
        if (code == CBN_EDITCHANGE && !m_writing) {
            percentChanged();
        } else if (code == CBN_KILLFOCUS) {
            m_form.fieldLeft(*field);
        } else if (code == CBN_SELCHANGE) {
            // The edit part still shows the previous text while the choice is reported.
            const LRESULT chosen = SendMessageW(from, CB_GETCURSEL, 0, 0);
            if (chosen != CB_ERR) {
                const LRESULT length =
                    SendMessageW(from, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0);
                std::wstring item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)), L'\0');
                SendMessageW(from, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                             reinterpret_cast<LPARAM>(item.data()));
                percentChanged(item, *field);
            }
        }
    }
}

CalculatorWindow::OnScreen CalculatorWindow::onScreen(std::optional<AmountBox> edited) const {
    OnScreen screen;
    for (const AmountBox each : allBoxes) {
        screen.boxes[index(each)] = toUtf8(windowText(box(each)));
        screen.readOnly[index(each)] = isReadOnly(box(each));
    }
    if (edited) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(box(*edited), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::wstring shown = windowText(box(*edited));
        screen.afterCaret = toUtf8(shown.substr(std::min<std::size_t>(end, shown.size())));
    }
    screen.fields = {toUtf8(windowText(control(ControlId::MarkupField))),
                     toUtf8(windowText(control(ControlId::ShareField)))};
    return screen;
}

form::ScreenTexts CalculatorWindow::OnScreen::texts() const {
    return {{boxes[0], boxes[1], boxes[2]}, fields[0], fields[1], readOnly, afterCaret};
}

void CalculatorWindow::amountChanged(AmountBox which, bool edited) {
    // Only right after an edit does the caret stand where the new text ends.
    const OnScreen screen = onScreen(edited ? std::optional(which) : std::nullopt);
    m_form.amountChanged(which, screen.texts());
}

void CalculatorWindow::percentChanged(std::optional<std::wstring> chosenItem,
                                      PercentField chosenIn) {
    OnScreen screen = onScreen();
    if (chosenItem) {
        screen.fields[index(chosenIn)] = toUtf8(*chosenItem);
    }
    m_form.percentChanged(screen.texts());
}

form::TimeOfDay CalculatorWindow::now() const {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wHour, time.wMinute, time.wSecond};
}

void CalculatorWindow::showHistory() {
    if (!m_history) {
        m_history = std::make_unique<HistoryWindow>(m_instance, m_window, m_form, m_accessibility);
    }
    m_history->open();
}

void CalculatorWindow::setFieldText(PercentField field, std::string_view text) {
    // The window's own write, not taken for typing.
    setText(control(form::fieldControl(field)), toWide(text));
}

void CalculatorWindow::restartSettleTimer() {
    SetTimer(m_window, settleTimer, static_cast<UINT>(form::settleDelayMs), nullptr);
}

void CalculatorWindow::restartAnnounceTimer() {
    SetTimer(m_window, announceTimer, static_cast<UINT>(form::announceDelayMs), nullptr);
}

void CalculatorWindow::showFieldStart(PercentField field) {
    HWND edit = fieldEdit(field);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

void CalculatorWindow::historySettled(form::Settled settled) {
    m_history->settled(settled);
}

void CalculatorWindow::historyCleared() {
    m_history->cleared();
}

void CalculatorWindow::setItemEnabled(form::Command command, bool enabled, std::string_view tip) {
    if (command != form::Command::Statement) {
        return;
    }
    EnableMenuItem(GetMenu(m_window), static_cast<UINT>(statementCommand),
                   UINT{MF_BYCOMMAND} | (enabled ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    m_tips.setStatementTip(tip);
}

void CalculatorWindow::openStatement() {
    const std::optional<calc::Working> working = m_form.openStatement();
    if (!working) {
        return;  // Ctrl+P without a result, while the item is disabled
    }
    if (!m_statement) {
        m_statement = std::make_unique<StatementDialog>(m_instance, m_window, userNotation(),
                                                        m_accessibility);
    }
    m_statement->open(*working);
}

void CalculatorWindow::setTyping(AmountBox which, form::Typing typing) {
    SendMessageW(box(which), EM_SETREADONLY, typing == form::Typing::ReadOnly ? TRUE : FALSE, 0);
}

void CalculatorWindow::setSunken(AmountBox which, bool sunken) {
    HWND handle = box(which);
    const LONG_PTR extended = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    const LONG_PTR wanted =
        sunken ? (extended | WS_EX_CLIENTEDGE) : (extended & ~LONG_PTR{WS_EX_CLIENTEDGE});
    if (wanted != extended) {
        SetWindowLongPtrW(handle, GWL_EXSTYLE, wanted);
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CalculatorWindow::setText(AmountBox which, std::string_view newText) {
    HWND handle = box(which);
    setText(handle, toWide(newText));
    // The caret after the text, where typing goes on (SetWindowText leaves it before).
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(handle));
    SendMessageW(handle, EM_SETSEL, length, static_cast<LPARAM>(length));
}

void CalculatorWindow::setFocus(AmountBox which) {
    // SetFocus would activate the calculator. A recall from 历史记录 leaves the keyboard in its
    // list, for the next row; the box gets it when the calculator is activated again.
    if (GetActiveWindow() != m_window) {
        m_keyboard.remember(box(which));
        return;
    }
    SetFocus(box(which));
}

void CalculatorWindow::setBackground(AmountBox which, form::Background background) {
    m_colours.setBackground(which, background);
    InvalidateRect(box(which), nullptr, TRUE);  // repainted in these colours
}

void CalculatorWindow::setMark(AmountBox which, form::Mark mark) {
    // The tip is asked for when it shows (CalculatorForm::tipOver).
    m_colours.setFaulty(which, mark.faulty);
    InvalidateRect(box(which), nullptr, TRUE);
}

void CalculatorWindow::setMark(PercentField field, form::Mark mark) {
    m_colours.setFaulty(field, mark.faulty);
    InvalidateRect(control(form::fieldControl(field)), nullptr, TRUE);
    InvalidateRect(fieldEdit(field), nullptr, TRUE);
}

void CalculatorWindow::setNote(std::string_view note) {
    setText(control(ControlId::Note), toWide(note));
}

void CalculatorWindow::hideWorkingTip() {
    m_tips.hideWorkingTip();
}

void CalculatorWindow::showShortTip(std::string_view tip) {
    m_tips.showShortTip(tip);
}

bool CalculatorWindow::screenReaderListens() const {
    // Without the property services no description reaches a screen reader.
    return m_accessibility.available();
}

void CalculatorWindow::describe(ControlId id, std::string_view description) {
    m_accessibility.setDescription(control(id), description);
}

void CalculatorWindow::setHoldsKnownAmount(calc::InputMode mode, bool holds) {
    m_accessibility.setChecked(control(form::amount(mode).button), holds);
}

void CalculatorWindow::announce(std::string_view announced) {
    m_accessibility.announce(m_announcer, announced);
}

bool CalculatorWindow::isReadOnly(HWND handle) const {
    return (GetWindowLongPtrW(handle, GWL_STYLE) & ES_READONLY) != 0;
}

void CalculatorWindow::setText(HWND handle, const std::wstring& newText) {
    m_writing = true;
    SetWindowTextW(handle, newText.c_str());
    m_writing = false;
    Accessibility::valueChanged(handle);
}

void CalculatorWindow::contextMenu(HWND over, POINT at) {
    const std::optional<AmountBox> amount = boxOf(over);
    if (!amount) {
        if (over != nullptr && over != m_window) {
            DefSubclassProc(over, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(over),
                            MAKELPARAM(at.x, at.y));
        }
        return;
    }
    if (at.x == -1 && at.y == -1) {  // from the keyboard: at the box
        RECT rect;
        GetWindowRect(over, &rect);
        at = {rect.left + 8, rect.bottom - 8};
    }
    if (const std::optional<form::Copy> chosen =
            runCopyMenu(m_window, over, at, m_form.copyMenu(*amount))) {
        m_form.copy(*chosen, *amount);
    }
}

void CalculatorWindow::forgetEdits(AmountBox which) {
    SendMessageW(box(which), EM_EMPTYUNDOBUFFER, 0, 0);
}

void CalculatorWindow::copyToClipboard(std::string_view utf8) {
    writeClipboard(m_window, utf8);
}

}  // namespace win32
