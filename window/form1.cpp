#include "window/form1.h"

#include "window/texts.h"
#include "window/working_text.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QShortcut>
#include <QString>
#include <QToolTip>

#include <array>
#include <utility>

namespace velqor {
namespace {

/// The background of a percentage field that has no usable number.
QColor faultyFieldBackground() {
    return {0xFF, 0xC0, 0xC0};
}

/// The text colour of an amount that is out of range; its box stays green.
QColor faultyAmountText() {
    return {0xC0, 0x00, 0x00};
}

QString noteFor(InputMode mode) {
    switch (mode) {
        case InputMode::FromBase:
            return texts::noteFromBase.toString();
        case InputMode::FromFee:
            return texts::noteFromFee.toString();
        case InputMode::FromGain:
            return texts::noteFromGain.toString();
    }
    Q_UNREACHABLE();
}

QString tipFor(const calc::NoResult& noResult) {
    using calc::Culprit;
    switch (noResult.reason) {
        case calc::NoResultReason::NotANumber:
            return texts::notANumber.toString();
        case calc::NoResultReason::DivisionByZero:
            return (noResult.culprit == Culprit::Share ? texts::shareIsZero : texts::markupIsZero)
                .toString();
        case calc::NoResultReason::OutOfRange:
            switch (noResult.culprit) {
                case Culprit::Amount:
                    return texts::amountOutOfRange.toString();
                case Culprit::Markup:
                    return texts::markupOutOfRange.toString();
                case Culprit::Share:
                    return texts::shareOutOfRange.toString();
            }
    }
    Q_UNREACHABLE();
}

void setTip(QWidget& widget, const QString& tip) {
    widget.setToolTip(tip);
    widget.setAccessibleDescription(tip);
}

void copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace

/// Writes the amount boxes' descriptions when a screen reader starts listening. While none
/// listens, nobody reads them, and a recalculation leaves them alone.
class Form1::AccessibilityObserver : public QAccessible::ActivationObserver {
public:
    explicit AccessibilityObserver(Form1& form) : m_form(form) {
        QAccessible::installActivationObserver(this);
    }
    ~AccessibilityObserver() override { QAccessible::removeActivationObserver(this); }
    AccessibilityObserver(const AccessibilityObserver&) = delete;
    AccessibilityObserver& operator=(const AccessibilityObserver&) = delete;

