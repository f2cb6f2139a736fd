// 文件 → 退出 closes the window and ends the application's event loop. A test of its own,
// because it runs the real event loop and ends it.

#include "window_test.h"

#include <QTimer>

#include <memory>

using form::ControlId;

class QuitTest : public QObject {
    Q_OBJECT

private slots:
    void quitEndsTheEventLoop() {
        const std::unique_ptr<window::CalculatorWindow> calculator = window::test::showWindow();
        bool chosen = false;
        QTimer::singleShot(0, calculator.get(), [&] {
            if (QMenu* menu = window::test::openMenu(*calculator, "file")) {
                window::test::clickMenuItem(*menu, "quit");
                chosen = true;
            }
        });
        // Should the item do nothing, end the loop after a while with another code.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(chosen);
        QVERIFY(!calculator->isVisible());
    }

    void destroyingTheWindowWhileAFieldIsTypedInRunsNothing() {
        // 150 typed into Combo2 names an item of its list; the focus leaving the field as the
        // controls are destroyed reports that item as chosen. The window must not recalculate
        // then (the sanitizer build catches a call into the half-destroyed window).
        std::unique_ptr<window::CalculatorWindow> calculator = window::test::showWindow();
        QTest::keyClicks(window::test::control(*calculator, ControlId::BaseBox),
                         QStringLiteral("100100"));
        auto* combo2 = window::test::control<QComboBox>(*calculator, ControlId::MarkupField);
        window::test::retype(combo2, QStringLiteral("150"));
        QVERIFY(combo2->hasFocus());
        QCOMPARE(window::test::control<QLineEdit>(*calculator, ControlId::FeeBox)->text(),
                 QStringLiteral("750"));
        calculator.reset();
    }
};

VELQOR_WINDOW_TEST_MAIN(QuitTest)
#include "quit_test.moc"
