#include "window/form1_layout.h"

#include "window/application.h"
#include "window/texts.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <span>

namespace velqor {
namespace {

enum class Kind { Picture, CommandButton, TextBox, Label, ComboBox };

/// The three faces of the window, all 宋体 (the GB2312 character set has no Qt counterpart).
enum class Face {
    Window,  ///< 15.75 pt, set once on the client area and inherited
    Amount,  ///< 42 pt, the three amount boxes
    Field,   ///< 14.25 pt, the percentage fields and their labels
};

struct Control {
    const char* name;  ///< objectName
    Kind kind;
    int left;  ///< twips, as are the three after it
    int top;
    int width;
    int height;
    QStringView text;                    ///< caption, box text or a combo's edit text
    std::span<const QStringView> items;  ///< a combo's list, in order
    Face face;
    QStringView accessibleName;  ///< empty where the caption already names the control
    bool enabled;
};

constexpr std::span<const QStringView> noItems;

// clang-format off
constexpr std::array<Control, 14> controls{{
    {"Picture1", Kind::Picture,       0,    0, 1215, 1335, {},                   noItems,            Face::Window, texts::appTitle, true},
    {"Command1", Kind::CommandButton, 120, 1320, 2500, 620, texts::base,         noItems,            Face::Window, texts::base,     true},
    {"Command2", Kind::CommandButton, 120, 2520, 2500, 620, texts::fee,          noItems,            Face::Window, texts::fee,      true},
    {"Command3", Kind::CommandButton, 120, 4200, 2500, 620, texts::gain,         noItems,            Face::Window, texts::gain,     true},
    {"Text1",    Kind::TextBox,      2640, 1200, 7665, 960, texts::zero,         noItems,            Face::Amount, texts::base,     true},
    {"Text2",    Kind::TextBox,      2640, 2280, 7655, 960, texts::zero,         noItems,            Face::Amount, texts::fee,      false},
    {"Text3",    Kind::TextBox,      2640, 4080, 7655, 960, texts::zero,         noItems,            Face::Amount, texts::gain,     false},
    {"Label1_1", Kind::Label,        6600,  240, 1095, 375, texts::markupLabel,  noItems,            Face::Field,  {},              true},
    {"Combo2",   Kind::ComboBox,     7440,  240,  945, 405, texts::markupAtStart, texts::markupItems, Face::Field,  texts::markup,   true},
    {"Label1_3", Kind::Label,        8520,  240,  255, 375, texts::percentSign,  noItems,            Face::Field,  {},              true},
    {"Label1_2", Kind::Label,        4560, 3480, 1575, 375, texts::shareLabel,   noItems,            Face::Field,  {},              true},
    {"Combo3",   Kind::ComboBox,     5880, 3480, 1245, 405, texts::shareAtStart, texts::shareItems,  Face::Field,  texts::share,    true},
    {"Label1_4", Kind::Label,        7200, 3480,  255, 375, texts::percentSign,  noItems,            Face::Field,  {},              true},
    {"Label2",   Kind::Label,        1800, 5280, 5055, 495, texts::noteFromBase, noItems,            Face::Window, {},              true},
}};
// clang-format on

/// The client area below the menu bar, in twips.
constexpr int clientWidth = 10395;
constexpr int clientHeight = 5955;

/// The Tab order; the labels take no focus and disabled boxes are skipped by Qt.
constexpr std::array<const char*, 9> tabOrder{"Combo2", "Text1",    "Command1", "Combo3",  "Text2",
                                              "Text3",  "Command2", "Command3", "Picture1"};

QFont songFont(qreal points) {
    QFont font(songFamily.toString());
    font.setPointSizeF(points);
    return font;
}

QPixmap logo(qreal devicePixelRatio) {
    // Drawn for 80 × 82 pixels and for twice that, so that 200 % scaling stays crisp. At 100 %
    // the picture is the small one as it is, and the large one need not be read.
    if (devicePixelRatio == 1.0) {
        return QPixmap(QStringLiteral(":/logo.png"));
    }
    QIcon icon(QStringLiteral(":/logo.png"));
    icon.addFile(QStringLiteral(":/logo@2x.png"));
    return icon.pixmap(QSize(80, 82), devicePixelRatio);
}

QWidget* makeControl(const Control& control, QWidget& client) {
    const QString text = control.text.toString();
    QWidget* widget = nullptr;
    switch (control.kind) {
        case Kind::Picture: {
            auto* picture = new QLabel(&client);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setPixmap(logo(picture->devicePixelRatioF()));
            widget = picture;
            break;
        }
        case Kind::CommandButton:
            widget = new QPushButton(text, &client);
            break;
        case Kind::TextBox: {
            auto* box = new QLineEdit(text, &client);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            widget = box;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(text, &client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::ComboBox: {
            auto* combo = new QComboBox(&client);
            combo->setEditable(true);
            // The fields take what is typed as it is typed: no completion from the list (typing 1
            // must leave 1, not 150) and no new list entry on Enter.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (QStringView item : control.items) {
                combo->addItem(item.toString());
            }
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
            widget = combo;
            break;
        }
    }
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(twipsToPixels(control.left), twipsToPixels(control.top),
                        twipsToPixels(control.width), twipsToPixels(control.height));
    switch (control.face) {
        case Face::Window:
            break;
        case Face::Amount:
            widget->setFont(songFont(42));
            break;
        case Face::Field:
            widget->setFont(songFont(14.25));
            break;
    }
    if (!control.accessibleName.isEmpty()) {
        widget->setAccessibleName(control.accessibleName.toString());
        // On Linux an editable combo's accessible name is its text; the name of the field goes
        // on its text field, and the label in front is related to it as its buddy.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->lineEdit()->setAccessibleName(control.accessibleName.toString());
        }
    }
    widget->setEnabled(control.enabled);
    return widget;
}

template <typename T>
T* child(const QWidget& client, const char* name) {
    auto* found = client.findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(found);
    return found;
}

QMenu* addMenu(QMenuBar& bar, const char* name, QStringView text) {
    QMenu* menu = bar.addMenu(text.toString());
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* addItem(QMenu& menu, const char* name, QStringView text) {
    QAction* action = menu.addAction(text.toString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

int twipsToPixels(double twips) {
    return qRound(twips / twipsPerPixel);
}

QPoint startUpPosition(const QRect& screen) {
    const float left = (static_cast<float>(screen.width() * twipsPerPixel) - 9500.0f) / 2.0f;
    const float top = (static_cast<float>(screen.height() * twipsPerPixel) - 5760.0f) / 2.0f;
    return screen.topLeft() + QPoint(twipsToPixels(left), twipsToPixels(top));
}

QColor windowBackground() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

void setBackground(QLineEdit& box, const QColor& colour) {
    QPalette palette;  // every other role follows the window
    palette.setColor(QPalette::Base, colour);
    // The disabled boxes show results that are read all day: a dark grey rather than the
    // toolkit's faint disabled grey. The background and the flat frame still say that they
    // take no typing.
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledAmountText());
    box.setPalette(palette);
}

QColor background(const QLineEdit& box) {
    return box.palette().color(QPalette::Active, QPalette::Base);
}

QIcon windowIcon() {
    QIcon icon(QStringLiteral(":/velqor-16.png"));
    icon.addFile(QStringLiteral(":/velqor-32.png"));
    return icon;
}

QIcon scalableWindowIcon() {
    // The SVG first, so that the icon's engine is the SVG one and draws every size the
    // pictures do not cover.
    QIcon icon(QStringLiteral(":/velqor.svg"));
    icon.addFile(QStringLiteral(":/velqor-16.png"));
    icon.addFile(QStringLiteral(":/velqor-32.png"));
    icon.addFile(QStringLiteral(":/velqor-64.png"));
    return icon;
}

Form1Layout buildForm1(QMainWindow& window) {
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowTitle(texts::windowCaption.toString());
    window.setWindowIcon(windowIcon());
    // A fixed single border: minimise and close, no maximise.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);

    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight));
    client->setFont(songFont(15.75));
    // The window is painted in the active-border colour, which desktops draw in the colour of
    // a button's face; the palette's Button role follows the desktop's scheme.
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Button));
    client->setPalette(clientPalette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);

