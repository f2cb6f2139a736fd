#include "window/history_window.h"

#include "window/keys.h"
#include "window/qt_text.h"

#include "form/calculator_form.h"
#include "form/control_table.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <deque>

namespace window {

/// The rows as Qt's table model: the texts the logic gave for each, newest first.
class HistoryModel : public QAbstractTableModel {
public:
    explicit HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setColumns(const form::HistoryLook& look) {
        for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
            m_titles[column] = qt(look.columns[column].title);
            m_alignments[column] =
                (look.columns[column].alignment == form::Alignment::Left ? Qt::AlignLeft
                                                                         : Qt::AlignRight) |
                Qt::AlignVCenter;
        }
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(form::historyColumnCount);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_rows.size()) {
            return {};
        }
        const Row& row = m_rows[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<std::size_t>(index.column());
        switch (role) {
            case Qt::DisplayRole:
                return row.cells[column];
            // Whichever cell of the row has the focus, a screen reader says the whole row.
            case Qt::AccessibleTextRole:
                return row.spoken;
            case Qt::TextAlignmentRole:
                return QVariant(m_alignments[column]);
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(form::historyColumnCount)) {
            return {};
        }
        return m_titles[static_cast<std::size_t>(section)];
    }

    void insert(std::size_t at, const form::HistoryRow& texts) {
        Row row;
        for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
            row.cells[column] = qt(texts.cells[column]);
        }
        row.spoken = qt(texts.spoken);
        const int position = static_cast<int>(at);
        beginInsertRows({}, position, position);
        m_rows.insert(m_rows.begin() + position, std::move(row));
        endInsertRows();
    }

    void remove(std::size_t at) {
        const int position = static_cast<int>(at);
        beginRemoveRows({}, position, position);
        m_rows.erase(m_rows.begin() + position);
        endRemoveRows();
    }

    void clear() {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

private:
    struct Row {
        std::array<QString, form::historyColumnCount> cells;
        QString spoken;
    };
    std::deque<Row> m_rows;
    std::array<QString, form::historyColumnCount> m_titles;
    std::array<Qt::Alignment, form::historyColumnCount> m_alignments{};
};

namespace {

/// The object names of the buttons, by form::HistoryButton, by which the tests find them.
constexpr std::array<const char*, form::historyButtonCount> buttonNames{"copyRows", "copyAllRows",
                                                                        "clearHistory"};

form::ScreenRect screenRect(const QRect& each) {
    return {each.x(), each.y(), each.width(), each.height()};
}

}  // namespace

HistoryWindow::HistoryWindow(form::CalculatorForm& form, QWidget& calculator)
    : QDialog(&calculator),
      m_calculator(calculator),
      m_model(new HistoryModel(this)),
      m_form(form, *this) {}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::build(const form::HistoryLook& look) {
    setObjectName(QStringLiteral("history"));
    setWindowTitle(qt(look.caption));
    setAccessibleName(qt(look.accessibleName));
    m_model->setColumns(look);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(qt(look.accessibleName));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);  // Tab goes on to the buttons
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (std::size_t each = 0; each < form::historyButtonCount; ++each) {
        auto* button = new QPushButton(qt(look.buttons[each]), this);
        button->setObjectName(QString::fromLatin1(buttonNames[each]));
        button->setAutoDefault(false);  // Return is the logic's (HistoryForm::keyPressed)
        button->installEventFilter(this);
        const auto which = static_cast<form::HistoryButton>(each);
        connect(button, &QPushButton::clicked, this, [this, which] { m_form.pressed(which); });
        buttons->addWidget(button);
        m_buttons[each] = button;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // The sizes are the logic's, in twips, here in Qt's device-independent pixels, which Qt
    // scales for the screen. Wide enough for every column at its own width, so that no figure
    // hides behind a horizontal scroll bar.
    const form::HistorySizes& sizes = look.sizes;
    for (std::size_t column = 0; column < form::historyColumnCount; ++column) {
        m_table->horizontalHeader()->resizeSection(static_cast<int>(column),
                                                   form::twipsToPixels(sizes.columns[column]));
    }
    const QMargins margins = layout->contentsMargins();
    resize(m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
               m_table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right(),
           form::twipsToPixels(sizes.clientHeight));
    m_leastSize = QSize(form::twipsToPixels(sizes.minClientWidth),
                        form::twipsToPixels(sizes.minClientHeight));

    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            m_form.activated(static_cast<std::size_t>(index.row()));
        }
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_form.selectionChanged(); });
}

void HistoryWindow::openHistory() {
    m_form.open();
}

void HistoryWindow::settled(form::Settled settled) {
    m_form.settled(settled);
}

void HistoryWindow::cleared() {
    m_form.cleared();
}

