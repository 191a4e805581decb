// The availability of the menu items, the Merge menu and the Enter Merge item.
#include "shell/menu_state.h"

#include <initializer_list>

#include "modelling/align.h"
#include "modelling/merge.h"
#include "render/camera.h"
#include "resources/commands.h"
#include "resources/strings.h"
#include "shell/shell_state.h"
#include "store/footprint.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

void Enable(int id, bool enabled) { EnableItem(ProgramMenu(), id, enabled); }

// Commands that change or replace the scene wait while merge mode holds two objects apart.
constexpr std::initializer_list<int> kGrayInMergeMode = {
    kCmdNew,          kCmdIncludeBoth,     kCmdSave,     kCmdSaveAs,   kCmdRevert,   kCmdRemove,
    kCmdIncludeObjects, kCmdIncludeLight,  kCmdIncludeText, kCmdPrintPatterns, kCmdPrintPostScript,
    kCmdSaveTiff,     kCmdSavePict,        kCmdSaveTitles, kCmdExportMesh, kCmdClone,  kCmdMirror,   kCmdCube,
    kCmdWedge,        kCmdSphere1,         kCmdSphere2,  kCmdSphere3,  kCmdSphere4,
};

}  // namespace

int CountSelectedObjects() {
  int n = 0;
  for (FootprintHandle f = FootprintState().head; f != 0; f = OlderFootprint(f))
    if (IsSelected(f)) ++n;
  return n;
}

void RefreshMenuState() {
  MenuState& menu = ProgramMenu();
  const bool merge = MergeMenu().mode;
  const bool axis = Views().currentView != kViewCamera;
  SetItemText(menu, kCmdNew, LoadString(kStrNewSolid));
  SetItemText(menu, kCmdIncludeBoth, LoadString(kStrIncludeBoth));
  // While the Super Camera covers the screen only its own two commands stay available.
  const bool open = !Layout().superCameraShowing;
  for (int id : kGrayInMergeMode) Enable(id, open && !merge);
  Enable(kCmdCopy, open);
  Enable(kCmdResizeView, open);
  Enable(kCmdSetAlignGroup, open && axis && !Alignment().groupSet);
  Enable(kCmdCenterVertical, open && axis);
  // Nothing can be selected in the Camera view, so the commands on the selection that no
  // other rule covers are grayed there, Center Horizontal like Center Vertical.
  Enable(kCmdCenterHorizontal, open && axis);
  Enable(kCmdSelectAll, open && axis);
  Enable(kCmdFixHiddenSurfaces, open && axis);
  Enable(kCmdCenteredRotation, open && axis);
  Enable(kCmdRepeatLastMove, !open || !axis);
  Enable(kCmdAutoRotate, !open || !axis);
  UpdateEnterMergeItem();
}

void UpdateMergeMenu() {
  MenuState& menu = ProgramMenu();
  SetItemText(menu, kCmdEnterMerge, LoadString(MergeMenu().mode ? kStrCancelMerge : kStrEnterMerge));
  Enable(kCmdEnterMerge, MergeMenu().mode);
  Enable(kCmdSetMatter, MergeMenu().mode);
  Enable(kCmdSetAntiMatter, MergeMenu().mode);
  Enable(kCmdExecuteMerge, MergeMenu().mode);
  Enable(kCmdEmboss, MergeMenu().mode && MergeMenu().embossParity);
}

void UpdateEnterMergeItem() {
  if (CountSelectedObjects() == 2) Enable(kCmdEnterMerge, true);
  else if (!MergeMenu().mode) Enable(kCmdEnterMerge, false);
}

}  // namespace volmar
