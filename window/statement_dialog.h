#pragma once

#include "form/statement_form.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QPushButton;

namespace window {

class StatementPage;
class StatementPreview;

/// 计算单: the fields a statement needs that the program does not know, a preview of the pages
/// that follows every keystroke, and 打印…, 导出 PDF…, 复制 and 关闭. It makes the controls,
/// forwards their events to form::StatementForm and shows what the form tells it; the dialog
/// lives as long as the window that owns it.
class StatementDialog : public QDialog, private form::StatementView {
    Q_OBJECT

public:
    StatementDialog(calc::NumberNotation notation, QWidget* parent);
    ~StatementDialog() override;

    /// Opens the dialog on the working of the result the window shows.
    void openOn(const calc::Working& working);

    /// The statement as the dialog now shows it.
    const form::Statement& statement() const { return m_form.statement(); }
    /// The pages as the dialog now shows them.
    const StatementPage& page() const { return *m_page; }

    /// The window that had the keyboard when the dialog opened, which has it back when the
    /// dialog closes: the history, for Ctrl+P there, else the calculator.
    QWidget* opener() const;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString fieldText(std::size_t index) const;
    form::StatementFocus focus() const;

    // form::StatementView
    void setFieldText(form::StatementField field, std::string_view text) override;
    void setFieldMark(form::StatementField field, form::Mark mark) override;
    void setButtonEnabled(form::StatementButton button, bool enabled) override;
    void showStatement(const form::Statement& statement, std::string_view text) override;
    form::StatementPlace place() const override;
    void showAt(form::ScreenRect frame) override;
    void hide() override;
    void focusField(form::StatementField field) override;
    form::Date today() const override;
    // Printing and files, in statement_save.cpp.
    form::Result print() override;
    bool canWritePdf() const override { return true; }
    form::FileChoice askPdfFileName(std::string_view suggested) override;
    bool fileExists(const std::string& fileName) const override;
    form::Result writePdf(const std::string& fileName) override;
    void showMessage(std::string_view caption, std::string_view text) override;
    bool ask(const form::Question& question) override;
    void setClipboard(std::string_view text, std::string_view html) override;

    std::array<QWidget*, form::statementFieldCount> m_fields{};  ///< by StatementField
    std::array<QPushButton*, form::statementButtons.size()> m_buttons{};
    StatementPreview* m_preview = nullptr;
    QPointer<QWidget> m_opener;
    std::unique_ptr<StatementPage> m_page;
    form::StatementForm m_form;
};

}  // namespace window
