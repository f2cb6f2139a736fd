#pragma once

// The Win32 ids of the window's controls and commands, shared with the test probe, which finds
// each control by its id.

#include "form/control_table.h"

#include <cstdint>

namespace win32 {

/// The window class; the window itself is found by its caption.
inline constexpr wchar_t windowClass[] = L"VelqorForm1";

/// A control's id: its row of the control table, from 100.
constexpr int controlId(form::ControlId id) {
    return 100 + static_cast<int>(id);
}

/// The live region through which a screen reader hears what a recalculation gave; its text is
/// what it says.
inline constexpr int announcerId = 99;

// Menu and accelerator commands.
inline constexpr int quitCommand = 1001;  // clear of IDOK and IDCANCEL, which Return and Esc send
inline constexpr int helpCommand = 1002;
/// The copy entries of a box's menu: this plus form::Copy (复制, 复制数字, 复制全部).
inline constexpr int copyCommandBase = 1003;
inline constexpr int copyAllCommand =
    1005;  // 复制全部 and Ctrl+Shift+C: copyCommandBase + Copy::All
inline constexpr int stayOnTopCommand = 1006;  // 总在最前
inline constexpr int historyCommand = 1007;    // 历史记录… and Ctrl+H
inline constexpr int statementCommand = 1008;  // 计算单… and Ctrl+P

/// The timer restarted at each recalculation, after which the figures settle.
inline constexpr std::uintptr_t settleTimer = 1;
/// The timer that takes the short tip by the boxes down again.
inline constexpr std::uintptr_t shortTipTimer = 2;
/// The timer restarted after each event while a result waits to be said to a screen reader.
inline constexpr std::uintptr_t announceTimer = 3;

// The history window's controls.
inline constexpr int historyListId = 201;
inline constexpr int copyRowsId = 202;      // 复制
inline constexpr int copyAllRowsId = 203;   // 复制全部
inline constexpr int clearHistoryId = 204;  // 清除

// The statement dialog's controls: the fields in the dialog's order, then the buttons.
inline constexpr int firstStatementFieldId = 301;
inline constexpr int printId = 311;           // 打印…
inline constexpr int exportPdfId = 312;       // 导出 PDF…
inline constexpr int copyStatementId = 313;   // 复制
inline constexpr int closeStatementId = 314;  // 关闭
inline constexpr int previewId = 320;

}  // namespace win32
