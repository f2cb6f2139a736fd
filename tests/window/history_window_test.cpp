// The history window through real events: the rows after typing in all three modes, a recall
// by Enter, 复制全部 on the clipboard, 清除, each row read as one sentence; and 总在最前 keeping
// the window's place, figures and focus.

#include "window_test.h"

#include "accessibility_switch.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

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
        const form::Point beside = form::besideCalculator(
            {calculator.x(), calculator.y(), calculator.width(), calculator.height()},
            history->width(), history->height(),
            {screen.x(), screen.y(), screen.width(), screen.height()});
        QCOMPARE(history->pos(), QPoint(beside.x, beside.y));
        // Every column in view: no figure behind a horizontal scroll bar.
        QVERIFY(!table()->horizontalScrollBar()->isVisible());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        calculateInThreeModes();
        QCOMPARE(rows()->rowCount(), 2);  // the last is still settling, not one row a key
        QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 3, settleWait);
        QCOMPARE(row(0), (QStringList{"到手金额", shown("333,333"), shown("3,333"), "1,000", "200%",
                                      "30%"}));
        QCOMPARE(row(1), (QStringList{"司法评估费", shown("1,666,667"), "10000", shown("3,000"),
                                      "150%", "30%"}));
        QCOMPARE(row(2), (QStringList{"计费基数", "3000000", shown("15,000"), shown("1,500"),
                                      "150%", "10%"}));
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
        QCOMPARE(oldest.mid(1), (QStringList{"计费基数", "3000000", shown("15,000"), shown("1,500"),
                                             "150%", "10%"}));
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
        click("clearHistory");
        QCOMPARE(rows()->rowCount(), 0);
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
                "，已知计费基数：计费基数 3000000 元，司法评估费 %1 元，到手金额 %2 元，加成 100%，"
                "分成比例 10%")
                .arg(shown("10,000"), shown("1,000"));
        for (int column = 0; column < 7; ++column) {
            QAccessibleInterface* each = view->tableInterface()->cellAt(0, column);
            QVERIFY(each);
            QCOMPARE(each->text(QAccessible::Name), cell(0, 0) + sentence);
        }
        window::test::setAccessibilityActive(false);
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
