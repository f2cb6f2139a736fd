// The fee statement in the Qt window: its page as PDF, read back by poppler, and its dialog
// through real key and mouse events.

#include "window/statement_dialog.h"
#include "window/statement_page.h"
#include "window/statement_print.h"

#include "window_test.h"

#include "window/qt_text.h"

#include "form/calculator_form.h"
#include "form/texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLibrary>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <string>

namespace window::test {
namespace {

using form::ControlId;
using form::StatementField;

// Runs a tool to its end and returns its standard output. A tool that can't start, runs over 30
// seconds or exits with a code other than 0 gives a warning and an empty string, so a caller's
// check that some text is present fails by itself. A check that some text is absent would pass on
// that empty string, so it needs a check for present text beside it.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The text of the PDF inside the page's margins only, so that text that runs off them is
/// missing; in layout mode, a table row on one line.
QString textInsideMargins(const QString& pdf) {
    // At 72 dots per inch one pixel of pdftotext's crop box is one point, so the page layout's
    // rectangle in points can be passed as it is. Width and height get one point more, since the
    // rectangle is in whole points and a glyph at the right or bottom edge must not be lost to
    // rounding.
    const QRect inside = StatementPage::a4().paintRectPoints();
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-nopgbrk"), QStringLiteral("-r"),
                QStringLiteral("72"), QStringLiteral("-x"), QString::number(inside.left()),
                QStringLiteral("-y"), QString::number(inside.top()), QStringLiteral("-W"),
                QString::number(inside.width() + 1), QStringLiteral("-H"),
                QString::number(inside.height() + 1), pdf, QStringLiteral("-")});
}

// Taken by value because remove() edits the string in place. Both sides of a comparison go through
// it, so that wrapping and the column padding of layout mode don't count as differences.
QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Gets a Working the way the window would: a form is given the three boxes and the two percentages
// as text, is told which box changed, and is asked for its result. The arguments are views, so the
// strings behind them must live until the call returns.
calc::Working workingOf(calc::InputMode mode, std::string_view known, std::string_view markup,
                        std::string_view share) {
    form::CalculatorForm calculator;
    // FromBase is never selected here, so this relies on a new form starting in that mode.
    if (mode != calc::InputMode::FromBase) {
        calculator.selectMode(mode);
    }
    form::ScreenTexts screen{{"0", "0", "0"}, markup, share};
    // The mode decides which box holds the known amount. For FromFee and "10000", the box of the
    // fee gets "10000" and the other two keep "0". The box's enum value serves as the index into
    // boxes.
    const form::AmountBox box = form::amount(mode).box;
    screen.boxes[static_cast<std::size_t>(box)] = known;
    calculator.amountChanged(box, screen);
    // Input without a result gives a default Working instead of stopping the test, so the
    // statement is still built and printed.
    return calculator.working().value_or(calc::Working{});
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Each window test shows a
// calculator of its own, so the slots share nothing but the temporary directory.
class StatementTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without _data, and runs that slot once for
    // each row added here.
    void pdfHasEveryLineOnOneA4Page_data();
    void pdfHasEveryLineOnOneA4Page();
    void menuItemNeedsAResult();
    void dialogTypesPreviewsAndExports();
    void printingIsAModuleOfItsOwn();
    void printsThroughQtsPrintDialog();

private:
    // Lives as long as the test object and is removed with it. The tests write statement.pdf,
    // from-dialog.pdf and printed.pdf, so no test finds another's file; the rows of the first test
    // write over the same one.
    QTemporaryDir m_dir;
};

