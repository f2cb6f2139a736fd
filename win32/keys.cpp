#include "keys.h"

#include <vector>

namespace win32 {
namespace {

bool held(int key) {
    return GetKeyState(key) < 0;
}

}  // namespace

std::optional<form::Chord> chordOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return std::nullopt;
    }
    form::Chord chord;
    chord.ctrl = held(VK_CONTROL);
    chord.shift = held(VK_SHIFT);
    chord.alt = held(VK_MENU);
    switch (message.wParam) {
        case VK_RETURN:
            chord.key = form::KeyName::Return;
            return chord;
        case VK_ESCAPE:
            chord.key = form::KeyName::Escape;
            return chord;
        case VK_TAB:
            chord.key = form::KeyName::Tab;
            return chord;
        case VK_F10:
            chord.key = form::KeyName::F10;
            return chord;
        case VK_OEM_PLUS:  // = without Shift, + with it
        case VK_ADD:
            chord.key = form::KeyName::Plus;
            return chord;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            chord.key = form::KeyName::Minus;
            return chord;
        case '0':
        case VK_NUMPAD0:
            chord.key = form::KeyName::Zero;
            return chord;
        default:
            break;
    }
    if (message.wParam >= 'A' && message.wParam <= 'Z') {
        chord.key = form::KeyName::Letter;
        chord.letter = static_cast<char>(message.wParam);
        return chord;
    }
    return std::nullopt;
}

HACCEL makeAccelerators(form::KeyContext context, int (*command)(form::KeyAction)) {
    std::vector<ACCEL> keys;
    for (const form::KeyRow& row : form::shortcuts(context)) {
        const int id = command(row.action);
        if (id == 0 || row.chord.key != form::KeyName::Letter) {
            continue;
        }
        BYTE flags = FVIRTKEY;
        flags |= row.chord.ctrl ? FCONTROL : 0;
        flags |= row.chord.shift ? FSHIFT : 0;
        flags |= row.chord.alt ? FALT : 0;
        keys.push_back({flags, static_cast<WORD>(row.chord.letter), static_cast<WORD>(id)});
    }
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

}  // namespace win32

namespace win32 {

bool KeyboardMemory::activated(HWND window, WPARAM wParam, HWND fallback) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus) != 0) {
            m_control = focus;
        }
        return false;
    }
    const bool usable = m_control != nullptr && IsWindow(m_control) != 0 &&
                        IsChild(window, m_control) != 0 && IsWindowVisible(m_control) != 0 &&
                        IsWindowEnabled(m_control) != 0;
    HWND target = usable ? m_control : fallback;
    if (target == nullptr) {
        return false;
    }
    SetFocus(target);
    return true;
}

}  // namespace win32
