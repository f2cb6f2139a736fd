#include "tips.h"

#include "control_ids.h"

#include <commctrl.h>

namespace win32 {
namespace {

using form::allBoxes;
using form::AmountBox;
using form::PercentField;

// The amount boxes are tools by their rectangle on the window too, for the pointer that rests
// on a box's edge outside its client area; these ids name those tools.
constexpr UINT_PTR boxRectTool = 1;
// The short tip's tool.
constexpr UINT_PTR shortTipTool = 1;

// A tracking tooltip of window with one tool, for a tip the window places itself.
HWND trackingTip(HWND window, HINSTANCE instance, DWORD style, UINT_PTR toolId) {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               instance, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = window;
    tool.uId = toolId;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return tip;
}

// Shows a tracking tip with text at a point on the screen.
void trackAt(HWND tip, HWND window, UINT_PTR toolId, std::wstring& text, POINT at) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = toolId;
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void untrack(HWND tip, HWND window, UINT_PTR toolId) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = toolId;
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void Tips::createWorkingTip() {
    m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window,
                             nullptr, m_instance, nullptr);
    // Multi-line: the working has one step a line. Shown for as long as the pointer rests.
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, m_layout.pixels(9000));
    SendMessageW(m_tips, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
    auto addTool = [this](HWND owner, UINT flags, UINT_PTR id) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = flags | TTF_SUBCLASS;
        tool.hwnd = m_window;
        tool.uId = id;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        if ((flags & TTF_IDISHWND) == 0) {
            tool.hwnd = owner;
            // The box's rectangle on the window, for the pointer on the box's edge.
            GetWindowRect(m_layout.box(allBoxes[id - boxRectTool]), &tool.rect);
            MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&tool.rect), 2);
        }
        SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
        addTool(nullptr, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(m_layout.box(allBoxes[i])));
        addTool(m_window, 0, boxRectTool + i);
    }
    for (const PercentField each : form::allFields) {
        addTool(nullptr, TTF_IDISHWND, reinterpret_cast<UINT_PTR>(m_layout.fieldEdit(each)));
    }
}

void Tips::layOut() {
    if (m_tips == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_window;
        tool.uId = boxRectTool + i;
        GetWindowRect(m_layout.box(allBoxes[i]), &tool.rect);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&tool.rect), 2);
        SendMessageW(m_tips, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, m_layout.pixels(9000));
}

bool Tips::notify(NMHDR& header) {
    if (m_tips == nullptr || header.hwndFrom != m_tips || header.code != TTN_GETDISPINFOW) {
        return false;
    }
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
    const bool byHandle = (info.uFlags & TTF_IDISHWND) != 0;
    m_tipText = tipFor(byHandle ? reinterpret_cast<HWND>(header.idFrom) : m_window, header.idFrom);
    info.lpszText = m_tipText.data();
    return true;
}

void Tips::hideWorkingTip() {
    // Redrawing the tip would keep its old text under Wine, which does not ask for it again.
    SendMessageW(m_tips, TTM_POP, 0, 0);
}

void Tips::showShortTip(std::string_view tip) {
    if (m_shortTip == nullptr) {
        m_shortTip = trackingTip(m_window, m_instance, WS_POPUP | TTS_NOPREFIX, shortTipTool);
    }
    m_shortTipText = toWideLines(tip);
    RECT lowest{};
    GetWindowRect(m_layout.box(form::shortTipBelow), &lowest);
    trackAt(m_shortTip, m_window, shortTipTool, m_shortTipText, {lowest.left, lowest.bottom});
    SetTimer(m_window, shortTipTimer, static_cast<UINT>(form::shortTipMs), nullptr);
}

void Tips::hideShortTip() {
    KillTimer(m_window, shortTipTimer);
    untrack(m_shortTip, m_window, shortTipTool);
}

void Tips::menuSelected(UINT item, UINT flags, HMENU menu) {
    // A menu item has no tooltip of its own: the statement item's tip is shown beside it,
    // while it is highlighted, by a tracking tooltip.
    const bool showTip = menu != nullptr && (flags & MF_POPUP) == 0 && item == statementCommand &&
                         !m_statementTip.empty();
    if (m_menuTip == nullptr) {
        if (!showTip) {
            return;
        }
        m_menuTip = trackingTip(m_window, m_instance, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0);
    }
    if (!showTip) {
        untrack(m_menuTip, m_window, 0);
        return;
    }
    RECT at{};
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (GetMenuItemID(menu, position) == item) {
            GetMenuItemRect(m_window, menu, static_cast<UINT>(position), &at);
        }
    }
    trackAt(m_menuTip, m_window, 0, m_statementTip, {at.right + 4, at.top});
}

std::wstring Tips::tipFor(HWND tool, UINT_PTR toolId) const {
    std::optional<AmountBox> amount = m_layout.boxOf(tool);
    if (tool == m_window && toolId >= boxRectTool && toolId < boxRectTool + allBoxes.size()) {
        amount = allBoxes[toolId - boxRectTool];
    }
    if (amount) {
        return toWideLines(m_form.tipOver(*amount));
    }
    if (const std::optional<PercentField> field = m_layout.fieldOf(tool)) {
        // Whether the number is wider than the room the edit part has for it.
        HWND edit = m_layout.fieldEdit(*field);
        const std::wstring shown = windowText(edit);
        RECT room{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
        HDC dc = GetDC(edit);
        HGDIOBJ oldFont =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        SelectObject(dc, oldFont);
        ReleaseDC(edit, dc);
        return toWideLines(
            m_form.fieldTipOver(*field, toUtf8(shown), extent.cx > room.right - room.left));
    }
    return {};
}

}  // namespace win32
