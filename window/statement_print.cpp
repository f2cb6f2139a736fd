/*
 * Resolves the printing module's entry point at run time, trying the program's own directory
 * before the configured one; success is kept for later calls, while a failure makes the next call
 * search again.
 */
#include "window/statement_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>
#include <QStringList>

#ifndef VELQOR_PRINT_MODULE_DIR
#error \
    "VELQOR_PRINT_MODULE_DIR (the printing module's directory, from the program's) is set by window/CMakeLists.txt"
#endif

namespace window {

PrintPageFunction loadPrintModule(QString& missing) {
    static PrintPageFunction loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    // The build tree keeps the module next to the program; an installed program finds it in
    // its library directory.
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QStringList candidates{
        programDir.filePath(QStringLiteral("velqor_print")),
        programDir.filePath(QStringLiteral(VELQOR_PRINT_MODULE_DIR "/velqor_print")),
    };
    for (const QString& candidate : candidates) {
        // The name has no prefix or suffix because QLibrary tries the platform's own. Its
        // destructor does not unload the module, so the resolved pointer outlives this loop.
        QLibrary module(candidate);
        if (auto* function = reinterpret_cast<PrintPageFunction>(module.resolve(printPageSymbol))) {
            loaded = function;
            return loaded;
        }
    }
    // Only the last candidate is named, with ".." folded: /opt/bin/../lib/velqor_print becomes
    // /opt/lib/velqor_print.
    missing = QDir::cleanPath(candidates.back());
    return nullptr;
}

}  // namespace window
