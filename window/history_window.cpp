#include "window/history_window.h"

#include "window/qt_text.h"

#include "form/texts.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace window {

/// The history as Qt's table model: one row per entry, newest first, its texts from the logic.
class HistoryModel : public QAbstractTableModel {
public:
    HistoryModel(const form::History& history, QObject* parent)
        : QAbstractTableModel(parent), m_history(history) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_history.size());
    }

    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(form::historyColumnCount);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_history.size()) {
            return {};
        }
        const form::HistoryEntry& entry = m_history.entry(static_cast<std::size_t>(index.row()));
        const auto column = static_cast<form::HistoryColumn>(index.column());
        switch (role) {
            case Qt::DisplayRole:
                return qt(form::historyCell(entry, column));
            // Whichever cell of the row has the focus, a screen reader says the whole row.
            case Qt::AccessibleTextRole:
                return qt(form::spokenHistoryRow(entry));
            case Qt::TextAlignmentRole:
                return column == form::HistoryColumn::Time || column == form::HistoryColumn::Known
                           ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(form::historyColumnCount)) {
            return {};
        }
        return qt(form::historyColumnTitle(static_cast<form::HistoryColumn>(section)));
    }

    void settled(const form::Settled& settled) {
        if (!settled.joined) {
            return;
        }
        // The entry dropped was the last row of the history before the new one joined.
        if (settled.droppedOldest) {
            const int last = static_cast<int>(m_history.size()) - 1;
            beginRemoveRows({}, last, last);
            endRemoveRows();
        }
        beginInsertRows({}, 0, 0);
        endInsertRows();
    }

    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const form::History& m_history;
};

namespace {

QPushButton* button(std::string_view text, const char* name, QWidget& parent) {
    auto* made = new QPushButton(qt(text), &parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setAutoDefault(false);
    return made;
}

}  // namespace

HistoryWindow::HistoryWindow(const form::History& history, QWidget& calculator)
    : QWidget(&calculator, Qt::Window),
      m_history(history),
      m_calculator(calculator),
      m_model(new HistoryModel(history, this)) {
    setObjectName(QStringLiteral("history"));
    setWindowTitle(qt(form::texts::historyCaption));
    setAccessibleName(qt(form::texts::historyCaption));

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(qt(form::texts::historyCaption));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);  // Tab goes on to the buttons
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_copy = button(form::texts::copyRowsButton, "copyRows", *this);
    m_copyAll = button(form::texts::copyAllRowsButton, "copyAllRows", *this);
    m_clear = button(form::texts::clearHistoryButton, "clearHistory", *this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_copyAll);
    buttons->addWidget(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // Wide enough for every column at its own width, so that no figure hides behind a
    // horizontal scroll bar.
    const QMargins margins = layout->contentsMargins();
    resize(m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
               m_table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right(),
           320);

    // Enter on a row, and a double click where the style does not activate on one click.
    connect(m_table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            emit recallRequested(static_cast<std::size_t>(index.row()));
        }
    });
    connect(m_copy, &QPushButton::clicked, this, [this] { copySelected(); });
    connect(m_copyAll, &QPushButton::clicked, this, [this] { copyAll(); });
    connect(m_clear, &QPushButton::clicked, this, [this] { emit clearRequested(); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateButtons(); });
    updateButtons();
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::open() {
    if (!m_placed) {
        m_placed = true;
        const QRect calculator = m_calculator.frameGeometry();
        const QScreen* screen = m_calculator.screen();
        const QRect available = screen ? screen->availableGeometry() : calculator;
        const form::Point place = form::besideCalculator(
            {calculator.x(), calculator.y(), calculator.width(), calculator.height()}, width(),
            height(), {available.x(), available.y(), available.width(), available.height()});
        move(place.x, place.y);
    }
    show();
    raise();
    activateWindow();
    if (!m_table->currentIndex().isValid() && m_model->rowCount({}) > 0) {
        m_table->setCurrentIndex(m_model->index(0, 0));
    }
    m_table->setFocus();
}

void HistoryWindow::settled(const form::Settled& settled) {
    m_model->settled(settled);
    if (settled.joined && !m_table->currentIndex().isValid()) {
        // The keyboard reaches the rows from the first one on.
        m_table->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    }
    updateButtons();
}

void HistoryWindow::cleared() {
    m_model->reset();
    updateButtons();
}

void HistoryWindow::copySelected() {
    emit copying();  // a new row goes in above: the selection moves down with its rows
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows.push_back(static_cast<std::size_t>(index.row()));
    }
    std::sort(rows.begin(), rows.end());  // as the table shows them, newest first
    if (!rows.empty()) {
        QGuiApplication::clipboard()->setText(qt(form::historyCopyText(m_history, rows)));
    }
}

void HistoryWindow::copyAll() {
    emit copying();
    if (!m_history.empty()) {
        QGuiApplication::clipboard()->setText(qt(form::historyCopyAllText(m_history)));
    }
}

void HistoryWindow::updateButtons() {
    m_copy->setEnabled(m_table->selectionModel()->hasSelection());
    m_copyAll->setEnabled(!m_history.empty());
    m_clear->setEnabled(!m_history.empty());
}

}  // namespace window
