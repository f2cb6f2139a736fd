#include "window/copy_menu.h"

#include "window/qt_text.h"

#include "form/texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <optional>
#include <string>

namespace window {
namespace {

void copy(const std::optional<std::string>& text) {
    if (text) {
        QGuiApplication::clipboard()->setText(qt(*text));
    }
}

/// An entry that copies what `text` gives when it is chosen, read then and not before.
template <typename Text>
void addEntry(QMenu& menu, std::string_view caption, const char* name, bool enabled, Text text) {
    QAction* action = menu.addAction(qt(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &menu, [text] { copy(text()); });
}

}  // namespace

void popUpCopyMenu(QWidget& parent, const form::CalculatorForm& form, form::AmountBox box,
                   const QPoint& globalPos, QMenu* editMenu) {
    QMenu* menu = editMenu;
    const bool hasResult = form.hasResult();
    if (menu) {
        menu->addSeparator();
    } else {
        menu = new QMenu(&parent);
        menu->setObjectName(QStringLiteral("copyMenu"));
        addEntry(*menu, form::texts::copyItem, "copy", hasResult,
                 [&form, box] { return form.copyShown(box); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addEntry(*menu, form::texts::copyDigitsItem, "copyDigits", hasResult,
             [&form, box] { return form.copyDigits(box); });
    addEntry(*menu, form::texts::copyAllItem, "copyAll", hasResult,
             [&form] { return form.copyAll(); });
    menu->popup(globalPos);
}

void copyAllAmounts(const form::CalculatorForm& form) {
    copy(form.copyAll());
}

}  // namespace window