void StatementTest::pdfHasEveryLineOnOneA4Page_data() {
    // The column names and types must match the QFETCH lines of the test. The mode travels as an
    // int and is cast back there.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QStringList>("fields");
    const QStringList empty(form::statementFieldCount, QString());
    // 54 characters three times over, 162 in all: far beyond the 30 up to which the test expects a
    // line to come back unwrapped.
    const QString longText = QStringLiteral(
                                 "关于某某有限公司名下位于某市某区某路某号房地产的市场价值评估，"
                                 "包括土地使用权及地上建筑物、构筑物和附属设施。")
                                 .repeated(3);
    QTest::newRow("empty fields, base known") << int(calc::InputMode::FromBase) << "3000000"
                                              << "100"
                                              << "10" << empty;
    QTest::newRow("filled, fee known") << int(calc::InputMode::FromFee) << "10000"
                                       << "150"
                                       << "30"
                                       << QStringList{"（2026）京01司鉴字第12号",
                                                      "北京市第一中级人民法院",
                                                      "某某司法鉴定所",
                                                      "房地产评估",
                                                      "某省司法鉴定收费标准",
                                                      "已预付",
                                                      "2026年12月25日"};
    QTest::newRow("long fields wrap, 亿 amounts")
        << int(calc::InputMode::FromGain) << "1亿"
        << "200"
        << "90" << QStringList{longText, longText, longText, longText, longText, longText, "今天"};
    // Text that would change if it were taken for markup, for a placeholder of QString::arg or for
    // an escape. The sixth field, the remarks, also holds a line break.
    QTest::newRow("odd characters, 零")
        << int(calc::InputMode::FromBase) << "0"
        << "100"
        << "10" << QStringList{"<b>&amp;</b>", "%1 %2%",         "¥ ￥ ① №",  "\"引号\" 'x'",
                               "A/B\\C",       "第一行\n第二行", "2026-12-25"};
}

void StatementTest::pdfHasEveryLineOnOneA4Page() {
    QFETCH(int, mode);
    QFETCH(QString, known);
    QFETCH(QString, markup);
    QFETCH(QString, share);
    QFETCH(QStringList, fields);
    form::StatementFields typed;
    // Each row must list at least as many fields as the statement has, since the list is indexed
    // up to typed.size().
    for (std::size_t i = 0; i < typed.size(); ++i) {
        typed[i] = utf8(fields[static_cast<qsizetype>(i)]);
    }
    // The strings made by utf8() last until the end of this whole expression, so workingOf's views
    // stay valid while it runs.
    const form::Statement statement = form::makeStatement(
        workingOf(static_cast<calc::InputMode>(mode), utf8(known), utf8(markup), utf8(share)),
        typed, {}, "1.0.0");
    const StatementPage page(statement);
    const QString pdf = m_dir.filePath(QStringLiteral("statement.pdf"));
    QVERIFY(writePdf(page, pdf));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The line break after the 1 ends the number; without it 10 or 12 pages would pass too.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    // A4 is 210 x 297 mm, or 595.28 x 841.89 points, so the height may be given as 841.89 or
    // rounded to 842.
    QVERIFY2(info.contains(QRegularExpression(
                 QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));

    // Every character comes back as itself and in order, none outside the margins, nothing
    // added: the text inside the margins is the statement's, blanks and line breaks aside.
    const QString extracted = textInsideMargins(pdf);
    QString expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += qt(form::lineText(line));
    }
    QCOMPARE(withoutBlanks(extracted), withoutBlanks(expected));
    // A line short enough not to wrap comes back as one line of its own. The narrow spaces
    // inside a table's cell may come back or not.
    QStringList extractedLines;
    for (const QString& each : extracted.split(QLatin1Char('\n'))) {
        extractedLines << withoutBlanks(each);
    }
    for (const form::StatementLine& line : statement.lines) {
        const QString text = withoutBlanks(qt(form::lineText(line)));
        // A longer line may be split over several extracted lines, so only the comparison of the
        // whole text above covers it.
        if (text.size() <= 30) {
            QVERIFY2(extractedLines.contains(text), qPrintable(text));
        }
    }
}

void StatementTest::menuItemNeedsAResult() {
    const auto calculator = showWindow();
    auto* item = calculator->findChild<QAction*>(QStringLiteral("statement"));
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->toolTip(), qt(form::texts::statementNeedsResult));
    retype(control<QLineEdit>(*calculator, ControlId::BaseBox), QStringLiteral("3000000"));
    QVERIFY(item->isEnabled());
    // "x" is no percentage, so the result goes away and the item must be disabled again, not just
    // stay enabled after the first result.
    retype(control<QComboBox>(*calculator, ControlId::MarkupField), QStringLiteral("x"));
    QVERIFY(!item->isEnabled());
    // Ctrl+P without a result opens nothing.
    QTest::keyClick(calculator.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(calculator->findChild<StatementDialog*>() == nullptr);
}

