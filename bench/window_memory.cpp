// The resident memory of a calculator window over many calculations, on the offscreen platform:
// real key events, as QTest sends them, type a new fee base into Text1 and a click on its mode
// button settles it into the history, whose window is open and follows it. Once the history is
// at its capacity every calculation drops its oldest row, so the memory should stay flat.
//
//   velqor_window_memory [--warm-up=N] [--calculations=N] [--retype]
//
// With --retype each amount is typed over the last (Ctrl+A, then the keys) and settled by
// Ctrl+Shift+C, as a user copying each result does, so that the box's own edit history is kept.
//
// prints the resident set after the warm-up (N calculations, 1,500 by default: past the 1,000
// rows), after each tenth of the calculations measured (10,000 by default), and the growth from
// the first to the last in kB and per calculation. scripts/bench-memory builds and runs it.

#include "window/calculator_window.h"

#include "form/control_table.h"
#include "form/history.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

/// The resident set size in kB, from /proc/self/status.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

long option(int argc, char** argv, std::string_view name, long fallback) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with(name) && argument.size() > name.size() &&
            argument[name.size()] == '=') {
            return std::strtol(argv[i] + name.size() + 1, nullptr, 10);
        }
    }
    return fallback;
}

template <typename Widget>
Widget* find(const QWidget& window, form::ControlId id) {
    return window.findChild<Widget*>(QString::fromLatin1(form::control(id).name));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const long warmUp = option(argc, argv, "--warm-up", 1500);
    const long calculations = option(argc, argv, "--calculations", 10000);
    bool retype = false;
    for (int i = 1; i < argc; ++i) {
        retype = retype || std::string_view(argv[i]) == "--retype";
    }

    window::CalculatorWindow calculator;
    calculator.show();
    if (!QTest::qWaitForWindowExposed(&calculator)) {
        std::fputs("the window was not shown\n", stderr);
        return 1;
    }
    auto* text1 = find<QLineEdit>(calculator, form::ControlId::BaseBox);
    auto* command1 = find<QPushButton>(calculator, form::ControlId::BaseButton);
    // The history window open, following every row that joins and goes.
    QTest::keyClick(&calculator, Qt::Key_H, Qt::ControlModifier);
    auto* table = calculator.findChild<QTableView*>(QStringLiteral("historyTable"));
    if (table == nullptr || text1 == nullptr || command1 == nullptr) {
        std::fputs("the window has not the controls looked for\n", stderr);
        return 1;
    }

    // The keys go to the calculator, as after a click on it: Ctrl+Shift+C is its shortcut.
    calculator.activateWindow();
    if (!QTest::qWaitForWindowActive(&calculator)) {
        std::fputs("the calculator did not become active\n", stderr);
        return 1;
    }

    long fee = 0;
    const auto calculate = [&] {
        // A fee base that no row before it holds, typed key by key; the click on its mode button
        // settles it without waiting for the keys to rest.
        fee += 1000;
        if (retype) {
            QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(text1, QString::number(fee));
            QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QTest::mouseClick(command1, Qt::LeftButton);
            QTest::keyClicks(text1, QString::number(fee));
        }
        QCoreApplication::processEvents();
    };
    for (long i = 0; i < warmUp; ++i) {
        calculate();
    }
    const long rows = table->model()->rowCount();
    const long start = residentKb();
    std::printf("after %ld calculations (%ld rows, capacity %zu): %ld kB resident\n", warmUp, rows,
                form::History::capacity, start);
    const long step = calculations >= 10 ? calculations / 10 : 1;
    for (long done = 1; done <= calculations; ++done) {
        calculate();
        if (done % step == 0) {
            std::printf("  +%6ld: %ld kB\n", done, residentKb());
        }
    }
    const long end = residentKb();
    std::printf("growth over %ld calculations: %+ld kB (%+.3f kB per calculation), %d rows\n",
                calculations, end - start,
                static_cast<double>(end - start) / static_cast<double>(calculations),
                table->model()->rowCount());
    return 0;
}
