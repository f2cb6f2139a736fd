// The fee statement in the Qt window: its page as PDF, read back by poppler, and its dialog
// through real key and mouse events.

#include "window/statement_dialog.h"
#include "window/statement_page.h"
#include "window/statement_preview.h"
#include "window/statement_print.h"
#include "window/statement_save.h"

#include "window_test.h"

#include "window/qt_text.h"

#include "form/calculator_form.h"
#include "form/file_errors.h"
#include "form/fill.h"
#include "form/texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLibrary>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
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

/// The text of page `page` (from 1) of a PDF, in layout mode: a table row on one line.
QString pageOfPdf(const QString& pdf, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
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

/// One word of a PDF as pdftotext's boxes give it: its page (from 1), text and height in points.
struct Word {
    int page = 0;
    QString text;
    double top = 0;
    double height = 0;
};

QList<Word> wordsOf(const QString& pdf) {
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> words;
    int page = 0;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\" xMax=\"[^\"]+\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("<page "))) {
            ++page;
        } else if (const QRegularExpressionMatch match = word.match(line); match.hasMatch()) {
            const double top = match.captured(1).toDouble();
            words.append({page, match.captured(3), top, match.captured(2).toDouble() - top});
        }
    }
    return words;
}

/// Types each character of text as a key of its own, whatever key would make it.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar each : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(each), Qt::NoModifier);
    }
}

/// window::writePdf: true when the file is written, else false with the system's text.
bool writeFile(const StatementPage& page, const QString& fileName, QString& reason) {
    const form::Result written = writePdf(page, fileName);
    reason = qt(written.reason);
    return written.outcome == form::Outcome::Done;
}

/// What the test does in a modal dialog once it shows: a file dialog's name typed and accepted
/// (none: the dialog cancelled), or a message box's button pressed (the one whose text begins
/// with `text`). `seen` gets the file dialog's name as it opened, or the message's text.
struct ModalStep {
    bool fileDialog = false;
    QString text;
    QString* seen = nullptr;
};

/// Takes each step in turn as its dialog shows, from a timer that runs in whichever modal
/// loop is running, so that no step waits inside another's. A dialog no step expects (another
/// question than the one awaited) is rejected after ten seconds, so that the test ends, undone.
class ModalScript : public QObject {
public:
    explicit ModalScript(QList<ModalStep> steps) : m_steps(std::move(steps)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::tick);
        m_timer.start(20);
        m_started.start();
    }
    bool done() const { return m_steps.isEmpty() && !m_gaveUp; }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_started.hasExpired(10000)) {
            m_gaveUp = true;
            if (auto* stuck = qobject_cast<QDialog*>(modal)) {
                stuck->reject();
            }
            return;
        }
        if (m_steps.isEmpty()) {
            return;
        }
        const ModalStep step = m_steps.front();
        auto* files = qobject_cast<QFileDialog*>(modal);
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A step's action may open the next dialog inside itself, and a timer does not fire
        // again inside its own slot: the action is queued, the ticks go on beside it, and the
        // dialog acted on is not taken again.
        if (modal == nullptr || !modal->isVisible() || modal == m_last.data() ||
            (step.fileDialog ? files == nullptr : box == nullptr)) {
            return;
        }
        m_last = modal;
        m_steps.removeFirst();
        QMetaObject::invokeMethod(
            this,
            [this, step, files = QPointer(files), box = QPointer(box)] { act(step, files, box); },
            Qt::QueuedConnection);
    }

    void act(const ModalStep& step, QFileDialog* files, QMessageBox* box) {
        QWidget* modal = files != nullptr ? static_cast<QWidget*>(files) : box;
        if (modal == nullptr) {
            return;
        }
        QApplication::setActiveWindow(modal);
        if (files != nullptr) {
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (step.seen != nullptr && name != nullptr) {
                *step.seen = name->text();
            }
            if (step.text.isEmpty() || name == nullptr) {
                files->reject();
            } else {
                QTest::mouseClick(name, Qt::LeftButton);
                QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(name, step.text);
                // The completer's list of names may have opened over the field: it goes first.
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    QTest::keyClick(popup, Qt::Key_Escape);
                }
                QTest::keyClick(name, Qt::Key_Return);
            }
        } else {
            if (step.seen != nullptr) {
                *step.seen = box->text();
            }
            const QList<QAbstractButton*> buttons = box->buttons();
            const auto answer = std::find_if(buttons.begin(), buttons.end(), [&step](auto* each) {
                return each->text().startsWith(step.text);
            });
            if (answer == buttons.end()) {
                m_gaveUp = true;  // not the question awaited
                box->reject();
            } else {
                QTest::mouseClick(*answer, Qt::LeftButton);
            }
        }
    }

    QList<ModalStep> m_steps;
    QTimer m_timer;
    QElapsedTimer m_started;
    QPointer<QWidget> m_last;
    bool m_gaveUp = false;
};

