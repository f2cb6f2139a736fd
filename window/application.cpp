#include "window/application.h"

#include "window/accessibility.h"
#include "window/qt_text.h"

#include "form/control_table.h"
#include "form/texts.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace velqor {

void setUpApplication() {
    QCoreApplication::setApplicationName(qt(form::texts::appTitle));
    // Before the first widget: Qt keeps the first interface it makes for a control.
    installAccessibleInterfaces();
    // No display name: the xcb platform would append it to every caption, and the window's
    // caption already begins with the title.
    QGuiApplication::setDesktopFileName(desktopFileName.toString());

    // 宋体 (SimSun) is a Windows face. Noto Serif CJK SC and AR PL UMing are Song faces from
    // Debian's archive that draw the digits and the Chinese alike; the first one installed wins.
    const QStringList songFaces{QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")};
    for (const QString& family : {qt(form::songFace), QStringLiteral("SimSun")}) {
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, songFaces);
    }

    // The window is Chinese whatever the desktop's language, so Qt's own texts (the edit menu of
    // a text box, the help box's button) are too. Without Debian's translations they stay as
    // Qt's English, and nothing else changes.
    const QString translatorName = QStringLiteral("qtChineseTexts");
    if (QCoreApplication::instance()->findChild<QTranslator*>(translatorName)) {
        return;
    }
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    qtTexts->setObjectName(translatorName);
    if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
    } else {
        delete qtTexts;
    }
}

}  // namespace velqor
