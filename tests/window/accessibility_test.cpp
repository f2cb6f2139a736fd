// What a screen reader is told: the results spoken once the keys rest, the known amount, the
// mode buttons' state, the read-only result boxes that Tab reaches, their whole text as one
// attribute run, the fields' unit, and the descriptions written from the start.

#include "window_test.h"

#include "accessibility_switch.h"

#include "window/accessibility.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPushButton>

#include <memory>

using form::ControlId;
using window::test::control;
using window::test::retype;
using window::test::shown;

using window::test::setAccessibilityActive;

namespace {

/// What the announcer said, in order: its name each time it showed.
QStringList& spoken() {
    static QStringList list;
    return list;
}

/// Checked-state changes, by the object's name.
QStringList& checkedChanges() {
    static QStringList list;
    return list;
}

void record(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (event->type() == QAccessible::ObjectShow && qobject_cast<window::Announcer*>(object)) {
        spoken() << QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    } else if (event->type() == QAccessible::StateChanged &&
               static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked) {
        checkedChanges() << object->objectName();
    }
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

/// Longer than the pause after which the window speaks.
constexpr int pastThePause = form::announceDelayMs * 3;

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QAccessible::installUpdateHandler(record);
        QVERIFY(setAccessibilityActive(true));
        m_window = window::test::showWindow();
        spoken().clear();
        checkedChanges().clear();
    }

    void cleanup() {
        m_window.reset();
        if (QAccessible::isActive()) {
            QVERIFY(setAccessibilityActive(false));
        }
        QAccessible::installUpdateHandler(nullptr);
    }

