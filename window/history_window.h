#pragma once

// 历史记录: the calculations of this sitting in a table beside the calculator. What it shows and
// what each key and button does come from the logic (form::HistoryForm); this window builds its
// controls, shows what it is told and forwards what the user does.

#include "form/history_form.h"

#include <QDialog>
#include <QSize>

#include <cstddef>

class QPushButton;
class QTableView;

namespace form {
class CalculatorForm;
}

namespace window {

class HistoryModel;

/// The history window: a table of the calculations, newest first, with 复制, 复制全部 and 清除
/// below it. A dialog window to a screen reader, which reads each row as one sentence. Not
/// modal: the calculator takes keys beside it.
class HistoryWindow : public QDialog, private form::HistoryView {
    Q_OBJECT

public:
    /// A window of calculator's, which it stays with, showing the history of its form.
    HistoryWindow(form::CalculatorForm& form, QWidget& calculator);
    ~HistoryWindow() override;

    /// 历史记录…: shows the window (HistoryForm::open).
    void openHistory();
    /// The calculator's history changed (form::View::historySettled, historyCleared).
    void settled(form::Settled settled);
    void cleared();
    /// 总在最前 switched on or off on the calculator.
    void calculatorStaysOnTopChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Escape where the logic did not see it first: closing is the logic's (HistoryForm::close).
    void reject() override;

private:
    form::HistoryPart partOf(const QObject* control) const;
    /// What the window's frame adds to its size: the calculator's, as its window manager gives
    /// this window the same.
    QSize frameExtent() const;

    // form::HistoryView
    void build(const form::HistoryLook& look) override;
    void insertRow(std::size_t row, const form::HistoryRow& texts) override;
    void removeRow(std::size_t row) override;
    void removeAllRows() override;
    std::optional<std::size_t> currentRow() const override;
    void setCurrentRow(std::size_t row, bool selected) override;
    std::vector<std::size_t> selectedRows() const override;
    void setButtonEnabled(form::HistoryButton button, bool enabled) override;
    form::Surroundings surroundings() const override;
    void placeFrame(form::ScreenRect frame) override;
    void setStaysOnTop(bool on) override;
    void showWindow() override;
    void hideWindow() override;
    void focusList() override;
    void activateCalculator() override;
    bool ask(const form::Question& question) override;
    void copyToClipboard(std::string_view text) override;
    void calculatorCommand(form::Command command) override;

    QWidget& m_calculator;
    HistoryModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    std::array<QPushButton*, form::historyButtonCount> m_buttons{};
    /// The least size the logic lets the window shrink to.
    QSize m_leastSize;
    form::HistoryForm m_form;
};

}  // namespace window
