// velqor as main.cpp makes it, with the first-paint probe on its window.

#include "bench/startup/probe.h"

#include "window/application.h"
#include "window/calculator_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    window::setUpApplication();
    window::CalculatorWindow calculator;
    window::finishAfterFirstPaint(calculator);
    // Watched after, so watched first: the report comes before the rest of the start-up.
    bench::reportFirstPaint(calculator);
    calculator.show();
    return QApplication::exec();
}
