#pragma once

// The amount boxes' copy entries and Ctrl+Shift+C: which entries and what they copy come from
// the logic, the menu is the toolkit's; the copy reaches the clipboard through the window's
// form::View like every other output.

#include "form/calculator_form.h"

class QLineEdit;
class QPoint;
class QWidget;

namespace window {

/// Pops up box's context menu (form::CalculatorForm::copyMenu) at globalPos, owned by parent:
/// the known box's own edit menu first when the logic says so, then the copy entries, each of
/// which settles what is on screen before it copies (form::CalculatorForm::copy).
void popUpCopyMenu(QWidget& parent, form::CalculatorForm& form, QLineEdit& edit,
                   form::AmountBox box, const QPoint& globalPos);

/// Copies the three amounts (复制全部); while there is no result the logic says there is
/// nothing to copy.
void copyAllAmounts(form::CalculatorForm& form);

}  // namespace window
