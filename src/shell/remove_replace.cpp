// Edit > Remove and Replace around the store's TakeOutSelected and PutBackRemoved.
#include "shell/remove_replace.h"

#include "modelling/merge.h"
#include "resources/commands.h"
#include "resources/menu.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/titles.h"
#include "store/footprint.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "tools/selection.h"

namespace volmar {

void RemoveSelected() {
  SetWaitCursor();
  ShowSceneTitle();
  const bool merge = MergeMenu().mode;
  // Merge mode keeps the selection, unmarked; its marks go while the footprints still name
  // the objects as they are.
  if (merge)
    for (FootprintHandle f = FootprintState().head; f != 0; f = OlderFootprint(f))
      if (IsSelected(f)) EraseSelectionMark(FootprintObject(f));
  const TakeOutResult out = TakeOutSelected(merge);
  if (out.deleted) InvalidateView(true);
  // Deleting compacts the store and renumbers the objects, so the footprints go stale then too.
  if (out.changed) RebuildFootprints();
  EnableItem(ProgramMenu(), kCmdReplace, out.removedSelected);
  if (out.removedSelected) InvalidateView(false);
  if (ListCount(kSceneListId) == 0) Shell().sceneModified = false;
  SetArrowCursor();
}

void ReplaceRemoved() {
  DeselectAll();
  for (int objectId : PutBackRemoved())
    if (FootprintHandle f = CreateFootprint(objectId); f != 0) SetSelected(f, 1);
  GrayItem(ProgramMenu(), kCmdReplace);
  InvalidateView(false);
}

}  // namespace volmar
