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

using velqor::test::control;
using velqor::test::retype;

using velqor::test::setAccessibilityActive;

namespace {

/// What the clipboard holds before a test: anything copied replaces it.
const QString untouched = QStringLiteral("untouched");

/// One accessibility event as a screen reader's bridge would get it.
struct Announcement {
    // Kept as an address to compare with a live box and not read through, because the event may
    // concern an object that is gone by the time the list is searched.
    const QObject* object;
    QAccessible::Event type;
    QString text;  ///< the text a text event inserts
};

// The update handler is a bare function pointer with no room for a context, so the list it writes
// to has to be reachable without one. As a local static it is built at first use and then shared
// by the tests; cleanup() empties it.
QList<Announcement>& announcements() {
    static QList<Announcement> list;
    return list;
}

// Installed with QAccessible::installUpdateHandler, it also gets events of widgets other than the
// amount boxes. The event lives no longer than the call, so what a test needs is copied out of it.
void record(QAccessibleEvent* event) {
    QString text;
    // The type tells which class the event really is, and so which static_cast is valid. Other
    // events are recorded with an empty text.
    if (event->type() == QAccessible::TextUpdated) {
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::TextInserted) {
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    }
    announcements().append({event->object(), event->type(), text});
}

// Reads the description through the accessible interface, the way a screen reader's bridge does,
// and not from a property of the widget. The widget must exist: for null there is no interface to
// ask.
QString description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

}  // namespace

