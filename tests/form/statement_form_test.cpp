// What StatementForm shows through a statement dialog's StatementView, and in which order: the
// sequence of calls is pinned here once, for both windows.

#include "form/statement_form.h"

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::Chord;
using form::KeyAction;
using form::KeyName;
using form::StatementButton;
using form::StatementField;

calc::Working workingOf(InputMode mode, std::string_view known) {
    form::CalculatorForm calculator;
    if (mode != InputMode::FromBase) {
        calculator.selectMode(mode);
    }
    form::ScreenTexts screen{{"0", "0", "0"}, "100", "10"};
    const form::AmountBox box = form::amount(mode).box;
    screen.boxes[static_cast<std::size_t>(box)] = known;
    calculator.amountChanged(box, screen);
    EXPECT_TRUE(calculator.working().has_value()) << known;
    return calculator.working().value_or(calc::Working{});
}

std::string nameOf(StatementField field) {
    return std::string(form::fieldLabel(field));
}

/// A dialog that writes down every call, one line each, and answers as a test sets it to.
class RecordingView : public form::StatementView {
public:
    void setFieldText(StatementField field, std::string_view text) override {
        calls.push_back("text " + nameOf(field) + " '" + std::string(text) + "'");
    }
    void setFieldMark(StatementField field, form::Mark mark) override {
        if (mark.faulty || !mark.tip.empty()) {
            calls.push_back("mark " + nameOf(field) + " '" + std::string(mark.tip) + "'");
        }
    }
    void setButtonEnabled(StatementButton button, bool enabled) override {
        calls.push_back("enable " + std::string(form::buttonName(button)) + " " +
                        (enabled ? "1" : "0"));
    }
    void showStatement(const form::Statement& statement, std::string_view text) override {
        EXPECT_EQ(form::statementText(statement), text);
        shown = std::string(text);
        calls.push_back("preview");
    }
    form::StatementPlace place() const override {
        return {{100, 100, 400, 300}, {0, 0, 800, 500}, {0, 0, 1920, 1040}};
    }
    void showAt(form::ScreenRect frame) override {
        calls.push_back("show at " + std::to_string(frame.left) + "," + std::to_string(frame.top) +
                        " " + std::to_string(frame.width) + "x" + std::to_string(frame.height));
    }
    void hide() override { calls.push_back("hide"); }
    void focusField(StatementField field) override { calls.push_back("focus " + nameOf(field)); }
    form::Date today() const override { return {2026, 1, 5}; }
    form::Result print() override {
        calls.push_back("print");
        return printed;
    }
    bool canWritePdf() const override { return pdfWriter; }
    form::FileChoice askPdfFileName(std::string_view suggested) override {
        calls.push_back("ask file '" + std::string(suggested) + "'");
        if (!choices.empty()) {
            form::FileChoice next = choices.front();
            choices.erase(choices.begin());
            return next;
        }
        return {chosenFile.empty() ? form::Outcome::Cancelled : form::Outcome::Done, chosenFile};
    }
    bool fileExists(const std::string& fileName) const override {
        return existing.contains(fileName);
    }
    bool ask(const form::Question& question) override {
        EXPECT_EQ("是(&Y)", question.yes);
        EXPECT_EQ("否(&N)", question.no);
        EXPECT_TRUE(question.noIsDefault);
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        calls.push_back("ask " + std::string(question.caption) + ": " + std::string(question.text) +
                        (yes ? " 是" : " 否"));
        return yes;
    }
    form::Result writePdf(const std::string& fileName) override {
        calls.push_back("write pdf '" + fileName + "'");
        return written;
    }
    void showMessage(std::string_view caption, std::string_view text) override {
        calls.push_back("message " + std::string(caption) + ": " + std::string(text));
    }
    void setClipboard(std::string_view text, std::string_view html) override {
        EXPECT_NE(std::string_view::npos, html.find("<html>"));
        calls.push_back("clipboard '" + std::string(text.substr(0, text.find('\n'))) + "…'");
    }

    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::string shown;
    form::Result printed;
    bool pdfWriter = true;
    std::string chosenFile;
    /// The file dialog's answers in turn, before chosenFile.
    std::vector<form::FileChoice> choices;
    std::set<std::string> existing;
    /// The answers to ask() in turn; 否 once they run out.
    std::vector<bool> answers;
    form::Result written;
};

