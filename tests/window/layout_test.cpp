// The window as it opens: caption, size, controls, fonts, colours, focus and position.

#include "window_test.h"

#include "window/layout.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QtMath>

#include <memory>

using form::ControlId;
using window::test::control;

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_window = window::test::showWindow(); }
    void cleanup() { m_window.reset(); }

    void captionAndBorder() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Velqor\u2014司法评估费计算器"));
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(!m_window->windowIcon().isNull());
        QVERIFY(!m_window->windowIcon().pixmap(16, 16).isNull());
    }

    void clientAreaIsBelowTheMenuBar() {
        const QWidget* client = m_window->centralWidget();
        QCOMPARE(client->size(), QSize(693, 397));
        QCOMPARE(client->y(), m_window->menuBar()->geometry().bottom() + 1);
        QCOMPARE(m_window->size(), QSize(693, m_window->menuBar()->height() + 397));
    }

    void geometryInPixels_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<QRect>("pixels");
        // Twips ÷ 15, rounded: 2,500 → 167, 620 → 41, 7,655 → 510.
        QTest::newRow("Picture1") << ControlId::Picture << QRect(0, 0, 81, 89);
        QTest::newRow("Command1") << ControlId::BaseButton << QRect(8, 88, 167, 41);
        QTest::newRow("Command2") << ControlId::FeeButton << QRect(8, 168, 167, 41);
        QTest::newRow("Command3") << ControlId::GainButton << QRect(8, 280, 167, 41);
        QTest::newRow("Text1 is 10 twips wider") << ControlId::BaseBox << QRect(176, 80, 511, 64);
        QTest::newRow("Text2") << ControlId::FeeBox << QRect(176, 152, 510, 64);
        QTest::newRow("Text3") << ControlId::GainBox << QRect(176, 272, 510, 64);
        QTest::newRow("Label1(1)") << ControlId::MarkupLabel << QRect(440, 16, 73, 25);
        QTest::newRow("Combo2") << ControlId::MarkupField << QRect(496, 16, 63, 27);
        QTest::newRow("Label1(3)") << ControlId::MarkupPercent << QRect(568, 16, 17, 25);
        QTest::newRow("Label1(2)") << ControlId::ShareLabel << QRect(304, 232, 105, 25);
        QTest::newRow("Combo3") << ControlId::ShareField << QRect(392, 232, 83, 27);
        QTest::newRow("Label1(4)") << ControlId::SharePercent << QRect(480, 232, 17, 25);
        QTest::newRow("Label2") << ControlId::Note << QRect(120, 352, 337, 33);
    }

    void geometryInPixels() {
        QFETCH(ControlId, name);
        QFETCH(QRect, pixels);
        const QWidget* widget = control(*m_window, name);
        QCOMPARE(widget->parentWidget(), m_window->centralWidget());
        QCOMPARE(widget->geometry(), pixels);
    }

    void fonts_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<qreal>("points");
        QTest::newRow("Command1, window font") << ControlId::BaseButton << 15.75;
        QTest::newRow("Command3, window font") << ControlId::GainButton << 15.75;
        QTest::newRow("Label2, window font") << ControlId::Note << 15.75;
        QTest::newRow("Text1") << ControlId::BaseBox << 42.0;
        QTest::newRow("Text2") << ControlId::FeeBox << 42.0;
        QTest::newRow("Text3") << ControlId::GainBox << 42.0;
        QTest::newRow("Label1(1)") << ControlId::MarkupLabel << 14.25;
        QTest::newRow("Label1(4)") << ControlId::SharePercent << 14.25;
        QTest::newRow("Combo2") << ControlId::MarkupField << 14.25;
        QTest::newRow("Combo3") << ControlId::ShareField << 14.25;
    }

    void fonts() {
        QFETCH(ControlId, name);
        QFETCH(qreal, points);
        const QWidget* widget = control(*m_window, name);
        // The runs with fontconfig set-ups of their own name the faces
        // (tests/window/CMakeLists.txt); with Debian's fonts, 宋体 is not installed and Noto Serif
        // CJK SC is the first Song face.
        const QString asked =
            qEnvironmentVariable("VELQOR_ASKED_FACE", QStringLiteral("Noto Serif CJK SC"));
        const QString drawn = qEnvironmentVariable("VELQOR_DRAWN_FACE", asked);
        QCOMPARE(widget->font().family(), asked);
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(QFontInfo(widget->font()).family(), drawn);
    }

    void fieldDigitsAreCentred_data() {
        QTest::addColumn<ControlId>("name");
        QTest::newRow("Combo2") << ControlId::MarkupField;
        QTest::newRow("Combo3") << ControlId::ShareField;
    }

    void fieldDigitsAreCentred() {
        // Run at 100, 150 and 200 % (QT_SCALE_FACTOR): the gaps above and below the figures in
        // a percentage field's text are equal to a device pixel or two.
        QFETCH(ControlId, name);
        QLineEdit* edit = control<QComboBox>(*m_window, name)->lineEdit();
        control(*m_window, ControlId::Picture)->setFocus();  // no text cursor in the picture
        QTRY_VERIFY(!edit->hasFocus());
        const QImage image = edit->grab().toImage();
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        QVERIFY2(top >= 0, "no figures drawn");
        const int gapAbove = top;
        const int gapBelow = image.height() - 1 - bottom;
        const qreal ratio = edit->devicePixelRatioF();
        QVERIFY2(qAbs(gapAbove - gapBelow) <= qCeil(2 * ratio),
                 qPrintable(QStringLiteral("%1 px above, %2 below at %3×")
                                .arg(gapAbove)
                                .arg(gapBelow)
                                .arg(ratio)));
    }

    void startUpState_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("green");
        QTest::newRow("Text1, the known box") << ControlId::BaseBox << "0" << true << true;
        QTest::newRow("Text2") << ControlId::FeeBox << "0" << false << false;
        QTest::newRow("Text3") << ControlId::GainBox << "0" << false << false;
    }

    void startUpState() {
        QFETCH(ControlId, name);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, green);
        const auto* box = control<QLineEdit>(*m_window, name);
        QCOMPARE(box->text(), text);
        // A box that takes no typing is read only, not disabled, so that Tab reaches it.
        QVERIFY(box->isEnabled());
        QCOMPARE(!box->isReadOnly(), enabled);
        QVERIFY(box->hasFrame());  // all three sunken until the first mode switch
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        const QColor base = box->palette().color(QPalette::Disabled, QPalette::Base);
        QCOMPARE(base, green ? QColor(0xC0, 0xFF, 0xC0)
                             : QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
        QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), base);
        QVERIFY(m_window->inputMode() == calc::InputMode::FromBase);
    }

    void fieldsAndNote() {
        const auto* combo2 = control<QComboBox>(*m_window, ControlId::MarkupField);
        const auto* combo3 = control<QComboBox>(*m_window, ControlId::ShareField);
        QVERIFY(combo2->isEditable());
        QVERIFY(combo3->isEditable());
        QCOMPARE(combo2->currentText(), QStringLiteral("100"));
        QCOMPARE(combo3->currentText(), QStringLiteral("10"));
        const auto items = [](const QComboBox* combo) {
            QStringList list;
            for (int i = 0; i < combo->count(); ++i) {
                list << combo->itemText(i);
            }
            return list;
        };
        QCOMPARE(items(combo2), QStringList({"200", "150", "100"}));
        QCOMPARE(items(combo3), QStringList({"5", "10", "30", "90"}));
        QCOMPARE(control<QLabel>(*m_window, ControlId::Note)->text(),
                 QStringLiteral("注：已知计费基数，求其他两项。"));
        QCOMPARE(control<QLabel>(*m_window, ControlId::MarkupLabel)->text(),
                 QStringLiteral("加成："));
        QCOMPARE(control<QLabel>(*m_window, ControlId::ShareLabel)->text(),
                 QStringLiteral("分成比例："));
        QCOMPARE(control<QLabel>(*m_window, ControlId::MarkupPercent)->text(), QStringLiteral("%"));
        QCOMPARE(control<QLabel>(*m_window, ControlId::SharePercent)->text(), QStringLiteral("%"));
        QVERIFY(!control<QLabel>(*m_window, ControlId::Picture)->pixmap().isNull());
    }

    void menus() {
        QCOMPARE(control<QMenu>(*m_window, "file")->title(), QStringLiteral("文件"));
        QCOMPARE(control<QAction>(*m_window, "quit")->text(), QStringLiteral("退出"));
        QCOMPARE(control<QMenu>(*m_window, "helo")->title(), QStringLiteral("帮助"));
        QCOMPARE(control<QAction>(*m_window, "help")->text(), QStringLiteral("帮助"));
    }

    void focusIsInCombo2WhenShown() {
        const QWidget* combo2 = control(*m_window, ControlId::MarkupField);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(focus == combo2 || combo2->isAncestorOf(focus), qPrintable(focus->objectName()));
    }

    void tabOrder_data() {
        QTest::addColumn<QList<ControlId>>("buttons");
        QTest::addColumn<QStringList>("order");
        // The table's order; the boxes that take no typing are read only and take their place
        // in it, so that a screen reader's user reaches the results. The labels take no focus;
        // the picture does.
        const QStringList everyControl{"Combo2", "Text1",    "Command1", "Combo3",   "Text2",
                                       "Text3",  "Command2", "Command3", "Picture1", "Combo2"};
        QTest::newRow("at start-up") << QList<ControlId>{} << everyControl;
        QTest::newRow("fee known") << QList<ControlId>{ControlId::FeeButton} << everyControl;
        QTest::newRow("in-hand amount known")
            << QList<ControlId>{ControlId::GainButton} << everyControl;
    }

    void tabOrder() {
        QFETCH(QList<ControlId>, buttons);
        QFETCH(QStringList, order);
        for (const ControlId button : buttons) {
            QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        }
        control(*m_window, ControlId::MarkupField)->setFocus();
        QStringList visited;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // An editable combo's text field stands for its combo.
            if (qobject_cast<QComboBox*>(focus->parentWidget())) {
                focus = focus->parentWidget();
            }
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, order);
    }

    void accessibleNames_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("Text1") << ControlId::BaseBox << "计费基数";
        QTest::newRow("Text2") << ControlId::FeeBox << "司法评估费";
        QTest::newRow("Text3") << ControlId::GainBox << "到手金额";
        QTest::newRow("Command1") << ControlId::BaseButton << "计费基数";
        QTest::newRow("Picture1") << ControlId::Picture << "Velqor";
    }

    void accessibleNames() {
        QFETCH(ControlId, name);
        QFETCH(QString, accessibleName);
        QWidget* widget = control(*m_window, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    }

    void percentageFieldsAreNamedAndLabelled_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("label");
        QTest::newRow("Combo2") << ControlId::MarkupField << "加成"
                                << "加成：";
        QTest::newRow("Combo3") << ControlId::ShareField << "分成比例"
                                << "分成比例：";
    }

    void percentageFieldsAreNamedAndLabelled() {
        QFETCH(ControlId, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, label);
        auto* combo = control<QComboBox>(*m_window, name);
        // The combo is called by its name, not by its text as Qt on Linux would have it; so is
        // the text field that holds the focus, and the label in front is related to it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QCOMPARE(accessible->text(QAccessible::Value), combo->currentText());
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(combo->lineEdit());
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), accessibleName);
        QCOMPARE(combo->accessibleName(), accessibleName);
        QStringList labels;
        const auto relations =
            QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label);
        for (const auto& relation : relations) {
            labels << relation.first->text(QAccessible::Name);
        }
        QCOMPARE(labels, QStringList{label});
    }

    void percentageFieldsKeepTheirComboBoxParts() {
        auto* combo = control<QComboBox>(*m_window, ControlId::MarkupField);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        // Its list, then its text field, each with the combo as its parent.
        QCOMPARE(accessible->childCount(), 2);
        QCOMPARE(accessible->child(0)->object(), combo->view());
        QCOMPARE(accessible->child(1)->object(), combo->lineEdit());
        QCOMPARE(accessible->indexOfChild(accessible->child(1)), 1);
        QCOMPARE(accessible->child(1)->parent()->object(), combo);
        // Typing changes the value, never the name.
        window::test::retype(combo, QStringLiteral("150"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("150"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("加成"));
        // The action that opens the list opens it.
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!combo->view()->isVisible());
    }

    void percentageFieldsSayWhetherTheirListIsOpen_data() {
        QTest::addColumn<ControlId>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("Combo2") << ControlId::MarkupField << "加成";
        QTest::newRow("Combo3") << ControlId::ShareField << "分成比例";
    }

    void percentageFieldsSayWhetherTheirListIsOpen() {
        QFETCH(ControlId, name);
        QFETCH(QString, accessibleName);
        auto* combo = control<QComboBox>(*m_window, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
        const auto expectClosed = [&] {
            const QAccessible::State state = accessible->state();
            QVERIFY(state.expandable);
            QVERIFY(state.collapsed);
            QVERIFY(!state.expanded);
        };
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        expectClosed();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        const QAccessible::State open = accessible->state();
        QVERIFY(open.expandable);
        QVERIFY(open.expanded);
        QVERIFY(!open.collapsed);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
        expectClosed();
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
    }

    void startUpPosition_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("topLeft");
        // (width × 15 − 9,500) ÷ 2 and (height × 15 − 5,760) ÷ 2 twips, then ÷ 15.
        QTest::newRow("1280 × 800") << QRect(0, 0, 1280, 800) << QPoint(323, 208);
        QTest::newRow("1920 × 1080") << QRect(0, 0, 1920, 1080) << QPoint(643, 348);
        QTest::newRow("1366 × 768") << QRect(0, 0, 1366, 768) << QPoint(366, 192);
        QTest::newRow("800 × 600") << QRect(0, 0, 800, 600) << QPoint(83, 108);
        QTest::newRow("a screen not at the origin")
            << QRect(1920, 0, 1280, 800) << QPoint(2243, 208);
    }

    void startUpPosition() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, topLeft);
        QCOMPARE(window::startUpPosition(screen), topLeft);
    }

    void opensAtTheStartUpPosition() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(m_window->pos(), window::startUpPosition(screen));
        // Right of and below the exact centre: the fixed figures are smaller than the window.
        QVERIFY(m_window->frameGeometry().center().x() > screen.center().x());
        QVERIFY(m_window->frameGeometry().center().y() > screen.center().y());
    }

    void bareLayoutHasNoBehaviour() {
        // The same window without CalculatorWindow: a mode button and a key release change nothing.
        QMainWindow bare;
        const window::WindowLayout ui = window::buildWindow(bare);
        bare.show();
        QCOMPARE(bare.windowTitle(), m_window->windowTitle());
        QCOMPARE(bare.centralWidget()->size(), QSize(693, 397));
        QTest::keyClicks(ui.baseBox, QStringLiteral("3000000"));
        QCOMPARE(ui.feeBox->text(), QStringLiteral("0"));
        QTest::mouseClick(ui.feeButton, Qt::LeftButton);
        QVERIFY(ui.feeBox->isReadOnly());
        QCOMPARE(ui.note->text(), QStringLiteral("注：已知计费基数，求其他两项。"));
    }

    void windowIconGainsItsSvgAfterTheFirstPaint() {
        // The window opens with the 16 and 32 pixel pictures, which never draw larger than 32
        // pixels; the SVG, which draws any size, comes once the first frame is painted.
        window::CalculatorWindow form;
        window::finishAfterFirstPaint(form);
        QCOMPARE(form.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
        QCOMPARE(form.windowIcon().pixmap(QSize(256, 256)).size(), QSize(32, 32));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.windowIcon().pixmap(QSize(256, 256)).size(), QSize(256, 256));
        QVERIFY(!form.windowIcon().pixmap(QSize(16, 16)).isNull());
    }

private:
    std::unique_ptr<window::CalculatorWindow> m_window;
};

VELQOR_WINDOW_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