// Much of what the tests touch outlives a window: the clipboard, the tooltip, an open popup, the
// accessibility state and its handler belong to the process. init() and cleanup() therefore bring
// them to a known state around every row, and enter() is the shared way from an empty known box to
// a finished calculation.
class Form1WorkingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_form = velqor::test::showForm1();
        // A test that expects no copy looks for this text afterwards, and one that expects a copy
        // cannot pass on what an earlier row left behind.
        QGuiApplication::clipboard()->setText(untouched);
    }

    // Runs after a failed row too, where a tooltip or a menu may still be up. The tooltip has to
    // be gone before the next row, which may check that none is visible.
    void cleanup() {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());  // it hides after a short delay
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        // Whether accessibility is active holds for the whole process. The test of a reader that
        // starts listening later needs it off at its beginning, so it is switched off after any
        // row that turned it on.
        if (QAccessible::isActive()) {
            QVERIFY(setAccessibilityActive(false));
        }
        // Null takes record() out again, and the list is emptied while the boxes it points to
        // still exist; the window goes last.
        QAccessible::installUpdateHandler(nullptr);
        announcements().clear();
        m_form.reset();
    }

    // Each row gives the button, the known amount, markup and share, and then the complete text,
    // one string per line: the way from the known amount to the last result, an empty line, and
    // the three amounts in capital numerals. That closing block keeps the order base, fee, in-hand
    // amount even where the calculation above it runs the other way.
    void workingText_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("known");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QStringList>("expected");
        const QString none = QStringLiteral("零元整");

        // The negative base is kept in its own lines, with 负 before the numerals, while the fee
        // and what follows from it are 0.
        QTest::newRow("base, band 1: a negative base costs nothing")
            << "Command1"
            << "-5"
            << "100"
            << "10"
            << QStringList{"计费基数：-5 元",
                           "第 1 档（0 元及以下）：不收费",
                           "标准收费取整到元：0 元",
                           "加成 100%：0 × 100% = 0 元",
                           "司法评估费：0 元",
                           "分成比例 10%：0 × 10% = 0 元",
                           "到手金额：0 元",
                           "",
                           "计费基数（大写）：负伍元整",
                           "司法评估费（大写）：" + none,
                           "到手金额（大写）：" + none};
        // 500 is also what band 3 charges at its lower edge, 100,000 × 0.5%, so the fee does not
        // jump between the bands.
        QTest::newRow("base, band 2: the minimum fee")
            << "Command1"
            << "50000"
            << "100"
            << "10"
            << QStringList{"计费基数：50,000 元",
                           "第 2 档（10 万元以下）：最低收费 500 元",
                           "标准收费取整到元：500 元",
                           "加成 100%：500 × 100% = 500 元",
                           "司法评估费：500 元",
                           "分成比例 10%：500 × 10% = 50 元",
                           "到手金额：50 元",
                           "",
                           "计费基数（大写）：伍万元整",
                           "司法评估费（大写）：伍佰元整",
                           "到手金额（大写）：伍拾元整"};
        // 500.5 lies halfway and goes to the even 500; rounding halves up would give 501 here. The
        // markup then works on the rounded 500.
        QTest::newRow("base, band 3: 500.5 rounds to even before the markup")
            << "Command1"
            << "100100"
            << "100"
            << "10"
            << QStringList{"计费基数：100,100 元",
                           "第 3 档（10 万元以上至 100 万元）：100,100 × 0.5% = 500.5 元",
                           "标准收费取整到元：500.5 → 500 元",
                           "加成 100%：500 × 100% = 500 元",
                           "司法评估费：500 元",
                           "分成比例 10%：500 × 10% = 50 元",
                           "到手金额：50 元",
                           "",
                           "计费基数（大写）：壹拾万零壹佰元整",
                           "司法评估费（大写）：伍佰元整",
                           "到手金额（大写）：伍拾元整"};
        // Two different roundings meet here. The standard fee is rounded before the markup, but
        // 751.5 is rounded just for its box: the share is taken from 751.5 and gives 225.45, where
        // 752 would give 225.6. The capitals differ in the same way: the fee is written as the
        // rounded 752, the in-hand amount with its 45 cents.
        QTest::newRow("base, band 3: the fee and the in-hand amount rounded for their boxes")
            << "Command1"
            << "100200"
            << "150"
            << "30"
            << QStringList{"计费基数：100,200 元",
                           "第 3 档（10 万元以上至 100 万元）：100,200 × 0.5% = 501 元",
                           "标准收费取整到元：501 元",
                           "加成 150%：501 × 150% = 751.5 元",
                           "司法评估费取整到元：751.5 → 752 元",
                           "分成比例 30%：751.5 × 30% = 225.45 元",
                           "到手金额取整到元：225.45 → 225 元",
                           "",
                           "计费基数（大写）：壹拾万零贰佰元整",
                           "司法评估费（大写）：柒佰伍拾贰元整",
                           "到手金额（大写）：贰佰贰拾伍元肆角伍分"};
        // 3,000,000 × 0.25% is 7,500, and 2,500 on top makes 10,000. The added amount joins the
        // bands: at 1,000,000 both this formula and band 3's plain 0.5% give 5,000.
        QTest::newRow("base, band 4")
            << "Command1"
            << "3000000"
            << "100"
            << "10"
            << QStringList{
                   "计费基数：3,000,000 元",
                   "第 4 档（100 万元以上至 1,000 万元）：3,000,000 × 0.25% + 2,500 = 10,000 元",
                   "标准收费取整到元：10,000 元",
                   "加成 100%：10,000 × 100% = 10,000 元",
                   "司法评估费：10,000 元",
                   "分成比例 10%：10,000 × 10% = 1,000 元",
                   "到手金额：1,000 元",
                   "",
                   "计费基数（大写）：叁佰万元整",
                   "司法评估费（大写）：壹万元整",
                   "到手金额（大写）：壹仟元整"};
        // The band's line is split in the source for its length. The two literals join into one
        // entry of the list, so no comma may go between them.
        QTest::newRow("base, band 5")
            << "Command1"
            << "20000000"
            << "100"
            << "10"
            << QStringList{"计费基数：20,000,000 元",
                           "第 5 档（1,000 万元以上至 5,000 万元）：20,000,000 × 0.12% + 15,500 "
                           "= 39,500 元",
                           "标准收费取整到元：39,500 元",
                           "加成 100%：39,500 × 100% = 39,500 元",
                           "司法评估费：39,500 元",
                           "分成比例 10%：39,500 × 10% = 3,950 元",
                           "到手金额：3,950 元",
                           "",
                           "计费基数（大写）：贰仟万元整",
                           "司法评估费（大写）：叁万玖仟伍佰元整",
                           "到手金额（大写）：叁仟玖佰伍拾元整"};
        // 80,000,000 × 0.04% is 32,000, and 55,500 makes 87,500. At the lower edge of 50,000,000
        // the formula gives 20,000 + 55,500 = 75,500, as band 5 does with 60,000 + 15,500.
        QTest::newRow("base, band 6")
            << "Command1"
            << "80000000"
            << "100"
            << "10"
            << QStringList{
                   "计费基数：80,000,000 元",
                   "第 6 档（5,000 万元以上至 1 亿元）：80,000,000 × 0.04% + 55,500 = 87,500 元",
                   "标准收费取整到元：87,500 元",
                   "加成 100%：87,500 × 100% = 87,500 元",
                   "司法评估费：87,500 元",
                   "分成比例 10%：87,500 × 10% = 8,750 元",
                   "到手金额：8,750 元",
                   "",
                   "计费基数（大写）：捌仟万元整",
                   "司法评估费（大写）：捌万柒仟伍佰元整",
                   "到手金额（大写）：捌仟柒佰伍拾元整"};
        // The last band has no upper edge, so its 0.01% also serves the far larger base of the
        // next row.
        QTest::newRow("base, band 7")
            << "Command1"
            << "200000000"
            << "100"
            << "10"
            << QStringList{"计费基数：200,000,000 元",
                           "第 7 档（1 亿元以上）：200,000,000 × 0.01% + 85,500 = 105,500 元",
                           "标准收费取整到元：105,500 元",
                           "加成 100%：105,500 × 100% = 105,500 元",
                           "司法评估费：105,500 元",
                           "分成比例 10%：105,500 × 10% = 10,550 元",
                           "到手金额：10,550 元",
                           "",
                           "计费基数（大写）：贰亿元整",
                           "司法评估费（大写）：壹拾万伍仟伍佰元整",
                           "到手金额（大写）：壹万零伍佰伍拾元整"};
        // The exponent form is read as a number and written out in full. The limit of the capital
        // numerals is met by one amount at a time: the base gets a sentence in their place, while
        // the fee of 10,000,000,085,500 and the in-hand amount are still written.
        QTest::newRow("base, band 7: a base too large for the capital numerals")
            << "Command1"
            << "1e17"
            << "100"
            << "10"
            << QStringList{"计费基数：100,000,000,000,000,000 元",
                           "第 7 档（1 亿元以上）：100,000,000,000,000,000 × 0.01% + 85,500 = "
                           "10,000,000,085,500 元",
                           "标准收费取整到元：10,000,000,085,500 元",
                           "加成 100%：10,000,000,085,500 × 100% = 10,000,000,085,500 元",
                           "司法评估费：10,000,000,085,500 元",
                           "分成比例 10%：10,000,000,085,500 × 10% = 1,000,000,008,550 元",
                           "到手金额：1,000,000,008,550 元",
                           "",
                           "计费基数（大写）：金额过大，无法用大写书写",
                           "司法评估费（大写）：壹拾万亿零捌万伍仟伍佰元整",
                           "到手金额（大写）：壹万亿零捌仟伍佰伍拾元整"};

        QTest::newRow("fee, band 1")
            << "Command2"
            << "0"
            << "100"
            << "10"
            << QStringList{"司法评估费：0 元",
                           "加成 100%：0 ÷ 100% = 0 元",
                           "第 1 档（0 元及以下；标准收费 0 元及以下）：计费基数按 0 元计",
                           "计费基数：0 元",
                           "分成比例 10%：0 × 10% = 0 元",
                           "到手金额：0 元",
                           "",
                           "计费基数（大写）：" + none,
                           "司法评估费（大写）：" + none,
                           "到手金额（大写）：" + none};
        // The bases of this band share the fee of 500, so a fee cannot tell which it was, and 1
        // stands for them. 300 ÷ 200% is 150, which is at most 500. The in-hand amount comes from
        // the typed fee, 300 × 10%, and not from the minimum.
        QTest::newRow("fee, band 2: any fee up to the minimum comes from a base of 1")
            << "Command2"
            << "300"
            << "200"
            << "10"
            << QStringList{"司法评估费：300 元",
                           "加成 200%：300 ÷ 200% = 150 元",
                           "第 2 档（10 万元以下；标准收费 500 元以下）：计费基数按 1 元计",
                           "计费基数：1 元",
                           "分成比例 10%：300 × 10% = 30 元",
                           "到手金额：30 元",
                           "",
                           "计费基数（大写）：壹元整",
                           "司法评估费（大写）：叁佰元整",
                           "到手金额（大写）：叁拾元整"};
        // The standard fee of 5,000 lies exactly on the edge and still belongs to band 3. Band 4
        // would lead to the same base: (5,000 − 2,500) ÷ 0.25% = 1,000,000.
        QTest::newRow("fee, band 3")
            << "Command2"
            << "10000"
            << "200"
            << "10"
            << QStringList{"司法评估费：10,000 元",
                           "加成 200%：10,000 ÷ 200% = 5,000 元",
                           "第 3 档（10 万元以上至 100 万元；标准收费 500 元以上至 5,000 元）："
                           "5,000 ÷ 0.5% = 1,000,000 元",
                           "计费基数：1,000,000 元",
                           "分成比例 10%：10,000 × 10% = 1,000 元",
                           "到手金额：1,000 元",
                           "",
                           "计费基数（大写）：壹佰万元整",
                           "司法评估费（大写）：壹万元整",
                           "到手金额（大写）：壹仟元整"};
        // The text shows 6,666.67, but the calculation goes on with the unrounded quotient and
        // marks the shortened figures with ≈. With 6,666.67 itself the base would come out as
        // 1,666,668 and not 1,666,667.
        QTest::newRow("fee, band 4: figures with a tail quoted to the cent")
            << "Command2"
            << "10000"
            << "150"
            << "10"
            << QStringList{"司法评估费：10,000 元",
                           "加成 150%：10,000 ÷ 150% ≈ 6,666.67 元",
                           "第 4 档（100 万元以上至 1,000 万元；标准收费 5,000 元以上至 "
                           "27,500 元）：(6,666.67 − 2,500) ÷ 0.25% ≈ 1,666,666.67 元",
                           "计费基数取整到元：1,666,666.67 → 1,666,667 元",
                           "分成比例 10%：10,000 × 10% = 1,000 元",
                           "到手金额：1,000 元",
                           "",
                           "计费基数（大写）：壹佰陆拾陆万陆仟陆佰陆拾柒元整",
                           "司法评估费（大写）：壹万元整",
                           "到手金额（大写）：壹仟元整"};
        // The reverse of the base row for band 5: taking off 15,500 leaves 24,000, and 24,000 ÷
        // 0.12% leads back to 20,000,000.
        QTest::newRow("fee, band 5")
            << "Command2"
            << "39500"
            << "100"
            << "10"
            << QStringList{"司法评估费：39,500 元",
                           "加成 100%：39,500 ÷ 100% = 39,500 元",
                           "第 5 档（1,000 万元以上至 5,000 万元；标准收费 27,500 元以上至 "
                           "75,500 元）：(39,500 − 15,500) ÷ 0.12% = 20,000,000 元",
                           "计费基数：20,000,000 元",
                           "分成比例 10%：39,500 × 10% = 3,950 元",
                           "到手金额：3,950 元",
                           "",
                           "计费基数（大写）：贰仟万元整",
                           "司法评估费（大写）：叁万玖仟伍佰元整",
                           "到手金额（大写）：叁仟玖佰伍拾元整"};
        QTest::newRow("fee, band 6")
            << "Command2"
            << "87500"
            << "100"
            << "10"
            << QStringList{"司法评估费：87,500 元",
                           "加成 100%：87,500 ÷ 100% = 87,500 元",
                           "第 6 档（5,000 万元以上至 1 亿元；标准收费 75,500 元以上至 95,500 "
                           "元）：(87,500 − 55,500) ÷ 0.04% = 80,000,000 元",
                           "计费基数：80,000,000 元",
                           "分成比例 10%：87,500 × 10% = 8,750 元",
                           "到手金额：8,750 元",
                           "",
                           "计费基数（大写）：捌仟万元整",
                           "司法评估费（大写）：捌万柒仟伍佰元整",
                           "到手金额（大写）：捌仟柒佰伍拾元整"};
        // 105,500 less 85,500 is 20,000, and dividing by 0.01% gives the 200,000,000 of the base
        // row for band 7.
        QTest::newRow("fee, band 7")
            << "Command2"
            << "105500"
            << "100"
            << "10"
            << QStringList{"司法评估费：105,500 元",
                           "加成 100%：105,500 ÷ 100% = 105,500 元",
                           "第 7 档（1 亿元以上；标准收费 95,500 元以上）：(105,500 − 85,500) ÷ "
                           "0.01% = 200,000,000 元",
                           "计费基数：200,000,000 元",
                           "分成比例 10%：105,500 × 10% = 10,550 元",
                           "到手金额：10,550 元",
                           "",
                           "计费基数（大写）：贰亿元整",
                           "司法评估费（大写）：壹拾万伍仟伍佰元整",
                           "到手金额（大写）：壹万零伍佰伍拾元整"};

        // Here the way is share, fee, markup, base. The 200 is both the fee and, at 100%, the
        // standard fee; it is below the minimum, so the base is taken as 1.
        QTest::newRow("in-hand amount, band 2")
            << "Command3"
            << "20"
            << "100"
            << "10"
            << QStringList{"到手金额：20 元",
                           "分成比例 10%：20 ÷ 10% = 200 元",
                           "司法评估费：200 元",
                           "加成 100%：200 ÷ 100% = 200 元",
                           "第 2 档（10 万元以下；标准收费 500 元以下）：计费基数按 1 元计",
                           "计费基数：1 元",
                           "",
                           "计费基数（大写）：壹元整",
                           "司法评估费（大写）：贰佰元整",
                           "到手金额（大写）：贰拾元整"};
        // 1,001 ÷ 30% has no exact value in cents. The box shows 3,337, yet the base is worked out
        // from the unrounded quotient; from 3,337 it would be 667,400 and not 667,333. In capitals
        // such a fee is given to the cent with 约 before it, unlike the rounded 752 of the base row
        // with a 150% markup.
        QTest::newRow("in-hand amount, band 3: the fee shown rounded, worked on unrounded")
            << "Command3"
            << "1001"
            << "100"
            << "30"
            << QStringList{"到手金额：1,001 元",
                           "分成比例 30%：1,001 ÷ 30% ≈ 3,336.67 元",
                           "司法评估费取整到元：3,336.67 → 3,337 元",
                           "加成 100%：3,336.67 ÷ 100% ≈ 3,336.67 元",
                           "第 3 档（10 万元以上至 100 万元；标准收费 500 元以上至 5,000 元）："
                           "3,336.67 ÷ 0.5% ≈ 667,333.33 元",
                           "计费基数取整到元：667,333.33 → 667,333 元",
                           "",
                           "计费基数（大写）：陆拾陆万柒仟叁佰叁拾叁元整",
                           "司法评估费（大写）：约叁仟叁佰叁拾陆元陆角柒分",
                           "到手金额（大写）：壹仟零壹元整"};
        // Dividing 1,000 by 10% gives the fee of 10,000, from where the steps and the base are
        // those of the band 4 row that starts from the fee.
        QTest::newRow("in-hand amount, band 4")
            << "Command3"
            << "1000"
            << "150"
            << "10"
            << QStringList{"到手金额：1,000 元",
                           "分成比例 10%：1,000 ÷ 10% = 10,000 元",
                           "司法评估费：10,000 元",
                           "加成 150%：10,000 ÷ 150% ≈ 6,666.67 元",
                           "第 4 档（100 万元以上至 1,000 万元；标准收费 5,000 元以上至 "
                           "27,500 元）：(6,666.67 − 2,500) ÷ 0.25% ≈ 1,666,666.67 元",
                           "计费基数取整到元：1,666,666.67 → 1,666,667 元",
                           "",
                           "计费基数（大写）：壹佰陆拾陆万陆仟陆佰陆拾柒元整",
                           "司法评估费（大写）：壹万元整",
                           "到手金额（大写）：壹仟元整"};
    }

    void workingText() {
        QFETCH(QString, button);
        QFETCH(QString, known);
        QFETCH(QString, markup);
        QFETCH(QString, share);
        QFETCH(QStringList, expected);
        enter(button, known, markup, share);
        // Compared line by line, so a failure names the first index that differs. split() keeps
        // the empty line before the capitals, which must be in the expected list too.
        QCOMPARE(m_form->workingTip().split(u'\n'), expected);
    }

    // "Disabled" in the row names means read only: after Command1 the fee and the in-hand boxes
    // are results, after Command2 the base is one. Both kinds of box must show the tooltip.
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
        auto* hovered = control<QLineEdit>(*m_form, box.toLatin1().constData());
        const QString working = m_form->workingTip();
        // Guards the comparison at the end: the working is not empty and holds the typed 10,000,
        // whether that is the base or the fee.
        QVERIFY(working.contains(QStringLiteral("（大写）：壹万元整")));
        // The pointer moves onto the box and rests there, as a user's would.
        QWindow* window = m_form->windowHandle();
        // A first stop in the corner makes the second call a real movement onto the box. Were the
        // pointer already resting there, it might bring no new move event and no tooltip.
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, hovered->mapTo(m_form.get(), hovered->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), working);
    }

    // A tooltip holds the text it was opened with. This test keeps one up while the amount changes
    // under it and checks that it is taken down, since the pointer does not move away to end it.
    void tooltipGoesWhenTheFiguresChange() {
        enter(QStringLiteral("Command1"), QStringLiteral("30000"), QStringLiteral("100"),
              QStringLiteral("10"));
        auto* fee = control<QLineEdit>(*m_form, "Text2");
        QWindow* window = m_form->windowHandle();
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, fee->mapTo(m_form.get(), fee->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("30,000")));
        // Two more digits, the pointer still resting: the tip of 30,000 does not stay up beside
        // the figures of 3,000,000.
        QTest::keyClicks(control(*m_form, "Text1"), QStringLiteral("00"));
        // The added 00 makes 30000 into 3000000, and the new fee is in its box at once; the
        // tooltip is given time to fade.
        QCOMPARE(fee->text(), velqor::test::shown(QStringLiteral("10,000")));
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(m_form->workingTip().contains(QStringLiteral("3,000,000")));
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
        // 1e400 is beyond what a double can hold, about 1.8e308. The box explains that by its own
        // tooltip, while the working is empty.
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
            retype(control(*m_form, field.toLatin1().constData()), typed);
        }
        if (!button.isEmpty()) {
            QTest::mouseClick(control(*m_form, button.toLatin1().constData()), Qt::LeftButton);
        }
        const QString expected = tip == QLatin1String("working") ? m_form->workingTip() : tip;
        // The working is empty in every row but the first, the out-of-range one included: its
        // tooltip comes from the box.
        QCOMPARE(m_form->workingTip().isEmpty(), tip != QLatin1String("working"));
        // A help event at the box, sent where the toolkit sends it: to the box under the
        // pointer, from which it travels up to the client area when the box has no tip.
        auto* target = control<QLineEdit>(*m_form, box.toLatin1().constData());
        const QPoint centre = target->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, target->mapToGlobal(centre));
        // Sending the event by hand skips the toolkit's delay, so the result can be checked at
        // once, also in the rows where no tooltip may appear and waiting would prove little.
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
        // The fee of 10,000 leads back to a base of 3,000,000, copied without the separators that
        // the box shows.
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
        auto* clicked = control<QLineEdit>(*m_form, box.toLatin1().constData());
        QMenu* menu = openContextMenu(clicked);
        QVERIFY(menu);
        // The known box keeps Qt's own edit menu, with the copies added after it.
        const bool typed = !clicked->isReadOnly();
        // Qt gives the edit menu of a line edit the name qt_edit_menu, so the name tells whether
        // the box kept its own menu or opened the window's copyMenu.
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
        // The window's items must be the last ones, in this order. On a read-only box they are
        // also the whole menu, which the next line checks: there the sizes are equal, while on the
        // known box Qt's own items come before them.
        QCOMPARE(names.mid(names.size() - ours.size()), ours);
        QCOMPARE(names.size() > ours.size(), typed);
        auto* item = menu->findChild<QAction*>(action);
        QVERIFY(item);
        QCOMPARE(item->text(), itemTexts().value(action));
        QVERIFY(item->isEnabled());
        velqor::test::clickMenuItem(*menu, action.toLatin1().constData());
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
        auto* clicked = control<QLineEdit>(*m_form, box.toLatin1().constData());
        // Qt's Copy acts on the selection and is disabled without one, so the whole text is
        // selected before the menu opens.
        QTest::keyClick(clicked, Qt::Key_A, Qt::ControlModifier);
        QMenu* menu = openContextMenu(clicked);
        QVERIFY(menu);
        QList<QAction*> copies;
        for (QAction* each : menu->actions()) {
            // Told apart by name and not by caption, because 复制数字 and 复制全部 also begin with 复制 and
            // would be counted.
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
        // Qt copies the characters as typed: -2,000 keeps its separator here, while 复制数字 makes it
        // -2000.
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
        // Command2 makes Text2 the known box, so Text3 is still a result box, with the three items
        // disabled.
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
            retype(control(*m_form, field.toLatin1().constData()), typed);
        }
        if (!button.isEmpty()) {
            QTest::mouseClick(control(*m_form, button.toLatin1().constData()), Qt::LeftButton);
        }
        QMenu* menu = openContextMenu(control<QLineEdit>(*m_form, box.toLatin1().constData()));
        QVERIFY(menu);
        // Read after the field or the mode has changed, since a mode switch alters which box takes
        // typing.
        const bool known = !control<QLineEdit>(*m_form, box.toLatin1().constData())->isReadOnly();
        for (const char* name : {"copy", "copyDigits", "copyAll"}) {
            auto* item = menu->findChild<QAction*>(QString::fromLatin1(name));
            // std::string_view makes this a comparison of characters; two const char pointers
            // would be compared by address.
            if (known && name == std::string_view("copy")) {
                QVERIFY(!item);  // the known box has Qt's own 复制 for its selection
                continue;
            }
            QVERIFY(item);
            QVERIFY(!item->isEnabled());
        }
        // A click on a disabled item neither copies nor closes the menu, so the menu is closed by
        // hand before the shortcut is tried; an open popup would take the keys.
        velqor::test::clickMenuItem(*menu, "copyAll");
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
        // These inputs give a fee of 751.5 and an in-hand amount of 225.45, so the copied 752 and
        // 225 show that the text takes the figures of the boxes and not those behind them.
        enter(QStringLiteral("Command1"), QStringLiteral("100200"), QStringLiteral("150"),
              QStringLiteral("30"));
        QWidget* widget = control(*m_form, focus.toLatin1().constData());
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
        QTest::mouseClick(control(*m_form, button.toLatin1().constData()), Qt::LeftButton);
        // The keys before the last go in before anyone listens, so the recorded events belong to
        // one recalculation: 300000 is in the box, and the final 0 makes it 3000000.
        QTest::keyClicks(QApplication::focusWidget(), keys.chopped(1));
        QAccessible::installUpdateHandler(record);
        QVERIFY(setAccessibilityActive(true));
        // Switching accessibility on may raise events of its own, and these are thrown away.
        announcements().clear();
        QTest::keyClicks(QApplication::focusWidget(), keys.right(1));
        for (const auto& [name, text] :
             {std::pair{first, firstText}, std::pair{second, secondText}}) {
            const QObject* box = control(*m_form, name.toLatin1().constData());
            // Other events and their order do not matter, but a single TextUpdated for the box
            // must carry the complete new text. An announcement in pieces would not do: for 10,000
            // the event's inserted text has to be 10,000, separators included.
            const bool announced = std::any_of(
                announcements().cbegin(), announcements().cend(), [&](const Announcement& a) {
                    return a.object == box && a.type == QAccessible::TextUpdated &&
                           a.text == velqor::test::shown(text);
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
        // 1,001 ÷ 10% is 10,010, and (10,010 − 2,500) ÷ 0.25% is 3,004,000, hence 叁佰万肆仟元整 for the
        // base.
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
        // Accessibility comes on before the typing, so the descriptions are those written in the
        // course of a recalculation; the next test covers the other order.
        QVERIFY(setAccessibilityActive(true));
        enter(button, known, QStringLiteral("100"), QStringLiteral("10"));
        QCOMPARE(amountDescriptions(), descriptions);
    }

    void descriptionsAreWrittenWhenAScreenReaderStartsListening() {
        enter(QStringLiteral("Command1"), QStringLiteral("3000000"), QStringLiteral("100"),
              QStringLiteral("10"));
        // While no screen reader listens the descriptions stay empty. The figures are already
        // there, so the texts that appear after the switch can come from nothing but the switch
        // itself.
        QCOMPARE(amountDescriptions(), QStringList({"", "", ""}));
        QVERIFY(setAccessibilityActive(true));
        QCOMPARE(amountDescriptions(), QStringList({"叁佰万元整", "壹万元整", "壹仟元整"}));
    }

    // The list has a fourth entry for the field that is to blame. For an out-of-range base that is
    // Text1 again, so its reason stands in the list twice; for a deleted markup it is Combo2, and
    // the amount boxes have nothing to say.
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
        retype(control(*m_form, field.toLatin1().constData()), typed);
        QStringList described = amountDescriptions();
        described << description(control(*m_form, culprit.toLatin1().constData()));
        QCOMPARE(described, descriptions);
    }

    // An empty button leaves the window as it starts, with the base as the known amount. Over the
    // three rows each box is a result twice and the known one once.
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
            QTest::mouseClick(control(*m_form, button.toLatin1().constData()), Qt::LeftButton);
        }
        const QColor darkGrey(0x40, 0x40, 0x40);
        for (const QString& name : disabled) {
            auto* box = control<QLineEdit>(*m_form, name.toLatin1().constData());
            // Read only rather than disabled, so that Tab reaches it; it looks as if disabled.
            QVERIFY(box->isReadOnly());
            // A palette has separate colours for its three groups. As the box is read only and not
            // disabled, Qt draws it from the active or the inactive group, so checking the
            // disabled one alone would miss the colour on the screen.
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Text), darkGrey);
            QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), darkGrey);
            QCOMPARE(box->palette().color(QPalette::Inactive, QPalette::Text), darkGrey);
            // Still drawn as a box that takes no typing: the window background, not green.
            QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base),
                     QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
            // A frame may be drawn darker than the text and would then be what the search below
            // finds, so framed boxes are left to the palette checks.
            if (!box->hasFrame()) {
                // Flat, so the darkest pixels are the figure's: they are painted in that grey.
                const QImage image = box->grab().toImage();
                int darkest = 255;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        darkest = std::min(darkest, qGray(image.pixel(x, y)));
                    }
                }
                // Smoothing at the edges of thin strokes can keep a pixel from reaching the full
                // colour, hence the margin: 56 to 72 passes around 0x40, which is 64. Black
                // figures give 0 and fail, and so does a clearly paler grey.
                QVERIFY2(std::abs(darkest - 0x40) <= 8, qPrintable(QString::number(darkest)));
            }
        }
        // The box that takes typing keeps the usual text colour, wherever the focus is (at
        // start-up it is in Combo2).
        int enabled = 0;
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            auto* box = control<QLineEdit>(*m_form, name);
            if (!box->isReadOnly()) {
                ++enabled;
                QVERIFY(!disabled.contains(QLatin1String(name)));
                QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                         QGuiApplication::palette().color(QPalette::Active, QPalette::Text));
            }
        }
        // Exactly one box must take typing; without the count the loop would also pass with none,
        // having compared nothing.
        QCOMPARE(enabled, 1);
    }

