#include "menus.h"

#include "control_ids.h"
#include "utf.h"

#include "form/keys.h"
#include "form/texts.h"

#include <algorithm>
#include <array>
#include <string>

namespace win32 {
namespace {

// The edit commands of Windows' own menu for an edit box; they are its item ids too (undo is
// WM_UNDO in Windows' menu and EM_UNDO in Wine's).
constexpr std::array<UINT, 7> editCommands{WM_UNDO,  EM_UNDO,  WM_CUT,   WM_COPY,
                                           WM_PASTE, WM_CLEAR, EM_SETSEL};

bool isEditCommand(UINT id) {
    return std::find(editCommands.begin(), editCommands.end(), id) != editCommands.end();
}

// The menu Windows shows in an edit box (undo, cut, copy, paste, delete, select all, in the
// system's language), from user32's resources, set up for the box's state; the caller owns it.
// Items that only the edit box itself could carry out (reading order, input method) are left
// out. Null where user32 has no such menu.
HMENU systemEditMenu(HWND edit) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    HMENU bar = LoadMenuW(user32, MAKEINTRESOURCEW(1));
    if (bar == nullptr) {
        bar = LoadMenuW(user32, L"EDITMENU");  // Wine's name for it
    }
    if (bar == nullptr) {
        return nullptr;
    }
    HMENU menu = GetSubMenu(bar, 0);
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DestroyMenu(bar);
    if (menu == nullptr) {
        return nullptr;
    }
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        const bool separator =
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (!separator && !isEditCommand(id)) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
    }
    // No separator first, last or twice in a row once those are gone.
    bool previousSeparator = true;
    for (int i = 0; i < GetMenuItemCount(menu);) {
        const bool separator =
            (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (separator && (previousSeparator || i == GetMenuItemCount(menu) - 1)) {
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            continue;
        }
        previousSeparator = separator;
        ++i;
    }

    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selection = end > start;
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
    auto enable = [menu](UINT id, bool enabled) {
        EnableMenuItem(menu, id,
                       UINT{MF_BYCOMMAND} | (enabled ? UINT{MF_ENABLED} : UINT{MF_GRAYED}));
    };
    const bool canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    enable(WM_UNDO, canUndo);
    enable(EM_UNDO, canUndo);
    enable(WM_CUT, selection);
    enable(WM_COPY, selection);
    enable(WM_CLEAR, selection);
    enable(WM_PASTE, IsClipboardFormatAvailable(CF_UNICODETEXT) != 0);
    enable(EM_SETSEL, length > 0 && !(start == 0 && end == length));
    return menu;
}

}  // namespace

int commandId(form::Command command) {
    switch (command) {
        case form::Command::Statement:
            return statementCommand;
        case form::Command::Quit:
            return quitCommand;
        case form::Command::Help:
            return helpCommand;
        case form::Command::StayOnTop:
            return stayOnTopCommand;
        case form::Command::History:
            return historyCommand;
    }
    return quitCommand;
}

HMENU makeMenuBar() {
    HMENU bar = CreateMenu();
    for (const form::MenuRow& menu : form::menuBar()) {
        HMENU popup = CreatePopupMenu();
        for (const form::MenuItemRow& item : menu.items) {
            if (item.separatorBefore) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            }
            // The shortcut after a tab, where Windows aligns the shortcuts of a menu.
            const std::optional<form::Chord> chord = form::menuShortcut(item.command);
            const std::string text = chord ? std::string(item.text) + '\t' + form::chordText(*chord)
                                           : std::string(item.text);
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(commandId(item.command)),
                        toWide(text).c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), toWide(menu.text).c_str());
    }
    return bar;
}

std::optional<form::Copy> runCopyMenu(HWND window, HWND box, POINT at,
                                      const form::CopyMenu& entries) {
    // The known box's menu is Windows' own edit menu (undo, paste, select all…), whose 复制
    // copies the selection, with the copies added.
    HMENU menu = entries.editMenuFirst ? systemEditMenu(box) : nullptr;
    if (menu != nullptr) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
        menu = CreatePopupMenu();
        if (entries.editMenuFirst) {
            // Where user32 has no edit menu, its 复制 of the selection stands in for it.
            DWORD start = 0;
            DWORD end = 0;
            SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            AppendMenuW(menu, MF_STRING | (end > start ? 0u : UINT{MF_GRAYED}), WM_COPY,
                        toWide(form::texts::copyItem).c_str());
        }
    }
    for (const form::CopyEntry& entry : entries.entries) {
        AppendMenuW(menu, MF_STRING | (entry.enabled ? 0u : UINT{MF_GRAYED}),
                    static_cast<UINT_PTR>(copyCommandBase) + static_cast<UINT_PTR>(entry.copy),
                    toWide(entry.text).c_str());
    }
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr));
    DestroyMenu(menu);
    if (isEditCommand(static_cast<UINT>(chosen))) {
        // A paste, cut, undo or delete changes the text and so recalculates through EN_CHANGE.
        if (chosen == EM_SETSEL) {
            SendMessageW(box, EM_SETSEL, 0, -1);
        } else {
            SendMessageW(box, static_cast<UINT>(chosen), 0, 0);
        }
        return std::nullopt;
    }
    if (chosen >= copyCommandBase && chosen <= copyAllCommand) {
        return static_cast<form::Copy>(chosen - copyCommandBase);
    }
    return std::nullopt;
}

}  // namespace win32
