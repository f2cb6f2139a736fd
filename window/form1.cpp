#include "window/form1.h"

#include "window/accessibility.h"
#include "window/copy_menu.h"
#include "window/qt_text.h"

#include "form/texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QToolTip>

#include <array>
#include <string>

namespace velqor {
namespace {

constexpr std::array<form::AmountBox, 3> allBoxes{form::AmountBox::Base, form::AmountBox::Fee,
                                                  form::AmountBox::Gain};

std::size_t index(form::AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// The system locale's digit-grouping separator and decimal point, for the calculation.
calc::NumberNotation systemNotation() {
    const QLocale locale = QLocale::system();
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

/// The five texts an event hands to the logic, as UTF-8 that lives as long as this.
struct OnScreen {
    explicit OnScreen(const Form1Layout& ui)
        : boxes{utf8(ui.baseBox->text()), utf8(ui.feeBox->text()), utf8(ui.gainBox->text())},
          markup(utf8(ui.markupField->currentText())),
          share(utf8(ui.shareField->currentText())) {}

    form::ScreenTexts texts() const { return {{boxes[0], boxes[1], boxes[2]}, markup, share}; }

    std::array<std::string, 3> boxes;
    std::string markup;
    std::string share;
};

/// A key pressed with Alt that would type a character. Qt types Alt+F as "f" into a text field,
/// and Ctrl+Alt+F too (AltGr on Windows); such a key is a command the window does not have, not
/// typing. With Ctrl alone Qt types nothing already and its edit keys (Ctrl+A, Ctrl+V…) work;
/// AltGr on X is a modifier of its own and still types.
bool typesWithAlt(const QKeyEvent& press) {
    const QString text = press.text();
    return press.modifiers().testFlag(Qt::AltModifier) && !text.isEmpty() && text.front().isPrint();
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent),
      m_ui(buildForm1(*this)),
      m_form(systemNotation()),
      m_descriptions(std::make_unique<AmountDescriptions>(m_ui, m_form)) {
    const std::array<std::pair<QPushButton*, InputMode>, 3> buttons{{
        {m_ui.baseButton, InputMode::FromBase},
        {m_ui.feeButton, InputMode::FromFee},
        {m_ui.gainButton, InputMode::FromGain},
    }};
    for (const auto& [button, mode] : buttons) {
        connect(button, &QPushButton::clicked, this, [this, mode = mode] { selectMode(mode); });
        button->installEventFilter(this);  // Return presses a focused button
    }
    // Whatever changes the known box's text (keys, paste with either button or the menu, drag
    // and drop, undo) recalculates; the program's own setText does not emit textEdited.
    for (const form::AmountBox box : allBoxes) {
        connect(&m_ui.box(box), &QLineEdit::textEdited, this, [this, box] { amountChanged(box); });
    }
    // Nothing but the user changes a field's text after start-up. Choosing the item that is
    // already shown changes no text, so activated is followed too; the logic calculates a
    // repeated report once.
    for (QComboBox* field : {m_ui.markupField, m_ui.shareField}) {
        connect(field, &QComboBox::editTextChanged, this, [this] { recalculate(); });
        connect(field, &QComboBox::activated, this, [this] { recalculate(); });
    }
    connect(m_ui.quitItem, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.helpItem, &QAction::triggered, this, [this] { showHelp(); });

    // Keys typed into a percentage field arrive at the combo, which holds the focus and hands
    // them to its text field without passing filters; keys sent to the text field itself stay
    // there. Watching both sees every release once.
    for (QWidget* watched : std::array<QWidget*, 7>{m_ui.baseBox, m_ui.feeBox, m_ui.gainBox,
                                                    m_ui.markupField, m_ui.markupField->lineEdit(),
                                                    m_ui.shareField, m_ui.shareField->lineEdit()}) {
        watched->installEventFilter(this);
    }
    // Escape closes a menu and, as Qt has it, leaves the keyboard on the menu bar, which then
    // swallows the next key; it gives the keyboard back to the control that had it instead.
    m_ui.fileMenu->installEventFilter(this);
    m_ui.helpMenu->installEventFilter(this);
    // A box without a mark of its own has no tooltip: Qt passes the request on to the client
    // area, where the box is found by its place.
    m_ui.client->installEventFilter(this);

    auto* copyAllKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copyAllKeys, &QShortcut::activated, this, [this] { copyAllAmounts(m_form); });
    // F10 opens the first menu, as on Windows and GNOME.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(m_ui.fileMenu->menuAction()); });
}

Form1::~Form1() {
    // Destroying the controls moves the focus out of them, and a percentage field whose typed
    // text names another item of its list then reports that item as chosen. By then this
    // window's members are gone: nothing of it may run.
    for (QObject* each : std::array<QObject*, 5>{m_ui.markupField, m_ui.shareField, m_ui.baseBox,
                                                 m_ui.feeBox, m_ui.gainBox}) {
        disconnect(each, nullptr, this, nullptr);
    }
    for (QObject* each : std::array<QObject*, 13>{
             m_ui.client, m_ui.fileMenu, m_ui.helpMenu, m_ui.baseButton, m_ui.feeButton,
             m_ui.gainButton, m_ui.baseBox, m_ui.feeBox, m_ui.gainBox, m_ui.markupField,
             m_ui.markupField->lineEdit(), m_ui.shareField, m_ui.shareField->lineEdit()}) {
        each->removeEventFilter(this);
    }
}

void Form1::selectMode(InputMode mode) {
    apply(m_form.selectMode(mode));
}

void Form1::recalculate() {
    apply(m_form.percentChanged(OnScreen(m_ui).texts()));
}

void Form1::amountChanged(form::AmountBox box) {
    apply(m_form.amountChanged(box, OnScreen(m_ui).texts()));
}

std::optional<InputMode> Form1::inputMode() const {
    return m_form.inputMode();
}

QString Form1::workingTip() const {
    return qt(m_form.workingTip());
}

void Form1::apply(const form::Changes& changes) {
    if (!changes.any()) {
        m_descriptions->applied(changes);
        return;
    }
    for (const form::AmountBox box : allBoxes) {
        if (changes.boxLook[index(box)]) {
            applyTyping(m_ui.box(box), m_form.box(box).enabled);
        }
    }
    for (const form::AmountBox box : allBoxes) {
        if (changes.boxLook[index(box)]) {
            m_ui.box(box).setFrame(m_form.box(box).sunken);
        }
    }
    bool figuresChanged = false;
    for (const form::AmountBox box : changes.textOrder) {
        if (changes.boxText[index(box)]) {
            m_ui.box(box).setText(qt(m_form.box(box).text));
            figuresChanged = true;
        }
    }
    // A working tip showing over the boxes explains the figures it was shown for: it goes with
    // them, and the next rest of the pointer shows the new working.
    if (figuresChanged && QToolTip::isVisible()) {
        QToolTip::hideText();
    }
    if (changes.focus) {
        m_ui.box(*changes.focus).setFocus();
    }
    for (const form::AmountBox box : allBoxes) {
        if (changes.boxLook[index(box)]) {
            applyBoxColours(m_ui.box(box), m_form.box(box));
        }
    }
    for (const form::PercentField field : {form::PercentField::Markup, form::PercentField::Share}) {
        if (changes.fieldMark[static_cast<std::size_t>(field)]) {
            applyFieldMark(m_ui.field(field), m_form.field(field));
        }
    }
    if (changes.note) {
        m_ui.note->setText(qt(m_form.state().note));
    }
    // setText has already told a screen reader of the new texts; the capital numerals in the
    // descriptions, the known amount and the results spoken after a pause are the window's to
    // keep, and only while one listens.
    m_descriptions->applied(changes);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.client) {
        return routeClientEvent(*event) || QMainWindow::eventFilter(watched, event);
    }
    if (watched == m_ui.fileMenu || watched == m_ui.helpMenu) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The menu hands the keyboard to the bar as it closes; the control takes it back
            // once it has.
            QMetaObject::invokeMethod(
                this,
                [this, control = QPointer<QWidget>(QApplication::focusWidget())] {
                    if (control && menuBar()->hasFocus()) {
                        control->setFocus(Qt::MenuBarFocusReason);
                    }
                },
                Qt::QueuedConnection);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    const std::optional<form::AmountBox> box = amountBoxOf(watched);
    switch (event->type()) {
        case QEvent::KeyRelease:
            if (box) {
                // A read-only box holds a result: the keys that reach it (Tab among them) are
                // not typing, and never recalculate.
                if (!m_ui.box(*box).isReadOnly()) {
                    amountChanged(*box);
                }
            } else if (watched != m_ui.baseButton && watched != m_ui.feeButton &&
                       watched != m_ui.gainButton) {
                recalculate();
            }
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            auto* button = qobject_cast<QPushButton*>(watched);
            if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                button->click();
                return true;
            }
            if (!button && typesWithAlt(static_cast<const QKeyEvent&>(*event))) {
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            if (box && static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                m_focusedByMouse = box;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The press that focused the box has put the caret where it landed; selecting now
            // lets typing replace a start-up 0 instead of writing before it.
            if (box && m_focusedByMouse == box) {
                m_focusedByMouse.reset();
                QLineEdit& edit = m_ui.box(*box);
                if (!edit.hasSelectedText() &&
                    m_form.selectsAllOnMouseFocus(*box, utf8(edit.text()))) {
                    edit.selectAll();
                }
            }
            break;
        case QEvent::ContextMenu:
            // The known box keeps Qt's edit menu (undo, paste, select all…) with the copies added;
            // a result box has the copies alone.
            if (box) {
                const auto& request = static_cast<const QContextMenuEvent&>(*event);
                QLineEdit& edit = m_ui.box(*box);
                popUpCopyMenu(*this, m_form, *box, request.globalPos(),
                              edit.isReadOnly() ? nullptr : edit.createStandardContextMenu());
                return true;
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Form1::routeClientEvent(QEvent& event) {
    if (event.type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(event);
        if (const std::optional<form::AmountBox> box = amountBoxAt(help.pos())) {
            showWorking(m_ui.box(*box), help.globalPos());
            return true;
        }
    } else if (event.type() == QEvent::ContextMenu) {
        const auto& request = static_cast<const QContextMenuEvent&>(event);
        if (const std::optional<form::AmountBox> box = amountBoxAt(request.pos())) {
            popUpCopyMenu(*this, m_form, *box, request.globalPos(), nullptr);
            return true;
        }
    }
    return false;
}

void Form1::showHelp() {
    QMessageBox help(QMessageBox::NoIcon, qt(form::texts::appTitle), qt(form::texts::helpText),
                     QMessageBox::Ok, this);
    help.setTextFormat(Qt::PlainText);  // the address is shown, never opened
    help.exec();
}

void Form1::showWorking(QLineEdit& box, const QPoint& globalPos) const {
    const QString tip = workingTip();
    if (tip.isEmpty()) {
        QToolTip::hideText();  // no result: nothing to explain, and nothing stale
    } else {
        QToolTip::showText(globalPos, tip, &box, box.rect());
    }
}

std::optional<form::AmountBox> Form1::amountBoxAt(const QPoint& clientPos) const {
    for (const form::AmountBox box : allBoxes) {
        if (m_ui.box(box).geometry().contains(clientPos)) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<form::AmountBox> Form1::amountBoxOf(const QObject* watched) const {
    for (const form::AmountBox box : allBoxes) {
        if (watched == &m_ui.box(box)) {
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace velqor
