#pragma once

#include <QStringView>

namespace velqor {

/// The face every control asks for. It is not installed on Linux; setUpApplication maps it.
inline constexpr QStringView songFamily = u"宋体";

/// The application id shared by the desktop entry, the metainfo and the icons.
inline constexpr QStringView desktopFileName = u"io.velqor.Velqor";

/// Names the application, registers the Song-face substitutions for "宋体" and "SimSun" and
/// loads Qt's own Chinese texts where Debian's translations are installed. Call once after the
/// QApplication is made and before the first widget; safe to call again.
void setUpApplication();

}  // namespace velqor
