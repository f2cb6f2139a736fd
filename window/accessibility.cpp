#include "window/accessibility.h"

#include "window/form1_layout.h"
#include "window/qt_text.h"

#include "form/calculator_form.h"

#include <QLineEdit>

namespace velqor {

AmountDescriptions::AmountDescriptions(const Form1Layout& ui, const form::CalculatorForm& form)
    : m_ui(ui), m_form(form) {
    QAccessible::installActivationObserver(this);
}

AmountDescriptions::~AmountDescriptions() {
    QAccessible::removeActivationObserver(this);
}

void AmountDescriptions::refresh() {
    if (QAccessible::isActive()) {
        describe();
    }
}

void AmountDescriptions::accessibilityActiveChanged(bool active) {
    if (active) {
        describe();
    }
}

void AmountDescriptions::describe() {
    for (const form::AmountBox box :
         {form::AmountBox::Base, form::AmountBox::Fee, form::AmountBox::Gain}) {
        QLineEdit& edit = m_ui.box(box);
        const QString description = qt(m_form.description(box));
        // Unchanged descriptions are not set again: each change is announced as an event.
        if (edit.accessibleDescription() != description) {
            edit.setAccessibleDescription(description);
        }
    }
}

}  // namespace velqor
