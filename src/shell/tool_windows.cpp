// The shell's side of the mouse tools, selection and auto-rotate: the windows they draw in
// (frame, view window, scene area, Super Camera).
#include "platform/window.h"
#include "resources/menu.h"
#include "shell/menu_state.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "store/footprint.h"
#include "tools/auto_rotate.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "tools/view_select.h"

namespace volmar {

void GiveToolsTheirWindows() {
  ToolState& state = Tool();
  state.frameWindow = ShellWindows().frame;
  state.viewWindow = ShellWindows().viewWin;
  state.sceneArea = ShellWindows().sceneArea;
  state.superCamera = ShellWindows().super;
}

}  // namespace volmar