void StatementTest::dialogTypesPreviewsAndExports() {
    const auto calculator = showWindow();
    retype(control<QLineEdit>(*calculator, ControlId::BaseBox), QStringLiteral("3000000"));
    QTest::keyClick(control<QLineEdit>(*calculator, ControlId::BaseBox), Qt::Key_P,
                    Qt::ControlModifier);
    auto* dialog = calculator->findChild<StatementDialog*>();
    QVERIFY(dialog);
    // The window must be active before the focus is checked: QApplication::focusWidget() is null
    // while no window of the application is active.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // The first field has the focus; typing goes into it and the preview follows each key.
    auto* caseNumber = control<QLineEdit>(*dialog, "caseNumber");
    QCOMPARE(QApplication::focusWidget(), caseNumber);
    QCOMPARE(caseNumber->accessibleName(), QStringLiteral("编号/案号"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A-12"));
    auto* preview = control(*dialog, "preview");
    QVERIFY(preview->accessibleDescription().contains(QStringLiteral("编号/案号：A-12\n")));
    // Tab reaches every field and then the buttons, each named.
    QStringList names;
    // Seven fields and four buttons make 11. The name is noted before Tab is pressed, so the first
    // is the field that already has the focus. If the remarks took Tab as a character, their name
    // would appear again here.
    for (int i = 0; i < 11; ++i) {
        names << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(names, (QStringList{"编号/案号", "委托人", "评估（鉴定）机构", "委托事项", "收费依据",
                                 "备注", "日期", "打印…", "导出 PDF…", "复制", "关闭"}));
    auto* remarks = control<QPlainTextEdit>(*dialog, "remarks");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("ab"));
    QTest::keyClick(remarks, Qt::Key_Return);
    QTest::keyClicks(remarks, QStringLiteral("cd"));
    QVERIFY(preview->accessibleDescription().contains(QStringLiteral("备注：ab\ncd\n")));

    // 复制: the statement as text and as HTML.
    QTest::mouseClick(control<QPushButton>(*dialog, "copy"), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->text().startsWith(QStringLiteral("司法评估费计算单\n编号/案号：A-12\n")));
    QVERIFY(copied->html().contains(QStringLiteral("<p>编号/案号：A-12</p>")));

    // 导出 PDF…: a file name typed into the file dialog, and the file holds the statement.
    const QString pdf = m_dir.filePath(QStringLiteral("from-dialog.pdf"));
    bool typedName = false;
    // Queued before the click, because the click returns only when the modal file dialog has
    // closed. The timer fires inside that dialog's own event loop and works it from there.
    QTimer::singleShot(0, [pdf, &typedName] {
        QFileDialog* files = nullptr;
        const bool shown = QTest::qWaitFor([&files] {
            files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return files != nullptr && files->isVisible();
        });
        if (!shown) {
            return;
        }
        QApplication::setActiveWindow(files);
        if (!QTest::qWaitForWindowActive(files)) {
            qWarning("the file dialog did not become active");
        }
        // The object name of the field in Qt's own file dialog. If it isn't found, typedName stays
        // false and the dialog is rejected below.
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, pdf);
            // The completer's list of names may have opened over the field: it goes first.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
            }
            QTest::keyClick(name, Qt::Key_Return);
            typedName = true;
        }
        // A dialog still open would keep the click below from returning and hang the test.
        // Rejecting it ends the modal loop, and typedName then reports the failure.
        if (!QTest::qWaitFor([files] { return !files->isVisible(); })) {
            typedName = false;
            files->reject();
        }
    });
    QTest::mouseClick(control<QPushButton>(*dialog, "exportPdf"), Qt::LeftButton);
    QVERIFY(typedName);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(withoutBlanks(textInsideMargins(pdf)).contains(QStringLiteral("编号/案号：A-12")));

    // 关闭 hides it; what was typed is there when it opens again.
    QTest::mouseClick(control<QPushButton>(*dialog, "close"), Qt::LeftButton);
    // The dialog is hidden, not destroyed, so dialog and caseNumber can still be used below.
    QVERIFY(!dialog->isVisible());
    QApplication::setActiveWindow(calculator.get());
    QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
    QTest::keyClick(control<QLineEdit>(*calculator, ControlId::BaseBox), Qt::Key_P,
                    Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(caseNumber->text(), QStringLiteral("A-12"));
    dialog->reject();
}

