#include "owned_window.h"

#include "form/control_table.h"

namespace win32 {

OwnedWindow::~OwnedWindow() {
    if (m_window != nullptr && IsWindow(m_window)) {
        // What comes while it goes is no longer the owner's, which is half gone by now.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_font != nullptr) {
        DeleteObject(m_font);
    }
}

void OwnedWindow::registerClass(const wchar_t* name, WNDPROC procedure) const {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = m_instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HFONT OwnedWindow::font() {
    if (m_font == nullptr) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // The system's font is for the system's resolution; the window's may differ.
        HDC screen = GetDC(nullptr);
        const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(m_dpi), systemDpi);
        m_font = CreateFontIndirectW(&metrics.lfMessageFont);
    }
    return m_font;
}

int OwnedWindow::pixels(int twips) const {
    return form::twipsToPixels(twips, static_cast<int>(m_dpi));
}

void OwnedWindow::changeDpi(UINT dpi, const RECT& suggested) {
    m_dpi = dpi;
    HFONT old = m_font;
    m_font = nullptr;
    HFONT now = font();
    for (HWND child = GetWindow(m_window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(now), TRUE);
    }
    if (old != nullptr) {
        DeleteObject(old);
    }
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32
