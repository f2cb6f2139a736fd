// Whatever changes the text beside the figures recalculates them: keys released elsewhere,
// pastes and undo through the menus; a click on the start-up 0 selects it; the keyboard
// reaches the mode buttons and the menu bar.

#include "window_test.h"

#include "calc/calculator.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <memory>
#include <variant>

using form::ControlId;
using window::test::control;
using window::test::retype;
using window::test::shown;

namespace {

/// What the fee box must show for the base box's text, by the calculation itself.
QString feeFor(const QString& baseText, const QString& markup = QStringLiteral("100")) {
    calc::CalculatorState state;
    const auto solved =
        calc::solveFromBase(state, baseText.toStdString(), markup.toStdString(), "10");
    return shown(QString::fromStdString(std::get<calc::FeeAndGainTexts>(solved).feeText));
}

/// The item of Qt's edit menu whose text starts with one of the captions (Chinese or English).
QAction* editItem(const QMenu& menu, const QStringList& captions) {
    for (QAction* each : menu.actions()) {
        for (const QString& caption : captions) {
            if (each->text().startsWith(caption)) {
                return each;
            }
        }
    }
    return nullptr;
}

}  // namespace

class EditsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_window = window::test::showWindow(); }
    void cleanup() { m_window.reset(); }

    void aKeyReleasedAfterTheFocusMovedStillCounts() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        text1->setFocus();
        QTRY_VERIFY(text1->hasFocus());
        retype(text1, QStringLiteral("300000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), feeFor("300000"));
        // Hold 0, press Tab, release 0: the box has 3000000, and its figures with it.
        QTest::keyPress(text1, Qt::Key_0);
        QTest::keyPress(text1, Qt::Key_Tab);
        QVERIFY(!text1->hasFocus());
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_0);
        QCOMPARE(text1->text(), QStringLiteral("3000000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 shown(QStringLiteral("10,000")));
    }

    void editsThroughTheMenuRecalculate_data() {
        QTest::addColumn<ControlId>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("item");
        QTest::newRow("paste into the base box") << ControlId::BaseBox << "3"
                                                 << "000000" << QStringList{"粘贴", "&Paste"};
        QTest::newRow("undo in the base box") << ControlId::BaseBox << "3000000"
                                              << "" << QStringList{"撤消", "&Undo"};
        QTest::newRow("delete in the base box") << ControlId::BaseBox << "3000000"
                                                << "" << QStringList{"删除", "Delete"};
        QTest::newRow("paste into the markup") << ControlId::MarkupField << "1"
                                               << "50" << QStringList{"粘贴", "&Paste"};
    }

    void editsThroughTheMenuRecalculate() {
        QFETCH(ControlId, box);
        QFETCH(QString, typed);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, item);
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        retype(text1, QStringLiteral("100100"));
        QWidget* target = control(*m_window, box);
        QLineEdit* edit = qobject_cast<QLineEdit*>(target);
        if (!edit) {
            edit = qobject_cast<QComboBox*>(target)->lineEdit();
        }
        retype(edit, typed);
        if (item.front() == QStringLiteral("删除")) {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // delete takes a selection
        } else if (item.front() == QStringLiteral("粘贴")) {
            QTest::keyClick(edit, Qt::Key_End);
        }
        QGuiApplication::clipboard()->setText(clipboard);
        const QString before = control<QLineEdit>(*m_window, ControlId::FeeBox)->text();

        QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {},
                          edit->mapTo(m_window.get(), edit->rect().center()));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = editItem(*menu, item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());

        // The figures belong to the texts now beside them, without a key in the boxes.
        const QString markup = control<QComboBox>(*m_window, ControlId::MarkupField)->currentText();
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 feeFor(text1->text(), markup));
        QVERIFY(control<QLineEdit>(*m_window, ControlId::FeeBox)->text() != before);
    }

    void pastedAmountsAreReadAsShown_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("outputs");  ///< the fee and the in-hand amount
        QTest::addColumn<QString>("tip");          ///< the known box's, when refused
        QTest::newRow("capitals with their figures, from a fee notice")
            << QStringLiteral("人民币叁佰万元整（小写：¥3,000,000.00）")
            << QStringList{"10,000", "1,000"} << QString();
        QTest::newRow("figures with a line separator between the groups")
            << QStringLiteral("3\u2028000\u2028000") << QStringList{"10,000", "1,000"} << QString();
        QTest::newRow("two spreadsheet cells")
            << QStringLiteral("3000000\n10000") << QStringList{"", ""}
            << QStringLiteral("请只输入一个金额");
        QTest::newRow("a line break before the figures")
            << QStringLiteral("\n3000000") << QStringList{"10,000", "1,000"} << QString();
        QTest::newRow("digits turned round by an override")
            << QStringLiteral("\u202E0000003") << QStringList{"", ""}
            << QStringLiteral("金额中含有改变显示顺序的字符");
        QTest::newRow("a sentence with its label, read past the words")
            << QStringLiteral("鉴定标的：人民币300万元（含税）") << QStringList{"10,000", "1,000"}
            << QStringLiteral("读作 3,000,000 元");
        QTest::newRow("a range") << QStringLiteral("10万元至50万元") << QStringList{"", ""}
                                 << QStringLiteral("请只输入一个金额");
        QTest::newRow("another currency") << QStringLiteral("USD 3,000,000") << QStringList{"", ""}
                                          << QStringLiteral("不是人民币金额");
        // The words right beside the amount are read: a bound and a rate are refused, each
        // naming why; a date before the amount is words.
        QTest::newRow("a bound") << QStringLiteral("标的额近800万元") << QStringList{"", ""}
                                 << QStringLiteral("「近」：不是确切金额");
        QTest::newRow("a rate") << QStringLiteral("租金85元/平方米") << QStringList{"", ""}
                                << QStringLiteral("这是单价，不是金额");
        QTest::newRow("a date before the amount")
            << QStringLiteral("2025年6月30日前支付人民币300万元") << QStringList{"10,000", "1,000"}
            << QStringLiteral("读作 3,000,000 元");
        // Past the 32,767 characters a line edit takes by default: read to the end, not cut.
        QTest::newRow("a text of 40,000 characters")
            << QString(39'995, QChar(0x5907)) + QStringLiteral("300万元")
            << QStringList{"10,000", "1,000"} << QStringLiteral("读作 3,000,000 元");
    }

    void pastedAmountsAreReadAsShown() {
        QFETCH(QString, pasted);
        QFETCH(QStringList, outputs);
        QFETCH(QString, tip);
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        text1->setFocus();
        QTRY_VERIFY(text1->hasFocus());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(text1->text().contains(pasted.right(3)));  // pasted, not typed
        if (pasted.size() > 32'767) {
            QCOMPARE(text1->text(), pasted);  // whole
        }
        QStringList expected;
        for (const QString& output : outputs) {
            expected << (output.isEmpty() ? output : shown(output));
        }
        QCOMPARE((QStringList{control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                              control<QLineEdit>(*m_window, ControlId::GainBox)->text()}),
                 expected);
        QCOMPARE(text1->toolTip().isEmpty(), tip.isEmpty());
        if (!tip.isEmpty()) {
            QCOMPARE(text1->toolTip(), tip);
            // Red only when refused; a text read past its words only says how it was read.
            QCOMPARE(text1->palette().color(QPalette::Active, QPalette::Text) == QColor(0xC0, 0, 0),
                     outputs.front().isEmpty());
        }
    }

    void clickingTheStartUpZeroSelectsIt_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::newRow("the start-up 0 is replaced") << "0"
                                                    << "3000000";
        QTest::newRow("other text keeps the caret where the click put it") << "30"
                                                                           << "1";
    }

    void clickingTheStartUpZeroSelectsIt() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        if (start != text1->text()) {
            retype(text1, start);
            control(*m_window, ControlId::MarkupField)->setFocus();
            QTRY_VERIFY(!text1->hasFocus());
        }
        // A click past the figures, at the box's left: the caret lands before them.
        QTest::mouseClick(text1, Qt::LeftButton, {}, QPoint(10, text1->height() / 2));
        QVERIFY(text1->hasFocus());
        QTest::keyClicks(text1, typed);
        QCOMPARE(text1->text(), start == QStringLiteral("0") ? typed : typed + start);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), feeFor(text1->text()));
    }

    void theStartUpZeroNeverBecomesPartOfTheAmount_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("beforeTheZero");  // where the caret or the drop lands
        for (const bool before : {true, false}) {
            const char* side = before ? "before the 0" : "after the 0";
            QTest::addRow("Tab in, click %s, type", side) << "tab click type" << before;
            QTest::addRow("click, wait, click %s again, type", side)
                << "click wait click type" << before;
            QTest::addRow("Tab in, click %s, Ctrl+V", side) << "tab click paste" << before;
            QTest::addRow("dropped %s", side) << "drop" << before;
        }
    }

    void theStartUpZeroNeverBecomesPartOfTheAmount() {
        QFETCH(QString, how);
        QFETCH(bool, beforeTheZero);
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        const QString amount = QStringLiteral("3000000");
        QGuiApplication::clipboard()->setText(amount);
        const QPoint at(beforeTheZero ? 3 : text1->width() - 3, text1->height() / 2);
        for (const QString& step : how.split(QLatin1Char(' '))) {
            if (step == QLatin1String("tab")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), text1);
            } else if (step == QLatin1String("click")) {
                QTest::mouseClick(text1, Qt::LeftButton, {}, at);
            } else if (step == QLatin1String("wait")) {
                QTest::qWait(QApplication::doubleClickInterval() + 100);
            } else if (step == QLatin1String("type")) {
                QTest::keyClicks(text1, amount);
            } else if (step == QLatin1String("paste")) {
                QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
            } else if (step == QLatin1String("drop")) {
                QMimeData dragged;
                dragged.setText(amount);
                QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(text1, &enter);
                QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(text1, &move);
                QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
                QApplication::sendEvent(text1, &drop);
            }
        }
        QCOMPARE(text1->text(), amount);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), shown("10,000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(), shown("1,000"));
    }

    void aModeSwitchByAnyMeansLeavesZerosAndAnEmptyKnownBox_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<ControlId>("known");
        QTest::addColumn<int>("key");  // 0 for a click
        QTest::addColumn<bool>("keypad");
        QTest::newRow("a click on Command2")
            << ControlId::FeeButton << ControlId::FeeBox << 0 << false;
        QTest::newRow("Space on Command2")
            << ControlId::FeeButton << ControlId::FeeBox << int(Qt::Key_Space) << false;
        QTest::newRow("Return on Command3")
            << ControlId::GainButton << ControlId::GainBox << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter on Command3")
            << ControlId::GainButton << ControlId::GainBox << int(Qt::Key_Enter) << true;
        QTest::newRow("Return on Command1")
            << ControlId::BaseButton << ControlId::BaseBox << int(Qt::Key_Return) << false;
    }

    void aModeSwitchByAnyMeansLeavesZerosAndAnEmptyKnownBox() {
        QFETCH(ControlId, button);
        QFETCH(ControlId, known);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        auto* pressed = control<QPushButton>(*m_window, button);
        if (key == 0) {
            QTest::mouseClick(pressed, Qt::LeftButton);
        } else {
            pressed->setFocus();
            QTRY_VERIFY(pressed->hasFocus());
            const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyPress(pressed, Qt::Key(key), modifiers);
            // The release reaches whatever has the focus by then: the known box after Return.
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key), modifiers);
        }
        QCOMPARE(QApplication::focusWidget(), control(*m_window, known));
        for (const ControlId box : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            QCOMPARE(control<QLineEdit>(*m_window, box)->text(),
                     box == known ? QString() : QStringLiteral("0"));
        }
    }

    void aKeyReleaseOnAModeButtonCalculatesNothing() {
        auto* command2 = control<QPushButton>(*m_window, ControlId::FeeButton);
        QTest::mouseClick(command2, Qt::LeftButton);
        QTest::keyRelease(command2, Qt::Key_Shift);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(), QStringLiteral("0"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(), QStringLiteral("0"));
    }

    void aClickOnAResultBoxLeavesTheFocusWhereItWas() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        QTest::mouseClick(text1, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), text1);
        for (const ControlId result : {ControlId::FeeBox, ControlId::GainBox}) {
            QTest::mouseClick(control(*m_window, result), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), text1);
        }
    }

    void returnPressesAFocusedModeButton() {
        auto* command2 = control<QPushButton>(*m_window, ControlId::FeeButton);
        command2->setFocus();
        QTRY_VERIFY(command2->hasFocus());
        QTest::keyClick(command2, Qt::Key_Return);
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromFee);
        auto* command3 = control<QPushButton>(*m_window, ControlId::GainButton);
        command3->setFocus();
        QTRY_VERIFY(command3->hasFocus());
        QTest::keyClick(command3, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_window->inputMode(), calc::InputMode::FromGain);
    }

    void f10OpensTheFileMenu() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        auto* file = control<QMenu>(*m_window, "file");
        QTRY_VERIFY(file->isVisible());
        file->close();
    }

    void aKeyWithAltOrCtrlTypesNothing_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Alt+F in Combo2")
            << ControlId::MarkupField << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+5 in Combo3")
            << ControlId::ShareField << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+Shift+H in Text1")
            << ControlId::BaseBox << int(Qt::Key_H) << (Qt::AltModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+7 in Text1")
            << ControlId::BaseBox << int(Qt::Key_7) << (Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+5 in Text1")
            << ControlId::BaseBox << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void aKeyWithAltOrCtrlTypesNothing() {
        // Through the window, as the keyboard delivers them: focus, shortcuts and menus first.
        QFETCH(ControlId, name);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget* target = control(*m_window, name);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        auto* box = qobject_cast<QLineEdit*>(target);
        QLineEdit* edit = box ? box : qobject_cast<QComboBox*>(target)->lineEdit();
        const QString before = edit->text();
        edit->end(false);
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);
        QCOMPARE(edit->text(), before);
        // The same key alone still types.
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers & Qt::ShiftModifier);
        QVERIFY(edit->text() != before);
    }

    void escapeFromTheMenusGivesTheKeyboardBack() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        text1->setFocus();
        QTRY_VERIFY(text1->hasFocus());
        text1->end(false);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_F10);
        auto* file = control<QMenu>(*m_window, "file");
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        QCOMPARE(m_window->menuBar()->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), text1);
        // The next key is the box's again, and replaces the untouched start-up 0.
        QTest::keyClick(m_window->windowHandle(), Qt::Key_5);
        QCOMPARE(text1->text(), QStringLiteral("5"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 feeFor(QStringLiteral("5")));
    }

private:
    std::unique_ptr<window::CalculatorWindow> m_window;
};

VELQOR_WINDOW_TEST_MAIN(EditsTest)
#include "edits_test.moc"