void HistoryWindow::calculatorStaysOnTopChanged(bool on) {
    m_form.calculatorStaysOnTopChanged(on);
}

form::HistoryPart HistoryWindow::partOf(const QObject* control) const {
    const auto button = std::find(m_buttons.begin(), m_buttons.end(), control);
    return form::historyPart(control == m_table,
                             static_cast<std::size_t>(button - m_buttons.begin()));
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const std::optional<form::Chord> chord = chordOf(*static_cast<QKeyEvent*>(event));
    if (!chord) {
        return QDialog::eventFilter(watched, event);
    }
    return m_form.keyPressed(*chord, partOf(watched)) || QDialog::eventFilter(watched, event);
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    // The close box, or another program: the window only hides, and opens again as it was.
    m_form.close();
    event->accept();
}

void HistoryWindow::reject() {
    m_form.close();
}

void HistoryWindow::insertRow(std::size_t row, const form::HistoryRow& texts) {
    m_model->insert(row, texts);
}

void HistoryWindow::removeRow(std::size_t row) {
    m_model->remove(row);
}

void HistoryWindow::removeAllRows() {
    m_model->clear();
}

std::optional<std::size_t> HistoryWindow::currentRow() const {
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? std::optional(static_cast<std::size_t>(current.row()))
                             : std::nullopt;
}

void HistoryWindow::setCurrentRow(std::size_t row, bool selected) {
    m_table->selectionModel()->setCurrentIndex(
        m_model->index(static_cast<int>(row), 0),
        selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                 : QItemSelectionModel::NoUpdate);
}

std::vector<std::size_t> HistoryWindow::selectedRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<std::size_t>(index.row()));
    }
    return rows;
}

void HistoryWindow::setButtonEnabled(form::HistoryButton button, bool enabled) {
    m_buttons[static_cast<std::size_t>(button)]->setEnabled(enabled);
}

form::Surroundings HistoryWindow::surroundings() const {
    const QRect calculator = m_calculator.frameGeometry();
    QRect boxes;
    for (const form::ControlId box :
         {form::ControlId::BaseBox, form::ControlId::FeeBox, form::ControlId::GainBox}) {
        if (const auto* each = m_calculator.findChild<QWidget*>(qt(form::control(box).name))) {
            boxes |= QRect(each->mapToGlobal(QPoint(0, 0)), each->size());
        }
    }
    const QScreen* screen = m_calculator.screen();
    // Not shown yet, the window has no frame of its own: its window manager gives it the
    // calculator's.
    const QSize frame = size() + frameExtent();
    const QSize least = m_leastSize + frameExtent();
    return {screenRect(calculator),
            screenRect(boxes),
            screenRect(screen ? screen->availableGeometry() : calculator),
            frame.width(),
            frame.height(),
            least.width(),
            least.height()};
}

QSize HistoryWindow::frameExtent() const {
    return m_calculator.frameGeometry().size() - m_calculator.size();
}

void HistoryWindow::placeFrame(form::ScreenRect frame) {
    move(frame.left, frame.top);
    resize(QSize(frame.width, frame.height) - frameExtent());
}

void HistoryWindow::setStaysOnTop(bool on) {
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // On the window as it is, as the calculator does, so that it keeps its place.
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
}

void HistoryWindow::showWindow() {
    QDialog::show();
    raise();
    activateWindow();
    m_table->setFocus();
}

void HistoryWindow::hideWindow() {
    QDialog::hide();
}

void HistoryWindow::focusList() {
    m_table->setFocus();
}

void HistoryWindow::activateCalculator() {
    m_calculator.activateWindow();
}

bool HistoryWindow::ask(const form::Question& question) {
    QMessageBox box(QMessageBox::Question, qt(question.caption), qt(question.text),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(qt(question.yes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(qt(question.no), QMessageBox::NoRole);
    box.setDefaultButton(question.noIsDefault ? no : yes);
    // Escape answers as the key table says for a question.
    const std::optional<form::KeyRow> escape =
        form::keyRow(form::KeyContext::MessageBox, {form::KeyName::Escape}, form::KeyPlace::Button);
    box.setEscapeButton(escape && escape->target == 0 ? yes : no);
    box.exec();
    return box.clickedButton() == yes;
}

void HistoryWindow::calculatorCommand(form::Command command) {
    // The calculator's menu item, as its own shortcut would trigger it.
    for (const form::MenuRow& menu : form::menuBar()) {
        for (const form::MenuItemRow& item : menu.items) {
            auto* action =
                item.command == command ? m_calculator.findChild<QAction*>(qt(item.name)) : nullptr;
            if (action != nullptr && action->isEnabled()) {
                action->trigger();
            }
        }
    }
}

void HistoryWindow::copyToClipboard(std::string_view text) {
    QGuiApplication::clipboard()->setText(qt(text));
}

}  // namespace window