private:
    /// Chooses the known amount with its button, types it key by key, then the fields.
    void enter(const QString& button, const QString& known, const QString& markup,
               const QString& share) {
        // The click empties the known box and gives it the focus, so the keys go to the focus
        // widget and make up its whole text.
        QTest::mouseClick(control(*m_form, button.toLatin1().constData()), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), known);
        // 100 and 10 are taken to be in the fields from start-up and are not typed again. enter()
        // therefore suits a new window: after another markup it would not bring 100 back.
        if (markup != QLatin1String("100")) {
            retype(control(*m_form, "Combo2"), markup);
        }
        if (share != QLatin1String("10")) {
            retype(control(*m_form, "Combo3"), share);
        }
    }

    /// Right-clicks the middle of a box through the window, as the mouse does; the menu that
    /// opens, or null.
    QMenu* openContextMenu(QLineEdit* box) {
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                          box->mapTo(m_form.get(), box->rect().center()));
        // Waits for some popup, up to the default limit of qWaitFor. The cast after it gives null
        // when the popup is not a menu, so the caller has one value to check.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
            return nullptr;
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QStringList amountDescriptions() const {
        QStringList list;
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            list << description(control(*m_form, name));
        }
        return list;
    }

    /// The menu items' texts by objectName.
    static QHash<QString, QString> itemTexts() {
        // The keys are objectNames, the values the exact captions. 复制 is also the beginning by
        // which Qt's own Copy is found, so that test depends on Qt's menu being in Chinese.
        return {{"copy", "复制"}, {"copyDigits", "复制数字"}, {"copyAll", "复制全部"}};
    }

    /// A copied text as the window writes it under the system locale.
    static QString shownCopy(const QString& text) { return velqor::test::shown(text); }

    std::unique_ptr<velqor::Form1> m_form;
};

VELQOR_WINDOW_TEST_MAIN(Form1WorkingTest)
#include "form1_working_test.moc"
