#include "window/statement_dialog.h"

#include "window/keys.h"
#include "window/qt_text.h"
#include "window/statement_page.h"
#include "window/statement_preview.h"

#include "form/control_table.h"
#include "form/texts.h"
#include "window/layout.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#ifndef VELQOR_VERSION
#error "VELQOR_VERSION (the program's version, for the footnote) is set by window/CMakeLists.txt"
#endif

namespace window {

namespace {

using form::StatementButton;
using form::StatementField;

constexpr const auto& fieldOrder = form::statementFieldOrder;

/// The object names of the fields by StatementField and of the buttons, for tests and for
/// reading the tree of controls.
constexpr std::array<const char*, form::statementFieldCount> fieldNames{
    "caseNumber", "client", "agency", "matter", "basis", "remarks", "date",
};
constexpr std::array<const char*, form::statementButtons.size()> buttonNames{"print", "exportPdf",
                                                                             "copy", "close"};

std::size_t index(StatementField field) {
    return static_cast<std::size_t>(field);
}

}  // namespace

StatementDialog::StatementDialog(calc::NumberNotation notation, QWidget* parent)
    : QDialog(parent), m_form(*this, std::move(notation), VELQOR_VERSION) {
    setWindowTitle(qt(form::texts::statementCaption));
    setObjectName(QStringLiteral("statementDialog"));
    auto* fields = new QFormLayout;
    for (const StatementField each : fieldOrder) {
        QWidget* field = nullptr;
        if (each == StatementField::Remarks) {
            auto* edit = new QPlainTextEdit(this);
            // Tab leaves the box, as in every other field, where the key table says so.
            edit->setTabChangesFocus(
                form::keyAction(form::KeyContext::Statement, {form::KeyName::Tab},
                                form::KeyPlace::Remarks) == form::KeyAction::NextControl);
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
            connect(edit, &QPlainTextEdit::textChanged, this,
                    [this, each] { m_form.edited(each, utf8(fieldText(index(each)))); });
            field = edit;
        } else {
            auto* edit = new QLineEdit(this);
            liftLengthLimit(*edit);
            connect(edit, &QLineEdit::textChanged, this,
                    [this, each](const QString& text) { m_form.edited(each, utf8(text)); });
            field = edit;
        }
        field->setObjectName(QString::fromLatin1(fieldNames[index(each)]));
        field->setAccessibleName(qt(form::fieldLabel(each)));
        auto* caption = new QLabel(qt(form::fieldCaption(each)), this);
        caption->setBuddy(field);
        fields->addRow(caption, field);
        m_fields[index(each)] = field;
    }

    auto* buttons = new QDialogButtonBox(this);
    for (std::size_t i = 0; i < form::statementButtons.size(); ++i) {
        const StatementButton each = form::statementButtons[i];
        QPushButton* button =
            buttons->addButton(qt(form::buttonCaption(each)), each == StatementButton::Close
                                                                  ? QDialogButtonBox::RejectRole
                                                                  : QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(buttonNames[i]));
        button->setAccessibleName(qt(form::buttonName(each)));
        // Return presses the focused button through the form, never a default one.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, each] { m_form.press(each); });
        m_buttons[i] = button;
    }
    // The box's own rejection would close the dialog behind the form's back.
    disconnect(buttons, &QDialogButtonBox::rejected, nullptr, nullptr);

    m_preview = new StatementPreview(this);
    m_preview->sheets()->setObjectName(QStringLiteral("preview"));
    m_preview->sheets()->setAccessibleName(qt(form::texts::previewName));

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch();
    left->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_preview, 1);
}

StatementDialog::~StatementDialog() = default;

void StatementDialog::openOn(const calc::Working& working) {
    m_form.open(working);
}

QString StatementDialog::fieldText(std::size_t index) const {
    const QWidget* field = m_fields[index];
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        return line->text();
    }
    return static_cast<const QPlainTextEdit*>(field)->toPlainText();
}

