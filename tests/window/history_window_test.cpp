// The history window through real events: the rows after typing in all three modes, a recall
// by Enter, 复制全部 on the clipboard, 清除, each row read as one sentence; and 总在最前 keeping
// the window's place, figures and focus.

#include "window_test.h"

#include "accessibility_switch.h"

#include "form/history_form.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <memory>

using form::ControlId;
using window::test::control;
using window::test::retype;
using window::test::shown;

namespace {

/// More than the one second after which the figures settle.
constexpr int settleWait = 3000;

const QColor green(0xC0, 0xFF, 0xC0);

class HistoryWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<window::CalculatorWindow> m_window;

    QTableView* table() const { return control<QTableView>(*m_window, "historyTable"); }
    QAbstractItemModel* rows() const { return table()->model(); }
    QString cell(int row, int column) const { return rows()->index(row, column).data().toString(); }
    QStringList row(int row) const {
        QStringList cells;
        for (int column = 0; column < rows()->columnCount(); ++column) {
            cells << cell(row, column);
        }
        return cells.mid(1);  // the time is the clock's
    }
    void openHistory() {
        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowExposed(table()->window()));
    }
    void click(const char* name) {
        auto* button = control<QPushButton>(*m_window, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    void click(ControlId id) { click(std::string(form::control(id).name).c_str()); }
    QPushButton* button(const char* name) const { return control<QPushButton>(*m_window, name); }
    /// Answers the question that the next event asks, once it shows, by a key press: Return
    /// for its default answer, or Alt with the answer's mnemonic.
    void answerWith(QKeyCombination key) {
        m_asked.clear();
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, key, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;  // not asked yet
            }
            poll->deleteLater();
            poll->stop();
            m_asked = box->text();
            m_defaultAnswer = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
        });
        poll->start(20);
    }
    /// The rows as 复制全部 copies them, each as its cells.
    QList<QStringList> copiedRows() const {
        QList<QStringList> lines;
        for (const QString& line :
             QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            lines << line.split(QLatin1Char('\t'));
        }
        return lines.mid(1);
    }
    QString m_asked;
    QString m_defaultAnswer;

    /// One calculation per mode, each with its own percentages: FromBase 3000000 at 150 % and
    /// 10 %, FromFee 10000 at 150 % and 30 %, FromGain 1,000 at 200 % and 30 %.
    void calculateInThreeModes() {
        auto* markup = control<QComboBox>(*m_window, ControlId::MarkupField);
        auto* share = control<QComboBox>(*m_window, ControlId::ShareField);
        retype(markup, QStringLiteral("150"));
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        click(ControlId::FeeButton);  // settles the first
        retype(share, QStringLiteral("30"));
        QTest::keyClicks(control<QLineEdit>(*m_window, ControlId::FeeBox), QStringLiteral("10000"));
        click(ControlId::GainButton);
        retype(markup, QStringLiteral("200"));
        QTest::keyClicks(control<QLineEdit>(*m_window, ControlId::GainBox),
                         QStringLiteral("1,000"));
    }