class StatementFormTest : public testing::Test {
protected:
    RecordingView view;
    form::StatementForm statement{view, {}, "1.0.0"};
    const calc::Working threeMillion = workingOf(InputMode::FromBase, "3000000");
};

TEST_F(StatementFormTest, opensWithTodayThePreviewThePlaceAndTheFocus) {
    statement.open(threeMillion);
    const std::vector<std::string> expected{
        "text 编号/案号 ''", "text 委托人 ''", "text 评估（鉴定）机构 ''", "text 委托事项 ''",
        "text 收费依据 ''", "text 备注 ''", "text 日期 '2026年1月5日'", "enable 打印… 1",
        "enable 导出 PDF… 1", "enable 复制 1", "preview",
        // centred over the calculator (100 + (400 − 800) / 2), inside the screen
        "show at 0,0 800x500", "focus 编号/案号"};
    EXPECT_EQ(expected, view.take());
    EXPECT_NE(std::string::npos, view.shown.find("\n日期：2026年1月5日\n"));
    EXPECT_TRUE(statement.isOpen());
}

TEST_F(StatementFormTest, eachEditRefreshesThePreviewOnce) {
    statement.open(threeMillion);
    view.take();
    statement.edited(StatementField::CaseNumber, "A-1");
    statement.edited(StatementField::CaseNumber, "A-1");  // the window's own echo: nothing
    statement.edited(StatementField::Date, "2026年2月1日");
    EXPECT_EQ((std::vector<std::string>{"preview", "preview"}), view.take());
    EXPECT_NE(std::string::npos, view.shown.find("编号/案号：A-1\n"));
    EXPECT_NE(std::string::npos, view.shown.find("日期：2026年2月1日\n"));
}

TEST_F(StatementFormTest, reorderingCharactersMarkTheFieldAndNeverPrint) {
    statement.open(threeMillion);
    view.take();
    statement.edited(StatementField::CaseNumber, "（2026）京01司鉴字第\u202E12\u202C号");
    EXPECT_EQ(
        (std::vector<std::string>{
            "mark 编号/案号 '编号/案号中含有改变显示顺序的字符，删除后才能打印、导出 PDF 或复制'",
            "enable 打印… 0", "enable 导出 PDF… 0", "enable 复制 0", "preview"}),
        view.take());
    EXPECT_NE(std::string::npos, view.shown.find("编号/案号：（2026）京01司鉴字第12号\n"));
    // Nothing leaves the dialog that reads otherwise than the screen, by any way of pressing.
    for (const StatementButton each :
         {StatementButton::Print, StatementButton::ExportPdf, StatementButton::Copy}) {
        EXPECT_FALSE(statement.isEnabled(each));
        statement.press(each);
        EXPECT_EQ(KeyAction::PressFocused,
                  statement.key(Chord{KeyName::Return}, {std::nullopt, each}));
    }
    EXPECT_EQ(std::vector<std::string>{}, view.take());
    EXPECT_TRUE(statement.isEnabled(StatementButton::Close));
    // A second field marked too: mended one at a time, the buttons wait for the last.
    statement.edited(StatementField::Remarks, "\u2067备注\u2069");
    EXPECT_EQ((std::vector<std::string>{
                  "mark 备注 '备注中含有改变显示顺序的字符，删除后才能打印、导出 PDF 或复制'",
                  "preview"}),
              view.take());
    statement.edited(StatementField::CaseNumber, "A-1");
    EXPECT_EQ((std::vector<std::string>{"preview"}), view.take());  // its mark goes
    statement.edited(StatementField::Remarks, "备注");
    EXPECT_EQ((std::vector<std::string>{"enable 打印… 1", "enable 导出 PDF… 1", "enable 复制 1",
                                        "preview"}),
              view.take());
    statement.press(StatementButton::Copy);
    EXPECT_EQ((std::vector<std::string>{"clipboard '司法评估费计算单…'"}), view.take());
}

