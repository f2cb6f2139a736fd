// 文件 → 退出 closes the window and ends the application's event loop. A test of its own,
// because it runs the real event loop and ends it.

#include "window_test.h"

#include <QTimer>

#include <memory>

class Form1QuitTest : public QObject {
    Q_OBJECT

private slots:
    void quitEndsTheEventLoop()
    {
        const std::unique_ptr<velqor::Form1> form = velqor::test::showForm1();
        bool chosen = false;
        QTimer::singleShot(0, form.get(), [&] {
            if (QMenu* menu = velqor::test::openMenu(*form, "file")) {
                velqor::test::clickMenuItem(*menu, "quit");
                chosen = true;
            }
        });
        // Should the item do nothing, end the loop after a while with another code.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(chosen);
        QVERIFY(!form->isVisible());
    }
};

VELQOR_WINDOW_TEST_MAIN(Form1QuitTest)
#include "form1_quit_test.moc"
