#pragma once

// The calculator window's three kinds of tooltip: the working or no-result tip over the boxes
// and fields, asked of the form when the pointer rests; the short tip below the boxes, which
// goes by itself; and the tip beside a highlighted menu item, which a menu item lacks.

#include "layout.h"
#include "utf.h"

#include "form/calculator_form.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

/// The tooltips of the calculator window, whose texts the form gives.
class Tips {
public:
    Tips(HINSTANCE instance, const Layout& layout, const form::CalculatorForm& form)
        : m_instance(instance), m_layout(layout), m_form(form) {}
    Tips(const Tips&) = delete;
    Tips& operator=(const Tips&) = delete;

    /// The window whose tips these are, once it exists.
    void attach(HWND window) { m_window = window; }
    /// Makes the tip over the boxes and fields; what the first frame does not need.
    void createWorkingTip();
    /// The boxes moved or the resolution changed: the tools follow.
    void layOut();
    /// Answers the tip's request for its text (TTN_GETDISPINFO); false for another's notice.
    bool notify(NMHDR& header);
    /// Takes the tip over the boxes down, so that the next rest asks for the new text.
    void hideWorkingTip();

    /// Shows tip (UTF-8) below the lowest box for form::shortTipMs (shortTipTimer).
    void showShortTip(std::string_view tip);
    /// The short tip's time is up (shortTipTimer).
    void hideShortTip();

    /// The tip (UTF-8) beside the statement item, empty for none.
    void setStatementTip(std::string_view tip) { m_statementTip = toWide(tip); }
    /// A menu item was highlighted (WM_MENUSELECT), or the menus closed (menu null): the
    /// statement item shows its tip beside it.
    void menuSelected(UINT item, UINT flags, HMENU menu);

private:
    std::wstring tipFor(HWND tool, UINT_PTR toolId) const;

    HINSTANCE m_instance;
    const Layout& m_layout;
    const form::CalculatorForm& m_form;
    HWND m_window = nullptr;
    HWND m_tips = nullptr;
    std::wstring m_tipText;  // what a tooltip asked for lives until the next request
    /// The short tip by the boxes, made when first shown, and its text.
    HWND m_shortTip = nullptr;
    std::wstring m_shortTipText;
    /// The tip of the statement item while it is disabled, and the tooltip that shows it.
    std::wstring m_statementTip;
    HWND m_menuTip = nullptr;
};

}  // namespace win32
