#pragma once

// What a screen reader hears beyond what Qt 6.4 tells it of the controls by itself: the
// percentage fields by their names, which mode button holds the known amount, the amount boxes'
// and the fields' descriptions, and the results of a recalculation, spoken once when the user
// pauses.

#include <QAccessible>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace form {
class CalculatorForm;
struct Changes;
}  // namespace form

namespace window {

struct WindowLayout;

/// Installs the accessible interfaces of the window's own: an editable combo with an accessible
/// name is called by it (Qt on Linux calls it by its text), with the text as its value; a push
/// button that holds a known amount says so as a checked state; an Announcer is a notification.
/// Call once after the QApplication is made and before the first widget; safe to call again.
void installAccessibleInterfaces();

/// Marks a push button as holding the known amount or not, as a checked state that a screen
/// reader speaks; tells one that listens when it changes. The button looks as it did.
void setHoldsKnownAmount(QWidget& button, bool known);

/// Whether setHoldsKnownAmount marked the button as holding the known amount.
bool holdsKnownAmount(const QWidget& button);

/// An invisible notification: each say() shows it anew with the text as its name, which Orca
/// speaks whatever has the focus. Qt 6.4 has no announcement event of its own.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget& parent);

    /// Tells a screen reader the text; nothing when none listens or the text is empty.
    void say(const QString& text);
};

/// Keeps what a screen reader hears of the window while one listens, and writes it when one
/// starts: the amount boxes' descriptions (form::CalculatorForm::accessibleDescription), the
/// fields' (fieldDescription), the mode buttons' checked states; and after a recalculation
/// that changed the outputs, the announcement, once the keys have paused for a moment. While
/// none listens nothing of this runs.
class AmountDescriptions : public QAccessible::ActivationObserver {
public:
    AmountDescriptions(const WindowLayout& ui, const form::CalculatorForm& form);
    ~AmountDescriptions() override;
    AmountDescriptions(const AmountDescriptions&) = delete;
    AmountDescriptions& operator=(const AmountDescriptions&) = delete;

    /// Writes the descriptions and states that changed, if a screen reader listens.
    void refresh();

    /// After an event has been applied (or changed nothing): writes what changed and, if the
    /// form has something new to say, says it when no further event follows for a moment.
    void applied(const form::Changes& changes);

    void accessibilityActiveChanged(bool active) override;

    /// How long the keys must rest before the results are spoken, so that fast typing is not
    /// drowned in figures that the next key replaces.
    static constexpr int pauseMs = 500;

private:
    void describe();
    void speak();

    const WindowLayout& m_ui;
    const form::CalculatorForm& m_form;
    QPointer<Announcer> m_announcer;
    QTimer m_pause;
    bool m_pending = false;
};

}  // namespace window
