#pragma once

#include <QStringView>

class QWidget;

namespace velqor {

/// The application id shared by the desktop entry, the metainfo and the icons.
inline constexpr QStringView desktopFileName = u"io.velqor.Velqor";

/// Names the application, installs the window's accessible interfaces and installs Qt's own
/// Chinese texts, read from Debian's translations the first time Qt asks for one (where
/// they are not installed, Qt's texts stay English). Call once after the QApplication is made
/// and before the first widget; safe to call again.
void setUpApplication();

/// Gives window, once its first frame has been painted and flushed, what that frame does not
/// need: scalableWindowIcon(). Call before the window is shown.
void finishAfterFirstPaint(QWidget& window);

}  // namespace velqor
