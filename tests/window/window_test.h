#pragma once

// What the window tests share: a main that runs on the offscreen platform, and helpers that
// find the real controls by their id in the control table and drive them with real key and mouse
// events.

#include "window/application.h"
#include "window/calculator_window.h"

#include "form/control_table.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <memory>
#include <string>

namespace window::test {

/// A CalculatorWindow shown and active, as the user first sees it.
inline std::unique_ptr<CalculatorWindow> showWindow() {
    auto form = std::make_unique<CalculatorWindow>();
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

/// The child of the window with that objectName (a menu, a menu item); fails the test when
/// there is none.
template <typename T = QWidget>
T* control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control named %s", name);
    }
    return found;
}

/// The control of the window with that id in the control table; fails the test when there is
/// none.
template <typename T = QWidget>
T* control(const QWidget& window, form::ControlId id) {
    return control<T>(window, std::string(form::control(id).name).c_str());
}

/// A text as the window shows it under the system locale: the commas of a "#,000" text become
/// the locale's digit-grouping separator.
inline QString shown(QString text) {
    return text.replace(QLatin1Char(','), QLocale::system().groupSeparator());
}

/// The display pattern "#,000" under the system locale: an optional minus, at least three
/// digits, grouped by threes.
inline const QRegularExpression& displayPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^-?(\\d{3}|\\d{1,3}(%1\\d{3})+)$")
            .arg(QRegularExpression::escape(QLocale::system().groupSeparator())));
    return pattern;
}

/// Replaces a box's or a field's text by typing, as a user would: select all, then either
/// delete or type over it key by key. Every key release recalculates.
inline void retype(QWidget* widget, const QString& text) {
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(widget, text);
    }
}

/// Opens a menu of the menu bar with the mouse; null when it does not open.
inline QMenu* openMenu(QMainWindow& window, const char* menuName) {
    QMenuBar* bar = window.menuBar();
    auto* menu = control<QMenu>(window, menuName);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

/// Clicks an item of an open menu; what the item does runs before this returns.
inline void clickMenuItem(QMenu& menu, const char* itemName) {
    QAction* item = menu.findChild<QAction*>(QString::fromLatin1(itemName));
    QVERIFY(item);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

}  // namespace window::test

// A control's id as a column of a data-driven test.
Q_DECLARE_METATYPE(form::ControlId)

/// main() for a window test: the offscreen platform unless another is asked for, and the same
/// application set-up as the program (names, font substitutions).
#define VELQOR_WINDOW_TEST_MAIN(TestClass)                    \
    int main(int argc, char* argv[]) {                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
            qputenv("QT_QPA_PLATFORM", "offscreen");          \
        }                                                     \
        QApplication app(argc, argv);                         \
        window::setUpApplication();                           \
        TestClass test;                                       \
        return QTest::qExec(&test, argc, argv);               \
    }
