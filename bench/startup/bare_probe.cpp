// The same window from the same layout and application set-up, with no event bindings and no
// calculation: what velqor's start-up is measured against.

#include "bench/startup/probe.h"

#include "window/application.h"
#include "window/form1_layout.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velqor::setUpApplication();
    QMainWindow window;
    velqor::buildForm1(window);
    velqor::finishAfterFirstPaint(window);
    velqor::bench::reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
