#pragma once

// Resource ids shared by velqor.rc and the window.

#define VELQOR_ICON 1  // the program's icon: the first icon group, so Explorer shows it
#define VELQOR_LOGO 2  // the picture box's logo, at 100, 125, 150 and 200 %
