#pragma once

// 历史记录: the calculations of this sitting in a table beside the calculator. The rows, their
// texts and what a recall shows come from the logic (form::History); this window shows them
// and forwards what the user does.

#include "form/history.h"

#include <QWidget>

#include <cstddef>

class QPushButton;
class QTableView;

namespace window {

class HistoryModel;

/// The history window: a table of the calculations, newest first (时间, 已知, 计费基数,
/// 司法评估费, 到手金额, 加成, 分成比例), with 复制, 复制全部 and 清除 below it. Enter or a double
/// click on a row asks for its recall. A screen reader reads each row as one sentence.
class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    /// A window of calculator's, which it stays with, showing history.
    HistoryWindow(const form::History& history, QWidget& calculator);
    ~HistoryWindow() override;

    /// Shows the window beside the calculator the first time, and raises and activates it.
    void open();

    /// Settling changed the history (form::CalculatorForm::settle): row 0 is new, the last went.
    void settled(const form::Settled& settled);

    /// The history was emptied.
    void cleared();

signals:
    /// Enter or a double click on a row: the calculator is to show that entry again.
    void recallRequested(std::size_t row);
    /// 清除: the history is to be emptied.
    void clearRequested();
    /// 复制 or 复制全部 is about to copy: what the calculator shows settles first.
    void copying();

private:
    void copySelected();
    void copyAll();
    void updateButtons();

    const form::History& m_history;
    QWidget& m_calculator;
    HistoryModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_copyAll = nullptr;
    QPushButton* m_clear = nullptr;
    bool m_placed = false;
};

}  // namespace window