void StatementTest::printingIsAModuleOfItsOwn() {
    // The program links no Qt Print Support: the module brings it when the user prints.
    const QString needed =
        run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(VELQOR_PROGRAM)});
    // This also proves that readelf gave output; on an empty string the next check would pass
    // without showing anything.
    QVERIFY(needed.contains(QStringLiteral("libQt6Widgets")));
    QVERIFY(!needed.contains(QStringLiteral("PrintSupport")));
    const QString moduleNeeds =
        run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(VELQOR_PRINT_MODULE)});
    QVERIFY(moduleNeeds.contains(QStringLiteral("libQt6PrintSupport")));
    QLibrary module(QStringLiteral(VELQOR_PRINT_MODULE));
    // resolve() loads the module first, so a null result means either that it didn't load or that
    // it lacks the symbol; errorString() tells which.
    QVERIFY2(module.resolve(printPageSymbol) != nullptr, qPrintable(module.errorString()));
}

void StatementTest::printsThroughQtsPrintDialog() {
    const auto calculator = showWindow();
    retype(control<QLineEdit>(*calculator, ControlId::BaseBox), QStringLiteral("3000000"));
    QTest::keyClick(control<QLineEdit>(*calculator, ControlId::BaseBox), Qt::Key_P,
                    Qt::ControlModifier);
    auto* dialog = calculator->findChild<StatementDialog*>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClicks(control<QLineEdit>(*dialog, "caseNumber"), QStringLiteral("P-7"));

    // Qt's own print dialog, printing to a PDF file: the module's page layout and painting, as
    // a printer gets them.
    const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
    bool chosePrinter = false;
    // Queued before the click for the same reason as in the export test: the print dialog blocks
    // the click until it closes.
    QTimer::singleShot(0, [printed, &chosePrinter] {
        QWidget* print = nullptr;
        const bool shown = QTest::qWaitFor([&print] {
            print = QApplication::activeModalWidget();
            // The class is checked by name, so the test needs no header of Qt Print Support.
            return print != nullptr && print->inherits("QPrintDialog") && print->isVisible();
        });
        if (!shown) {
            return;
        }
        QApplication::setActiveWindow(print);
        if (!QTest::qWaitForWindowActive(print)) {
            qWarning("the print dialog did not become active");
        }
        auto* printers = print->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = print->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers != nullptr && fileName != nullptr) {
            printers->setFocus();
            // "Print to File (PDF)" is the last of the list.
            QTest::keyClick(printers, Qt::Key_End);
            fileName->setFocus();
            QTest::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(fileName, printed);
            QTest::keyClick(fileName, Qt::Key_Return);
            chosePrinter = true;
        }
        if (!QTest::qWaitFor([print] { return !print->isVisible(); })) {
            chosePrinter = false;
            // The cast holds because the wait above accepted only a QPrintDialog, which is a
            // QDialog.
            static_cast<QDialog*>(print)->reject();
        }
    });
    QTest::mouseClick(control<QPushButton>(*dialog, "print"), Qt::LeftButton);
    QVERIFY(chosePrinter);
    QVERIFY(QFile::exists(printed));
    const QString info = run(QStringLiteral("pdfinfo"), {printed});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    QString expected;
    // The dialog's own statement is the reference. The check for P-7 makes sure that the typed
    // text reached it before the printed page is compared with it.
    for (const form::StatementLine& line : dialog->statement().lines) {
        expected += qt(form::lineText(line));
    }
    QVERIFY(expected.contains(QStringLiteral("编号/案号：P-7")));
    QCOMPARE(withoutBlanks(textInsideMargins(printed)), withoutBlanks(expected));
    dialog->reject();
}

}  // namespace window::test

VELQOR_WINDOW_TEST_MAIN(window::test::StatementTest)
#include "statement_test.moc"
