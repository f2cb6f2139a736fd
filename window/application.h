#pragma once

#include <QStringView>

namespace velqor {

/// The application id shared by the desktop entry, the metainfo and the icons.
inline constexpr QStringView desktopFileName = u"io.velqor.Velqor";

/// Names the application, installs the window's accessible interfaces, registers Song-face
/// substitutions for 宋体 (form::songFace) and "SimSun", which Linux does not have, and loads Qt's
/// own Chinese texts where Debian's translations are installed. Call once after the QApplication is
/// made and before the first widget; safe to call again.
void setUpApplication();

}  // namespace velqor