QByteArray contentsOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

form::StatementFields fieldsOf(const QStringList& fields) {
    form::StatementFields typed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        typed[i] = utf8(fields.value(static_cast<qsizetype>(i)));
    }
    return typed;
}

/// The statement dialog opened by Ctrl+P on 3,000,000 typed as the fee base, and active; null
/// when it did not open.
StatementDialog* openStatement(CalculatorWindow& calculator) {
    auto* base = control<QLineEdit>(calculator, ControlId::BaseBox);
    retype(base, QStringLiteral("3000000"));
    QTest::keyClick(base, Qt::Key_P, Qt::ControlModifier);
    auto* dialog = calculator.findChild<StatementDialog*>();
    if (dialog != nullptr) {
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog)) {
            qWarning("the statement dialog did not become active");
        }
    }
    return dialog;
}

}  // namespace

class StatementTest : public QObject {
    Q_OBJECT

private slots:
    void pdfHasEveryLineOnA4Pages_data();
    void pdfHasEveryLineOnA4Pages();
    void longFieldsFlowOntoPagesAtTheirSize();
    void aFailedWriteSaysSoAndLeavesNoFile_data();
    void aFailedWriteSaysSoAndLeavesNoFile();
    void aFigureNeverBreaksInsideANumber();
    void theHeadingAfterTheScheduleIsClearOfIt();
    void eachPdfPageReadsAsItsPageModel_data();
    void eachPdfPageReadsAsItsPageModel();
    void aFigureThatFitsALineIsNeverSplit();
    void thePreviewShowsEveryPageAndZooms();
    void aMarkedFieldTellsAScreenReaderWhy();
    void menuItemNeedsAResult();
    void dialogTypesPreviewsAndExports();
    void replacingIsAskedOfTheNameWritten();
    void keysMnemonicsAndTheCaseFields();
    void printingIsAModuleOfItsOwn();
    void printsThroughQtsPrintDialog();

private:
    // Lives as long as the test object and is removed with it. The tests write statement.pdf,
    // from-dialog.pdf and printed.pdf, so no test finds another's file; the rows of the first test
    // write over the same one.
    QTemporaryDir m_dir;
};

void StatementTest::pdfHasEveryLineOnA4Pages_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("known");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QStringList>("fields");
    const QStringList empty(form::statementFieldCount, QString());
    const QString longText = QStringLiteral(
                                 "关于某某有限公司名下位于某市某区某路某号房地产的市场价值评估，"
                                 "包括土地使用权及地上建筑物、构筑物和附属设施。")
                                 .repeated(3);
    QTest::newRow("empty fields, base known") << 1 << int(calc::InputMode::FromBase) << "3000000"
                                              << "100"
                                              << "10" << empty;
    QTest::newRow("filled, fee known") << 1 << int(calc::InputMode::FromFee) << "10000"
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
        << 2 << int(calc::InputMode::FromGain) << "1亿"
        << "200"
        << "90" << QStringList{longText, longText, longText, longText, longText, longText, "今天"};
    QTest::newRow("odd characters, 零")
        << 1 << int(calc::InputMode::FromBase) << "0"
        << "100"
        << "10" << QStringList{"<b>&amp;</b>", "%1 %2%",         "¥ ￥ ① №",  "\"引号\" 'x'",
                               "A/B\\C",       "第一行\n第二行", "2026-12-25"};
}

