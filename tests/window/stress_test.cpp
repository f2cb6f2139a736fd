// Random typing and long pastes into every input: the outputs are always either empty (no
// result) or a "#,000" text, and nothing crashes.

#include "window_test.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <array>
#include <memory>

using form::ControlId;
using window::test::control;
using window::test::displayPattern;

namespace {

struct Stroke {
    Qt::Key key;
    QString text;
};

/// Characters a user may type: digits, letters, punctuation, and the full-width forms and
/// signs a Chinese input method produces.
QString typeable() {
    QString characters = QStringLiteral(
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        " .,+-&%#$()*/:;=?@[]^_{}|~'\"\\");
    for (char16_t c = u'０'; c <= u'９'; ++c) {
        characters += QChar(c);
    }
    characters += QStringView(u"＋－．，％ＥｅＤｄ＆ＨｈＯｏ。　−（）");
    return characters;
}

Stroke randomStroke(QRandomGenerator& random, const QString& characters, bool tooLong) {
    // One stroke in three deletes or moves the cursor; once the text is too long, four in five
    // delete (Backspace or Delete, one of which works wherever the cursor is). So the text
    // wanders around that length (long texts are the paste test's), and the line edit does
    // not spend the run laying out thousands of characters.
    const int pick = random.bounded(15);
    if (tooLong && pick < 12) {
        return {pick % 2 == 0 ? Qt::Key_Backspace : Qt::Key_Delete, {}};
    }
    switch (pick) {
        case 0:
        case 1:
            return {Qt::Key_Backspace, {}};
        case 2:
            return {Qt::Key_Delete, {}};
        case 3:
            return {Qt::Key_Left, {}};
        case 4:
            return {random.bounded(2) == 0 ? Qt::Key_Home : Qt::Key_End, {}};
        default:
            break;
    }
    // Half of the characters are ASCII digits, so that numbers are typed, not only noise.
    const QChar c = random.bounded(2) == 0 ? QChar(u'0' + random.bounded(10))
                                           : characters.at(random.bounded(characters.size()));
    // Printable ASCII has key codes equal to its upper-case character; the other forms come
    // from an input method, without a key code of their own.
    const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    return {key, QString(c)};
}

}  // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_window = window::test::showWindow();
        m_known = nullptr;
        m_released = false;
    }
    void cleanup() { m_window.reset(); }

    void randomKeys_data() {
        QTest::addColumn<ControlId>("target");
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("amount");
        // Around which the typed text wanders: short in the amount boxes, where random keys
        // soon type a second number, which is refused.
        QTest::addColumn<int>("length");
        QTest::newRow("Text1") << ControlId::BaseBox << ControlId::BaseButton << "" << 8;
        QTest::newRow("Text2") << ControlId::FeeBox << ControlId::FeeButton << "" << 8;
        QTest::newRow("Text3") << ControlId::GainBox << ControlId::GainButton << "" << 8;
        // A percentage is a number only while it is short and clean.
        QTest::newRow("Combo2, a fee known")
            << ControlId::MarkupField << ControlId::FeeButton << "10000" << 4;
        QTest::newRow("Combo3, an in-hand amount known")
            << ControlId::ShareField << ControlId::GainButton << "1000" << 4;
    }

    void randomKeys() {
        QFETCH(ControlId, target);
        QFETCH(ControlId, button);
        QFETCH(QString, amount);
        QFETCH(int, length);
        QWidget* input = prepare(target, button, amount);
        const QString characters = typeable();
        // Seeded by the control's name, so that each row types its own keys, the same each run.
        const QString name = QString::fromLatin1(form::control(target).name);
        QRandomGenerator random(static_cast<quint32>(qHash(name)));
        int results = 0;
        for (int i = 0; i < 10000; ++i) {
            const Stroke stroke = randomStroke(random, characters, textOf(input).size() > length);
            QTest::sendKeyEvent(QTest::Press, input, stroke.key, stroke.text, Qt::NoModifier);
            QVERIFY2(outputsAreValid(), qPrintable(describe(i, QStringLiteral("press"))));
            QTest::sendKeyEvent(QTest::Release, input, stroke.key, stroke.text, Qt::NoModifier);
            // The mode switch's "0" stays until something is typed into the known box; from
            // then on every release has calculated.
            m_released = m_released || !m_known->text().isEmpty();
            QVERIFY2(outputsAreValid(), qPrintable(describe(i, QStringLiteral("release"))));
            results += hasResult() ? 1 : 0;
        }
        // Not a run of nothing but empty boxes.
        QVERIFY(results > 100);
    }

    void pasteLongText_data() {
        QTest::addColumn<ControlId>("target");
        QTest::addColumn<ControlId>("button");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("pasted");
        const QString characters = typeable();
        QRandomGenerator random(32767);
        QString mixed;
        while (mixed.size() < 32767) {
            mixed += characters.at(random.bounded(characters.size()));
        }
        const QString nines(32767, u'9');
        const QString grouped = QStringLiteral("1,000,").repeated(5462).left(32767);
        for (const auto& [name, pasted] : {std::pair{"mixed", mixed}, std::pair{"nines", nines},
                                           std::pair{"grouped digits", grouped}}) {
            // Each box with the button that lets it take typing; the fields with any.
            const std::array<std::pair<ControlId, ControlId>, 5> targets{{
                {ControlId::BaseBox, ControlId::BaseButton},
                {ControlId::FeeBox, ControlId::FeeButton},
                {ControlId::GainBox, ControlId::GainButton},
                {ControlId::MarkupField, ControlId::BaseButton},
                {ControlId::ShareField, ControlId::BaseButton},
            }};
            for (const auto& [target, button] : targets) {
                QTest::addRow("%s into %s", name, form::control(target).name.data())
                    << target << button << "3000000" << pasted;
            }
        }
    }

    void pasteLongText() {
        QFETCH(ControlId, target);
        QFETCH(ControlId, button);
        QFETCH(QString, amount);
        QFETCH(QString, pasted);
        QWidget* input = prepare(target, button, amount);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(textOf(input), pasted);
        QVERIFY2(outputsAreValid(), qPrintable(describe(0, QStringLiteral("paste"))));
    }

