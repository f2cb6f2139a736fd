#include "window/keys.h"

#include <QKeyEvent>

namespace window {

std::optional<form::Chord> chordOf(const QKeyEvent& press) {
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    form::Chord chord;
    chord.ctrl = modifiers.testFlag(Qt::ControlModifier);
    chord.shift = modifiers.testFlag(Qt::ShiftModifier);
    chord.alt = modifiers.testFlag(Qt::AltModifier);
    const QString text = press.text();
    chord.types = !text.isEmpty() && text.front().isPrint();
    const int key = press.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chord.key = form::KeyName::Return;
            return chord;
        case Qt::Key_Escape:
            chord.key = form::KeyName::Escape;
            return chord;
        case Qt::Key_Tab:
            chord.key = form::KeyName::Tab;
            return chord;
        case Qt::Key_Backtab:
            chord.key = form::KeyName::Tab;
            chord.shift = true;
            return chord;
        case Qt::Key_F10:
            chord.key = form::KeyName::F10;
            return chord;
        case Qt::Key_Plus:
            chord.key = form::KeyName::Plus;
            return chord;
        case Qt::Key_Equal:
            chord.key = form::KeyName::Equal;
            return chord;
        case Qt::Key_Minus:
            chord.key = form::KeyName::Minus;
            return chord;
        case Qt::Key_0:
            chord.key = form::KeyName::Zero;
            return chord;
        default:
            break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        chord.key = form::KeyName::Letter;
        chord.letter = static_cast<char>('A' + (key - Qt::Key_A));
        return chord;
    }
    if (chord.types) {
        chord.key = form::KeyName::Printable;
        return chord;
    }
    return std::nullopt;
}

QKeySequence keySequence(const form::Chord& chord) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, chord.ctrl);
    modifiers.setFlag(Qt::ShiftModifier, chord.shift);
    modifiers.setFlag(Qt::AltModifier, chord.alt);
    Qt::Key key = Qt::Key_unknown;  // a Printable row has no one key
    switch (chord.key) {
        case form::KeyName::Letter:
            key = static_cast<Qt::Key>(Qt::Key_A + (chord.letter - 'A'));
            break;
        case form::KeyName::Return:
            key = Qt::Key_Return;
            break;
        case form::KeyName::Escape:
            key = Qt::Key_Escape;
            break;
        case form::KeyName::Tab:
            key = Qt::Key_Tab;
            break;
        case form::KeyName::F10:
            key = Qt::Key_F10;
            break;
        case form::KeyName::Plus:
            key = Qt::Key_Plus;
            break;
        case form::KeyName::Equal:
            key = Qt::Key_Equal;
            break;
        case form::KeyName::Minus:
            key = Qt::Key_Minus;
            break;
        case form::KeyName::Zero:
            key = Qt::Key_0;
            break;
        case form::KeyName::Printable:
            break;
    }
    return QKeySequence(QKeyCombination(modifiers, key));
}

}  // namespace window