void StatementTest::pdfHasEveryLineOnA4Pages() {
    QFETCH(int, pages);
    QFETCH(int, mode);
    QFETCH(QString, known);
    QFETCH(QString, markup);
    QFETCH(QString, share);
    QFETCH(QStringList, fields);
    form::StatementFields typed;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        typed[i] = utf8(fields[static_cast<qsizetype>(i)]);
    }
    const form::Statement statement = form::makeStatement(
        workingOf(static_cast<calc::InputMode>(mode), utf8(known), utf8(markup), utf8(share)),
        typed, {}, "1.0.0");
    const StatementPage page(statement);
    const QString pdf = m_dir.filePath(QStringLiteral("statement.pdf"));
    QString reason;
    QVERIFY2(writeFile(page, pdf, reason), qPrintable(reason));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+司法评估费计算单\\n"))),
             qPrintable(info));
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
        if (text.size() <= 30) {
            QVERIFY2(extractedLines.contains(text), qPrintable(text));
        }
    }
}

void StatementTest::longFieldsFlowOntoPagesAtTheirSize() {
    const calc::Working working = workingOf(calc::InputMode::FromBase, "3000000", "100", "10");
    const QString shortPdf = m_dir.filePath(QStringLiteral("short.pdf"));
    const QString longPdf = m_dir.filePath(QStringLiteral("long.pdf"));
    QString reason;
    QVERIFY(
        writeFile(StatementPage(form::makeStatement(working, {}, {}, "1.0.0")), shortPdf, reason));
    QStringList remarks;
    for (int i = 1; i <= 200; ++i) {
        remarks << QStringLiteral("第%1行").arg(i);
    }
    const QStringList fields{QString(), QStringLiteral("委").repeated(10000), QString(), QString(),
                             QString(), remarks.join(QLatin1Char('\n')),      QString()};
    const form::Statement statement = form::makeStatement(working, fieldsOf(fields), {}, "1.0.0");
    const StatementPage page(statement);
    QVERIFY2(page.pageCount() >= 4, qPrintable(QString::number(page.pageCount())));
    QVERIFY(writeFile(page, longPdf, reason));

    // The body's size, as the amounts have it on the one page of an ordinary statement.
    double amountHeight = 0;
    for (const Word& each : wordsOf(shortPdf)) {
        if (each.text.contains(QStringLiteral("人民币"))) {
            amountHeight = each.height;
        }
    }
    QVERIFY(amountHeight > 9);
    const QList<Word> words = wordsOf(longPdf);
    int amountsSeen = 0;
    for (int number = 1; number <= page.pageCount(); ++number) {
        QList<double> heights;
        QString text;
        for (const Word& each : words) {
            if (each.page == number) {
                // a height for each character: a page's number and its footnote's few words
                // say less of the page than its lines
                for (qsizetype i = 0; i < each.text.size(); ++i) {
                    heights.append(each.height);
                }
                text += each.text;
                if (each.text.contains(QStringLiteral("人民币"))) {
                    QVERIFY2(qAbs(each.height - amountHeight) < 0.05 * amountHeight,
                             qPrintable(each.text));
                    ++amountsSeen;
                }
            }
        }
        // Every page is set at the body's size (its most common height), and numbered.
        QVERIFY(!heights.isEmpty());
        std::sort(heights.begin(), heights.end());
        const double median = heights[heights.size() / 2];
        QVERIFY2(qAbs(median - amountHeight) < 0.05 * amountHeight,
                 qPrintable(QStringLiteral("page %1: %2").arg(number).arg(median)));
        QVERIFY2(text.contains(QStringLiteral("第%1页共%2页").arg(number).arg(page.pageCount())),
                 qPrintable(text.right(40)));
    }
    QCOMPARE(amountsSeen, 3);
    // And nothing is lost between them.
    QString expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += qt(form::lineText(line));
    }
    QCOMPARE(withoutBlanks(textInsideMargins(longPdf)), withoutBlanks(expected));
}

