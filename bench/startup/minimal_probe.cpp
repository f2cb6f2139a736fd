// A minimal Qt 6 Widgets window with the same kinds of controls as velqor's and Chinese texts in
// a CJK font: a PNG picture, three buttons, three text boxes, four labels, two editable combos
// and a menu bar, placed by hand. It has no window icon, no translator and no code of velqor's:
// what start-up costs in Qt itself, for velqor to be measured against.

#include "bench/startup/probe.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("最小窗口—司法评估费计算器"));

    auto* client = new QWidget(&window);
    client->setFixedSize(693, 397);
    client->setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 16));
    window.setCentralWidget(client);

    auto* picture = new QLabel(client);
    picture->setPixmap(QPixmap(QStringLiteral(":/minimal/picture.png")));
    picture->setGeometry(0, 0, 81, 89);

    const QFont large(QStringLiteral("Noto Serif CJK SC"), 42);
    const QFont small(QStringLiteral("Noto Serif CJK SC"), 14);
    const char16_t* const captions[] = {u"计费基数", u"司法评估费", u"到手金额"};
    const int tops[] = {88, 168, 280};
    for (int i = 0; i < 3; ++i) {
        (new QPushButton(QString::fromUtf16(captions[i]), client))
            ->setGeometry(8, tops[i], 167, 41);
        auto* box = new QLineEdit(QStringLiteral("0"), client);
        box->setFont(large);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setGeometry(176, tops[i] - 8, 510, 64);
        box->setEnabled(i == 0);
    }

    const struct {
        const char16_t* text;
        int left, top, width;
    } labels[] = {{u"加成：", 440, 16, 73},
                  {u"%", 568, 16, 17},
                  {u"分成比例：", 304, 232, 105},
                  {u"%", 480, 232, 17},
                  {u"注：已知计费基数，求其他两项。", 120, 352, 337}};
    for (const auto& each : labels) {
        auto* label = new QLabel(QString::fromUtf16(each.text), client);
        label->setGeometry(each.left, each.top, each.width, 25);
        if (each.left != 120) {
            label->setFont(small);
        }
    }

    const struct {
        QStringList items;
        int left, top, width;
    } combos[] = {
        {{QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100")}, 496, 16, 63},
        {{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("90")},
         392,
         232,
         83}};
    for (const auto& each : combos) {
        auto* combo = new QComboBox(client);
        combo->setEditable(true);
        combo->addItems(each.items);
        combo->setFont(small);
        combo->setGeometry(each.left, each.top, each.width, 27);
    }

    window.menuBar()->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("退出"));
    window.menuBar()->addMenu(QStringLiteral("帮助"))->addAction(QStringLiteral("帮助"));

    bench::reportFirstPaint(window);
    window.show();
    return QApplication::exec();
}