private:
    static QString textOf(const QWidget* input) {
        const auto* field = qobject_cast<const QComboBox*>(input);
        return field ? field->currentText() : qobject_cast<const QLineEdit*>(input)->text();
    }

    /// Chooses the mode, types the known amount and returns the input to hammer.
    QWidget* prepare(ControlId target, ControlId button, const QString& amount) {
        QTest::mouseClick(control(*m_window, button), Qt::LeftButton);
        m_known = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!amount.isEmpty()) {
            QTest::keyClicks(m_known, amount);
            m_released = true;
        }
        return control(*m_window, target);
    }

    /// Empty or "#,000" in both output boxes; "0" only before the first key release.
    bool outputsAreValid() const {
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            const auto* box = control<QLineEdit>(*m_window, name);
            if (box == m_known) {
                continue;
            }
            const QString text = box->text();
            const bool valid = text.isEmpty() || displayPattern().match(text).hasMatch() ||
                               (!m_released && text == QLatin1String("0"));
            if (!valid) {
                return false;
            }
        }
        return true;
    }

    bool hasResult() const {
        const auto* other = control<QLineEdit>(
            *m_window, m_known == control(*m_window, ControlId::BaseBox) ? ControlId::FeeBox
                                                                         : ControlId::BaseBox);
        return !other->text().isEmpty();
    }

    QString describe(int stroke, const QString& what) const {
        QString outputs;
        for (const ControlId name : {ControlId::BaseBox, ControlId::FeeBox, ControlId::GainBox}) {
            outputs += QStringLiteral(" %1=\"%2\"")
                           .arg(QLatin1String(form::control(name).name),
                                control<QLineEdit>(*m_window, name)->text().left(80));
        }
        return QStringLiteral("after %1 %2:%3").arg(what).arg(stroke).arg(outputs);
    }

    std::unique_ptr<window::CalculatorWindow> m_window;
    QLineEdit* m_known = nullptr;
    bool m_released = false;
};

VELQOR_WINDOW_TEST_MAIN(StressTest)
#include "stress_test.moc"