TEST_F(StatementFormTest, exportOpensInTheFolderOfTheLastPdfWritten) {
    statement.open(threeMillion);
    view.chosenFile = "/home/u/案件/a.pdf";
    statement.press(StatementButton::ExportPdf);
    view.chosenFile = "/mnt/full/b";
    view.written = {form::Outcome::Failed, "No space left on device"};
    statement.press(StatementButton::ExportPdf);  // a failed write is no folder to return to
    view.chosenFile = "C:\\案件\\c.pdf";
    view.written = {};
    statement.press(StatementButton::ExportPdf);
    view.chosenFile.clear();
    statement.press(StatementButton::ExportPdf);  // cancelled: nothing written, nothing changed
    statement.press(StatementButton::ExportPdf);
    std::vector<std::string> asked;
    for (const std::string& call : view.take()) {
        if (call.starts_with("ask file")) {
            asked.push_back(call);
        }
    }
    EXPECT_EQ((std::vector<std::string>{
                  "ask file '计算单.pdf'", "ask file '/home/u/案件/计算单.pdf'",
                  "ask file '/home/u/案件/计算单.pdf'", "ask file 'C:\\案件\\计算单.pdf'",
                  "ask file 'C:\\案件\\计算单.pdf'"}),
              asked);
}

TEST_F(StatementFormTest, aMultiLinePasteIntoAOneLineFieldKeepsEveryLine) {
    statement.open(threeMillion);
    view.take();
    statement.edited(StatementField::Client, "北京市\r\n第一中级人民法院\n");
    EXPECT_EQ((std::vector<std::string>{"text 委托人 '北京市 第一中级人民法院'", "preview"}),
              view.take());
    EXPECT_EQ("北京市 第一中级人民法院",
              statement.fields()[static_cast<std::size_t>(StatementField::Client)]);
    statement.edited(StatementField::Remarks, "甲\n乙");  // 备注 takes lines as they are
    EXPECT_EQ((std::vector<std::string>{"preview"}), view.take());
    EXPECT_NE(std::string::npos, view.shown.find("备注：甲\n乙\n"));
}

TEST_F(StatementFormTest, theCaseFieldsStartEmptyForAnotherCalculation) {
    statement.open(threeMillion);
    const std::array<std::string, 7> typed{"A-1",      "张三",   "某某鉴定所",  "房产",
                                           "某省标准", "已预付", "2026年1月6日"};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        statement.edited(form::statementFieldOrder[i], typed[i]);
    }
    statement.press(StatementButton::Close);
    view.take();
    // The same calculation again: everything kept.
    statement.open(workingOf(InputMode::FromBase, "3000000"));
    std::vector<std::string> calls = view.take();
    EXPECT_EQ("text 编号/案号 'A-1'", calls.at(0));
    EXPECT_EQ("text 日期 '2026年1月6日'", calls.at(6));
    statement.close();
    view.take();
    // Another one: the agency, the basis and the date stay, the case's own fields go.
    statement.open(workingOf(InputMode::FromBase, "3000001"));
    calls = view.take();
    calls.resize(7);
    EXPECT_EQ((std::vector<std::string>{"text 编号/案号 ''", "text 委托人 ''",
                                        "text 评估（鉴定）机构 '某某鉴定所'", "text 委托事项 ''",
                                        "text 收费依据 '某省标准'", "text 备注 ''",
                                        "text 日期 '2026年1月6日'"}),
              calls);
}

TEST_F(StatementFormTest, anotherModeWithTheSameFiguresIsAnotherCalculation) {
    EXPECT_TRUE(form::sameCalculation(threeMillion, workingOf(InputMode::FromBase, "3000000")));
    EXPECT_FALSE(form::sameCalculation(threeMillion, workingOf(InputMode::FromFee, "10000")));
    calc::Working otherShare = threeMillion;
    otherShare.share = 0.3;
    EXPECT_FALSE(form::sameCalculation(threeMillion, otherShare));
}

