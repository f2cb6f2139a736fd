#include "window/layout.h"

#include "window/application.h"
#include "window/keys.h"
#include "window/qt_text.h"

#include "form/control_table.h"
#include "form/keys.h"
#include "form/texts.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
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
#include <QStringList>
#include <QWidget>

#include <array>
#include <limits>

namespace window {
namespace {

using form::ControlId;

QFont songFont(const QString& family, double points) {
    QFont font(family);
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
    return icon.pixmap(QSize(form::logoWidth, form::logoHeight), devicePixelRatio);
}

/// Raises a field's figures to the middle of its box. A line edit centres the font's whole line,
/// and the tall line of a CJK face puts the baseline, and with it the digits, low: at 150 % they
/// touch the lower edge. A bottom margin twice the offset moves the centre up by it.
void centreDigits(QLineEdit& edit) {
    const QFontMetricsF metrics(edit.font());
    const qreal offset = (metrics.ascent() - metrics.descent() - metrics.capHeight()) / 2;
    if (offset > 0) {
        edit.setTextMargins(0, 0, 0, qRound(2 * offset));
    }
}

QWidget* makeControl(const form::ControlRow& control, const QString& family, QWidget& client) {
    const QString text = qt(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case form::ControlKind::PictureBox: {
            auto* picture = new QLabel(&client);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setPixmap(logo(picture->devicePixelRatioF()));
            widget = picture;
            break;
        }
        case form::ControlKind::PushButton:
            widget = new QPushButton(text, &client);
            break;
        case form::ControlKind::TextBox: {
            auto* box = new QLineEdit(text, &client);
            liftLengthLimit(*box);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            applyTyping(*box, control.enabled);
            widget = box;
            break;
        }
        case form::ControlKind::Label: {
            auto* label = new QLabel(text, &client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case form::ControlKind::ComboBox: {
            auto* combo = new QComboBox(&client);
            combo->setEditable(true);
            // The fields take what is typed as it is typed: no completion from the list (typing 1
            // must leave 1, not 150) and no new list entry on Enter.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const std::string_view item : control.items) {
                combo->addItem(qt(item));
            }
            liftLengthLimit(*combo->lineEdit());
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
            widget = combo;
            break;
        }
    }
    widget->setObjectName(qt(control.name));
    widget->setGeometry(form::twipsToPixels(control.left), form::twipsToPixels(control.top),
                        form::twipsToPixels(control.width), form::twipsToPixels(control.height));
    if (control.face != form::Face::Window) {  // the window's face is inherited from the client
        widget->setFont(songFont(family, form::fontPoints(control.face)));
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        centreDigits(*combo->lineEdit());
    }
    if (!control.accessibleName.empty()) {
        widget->setAccessibleName(qt(control.accessibleName));
        // Qt on Linux would call an editable combo by its text (installAccessibleInterfaces
        // corrects that); the name goes on the text field that holds the focus too, and the
        // label in front is related to the field as its buddy.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->lineEdit()->setAccessibleName(qt(control.accessibleName));
        }
    }
    // An amount box that takes no typing stays enabled, read only, so that Tab reaches it.
    widget->setEnabled(control.enabled || control.kind == form::ControlKind::TextBox);
    return widget;
}

QMenu* addMenu(QMenuBar& bar, const form::MenuRow& row) {
    QMenu* menu = bar.addMenu(qt(row.text));
    menu->setObjectName(qt(row.name));
    return menu;
}

/// Adds a menu's items, each into the member of ui that its command names.
void addItems(QMenu& menu, const form::MenuRow& row, WindowLayout& ui) {
    for (const form::MenuItemRow& item : row.items) {
        if (item.separatorBefore) {
            menu.addSeparator();
        }
        QAction* action = menu.addAction(qt(item.text));
        action->setObjectName(qt(item.name));
        action->setCheckable(item.checkable);
        if (const std::optional<form::Chord> chord = form::menuShortcut(item.command)) {
            action->setShortcut(keySequence(*chord));
        }
        switch (item.command) {
            case form::Command::Statement:
                ui.statementItem = action;
                break;
            case form::Command::History:
                ui.historyItem = action;
                break;
            case form::Command::StayOnTop:
                ui.stayOnTopItem = action;
                break;
            case form::Command::Quit:
                ui.quitItem = action;
                break;
            case form::Command::Help:
                ui.helpItem = action;
                break;
        }
    }
}

}  // namespace

QLineEdit& WindowLayout::box(form::AmountBox box) const {
    return static_cast<QLineEdit&>(control(form::amount(box).boxControl));
}

QComboBox& WindowLayout::field(form::PercentField field) const {
    return static_cast<QComboBox&>(control(form::fieldControl(field)));
}

QPoint startUpPosition(const QRect& screen) {
    const form::Point position = form::startUpPosition(screen.width(), screen.height());
    return screen.topLeft() + QPoint(position.x, position.y);
}

QColor qColour(form::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QColor windowBackground() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
}

void liftLengthLimit(QLineEdit& edit) {
    edit.setMaxLength(std::numeric_limits<int>::max());
}

void applyTyping(QLineEdit& box, bool takesTyping) {
    box.setReadOnly(!takesTyping);
    // The mouse gives the focus only to the box that takes typing, as when the others were
    // disabled; Tab reaches every box, so that a screen reader can read the results.
    box.setFocusPolicy(takesTyping ? Qt::StrongFocus : Qt::TabFocus);
}

void applyBoxColours(QLineEdit& box, form::Background background, bool faulty) {
    QPalette palette;  // every other role follows the window
    palette.setColor(QPalette::Base, background == form::Background::Highlight
                                         ? qColour(form::highlightColour)
                                         : windowBackground());
    // A box that takes no typing is read only, not disabled; it keeps the disabled look.
    palette.setColor(QPalette::Disabled, QPalette::Text, qColour(form::disabledAmountText));
    if (box.isReadOnly()) {
        palette.setColor(QPalette::Active, QPalette::Text, qColour(form::disabledAmountText));
        palette.setColor(QPalette::Inactive, QPalette::Text, qColour(form::disabledAmountText));
    }
    if (faulty) {
        palette.setColor(QPalette::Text, qColour(form::faultyAmountText));
    }
    box.setPalette(palette);
}

QColor background(const QLineEdit& box) {
    return box.palette().color(QPalette::Active, QPalette::Base);
}

void applyFieldMark(QComboBox& field, form::Mark mark) {
    QPalette palette;
    if (mark.faulty) {
        palette.setColor(QPalette::Base, qColour(form::faultyFieldBackground));
    }
    field.setPalette(palette);
    field.setToolTip(qt(mark.tip));
    field.setAccessibleDescription(qt(mark.tip));
}

QString songFamily() {
    QString songFace = qt(form::songFace);  // not const: each return moves it
    // hasFamily looks up the names that faces give themselves besides their family, such as a
    // scan-time 宋体, only once the font list is read; families() reads it. The substitutes are
    // families by their own names, looked up in the list without hasFamily's fontconfig query.
    const QStringList installed = QFontDatabase::families();
    if (QFontDatabase::hasFamily(songFace)) {
        return songFace;
    }
    // Asked for as 宋体 where there is none, Qt sorts fontconfig's whole list for fallbacks
    // before it reaches the face that packaging/30-velqor-simsun.conf puts first; asked for by
    // name, that face is found at once. One name only: with a second one Qt sorts the list again
    // for every size and script, although the first face draws every character of the window.
    for (const QString& face :
         {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")}) {
        if (installed.contains(face)) {
            return face;
        }
    }
    return songFace;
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

WindowLayout buildWindow(QMainWindow& window) {
    window.setObjectName(qt(form::windowName));
    window.setWindowTitle(qt(form::texts::windowCaption));
    window.setWindowIcon(windowIcon());
    // A fixed single border: minimise and close, no maximise.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);

    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(form::twipsToPixels(form::clientWidth),
                         form::twipsToPixels(form::clientHeight));
    const QString family = songFamily();
    client->setFont(songFont(family, form::fontPoints(form::Face::Window)));
    // The window is painted in the active-border colour, which desktops draw in the colour of
    // a button's face; the palette's Button role follows the desktop's scheme.
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Button));
    client->setPalette(clientPalette);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);

