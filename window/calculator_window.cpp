#include "window/calculator_window.h"

#include "window/accessibility.h"
#include "window/copy_menu.h"
#include "window/history_window.h"
#include "window/keys.h"
#include "window/qt_text.h"
#include "window/short_tip.h"
#include "window/statement_dialog.h"

#include "form/texts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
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
#include <QSignalBlocker>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTime>
#include <QToolTip>
#include <QWindow>

#include <array>
#include <string>

namespace window {
namespace {

using form::allBoxes;

std::size_t index(form::AmountBox box) {
    return static_cast<std::size_t>(box);
}

/// The system locale's digit-grouping separator and decimal point, for the calculation.
calc::NumberNotation systemNotation() {
    const QLocale locale = QLocale::system();
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

/// The text after the caret, or after the selection if there is one.
QString afterCaret(const QLineEdit& edit) {
    return edit.text().mid(edit.hasSelectedText() ? edit.selectionEnd() : edit.cursorPosition());
}

/// Whether a field's text is wider than the room its edit part has for it.
bool isCut(const QComboBox& field) {
    const QLineEdit& edit = *field.lineEdit();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? 1 : 0;
    const QRect room = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .marginsRemoved(edit.textMargins());
    constexpr int lineEditMargins = 2 * 2;  // QLineEdit's own margin on either side
    return edit.fontMetrics().horizontalAdvance(edit.text()) > room.width() - lineEditMargins;
}

/// The five texts an event hands to the logic, as UTF-8 that lives as long as this.
struct OnScreen {
    explicit OnScreen(const WindowLayout& ui, std::optional<form::AmountBox> from = {})
        : boxes{utf8(ui.baseBox->text()), utf8(ui.feeBox->text()), utf8(ui.gainBox->text())},
          markup(utf8(ui.markupField->currentText())),
          share(utf8(ui.shareField->currentText())),
          readOnly{ui.baseBox->isReadOnly(), ui.feeBox->isReadOnly(), ui.gainBox->isReadOnly()},
          afterCaret(from ? utf8(window::afterCaret(ui.box(*from))) : std::string()) {}

    form::ScreenTexts texts() const {
        return {{boxes[0], boxes[1], boxes[2]}, markup, share, readOnly, afterCaret};
    }

    std::array<std::string, 3> boxes;
    std::string markup;
    std::string share;
    std::array<bool, 3> readOnly;
    std::string afterCaret;
};

/// What a control of the calculator is to the key table.
form::KeyPlace placeOf(const QObject* watched) {
    if (qobject_cast<const QPushButton*>(watched) != nullptr) {
        return form::KeyPlace::Button;
    }
    return form::KeyPlace::TextBox;  // the amount boxes, the fields and their text
}

}  // namespace

CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QMainWindow(parent),
      m_ui(buildWindow(*this)),
      m_form(static_cast<form::View&>(*this), systemNotation()),
      m_spoken(std::make_unique<SpokenResults>(*m_ui.client, [this] { m_form.describe(); })) {
    for (const form::AmountRow& amount : form::amounts()) {
        m_backgrounds[index(amount.box)] = m_form.box(amount.box).background;
        QWidget& button = m_ui.control(amount.button);
        connect(static_cast<QPushButton*>(&button), &QPushButton::clicked, this,
                [this, mode = amount.mode] { selectMode(mode); });
        button.installEventFilter(this);  // Return presses a focused button
    }
    // Whatever changes the known box's text (keys, paste with either button or the menu, drag
    // and drop, undo) recalculates; the program's own setText does not emit textEdited.
    for (const form::AmountBox box : allBoxes) {
        connect(&m_ui.box(box), &QLineEdit::textEdited, this,
                [this, box] { amountChanged(box, true); });
    }
    // Nothing but the user changes a field's text after start-up. Choosing the item that is
    // already shown changes no text, so activated is followed too; the logic calculates a
    // repeated report once.
    for (QComboBox* field : {m_ui.markupField, m_ui.shareField}) {
        connect(field, &QComboBox::editTextChanged, this, [this] { recalculate(); });
        connect(field, &QComboBox::activated, this, [this] { recalculate(); });
    }
    connect(m_ui.quitItem, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.statementItem, &QAction::triggered, this, [this] { openStatement(); });
    connect(m_ui.historyItem, &QAction::triggered, this, [this] { showHistory(); });
    connect(m_ui.stayOnTopItem, &QAction::toggled, this, [this](bool on) { setStayOnTop(on); });
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(form::settleDelayMs);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { m_form.settle(); });
    m_announceTimer.setSingleShot(true);
    m_announceTimer.setInterval(form::announceDelayMs);
    connect(&m_announceTimer, &QTimer::timeout, this, [this] { m_form.speak(); });
    connect(m_ui.helpItem, &QAction::triggered, this, [this] { showHelp(); });
    // 计算单… says why it is disabled while there is no result.
    m_ui.fileMenu->setToolTipsVisible(true);
    m_form.showMenuItems();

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

