#pragma once

// The amount boxes' copy entries and Ctrl+Shift+C: what to copy comes from the logic, the
// clipboard is the toolkit's.

#include "form/calculator_form.h"

class QMenu;
class QPoint;
class QWidget;

namespace window {

/// Pops up the copy entries for box at globalPos, owned by parent. With editMenu (the known
/// box's own edit menu, whose 复制 copies the selection) the entries follow it and 复制 is not
/// repeated; otherwise the menu starts with 复制, the box's text as shown. Every entry is
/// disabled while there is no result.
void popUpCopyMenu(QWidget& parent, const form::CalculatorForm& form, form::AmountBox box,
                   const QPoint& globalPos, QMenu* editMenu);

/// Copies the three amounts (复制全部), or nothing while there is no result.
void copyAllAmounts(const form::CalculatorForm& form);

}  // namespace window
