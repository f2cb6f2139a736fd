// The window at work: mode switches, live recalculation, the no-result marks and the help box.

#include "window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

using calc::InputMode;
using form::ControlId;
using window::test::control;
using window::test::retype;
using window::test::shown;

namespace {

const QColor green(0xC0, 0xFF, 0xC0);

QColor base(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::Base);
}

/// Notes the order in which a mode switch changes the amount boxes, with what the window
/// looked like at the first text change and at the last background change.
class StepRecorder : public QObject {
public:
    StepRecorder(const QMainWindow& window, const QList<ControlId>& boxes) : m_window(window) {
        for (const ControlId name : boxes) {
            auto* box = control<QLineEdit>(window, name);
            box->installEventFilter(this);
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!steps.contains(QLatin1String("text"))) {
                    framesAtFirstText = frames();
                }
                steps << QStringLiteral("text");
            });
        }
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ReadOnlyChange:  // a box that takes no typing is read only
                steps << QStringLiteral("enabled");
                break;
            case QEvent::FocusIn:
                steps << QStringLiteral("focus");
                break;
            case QEvent::PaletteChange:
                steps << QStringLiteral("background");
                noteAtLastBackground = control<QLabel>(m_window, ControlId::Note)->text();
                break;
            default:
                break;
        }
        return false;
    }

    QString frames() const {
        QString sunken;
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            sunken += control<QLineEdit>(m_window, name)->hasFrame() ? u'S' : u'F';
        }
        return sunken;
    }

    QStringList steps;
    QString framesAtFirstText;
    QString noteAtLastBackground;

private:
    const QMainWindow& m_window;
};

}  // namespace

class CalculatorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_window = window::test::showWindow(); }

    void settledFiguresLeaveTheBoxsUndoHistoryToTheHistory() {
        auto* base = control<QLineEdit>(*m_window, ControlId::BaseBox);
        base->setFocus();
        retype(base, QStringLiteral("3000000"));
        QVERIFY(base->isUndoAvailable());
        // Caret inside the figures, as a user may leave it; the keys rest, the figures settle.
        QTest::keyClick(base, Qt::Key_Left);
        QTest::keyClick(base, Qt::Key_Left, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!base->isUndoAvailable(), 3000);
        QCOMPARE(base->text(), QStringLiteral("3000000"));
        QCOMPARE(base->selectedText(), QStringLiteral("0"));
        QCOMPARE(base->cursorPosition(), 5);  // the selection runs leftwards, as it was made
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), shown("10,000"));
        QTest::keyClick(base, Qt::Key_Z, Qt::ControlModifier);  // nothing left to take back
        QCOMPARE(base->text(), QStringLiteral("3000000"));
        QTest::keyClicks(base, QStringLiteral("5"));  // typed over the selected 0
        QCOMPARE(base->text(), QStringLiteral("3000050"));
        QVERIFY(base->isUndoAvailable());
    }
    void cleanup() { m_window.reset(); }

    void selectMode_data() {
        QTest::addColumn<QList<ControlId>>("buttons");
        QTest::addColumn<ControlId>("known");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("note");
        QTest::newRow("Command2") << QList<ControlId>{ControlId::FeeButton} << ControlId::FeeBox
                                  << int(InputMode::FromFee) << "注：已知评估费，求其他两项。";
        QTest::newRow("Command3") << QList<ControlId>{ControlId::GainButton} << ControlId::GainBox
                                  << int(InputMode::FromGain) << "注：已知到手金额，求其他两项。";
        QTest::newRow("Command1 while the base is already known")
            << QList<ControlId>{ControlId::BaseButton} << ControlId::BaseBox
            << int(InputMode::FromBase) << "注：已知计费基数，求其他两项。";
        QTest::newRow("Command3, then Command1")
            << QList<ControlId>{ControlId::GainButton, ControlId::BaseButton} << ControlId::BaseBox
            << int(InputMode::FromBase) << "注：已知计费基数，求其他两项。";
        QTest::newRow("Command2 twice")
            << QList<ControlId>{ControlId::FeeButton, ControlId::FeeButton} << ControlId::FeeBox
            << int(InputMode::FromFee) << "注：已知评估费，求其他两项。";
    }

    void selectMode() {
        QFETCH(QList<ControlId>, buttons);
        QFETCH(ControlId, known);
        QFETCH(int, mode);
        QFETCH(QString, note);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        for (const ControlId button : buttons) {
            QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        }
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const auto* box = control<QLineEdit>(*m_window, name);
            const bool isKnown = known == name;
            // A box that takes no typing is read only, not disabled, so that Tab reaches it.
            QVERIFY(box->isEnabled());
            QCOMPARE(!box->isReadOnly(), isKnown);
            QCOMPARE(box->hasFrame(), isKnown);
            QCOMPARE(box->text(), isKnown ? QString() : QStringLiteral("0"));
            QCOMPARE(base(box), isKnown ? green : QGuiApplication::palette().color(QPalette::Base));
        }
        QCOMPARE(QApplication::focusWidget(), control(*m_window, known));
        QCOMPARE(control<QLabel>(*m_window, ControlId::Note)->text(), note);
        QVERIFY(m_window->inputMode() == InputMode(mode));
        // No recalculation: the fields keep their texts and the outputs stay "0".
        QCOMPARE(control<QComboBox>(*m_window, ControlId::MarkupField)->currentText(),
                 QStringLiteral("100"));
        QCOMPARE(control<QComboBox>(*m_window, ControlId::ShareField)->currentText(),
                 QStringLiteral("10"));
    }

    void selectModeRunsItsStepsInOrder() {
        StepRecorder recorder(*m_window,
                              {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox});
        QTest::mouseClick(control(*m_window, ControlId::FeeButton), Qt::LeftButton);
        // enable/disable, (look), texts, focus, backgrounds, (note)
        QStringList steps = recorder.steps;
        steps.removeDuplicates();
        QCOMPARE(steps, QStringList({"enabled", "text", "focus", "background"}));
        QCOMPARE(recorder.framesAtFirstText, QStringLiteral("FSF"));
        QCOMPARE(recorder.noteAtLastBackground, QStringLiteral("注：已知计费基数，求其他两项。"));
        QCOMPARE(control<QLabel>(*m_window, ControlId::Note)->text(),
                 QStringLiteral("注：已知评估费，求其他两项。"));
    }

    void recalculatesAfterEveryKey_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<ControlId>("known");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<ControlId>("first");
        QTest::addColumn<ControlId>("second");
        QTest::addColumn<QStringList>("firstTexts");
        QTest::addColumn<QStringList>("secondTexts");
        QTest::newRow("fee 10000")
            << ControlId::FeeButton << ControlId::FeeBox << "10000" << ControlId::BaseBox
            << ControlId::GainBox << QStringList{"001", "001", "001", "200,000", "3,000,000"}
            << QStringList{"000", "001", "010", "100", "1,000"};
        QTest::newRow("base 3000000")
            << ControlId::BaseButton << ControlId::BaseBox << "3000000" << ControlId::FeeBox
            << ControlId::GainBox
            << QStringList{"500", "500", "500", "500", "500", "1,500", "10,000"}
            << QStringList{"050", "050", "050", "050", "050", "150", "1,000"};
        QTest::newRow("in-hand amount 1000")
            << ControlId::GainButton << ControlId::GainBox << "1000" << ControlId::FeeBox
            << ControlId::BaseBox << QStringList{"010", "100", "1,000", "10,000"}
            << QStringList{"001", "001", "200,000", "3,000,000"};
        // Until a group after a comma has its three digits, the text could as well be two
        // numbers, "1,0" as "1,05000": no figures, rather than a guess.
        QTest::newRow("a base typed with commas reads whole")
            << ControlId::BaseButton << ControlId::BaseBox << "1,000,000" << ControlId::FeeBox
            << ControlId::GainBox
            << QStringList{"500", "500", "", "", "500", "500", "", "", "5,000"}
            << QStringList{"050", "050", "", "", "050", "050", "", "", "500"};
    }

    void recalculatesAfterEveryKey() {
        QFETCH(ControlId, button);
        QFETCH(ControlId, known);
        QFETCH(QString, keys);
        QFETCH(ControlId, first);
        QFETCH(ControlId, second);
        QFETCH(QStringList, firstTexts);
        QFETCH(QStringList, secondTexts);
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        QWidget* box = control(*m_window, known);
        QCOMPARE(QApplication::focusWidget(), box);
        const auto* firstBox = control<QLineEdit>(*m_window, first);
        const auto* secondBox = control<QLineEdit>(*m_window, second);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), keys.at(i).toLatin1());
            QCOMPARE(firstBox->text(), shown(firstTexts.at(i)));
            QCOMPARE(secondBox->text(), shown(secondTexts.at(i)));
        }
        QCOMPARE(control<QLineEdit>(*m_window, known)->text(), keys);
    }

    void onlyAKeyReleaseRecalculates_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("a lone Shift") << int(Qt::Key_Shift);
        QTest::newRow("Control") << int(Qt::Key_Control);
        QTest::newRow("left arrow") << int(Qt::Key_Left);
        QTest::newRow("Home") << int(Qt::Key_Home);
        QTest::newRow("End") << int(Qt::Key_End);
    }

    void onlyAKeyReleaseRecalculates() {
        QFETCH(int, key);
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        const auto* text2 = control<QLineEdit>(*m_window, ControlId::FeeBox);
        // Text the program writes itself is no edit of the user's: it waits for a key release.
        text1->setText(QStringLiteral("3000000"));
        QCOMPARE(text2->text(), QStringLiteral("0"));
        QTest::keyPress(text1, Qt::Key(key));
        QCOMPARE(text2->text(), QStringLiteral("0"));
        QTest::keyRelease(text1, Qt::Key(key));
        QCOMPARE(text2->text(), shown(QStringLiteral("10,000")));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(),
                 shown(QStringLiteral("1,000")));
    }

    void aKeyReleaseRunsThatBoxsSolver() {
        // Text1 always solves from the base, whatever the backgrounds say.
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        QTest::mouseClick(control(*m_window, ControlId::FeeButton), Qt::LeftButton);
        text1->setReadOnly(false);
        text1->setText(QStringLiteral("3000000"));
        QTest::keyClick(text1, Qt::Key_End);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 shown(QStringLiteral("10,000")));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(),
                 shown(QStringLiteral("1,000")));
    }

    void choosingFromTheListRecalculates_data() {
        QTest::addColumn<ControlId>("field");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("gain");
        // 500.5 rounds to 500 before the markup.
        QTest::newRow("markup 150") << ControlId::MarkupField << "150"
                                    << "750"
                                    << "075";
        QTest::newRow("markup 200") << ControlId::MarkupField << "200"
                                    << "1,000"
                                    << "100";
        QTest::newRow("share 30") << ControlId::ShareField << "30"
                                  << "500"
                                  << "150";
    }

    void choosingFromTheListRecalculates() {
        QFETCH(ControlId, field);
        QFETCH(QString, item);
        QFETCH(QString, fee);
        QFETCH(QString, gain);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("100100"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), QStringLiteral("500"));
        choose(field, item);
        QCOMPARE(control<QComboBox>(*m_window, field)->currentText(), item);
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(), shown(fee));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(), shown(gain));
    }

    void choosingTheItemAlreadyShownRecalculates() {
        QTest::mouseClick(control(*m_window, ControlId::FeeButton), Qt::LeftButton);
        choose(ControlId::MarkupField, QStringLiteral("100"));  // what the field shows already
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(), QStringLiteral("000"));
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::GainBox)->text(), QStringLiteral("000"));
    }

    void theOutputsAreWrittenInTheSolversOrder() {
        QTest::mouseClick(control(*m_window, ControlId::GainButton), Qt::LeftButton);
        QStringList written;
        for (const ControlId box : {ControlId::BaseBox, ControlId::FeeBox}) {
            connect(control<QLineEdit>(*m_window, box), &QLineEdit::textChanged, this,
                    [&written, box] { written << QLatin1String(form::control(box).name); });
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        // From an in-hand amount the solver works out the fee, then the base from it.
        QCOMPARE(written, (QStringList{"Text2", "Text1"}));
    }

    void aFieldChangeRightAfterAModeSwitchReadsTheEmptyBoxAsZero_data() {
        QTest::addColumn<ControlId>("button");
        QTest::newRow("base known") << ControlId::BaseButton;
        QTest::newRow("fee known") << ControlId::FeeButton;
        QTest::newRow("in-hand amount known") << ControlId::GainButton;
    }

    void aFieldChangeRightAfterAModeSwitchReadsTheEmptyBoxAsZero() {
        QFETCH(ControlId, button);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        choose(ControlId::MarkupField, QStringLiteral("150"));
        int zeros = 0;
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const QString text = control<QLineEdit>(*m_window, name)->text();
            QVERIFY2(text.isEmpty() || text == QLatin1String("000"), qPrintable(text));
            zeros += text == QLatin1String("000") ? 1 : 0;
        }
        QCOMPARE(zeros, 2);
    }

    void typingIntoAFieldRecalculatesAtEveryKey_data() {
        QTest::addColumn<bool>("toTextField");
        QTest::newRow("keys sent to the combo") << false;
        QTest::newRow("keys sent to its text field") << true;
    }

    void typingIntoAFieldRecalculatesAtEveryKey() {
        QFETCH(bool, toTextField);
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        auto* combo2 = control<QComboBox>(*m_window, ControlId::MarkupField);
        QWidget* target = toTextField ? static_cast<QWidget*>(combo2->lineEdit()) : combo2;
        const auto* text2 = control<QLineEdit>(*m_window, ControlId::FeeBox);
        const auto* text3 = control<QLineEdit>(*m_window, ControlId::GainBox);
        retype(target, QString());
        QCOMPARE(text2->text(), QString());
        const QStringList fees{"100", "1,200", "12,000"};
        const QStringList gains{"010", "120", "1,200"};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(target, "120"[i]);
            QCOMPARE(combo2->currentText(), QStringLiteral("120").left(i + 1));
            QCOMPARE(text2->text(), shown(fees.at(i)));
            QCOMPARE(text3->text(), shown(gains.at(i)));
        }
        // Enter neither adds the text to the list nor changes it.
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(combo2->count(), 3);
        QCOMPARE(combo2->currentText(), QStringLiteral("120"));
    }

    void noResult_data() {
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<ControlId>>("fields");  // the field typed into; none for the amount
        QTest::addColumn<QString>("typed");
        QTest::addColumn<ControlId>("culprit");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("fix");          // typed into the culprit to put it right
        QTest::addColumn<QStringList>("outputs");  // the two other boxes, Text1 to Text3
        QTest::newRow("markup deleted")
            << ControlId::BaseButton << "3000000" << QList<ControlId>{ControlId::MarkupField} << ""
            << ControlId::MarkupField << "请输入数字"
            << "100" << QStringList{"10,000", "1,000"};
        QTest::newRow("share with a percent sign")
            << ControlId::BaseButton << "3000000" << QList<ControlId>{ControlId::ShareField}
            << "10%" << ControlId::ShareField << "请输入数字"
            << "30" << QStringList{"10,000", "3,000"};
        QTest::newRow("markup 0 from a fee")
            << ControlId::FeeButton << "10000" << QList<ControlId>{ControlId::MarkupField} << "0"
            << ControlId::MarkupField << "加成不能为 0"
            << "100" << QStringList{"3,000,000", "1,000"};
        QTest::newRow("share 0 from an in-hand amount")
            << ControlId::GainButton << "1000" << QList<ControlId>{ControlId::ShareField} << "0"
            << ControlId::ShareField << "分成比例不能为 0"
            << "10" << QStringList{"3,000,000", "10,000"};
        QTest::newRow("base beyond a double")
            << ControlId::BaseButton << "1e400" << QList<ControlId>{} << "" << ControlId::BaseBox
            << "金额超出范围"
            << "1e4" << QStringList{"500", "050"};
    }

    void noResult() {
        QFETCH(ControlId, button);
        QFETCH(QString, amount);
        QFETCH(QList<ControlId>, fields);
        QFETCH(QString, typed);
        QFETCH(ControlId, culprit);
        QFETCH(QString, tip);
        QFETCH(QString, fix);
        QFETCH(QStringList, outputs);
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        auto* known = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(known);
        const std::optional<InputMode> mode = m_window->inputMode();
        QVERIFY(mode.has_value());
        QTest::keyClicks(known, amount);
        for (const ControlId field : fields) {
            retype(control(*m_window, field), typed);
        }
        QWidget* blamed = control(*m_window, culprit);
        const auto* blamedField = qobject_cast<QComboBox*>(blamed);

        QStringList others;
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const auto* box = control<QLineEdit>(*m_window, name);
            if (box != known) {
                others << box->text();
            }
        }
        QCOMPARE(others, QStringList({"", ""}));
        QCOMPARE(blamed->toolTip(), tip);
        QCOMPARE(known->text(), amount);  // what the user typed stays as typed
        if (blamedField) {
            QCOMPARE(blamedField->currentText(), typed);
            QCOMPARE(base(blamedField), QColor(0xFF, 0xC0, 0xC0));
            QCOMPARE(base(blamedField->lineEdit()), QColor(0xFF, 0xC0, 0xC0));
        } else {
            QCOMPARE(known->palette().color(QPalette::Active, QPalette::Text), QColor(0xC0, 0, 0));
        }
        // The known box keeps its green: the mode is still read from it.
        QCOMPARE(base(known), green);
        QVERIFY(m_window->inputMode() == mode);

        if (blamedField) {
            retype(blamed, fix);
        } else {
            retype(known, fix);
        }
        QStringList results;
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const auto* box = control<QLineEdit>(*m_window, name);
            if (box != known) {
                results << box->text();
            }
        }
        QStringList expected;
        for (const QString& output : outputs) {
            expected << shown(output);
        }
        QCOMPARE(results, expected);
        QCOMPARE(blamed->toolTip(), QString());
        QVERIFY(base(blamed) != QColor(0xFF, 0xC0, 0xC0));
        QCOMPARE(known->palette().color(QPalette::Active, QPalette::Text),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
        QCOMPARE(base(known), green);
    }

    void aModeSwitchDropsTheMarkOfTheOldAmount() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        retype(text1, QStringLiteral("1e400"));
        QCOMPARE(text1->toolTip(), QStringLiteral("金额超出范围"));
        QTest::mouseClick(control(*m_window, ControlId::FeeButton), Qt::LeftButton);
        QCOMPARE(text1->text(), QStringLiteral("0"));
        QCOMPARE(text1->toolTip(), QString());
        // No longer red: the readable grey of a box that takes no typing.
        QCOMPARE(text1->palette().color(QPalette::Active, QPalette::Text),
                 QColor(0x40, 0x40, 0x40));
    }

    void helpBox() {
        const QString host = QStringLiteral(VELQOR_HELP_HOST);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Warning;
        qsizetype buttons = 0;
        QString okText;
        QMessageBox::StandardButtons standardButtons;
        bool modal = false;
        QMenu* menu = window::test::openMenu(*m_window, "helo");
        QVERIFY(menu);
        // The box is modal: look at it and close it from inside its own event loop.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            standardButtons = box->standardButtons();
            okText = box->button(QMessageBox::Ok)->text();
            modal = box->isModal();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        window::test::clickMenuItem(*menu, "help");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title, QStringLiteral("Velqor"));
        QCOMPARE(text, QStringLiteral("使用方法详见 https://%1/index02.html").arg(host));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, 1);
        QCOMPARE(standardButtons, QMessageBox::Ok);
        QCOMPARE(okText, QStringLiteral("确定"));  // Qt's own texts speak Chinese too
        QVERIFY(modal);
        // Closing it changes nothing.
        QVERIFY(m_window->isVisible());
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::BaseBox)->text(), QStringLiteral("0"));
    }

    void theKeysComeBackToTheCalculatorAfterItsDialogs() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        text1->setFocus();
        QTest::keyClicks(text1, QStringLiteral("3000000"));
        // 计算单… and 历史记录… opened and closed again in quick succession, twice over.
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
            QTRY_VERIFY(QApplication::activeModalWidget());
            QTRY_COMPARE(QApplication::activeWindow(), QApplication::activeModalWidget());
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTRY_COMPARE(QApplication::focusWidget(), text1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
            QTRY_VERIFY(QApplication::activeWindow() != nullptr &&
                        QApplication::activeWindow() != m_window.get());
            QApplication::activeWindow()->close();
            QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
            QTRY_COMPARE(QApplication::focusWidget(), text1);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(text1->text(), QStringLiteral("30000005"));
    }

    void escapeAndCtrlPInOneBurstLeaveTheStatementActive() {
        QTest::keyClicks(control<QLineEdit>(*m_window, ControlId::BaseBox),
                         QStringLiteral("3000000"));
        QTest::keyClick(m_window.get(), Qt::Key_H, Qt::ControlModifier);
        QWidget* history = control<QWidget>(*m_window, "history");
        QTRY_VERIFY(history->isActiveWindow());
        // Escape gives the keyboard back to the calculator once the history has gone; Ctrl+P
        // comes before that, and the statement it opens keeps the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* statement = QApplication::activeModalWidget();
        QTest::qWait(200);  // everything queued has run
        QCOMPARE(QApplication::activeWindow(), statement);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->window(), statement);
        QTest::keyClick(statement, Qt::Key_Escape);
        QTRY_VERIFY(!statement->isVisible());
    }

    void theShortTipStaysItsTimeThenLeaves() {
        // Ctrl+Shift+C with nothing to copy says so below the boxes, for shortTipMs: the
        // release of the keys does not take it away.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window->windowHandle(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        auto* tip = control<QLabel>(*m_window, "shortTip");
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->text(), QStringLiteral("没有可复制的结果"));
        const QWidget* lowest = control<QWidget>(*m_window, ControlId::GainBox);
        QCOMPARE(tip->pos(), lowest->mapToGlobal(QPoint(0, lowest->height())));
        QTest::qWait(form::shortTipMs - 700);
        QVERIFY(tip->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 2000);
    }

    void knownBoxEditMenuIsChinese() {
        auto* text1 = control<QLineEdit>(*m_window, ControlId::BaseBox);
        std::unique_ptr<QMenu> menu(text1->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        QVERIFY2(texts.contains(QStringLiteral("全选\tCtrl+A")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("Select All\tCtrl+A")),
                 qPrintable(texts.join(u'|')));
    }

    void notationFollowsTheLocale() {
        // Run once more under a locale with other separators (see CMakeLists.txt).
        const QLocale locale = QLocale::system();
        QTest::keyClicks(control(*m_window, ControlId::BaseBox), QStringLiteral("3000000"));
        const QString group = locale.groupSeparator();
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 QStringLiteral("10") + group + QStringLiteral("000"));
        retype(control(*m_window, ControlId::MarkupField),
               QStringLiteral("12") + locale.decimalPoint() + u'5');
        QCOMPARE(control<QLineEdit>(*m_window, ControlId::FeeBox)->text(),
                 QStringLiteral("1") + group + QStringLiteral("250"));
    }

private:
    /// Chooses an item of a percentage field from its drop-down list with the mouse.
    void choose(ControlId field, const QString& item) {
        auto* combo = control<QComboBox>(*m_window, field);
        const int index = combo->findText(item);
        QVERIFY(index >= 0);
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 6, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect cell = list->visualRect(list->model()->index(index, 0));
        // Qt drops a move to where the pointer already is, so come from the list's corner.
        QTest::mouseMove(list->viewport(), QPoint(1, 1));
        QTest::mouseMove(list->viewport(), cell.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(!list->isVisible());
    }

    std::unique_ptr<window::CalculatorWindow> m_window;
};

VELQOR_WINDOW_TEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