private slots:
    void init() { m_window = window::test::showWindow(); }
    void cleanup() {
        m_window.reset();
        QGuiApplication::clipboard()->clear();
    }

    void rowsFollowTheCalculationsNewestFirst() {
        openHistory();
        QCOMPARE(table()->window()->windowTitle(), QStringLiteral("历史记录"));
        QCOMPARE(rows()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("时间"));
        QCOMPARE(rows()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("分成比例"));
        // Beside the calculator, as far as the screen has room.
        const QRect calculator = m_window->frameGeometry();
        const QRect screen = m_window->screen()->availableGeometry();
        const QWidget* history = table()->window();
        QRect boxes;
        for (const ControlId box : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const QWidget* each = control<QLineEdit>(*m_window, box);
            boxes |= QRect(each->mapToGlobal(QPoint(0, 0)), each->size());
        }
        const form::Point beside = form::besideCalculator(
            {{calculator.x(), calculator.y(), calculator.width(), calculator.height()},
             {boxes.x(), boxes.y(), boxes.width(), boxes.height()},
             {screen.x(), screen.y(), screen.width(), screen.height()},
             history->frameGeometry().width(),
             history->frameGeometry().height()});
        QCOMPARE(history->pos(), QPoint(beside.x, beside.y));
        // Clear of the calculator, on the screen, shrunk to fit if it must, never below its
        // least size: the sizes are the logic's, in device-independent pixels.
        QVERIFY(!history->frameGeometry().intersects(calculator));
        const form::HistorySizes sizes;
        QVERIFY(history->height() <= form::twipsToPixels(sizes.clientHeight));
        QVERIFY(history->height() >= form::twipsToPixels(sizes.minClientHeight));
        QVERIFY(history->width() >= form::twipsToPixels(sizes.minClientWidth));
        QVERIFY(screen.contains(history->frameGeometry()));
        // A window to a screen reader, named as its title.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(table()->window());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Dialog);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("历史记录"));

        // Every column in view: no figure behind a horizontal scroll bar.
        QVERIFY(!table()->horizontalScrollBar()->isVisible());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        calculateInThreeModes();
        QCOMPARE(rows()->rowCount(), 2);  // the last is still settling, not one row a key
        QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 3, settleWait);
        QCOMPARE(row(0), (QStringList{"到手金额", shown("333,333"), shown("3,333"), "1,000", "200%",
                                      "30%"}));
        QCOMPARE(row(1), (QStringList{"司法评估费", shown("1,666,667"), shown("10,000"),
                                      shown("3,000"), "150%", "30%"}));
        QCOMPARE(row(2), (QStringList{"计费基数", shown("3,000,000"), shown("15,000"),
                                      shown("1,500"), "150%", "10%"}));
        for (int column = 0; column < 7; ++column) {
            const auto alignment =
                Qt::Alignment(rows()->index(0, column).data(Qt::TextAlignmentRole).toInt());
            QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
                     column < 2 ? Qt::AlignLeft : Qt::AlignRight);
        }
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(cell(0, 0))
                    .hasMatch());
        // Resting again with nothing new adds nothing.
        QTest::qWait(1500);
        QCOMPARE(rows()->rowCount(), 3);
    }

    void enterRecallsTheRowIntoEveryBox() {
        calculateInThreeModes();
        openHistory();  // settles the last
        QCOMPARE(rows()->rowCount(), 3);
        QTRY_VERIFY(table()->hasFocus());
        // From the newest row down to the oldest, the FromBase one, by the keyboard alone.
        QTest::keyClick(table(), Qt::Key_Down);
        QTest::keyClick(table(), Qt::Key_Down);
        QCOMPARE(table()->currentIndex().row(), 2);
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromBase);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(),
                 QStringLiteral("3000000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), shown("15,000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(), shown("1,500"));
        QCOMPARE(control<QComboBox>(*m_window, ControlId::MarkupField)->currentText(),
                 QStringLiteral("150"));
        QCOMPARE(control<QComboBox>(*m_window, ControlId::ShareField)->currentText(),
                 QStringLiteral("10"));
        QCOMPARE(window::background(*control<QLineEdit>(*m_window, ControlId::BaseBox)), green);
        QVERIFY(!control<QLineEdit>(*m_window, ControlId::BaseBox)->isReadOnly());
        QVERIFY(control<QLineEdit>(*m_window, ControlId::FeeBox)->isReadOnly());
        QCOMPARE(control<QLabel>(*m_window, ControlId::Note)->text(),
                 QStringLiteral("注：已知计费基数，求其他两项。"));
        // A double click recalls as well; recalled rows do not join again.
        const QRect second = table()->visualRect(rows()->index(1, 2));
        // A double click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromFee);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), QStringLiteral("10000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(), shown("1,666,667"));
        QCOMPARE(control<QComboBox>(*m_window, ControlId::ShareField)->currentText(),
                 QStringLiteral("30"));
        QTest::qWait(1500);
        QCOMPARE(rows()->rowCount(), 3);
    }

    void copyAllPutsTabSeparatedColumnsOnTheClipboard() {
        calculateInThreeModes();
        openHistory();
        click("copyAllRows");
        const QStringList lines =
            QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0],
                 QStringLiteral("时间\t已知\t计费基数\t司法评估费\t到手金额\t加成\t分成比例"));
        const QStringList oldest = lines[3].split(QLatin1Char('\t'));
        QCOMPARE(oldest.size(), 7);
        QCOMPARE(oldest.mid(1), (QStringList{"计费基数", shown("3,000,000"), shown("15,000"),
                                             shown("1,500"), "150%", "10%"}));
        // 复制 copies the rows selected, here the newest alone.
        QTest::keyClick(table(), Qt::Key_Home);
        click("copyRows");
        const QStringList selected =
            QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(selected.size(), 2);
        QVERIFY(selected[1].contains(QStringLiteral("\t到手金额\t")));
    }

    void clearEmptiesTheHistory() {
        calculateInThreeModes();
        openHistory();
        QCOMPARE(rows()->rowCount(), 3);
        // 否, the default, keeps every row.
        answerWith(QKeyCombination(Qt::Key_Return));
        click("clearHistory");
        QCOMPARE(m_asked, QStringLiteral("清除全部历史记录？"));
        QCOMPARE(m_defaultAnswer, QStringLiteral("否(&N)"));
        QCOMPARE(rows()->rowCount(), 3);
        answerWith(QKeyCombination(Qt::AltModifier, Qt::Key_Y));
        click("clearHistory");
        QCOMPARE(rows()->rowCount(), 0);
        QCOMPARE(table()->window()->focusWidget(), table());
        QVERIFY(!control<QPushButton>(*m_window, "copyAllRows")->isEnabled());
        // What the calculator shows stays; it is not in the history until something changes.
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(),
                 QStringLiteral("1,000"));
        QTest::qWait(1500);
        QCOMPARE(rows()->rowCount(), 0);
    }

    void aScreenReaderReadsEachRowAsOneSentence() {
        if (!window::test::setAccessibilityActive(true)) {
            QSKIP("this platform has no accessibility");
        }
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        openHistory();
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table());
        QVERIFY(view && view->tableInterface());
        const QString sentence =
            QStringLiteral(
                "，已知计费基数：计费基数 %1 元，司法评估费 %2 元，到手金额 %3 元，加成 100%，"
                "分成比例 10%")
                .arg(shown("3,000,000"), shown("10,000"), shown("1,000"));
        for (int column = 0; column < 7; ++column) {
            QAccessibleInterface* each = view->tableInterface()->cellAt(0, column);
            QVERIFY(each);
            QCOMPARE(each->text(QAccessible::Name), cell(0, 0) + sentence);
        }
        window::test::setAccessibilityActive(false);
    }

    void clearJoinsWhatIsSettlingFirst() {
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        openHistory();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("5000000"));
        answerWith(QKeyCombination(Qt::Key_Escape));
        click("clearHistory");
        QCOMPARE(rows()->rowCount(), 2);  // 否 lost nothing
        QCOMPARE(cell(0, 2), shown("5,000,000"));
    }

    void theStartUpZeroNeverJoins() {
        // Tab into the untouched 0 and wait.
        m_window->activateWindow();
        auto* base = control<QLineEdit>(*m_window, ControlId::BaseBox);
        base->setFocus();
        QTest::keyClick(base, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(1500);
        openHistory();
        QCOMPARE(rows()->rowCount(), 0);
        QVERIFY(!button("copyAllRows")->isEnabled());
    }

    void keysReachEveryPartOfTheWindow() {
        calculateInThreeModes();
        openHistory();
        QCOMPARE(button("copyRows")->text(), QStringLiteral("复制(&C)"));
        QCOMPARE(button("copyAllRows")->text(), QStringLiteral("复制全部(&A)"));
        QCOMPARE(button("clearHistory")->text(), QStringLiteral("清除(&L)"));
        // Return on a focused button presses it.
        QGuiApplication::clipboard()->clear();
        button("copyAllRows")->setFocus();
        QTest::keyClick(button("copyAllRows"), Qt::Key_Return);
        QCOMPARE(copiedRows().size(), 3);
        // Alt with a mnemonic presses its button.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(copiedRows().size(), 3);  // a mnemonic's click is animated
        // Rows selected bottom-up: Ctrl+C in the list and 复制 copy them newest first.
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(table(), Qt::Key_Up, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
        QList<QStringList> copied = copiedRows();
        QCOMPARE(copied.size(), 2);
        QCOMPARE(copied[0][1], QStringLiteral("司法评估费"));
        QCOMPARE(copied[1][1], QStringLiteral("计费基数"));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(table(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(copiedRows(), copied);
        // Escape closes it and the calculator has the keyboard again; Ctrl+H opens it again.
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_Escape);
        QVERIFY(!table()->window()->isVisible());
        QTRY_VERIFY(m_window->isActiveWindow());
        openHistory();
        QVERIFY(table()->window()->isVisible());
        // Escape to the window itself, whatever has the focus, closes it as well.
        QTest::keyClick(table()->window(), Qt::Key_Escape);
        QVERIFY(!table()->window()->isVisible());
        QTRY_VERIFY(m_window->isActiveWindow());
    }

    void tabReachesTheButtonsAndComesBack() {
        calculateInThreeModes();
        openHistory();
        QTRY_VERIFY(table()->hasFocus());
        for (const char* next : {"copyRows", "copyAllRows", "clearHistory"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button(next));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table());
    }

    void thirtyRowsShowEveryFigureWithoutAHorizontalScrollBar() {
        openHistory();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* base = control<QLineEdit>(*m_window, ControlId::BaseBox);
        retype(control<QComboBox>(*m_window, ControlId::MarkupField), QStringLiteral("1,000"));
        for (int entry = 1; entry <= 30; ++entry) {
            // Large figures, so that each column is tried wide.
            retype(base, QString::number(99999999999LL - entry));
            if (entry == 1) {
                QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 1, settleWait);
            } else {
                click("copyAllRows");  // which settles without the wait
            }
        }
        QCOMPARE(rows()->rowCount(), 30);
        QTRY_VERIFY(table()->verticalScrollBar()->isVisible());
        QVERIFY(!table()->horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(table()->font());
        for (int column = 0; column < rows()->columnCount(); ++column) {
            const int width = table()->horizontalHeader()->sectionSize(column);
            for (int each = 0; each < rows()->rowCount(); ++each) {
                QVERIFY2(metrics.horizontalAdvance(cell(each, column)) < width,
                         qPrintable(cell(each, column)));
            }
        }
    }

    void stayOnTopSwitchedOffDropsTheHistorysHintToo() {
        openHistory();
        QWidget* history = table()->window();
        for (const bool on : {true, false}) {
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QMenu* file = window::test::openMenu(*m_window, "file");
            QVERIFY(file);
            window::test::clickMenuItem(*file, "stayOnTop");
            QCOMPARE(control<QAction>(*m_window, "stayOnTop")->isChecked(), on);
            QCOMPARE(history->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            QCOMPARE(history->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        }
    }

    void ctrlHAfterEscapeOnAButtonPutsTheKeyboardInTheTable() {
        calculateInThreeModes();
        openHistory();
        button("copyAllRows")->setFocus();
        QTRY_VERIFY(button("copyAllRows")->hasFocus());
        QTest::keyClick(button("copyAllRows"), Qt::Key_Escape);
        QVERIFY(!table()->window()->isVisible());
        QTRY_VERIFY(m_window->isActiveWindow());
        openHistory();
        QTRY_VERIFY(table()->window()->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), table());
        QTest::keyClick(table(), Qt::Key_Up);  // the keys move the list
        QCOMPARE(table()->currentIndex().row(), 0);
        QTest::keyClick(table(), Qt::Key_Down);
        QCOMPARE(table()->currentIndex().row(), 1);
    }

    void ctrlPFromTheHistoryGivesTheKeyboardBackToItsList() {
        calculateInThreeModes();
        openHistory();
        QTRY_COMPARE(QApplication::focusWidget(), table());
        QTest::keyClick(table(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* statement = QApplication::activeModalWidget();
        QTRY_COMPARE(QApplication::activeWindow(), statement);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!statement->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), table()->window());
        QTRY_COMPARE(QApplication::focusWidget(), table());
    }

    void ctrlHOpensItAgainAfterAnotherProgramClosedIt() {
        openHistory();
        QWidget* history = table()->window();
        // As the window system delivers a close from outside.
        QVERIFY(history->windowHandle()->close());
        QVERIFY(!history->isVisible());
        QTRY_VERIFY(m_window->isActiveWindow());
        openHistory();
        QVERIFY(history->isVisible());
        QTRY_VERIFY(history->isActiveWindow());
    }

    void reopenedItHighlightsTheNewestRowWhichKeypadEnterRecalls() {
        auto* base = control<QLineEdit>(*m_window, ControlId::BaseBox);
        retype(base, QStringLiteral("1000"));
        openHistory();
        QTRY_VERIFY(table()->hasFocus());
        QTest::keyClick(table(), Qt::Key_Escape);
        QTRY_VERIFY(m_window->isActiveWindow());
        for (const QString& typed : {QStringLiteral("2000"), QStringLiteral("3000")}) {
            retype(base, typed);
            QTest::qWait(settleWait);
        }
        click(ControlId::FeeButton);  // the boxes empty: a recall shows itself
        openHistory();
        QCOMPARE(rows()->rowCount(), 3);
        QTRY_VERIFY(table()->hasFocus());
        QCOMPARE(table()->currentIndex().row(), 0);
        QVERIFY(table()->selectionModel()->isRowSelected(0, {}));
        QTest::keyClick(table(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromBase);
        QCOMPARE(base->text(), QStringLiteral("3000"));
    }

    void returnAndADoubleClickRecallTheNewestRow() {
        calculateInThreeModes();
        openHistory();
        click(ControlId::BaseButton);
        QTRY_VERIFY(table()->hasFocus() || table()->window()->isActiveWindow());
        table()->setFocus();
        QCOMPARE(table()->currentIndex().row(), 0);
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromGain);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(),
                 QStringLiteral("1,000"));
        click(ControlId::BaseButton);
        const QRect newest = table()->visualRect(rows()->index(0, 3));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, newest.center());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, newest.center());
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromGain);
        QCOMPARE(control<QComboBox>(*m_window, ControlId::MarkupField)->currentText(),
                 QStringLiteral("200"));
    }

    void copySettlesFirst() {
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        openHistory();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("5000000"));
        click("copyAllRows");
        QCOMPARE(copiedRows().size(), 2);
        QCOMPARE(copiedRows()[0][2], shown("5,000,000"));
        table()->selectRow(1);
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("7000000"));
        click("copyRows");  // the row selected moves down as the new one joins
        QCOMPARE(copiedRows().size(), 1);
        QCOMPARE(copiedRows()[0][2], shown("3,000,000"));
    }

    void aThousandAndOneCalculationsWithTheWindowOpen() {
        openHistory();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* base = control<QLineEdit>(*m_window, ControlId::BaseBox);
        for (int entry = 1; entry <= 1001; ++entry) {
            retype(base, QString::number(entry * 1000));
            if (entry == 1) {
                // 复制全部 is disabled while the history is empty: the first joins by the wait.
                QVERIFY(!button("copyAllRows")->isEnabled());
                QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 1, settleWait);
            } else {
                click("copyAllRows");  // which settles without the wait
            }
        }
        QCOMPARE(rows()->rowCount(), 1000);
        click("copyAllRows");
        const QList<QStringList> copied = copiedRows();
        QCOMPARE(copied.size(), 1000);
        for (int each = 0; each < 1000; ++each) {
            QStringList shownRow;
            for (int column = 0; column < 7; ++column) {
                shownRow << cell(each, column);
            }
            QCOMPARE(shownRow, copied[each]);
        }
        QCOMPARE(cell(0, 2), shown("1,001,000"));
        QCOMPARE(cell(999, 2), shown("2,000"));
    }

    void stayOnTopKeepsThePlaceTheFiguresAndTheFocus() {
        retype(control<QLineEdit>(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        const QPoint place = m_window->pos();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QMenu* file = window::test::openMenu(*m_window, "file");
        QVERIFY(file);
        window::test::clickMenuItem(*file, "stayOnTop");
        QVERIFY(control<QAction>(*m_window, "stayOnTop")->isChecked());
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(m_window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->pos(), place);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), shown("10,000"));
        file = window::test::openMenu(*m_window, "file");
        QVERIFY(file);
        window::test::clickMenuItem(*file, "stayOnTop");
        QVERIFY(!m_window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(m_window->pos(), place);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(),
                 QStringLiteral("3000000"));
    }
};

}  // namespace

VELQOR_WINDOW_TEST_MAIN(HistoryWindowTest)

#include "history_window_test.moc"
