#include "colours.h"

namespace win32 {
namespace {

COLORREF colourRef(form::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

std::size_t index(form::AmountBox box) {
    return static_cast<std::size_t>(box);
}

std::size_t index(form::PercentField field) {
    return static_cast<std::size_t>(field);
}

}  // namespace

Colours::Colours(const Layout& layout)
    : m_layout(layout),
      m_highlight(CreateSolidBrush(colourRef(form::highlightColour))),
      m_faultyField(CreateSolidBrush(colourRef(form::faultyFieldBackground))) {}

Colours::~Colours() {
    DeleteObject(m_highlight);
    DeleteObject(m_faultyField);
}

void Colours::setBackground(form::AmountBox box, form::Background background) {
    m_backgrounds[index(box)] = background;
}

void Colours::setFaulty(form::AmountBox box, bool faulty) {
    m_faultyBoxes[index(box)] = faulty;
}

void Colours::setFaulty(form::PercentField field, bool faulty) {
    m_faultyFields[index(field)] = faulty;
}

void Colours::paintResultBox(HWND box) {
    // A result box has a disabled box's look: the figures in the readable dark grey on the
    // window colour, and no selection; an edit would draw them in the text colour.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(box, &paint);
    RECT client;
    GetClientRect(box, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    RECT textRect = client;
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&textRect));
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourRef(form::disabledAmountText));
    const std::wstring shown = windowText(box);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &textRect,
              DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    EndPaint(box, &paint);
}

HBRUSH Colours::colour(HWND window, HDC dc, HWND from, bool editable) const {
    if (const std::optional<form::AmountBox> amount = m_layout.boxOf(from)) {
        const bool known = m_backgrounds[index(*amount)] == form::Background::Highlight;
        SetTextColor(dc, m_faultyBoxes[index(*amount)] ? colourRef(form::faultyAmountText)
                         : editable                    ? GetSysColor(COLOR_WINDOWTEXT)
                                                       : colourRef(form::disabledAmountText));
        SetBkColor(dc, known ? colourRef(form::highlightColour) : GetSysColor(COLOR_WINDOW));
        return known ? m_highlight : GetSysColorBrush(COLOR_WINDOW);
    }
    if (const std::optional<form::PercentField> field = m_layout.fieldOf(from)) {
        if (m_faultyFields[index(*field)]) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, colourRef(form::faultyFieldBackground));
            return m_faultyField;
        }
        return reinterpret_cast<HBRUSH>(
            DefWindowProcW(window, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                           reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from)));
    }
    // Labels and the picture stand on the window's own background.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_ACTIVEBORDER));
    return GetSysColorBrush(COLOR_ACTIVEBORDER);
}

}  // namespace win32
