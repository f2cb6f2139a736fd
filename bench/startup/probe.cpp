#include "bench/startup/probe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace velqor::bench {
namespace {

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

/// Nanoseconds since the driver spawned this process, or since the kernel started it.
long long sinceStart() {
    if (const char* spawned = std::getenv(spawnTimeVariable)) {
        return nanoseconds(CLOCK_MONOTONIC) - std::atoll(spawned);
    }
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command name
    // in field 2 may hold spaces, so count from the closing parenthesis.
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        fields >> field;
    }
    const long long ticks = std::atoll(field.c_str());
    return nanoseconds(CLOCK_BOOTTIME) - ticks * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

/// A "Name:   value kB" line of /proc/self/status, as its number.
long long statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            return std::atoll(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

qsizetype registeredTimers(const QMainWindow& window) {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    qsizetype count = dispatcher->registeredTimers(qApp).size() +
                      dispatcher->registeredTimers(const_cast<QMainWindow*>(&window)).size();
    for (QObject* object : qApp->findChildren<QObject*>()) {
        count += dispatcher->registeredTimers(object).size();
    }
    for (QObject* object : window.findChildren<QObject*>()) {
        count += dispatcher->registeredTimers(object).size();
    }
    return count;
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QMainWindow& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The top-level widget is painted first; the rest of that repaint, and its flush to the
        // window system, finish before a queued call runs.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        const long long elapsed = sinceStart();
        std::printf(
            "first_paint_us=%lld vm_rss_kib=%lld vm_hwm_kib=%lld threads=%lld timers=%lld\n",
            elapsed / 1000, statusField("VmRSS"), statusField("VmHWM"), statusField("Threads"),
            static_cast<long long>(registeredTimers(m_window)));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QMainWindow& m_window;
    bool m_painted = false;
};

}  // namespace

void reportFirstPaint(QMainWindow& window) {
    new FirstPaintProbe(window);
}

}  // namespace velqor::bench
