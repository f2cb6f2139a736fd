#pragma once

// The colours of the calculator window's controls: the amount boxes' and fields' as the form
// last gave them, answered to WM_CTLCOLOR*, and a result box's own paint.

#include "layout.h"

#include "form/view.h"

#include <windows.h>

#include <array>

namespace win32 {

/// What the boxes and fields are painted in, kept for their next paint.
class Colours {
public:
    explicit Colours(const Layout& layout);
    ~Colours();
    Colours(const Colours&) = delete;
    Colours& operator=(const Colours&) = delete;

    void setBackground(form::AmountBox box, form::Background background);
    void setFaulty(form::AmountBox box, bool faulty);
    void setFaulty(form::PercentField field, bool faulty);
    /// The answer to WM_CTLCOLOREDIT (editable) or WM_CTLCOLORSTATIC from a child of window:
    /// its colours set in dc, and the brush of its background.
    HBRUSH colour(HWND window, HDC dc, HWND from, bool editable) const;
    /// Paints a result box (WM_PAINT): a disabled box's look, which an edit does not draw.
    static void paintResultBox(HWND box);

private:
    const Layout& m_layout;
    HBRUSH m_highlight;
    HBRUSH m_faultyField;
    std::array<form::Background, 3> m_backgrounds{};
    std::array<bool, 3> m_faultyBoxes{};
    std::array<bool, 2> m_faultyFields{};
};

}  // namespace win32
