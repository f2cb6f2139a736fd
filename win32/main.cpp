#include "calculator_window.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCmd) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The accessibility property service is a COM object of this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    win32::CalculatorWindow* calculator = win32::CalculatorWindow::create(instance);
    if (calculator == nullptr) {
        return 1;
    }
    HWND window = calculator->handle();
    calculator->show(showCmd);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The window object ends with its window, before the last messages arrive.
        if (IsWindow(window) && calculator->preTranslate(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return static_cast<int>(message.wParam);
}