    WindowLayout ui;
    std::array<QWidget*, form::controlCount>& made = ui.controls;
    for (const form::ControlRow& control : form::controlTable()) {
        made[static_cast<std::size_t>(control.id)] = makeControl(control, family, *client);
    }
    const auto widget = [&made]<typename T>(ControlId id, T*& into) {
        into = static_cast<T*>(made[static_cast<std::size_t>(id)]);
    };

    ui.client = client;
    widget(ControlId::Picture, ui.picture);
    widget(ControlId::BaseButton, ui.baseButton);
    widget(ControlId::FeeButton, ui.feeButton);
    widget(ControlId::GainButton, ui.gainButton);
    widget(ControlId::BaseBox, ui.baseBox);
    widget(ControlId::FeeBox, ui.feeBox);
    widget(ControlId::GainBox, ui.gainBox);
    widget(ControlId::MarkupLabel, ui.markupLabel);
    widget(ControlId::MarkupField, ui.markupField);
    widget(ControlId::MarkupPercent, ui.markupPercent);
    widget(ControlId::ShareLabel, ui.shareLabel);
    widget(ControlId::ShareField, ui.shareField);
    widget(ControlId::SharePercent, ui.sharePercent);
    widget(ControlId::Note, ui.note);
    ui.markupLabel->setBuddy(ui.markupField);
    ui.shareLabel->setBuddy(ui.shareField);

    QMenuBar& bar = *window.menuBar();
    const auto menus = form::menuBar();
    ui.fileMenu = addMenu(bar, menus[0]);
    addItems(*ui.fileMenu, menus[0], ui);
    ui.helpMenu = addMenu(bar, menus[1]);
    addItems(*ui.helpMenu, menus[1], ui);

    const auto order = form::tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(made[static_cast<std::size_t>(order[i - 1])],
                             made[static_cast<std::size_t>(order[i])]);
    }

    // The start-up state: the fee base is the known amount. All three boxes keep the sunken
    // look until the first mode switch.
    const form::FormState atStartUp = form::startUpState();
    for (const form::AmountBox each : form::allBoxes) {
        const form::AmountBoxState& state = atStartUp.boxes[static_cast<std::size_t>(each)];
        applyBoxColours(ui.box(each), state.background, state.faulty);
        ui.box(each).setToolTip(qt(state.tip));
        ui.box(each).setAccessibleDescription(qt(state.tip));
    }
    made[static_cast<std::size_t>(form::firstFocus)]->setFocus();

    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(startUpPosition(screen->geometry()));
    }
    return ui;
}

}  // namespace window
