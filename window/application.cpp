#include "window/application.h"

#include "window/accessibility.h"
#include "window/form1_layout.h"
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
#include <QString>
#include <QTranslator>
#include <QWidget>

#include <mutex>

namespace velqor {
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

}  // namespace velqor