/// A key, what had the focus, the action the key table gave it and what the form did.
struct KeyCase {
    const char* name;
    Chord key;
    form::StatementFocus focus;
    std::optional<KeyAction> action;
    std::vector<std::string> calls;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementKeys : public StatementFormTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(StatementKeys, escapeClosesAndReturnPressesTheFocusedButton) {
    const KeyCase& c = GetParam();
    view.chosenFile = "/tmp/x";
    statement.open(threeMillion);
    view.take();
    EXPECT_EQ(c.action, statement.key(c.key, c.focus));
    EXPECT_EQ(c.calls, view.take());
}

const Chord escapeKey{KeyName::Escape};
const Chord returnKey{KeyName::Return};
const Chord tabKey{KeyName::Tab};
const Chord shiftTab{KeyName::Tab, 0, false, true};
const Chord altR{KeyName::Letter, 'R', false, false, true};
const Chord altC{KeyName::Letter, 'C', false, false, true};

const KeyCase keyCases[] = {
    {"escapeInAField", escapeKey, {StatementField::Client, {}}, KeyAction::Close, {"hide"}},
    {"escapeOnAButton", escapeKey, {{}, StatementButton::Copy}, KeyAction::Close, {"hide"}},
    {"returnInAFieldPressesNothing",
     returnKey,
     {StatementField::CaseNumber, {}},
     KeyAction::Swallow,
     {}},
    {"returnInRemarksIsANewLine", returnKey, {StatementField::Remarks, {}}, KeyAction::OwnKey, {}},
    {"returnOnClose", returnKey, {{}, StatementButton::Close}, KeyAction::PressFocused, {"hide"}},
    {"returnOnCopy",
     returnKey,
     {{}, StatementButton::Copy},
     KeyAction::PressFocused,
     {"clipboard '司法评估费计算单…'"}},
    {"returnOnPrint", returnKey, {{}, StatementButton::Print}, KeyAction::PressFocused, {"print"}},
    {"returnOnExport",
     returnKey,
     {{}, StatementButton::ExportPdf},
     KeyAction::PressFocused,
     {"ask file '计算单.pdf'", "write pdf '/tmp/x.pdf'"}},
    {"returnOnThePreviewPressesNothing", returnKey, {}, KeyAction::Swallow, {}},
    {"tabLeavesRemarks", tabKey, {StatementField::Remarks, {}}, KeyAction::NextControl, {}},
    {"shiftTabLeavesRemarksBack",
     shiftTab,
     {StatementField::Remarks, {}},
     KeyAction::PreviousControl,
     {}},
    {"tabInAFieldIsTheFieldsOwn", tabKey, {StatementField::Client, {}}, std::nullopt, {}},
    {"altRFocusesRemarks", altR, {StatementField::Client, {}}, KeyAction::Focus, {"focus 备注"}},
    {"altCCopies",
     altC,
     {StatementField::Client, {}},
     KeyAction::Press,
     {"clipboard '司法评估费计算单…'"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementKeys, testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementFormTest, closingTwiceHidesOnce) {
    statement.open(threeMillion);
    view.take();
    statement.close();
    statement.press(StatementButton::Close);
    EXPECT_EQ(std::vector<std::string>{"hide"}, view.take());
    EXPECT_FALSE(statement.isOpen());
}

/// What the printer or the file system answered, and what the user is told.
struct OutputCase {
    const char* name;
    StatementButton button;
    bool pdfWriter;
    std::string chosen;
    form::Result printed;
    form::Result written;
    std::vector<std::string> calls;
    std::set<std::string> existing{};
    std::vector<bool> answers{};
    std::vector<form::FileChoice> choices{};
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementOutput : public StatementFormTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(StatementOutput, saysWhatWentWrong) {
    const OutputCase& c = GetParam();
    view.pdfWriter = c.pdfWriter;
    view.chosenFile = c.chosen;
    view.printed = c.printed;
    view.written = c.written;
    view.existing = c.existing;
    view.answers = c.answers;
    view.choices = c.choices;
    statement.open(threeMillion);
    view.take();
    statement.press(c.button);
    EXPECT_EQ(c.calls, view.take());
}

using form::Outcome;

const OutputCase outputCases[] = {
    {"exportedWithItsExtension",
     StatementButton::ExportPdf,
     true,
     "/home/u/案件.pdf",
     {},
     {},
     {"ask file '计算单.pdf'", "write pdf '/home/u/案件.pdf'"}},
    {"aNameWithoutExtensionGetsPdf",
     StatementButton::ExportPdf,
     true,
     "C:\\案件\\计算单",
     {},
     {},
     {"ask file '计算单.pdf'", "write pdf 'C:\\案件\\计算单.pdf'"}},
    {"exportCancelled", StatementButton::ExportPdf, true, "", {}, {}, {"ask file '计算单.pdf'"}},
    {"aFullDisk",
     StatementButton::ExportPdf,
     true,
     "/mnt/full/a.pdf",
     {},
     {Outcome::Failed, "No space left on device", form::FileError::NoRoom},
     {"ask file '计算单.pdf'", "write pdf '/mnt/full/a.pdf'",
      "message 导出 PDF: 无法写入 PDF 文件 /mnt/full/a.pdf：磁盘空间不足"}},
    {"anUncommonFailureSaysTheSystemsText",
     StatementButton::ExportPdf,
     true,
     "/mnt/nfs/a.pdf",
     {},
     {Outcome::Failed, "Stale file handle"},
     {"ask file '计算单.pdf'", "write pdf '/mnt/nfs/a.pdf'",
      "message 导出 PDF: 无法写入 PDF 文件 /mnt/nfs/a.pdf：Stale file handle"}},
    // The dialogs never ask themselves: the question is of the name written, ".pdf" added.
    {"aNameWithoutExtensionOverAnExistingPdfIsAsked",
     StatementButton::ExportPdf,
     true,
     "/home/u/案件",
     {},
     {},
     {"ask file '计算单.pdf'", "ask 导出 PDF: /home/u/案件.pdf 已存在。\n要替换它吗？ 是",
      "write pdf '/home/u/案件.pdf'"},
     {"/home/u/案件.pdf"},
     {true}},
    {"anExistingNameWithItsExtensionIsAsked",
     StatementButton::ExportPdf,
     true,
     "/home/u/案件.pdf",
     {},
     {},
     {"ask file '计算单.pdf'", "ask 导出 PDF: /home/u/案件.pdf 已存在。\n要替换它吗？ 是",
      "write pdf '/home/u/案件.pdf'"},
     {"/home/u/案件.pdf"},
     {true}},
    {"aNameWhosePdfIsNotThereIsNotAsked",
     StatementButton::ExportPdf,
     true,
     "/home/u/案件",
     {},
     {},
     {"ask file '计算单.pdf'", "write pdf '/home/u/案件.pdf'"},
     {"/home/u/案件"}},
    {"noToReplacingGoesBackToTheDialogOnThatName",
     StatementButton::ExportPdf,
     true,
     "",
     {},
     {},
     {"ask file '计算单.pdf'", "ask 导出 PDF: /home/u/案件.pdf 已存在。\n要替换它吗？ 否",
      "ask file '/home/u/案件.pdf'", "write pdf '/home/u/新.pdf'"},
     {"/home/u/案件.pdf"},
     {false},
     {{Outcome::Done, "/home/u/案件"}, {Outcome::Done, "/home/u/新"}}},
    {"noThenCancelWritesNothing",
     StatementButton::ExportPdf,
     true,
     "",
     {},
     {},
     {"ask file '计算单.pdf'", "ask 导出 PDF: /home/u/案件.pdf 已存在。\n要替换它吗？ 否",
      "ask file '/home/u/案件.pdf'"},
     {"/home/u/案件.pdf"},
     {false},
     {{Outcome::Done, "/home/u/案件"}, {Outcome::Cancelled, ""}}},
    {"theFileDialogFailingIsSaidNotTakenAsCancel",
     StatementButton::ExportPdf,
     true,
     "",
     {},
     {},
     {"ask file '计算单.pdf'",
      "message 导出 PDF: 无法打开保存文件的对话框（错误代码 0x3003），未写入任何文件"},
     {},
     {},
     {{Outcome::Failed, "3003"}}},
    {"noPdfPrinter",
     StatementButton::ExportPdf,
     false,
     "",
     {},
     {},
     {"message 导出 PDF: 未找到系统的 PDF 打印机（Microsoft Print to PDF）：请用“打印…”选择能存为 "
      "PDF 的打印机"}},
    {"printed", StatementButton::Print, true, "", {}, {}, {"print"}},
    {"printCancelled", StatementButton::Print, true, "", {Outcome::Cancelled, ""}, {}, {"print"}},
    {"printFailed",
     StatementButton::Print,
     true,
     "",
     {Outcome::Failed, ""},
     {},
     {"print", "message 计算单: 打印失败：打印机无法接收此页"}},
    {"noPrintingModule",
     StatementButton::Print,
     true,
     "",
     {Outcome::Unavailable, "/usr/lib/velqor/velqor_print"},
     {},
     {"print", "message 计算单: 无法打印：未找到打印模块 /usr/lib/velqor/velqor_print"}},
    {"printedIntoAPdfFileAsExported",
     StatementButton::Print,
     true,
     "",
     {Outcome::ToPdfFile, "/tmp/printed"},
     {Outcome::Failed, "Permission denied", form::FileError::NoPermission},
     {"print", "write pdf '/tmp/printed.pdf'",
      "message 导出 PDF: 无法写入 PDF 文件 /tmp/printed.pdf：没有在此位置写入文件的权限"}},
    // The printer dialog asked of the name it gave; not of the one with ".pdf" added.
    {"printedIntoAnExistingPdfTheDialogAskedAbout",
     StatementButton::Print,
     true,
     "",
     {Outcome::ToPdfFile, "/tmp/printed.pdf"},
     {},
     {"print", "write pdf '/tmp/printed.pdf'"},
     {"/tmp/printed.pdf"}},
    {"printedIntoANameWithoutExtensionOverAnExistingPdf",
     StatementButton::Print,
     true,
     "",
     {Outcome::ToPdfFile, "/tmp/printed"},
     {},
     {"print", "ask 导出 PDF: /tmp/printed.pdf 已存在。\n要替换它吗？ 是",
      "write pdf '/tmp/printed.pdf'"},
     {"/tmp/printed.pdf"},
     {true}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementOutput, testing::ValuesIn(outputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementFormTest, aPendingWriteEndsInItsMessageAndHoldsTheOthers) {
    view.chosenFile = "/home/u/案件";
    view.written = {Outcome::Pending, {}};
    statement.open(threeMillion);
    view.take();
    statement.press(StatementButton::ExportPdf);
    EXPECT_EQ((std::vector<std::string>{"ask file '计算单.pdf'", "write pdf '/home/u/案件.pdf'"}),
              view.take());
    // While the spooler writes, the dialog answers, and a second file or a print waits.
    statement.press(StatementButton::ExportPdf);
    statement.press(StatementButton::Print);
    EXPECT_EQ(
        (std::vector<std::string>{"message 导出 PDF: 正在写入 PDF 文件 /home/u/案件.pdf，请稍候",
                                  "message 计算单: 正在写入 PDF 文件 /home/u/案件.pdf，请稍候"}),
        view.take());
    statement.written({});
    EXPECT_EQ(std::vector<std::string>{"message 导出 PDF: 已导出 PDF 文件 /home/u/案件.pdf"},
              view.take());
    statement.written({});  // nothing pending: nothing said
    EXPECT_TRUE(view.take().empty());

    // The file dialog opens in the folder of the PDF the spooler wrote.
    statement.press(StatementButton::ExportPdf);
    EXPECT_EQ("ask file '/home/u/计算单.pdf'", view.take().front());
    statement.written({Outcome::Failed, "", form::FileError::ReadOnly});
    EXPECT_EQ((std::vector<std::string>{
                  "message 导出 PDF: 无法写入 PDF 文件 /home/u/案件.pdf：该磁盘或文件夹是只读的"}),
              view.take());
    statement.press(StatementButton::Print);
    EXPECT_EQ(std::vector<std::string>{"print"}, view.take());
}

struct ReplaceCase {
    std::string chosen;
    bool exists;
    bool dialogAsked;
    bool asks;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.chosen << (c.exists ? " there" : "") << (c.dialogAsked ? " asked" : "");
}

class ReplaceQuestion : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceQuestion, isAskedOfTheNameWrittenOnce) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(c.asks,
              form::asksToReplace(c.chosen, form::pdfFileName(c.chosen), c.exists, c.dialogAsked));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceQuestion,
                         testing::Values(ReplaceCase{"a", true, false, true},
                                         ReplaceCase{"a", true, true, true},
                                         ReplaceCase{"a.pdf", true, false, true},
                                         ReplaceCase{"a.pdf", true, true, false},
                                         ReplaceCase{"a", false, false, false},
                                         ReplaceCase{"a.pdf", false, true, false}));

/// A system's error code and the reason the user reads.
struct ErrorCase {
    const char* name;
    bool windows;  ///< GetLastError's numbering, else errno's
    unsigned long code;
    std::string reason;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class FileErrorReason : public testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrorReason, theCommonOnesInChineseTheRestTheSystems) {
    const ErrorCase& c = GetParam();
    const form::FileError error =
        c.windows ? form::windowsFileError(c.code) : form::posixFileError(static_cast<int>(c.code));
    EXPECT_EQ(c.reason, form::fileErrorReason(error, "the system's text"));
}

const ErrorCase errorCases[] = {
    {"readOnlyFileSystem", false, EROFS, "该磁盘或文件夹是只读的"},
    {"noSpace", false, ENOSPC, "磁盘空间不足"},
#ifdef EDQUOT  // not in every C library
    {"quota", false, EDQUOT, "磁盘空间不足"},
#endif
    {"accessDenied", false, EACCES, "没有在此位置写入文件的权限"},
    {"notPermitted", false, EPERM, "没有在此位置写入文件的权限"},
    {"noSuchFolder", false, ENOENT, "文件夹不存在"},
    {"aFileForAFolder", false, ENOTDIR, "文件夹不存在"},
    {"ioError", false, EIO, "the system's text"},
    {"nameTooLong", false, ENAMETOOLONG, "the system's text"},
    {"writeProtect", true, 19, "该磁盘或文件夹是只读的"},
    {"diskFull", true, 112, "磁盘空间不足"},
    {"handleDiskFull", true, 39, "磁盘空间不足"},
    {"windowsAccessDenied", true, 5, "没有在此位置写入文件的权限"},
    {"pathNotFound", true, 3, "文件夹不存在"},
    {"fileNotFound", true, 2, "文件夹不存在"},
    {"invalidDrive", true, 15, "文件夹不存在"},
    {"sharingViolation", true, 32, "the system's text"},
    {"windowsSuccess", true, 0, "the system's text"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileErrorReason, testing::ValuesIn(errorCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A name chosen in the file dialog and the file written.
struct FileNameCase {
    std::string chosen;
    std::string file;
};

void PrintTo(const FileNameCase& c, std::ostream* os) {
    *os << c.chosen;
}

class PdfFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(PdfFileName, getsPdfWhenItHasNoExtension) {
    EXPECT_EQ(GetParam().file, form::pdfFileName(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfFileName,
    testing::Values(FileNameCase{"计算单", "计算单.pdf"}, FileNameCase{"计算单.pdf", "计算单.pdf"},
                    FileNameCase{"a.PDF", "a.PDF"}, FileNameCase{"a.txt", "a.txt"},
                    FileNameCase{"a.", "a.pdf"},
                    FileNameCase{"/home/u/.hidden", "/home/u/.hidden.pdf"},
                    FileNameCase{"/home/u.v/plain", "/home/u.v/plain.pdf"},
                    FileNameCase{"C:\\a.b\\c", "C:\\a.b\\c.pdf"}, FileNameCase{"", ""}));

/// The frames the dialog opens among, and its frame.
struct PlaceCase {
    const char* name;
    form::StatementPlace place;
    form::ScreenRect frame;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(StatementPlacement, centredOverTheCalculatorAndOnTheScreen) {
    const form::StatementPlace& place = GetParam().place;
    const form::ScreenRect frame = form::statementFrame(place);
    EXPECT_EQ(GetParam().frame, frame);
    // Wholly on the work area, however large the dialog would be.
    EXPECT_GE(frame.left, place.screen.left);
    EXPECT_GE(frame.top, place.screen.top);
    EXPECT_LE(frame.left + frame.width, place.screen.left + place.screen.width);
    EXPECT_LE(frame.top + frame.height, place.screen.top + place.screen.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatementPlacement,
    testing::Values(PlaceCase{"centred",
                              {{500, 300, 400, 300}, {0, 0, 800, 500}, {0, 0, 1920, 1040}},
                              {300, 200, 800, 500}},
                    PlaceCase{"pastTheLeftEdge",
                              {{0, 300, 400, 300}, {0, 0, 800, 500}, {0, 0, 1920, 1040}},
                              {0, 200, 800, 500}},
                    PlaceCase{"pastTheBottomRight",
                              {{1700, 900, 400, 300}, {0, 0, 800, 500}, {0, 0, 1920, 1040}},
                              {1120, 540, 800, 500}},
                    PlaceCase{"aSecondScreen",
                              {{2500, 100, 400, 300}, {0, 0, 800, 500}, {1920, 0, 1280, 1024}},
                              {2300, 0, 800, 500}},
                    PlaceCase{"largerThanTheScreen",
                              {{100, 100, 400, 300}, {0, 0, 1400, 900}, {0, 0, 1280, 800}},
                              {0, 0, 1280, 800}},
                    // The Win32 dialog at 192 dpi over the calculator where it opens on a
                    // 1920 × 1080 screen whose taskbar takes 80 pixels: cut to the work area.
                    PlaceCase{"at192DpiOn1920x1080",
                              {{326, 136, 1418, 896}, {0, 0, 2236, 1207}, {0, 0, 1920, 1000}},
                              {0, 0, 1920, 1000}},
                    PlaceCase{"tallerOnlyOnASecondScreen",
                              {{2000, 50, 400, 300}, {0, 0, 800, 1200}, {1920, 0, 1280, 1024}},
                              {1920, 0, 800, 1024}}));

TEST(StatementCaptions, everyLabelAndButtonHasItsOwnMnemonic) {
    std::set<char> letters;
    std::vector<std::string> captions;
    captions.reserve(form::statementFieldOrder.size() + form::statementButtons.size());
    for (const StatementField each : form::statementFieldOrder) {
        captions.push_back(form::fieldCaption(each));
    }
    for (const StatementButton each : form::statementButtons) {
        captions.push_back(form::buttonCaption(each));
    }
    for (const std::string& caption : captions) {
        const std::size_t amp = caption.find('&');
        ASSERT_NE(std::string::npos, amp) << caption;
        EXPECT_EQ(std::string::npos, caption.find('&', amp + 1)) << caption;
        EXPECT_TRUE(letters.insert(caption.at(amp + 1)).second) << caption;
    }
    EXPECT_EQ("编号/案号(&N)：", form::fieldCaption(StatementField::CaseNumber));
    EXPECT_EQ("打印(&P)…", form::buttonCaption(StatementButton::Print));
    EXPECT_EQ("导出 PDF(&E)…", form::buttonCaption(StatementButton::ExportPdf));
    EXPECT_EQ("关闭(&X)", form::buttonCaption(StatementButton::Close));
    EXPECT_EQ("打印…", form::buttonName(StatementButton::Print));
}

}  // namespace

namespace {

/// A character in a field and whether it is one that reorders the display.
struct ReorderingCase {
    char32_t character;
    bool reorders;
};

void PrintTo(const ReorderingCase& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<std::uint32_t>(c.character);
}

std::string utf8Of(char32_t c) {
    std::string text;
    if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (c & 0x3F));
    return text;
}

class ReorderingCharacters : public testing::TestWithParam<ReorderingCase> {};

TEST_P(ReorderingCharacters, areRefusedAndLeftOut) {
    const std::string typed = "第" + utf8Of(GetParam().character) + "12号";
    EXPECT_EQ(GetParam().reorders, form::hasReordering(typed));
    EXPECT_EQ(GetParam().reorders ? "第12号" : typed, form::withoutReordering(typed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReorderingCharacters,
    testing::Values(
        ReorderingCase{0x202A, true}, ReorderingCase{0x202B, true}, ReorderingCase{0x202C, true},
        ReorderingCase{0x202D, true}, ReorderingCase{0x202E, true}, ReorderingCase{0x2066, true},
        ReorderingCase{0x2067, true}, ReorderingCase{0x2068, true}, ReorderingCase{0x2069, true},
        ReorderingCase{0x200E, true}, ReorderingCase{0x200F, true}, ReorderingCase{0x061C, true},
        // their neighbours show nothing out of order
        ReorderingCase{0x2029, false}, ReorderingCase{0x202F, false}, ReorderingCase{0x2065, false},
        ReorderingCase{0x206A, false}, ReorderingCase{0x200D, false}, ReorderingCase{0x2010, false},
        ReorderingCase{0x061B, false}, ReorderingCase{0x061D, false}));

}  // namespace
