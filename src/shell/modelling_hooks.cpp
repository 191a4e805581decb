// The shell's side of the modelling operations: clone, mirror, align, centre, merge and
// fixing reach the program through ModellingShell(), and the commands, views, tools and
// the painter reach them.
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
  ModellingHooks& m = ModellingShell();
  m.movePending = [] { return Tool().pendingMove; };
  m.endPendingMove = EndPendingMove;
  m.applyPendingMove = ApplyPendingMove;
  m.eraseSelectionMark = [](int objectId) {
    if (CommandShell().eraseSelectionMark) CommandShell().eraseSelectionMark(objectId);
  };
  m.enableMenuItem = [](int id, bool on) { EnableItem(ProgramMenu(), id, on); };
  m.alignGroupChanged = [](bool set) { Shell().alignGroupSet = set; };
  m.fourViewLayout = [] { return !Layout().oneView; };
  m.sceneSurface = [] {
    WindowHandle area = ShellWindows().sceneArea;
    Surface* s = area ? WindowSurface(area) : nullptr;
    if (s) SetSceneMapping(*s, GetClientRect(area));
    return s;
  };
  m.messageOwner = [] { return ShellWindows().sceneArea; };
  m.ctrlDown = [] { return IsKeyDown(kKeyControl); };
  m.dividePolygons = [] { return Shell().dividePolygons; };
  m.mergeMode = [] { return Shell().mergeMode; };
  m.setMergeMode = [](bool on) { Shell().mergeMode = on; };
  m.embossParity = [] { return Shell().embossParity; };
  m.setEmbossParity = [](bool on) { Shell().embossParity = on; };
  m.updateMergeMenu = UpdateMergeMenu;
  m.refreshMenuState = RefreshMenuState;
  m.enableViewWindow = [](bool on) { EnableWindow(ShellWindows().viewWin, on); };
  m.setRedrawPending = [](bool on) { Drawing().redrawPending = on; };
  m.deselectAll = [] {
    if (CommandShell().deselectAll) CommandShell().deselectAll();
  };

  CommandHooks& c = CommandShell();
  c.cloneObjects = [] { CloneSelected(); };
  c.mirrorObject = [] { MirrorSelected(); };
  c.setAlignGroup = SetAlignGroup;
  c.doAlign = DoAlign;
  c.centerVertical = CenterVertical;
  c.centerHorizontal = CenterHorizontal;
  c.enterOrCancelMerge = EnterOrCancelMerge;
  c.setMergeRole = SetMergeRole;
  c.executeMerge = [] { ExecuteMerge(false); };
  c.emboss = [] { ExecuteMerge(true); };
  c.includeText = Include3DText;
  c.fixSelected = FixSelectedObjects;
  c.unfixSelected = UnfixSelectedObjects;
  c.showFixedState = ShowFixedState;
}

}  // namespace volmar