    void whatTheKeysLeaveIsSpokenOnceTheyRest_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QList<ControlId>>("fields");  // typed into; none for the known box
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");
        QTest::newRow("from the base") << ControlId::BaseButton << QList<ControlId>{} << "3000000"
                                       << "司法评估费 10,000 元，到手金额 1,000 元";
        QTest::newRow("from the fee") << ControlId::FeeButton << QList<ControlId>{} << "10000"
                                      << "计费基数 3,000,000 元，到手金额 1,000 元";
        QTest::newRow("from the in-hand amount")
            << ControlId::GainButton << QList<ControlId>{} << "1000"
            << "计费基数 3,000,000 元，司法评估费 10,000 元";
        QTest::newRow("a markup of 0 backwards")
            << ControlId::FeeButton << QList<ControlId>{ControlId::MarkupField} << "0"
            << "加成不能为 0";
    }

    void whatTheKeysLeaveIsSpokenOnceTheyRest() {
        QFETCH(ControlId, button);
        QFETCH(QList<ControlId>, fields);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        if (fields.isEmpty()) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
        }
        for (const ControlId field : fields) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000"));
            retype(control(*m_window, field), keys);
        }
        // Typed faster than the pause: nothing yet, then only what holds at the end.
        QVERIFY(spoken().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(spoken(), QStringList{shown(said)}, pastThePause);
        QTest::qWait(pastThePause);
        QCOMPARE(spoken(), QStringList{shown(said)});
    }

    void keysWithPausesJustUnderTheDelayAreSpokenOnceAtTheEnd() {
        QWidget* text1 = control(*m_window, ControlId::BaseBox);
        QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : QStringLiteral("3000000")) {
            QTest::keyClicks(text1, QString(key));
            QTest::qWait(form::announceDelayMs * 2 / 3);
        }
        // Each key put the pause off again: seven of them took longer than three pauses.
        QVERIFY(spoken().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(
            spoken(), QStringList{shown("司法评估费 10,000 元，到手金额 1,000 元")}, pastThePause);
        QTest::qWait(pastThePause);
        QCOMPARE(spoken().size(), 1);
    }

    void theResultsAreSpokenHalfASecondAfterTheLastKey() {
        QElapsedTimer sinceTheKeys;
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        sinceTheKeys.start();
        QTRY_COMPARE_WITH_TIMEOUT(spoken().size(), 1, pastThePause);
        // After the pause of its own, not the figures' longer one of settling.
        QVERIFY(sinceTheKeys.elapsed() >= form::announceDelayMs);
        QVERIFY2(sinceTheKeys.elapsed() < form::settleDelayMs,
                 qPrintable(QString::number(sinceTheKeys.elapsed())));
    }

    void aKeyThatChangesNoFigureSaysNothingNew() {
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        QTRY_COMPARE_WITH_TIMEOUT(spoken().size(), 1, pastThePause);
        QTest::keyClick(control(*m_window, ControlId::BaseBox), Qt::Key_Shift);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral(".4"));
        QTest::qWait(pastThePause);
        QCOMPARE(spoken().size(), 1);
    }

    void aModeSwitchSaysTheAmountNowKnown() {
        QTest::mouseClick(control(*m_window, ControlId::FeeButton), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(spoken(), QStringList{"已知司法评估费"}, pastThePause);
        // The empty known box says it too when the focus comes back to it.
        QCOMPARE(accessible(control(*m_window, ControlId::FeeBox))->text(QAccessible::Description),
                 QStringLiteral("已知司法评估费"));
    }

    void nothingIsSpokenWhileNoScreenReaderListens() {
        QVERIFY(setAccessibilityActive(false));
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        QTest::qWait(pastThePause);
        QVERIFY(spoken().isEmpty());
        QVERIFY(!m_window->findChild<window::Announcer*>()->isVisible());
    }

    void theModeButtonsSayWhichAmountIsKnown() {
        const auto states = [this] {
            QStringList list;
            for (const ControlId name :
                 {ControlId::BaseButton, ControlId::FeeButton, ControlId::GainButton}) {
                QAccessibleInterface* button = accessible(control(*m_window, name));
                list << QStringLiteral("%1 %2").arg(
                    button->state().checked ? QStringLiteral("checked") : QStringLiteral("-"),
                    button->text(QAccessible::Description));
            }
            return list;
        };
        QCOMPARE(states(), QStringList({"checked 已知", "- 未知", "- 未知"}));
        QTest::mouseClick(control(*m_window, ControlId::GainButton), Qt::LeftButton);
        QCOMPARE(states(), QStringList({"- 未知", "- 未知", "checked 已知"}));
        QCOMPARE(checkedChanges(), QStringList({"Command1", "Command3"}));
        // Still a push button that presses, looking as it did.
        QAccessibleInterface* command2 = accessible(control(*m_window, ControlId::FeeButton));
        QCOMPARE(command2->role(), QAccessible::PushButton);
        QCOMPARE(command2->text(QAccessible::Name), QStringLiteral("司法评估费"));
        QVERIFY(!control<QPushButton>(*m_window, ControlId::FeeButton)->isCheckable());
        command2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(m_window->inputMode() == calc::InputMode::FromFee);
    }

    void tabReachesTheResultsWhoseKeysNeverRecalculate() {
        retype(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        const QString tip = m_window->workingTip();
        control(*m_window, ControlId::ShareField)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* text2 = control<QLineEdit>(*m_window, ControlId::FeeBox);
        QCOMPARE(QApplication::focusWidget(), text2);
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space}) {
            QTest::keyClick(text2, key);
        }
        QTest::keyClicks(text2, QStringLiteral("99"));
        QCOMPARE(text2->text(), shown(QStringLiteral("10,000")));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(),
                 shown(QStringLiteral("1,000")));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(),
                 QStringLiteral("3000000"));
        QCOMPARE(m_window->workingTip(), tip);

        QAccessibleInterface* box = accessible(text2);
        QVERIFY(box->state().readOnly);
        QVERIFY(!box->state().editable);
        QVERIFY(box->state().focused);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("司法评估费"));
        QCOMPARE(box->text(QAccessible::Description), QStringLiteral("壹万元整"));
        QVERIFY(!accessible(control(*m_window, ControlId::BaseBox))->state().readOnly);
    }

    void anAmountBoxsTextIsOneAttributeRun_data() {
        QTest::addColumn<ControlId>("name");
        QTest::newRow("the known box") << ControlId::BaseBox;
        QTest::newRow("a result box") << ControlId::FeeBox;
    }

    void anAmountBoxsTextIsOneAttributeRun() {
        QFETCH(ControlId, name);
        retype(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        auto* edit = control<QLineEdit>(*m_window, name);
        QAccessibleTextInterface* text = accessible(edit)->textInterface();
        QVERIFY(text);
        const int count = text->characterCount();
        QCOMPARE(count, edit->text().size());
        QCOMPARE(text->text(0, count), edit->text());
        // Every offset, the end included, lies in the one run over the whole text.
        for (int offset = 0; offset <= count; ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(offset, &start, &end), QString());
            QCOMPARE(start, 0);
            QCOMPARE(end, count);
        }
        // Each character has a place inside its box, left to right.
        const QRect box(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        int lastLeft = -1;
        for (int offset = 0; offset < count; ++offset) {
            const QRect place = text->characterRect(offset);
            QVERIFY2(box.contains(place),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6,%7 %8x%9")
                                    .arg(offset)
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height())
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())));
            QVERIFY(place.left() > lastLeft);
            lastLeft = place.left();
        }
    }

    void theFieldsSayTheyArePercentages() {
        for (const ControlId name : {ControlId::MarkupField, ControlId::ShareField}) {
            QCOMPARE(accessible(control(*m_window, name))->text(QAccessible::Description),
                     QStringLiteral("百分比"));
        }
        retype(control(*m_window, ControlId::MarkupField), QString());
        QCOMPARE(
            accessible(control(*m_window, ControlId::MarkupField))->text(QAccessible::Description),
            QStringLiteral("请输入数字"));
    }

    void aWindowMadeWhileAScreenReaderListensDescribesAtOnce() {
        // The window of init() was made while one listened: nothing has been typed yet.
        QCOMPARE(accessible(control(*m_window, ControlId::BaseBox))->text(QAccessible::Description),
                 QStringLiteral("零元整"));
        QCOMPARE(accessible(control(*m_window, ControlId::FeeBox))->text(QAccessible::Description),
                 QStringLiteral("零元整"));
        QCOMPARE(accessible(control(*m_window, ControlId::GainBox))->text(QAccessible::Description),
                 QStringLiteral("零元整"));
    }

private:
    std::unique_ptr<window::CalculatorWindow> m_window;
};

VELQOR_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
