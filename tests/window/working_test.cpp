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
#include <QLabel>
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
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<ControlId>("box");
        QTest::newRow("Text1, enabled") << ControlId::BaseButton << ControlId::BaseBox;
        QTest::newRow("Text2, disabled") << ControlId::BaseButton << ControlId::FeeBox;
        QTest::newRow("Text3, disabled") << ControlId::BaseButton << ControlId::GainBox;
        QTest::newRow("Text1, disabled") << ControlId::FeeButton << ControlId::BaseBox;
        QTest::newRow("Text2, enabled") << ControlId::FeeButton << ControlId::FeeBox;
    }

    void tooltipShowsOverEveryAmountBox() {
        QFETCH(ControlId, button);
        QFETCH(ControlId, box);
        enter(button, QStringLiteral("10000"), QStringLiteral("100"), QStringLiteral("10"));
        auto* hovered = control<QLineEdit>(*m_window, box);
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
        enter(ControlId::BaseButton, QStringLiteral("30000"), QStringLiteral("100"),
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

    void tooltipGoesWithAnyChangeOfAnInput_data() {
        QTest::addColumn<ControlId>("input");
        QTest::addColumn<QString>("typed");    // added at the end of the input's text
        QTest::addColumn<QString>("working");  // what the new working holds
        // Every base up to 100,000 gives 500 and 050: no output text changes.
        QTest::newRow("the base 5 made 50000") << ControlId::BaseBox << "0000"
                                               << "50,000";
        QTest::newRow("the share 10 made 10.09") << ControlId::ShareField << ".09"
                                                 << "10.09%";
    }

    void tooltipGoesWithAnyChangeOfAnInput() {
        QFETCH(ControlId, input);
        QFETCH(QString, typed);
        QFETCH(QString, working);
        enter(ControlId::BaseButton, QStringLiteral("5"), QStringLiteral("100"),
              QStringLiteral("10"));
        auto* fee = control<QLineEdit>(*m_window, ControlId::FeeBox);
        const QString feeBefore = fee->text();
        QWindow* window = m_window->windowHandle();
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, fee->mapTo(m_window.get(), fee->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        const QString before = QToolTip::text();
        QWidget* changed = control(*m_window, input);
        QTest::keyClick(changed, Qt::Key_End);
        QTest::keyClicks(changed, typed);
        QCOMPARE(fee->text(), feeBefore);
        QTRY_VERIFY(!QToolTip::isVisible() || QToolTip::text() != before);
        QVERIFY(m_window->workingTip().contains(working));
    }

    void aWidePercentageShowsItsLeadingDigitsAndItsTipTheWhole() {
        auto* markup = control<QComboBox>(*m_window, ControlId::MarkupField);
        retype(markup, QStringLiteral("1,000.5"));
        QLineEdit* edit = markup->lineEdit();
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width(),
                 "the field is wide enough for the whole number");
        QTest::keyClick(markup, Qt::Key_Tab);  // left
        QTRY_VERIFY(!markup->hasFocus());
        QCOMPARE(edit->cursorPosition(), 0);  // its start in sight: "1,000.", not "00.5"
        const QPoint centre = edit->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, edit->mapToGlobal(centre));
        QApplication::sendEvent(edit, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("1,000.5"));
        // A number that fits has no tip.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        retype(markup, QStringLiteral("150"));
        QHelpEvent again(QEvent::ToolTip, centre, edit->mapToGlobal(centre));
        QApplication::sendEvent(edit, &again);
        QVERIFY(!QToolTip::isVisible());
    }

    void tooltipSaysNothingStale_data() {
        QTest::addColumn<QList<ControlId>>("fields");  // retyped after the fee base
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<ControlId>>("buttons");  // pressed last
        QTest::addColumn<ControlId>("box");
        QTest::addColumn<QString>("tip");  // the tooltip that shows, or "" for none
        QTest::newRow("a result") << QList<ControlId>{} << "" << QList<ControlId>{}
                                  << ControlId::FeeBox << "working";
        QTest::newRow("no result: the markup deleted")
            << QList<ControlId>{ControlId::MarkupField} << "" << QList<ControlId>{}
            << ControlId::FeeBox << "";
        QTest::newRow("no result: a share with a percent sign")
            << QList<ControlId>{ControlId::ShareField} << "1%" << QList<ControlId>{}
            << ControlId::GainBox << "";
        QTest::newRow("a mode switch")
            << QList<ControlId>{} << "" << QList<ControlId>{ControlId::GainButton}
            << ControlId::FeeBox << "";
        QTest::newRow("the mark of an amount out of range stays")
            << QList<ControlId>{ControlId::BaseBox} << "1e400" << QList<ControlId>{}
            << ControlId::BaseBox << "金额超出范围";
    }

    void tooltipSaysNothingStale() {
        QFETCH(QList<ControlId>, fields);
        QFETCH(QString, typed);
        QFETCH(QList<ControlId>, buttons);
        QFETCH(ControlId, box);
        QFETCH(QString, tip);
        enter(ControlId::BaseButton, QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        for (const ControlId field : fields) {
            retype(control(*m_window, field), typed);
        }
        for (const ControlId button : buttons) {
            QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        }
        const QString expected = tip == QLatin1String("working") ? m_window->workingTip() : tip;
        QCOMPARE(m_window->workingTip().isEmpty(), tip != QLatin1String("working"));
        // A help event at the box, sent where the toolkit sends it: to the box under the
        // pointer, from which it travels up to the client area when the box has no tip.
        auto* target = control<QLineEdit>(*m_window, box);
        const QPoint centre = target->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, target->mapToGlobal(centre));
        QApplication::sendEvent(target, &help);
        QCOMPARE(QToolTip::isVisible(), !expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(QToolTip::text(), expected);
        }
    }

    void copyMenu_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<ControlId>("box");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("copied");
        // Alike, with the unit; the typed amount as read, grouped as the others are.
        const QString all =
            QStringLiteral("计费基数：3,000,000 元\n司法评估费：10,000 元\n到手金额：1,000 元");
        QTest::newRow("复制, Text2 read only")
            << ControlId::BaseButton << "3000000" << ControlId::FeeBox << "copy"
            << "10,000";
        QTest::newRow("复制数字, Text2 read only")
            << ControlId::BaseButton << "3000000" << ControlId::FeeBox << "copyDigits"
            << "10000";
        QTest::newRow("复制数字, Text3 read only")
            << ControlId::BaseButton << "3000000" << ControlId::GainBox << "copyDigits"
            << "1000";
        QTest::newRow("复制全部, Text1 enabled")
            << ControlId::BaseButton << "3000000" << ControlId::BaseBox << "copyAll" << all;
        QTest::newRow("复制全部, Text3 read only")
            << ControlId::BaseButton << "3000000" << ControlId::GainBox << "copyAll" << all;
        QTest::newRow("复制数字 keeps the minus sign")
            << ControlId::FeeButton << "-2,000" << ControlId::GainBox << "copyDigits"
            << "-200";
        QTest::newRow("复制数字 of a typed amount: the number read, no separators")
            << ControlId::FeeButton << "-2,000" << ControlId::FeeBox << "copyDigits"
            << "-2000";
        QTest::newRow("复制数字 of a typed amount with decimals")
            << ControlId::FeeButton << "1234.5" << ControlId::FeeBox << "copyDigits"
            << "1234.5";
        QTest::newRow("复制数字 of a base worked out backwards")
            << ControlId::FeeButton << "10000" << ControlId::BaseBox << "copyDigits"
            << "3000000";
    }

    void copyMenu() {
        QFETCH(ControlId, button);
        QFETCH(QString, known);
        QFETCH(ControlId, box);
        QFETCH(QString, action);
        QFETCH(QString, copied);
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        auto* clicked = control<QLineEdit>(*m_window, box);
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
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<ControlId>("box");
        QTest::newRow("Text1") << ControlId::BaseButton << "3000000" << ControlId::BaseBox;
        QTest::newRow("a typed amount as it is shown")
            << ControlId::FeeButton << "-2,000" << ControlId::FeeBox;
    }

    void theKnownBoxHasOneCopyQtsOwn() {
        QFETCH(ControlId, button);
        QFETCH(QString, known);
        QFETCH(ControlId, box);
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        auto* clicked = control<QLineEdit>(*m_window, box);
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
        QTest::addColumn<QList<ControlId>>("fields");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<ControlId>>("buttons");
        QTest::addColumn<ControlId>("box");
        QTest::newRow("the markup deleted, Text2") << QList<ControlId>{ControlId::MarkupField} << ""
                                                   << QList<ControlId>{} << ControlId::FeeBox;
        QTest::newRow("the share without a number, Text1")
            << QList<ControlId>{ControlId::ShareField} << "x" << QList<ControlId>{}
            << ControlId::BaseBox;
        QTest::newRow("a mode switch, Text3")
            << QList<ControlId>{} << "" << QList<ControlId>{ControlId::FeeButton}
            << ControlId::GainBox;
    }

    void nothingIsCopiedWithoutAResult() {
        QFETCH(QList<ControlId>, fields);
        QFETCH(QString, typed);
        QFETCH(QList<ControlId>, buttons);
        QFETCH(ControlId, box);
        enter(ControlId::BaseButton, QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        for (const ControlId field : fields) {
            retype(control(*m_window, field), typed);
        }
        for (const ControlId button : buttons) {
            QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        }
        QMenu* menu = openContextMenu(control<QLineEdit>(*m_window, box));
        QVERIFY(menu);
        const bool known = !control<QLineEdit>(*m_window, box)->isReadOnly();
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
        // Said by the boxes, rather than nothing at all.
        auto* tip = control<QLabel>(*m_window, "shortTip");
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("没有可复制的结果"));
    }

    void ctrlShiftCCopiesAllFromAnywhere_data() {
        QTest::addColumn<ControlId>("focus");
        QTest::newRow("in Text1") << ControlId::BaseBox;
        QTest::newRow("in Combo2") << ControlId::MarkupField;
        QTest::newRow("on Command3") << ControlId::GainButton;
        QTest::newRow("on Picture1") << ControlId::Picture;
    }

    void ctrlShiftCCopiesAllFromAnywhere() {
        QFETCH(ControlId, focus);
        enter(ControlId::BaseButton, QStringLiteral("100200"), QStringLiteral("150"),
              QStringLiteral("30"));
        QWidget* widget = control(*m_window, focus);
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 shownCopy(
                     QStringLiteral("计费基数：100,200 元\n司法评估费：752 元\n到手金额：225 元")));
    }

    void aRecalculationIsAnnouncedForBothOutputs_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<ControlId>("first");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<ControlId>("second");
        QTest::addColumn<QString>("secondText");
        QTest::newRow("from the base") << ControlId::BaseButton << "3000000" << ControlId::FeeBox
                                       << "10,000" << ControlId::GainBox << "1,000";
        QTest::newRow("from the fee") << ControlId::FeeButton << "10000" << ControlId::BaseBox
                                      << "3,000,000" << ControlId::GainBox << "1,000";
        QTest::newRow("from the in-hand amount")
            << ControlId::GainButton << "1000" << ControlId::FeeBox << "10,000"
            << ControlId::BaseBox << "3,000,000";
    }

    void aRecalculationIsAnnouncedForBothOutputs() {
        QFETCH(ControlId, button);
        QFETCH(QString, keys);
        QFETCH(ControlId, first);
        QFETCH(QString, firstText);
        QFETCH(ControlId, second);
        QFETCH(QString, secondText);
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), keys.chopped(1));
        QAccessible::installUpdateHandler(record);
        QVERIFY(setAccessibilityActive(true));
        announcements().clear();
        QTest::keyClicks(QApplication::focusWidget(), keys.right(1));
        for (const auto& [name, text] :
             {std::pair{first, firstText}, std::pair{second, secondText}}) {
            const QObject* box = control(*m_window, name);
            // Not the binding itself: clang 14 cannot capture a structured binding.
            const auto wanted = window::test::shown(text);
            const bool announced = std::any_of(
                announcements().cbegin(), announcements().cend(), [&](const Announcement& a) {
                    return a.object == box && a.type == QAccessible::TextUpdated &&
                           a.text == wanted;
                });
            QVERIFY2(announced, form::control(name).name.data());
        }
    }

    void descriptionsHoldTheCapitalNumerals_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QStringList>("descriptions");  // Text1 to Text3
        QTest::newRow("from the base") << ControlId::BaseButton << "3000000"
                                       << QStringList{"叁佰万元整", "壹万元整", "壹仟元整"};
        QTest::newRow("from the in-hand amount")
            << ControlId::GainButton << "1001"
            << QStringList{"叁佰万肆仟元整", "壹万零壹拾元整", "壹仟零壹元整"};
        QTest::newRow("a base too large for them")
            << ControlId::BaseButton << "1e17"
            << QStringList{"金额过大，无法用大写书写", "壹拾万亿零捌万伍仟伍佰元整",
                           "壹万亿零捌仟伍佰伍拾元整"};
    }

    void descriptionsHoldTheCapitalNumerals() {
        QFETCH(ControlId, button);
        QFETCH(QString, known);
        QFETCH(QStringList, descriptions);
        QVERIFY(setAccessibilityActive(true));
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        QCOMPARE(amountDescriptions(), descriptions);
    }

    void descriptionsAreWrittenWhenAScreenReaderStartsListening() {
        enter(ControlId::BaseButton, QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        QCOMPARE(amountDescriptions(), QStringList({"", "", ""}));
        QVERIFY(setAccessibilityActive(true));
        QCOMPARE(amountDescriptions(), QStringList({"叁佰万元整", "壹万元整", "壹仟元整"}));
    }

    void withoutAResultTheReasonIsDescribed_data() {
        QTest::addColumn<ControlId>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<ControlId>("culprit");
        QTest::addColumn<QStringList>("descriptions");  // Text1 to Text3, then the culprit
        QTest::newRow("an amount out of range")
            << ControlId::BaseBox << "1e400" << ControlId::BaseBox
            << QStringList{"金额超出范围", "", "", "金额超出范围"};
        QTest::newRow("the markup deleted")
            << ControlId::MarkupField << "" << ControlId::MarkupField
            << QStringList{"", "", "", "请输入数字"};
    }

    void withoutAResultTheReasonIsDescribed() {
        QFETCH(ControlId, field);
        QFETCH(QString, typed);
        QFETCH(ControlId, culprit);
        QFETCH(QStringList, descriptions);
        QVERIFY(setAccessibilityActive(true));
        enter(ControlId::BaseButton, QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        retype(control(*m_window, field), typed);
        QStringList described = amountDescriptions();
        described << description(control(*m_window, culprit));
        QCOMPARE(described, descriptions);
    }

    void disabledBoxesShowReadableFigures_data() {
        QTest::addColumn<QList<ControlId>>("buttons");  // none for the start-up state
        QTest::addColumn<QList<ControlId>>("disabled");
        QTest::newRow("at start-up")
            << QList<ControlId>{} << QList<ControlId>{ControlId::FeeBox, ControlId::GainBox};
        QTest::newRow("after Command2") << QList<ControlId>{ControlId::FeeButton}
                                        << QList<ControlId>{ControlId::BaseBox, ControlId::GainBox};
        QTest::newRow("after Command3") << QList<ControlId>{ControlId::GainButton}
                                        << QList<ControlId>{ControlId::BaseBox, ControlId::FeeBox};
    }

    void disabledBoxesShowReadableFigures() {
        QFETCH(QList<ControlId>, buttons);
        QFETCH(QList<ControlId>, disabled);
        for (const ControlId button : buttons) {
            QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        }
        const QColor darkGrey(0x40, 0x40, 0x40);
        for (const ControlId name : disabled) {
            auto* box = control<QLineEdit>(*m_window, name);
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
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            auto* box = control<QLineEdit>(*m_window, name);
            if (!box->isReadOnly()) {
                ++enabled;
                QVERIFY(!disabled.contains(name));
                QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                         QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
            }
        }
        QCOMPARE(enabled, 1);
    }

private:
    /// Chooses the known amount with its button, types it key by key, then the fields.
    void enter(ControlId button, const QString& known, const QString& markup,
               const QString& share) {
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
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
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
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
