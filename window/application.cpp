#include "window/application.h"

#include "window/accessibility.h"
#include "window/layout.h"
#include "window/qt_text.h"

#include "form/control_table.h"
#include "form/texts.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <mutex>

namespace window {
namespace {

/// Qt's own Chinese texts (the edit menu of a text box, the help box's button), read from
/// Debian's translation file the first time Qt asks for one of them. No text of the first frame
/// is Qt's, so that frame does not wait for the file.
class QtChineseTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        // Asked for as soon as the texts are installed. Chinese runs left to right, which is
        // what Qt takes when no text says otherwise, so the answer needs no file.
        if (qstrcmp(context, "QGuiApplication") == 0 &&
            qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0) {
            return {};
        }
        std::call_once(m_loading, [this] {
            // Without the file the texts stay empty, and Qt keeps its English.
            static_cast<void>(m_texts.load(QLocale(QLocale::Chinese, QLocale::China),
                                           QStringLiteral("qtbase"), QStringLiteral("_"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        });
        return m_texts.translate(context, sourceText, disambiguation, n);
    }

    // Not known to be empty before it is read.
    bool isEmpty() const override { return false; }

private:
    mutable std::once_flag m_loading;
    mutable QTranslator m_texts;
};

/// Watches a window for its first paint, then does the rest of the start-up once.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget& window) : QObject(&window), m_window(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The top-level widget is painted first; the rest of that frame, and its flush to the
        // window system, finish before a queued call runs.
        if (event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_window.setWindowIcon(scalableWindowIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
};

}  // namespace

QString noPlatformMessage(const QStringList& qtMessages) {
    // Qt names each platform it tried: "Could not find the Qt platform plugin "bogus" in """
    // when it has no such plugin, "Could not load the Qt platform plugin "xcb" in "" even though
    // it was found." when the plugin could not start.
    QStringList failed;
    bool missing = false;
    for (const QString& message : qtMessages) {
        static const QRegularExpression named(
            QStringLiteral(R"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"));
        const QRegularExpressionMatch match = named.match(message);
        if (match.hasMatch()) {
            failed.append(match.captured(2));
            missing = missing || match.captured(1) == QLatin1String("find");
        }
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    const bool onlyDisplayPlatforms =
        std::all_of(failed.cbegin(), failed.cend(), [](const QString& name) {
            return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
        });
    if (display.isEmpty() && waylandDisplay.isEmpty() && onlyDisplayPlatforms) {
        return QStringLiteral(
            "velqor: no display was found, so no window can open (is DISPLAY or "
            "WAYLAND_DISPLAY set?) / 未找到显示器，无法打开窗口。");
    }
    const auto shown = [](const QString& value) {
        return value.isEmpty() ? QStringLiteral("unset")
                               : QLatin1Char('"') + value + QLatin1Char('"');
    };
    const QString names =
        failed.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : failed.join(QLatin1Char(';'));
    return QStringLiteral(
               "velqor: the window platform %1 could not start%2, so no window can "
               "open (DISPLAY %3, WAYLAND_DISPLAY %4) / 窗口平台 %1 无法启动，无法打开窗口。")
        .arg(names.isEmpty() ? QStringLiteral("(Qt's default)") : shown(names),
             missing ? QStringLiteral(" (Qt has no plugin of that name)") : QString(),
             shown(display), shown(waylandDisplay));
}

void setUpApplication() {
    QCoreApplication::setApplicationName(qt(form::texts::appTitle));
    // Before the first widget: Qt keeps the first interface it makes for a control.
    installAccessibleInterfaces();
    // No display name: the xcb platform would append it to every caption, and the window's
    // caption already begins with the title.
    QGuiApplication::setDesktopFileName(desktopFileName.toString());

    // The window is Chinese whatever the desktop's language, so Qt's own texts are too.
    const QString translatorName = QStringLiteral("qtChineseTexts");
    if (QCoreApplication::instance()->findChild<QTranslator*>(translatorName)) {
        return;
    }
    auto* qtTexts = new QtChineseTexts(QCoreApplication::instance());
    qtTexts->setObjectName(translatorName);
    QCoreApplication::installTranslator(qtTexts);
}

void finishAfterFirstPaint(QWidget& window) {
    new AfterFirstPaint(window);
}

}  // namespace window