    void accessibilityActiveChanged(bool active) override {
        if (active) {
            m_form.describeAmounts();
        }
    }

private:
    Form1& m_form;
};

Form1::Form1(QWidget* parent)
    : QMainWindow(parent),
      m_ui(buildForm1(*this)),
      m_notation(systemNotation()),
      m_accessibility(std::make_unique<AccessibilityObserver>(*this)) {
    connect(m_ui.command1, &QPushButton::clicked, this,
            [this] { selectMode(InputMode::FromBase); });
    connect(m_ui.command2, &QPushButton::clicked, this, [this] { selectMode(InputMode::FromFee); });
    connect(m_ui.command3, &QPushButton::clicked, this,
            [this] { selectMode(InputMode::FromGain); });
    connect(m_ui.combo2, &QComboBox::activated, this, [this] { recalculate(); });
    connect(m_ui.combo3, &QComboBox::activated, this, [this] { recalculate(); });
    connect(m_ui.quit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.help, &QAction::triggered, this, [this] { showHelp(); });

    // Keys typed into a percentage field arrive at the combo, which holds the focus and hands
    // them to its text field without passing filters; keys sent to the text field itself stay
    // there. Watching both sees every release once.
    for (QWidget* watched :
         std::array<QWidget*, 7>{m_ui.text1, m_ui.text2, m_ui.text3, m_ui.combo2,
                                 m_ui.combo2->lineEdit(), m_ui.combo3, m_ui.combo3->lineEdit()}) {
        watched->installEventFilter(this);
    }
    // A disabled box turns down tooltip and context-menu requests, and a box without a mark
    // of its own has no tooltip: Qt passes such requests on to the client area, where the box
    // is found by its place.
    m_ui.client->installEventFilter(this);

    auto* copyAllKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copyAllKeys, &QShortcut::activated, this, [this] {
        if (m_solved) {
            copyAll();
        }
    });
}

Form1::~Form1() {
    // Destroying the controls moves the focus out of them, and a percentage field whose typed
    // text names another item of its list then reports that item as chosen. By then this
    // window's members are gone: nothing of it may run.
    for (QObject* each : std::array<QObject*, 2>{m_ui.combo2, m_ui.combo3}) {
        disconnect(each, nullptr, this, nullptr);
    }
    for (QObject* each :
         std::array<QObject*, 8>{m_ui.client, m_ui.text1, m_ui.text2, m_ui.text3, m_ui.combo2,
                                 m_ui.combo2->lineEdit(), m_ui.combo3, m_ui.combo3->lineEdit()}) {
        each->removeEventFilter(this);
    }
}

void Form1::selectMode(InputMode mode) {
    QLineEdit& known = box(mode);
    const std::array<QLineEdit*, 3> boxes{m_ui.text1, m_ui.text2, m_ui.text3};
    for (QLineEdit* each : boxes) {
        each->setEnabled(each == &known);
    }
    for (QLineEdit* each : boxes) {
        each->setFrame(each == &known);
    }
    for (QLineEdit* each : boxes) {
        each->setText(each == &known ? QString() : texts::zero.toString());
        setTip(*each, {});  // a mark on an amount goes with the text it was about
    }
    known.setFocus();
    for (QLineEdit* each : boxes) {
        setBackground(*each, each == &known ? highlightColour() : windowBackground());
    }
    m_ui.label2->setText(noteFor(mode));
    m_solved.reset();  // the boxes no longer show what the state holds
}

void Form1::recalculate() {
    if (const std::optional<InputMode> mode = inputMode()) {
        recalculateFrom(*mode);
    }
}

std::optional<InputMode> Form1::inputMode() const {
    for (const InputMode mode : {InputMode::FromBase, InputMode::FromFee, InputMode::FromGain}) {
        if (background(box(mode)) == highlightColour()) {
            return mode;
        }
    }
    return std::nullopt;
}

QString Form1::workingTip() const {
    if (!m_solved) {
        return {};
    }
    return workingText(calc::explainWorking(*m_solved, m_state), m_notation);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui.client) {
        if (event->type() == QEvent::ToolTip) {
            const auto& help = static_cast<const QHelpEvent&>(*event);
            if (QLineEdit* box = amountBoxAt(help.pos())) {
                showWorking(*box, help.globalPos());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            const auto& request = static_cast<const QContextMenuEvent&>(*event);
            if (QLineEdit* box = amountBoxAt(request.pos())) {
                popUpCopyMenu(*box, request.globalPos(), nullptr);
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu) {
        // The known box keeps Qt's edit menu (undo, paste, select all…) with the copies added.
        for (QLineEdit* each : {m_ui.text1, m_ui.text2, m_ui.text3}) {
            if (watched == each && each->isEnabled()) {
                const auto& request = static_cast<const QContextMenuEvent&>(*event);
                popUpCopyMenu(*each, request.globalPos(), each->createStandardContextMenu());
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        if (watched == m_ui.text1) {
            recalculateFrom(InputMode::FromBase);
        } else if (watched == m_ui.text2) {
            recalculateFrom(InputMode::FromFee);
        } else if (watched == m_ui.text3) {
            recalculateFrom(InputMode::FromGain);
        } else if (watched == m_ui.combo2 || watched == m_ui.combo2->lineEdit() ||
                   watched == m_ui.combo3 || watched == m_ui.combo3->lineEdit()) {
            recalculate();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::recalculateFrom(InputMode mode) {
    const Recalculation result =
        velqor::recalculateFrom(mode, m_state, box(mode).text(), m_ui.combo2->currentText(),
                                m_ui.combo3->currentText(), m_notation);
    const auto* texts = std::get_if<OutputTexts>(&result);
    if (!texts) {
        m_solved.reset();
        showNoResult(mode, std::get<calc::NoResult>(result));
        return;
    }
    m_solved = mode;
    if (m_marked) {
        clearMarks();
    }
    switch (mode) {
        case InputMode::FromBase:
            m_ui.text2->setText(texts->first);
            m_ui.text3->setText(texts->second);
            break;
        case InputMode::FromFee:
            m_ui.text1->setText(texts->first);
            m_ui.text3->setText(texts->second);
            break;
        case InputMode::FromGain:
            m_ui.text2->setText(texts->first);
            m_ui.text1->setText(texts->second);
            break;
    }
    // setText has already told a screen reader of the new texts; only the capital numerals
    // in the descriptions are the window's to keep, and only while one listens.
    if (QAccessible::isActive()) {
        describeAmounts();
    }
}

void Form1::showNoResult(InputMode mode, const calc::NoResult& noResult) {
    clearMarks();
    // No figure at all rather than a stale or a wrong one.
    for (QLineEdit* each : {m_ui.text1, m_ui.text2, m_ui.text3}) {
        if (each != &box(mode)) {
            each->clear();
        }
    }
    const QString tip = tipFor(noResult);
    switch (noResult.culprit) {
        case calc::Culprit::Amount: {
            // Only the text turns red: the green background is what says which box is known.
            QLineEdit& known = box(mode);
            QPalette palette = known.palette();
            palette.setColor(QPalette::Text, faultyAmountText());
            known.setPalette(palette);
            setTip(known, tip);
            break;
        }
        case calc::Culprit::Markup:
        case calc::Culprit::Share: {
            QComboBox& field =
                noResult.culprit == calc::Culprit::Markup ? *m_ui.combo2 : *m_ui.combo3;
            QPalette palette;
            palette.setColor(QPalette::Base, faultyFieldBackground());
            field.setPalette(palette);
            setTip(field, tip);
            break;
        }
    }
    m_marked = true;
}

void Form1::clearMarks() {
    for (QLineEdit* each : {m_ui.text1, m_ui.text2, m_ui.text3}) {
        setBackground(*each, background(*each));
        setTip(*each, {});
    }
    for (QComboBox* each : {m_ui.combo2, m_ui.combo3}) {
        each->setPalette(QPalette());
        setTip(*each, {});
    }
    m_marked = false;
}

void Form1::showHelp() {
    QMessageBox help(QMessageBox::NoIcon, texts::appTitle.toString(), texts::helpText.toString(),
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

void Form1::popUpCopyMenu(QLineEdit& box, const QPoint& globalPos, QMenu* editMenu) {
    QMenu* menu = editMenu;
    if (menu) {
        menu->addSeparator();
    } else {
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("copyMenu"));
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool hasResult = m_solved.has_value();

    QAction* copy = menu->addAction(texts::copyItem.toString());
    copy->setObjectName(QStringLiteral("copy"));
    copy->setEnabled(hasResult);
    connect(copy, &QAction::triggered, this, [this, &box] {
        if (m_solved) {
            copyToClipboard(box.text());
        }
    });

    QAction* digits = menu->addAction(texts::copyDigitsItem.toString());
    digits->setObjectName(QStringLiteral("copyDigits"));
    digits->setEnabled(hasResult);
    connect(digits, &QAction::triggered, this, [this, &box] {
        if (!m_solved) {
            return;
        }
        const ShownAmounts amounts = shownAmounts(calc::explainWorking(*m_solved, m_state));
        const double yuan = &box == m_ui.text1   ? amounts.base
                            : &box == m_ui.text2 ? amounts.fee
                                                 : amounts.gain;
        const bool isKnown = &box == &this->box(*m_solved);
        copyToClipboard(plainAmount(yuan, isKnown, m_notation));
    });

    QAction* all = menu->addAction(texts::copyAllItem.toString());
    all->setObjectName(QStringLiteral("copyAll"));
    all->setEnabled(hasResult);
    connect(all, &QAction::triggered, this, [this] { copyAll(); });

    menu->popup(globalPos);
}

void Form1::copyAll() const {
    copyToClipboard(allAmountsText(m_ui.text1->text(), m_ui.text2->text(), m_ui.text3->text()));
}

void Form1::describeAmounts() {
    std::optional<ShownAmounts> amounts;
    if (m_solved) {
        amounts = shownAmounts(calc::explainWorking(*m_solved, m_state));
    }
    const std::array<std::pair<QLineEdit*, double>, 3> boxes{{
        {m_ui.text1, amounts ? amounts->base : 0},
        {m_ui.text2, amounts ? amounts->fee : 0},
        {m_ui.text3, amounts ? amounts->gain : 0},
    }};
    for (const auto& [each, yuan] : boxes) {
        // A no-result mark is the reason a screen reader must hear; it outranks the figure.
        QString description = each->toolTip();
        if (description.isEmpty() && amounts) {
            description = capitalsText(yuan);
        }
        // Unchanged descriptions are not set again: each change is announced as an event.
        if (each->accessibleDescription() != description) {
            each->setAccessibleDescription(description);
        }
    }
}

QLineEdit* Form1::amountBoxAt(const QPoint& clientPos) const {
    for (QLineEdit* each : {m_ui.text1, m_ui.text2, m_ui.text3}) {
        if (each->geometry().contains(clientPos)) {
            return each;
        }
    }
    return nullptr;
}

QLineEdit& Form1::box(InputMode mode) const {
    switch (mode) {
        case InputMode::FromBase:
            return *m_ui.text1;
        case InputMode::FromFee:
            return *m_ui.text2;
        case InputMode::FromGain:
            return *m_ui.text3;
    }
    Q_UNREACHABLE();
}

}  // namespace velqor
