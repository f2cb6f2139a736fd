#pragma once

// Qt's key events as the key table's chords, and the chords as Qt's key sequences: the one place
// where the window turns keys into what form/ reads.

#include "form/keys.h"

#include <QKeySequence>

#include <optional>

class QKeyEvent;

namespace window {

/// A key press as a chord; none for a key the table has no name for (arrows, Home, digits that
/// do not type…). Keypad Enter is Return, Backtab is Shift+Tab.
std::optional<form::Chord> chordOf(const QKeyEvent& press);

/// A chord as the shortcut of a QAction or QShortcut.
QKeySequence keySequence(const form::Chord& chord);

}  // namespace window
