#include "window/application.h"

#include "window/texts.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace velqor {

void setUpApplication()
{
    QCoreApplication::setApplicationName(texts::appTitle.toString());
    // No display name: the xcb platform would append it to every caption, and the window's
    // caption already begins with the title.
    QGuiApplication::setDesktopFileName(desktopFileName.toString());

    // 宋体 (SimSun) is a Windows face. Noto Serif CJK SC and AR PL UMing are Song faces from
    // Debian's archive that draw the digits and the Chinese alike; the first one installed wins.
    const QStringList songFaces{QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL UMing TW")};
    for (const QString& family : {songFamily.toString(), QStringLiteral("SimSun")}) {
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, songFaces);
    }
}

}  // namespace velqor
