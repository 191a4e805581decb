// The shell's side of the modelling commands: the command table's entries for clone, mirror,
// align, centre, merge, 3-D text and fixing.
#include "modelling/align.h"
#include "modelling/clone_mirror.h"
#include "modelling/fix_hidden.h"
#include "modelling/merge.h"
#include "modelling/text3d.h"
#include "modelling/modelling_hooks.h"
#include "platform/window.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "resources/menu.h"
#include "shell/command_hooks.h"
#include "shell/menu_state.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {

void InstallModellingHooks() {
  CommandHooks& c = CommandShell();
  c.includeText = Include3DText;
}

}  // namespace volmar