form::StatementFocus StatementDialog::focus() const {
    const QWidget* focused = QApplication::focusWidget();
    form::StatementFocus at;
    for (const StatementField each : fieldOrder) {
        if (m_fields[index(each)] == focused) {
            at.field = each;
        }
    }
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] == focused) {
            at.button = form::statementButtons[i];
        }
    }
    return at;
}

void StatementDialog::keyPressEvent(QKeyEvent* event) {
    const std::optional<form::Chord> chord = chordOf(*event);
    const std::optional<form::KeyAction> action =
        chord ? m_form.key(*chord, focus()) : std::nullopt;
    if (!action || action == form::KeyAction::OwnKey) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (action == form::KeyAction::NextControl) {
        focusNextChild();
    } else if (action == form::KeyAction::PreviousControl) {
        focusPreviousChild();
    }
    event->accept();
}

void StatementDialog::reject() {
    m_form.close();
}

void StatementDialog::closeEvent(QCloseEvent* event) {
    m_form.close();
    event->accept();
}

void StatementDialog::setFieldText(StatementField field, std::string_view text) {
    QWidget* widget = m_fields[index(field)];
    const QSignalBlocker quiet(widget);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(qt(text));
    } else {
        static_cast<QPlainTextEdit*>(widget)->setPlainText(qt(text));
    }
}

void StatementDialog::setFieldMark(StatementField field, form::Mark mark) {
    QWidget* widget = m_fields[index(field)];
    QPalette palette;
    if (mark.faulty) {
        palette.setColor(QPalette::Base, qColour(form::faultyFieldBackground));
    }
    widget->setPalette(palette);
    widget->setToolTip(qt(mark.tip));
    widget->setAccessibleDescription(qt(mark.tip));
}

void StatementDialog::setButtonEnabled(StatementButton button, bool enabled) {
    m_buttons[static_cast<std::size_t>(button)]->setEnabled(enabled);
}

void StatementDialog::showStatement(const form::Statement& statement, std::string_view text) {
    auto page = std::make_unique<StatementPage>(statement);
    m_preview->setPage(page.get());
    m_page = std::move(page);
    // A screen reader reads the preview as the statement's text.
    m_preview->sheets()->setAccessibleDescription(qt(text));
}

form::StatementPlace StatementDialog::place() const {
    const auto rect = [](const QRect& r) {
        return form::ScreenRect{r.left(), r.top(), r.width(), r.height()};
    };
    const QWidget* calculator = parentWidget();
    const QScreen* screen = calculator != nullptr ? calculator->screen() : this->screen();
    // Before its first showing the dialog has no frame yet: its size is what its layout asks.
    const QSize size = isVisible() ? frameGeometry().size() : sizeHint();
    return {calculator != nullptr ? rect(calculator->frameGeometry()) : rect(screen->geometry()),
            {0, 0, size.width(), size.height()},
            rect(screen->availableGeometry())};
}

void StatementDialog::showAt(form::ScreenRect frame) {
    // Modal over every window of the program: the figures on the statement stay those of the
    // calculator, and the history cannot recall others behind it.
    setWindowModality(Qt::ApplicationModal);
    m_opener = QApplication::activeWindow();
    // The frame's size less the window manager's frame around the client area (none before
    // the first showing); the preview takes what the fields leave, and scrolls.
    move(frame.left, frame.top);
    resize(QSize(frame.width, frame.height) - (frameGeometry().size() - size()));
    show();
    raise();
    activateWindow();
}

QWidget* StatementDialog::opener() const {
    if (m_opener != nullptr && m_opener != this && m_opener->isVisible()) {
        return m_opener;
    }
    return parentWidget();
}

void StatementDialog::hide() {
    QDialog::reject();
    if (QWidget* back = opener()) {
        back->activateWindow();
    }
}

void StatementDialog::focusField(StatementField field) {
    m_fields[index(field)]->setFocus(Qt::OtherFocusReason);
}

form::Date StatementDialog::today() const {
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

void StatementDialog::setClipboard(std::string_view text, std::string_view html) {
    auto* data = new QMimeData;
    data->setText(qt(text));
    data->setHtml(qt(html));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace window
