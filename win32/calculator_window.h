#pragma once

// The calculator window with standard Win32 controls. It creates the controls from the control
// table, hands every event to form::CalculatorForm and applies the changes it hands back; what
// the window shows is decided there.

#include "accessibility.h"

#include "form/calculator_form.h"
#include "form/control_table.h"

#include <windows.h>

#include <array>
#include <string>

namespace win32 {

class CalculatorWindow {
public:
    /// Creates the window at its start-up place, hidden. Returns nullptr on failure.
    static CalculatorWindow* create(HINSTANCE instance);

    HWND handle() const { return m_window; }
    /// Shows the window with the focus in the first control of the Tab order.
    void show(int showCommand);
    /// Handles Tab, Return and the accelerators for the window; true when the message was used.
    bool preTranslate(MSG& message);

private:
    explicit CalculatorWindow(HINSTANCE instance);
    ~CalculatorWindow();

    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK inputProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleInput(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void createMenus();
    void createTips();
    void layOut();
    void makeFonts();
    int pixels(int twips) const;

    HWND control(form::ControlId id) const { return m_controls[static_cast<std::size_t>(id)]; }
    HWND box(form::AmountBox box) const;
    HWND fieldEdit(form::PercentField field) const;
    std::optional<form::AmountBox> boxOf(HWND control) const;
    std::optional<form::PercentField> fieldOf(HWND control) const;

    // Events, forwarded to the form.
    void command(int id, int code, HWND from);
    /// The texts an event hands to the logic, as UTF-8 that lives as long as this.
    struct OnScreen {
        std::array<std::string, 3> boxes;
        std::array<std::string, 2> fields;  ///< the markup, then the share
        form::ScreenTexts texts() const;
    };
    OnScreen onScreen() const;
    void amountChanged(form::AmountBox box);
    void percentChanged(std::optional<std::wstring> chosenItem = {},
                        form::PercentField chosenIn = form::PercentField::Markup);
    void contextMenu(HWND over, POINT at);

    /// Applies what one event changed, in the order a mode switch takes its steps, writing the
    /// box texts in the order given.
    void apply(const form::Changes& changes);
    /// The sunken or the flat look of an amount box, as the logic says.
    void applyFrame(form::AmountBox box);
    /// Tells a screen reader what the form says beyond the texts: descriptions, states.
    void describe();
    void setText(HWND control, const std::wstring& text);
    std::wstring text(HWND control) const;
    void copy(const std::string& utf8);
    void paintDisabledBox(HWND control);
    HBRUSH colour(HDC dc, HWND control, bool editable);
    void onDpiChanged(UINT dpi, const RECT& suggested);
    std::wstring tipFor(HWND control, UINT_PTR toolId) const;

    HINSTANCE m_instance;
    HWND m_window = nullptr;
    HWND m_tips = nullptr;
    /// A live region of no size, through which a screen reader says what a recalculation gave.
    HWND m_announcer = nullptr;
    HACCEL m_accelerators = nullptr;
    std::array<HWND, form::controlCount> m_controls{};
    std::array<HFONT, 3> m_fonts{};  // by form::Face
    HICON m_logo = nullptr;
    HBRUSH m_highlight = nullptr;
    HBRUSH m_faultyField = nullptr;
    UINT m_dpi = 96;
    HWND m_focusOnDeactivate = nullptr;
    /// Set while the window writes a box itself, so that its own write is not taken for an edit.
    bool m_writing = false;
    mutable std::wstring m_tipText;  // what a tooltip asked for lives until the next request
    Accessibility m_accessibility;
    form::CalculatorForm m_form;
};

}  // namespace win32
