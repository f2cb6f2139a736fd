#include "window/form1.h"

#include "window/texts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include <array>

namespace velqor {
namespace {

/// The background of a percentage field that has no usable number.
QColor faultyFieldBackground() { return {0xFF, 0xC0, 0xC0}; }

/// The text colour of an amount that is out of range; its box stays green.
QColor faultyAmountText() { return {0xC0, 0x00, 0x00}; }

QString noteFor(InputMode mode)
{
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

QString tipFor(const calc::NoResult& noResult)
{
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

void setTip(QWidget& widget, const QString& tip)
{
    widget.setToolTip(tip);
    widget.setAccessibleDescription(tip);
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), m_ui(buildForm1(*this)), m_notation(systemNotation())
{
    connect(m_ui.command1, &QPushButton::clicked, this,
            [this] { selectMode(InputMode::FromBase); });
    connect(m_ui.command2, &QPushButton::clicked, this,
            [this] { selectMode(InputMode::FromFee); });
    connect(m_ui.command3, &QPushButton::clicked, this,
            [this] { selectMode(InputMode::FromGain); });
    connect(m_ui.combo2, &QComboBox::activated, this, [this] { recalculate(); });
    connect(m_ui.combo3, &QComboBox::activated, this, [this] { recalculate(); });
    connect(m_ui.quit, &QAction::triggered, this, &QWidget::close);
    connect(m_ui.help, &QAction::triggered, this, [this] { showHelp(); });

    // Keys typed into a percentage field arrive at the combo, which holds the focus and hands
    // them to its text field without passing filters; keys sent to the text field itself stay
    // there. Watching both sees every release once.
    for (QWidget* watched : std::array<QWidget*, 7>{
             m_ui.text1, m_ui.text2, m_ui.text3, m_ui.combo2, m_ui.combo2->lineEdit(), m_ui.combo3,
             m_ui.combo3->lineEdit()}) {
        watched->installEventFilter(this);
    }
}

void Form1::selectMode(InputMode mode)
{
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
}

void Form1::recalculate()
{
    if (const std::optional<InputMode> mode = inputMode()) {
        recalculateFrom(*mode);
    }
}

std::optional<InputMode> Form1::inputMode() const
{
    for (const InputMode mode : {InputMode::FromBase, InputMode::FromFee, InputMode::FromGain}) {
        if (background(box(mode)) == highlightColour()) {
            return mode;
        }
    }
    return std::nullopt;
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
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

void Form1::recalculateFrom(InputMode mode)
{
    const Recalculation result =
        velqor::recalculateFrom(mode, m_state, box(mode).text(), m_ui.combo2->currentText(),
                                m_ui.combo3->currentText(), m_notation);
    const auto* texts = std::get_if<OutputTexts>(&result);
    if (!texts) {
        showNoResult(mode, std::get<calc::NoResult>(result));
        return;
    }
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
}

void Form1::showNoResult(InputMode mode, const calc::NoResult& noResult)
{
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
        QComboBox& field = noResult.culprit == calc::Culprit::Markup ? *m_ui.combo2 : *m_ui.combo3;
        QPalette palette;
        palette.setColor(QPalette::Base, faultyFieldBackground());
        field.setPalette(palette);
        setTip(field, tip);
        break;
    }
    }
    m_marked = true;
}

void Form1::clearMarks()
{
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

void Form1::showHelp()
{
    QMessageBox help(QMessageBox::NoIcon, texts::appTitle.toString(), texts::helpText.toString(),
                     QMessageBox::Ok, this);
    help.setTextFormat(Qt::PlainText);  // the address is shown, never opened
    help.exec();
}

QLineEdit& Form1::box(InputMode mode) const
{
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
