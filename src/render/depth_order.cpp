// Octants, ordering cursors and the scene's depth sort.
#include "render/depth_order.h"

#include "render/camera.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {

int OctantOf(const Transform& t) {
  Transform rotation = t;
  rotation.t[0] = rotation.t[1] = rotation.t[2] = 0;
  rotation.s = 100;
  const Vec3 axes[3] = {{1000, 0, 0}, {0, 1000, 0}, {0, 0, 1000}};
  int octant = 0;
  for (int i = 0; i < 3; ++i) {
    Vec3 r;
    ApplyTransform(axes[i], rotation, r);
    if (r.z < 0) octant += 4 >> i;
  }
  return octant;
}

OrderingCursor OrderingCursorFor(int listId, int octant) {
  std::uint32_t n = ListCount(listId);
  if (octant < 4) return {ListOrderingWord(listId, octant), true};
  return {ListOrderingWord(listId, 7 - octant) + n - 1, false};
}

void SortSceneByDepth(const Transform& view) {
  std::uint32_t n = ListCount(kSceneListId);
  if (n < 2) return;
  const bool perspective = Views().perspective;
  const std::int32_t eye = Views().eyeDistance;
  // The centres in the list headers hold until geometry changes; the records' centres follow
  // their transforms, which every interaction changes, so they are refreshed every time.
  const bool geometryChanged = Store().geometryChanged;
  for (std::uint32_t i = 0; i < n; ++i) {
    int b = ListId(kSceneListId, 0, i);
    if (KindOf(ObjectList(b)) == kPolygonList || KindOf(ObjectList(b)) == kFixedPolygonList) {
      if (geometryChanged) UpdateCentres(b);
      else RefreshRecordCentres(b);
    }
    Vec3 p;
    ApplyTransform(RecordCentre(b), view, p);
    std::int32_t key = p.z;
    if (perspective) {
      std::int32_t hz = p.z / 2 + eye;
      key = Isqrt32(Add32(Add32(std::int32_t{p.x} * p.x / 4, std::int32_t{p.y} * p.y / 4), Mul32(hz, hz)));
    }
    SetItemKey(b, Cut16(key));
  }
  Store().geometryChanged = false;
  SortIdsByKey(ItemData(kSceneListId) + 2 * ListOrderingWord(kSceneListId, 0), static_cast<std::int32_t>(n));
}

}  // namespace volmar
