// Cloning and mirroring the selection: the object list, the record pairs, the reflection.
#include "modelling/clone_mirror.h"

#include <vector>

#include "kernel/transform.h"
#include "modelling/modelling_services.h"
#include "resources/strings.h"
#include "modelling/object_list.h"
#include "render/camera.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// Two records with their directory entries, and the scene list's four orderings.
constexpr std::uint32_t kCloneBytes = 2 * (kObjectRecordBytes + kEntryBytes) + 8;
constexpr int kCloneListRoom = 1001;

void LetGo(int objectId) {
  FootprintHandle f = FindFootprint(objectId);
  if (!f) return;
  Services().eraseSelectionMark(objectId);
  SetSelected(f, 0);
  Services().setSceneModified(true);
}

// Takes the clones made so far out again and gives the sources back their selection.
void UndoClones(const std::vector<int>& clones, const ObjectIdList& sources, int firstItem) {
  for (int b : clones) {
    DestroyFootprint(FindFootprint(b));
    RemoveFromScene(b);
  }
  TruncateItems(firstItem);
  for (int i = 0; i < ObjectListCount(sources); ++i) SetSelected(FindFootprint(ObjectListId(sources, i)), 1);
}

// The axis that runs left to right on the screen: z in the side views, y in the others.
int MirrorAxis() {
  int view = Views().currentView;
  return view == kViewLeft || view == kViewRight ? 2 : 1;
}

}  // namespace

int MakeClone(int objectId) {
  int a = RecordLink(objectId);
  int list = RecordLink(a);
  Transform placement = RecordTransform(a);
  int first = LastItemId() + 1;
  if (ReserveSpace(kCloneBytes, 0) != 0 || AppendObjectRecord() != 0) return -1;
  int a2 = LastItemId();
  SetRecordLink(a2, static_cast<std::int16_t>(list));
  SetRecordTransform(a2, placement);
  if (AppendObjectRecord() != 0) {
    TruncateItems(first);
    return -1;
  }
  int b2 = LastItemId();
  Transform offset;
  Translation(offset, 2, 2, 2);
  SetRecordTransform(b2, offset);
  if (AddToScene(b2) != 0) {
    TruncateItems(first);
    return -1;
  }
  UpdateCentres(b2);
  // A footprint that cannot be had is simply missing until the next rebuild.
  SetSelected(CreateFootprint(b2), 1);
  return b2;
}

int CloneSelected() {
  ModellingWaitCursor(false);
  ObjectIdList list;
  if (CollectSelected(list, kCloneListRoom) != 0) return kOutOfStoreMemory;
  const int n = ObjectListCount(list);
  // Room for every clone first, so that running out never leaves some objects cloned.
  if (n > 0 && ReserveSpace(kCloneBytes * static_cast<std::uint32_t>(n), 0) != 0) {
    FreeObjectList(list);
    return kOutOfStoreMemory;
  }
  for (int i = 0; i < n; ++i) LetGo(ObjectListId(list, i));
  CommitPendingTransforms();
  const int firstItem = LastItemId() + 1;
  std::vector<int> clones;
  for (int i = 0; i < n; ++i) {
    int b2 = MakeClone(ObjectListId(list, i));
    if (b2 < 0) {  // only the 16-bit item count can refuse after the reservation
      UndoClones(clones, list, firstItem);
      FreeObjectList(list);
      return kOutOfStoreMemory;
    }
    clones.push_back(b2);
  }
  // The offset becomes part of the clones' placement: Undo leaves them where they are.
  CommitPendingTransforms();
  FreeObjectList(list);
  // A dragged move now moves the clones, so they land where the drag ended.
  if (Services().movePending()) Services().applyPendingMove();
  else ModellingInvalidate(true);
  ModellingWaitCursor(false);
  return 0;
}

int MirrorObject(int objectId) {
  // The reflection must not reach the objects this one shares its points with.
  if (IsClone(objectId) && UnshareClone(objectId) != 0) return kOutOfStoreMemory;
  int list = ObjectList(objectId);
  ModellingStatus(StringText(kStrMirroring));
  const int axis = MirrorAxis();
  const auto first = static_cast<std::uint16_t>(ListFirstPoint(list));
  const auto last = static_cast<std::uint16_t>(ListLastPoint(list));
  for (std::uint32_t i = first; i <= last; ++i) {
    Vec3 p = GetModelPoint(static_cast<std::uint16_t>(i));
    p[axis] = Cut16(-p[axis]);
    SetModelPoint(static_cast<std::uint16_t>(i), p);
  }
  // A reflection turns every polygon inside out; reversing the vertex order turns it back.
  ReverseAllPolygons(list);
  return HomeObject(objectId);
}

int MirrorSelected(int& unmirrored) {
  unmirrored = 0;
  if (Views().currentView == kViewCamera) return 0;
  ModellingWaitCursor(true);
  Services().endPendingMove();
  // Bake each placement into its points, so that the copies reflect what is shown.
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f))
    if (IsSelected(f)) HomeObject(FootprintObject(f));
  if (CloneSelected() != 0) {
    ModellingWaitCursor(false);
    return kOutOfStoreMemory;
  }
  ModellingWaitCursor(true);
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    int clone = FootprintObject(f);
    // Homing the clone gives it points of its own and bakes its offset into them.
    if (HomeObject(clone) != 0) {
      ++unmirrored;
      continue;
    }
    MirrorObject(clone);
  }
  ModellingWaitCursor(false);
  ModellingStatus(StringText(kStrDoneBang));
  ModellingInvalidate(true);
  return 0;
}

}  // namespace volmar
