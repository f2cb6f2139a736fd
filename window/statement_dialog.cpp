#include "window/statement_dialog.h"

#include "window/qt_text.h"
#include "window/statement_page.h"
#include "window/statement_print.h"

#include "form/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef VELQOR_VERSION
#error "VELQOR_VERSION (the program's version, for the footnote) is set by window/CMakeLists.txt"
#endif

namespace window {

/// The page as it will print, white on the dialog, scaled to the space it has.
class StatementPreview : public QWidget {
public:
    explicit StatementPreview(QWidget* parent) : QWidget(parent) {
        setMinimumSize(300, 424);  // A4's proportions
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void setPage(const StatementPage* page) {
        m_page = page;
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF paper = StatementPage::a4().fullRect(QPageLayout::Point);
        const double scale = std::min(width() / paper.width(), height() / paper.height());
        const QSizeF size = paper.size() * scale;
        const QPointF corner((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.fillRect(QRectF(corner, size), Qt::white);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(QRectF(corner, size));
        if (m_page == nullptr) {
            return;
        }
        const QMarginsF margins = StatementPage::a4().margins(QPageLayout::Point);
        painter.translate(corner + QPointF(margins.left(), margins.top()) * scale);
        m_page->paintScaled(painter, scale);
    }

private:
    const StatementPage* m_page = nullptr;
};

namespace {

using form::StatementField;

constexpr const auto& fieldOrder = form::statementFieldOrder;

/// The object names of the fields, for tests and for reading the tree of controls.
constexpr std::array<const char*, form::statementFieldCount> fieldNames{
    "caseNumber", "client", "agency", "matter", "basis", "remarks", "date",
};

QPushButton* addButton(QDialogButtonBox& box, std::string_view text, const char* name,
                       QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box.addButton(qt(text), role);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(qt(text));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

StatementDialog::StatementDialog(calc::NumberNotation notation, QWidget* parent)
    : QDialog(parent), m_notation(std::move(notation)) {
    setWindowTitle(qt(form::texts::statementCaption));
    setObjectName(QStringLiteral("statementDialog"));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const QString label = qt(form::fieldLabel(fieldOrder[i]));
        QWidget* field = nullptr;
        if (fieldOrder[i] == StatementField::Remarks) {
            auto* edit = new QPlainTextEdit(this);
            edit->setTabChangesFocus(true);  // Tab leaves the box, as in every other field
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
            connect(edit, &QPlainTextEdit::textChanged, this, [this] { update(); });
            field = edit;
        } else {
            auto* edit = new QLineEdit(this);
            connect(edit, &QLineEdit::textChanged, this, [this] { update(); });
            field = edit;
        }
        field->setObjectName(QString::fromLatin1(fieldNames[i]));
        field->setAccessibleName(label);
        auto* caption = new QLabel(label + QStringLiteral("："), this);
        caption->setBuddy(field);
        form->addRow(caption, field);
        m_fields[i] = field;
    }
    const QDate today = QDate::currentDate();
    static_cast<QLineEdit*>(m_fields.back())
        ->setText(qt(form::dateText(today.year(), today.month(), today.day())));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print =
        addButton(*buttons, form::texts::printButton, "print", QDialogButtonBox::ActionRole);
    QPushButton* pdf = addButton(*buttons, form::texts::exportPdfButton, "exportPdf",
                                 QDialogButtonBox::ActionRole);
    QPushButton* copy =
        addButton(*buttons, form::texts::copyButton, "copy", QDialogButtonBox::ActionRole);
    QPushButton* close =
        addButton(*buttons, form::texts::closeButton, "close", QDialogButtonBox::RejectRole);
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(pdf, &QPushButton::clicked, this, [this] { chooseAndExportPdf(); });
    connect(copy, &QPushButton::clicked, this, [this] { this->copy(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_preview = new StatementPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(qt(form::texts::previewName));

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    left->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_preview, 1);
    update();
}

StatementDialog::~StatementDialog() = default;

void StatementDialog::setWorking(const calc::Working& working) {
    m_working = working;
    update();
}

form::StatementFields StatementDialog::typed() const {
    form::StatementFields fields;
    for (std::size_t i = 0; i < fieldOrder.size(); ++i) {
        const QWidget* field = m_fields[i];
        if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
            fields[static_cast<std::size_t>(fieldOrder[i])] = utf8(line->text());
        } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(field)) {
            fields[static_cast<std::size_t>(fieldOrder[i])] = utf8(box->toPlainText());
        }
    }
    return fields;
}

void StatementDialog::update() {
    if (m_preview == nullptr) {
        return;  // still being made
    }
    m_statement = form::makeStatement(m_working, typed(), m_notation, VELQOR_VERSION);
    auto page = std::make_unique<StatementPage>(m_statement);
    m_preview->setPage(page.get());
    m_page = std::move(page);
    // A screen reader reads the preview as the statement's text.
    m_preview->setAccessibleDescription(qt(form::statementText(m_statement)));
}

bool StatementDialog::exportPdf(const QString& fileName) {
    if (writePdf(*m_page, fileName)) {
        return true;
    }
    QMessageBox::warning(this, qt(form::texts::exportPdfCaption),
                         qt(form::texts::pdfNotWritten).arg(fileName));
    return false;
}

void StatementDialog::chooseAndExportPdf() {
    const QString fileName =
        QFileDialog::getSaveFileName(this, qt(form::texts::exportPdfCaption),
                                     qt(form::texts::pdfFileName), qt(form::texts::pdfFilter));
    if (!fileName.isEmpty()) {
        exportPdf(fileName);
    }
}

void StatementDialog::print() {
    QString missing;
    if (const PrintPageFunction printPage = loadPrintModule(missing)) {
        if (printPage(this, *m_page) == PrintOutcome::Failed) {
            QMessageBox::warning(this, qt(form::texts::statementCaption),
                                 qt(form::texts::printFailed));
        }
        return;
    }
    QMessageBox::warning(this, qt(form::texts::statementCaption),
                         qt(form::texts::printUnavailable).arg(missing));
}

void StatementDialog::copy() const {
    auto* data = new QMimeData;
    data->setText(qt(form::statementText(m_statement)));
    data->setHtml(qt(form::statementHtml(m_statement)));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace window
