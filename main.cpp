#include "window/application.h"
#include "window/calculator_window.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

/// Qt's messages while the application is made, held back: if no platform can be opened, Qt
/// ends the program with a page of plugin lists, and a user needs one clear line instead.
struct HeldMessage {
    QtMsgType type;
    // Where Qt's message came from: static texts of the program, valid until it ends.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> held;
    return held;
}

void holdUntilStarted(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        QStringList said;
        for (const HeldMessage& held : std::as_const(heldMessages())) {
            said.append(held.text);
        }
        std::fputs((window::noPlatformMessage(said) + QLatin1Char('\n')).toUtf8().constData(),
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);  // Qt is half made: nothing of it may run on the way out
    }
    heldMessages().push_back(
        HeldMessage{type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

int main(int argc, char* argv[]) {
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdUntilStarted);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& held : std::as_const(heldMessages())) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        qt_message_output(held.type, context, held.text);
    }
    heldMessages().clear();

    window::setUpApplication();
    window::CalculatorWindow calculator;
    window::finishAfterFirstPaint(calculator);
    calculator.show();
    return QApplication::exec();
}
