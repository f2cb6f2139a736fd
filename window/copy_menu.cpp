#include "window/copy_menu.h"

#include "window/qt_text.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QWidget>

namespace window {
namespace {

/// The object names of the entries, which the tests find them by.
const char* objectName(form::Copy copy) {
    switch (copy) {
        case form::Copy::Shown:
            return "copy";
        case form::Copy::Digits:
            return "copyDigits";
        case form::Copy::All:
            return "copyAll";
    }
    return "copy";
}

}  // namespace

void popUpCopyMenu(QWidget& parent, form::CalculatorForm& form, QLineEdit& edit,
                   form::AmountBox box, const QPoint& globalPos) {
    const form::CopyMenu entries = form.copyMenu(box);
    QMenu* menu = nullptr;
    if (entries.editMenuFirst) {
        menu = edit.createStandardContextMenu();
        menu->addSeparator();
    } else {
        menu = new QMenu(&parent);
        menu->setObjectName(QStringLiteral("copyMenu"));
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const form::CopyEntry& entry : entries.entries) {
        QAction* action = menu->addAction(qt(entry.text));
        action->setObjectName(QString::fromLatin1(objectName(entry.copy)));
        action->setEnabled(entry.enabled);
        // What is copied is read when the entry is chosen, not before.
        QObject::connect(action, &QAction::triggered, menu,
                         [&form, box, copy = entry.copy] { form.copy(copy, box); });
    }
    menu->popup(globalPos);
}

void copyAllAmounts(form::CalculatorForm& form) {
    form.copy(form::Copy::All, form::AmountBox::Base);
}

}  // namespace window
