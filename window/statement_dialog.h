#pragma once

#include "form/statement.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <QDialog>

#include <array>
#include <memory>

class QPushButton;

namespace window {

class StatementPage;
class StatementPreview;

/// 计算单: the fields a statement needs that the program does not know, a preview of the page
/// that follows every keystroke, and 打印…, 导出 PDF…, 复制 and 关闭. What is typed stays while
/// the dialog lives, which is as long as the window that owns it.
class StatementDialog : public QDialog {
    Q_OBJECT

public:
    /// A dialog over parent; its date field starts as today.
    StatementDialog(calc::NumberNotation notation, QWidget* parent);
    ~StatementDialog() override;

    /// The figures of the statement: the working of the result the window shows.
    void setWorking(const calc::Working& working);

    /// The statement as the dialog now shows it.
    const form::Statement& statement() const { return m_statement; }

    /// Writes the page to fileName as PDF; false, after saying why, when it cannot.
    bool exportPdf(const QString& fileName);

private:
    void update();
    void chooseAndExportPdf();
    void print();
    void copy() const;
    form::StatementFields typed() const;

    calc::NumberNotation m_notation;
    calc::Working m_working{};
    std::array<QWidget*, form::statementFieldCount> m_fields{};
    StatementPreview* m_preview = nullptr;
    form::Statement m_statement;
    std::unique_ptr<StatementPage> m_page;
};

}  // namespace window
