// velqor as main.cpp makes it, with the first-paint probe on its window.

#include "bench/startup/probe.h"

#include "window/application.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication();
    window::Form1 form1;
    window::finishAfterFirstPaint(form1);
    // Watched after, so watched first: the report comes before the rest of the start-up.
    bench::reportFirstPaint(form1);
    form1.show();
    return QApplication::exec();
}
