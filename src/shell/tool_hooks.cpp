// The shell's side of the mouse tools, selection and auto-rotate: their hooks, and theirs in
// the commands, the view choice, the footprints and the windows.
#include "platform/window.h"
#include "resources/menu.h"
#include "shell/command_hooks.h"
#include "shell/menu_state.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "store/footprint.h"
#include "tools/auto_rotate.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "views/view_select.h"

namespace volmar {

void InstallToolHooks() {
  ToolHooks& t = ToolShell();
  t.postTitlesDialog = [] { PostMessage(ShellWindows().frame, kTitlesDialogMessage); };
  t.updateEnterMergeItem = UpdateEnterMergeItem;
  t.isMergeMode = [] { return Shell().mergeMode; };
  t.dragMode = [] { return Shell().dragMode; };
  t.centeredRotation = [] { return Shell().centeredRotation; };
  t.clearCtrlAtCommand = [] { Shell().ctrlAtCommand = false; };
  t.checkMenuItem = [](int id, bool checked) { CheckItem(ProgramMenu(), id, checked); };
  t.superCameraShowing = [] { return Shell().superCameraShowing; };
  t.invalidateSuperCamera = [] { InvalidateRect(ShellWindows().super, std::nullopt, true); };

  ToolState& state = Tool();
  state.frameWindow = ShellWindows().frame;
  state.viewWindow = ShellWindows().viewWin;
  state.sceneArea = ShellWindows().sceneArea;
  InstallSelectionMarks();

  ViewSelect().deselectAll = DeselectAll;
  ViewSelect().endGroupHighlight = EndPendingMove;
  Footprints().clearSelection = DeselectAll;

  CommandHooks& c = CommandShell();
  c.deselectAll = DeselectAll;
  c.repeatLastMove = RepeatLastMove;
  c.autoRotate = ToggleAutoRotate;
  c.stopAutoRotate = StopAutoRotate;
  // The strips sit under the view window's frame line and beside its status line: the
  // window's own paint draws them all again.
  c.repaintStrips = [] { InvalidateRect(ShellWindows().viewWin); };

  WindowHooks& w = WindowShell();
  w.afterScenePaint = [] {
    if (Tool().autoRotating) ArmAutoRotateTimer();
  };
  w.autoRotating = [] { return Tool().autoRotating; };
  w.stopAutoRotate = StopAutoRotate;
}

}  // namespace volmar