    for (const Control& control : controls) {
        makeControl(control, *client);
    }

    Form1Layout ui;
    ui.client = client;
    ui.picture1 = child<QLabel>(*client, "Picture1");
    ui.command1 = child<QPushButton>(*client, "Command1");
    ui.command2 = child<QPushButton>(*client, "Command2");
    ui.command3 = child<QPushButton>(*client, "Command3");
    ui.text1 = child<QLineEdit>(*client, "Text1");
    ui.text2 = child<QLineEdit>(*client, "Text2");
    ui.text3 = child<QLineEdit>(*client, "Text3");
    ui.label1 = {child<QLabel>(*client, "Label1_1"), child<QLabel>(*client, "Label1_2"),
                 child<QLabel>(*client, "Label1_3"), child<QLabel>(*client, "Label1_4")};
    ui.combo2 = child<QComboBox>(*client, "Combo2");
    ui.combo3 = child<QComboBox>(*client, "Combo3");
    ui.label2 = child<QLabel>(*client, "Label2");
    ui.label1[0]->setBuddy(ui.combo2);
    ui.label1[1]->setBuddy(ui.combo3);

    QMenuBar& bar = *window.menuBar();
    ui.file = addMenu(bar, "file", texts::fileMenu);
    ui.quit = addItem(*ui.file, "quit", texts::quitItem);
    ui.helo = addMenu(bar, "helo", texts::helpMenu);
    ui.help = addItem(*ui.helo, "help", texts::helpItem);

    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(child<QWidget>(*client, tabOrder[i - 1]),
                             child<QWidget>(*client, tabOrder[i]));
    }

    // The start-up state: the fee base is the known amount. All three boxes keep the sunken
    // look until the first mode switch.
    setBackground(*ui.text1, highlightColour());
    setBackground(*ui.text2, windowBackground());
    setBackground(*ui.text3, windowBackground());
    ui.combo2->setFocus();

    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(startUpPosition(screen->geometry()));
    }
    return ui;
}

}  // namespace velqor
