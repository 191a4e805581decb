// The shell's side of colour and light editing: the program's colour box, and the preferences
// and windows that reach the box and the two dialogs.
#include "colour/colour_box.h"
#include "colour/light_dialogs.h"
#include "platform/window.h"
#include "resources/colour_dialogs.h"
#include "resources/dialogs.h"
#include "shell/keyboard.h"
#include "shell/preferences.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "tools/tool_state.h"

namespace volmar {

// The colour box is made at start-up, after the windows and before the store.
void CreateProgramColourBox() {
  const ScreenMetrics& s = Screen();
  ColourBoxMetrics m;
  m.iconWidth = s.iconWidth;
  m.iconHeight = s.iconHeight;
  m.captionHeight = s.captionHeight;
  m.menuHeight = s.menuHeight;
  m.arrowWidth = s.scrollArrowWidth;
  m.barHeight = s.scrollBarHeight;
  m.thumbWidth = s.scrollThumbWidth;
  m.charWidth = s.averageCharWidth;
  m.charHeight = s.charHeight;
  m.fontHeight = s.fontPixelHeight;
  CreateColourBox(ShellWindows().frame, m);
}

}  // namespace volmar
