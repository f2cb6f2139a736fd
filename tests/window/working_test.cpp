// The working behind the figures: the tooltip over the amount boxes, the copy menu and
// Ctrl+Shift+C, what a screen reader is told, and the readable grey of the disabled boxes.

#include "window_test.h"

#include "accessibility_switch.h"

#include <QAccessible>
#include <QAccessibleTextInsertEvent>
#include <QAccessibleTextUpdateEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPushButton>
#include <QToolTip>
#include <QWindow>

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

using form::ControlId;
using window::test::control;
using window::test::retype;

using window::test::setAccessibilityActive;

namespace {

/// What the clipboard holds before a test: anything copied replaces it.
const QString untouched = QStringLiteral("untouched");

/// One accessibility event as a screen reader's bridge would get it.
struct Announcement {
    const QObject* object;
    QAccessible::Event type;
    QString text;  ///< the text a text event inserts
};

QList<Announcement>& announcements() {
    static QList<Announcement> list;
    return list;
}

void record(QAccessibleEvent* event) {
    QString text;
    if (event->type() == QAccessible::TextUpdated) {
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::TextInserted) {
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    }
    announcements().append({event->object(), event->type(), text});
}

QString description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

}  // namespace

class WorkingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_window = window::test::showWindow();
        QGuiApplication::clipboard()->setText(untouched);
    }

    void cleanup() {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());  // it hides after a short delay
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        if (QAccessible::isActive()) {
            QVERIFY(setAccessibilityActive(false));
        }
        QAccessible::installUpdateHandler(nullptr);
        announcements().clear();
        m_window.reset();
    }

    void tooltipShowsOverEveryAmountBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("Text1, enabled") << "Command1"
                                        << "Text1";
        QTest::newRow("Text2, disabled") << "Command1"
                                         << "Text2";
        QTest::newRow("Text3, disabled") << "Command1"
                                         << "Text3";
        QTest::newRow("Text1, disabled") << "Command2"
                                         << "Text1";
        QTest::newRow("Text2, enabled") << "Command2"
                                        << "Text2";
    }

    void tooltipShowsOverEveryAmountBox() {
        QFETCH(QString, button);
        QFETCH(QString, box);
        enter(button, QStringLiteral("10000"), QStringLiteral("100"), QStringLiteral("10"));
        auto* hovered = control<QLineEdit>(*m_window, box.toLatin1().constData());
        const QString working = m_window->workingTip();
        QVERIFY(working.contains(QStringLiteral("（大写）：壹万元整")));
        // The pointer moves onto the box and rests there, as a user's would.
        QWindow* window = m_window->windowHandle();
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, hovered->mapTo(m_window.get(), hovered->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), working);
    }

    void tooltipGoesWhenTheFiguresChange() {
        enter(QStringLiteral("Command1"), QStringLiteral("30000"), QStringLiteral("100"),
              QStringLiteral("10"));
        auto* fee = control<QLineEdit>(*m_window, ControlId::FeeBox);
        QWindow* window = m_window->windowHandle();
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, fee->mapTo(m_window.get(), fee->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("30,000")));
        // Two more digits, the pointer still resting: the tip of 30,000 does not stay up beside
        // the figures of 3,000,000.
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("00"));
        QCOMPARE(fee->text(), window::test::shown(QStringLiteral("10,000")));
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(m_window->workingTip().contains(QStringLiteral("3,000,000")));
    }

    void tooltipSaysNothingStale_data() {
        QTest::addColumn<QString>("field");  // retyped after the fee base, or "" for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");  // pressed last, or ""
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("tip");  // the tooltip that shows, or "" for none
        QTest::newRow("a result") << ""
                                  << ""
                                  << ""
                                  << "Text2"
                                  << "working";
        QTest::newRow("no result: the markup deleted") << "Combo2"
                                                       << ""
                                                       << ""
                                                       << "Text2"
                                                       << "";
        QTest::newRow("no result: a share with a percent sign") << "Combo3"
                                                                << "1%"
                                                                << ""
                                                                << "Text3"
                                                                << "";
        QTest::newRow("a mode switch") << ""
                                       << ""
                                       << "Command3"
                                       << "Text2"
                                       << "";
        QTest::newRow("the mark of an amount out of range stays") << "Text1"
                                                                  << "1e400"
                                                                  << ""
                                                                  << "Text1"
                                                                  << "金额超出范围";
    }

    void tooltipSaysNothingStale() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, tip);
        enter(QStringLiteral("Command1"), QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        if (!field.isEmpty()) {
            retype(control(*m_window, field.toLatin1().constData()), typed);
        }
        if (!button.isEmpty()) {
            QTest::mouseClick(control(*m_window, button.toLatin1().constData()), Qt::LeftButton);
        }
        const QString expected = tip == QLatin1String("working") ? m_window->workingTip() : tip;
        QCOMPARE(m_window->workingTip().isEmpty(), tip != QLatin1String("working"));
        // A help event at the box, sent where the toolkit sends it: to the box under the
        // pointer, from which it travels up to the client area when the box has no tip.
        auto* target = control<QLineEdit>(*m_window, box.toLatin1().constData());
        const QPoint centre = target->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, target->mapToGlobal(centre));
        QApplication::sendEvent(target, &help);
        QCOMPARE(QToolTip::isVisible(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(QToolTip::text(), expected);
        }
    }

    void copyMenu_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("copied");
        // Alike, with the unit; the typed amount as read, grouped as the others are.
        const QString all =
            QStringLiteral("计费基数：3,000,000 元\n司法评估费：10,000 元\n到手金额：1,000 元");
        QTest::newRow("复制, Text2 read only") << "Command1"
                                               << "3000000"
                                               << "Text2"
                                               << "copy"
                                               << "10,000";
        QTest::newRow("复制数字, Text2 read only") << "Command1"
                                                   << "3000000"
                                                   << "Text2"
                                                   << "copyDigits"
                                                   << "10000";
        QTest::newRow("复制数字, Text3 read only") << "Command1"
                                                   << "3000000"
                                                   << "Text3"
                                                   << "copyDigits"
                                                   << "1000";
        QTest::newRow("复制全部, Text1 enabled") << "Command1"
                                                 << "3000000"
                                                 << "Text1"
                                                 << "copyAll" << all;
        QTest::newRow("复制全部, Text3 read only") << "Command1"
                                                   << "3000000"
                                                   << "Text3"
                                                   << "copyAll" << all;
        QTest::newRow("复制数字 keeps the minus sign") << "Command2"
                                                       << "-2,000"
                                                       << "Text3"
                                                       << "copyDigits"
                                                       << "-200";
        QTest::newRow("复制数字 of a typed amount: the number read, no separators") << "Command2"
                                                                                    << "-2,000"
                                                                                    << "Text2"
                                                                                    << "copyDigits"
                                                                                    << "-2000";
        QTest::newRow("复制数字 of a typed amount with decimals") << "Command2"
                                                                  << "1234.5"
                                                                  << "Text2"
                                                                  << "copyDigits"
                                                                  << "1234.5";
        QTest::newRow("复制数字 of a base worked out backwards") << "Command2"
                                                                 << "10000"
                                                                 << "Text1"
                                                                 << "copyDigits"
                                                                 << "3000000";
    }

    void copyMenu() {
        QFETCH(QString, button);
        QFETCH(QString, known);
        QFETCH(QString, box);
        QFETCH(QString, action);
        QFETCH(QString, copied);
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        auto* clicked = control<QLineEdit>(*m_window, box.toLatin1().constData());
        QMenu* menu = openContextMenu(clicked);
        QVERIFY(menu);
        // The known box keeps Qt's own edit menu, with the copies added after it.
        const bool typed = !clicked->isReadOnly();
        QCOMPARE(menu->objectName(),
                 typed ? QStringLiteral("qt_edit_menu") : QStringLiteral("copyMenu"));
        QStringList names;
        for (const QAction* each : menu->actions()) {
            if (!each->isSeparator()) {
                names << each->objectName();
            }
        }
        // One 复制 only: on the known box Qt's own, which copies the selection.
        const QStringList ours = typed ? QStringList({"copyDigits", "copyAll"})
                                       : QStringList({"copy", "copyDigits", "copyAll"});
        QCOMPARE(names.mid(names.size() - ours.size()), ours);
        QCOMPARE(names.size() > ours.size(), typed);
        auto* item = menu->findChild<QAction*>(action);
        QVERIFY(item);
        QCOMPARE(item->text(), itemTexts().value(action));
        QVERIFY(item->isEnabled());
        window::test::clickMenuItem(*menu, action.toLatin1().constData());
        QCOMPARE(QGuiApplication::clipboard()->text(), shownCopy(copied));
    }

    void theKnownBoxHasOneCopyQtsOwn_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("box");
        QTest::newRow("Text1") << "Command1"
                               << "3000000"
                               << "Text1";
        QTest::newRow("a typed amount as it is shown") << "Command2"
                                                       << "-2,000"
                                                       << "Text2";
    }

    void theKnownBoxHasOneCopyQtsOwn() {
        QFETCH(QString, button);
        QFETCH(QString, known);
        QFETCH(QString, box);
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        auto* clicked = control<QLineEdit>(*m_window, box.toLatin1().constData());
        QTest::keyClick(clicked, Qt::Key_A, Qt::ControlModifier);
        QMenu* menu = openContextMenu(clicked);
        QVERIFY(menu);
        QList<QAction*> copies;
        for (QAction* each : menu->actions()) {
            const bool ours = each->objectName() == QStringLiteral("copyDigits") ||
                              each->objectName() == QStringLiteral("copyAll");
            if (!ours && each->text().startsWith(itemTexts().value(QStringLiteral("copy")))) {
                copies << each;
            }
        }
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies.front()->objectName() != QStringLiteral("copy"));  // Qt's, not ours
        copies.front()->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), known);
    }

    void nothingIsCopiedWithoutAResult_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("the markup deleted, Text2") << "Combo2"
                                                   << ""
                                                   << ""
                                                   << "Text2";
        QTest::newRow("the share without a number, Text1") << "Combo3"
                                                           << "x"
                                                           << ""
                                                           << "Text1";
        QTest::newRow("a mode switch, Text3") << ""
                                              << ""
                                              << "Command2"
                                              << "Text3";
    }

    void nothingIsCopiedWithoutAResult() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, box);
        enter(QStringLiteral("Command1"), QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        if (!field.isEmpty()) {
            retype(control(*m_window, field.toLatin1().constData()), typed);
        }
        if (!button.isEmpty()) {
            QTest::mouseClick(control(*m_window, button.toLatin1().constData()), Qt::LeftButton);
        }
        QMenu* menu = openContextMenu(control<QLineEdit>(*m_window, box.toLatin1().constData()));
        QVERIFY(menu);
        const bool known = !control<QLineEdit>(*m_window, box.toLatin1().constData())->isReadOnly();
        for (const char* name : {"copy", "copyDigits", "copyAll"}) {
            auto* item = menu->findChild<QAction*>(QString::fromLatin1(name));
            if (known && name == std::string_view("copy")) {
                QVERIFY(!item);  // the known box has Qt's own 复制 for its selection
                continue;
            }
            QVERIFY(item);
            QVERIFY(!item->isEnabled());
        }
        window::test::clickMenuItem(*menu, "copyAll");
        menu->close();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), untouched);
    }

    void ctrlShiftCCopiesAllFromAnywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in Text1") << "Text1";
        QTest::newRow("in Combo2") << "Combo2";
        QTest::newRow("on Command3") << "Command3";
        QTest::newRow("on Picture1") << "Picture1";
    }

    void ctrlShiftCCopiesAllFromAnywhere() {
        QFETCH(QString, focus);
        enter(QStringLiteral("Command1"), QStringLiteral("100200"), QStringLiteral("150"),
              QStringLiteral("30"));
        QWidget* widget = control(*m_window, focus.toLatin1().constData());
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 shownCopy(
                     QStringLiteral("计费基数：100,200 元\n司法评估费：752 元\n到手金额：225 元")));
    }

    void aRecalculationIsAnnouncedForBothOutputs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondText");
        QTest::newRow("from the base") << "Command1"
                                       << "3000000"
                                       << "Text2"
                                       << "10,000"
                                       << "Text3"
                                       << "1,000";
        QTest::newRow("from the fee") << "Command2"
                                      << "10000"
                                      << "Text1"
                                      << "3,000,000"
                                      << "Text3"
                                      << "1,000";
        QTest::newRow("from the in-hand amount") << "Command3"
                                                 << "1000"
                                                 << "Text2"
                                                 << "10,000"
                                                 << "Text1"
                                                 << "3,000,000";
    }

    void aRecalculationIsAnnouncedForBothOutputs() {
        QFETCH(QString, button);
        QFETCH(QString, keys);
        QFETCH(QString, first);
        QFETCH(QString, firstText);
        QFETCH(QString, second);
        QFETCH(QString, secondText);
        QTest::mouseClick(control(*m_window, button.toLatin1().constData()), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), keys.chopped(1));
        QAccessible::installUpdateHandler(record);
        QVERIFY(setAccessibilityActive(true));
        announcements().clear();
        QTest::keyClicks(QApplication::focusWidget(), keys.right(1));
        for (const auto& [name, text] :
             {std::pair{first, firstText}, std::pair{second, secondText}}) {
            const QObject* box = control(*m_window, name.toLatin1().constData());
            const bool announced = std::any_of(
                announcements().cbegin(), announcements().cend(), [&](const Announcement& a) {
                    return a.object == box && a.type == QAccessible::TextUpdated &&
                           a.text == window::test::shown(text);
                });
            QVERIFY2(announced, qPrintable(name));
        }
    }

    void descriptionsHoldTheCapitalNumerals_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QStringList>("descriptions");  // Text1 to Text3
        QTest::newRow("from the base")
            << "Command1"
            << "3000000" << QStringList{"叁佰万元整", "壹万元整", "壹仟元整"};
        QTest::newRow("from the in-hand amount")
            << "Command3"
            << "1001" << QStringList{"叁佰万肆仟元整", "壹万零壹拾元整", "壹仟零壹元整"};
        QTest::newRow("a base too large for them")
            << "Command1"
            << "1e17"
            << QStringList{"金额过大，无法用大写书写", "壹拾万亿零捌万伍仟伍佰元整",
                           "壹万亿零捌仟伍佰伍拾元整"};
    }

    void descriptionsHoldTheCapitalNumerals() {
        QFETCH(QString, button);
        QFETCH(QString, known);
        QFETCH(QStringList, descriptions);
        QVERIFY(setAccessibilityActive(true));
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        QCOMPARE(amountDescriptions(), descriptions);
    }

    void descriptionsAreWrittenWhenAScreenReaderStartsListening() {
        enter(QStringLiteral("Command1"), QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        QCOMPARE(amountDescriptions(), QStringList({"", "", ""}));
        QVERIFY(setAccessibilityActive(true));
        QCOMPARE(amountDescriptions(), QStringList({"叁佰万元整", "壹万元整", "壹仟元整"}));
    }

    void withoutAResultTheReasonIsDescribed_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("culprit");
        QTest::addColumn<QStringList>("descriptions");  // Text1 to Text3, then the culprit
        QTest::newRow("an amount out of range")
            << "Text1"
            << "1e400"
            << "Text1" << QStringList{"金额超出范围", "", "", "金额超出范围"};
        QTest::newRow("the markup deleted") << "Combo2"
                                            << ""
                                            << "Combo2" << QStringList{"", "", "", "请输入数字"};
    }

    void withoutAResultTheReasonIsDescribed() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, culprit);
        QFETCH(QStringList, descriptions);
        QVERIFY(setAccessibilityActive(true));
        enter(QStringLiteral("Command1"), QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        retype(control(*m_window, field.toLatin1().constData()), typed);
        QStringList described = amountDescriptions();
        described << description(control(*m_window, culprit.toLatin1().constData()));
        QCOMPARE(described, descriptions);
    }

    void disabledBoxesShowReadableFigures_data() {
        QTest::addColumn<QString>("button");  // or "" for the start-up state
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("at start-up") << "" << QStringList{"Text2", "Text3"};
        QTest::newRow("after Command2") << "Command2" << QStringList{"Text1", "Text3"};
        QTest::newRow("after Command3") << "Command3" << QStringList{"Text1", "Text2"};
    }

    void disabledBoxesShowReadableFigures() {
        QFETCH(QString, button);
        QFETCH(QStringList, disabled);
        if (!button.isEmpty()) {
            QTest::mouseClick(control(*m_window, button.toLatin1().constData()), Qt::LeftButton);
        }
        const QColor darkGrey(0x40, 0x40, 0x40);
        for (const QString& name : disabled) {
            auto* box = control<QLineEdit>(*m_window, name.toLatin1().constData());
            // Read only rather than disabled, so that Tab reaches it; it looks as if disabled.
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Text), darkGrey);
            QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), darkGrey);
            QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Text), darkGrey);
            // Still drawn as a box that takes no typing: the window background, not green.
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base),
                     QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
            if (!box->hasFrame()) {
                // Flat, so the darkest pixels are the figure's: they are painted in that grey.
                const QImage image = box->grab().toImage();
                int darkest = 255;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        darkest = std::min(darkest, qGray(image.pixel(x, y)));
                    }
                }
                QVERIFY2(std::abs(darkest - 0x40) <= 8, qPrintable(QString::number(darkest)));
            }
        }
        // The box that takes typing keeps the usual text colour, wherever the focus is (at
        // start-up it is in Combo2).
        int enabled = 0;
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            auto* box = control<QLineEdit>(*m_window, name);
            if (!box->isReadOnly()) {
                ++enabled;
                QVERIFY(!disabled.contains(QLatin1String(name)));
                QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                         QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
            }
        }
        QCOMPARE(enabled, 1);
    }

