#pragma once

#include <QtCore/qcontainerfwd.h>
#include <QStringView>

class QString;
class QWidget;

namespace window {

/// The application id shared by the desktop entry, the metainfo and the icons.
inline constexpr QStringView desktopFileName = u"io.velqor.Velqor";

/// Names the application, installs the window's accessible interfaces and installs Qt's own
/// Chinese texts, read from Debian's translations the first time Qt asks for one (where
/// they are not installed, Qt's texts stay English). Call once after the QApplication is made
/// and before the first widget; safe to call again.
void setUpApplication();

/// The one line to print when Qt can open no window platform, from what Qt said while it tried
/// (it names each platform that failed): that no display was found where neither DISPLAY nor
/// WAYLAND_DISPLAY is set and only X or Wayland was tried; else which platform could not start,
/// whether Qt has no plugin for it, and the two display variables.
QString noPlatformMessage(const QStringList& qtMessages);

/// Gives window, once its first frame has been painted and flushed, what that frame does not
/// need: scalableWindowIcon(). Call before the window is shown.
void finishAfterFirstPaint(QWidget& window);

}  // namespace window
