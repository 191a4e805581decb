// Plugs the shell's services and state into the hook structs of the store, the lighting,
// the view choice, the scene area and the painter.
#include "shell/shell_hooks.h"

#include "modelling/align.h"
#include "modelling/merge.h"
#include "platform/message_box.h"
#include "render/camera.h"
#include "render/lighting.h"
#include "render/painter.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell/menu_state.h"
#include "shell/shell_services.h"
#include "tools/selection.h"
#include "shell/shell_state.h"
#include "shell/titles.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/scene_edit.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {
namespace {

// Gives the store its access to selection, footprints, merge mode and the Replace item through the
// hooks in SceneShell(). Small adapters translate the object ids used by the store into footprint
// handles. InstallShellHooks sets up the program services first and then these hooks, and must run
// before scene edits that use them.
void ClearSelection() { DeselectAll(); }

Selection SelectionOf(int objectId) {
  FootprintHandle f = FindFootprint(objectId);
  // A missing footprint has its own answer, so the store can tell it from an object that is merely
  // not selected.
  if (f == 0) return Selection::kNoFootprint;
  return IsSelected(f) ? Selection::kSelected : Selection::kNotSelected;
}

void AddSelectedFootprint(int objectId) {
  FootprintHandle f = CreateFootprint(objectId);
  if (f != 0) SetSelected(f, 1);
}

void InstallStoreHooks() {
  SceneHooks& scene = SceneShell();
  scene.selectionOf = SelectionOf;
  scene.clearSelection = ClearSelection;
  scene.rebuildFootprints = RebuildFootprints;
  scene.addSelectedFootprint = AddSelectedFootprint;
  // The mode is read at each call, so the store sees changes made after installation.
  scene.mergeMode = [] { return MergeMenu().mode; };
  scene.setReplaceEnabled = [](bool enabled) { EnableItem(ProgramMenu(), kCmdReplace, enabled); };
  scene.updateCentres = UpdateCentres;
}


}  // namespace

void InstallShellHooks() {
  InstallProgramServices();
  InstallStoreHooks();
}

}  // namespace volmar
