// The same window from the same layout and application set-up, with no event bindings and no
// calculation: what velqor's start-up is measured against.

#include "bench/startup/probe.h"

#include "window/application.h"
#include "window/layout.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication();
    QMainWindow window;
    window::buildWindow(window);
    window::finishAfterFirstPaint(window);
    bench::reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
