#include "window/application.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velqor::setUpApplication();
    velqor::Form1 form1;
    velqor::finishAfterFirstPaint(form1);
    form1.show();
    return QApplication::exec();
}