void StatementTest::aFigureNeverBreaksInsideANumber() {
    // 1e300 yuan has 301 digits, more than a line holds: they break after a group separator,
    // and a shorter figure goes to the next line whole.
    const form::Statement statement = form::makeStatement(
        workingOf(calc::InputMode::FromBase, "1e300", "100", "10"), {}, {}, "1.0.0");
    const QString pdf = m_dir.filePath(QStringLiteral("huge.pdf"));
    QString reason;
    QVERIFY(writeFile(StatementPage(statement), pdf, reason));
    QStringList lines;
    for (const QString& each : textInsideMargins(pdf).split(QLatin1Char('\n'))) {
        if (!each.trimmed().isEmpty()) {
            lines << each.trimmed();
        }
    }
    int atGroups = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].front().isDigit()) {
            continue;
        }
        QVERIFY2(!lines[i - 1].back().isDigit(),
                 qPrintable(lines[i - 1].right(20) + QStringLiteral(" | ") + lines[i].left(20)));
        atGroups += lines[i - 1].endsWith(QLatin1Char(',')) ? 1 : 0;
    }
    QVERIFY(atGroups > 0);
    QString expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += qt(form::lineText(line));
    }
    QCOMPARE(withoutBlanks(textInsideMargins(pdf)), withoutBlanks(expected));
}

void StatementTest::theHeadingAfterTheScheduleIsClearOfIt() {
    const form::Statement statement = form::makeStatement(
        workingOf(calc::InputMode::FromBase, "3000000", "100", "10"), {}, {}, "1.0.0");
    const QString pdf = m_dir.filePath(QStringLiteral("gap.pdf"));
    QString reason;
    QVERIFY(writeFile(StatementPage(statement), pdf, reason));
    double lastRow = 0;
    double heading = 0;
    for (const Word& each : wordsOf(pdf)) {
        if (each.text == QStringLiteral("亿元以上")) {
            lastRow = each.top + each.height;  // the last band's cell
        } else if (each.text == QStringLiteral("二、已知条件")) {
            heading = each.top;
        }
    }
    QVERIFY(lastRow > 0 && heading > 0);
    // Below the row's padding and its bottom rule, with a line's gap besides.
    QVERIFY2(heading - lastRow >= 12 && heading - lastRow < 100,
             qPrintable(QString::number(heading - lastRow)));
}

void StatementTest::aFailedWriteSaysSoAndLeavesNoFile_data() {
    QTest::addColumn<QString>("options");  // of a tmpfs mounted for the row, or none
    QTest::addColumn<QString>("file");     // inside the folder
    QTest::addColumn<QString>("reason");
    // A disk too small for the file; a folder that cannot be written even by root, as a
    // folder's mode would not stop it; a folder that is not there.
    QTest::newRow("full disk") << "size=16k"
                               << "statement.pdf" << qt(form::texts::fileNoRoom);
    QTest::newRow("read-only") << "ro,size=16k"
                               << "statement.pdf" << qt(form::texts::fileReadOnly);
    QTest::newRow("no folder") << ""
                               << "missing/statement.pdf" << qt(form::texts::fileNoFolder);
}

