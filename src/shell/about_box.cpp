// The about box's procedure: the scene counts are taken once as it opens.
#include "shell/about_box.h"

#include <string>

#include "platform/memory.h"
#include "resources/dialogs.h"
#include "shell/shell_state.h"
#include "store/heap.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

void FillCounts(DialogHandle d) {
  // Free memory is consolidated before the counts are taken; the store must be unlocked for
  // its blocks to take part, and its addresses are fetched again by the lock.
  UnlockStore();
  CompactMemory();
  LockStore();
  SceneStats s = StoreExists() ? SceneStatistics() : SceneStats{};
  SetItemText(d, kAboutObjects, std::to_string(s.objects));
  SetItemText(d, kAboutClones, std::to_string(s.clones));
  SetItemText(d, kAboutPoints, std::to_string(s.points));
  SetItemText(d, kAboutPolygons, std::to_string(s.polygons));
}

}  // namespace

std::intptr_t AboutDialogProc(DialogHandle d, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case kInitDialog:
      LockStore();
      FillCounts(d);
      UnlockStore();
      return 1;
    case kCommand:
      EndDialog(d, 1);  // Ok, Escape or closing: any of them ends it
      return 1;
    default:
      return 0;
  }
}

void ShowAboutBox() {
  if (const DialogTemplate* about = FindDialogTemplate("ABOUT"))
    DialogBox(*about, ShellWindows().frame, AboutDialogProc);
}

}  // namespace volmar
