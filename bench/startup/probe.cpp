/*
 * Times a window's start-up by filtering its events until the first paint, then queueing a call
 * that prints the report and quits the application. The filter object is a child of the window,
 * which deletes it. It has to be in place before the window is shown.
 */
#include "bench/startup/probe.h"

#include "bench/startup/report.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QObject>

namespace bench {
namespace {

qsizetype registeredTimers(const QMainWindow& window) {
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    qsizetype count = dispatcher->registeredTimers(qApp).size() +
                      dispatcher->registeredTimers(const_cast<QMainWindow*>(&window)).size();
    // findChildren leaves out the object it is called on, which is why the application and the
    // window are counted separately above.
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
            // Set before the call is queued, so that another paint arriving ahead of the report
            // cannot queue a second one.
            m_painted = true;
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
        }
        // The base class returns false, so the paint still reaches the window.
        return QObject::eventFilter(watched, event);
    }

private:
    void report() {
        printReport(sinceStart(), static_cast<long long>(registeredTimers(m_window)));
        QCoreApplication::quit();
    }

    QMainWindow& m_window;
    bool m_painted = false;
};

}  // namespace

void reportFirstPaint(QMainWindow& window) {
    new FirstPaintProbe(window);
}

}  // namespace bench