void StatementTest::eachPdfPageReadsAsItsPageModel_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("known");
    QStringList remarks;
    for (int i = 1; i <= 120; ++i) {
        remarks << QStringLiteral("第%1行备注").arg(i);
    }
    const QStringList empty(form::statementFieldCount, QString());
    QStringList longRemarks = empty;
    longRemarks[static_cast<qsizetype>(StatementField::Remarks)] = remarks.join(QLatin1Char('\n'));
    QStringList longMatter = empty;
    longMatter[static_cast<qsizetype>(StatementField::Matter)] =
        QStringLiteral("关于某某有限公司名下房地产的市场价值评估，").repeated(60);
    QStringList pushedTable = empty;  // the schedule pushed to the first page's foot
    pushedTable[static_cast<qsizetype>(StatementField::CaseNumber)] =
        QStringLiteral("第一行\n").repeated(34);
    QTest::newRow("one page") << empty << "3000000";
    QTest::newRow("remarks over three pages") << longRemarks << "3000000";
    QTest::newRow("a long matter") << longMatter << "1亿";
    QTest::newRow("the schedule at a page's foot") << pushedTable << "3000000";
    QTest::newRow("a figure longer than a line") << empty << "1e300";
}

void StatementTest::eachPdfPageReadsAsItsPageModel() {
    QFETCH(QStringList, fields);
    QFETCH(QString, known);
    const form::Statement statement =
        form::makeStatement(workingOf(calc::InputMode::FromBase, utf8(known), "100", "10"),
                            fieldsOf(fields), {}, "1.0.0");
    const StatementPage page(statement);
    const QString pdf = m_dir.filePath(QStringLiteral("pages.pdf"));
    QString reason;
    QVERIFY2(writeFile(page, pdf, reason), qPrintable(reason));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(page.pageCount()))),
        qPrintable(info));
    // Page by page the PDF says what the page model holds, no line twice and none cut.
    for (int i = 0; i < page.pageCount(); ++i) {
        const QString model = qt(form::pageText(page.pages()[static_cast<std::size_t>(i)]));
        QCOMPARE(withoutBlanks(pageOfPdf(pdf, i + 1)), withoutBlanks(model));
    }
}

void StatementTest::aFigureThatFitsALineIsNeverSplit() {
    const QString figure = QStringLiteral("1,234,567,890元");
    const calc::Working working = workingOf(calc::InputMode::FromBase, "3000000", "100", "10");
    const QString pdf = m_dir.filePath(QStringLiteral("figure.pdf"));
    for (int n = 30; n <= 48; ++n) {
        QStringList fields(form::statementFieldCount, QString());
        fields[static_cast<qsizetype>(StatementField::Client)] =
            QStringLiteral("委").repeated(n) + figure;
        const StatementPage page(form::makeStatement(working, fieldsOf(fields), {}, "1.0.0"));
        QString reason;
        QVERIFY2(writeFile(page, pdf, reason), qPrintable(reason));
        // Whole on one line of the PDF, after the line of 委 that goes before it if any.
        const QStringList lines = textInsideMargins(pdf).split(QLatin1Char('\n'));
        qsizetype at = 0;
        while (at < lines.size() && !lines[at].contains(QStringLiteral("1,2"))) {
            ++at;
        }
        QVERIFY2(at < lines.size(), qPrintable(QString::number(n)));
        QVERIFY2(lines[at].trimmed().endsWith(figure), qPrintable(lines[at]));
        if (!lines[at].contains(QStringLiteral("委"))) {
            QVERIFY2(lines[at - 1].trimmed().endsWith(QStringLiteral("委")),
                     qPrintable(lines[at - 1]));
        }
    }
}

