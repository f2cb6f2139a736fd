#pragma once

// What a screen reader hears beyond the controls' names and texts: the amount boxes'
// descriptions, which hold their amounts in capital numerals.

#include <QAccessible>

namespace form {
class CalculatorForm;
}

namespace velqor {

struct Form1Layout;

/// Keeps the amount boxes' accessible descriptions (form::CalculatorForm::description) while a
/// screen reader listens, and writes them when one starts. While none listens nobody reads
/// them, and a recalculation leaves them alone.
class AmountDescriptions : public QAccessible::ActivationObserver {
public:
    AmountDescriptions(const Form1Layout& ui, const form::CalculatorForm& form);
    ~AmountDescriptions() override;
    AmountDescriptions(const AmountDescriptions&) = delete;
    AmountDescriptions& operator=(const AmountDescriptions&) = delete;

    /// Writes the descriptions that changed, if a screen reader listens.
    void refresh();

    void accessibilityActiveChanged(bool active) override;

private:
    void describe();

    const Form1Layout& m_ui;
    const form::CalculatorForm& m_form;
};

}  // namespace velqor
