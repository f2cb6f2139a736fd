#include "window/accessibility.h"

#include "window/qt_text.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

#include <array>
#include <utility>

namespace window {
namespace {

/// The dynamic property that setHoldsKnownAmount keeps on a mode button.
constexpr char knownAmountProperty[] = "velqorHoldsKnownAmount";

/// An editable combo called by its accessible name. Qt 6.4 on Linux reports a combo's text as
/// its name, so that a screen reader says "100" where it should say "加成"; the text is its
/// value instead. Its children (the list, then the text field) and the action that opens the
/// list are the combo's own, as with Qt's.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override {
        switch (type) {
            case QAccessible::Name: {
                const QString name = combo()->accessibleName();
                return name.isEmpty() ? value() : name;
            }
            case QAccessible::Value:
                return value();
            default:
                return QAccessibleWidget::text(type);
        }
    }

    QAccessible::State state() const override {
        // As Qt's own combo says it: expandable, and whether its list is open. Collapsed too,
        // which AT-SPI has as a state of its own, so that a screen reader can say "collapsed".
        QAccessible::State state = QAccessibleWidget::state();
        const bool open = combo()->view()->isVisible();
        state.expandable = true;
        state.expanded = open;
        state.collapsed = !open;
        return state;
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->isEditable()) {
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        if (child->object() == combo()->view()) {
            return 0;
        }
        if (combo()->isEditable() && child->object() == combo()->lineEdit()) {
            return 1;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = combo()->lineEdit();
        if (edit && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y)))) {
            return child(1);
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction()) {
            return QComboBox::tr("Open the combo box selection popup");
        }
        return QString();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (combo()->view()->isVisible()) {
            combo()->hidePopup();
        } else {
            combo()->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString value() const {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

/// A mode button that says whether its amount is the known one, as a checked state, while it
/// looks and works as the plain push button it is.
class KnownAmountButton : public QAccessibleWidget {
public:
    explicit KnownAmountButton(QPushButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            const QString name = button()->accessibleName();
            return name.isEmpty() ? QString(button()->text()).remove(QLatin1Char('&')) : name;
        }
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = holdsKnownAmount(*button());
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            button()->animateClick();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

/// An amount box as a screen reader reads it: Qt 6.4's own interface reports an empty text
/// attribute run at every offset, from which Orca builds the line it speaks without its last
/// character ("10,00" for 10,000). This one reports the whole text as one run with no
/// attributes, and is otherwise the plain single-line text box: its text, caret, selection and
/// edits are the QLineEdit's own, and a read-only box says so.
class AmountBoxText : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit AmountBoxText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return edit()->displayText();
        }
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value && !edit()->isReadOnly()) {
            edit()->setText(text);
        } else {
            QAccessibleWidget::setText(type, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            edit()->deselect();
        }
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }

    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return QString();
        }
        return edit()->displayText().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(edit()->displayText().size()); }

    QRect characterRect(int offset) const override {
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return QRect();
        }
        const QFontMetrics metrics(edit()->font());
        const QRect area = textArea();
        const int width = metrics.horizontalAdvance(shown);
        int left = area.left();
        if (edit()->alignment() & Qt::AlignRight) {
            left = area.right() + 1 - width;
        } else if (edit()->alignment() & Qt::AlignHCenter) {
            left = area.left() + (area.width() - width) / 2;
        }
        const int x = left + metrics.horizontalAdvance(shown.left(offset));
        const int charWidth = metrics.horizontalAdvance(shown.mid(offset, 1));
        // A 42-point line is taller than the box, which clips it.
        const QRect local = QRect(x, area.top() + (area.height() - metrics.height()) / 2, charWidth,
                                  metrics.height())
                                .intersected(edit()->rect());
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->mapFromGlobal(point);
        if (!edit()->rect().contains(local)) {
            return -1;
        }
        return edit()->cursorPositionAt(local);
    }

    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        // One run over the whole text, with no attribute of its own.
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = count;
        return QString();
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly()) {
            return;
        }
        edit()->setSelection(startOffset, endOffset - startOffset);
        edit()->insert(text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    /// Where the box draws its text, in its own coordinates.
    QRect textArea() const {
        QStyleOptionFrame option;
        option.initFrom(edit());
        option.lineWidth = edit()->hasFrame() ? edit()->style()->pixelMetric(
                                                    QStyle::PM_DefaultFrameWidth, &option, edit())
                                              : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        QRect area = edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit());
        area = area.marginsRemoved(edit()->textMargins());
        // QLineEdit keeps two pixels between its contents' edge and the text.
        return area.adjusted(2, 0, -2, 0);
    }
};

QAccessibleInterface* windowInterfaces(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            return new NamedComboBox(combo);
        }
    } else if (className == QLatin1String("QPushButton")) {
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && button->property(knownAmountProperty).isValid()) {
            return new KnownAmountButton(button);
        }
    } else if (className == QLatin1String("QLineEdit")) {
        // The amount boxes; a combo's text field is the combo's, and stays Qt's.
        auto* edit = qobject_cast<QLineEdit*>(object);
        if (edit && !qobject_cast<QComboBox*>(edit->parentWidget())) {
            return new AmountBoxText(edit);
        }
    } else if (className == QLatin1String("window::Announcer")) {
        if (auto* announcer = qobject_cast<Announcer*>(object)) {
            return new QAccessibleWidget(announcer, QAccessible::Notification);
        }
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    QAccessible::removeFactory(windowInterfaces);  // installed once however often it is called
    QAccessible::installFactory(windowInterfaces);
}

void setHoldsKnownAmount(QWidget& button, bool known) {
    const QVariant before = button.property(knownAmountProperty);
    if (before.isValid() && before.toBool() == known) {
        return;
    }
    button.setProperty(knownAmountProperty, known);
    if (!before.isValid()) {
        // An interface that Qt made before the button was marked would go on answering for it.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&button);
        if (made && !dynamic_cast<KnownAmountButton*>(made)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

bool holdsKnownAmount(const QWidget& button) {
    return button.property(knownAmountProperty).toBool();
}

Announcer::Announcer(QWidget& parent) : QWidget(&parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);  // nothing to see: it is there to be heard
    hide();
}

void Announcer::say(const QString& text) {
    if (text.isEmpty() || !QAccessible::isActive()) {
        return;
    }
    // A screen reader speaks a notification when it shows; each text is a new showing.
    hide();
    setAccessibleName(text);
    show();
}

SpokenResults::SpokenResults(QWidget& parent, std::function<void()> describe)
    : m_describe(std::move(describe)), m_announcer(new Announcer(parent)) {
    QAccessible::installActivationObserver(this);
    // A screen reader that was listening before the window was made has already switched
    // accessibility on: no activation follows.
    if (QAccessible::isActive()) {
        m_describe();
    }
}

SpokenResults::~SpokenResults() {
    QAccessible::removeActivationObserver(this);
}

void SpokenResults::announce(const QString& text) {
    if (m_announcer) {
        m_announcer->say(text);
    }
}

void SpokenResults::accessibilityActiveChanged(bool active) {
    if (active) {
        m_describe();
    }
}

}  // namespace window