void StatementTest::thePreviewShowsEveryPageAndZooms() {
    const auto calculator = showWindow();
    StatementDialog* dialog = openStatement(*calculator);
    QVERIFY(dialog);
    auto* preview = dialog->findChild<StatementPreview*>();
    QVERIFY(preview);
    QWidget* sheets = control(*dialog, "preview");
    const double actual = sheets->logicalDpiX() / 72.0;  // pixels a point at 100 %
    // Legible as it opens: the body's 10.5 points are 11 pixels high at the least.
    QVERIFY2(preview->zoom() >= form::PreviewZoom::legible,
             qPrintable(QString::number(preview->zoom())));

    // Remarks pasted over several pages: the preview holds each of them, each painted.
    QStringList lines;
    for (int i = 1; i <= 150; ++i) {
        lines << QStringLiteral("第%1行").arg(i);
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    auto* remarks = control<QPlainTextEdit>(*dialog, "remarks");
    remarks->setFocus();
    QTest::keyClick(remarks, Qt::Key_V, Qt::ControlModifier);
    const int pages = dialog->page().pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const double pageHeight = form::pageHeight * preview->zoom() * actual;
    QVERIFY2(sheets->height() >= pages * pageHeight, qPrintable(QString::number(sheets->height())));
    const QImage painted = sheets->grab().toImage();
    for (int i = 0; i < pages; ++i) {
        // Each page's sheet is white and has its text: some dark pixels inside its margins.
        const double top = 8 + i * (pageHeight + 8) / 1.0;
        const double ratio = painted.height() / static_cast<double>(sheets->height());
        int dark = 0;
        for (int y = static_cast<int>((top + pageHeight * 0.1) * ratio);
             y < static_cast<int>((top + pageHeight * 0.9) * ratio); y += 2) {
            for (int x = painted.width() / 8; x < painted.width() * 7 / 8; x += 2) {
                dark += qGray(painted.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 100, qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(dark)));
    }

    // Ctrl+plus and Ctrl+minus go a step, Ctrl and the wheel too; Ctrl+0 fits the width.
    const double opened = preview->zoom();
    QTest::keyClick(remarks, Qt::Key_Plus, Qt::ControlModifier);
    const double larger = preview->zoom();
    QVERIFY2(larger > opened, qPrintable(QString::number(larger)));
    QCOMPARE(sheets->width(), qRound(form::pageWidth * larger * actual) + 16);
    QTest::keyClick(remarks, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(remarks, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(preview->zoom() < opened);
    const double before = preview->zoom();
    const QPoint middle = preview->viewport()->rect().center();
    QWheelEvent wheel(middle, preview->viewport()->mapToGlobal(middle), QPoint(),
                      QPoint(0, 2 * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview->viewport(), &wheel);
    QVERIFY2(preview->zoom() > before, qPrintable(QString::number(preview->zoom())));
    QTest::keyClick(remarks, Qt::Key_0, Qt::ControlModifier);
    QVERIFY2(
        qAbs(sheets->width() - preview->viewport()->width()) <= 1,
        qPrintable(
            QStringLiteral("%1 in %2").arg(sheets->width()).arg(preview->viewport()->width())));
    // None of these keys typed anything.
    QCOMPARE(remarks->toPlainText(), lines.join(QLatin1Char('\n')));
    dialog->reject();
}

void StatementTest::aMarkedFieldTellsAScreenReaderWhy() {
    const auto calculator = showWindow();
    StatementDialog* dialog = openStatement(*calculator);
    QVERIFY(dialog);
    auto* client = control<QLineEdit>(*dialog, "client");
    client->setFocus();
    QCOMPARE(client->accessibleDescription(), QString());
    typeText(client, QStringLiteral("张\u202E三"));
    // What the tip says, a screen reader says: why the field is marked.
    QVERIFY(!client->toolTip().isEmpty());
    QCOMPARE(client->accessibleDescription(), client->toolTip());
    QTest::keyClick(client, Qt::Key_Backspace);
    QTest::keyClick(client, Qt::Key_Backspace);
    QCOMPARE(client->text(), QStringLiteral("张"));
    QCOMPARE(client->accessibleDescription(), QString());
    dialog->reject();
}

void StatementTest::aFailedWriteSaysSoAndLeavesNoFile() {
    QFETCH(QString, options);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    if (!options.isEmpty() &&
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           options, QStringLiteral("tmpfs"), folder.path()}) != 0) {
        QSKIP("mounting a tmpfs needs root");
    }
    const form::Statement statement = form::makeStatement(
        workingOf(calc::InputMode::FromBase, "3000000", "100", "10"), {}, {}, "1.0.0");
    const form::Result written = writePdf(StatementPage(statement), folder.filePath(file));
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    if (!options.isEmpty()) {
        QProcess::execute(QStringLiteral("umount"), {folder.path()});
    }
    QCOMPARE(written.outcome, form::Outcome::Failed);
    QCOMPARE(qt(form::fileErrorReason(written.error, written.reason)), reason);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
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
    for (int i = 0; i < 11; ++i) {
        names << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(names, (QStringList{"编号/案号", "委托人", "评估（鉴定）机构", "委托事项", "收费依据",
                                 "备注", "日期", "打印…", "导出 PDF…", "复制", "关闭"}));
    auto* remarks = control<QPlainTextEdit>(*dialog, "remarks");
    remarks->setFocus();
    // Shift+Tab goes back from 备注, as Tab goes on from it.
    QTest::keyClick(remarks, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control(*dialog, "basis"));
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
    QVERIFY(!dialog->isVisible());
    QApplication::setActiveWindow(calculator.get());
    QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
    QTest::keyClick(control<QLineEdit>(*calculator, ControlId::BaseBox), Qt::Key_P,
                    Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(caseNumber->text(), QStringLiteral("A-12"));
    dialog->reject();
}

void StatementTest::replacingIsAskedOfTheNameWritten() {
    const auto calculator = showWindow();
    auto* base = control<QLineEdit>(*calculator, ControlId::BaseBox);
    retype(base, QStringLiteral("3000000"));
    QTest::keyClick(base, Qt::Key_P, Qt::ControlModifier);
    auto* dialog = calculator->findChild<StatementDialog*>();
    QVERIFY(dialog);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QString existing = m_dir.filePath(QStringLiteral("earlier.pdf"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an earlier statement");
    }
    // The name typed has no extension; the file it names with ".pdf" is there: the question
    // is of that file, and 否 goes back to the file dialog on it, replacing nothing.
    const QString typed = m_dir.filePath(QStringLiteral("earlier"));
    QString question;
    QString offered;
    {
        ModalScript script(
            {{true, typed}, {false, qt(form::texts::noAnswer), &question}, {true, {}, &offered}});
        QTest::mouseClick(control<QPushButton>(*dialog, "exportPdf"), Qt::LeftButton);
        QVERIFY(script.done());
    }
    QCOMPARE(question, qt(form::fill(form::texts::replaceFileQuestion, {utf8(existing)})));
    QCOMPARE(offered, QStringLiteral("earlier.pdf"));
    QCOMPARE(contentsOf(existing), QByteArray("an earlier statement"));
    QVERIFY(!QFile::exists(typed));
    // 是 replaces it with the statement.
    {
        ModalScript script({{true, typed}, {false, qt(form::texts::yesAnswer)}});
        QTest::mouseClick(control<QPushButton>(*dialog, "exportPdf"), Qt::LeftButton);
        QVERIFY(script.done());
    }
    QVERIFY(contentsOf(existing).startsWith("%PDF"));
    QVERIFY(!QFile::exists(typed));
    // The name typed with its ".pdf": one question, the form's, not the file dialog's as well.
    question.clear();
    {
        ModalScript script(
            {{true, existing}, {false, qt(form::texts::noAnswer), &question}, {true, {}}});
        QTest::mouseClick(control<QPushButton>(*dialog, "exportPdf"), Qt::LeftButton);
        QVERIFY(script.done());
    }
    QCOMPARE(question, qt(form::fill(form::texts::replaceFileQuestion, {utf8(existing)})));
    dialog->reject();
}

void StatementTest::keysMnemonicsAndTheCaseFields() {
    const auto calculator = showWindow();
    auto* base = control<QLineEdit>(*calculator, ControlId::BaseBox);
    retype(base, QStringLiteral("3000000"));
    QTest::keyClick(base, Qt::Key_P, Qt::ControlModifier);
    auto* dialog = calculator->findChild<StatementDialog*>();
    QVERIFY(dialog);
    // The last test's calculator, going, may hand the activation on late under offscreen.
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    // The date opens as today, year, month and day in that order.
    const QDate today = QDate::currentDate();
    QCOMPARE(control<QLineEdit>(*dialog, "date")->text(),
             QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()));

    // Alt and a label's letter reach its field; every label and button has one.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        QVERIFY2(label->text().contains(QLatin1Char('&')), qPrintable(label->text()));
    }
    for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        QVERIFY2(button->text().contains(QLatin1Char('&')), qPrintable(button->text()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    auto* client = control<QLineEdit>(*dialog, "client");
    QCOMPARE(QApplication::focusWidget(), client);
    typeText(client, QStringLiteral("张三"));
    QCOMPARE(client->text(), QStringLiteral("张三"));
    // A paste of several lines into a one-line field keeps each, joined by a blank.
    auto* matter = control<QLineEdit>(*dialog, "matter");
    matter->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("房地产\n评估\n"));
    QTest::keyClick(matter, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(matter->text(), QStringLiteral("房地产 评估"));
    // A character that reorders the display is refused in the field's own words, and nothing
    // leaves the dialog until it is mended.
    auto* caseNumber = control<QLineEdit>(*dialog, "caseNumber");
    caseNumber->setFocus();
    typeText(caseNumber, QStringLiteral("第\u202E12\u202C号"));
    const QString refused = qt(form::fill(form::texts::fieldReordered, {"编号/案号"}));
    QCOMPARE(caseNumber->toolTip(), refused);
    QCOMPARE(caseNumber->accessibleDescription(), refused);
    QVERIFY(control(*dialog, "preview")
                ->accessibleDescription()
                .contains(QStringLiteral("编号/案号：第12号\n")));
    for (const char* name : {"print", "exportPdf", "copy"}) {
        QVERIFY2(!control<QPushButton>(*dialog, name)->isEnabled(), name);
    }
    QVERIFY(control<QPushButton>(*dialog, "close")->isEnabled());
    QApplication::clipboard()->clear();
    QTest::keyClick(caseNumber, Qt::Key_C, Qt::AltModifier);  // 复制's mnemonic: nothing
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), caseNumber);
    QTest::keyClick(caseNumber, Qt::Key_A, Qt::ControlModifier);
    typeText(caseNumber, QStringLiteral("第12号"));
    QCOMPARE(caseNumber->text(), QStringLiteral("第12号"));
    QVERIFY(caseNumber->toolTip().isEmpty());
    for (const char* name : {"print", "exportPdf", "copy"}) {
        QVERIFY2(control<QPushButton>(*dialog, name)->isEnabled(), name);
    }
    control<QLineEdit>(*dialog, "agency")->setText(QStringLiteral("某某鉴定所"));

    // Return on a focused button presses it: 复制 copies, 关闭 closes.
    QApplication::clipboard()->clear();
    auto* copy = control<QPushButton>(*dialog, "copy");
    copy->setFocus();
    QTest::keyClick(copy, Qt::Key_Return);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("司法评估费计算单\n")));
    QVERIFY(dialog->isVisible());
    // Return in a field presses nothing.
    client->setFocus();
    QTest::keyClick(client, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    auto* close = control<QPushButton>(*dialog, "close");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!dialog->isVisible());

    // Another calculation: the case's own fields start empty, the agency stays.
    QApplication::setActiveWindow(calculator.get());
    QVERIFY(QTest::qWaitForWindowActive(calculator.get()));
    retype(base, QStringLiteral("5000000"));
    QTest::keyClick(base, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(dialog->isVisible());
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(client->text(), QString());
    QCOMPARE(caseNumber->text(), QString());
    QCOMPARE(caseNumber->toolTip(), QString());
    QCOMPARE(control<QLineEdit>(*dialog, "agency")->text(), QStringLiteral("某某鉴定所"));
    // Escape closes it.
    QCOMPARE(QApplication::focusWidget(), caseNumber);
    QTest::keyClick(caseNumber, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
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
