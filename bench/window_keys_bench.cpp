// The work a keystroke costs in a shown window on the offscreen platform: real key events, as
// QTest sends them, to Text1 and to Combo2, in velqor's CalculatorWindow and in a bare window built
// from the same layout with no event bindings. The difference between the two is velqor's own work
// per key: the recalculation when the press changes the text, the setText of the figures that
// changed, and at the release a check that finds nothing new to calculate.
//
// The press and the release are timed (manual time); the repaint after each event runs untimed,
// so that every event finds the window as a user's typing leaves it. The ...AndRepaint cases
// also time the repaint of what the keystroke changed.
//
// With --replay=text1|combo2 [--bare] [--keys=N] the program instead types N keys (1,000 by
// default) in the same cycle and exits, for a run under callgrind; scripts/bench-keys runs both.

#include "window/application.h"
#include "window/calculator_window.h"
#include "window/layout.h"

#include "form/control_table.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace {

/// Typed into an empty Text1 and taken back: fee bases from 1 to 1,234,567, across the bands.
constexpr std::array<Qt::Key, 14> text1Keys{
    Qt::Key_1,         Qt::Key_2,         Qt::Key_3,         Qt::Key_4,         Qt::Key_5,
    Qt::Key_6,         Qt::Key_7,         Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
    Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};

/// Typed at the end of Combo2's "100": 10, 105, 10, 100, a number after every key.
constexpr std::array<Qt::Key, 4> combo2Keys{Qt::Key_Backspace, Qt::Key_5, Qt::Key_Backspace,
                                            Qt::Key_0};

enum class Target { Text1, Combo2 };

/// A shown calculator window, velqor's or the bare one, with the target ready for typing.
class Window {
public:
    Window(bool bare, Target target) {
        if (bare) {
            m_window = std::make_unique<QMainWindow>();
            window::buildWindow(*m_window);
        } else {
            m_window = std::make_unique<window::CalculatorWindow>();
        }
        // By their ids in the control table, in velqor's window and in the bare one alike.
        auto* text1 = m_window->findChild<QLineEdit*>(
            QString::fromLatin1(form::control(form::ControlId::BaseBox).name));
        auto* combo2 = m_window->findChild<QComboBox*>(
            QString::fromLatin1(form::control(form::ControlId::MarkupField).name));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get())) {
            std::fputs("the window was not shown\n", stderr);
            std::exit(1);
        }
        if (target == Target::Text1) {
            text1->clear();
            m_widget = text1;
            m_keys = text1Keys;
        } else {
            text1->setText(QStringLiteral("3000000"));
            m_widget = combo2;
            m_keys = combo2Keys;
        }
        m_widget->setFocus();
        QCoreApplication::processEvents();
    }

    QWidget& widget() const { return *m_widget; }

    /// The next key of the cycle.
    Qt::Key nextKey() {
        const Qt::Key key = m_keys[m_next];
        m_next = (m_next + 1) % m_keys.size();
        return key;
    }

private:
    std::unique_ptr<QMainWindow> m_window;
    QWidget* m_widget = nullptr;
    std::span<const Qt::Key> m_keys;
    std::size_t m_next = 0;
};

/// The handler Qt had before ours, which gets every message that ours lets through.
QtMessageHandler qtMessageHandler = nullptr;

/// Qt's own handler, less the offscreen platform's warning about every fixed-size window,
/// which would otherwise fill the report.
void withoutSizeHintWarning(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (!message.contains(u"propagateSizeHints")) {
        qtMessageHandler(type, context, message);
    }
}

// Out of line, so that callgrind can count what happens inside each.
[[gnu::noinline]] void pressKey(QWidget& widget, Qt::Key key) {
    QTest::keyPress(&widget, key);
}

[[gnu::noinline]] void releaseKey(QWidget& widget, Qt::Key key) {
    QTest::keyRelease(&widget, key);
}

[[gnu::noinline]] void repaint() {
    QCoreApplication::processEvents();
}

void keystroke(benchmark::State& state, bool bare, Target target, bool timeRepaint) {
    Window window(bare, target);
    for (auto _ : state) {
        const Qt::Key key = window.nextKey();
        const auto pressed = std::chrono::steady_clock::now();
        pressKey(window.widget(), key);
        const auto pressDone = std::chrono::steady_clock::now();
        repaint();
        const auto start = std::chrono::steady_clock::now();
        releaseKey(window.widget(), key);
        if (timeRepaint) {
            repaint();
        }
        const auto end = std::chrono::steady_clock::now();
        if (!timeRepaint) {
            repaint();
        }
        state.SetIterationTime(
            std::chrono::duration<double>((pressDone - pressed) + (end - start)).count());
    }
}

void registerBenchmarks() {
    struct Case {
        const char* name;
        bool bare;
        Target target;
        bool timeRepaint;
    };
    constexpr std::array<Case, 8> cases{{
        {"Text1Keystroke/velqor", false, Target::Text1, false},
        {"Text1Keystroke/bare", true, Target::Text1, false},
        {"Text1KeystrokeAndRepaint/velqor", false, Target::Text1, true},
        {"Text1KeystrokeAndRepaint/bare", true, Target::Text1, true},
        {"Combo2Keystroke/velqor", false, Target::Combo2, false},
        {"Combo2Keystroke/bare", true, Target::Combo2, false},
        {"Combo2KeystrokeAndRepaint/velqor", false, Target::Combo2, true},
        {"Combo2KeystrokeAndRepaint/bare", true, Target::Combo2, true},
    }};
    for (const Case& each : cases) {
        benchmark::RegisterBenchmark(each.name, keystroke, each.bare, each.target, each.timeRepaint)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.2);
    }
}

/// Types keys into the target, repainting after each event as the event loop would.
int replay(bool bare, Target target, int keys) {
    Window window(bare, target);
    for (int i = 0; i < keys; ++i) {
        const Qt::Key key = window.nextKey();
        pressKey(window.widget(), key);
        repaint();
        releaseKey(window.widget(), key);
        repaint();
    }
    std::printf("typed %d keys into %s of the %s window\n", keys,
                target == Target::Text1 ? "Text1" : "Combo2", bare ? "bare" : "velqor");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtMessageHandler = qInstallMessageHandler(withoutSizeHintWarning);
    QApplication app(argc, argv);
    window::setUpApplication();

    bool replaying = false;
    bool bare = false;
    Target target = Target::Text1;
    int keys = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--replay=text1" || argument == "--replay=combo2") {
            replaying = true;
            target = argument == "--replay=text1" ? Target::Text1 : Target::Combo2;
        } else if (argument == "--bare") {
            bare = true;
        } else if (argument.starts_with("--keys=")) {
            keys = std::atoi(argv[i] + 7);
        }
    }
    if (replaying) {
        return replay(bare, target, keys);
    }

    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
