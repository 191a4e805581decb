// What start-up reads of the screen, the system font and the style, measured on Qt.
#pragma once

#include "shell/startup.h"

namespace volmar {

// The primary screen's size and the area a maximised frame would get, the frame centred at
// three quarters of it, the icon and caption sizes, the application font (or the text font
// at fontPixels, when given) and the style's scroll bars.
StartupOptions OptionsFromScreen(int fontPixels = 0);

}  // namespace volmar