private:
    /// Chooses the known amount with its button, types it key by key, then the fields.
    void enter(const QString& button, const QString& known, const QString& markup,
               const QString& share) {
        QTest::mouseClick(control(*m_window, button.toLatin1().constData()), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), known);
        if (markup != QLatin1String("100")) {
            retype(control(*m_window, ControlId::MarkupField), markup);
        }
        if (share != QLatin1String("10")) {
            retype(control(*m_window, ControlId::ShareField), share);
        }
    }

    /// Right-clicks the middle of a box through the window, as the mouse does; the menu that
    /// opens, or null.
    QMenu* openContextMenu(QLineEdit* box) {
        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                          box->mapTo(m_window.get(), box->rect().center()));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
            return nullptr;
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QStringList amountDescriptions() const {
        QStringList list;
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            list << description(control(*m_window, name));
        }
        return list;
    }

    /// The menu items' texts by objectName.
    static QHash<QString, QString> itemTexts() {
        return {{"copy", "复制"}, {"copyDigits", "复制数字"}, {"copyAll", "复制全部"}};
    }

    /// A copied text as the window writes it under the system locale.
    static QString shownCopy(const QString& text) { return window::test::shown(text); }

    std::unique_ptr<window::CalculatorWindow> m_window;
};

VELQOR_WINDOW_TEST_MAIN(WorkingTest)
#include "working_test.moc"
