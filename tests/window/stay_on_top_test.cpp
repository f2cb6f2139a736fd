// 总在最前 under a real window manager: the window stays above a window opened over it, and
// after switching it off another window covers it again. The stacking order is the window
// manager's own (_NET_CLIENT_LIST_STACKING on the root window, bottom to top), read with xprop.
// Run by tests/window/stay-on-top inside Xvfb with openbox.

#include "window_test.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <memory>

using form::ControlId;
using window::test::control;
using window::test::retype;
using window::test::shown;

namespace {

/// The top-level windows as the window manager stacks them, bottom first.
QList<WId> stacking() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000)) {
        return {};
    }
    QList<WId> order;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match : id.globalMatch(out)) {
        order << static_cast<WId>(match.captured().toULongLong(nullptr, 16));
    }
    return order;
}

/// Whether the window manager stacks upper above lower; false while it lists either not.
bool stackedAbove(const QWidget& upper, const QWidget& lower) {
    const QList<WId> order = stacking();
    const qsizetype up = order.indexOf(upper.winId());
    const qsizetype down = order.indexOf(lower.winId());
    return up >= 0 && down >= 0 && up > down;
}

/// A plain window of another kind, opened over the calculator and made active.
std::unique_ptr<QWidget> openOver(const QWidget& calculator) {
    auto cover = std::make_unique<QWidget>();
    cover->setWindowTitle(QStringLiteral("cover"));
    cover->setGeometry(calculator.geometry());
    cover->show();
    cover->raise();
    cover->activateWindow();
    if (!QTest::qWaitForWindowExposed(cover.get())) {
        qWarning("the covering window did not show");
    }
    return cover;
}

class StayOnTopTest : public QObject {
    Q_OBJECT

    void chooseStayOnTop(window::CalculatorWindow& form) {
        QMenu* file = window::test::openMenu(form, "file");
        QVERIFY(file);
        window::test::clickMenuItem(*file, "stayOnTop");
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs the xcb platform and a window manager (tests/window/stay-on-top)");
        }
    }

    void staysAboveWindowsOpenedOverItUntilSwitchedOff() {
        auto form = window::test::showWindow();
        retype(control<QLineEdit>(*form, ControlId::BaseBox), QStringLiteral("3000000"));
        const QPoint place = form->pos();

        // Without it, a window opened over the calculator covers it.
        {
            auto cover = openOver(*form);
            QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*cover, *form), 10000);
        }

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        chooseStayOnTop(*form);
        QVERIFY(control<QAction>(*form, "stayOnTop")->isChecked());
        // The same native window, still shown and active, the focus where it was.
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QVERIFY(form->isActiveWindow());
        auto cover = openOver(*form);
        QTRY_VERIFY_WITH_TIMEOUT(cover->isActiveWindow(), 10000);
        QTest::qWait(500);  // time for a window manager that would stack it on top to do so
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*form, *cover), 10000);
        QCOMPARE(form->pos(), place);
        QCOMPARE(control<QLineEdit>(*form, ControlId::FeeBox)->text(), shown("10,000"));

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        chooseStayOnTop(*form);
        QVERIFY(!control<QAction>(*form, "stayOnTop")->isChecked());
        cover->raise();
        cover->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*cover, *form), 10000);
        QCOMPARE(form->pos(), place);
        QCOMPARE(control<QLineEdit>(*form, ControlId::BaseBox)->text(), QStringLiteral("3000000"));
    }

    void theHistoryStaysAboveItsCalculator() {
        auto form = window::test::showWindow();
        retype(control<QLineEdit>(*form, ControlId::BaseBox), QStringLiteral("3000000"));
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
        QWidget* history = control<QWidget>(*form, "historyTable")->window();
        QVERIFY(QTest::qWaitForWindowExposed(history));
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*history, *form), 10000);
        // 总在最前 switched on with the history open.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        chooseStayOnTop(*form);
        QVERIFY(history->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        // The calculator active again, above every other window, still under its history.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::qWait(500);  // time for a window manager that would stack it on top to do so
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*history, *form), 10000);
        auto cover = openOver(*form);
        QTRY_VERIFY_WITH_TIMEOUT(cover->isActiveWindow(), 10000);
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(*history, *cover), 10000);
    }
};

}  // namespace

VELQOR_WINDOW_TEST_MAIN(StayOnTopTest)

#include "stay_on_top_test.moc"