    // The calculator's shortcuts that no menu item shows, from the key table.
    for (const form::KeyRow& row : form::shortcuts(form::KeyContext::Calculator)) {
        if (form::menuCommand(row.action)) {
            continue;  // the menu item's own shortcut
        }
        auto* shortcut = new QShortcut(keySequence(row.chord), this);
        connect(shortcut, &QShortcut::activated, this, [this, action = row.action] {
            if (action == form::KeyAction::CopyAllAmounts) {
                copyAllAmounts(m_form);
            } else if (action == form::KeyAction::OpenMenu) {
                menuBar()->setActiveAction(m_ui.fileMenu->menuAction());
            }
        });
    }
}

CalculatorWindow::~CalculatorWindow() {
    // The history window reads the logic's history, which goes with this window's members,
    // before the children are destroyed.
    if (m_statement != nullptr) {
        m_statement->removeEventFilter(this);
    }
    if (m_history != nullptr) {
        m_history->removeEventFilter(this);
    }
    delete m_history;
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

void CalculatorWindow::selectMode(calc::InputMode mode) {
    m_form.selectMode(mode);
}

void CalculatorWindow::recalculate() {
    m_form.percentChanged(OnScreen(m_ui).texts());
}

void CalculatorWindow::amountChanged(form::AmountBox box, bool edited) {
    // Only right after an edit does the caret stand where the new text ends.
    m_form.amountChanged(box, OnScreen(m_ui, edited ? std::optional(box) : std::nullopt).texts());
}

std::optional<calc::InputMode> CalculatorWindow::inputMode() const {
    return m_form.inputMode();
}

QString CalculatorWindow::workingTip() const {
    return qt(m_form.workingTip());
}

void CalculatorWindow::showHistory() {
    if (!m_history) {
        m_history = new HistoryWindow(m_form, *this);
        m_history->installEventFilter(this);  // its hiding gives the keyboard back
    }
    m_history->openHistory();
}

void CalculatorWindow::openStatement() {
    const std::optional<calc::Working> working = m_form.openStatement();
    if (!working) {
        return;
    }
    if (m_statement == nullptr) {
        m_statement = new StatementDialog(systemNotation(), this);
        m_statement->installEventFilter(this);  // its hiding gives the keyboard back
    }
    m_statement->openOn(*working);
}

void CalculatorWindow::setItemEnabled(form::Command command, bool enabled, std::string_view tip) {
    QAction* item = command == form::Command::Statement ? m_ui.statementItem : nullptr;
    if (item == nullptr) {
        return;
    }
    item->setEnabled(enabled);
    // An empty tip gives the action its text back as its tip.
    item->setToolTip(qt(tip));
}

void CalculatorWindow::setStayOnTop(bool on) {
    // The hint goes to the window system on the window as it is: setting it on the widget
    // would make a new native window, hidden and shown again, and lose the place and the focus.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
    m_form.setStaysOnTop(on);
    if (m_history) {
        m_history->calculatorStaysOnTopChanged(on);
    }
}

void CalculatorWindow::setFieldText(form::PercentField field, std::string_view text) {
    QComboBox& combo = m_ui.field(field);
    // Not reported back as typed: the logic recalculates from it itself.
    const QSignalBlocker blocker(combo);
    combo.setEditText(qt(text));
}

void CalculatorWindow::restartSettleTimer() {
    m_settleTimer.start();
}

void CalculatorWindow::restartAnnounceTimer() {
    // Without a screen reader nobody hears it: no timer for every key.
    if (QAccessible::isActive()) {
        m_announceTimer.start();
    }
}

void CalculatorWindow::showFieldStart(form::PercentField field) {
    m_ui.field(field).lineEdit()->setCursorPosition(0);
}

void CalculatorWindow::copyToClipboard(std::string_view text) {
    QGuiApplication::clipboard()->setText(qt(text));
}

void CalculatorWindow::forgetEdits(form::AmountBox box) {
    QLineEdit& edit = m_ui.box(box);
    if (!edit.isUndoAvailable() && !edit.isRedoAvailable()) {
        return;
    }
    // Writing the same text is Qt's one way to let a line edit's undo history go; the caret and
    // the selection are put back, and the write is no edit (nothing recalculates).
    const int caret = edit.cursorPosition();
    const int start = edit.selectionStart();
    const auto length = static_cast<int>(edit.selectedText().size());
    const QSignalBlocker quiet(&edit);
    edit.setText(edit.text());
    if (start < 0) {
        edit.setCursorPosition(caret);
    } else if (caret == start) {
        edit.setSelection(start + length, -length);
    } else {
        edit.setSelection(start, length);
    }
}

form::TimeOfDay CalculatorWindow::now() const {
    const QTime time = QTime::currentTime();
    return {time.hour(), time.minute(), time.second()};
}

void CalculatorWindow::historySettled(form::Settled settled) {
    m_history->settled(settled);
}

void CalculatorWindow::historyCleared() {
    m_history->cleared();
}

void CalculatorWindow::setTyping(form::AmountBox box, form::Typing typing) {
    applyTyping(m_ui.box(box), typing == form::Typing::Takes);
}

void CalculatorWindow::setSunken(form::AmountBox box, bool sunken) {
    m_ui.box(box).setFrame(sunken);
}

void CalculatorWindow::setText(form::AmountBox box, std::string_view text) {
    m_ui.box(box).setText(qt(text));
}

void CalculatorWindow::setFocus(form::AmountBox box) {
    m_ui.box(box).setFocus();
}

void CalculatorWindow::setBackground(form::AmountBox box, form::Background background) {
    m_backgrounds[index(box)] = background;
    applyBoxColours(m_ui.box(box), background, m_faulty[index(box)]);
}

void CalculatorWindow::setMark(form::AmountBox box, form::Mark mark) {
    QLineEdit& edit = m_ui.box(box);
    if (m_faulty[index(box)] != mark.faulty) {
        m_faulty[index(box)] = mark.faulty;
        applyBoxColours(edit, m_backgrounds[index(box)], mark.faulty);
    }
    edit.setToolTip(qt(mark.tip));
    edit.setAccessibleDescription(qt(mark.tip));
}

void CalculatorWindow::setMark(form::PercentField field, form::Mark mark) {
    applyFieldMark(m_ui.field(field), mark);
}

void CalculatorWindow::setNote(std::string_view note) {
    m_ui.note->setText(qt(note));
}

void CalculatorWindow::hideWorkingTip() {
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

void CalculatorWindow::showShortTip(std::string_view tip) {
    if (m_shortTip == nullptr) {
        m_shortTip = new ShortTip(*this);
    }
    m_shortTip->showBelow(m_ui.box(form::shortTipBelow), qt(tip));
}

bool CalculatorWindow::screenReaderListens() const {
    return QAccessible::isActive();
}

void CalculatorWindow::describe(form::ControlId control, std::string_view description) {
    QWidget& widget = m_ui.control(control);
    const QString text = qt(description);
    // Unchanged descriptions are not set again: each change is announced as an event.
    if (widget.accessibleDescription() != text) {
        widget.setAccessibleDescription(text);
    }
}

void CalculatorWindow::setHoldsKnownAmount(calc::InputMode mode, bool holds) {
    window::setHoldsKnownAmount(m_ui.control(form::amount(mode).button), holds);
}

void CalculatorWindow::announce(std::string_view text) {
    m_spoken->announce(qt(text));
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.client) {
        return routeClientEvent(*event) || QMainWindow::eventFilter(watched, event);
    }
    if ((watched == m_history || watched == m_statement) && event->type() == QEvent::Hide) {
        // A dialog that goes gives the keyboard back to the calculator, to the control that
        // had it, whatever the window system activates next (nothing, without a window
        // manager). Once the hiding is over, and not while another dialog holds the keys.
        // The statement gives it back to the window it was opened from (the history, for Ctrl+P
        // there).
        QPointer<QWidget> back = watched == m_statement && m_statement->opener() != nullptr
                                     ? m_statement->opener()
                                     : this;
        QMetaObject::invokeMethod(
            this,
            [this, back] {
                if (back != nullptr && back->isVisible() &&
                    QApplication::activeModalWidget() == nullptr &&
                    !(back == this && m_history != nullptr && m_history->isActiveWindow())) {
                    back->activateWindow();
                }
            },
            Qt::QueuedConnection);
        return QMainWindow::eventFilter(watched, event);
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
                amountChanged(*box, false);
            } else if (watched != m_ui.baseButton && watched != m_ui.feeButton &&
                       watched != m_ui.gainButton) {
                recalculate();
            }
            break;
        case QEvent::KeyPress: {
            const std::optional<form::Chord> chord = chordOf(static_cast<const QKeyEvent&>(*event));
            const std::optional<form::KeyAction> action =
                chord ? form::keyAction(form::KeyContext::Calculator, *chord, placeOf(watched))
                      : std::nullopt;
            if (action == form::KeyAction::PressFocused) {
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
            if (action == form::KeyAction::Swallow) {
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            if (box && static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                m_focusedByMouse = box;
            }
            break;
        case QEvent::FocusOut:
            if (const std::optional<form::PercentField> field = fieldOf(watched)) {
                m_form.fieldLeft(*field);
            }
            break;
        case QEvent::ToolTip:
            if (const std::optional<form::PercentField> field = fieldOf(watched)) {
                const QComboBox& combo = m_ui.field(*field);
                const QString tip =
                    qt(m_form.fieldTipOver(*field, utf8(combo.currentText()), isCut(combo)));
                if (tip.isEmpty()) {
                    QToolTip::hideText();
                } else {
                    QToolTip::showText(static_cast<const QHelpEvent*>(event)->globalPos(), tip,
                                       &m_ui.field(*field));
                }
                return true;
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
            if (box) {
                const auto& request = static_cast<const QContextMenuEvent&>(*event);
                popUpCopyMenu(*this, m_form, m_ui.box(*box), *box, request.globalPos());
                return true;
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CalculatorWindow::routeClientEvent(QEvent& event) {
    if (event.type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(event);
        if (const std::optional<form::AmountBox> box = amountBoxAt(help.pos())) {
            showWorking(*box, help.globalPos());
            return true;
        }
    } else if (event.type() == QEvent::ContextMenu) {
        const auto& request = static_cast<const QContextMenuEvent&>(event);
        if (const std::optional<form::AmountBox> box = amountBoxAt(request.pos())) {
            popUpCopyMenu(*this, m_form, m_ui.box(*box), *box, request.globalPos());
            return true;
        }
    }
    return false;
}

void CalculatorWindow::showHelp() {
    QMessageBox help(QMessageBox::NoIcon, qt(form::texts::appTitle), qt(form::texts::helpText),
                     QMessageBox::Ok, this);
    help.setTextFormat(Qt::PlainText);  // the address is shown, never opened
    help.exec();
}

void CalculatorWindow::showWorking(form::AmountBox box, const QPoint& globalPos) const {
    QLineEdit& edit = m_ui.box(box);
    const QString tip = qt(m_form.tipOver(box));
    if (tip.isEmpty()) {
        QToolTip::hideText();  // no result: nothing to explain, and nothing stale
    } else {
        QToolTip::showText(globalPos, tip, &edit, edit.rect());
    }
}

std::optional<form::AmountBox> CalculatorWindow::amountBoxAt(const QPoint& clientPos) const {
    for (const form::AmountBox box : allBoxes) {
        if (m_ui.box(box).geometry().contains(clientPos)) {
            return box;
        }
    }
    return std::nullopt;
}

std::optional<form::PercentField> CalculatorWindow::fieldOf(const QObject* watched) const {
    for (const form::PercentField field : form::allFields) {
        QComboBox& combo = m_ui.field(field);
        if (watched == &combo || watched == combo.lineEdit()) {
            return field;
        }
    }
    return std::nullopt;
}

std::optional<form::AmountBox> CalculatorWindow::amountBoxOf(const QObject* watched) const {
    for (const form::AmountBox box : allBoxes) {
        if (watched == &m_ui.box(box)) {
            return box;
        }
    }
    return std::nullopt;
}

}  // namespace window
