#pragma once

// What a screen reader hears beyond what Qt 6.4 tells it of the controls by itself: the
// percentage fields by their names, which mode button holds the known amount, and the results
// of a recalculation, spoken once when the user pauses.

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace window {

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

/// Says what the form announces, and has the window described anew when a screen reader
/// starts listening. While none listens nothing of this runs.
class SpokenResults : public QAccessible::ActivationObserver {
public:
    /// The announcer is made in parent; describe writes every description for a screen reader.
    SpokenResults(QWidget& parent, std::function<void()> describe);
    ~SpokenResults() override;
    SpokenResults(const SpokenResults&) = delete;
    SpokenResults& operator=(const SpokenResults&) = delete;

    /// Has a screen reader say the text, if one listens.
    void announce(const QString& text);

    void accessibilityActiveChanged(bool active) override;

private:
    std::function<void()> m_describe;
    QPointer<Announcer> m_announcer;
};

}  // namespace window
