// Bent source polygons: a polygon whose corners do not all lie in the plane of its first three
// (the faces of a turned object, its corners rounded to whole units) is cut into a fan of flat
// triangles before the merge divides anything, so that every source polygon has one exact plane
// and every edge lies exactly in the planes of both polygons that have it.
#include <cstdint>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/polygon_cut.h"
#include "store/heap.h"
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

Vec3 PointAt(int index) { return GetModelPoint(static_cast<std::uint16_t>(index)); }

// (P1 - P0) x (P1 - P2), exactly.
void Normal(const Vec3& p0, const Vec3& p1, const Vec3& p2, std::int64_t n[3]) {
  const std::int64_t a[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, b[3] = {p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
}

bool Zero(const std::int64_t n[3]) { return n[0] == 0 && n[1] == 0 && n[2] == 0; }

// Whether the polygon is bent, and every triangle of its fan from the first corner has area.
bool BentAndFannable(const std::vector<int>& loop) {
  std::int64_t n[3];
  Normal(PointAt(loop[0]), PointAt(loop[1]), PointAt(loop[2]), n);
  if (Zero(n)) return false;
  const Vec3 p0 = PointAt(loop[0]);
  bool bent = false;
  for (std::size_t k = 3; k < loop.size(); ++k) {
    const Vec3 p = PointAt(loop[k]);
    bent |= n[0] * (p.x - p0.x) + n[1] * (p.y - p0.y) + n[2] * (p.z - p0.z) != 0;
  }
  if (!bent) return false;
  for (std::size_t k = 1; k + 1 < loop.size(); ++k) {
    std::int64_t t[3];
    Normal(p0, PointAt(loop[k]), PointAt(loop[k + 1]), t);
    if (Zero(t)) return false;
  }
  return true;
}

}  // namespace

int FanOutBentPolygons(int listId, std::vector<BentPolygon>& bent) {
  const std::uint32_t count = ListCount(listId);
  for (std::uint32_t i = 0; i < count; ++i) {
    const int p = ListId(listId, 0, i);
    if (PolygonVertexCount(p) < 4) continue;
    const std::vector<int> loop = PolygonLoop(p);
    if (!BentAndFannable(loop)) continue;
    const ItemEntry e = ReadEntry(p);
    const int first = LastItemId() + 1;
    for (std::size_t k = 1; k + 1 < loop.size(); ++k) {
      if (AppendLoop({loop[0], loop[k], loop[k + 1]}, e.kindByte, e) != 0) return kOutOfStoreMemory;
      SetItemKey(LastItemId(), ItemKey(p));
    }
    SetListId(listId, 0, i, static_cast<std::int16_t>(first));
    bent.push_back({listId, p, first, e.kindByte});
    MarkDeleted(p);
    if (LastItemId() > first && AppendIdRange(listId, first + 1, LastItemId()) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

void PutBackBentPolygons(const std::vector<BentPolygon>& bent) {
  for (const BentPolygon& b : bent) {
    for (std::uint32_t i = 0; i < ListCount(b.list); ++i)
      if (ListId(b.list, 0, i) == b.firstTriangle) SetListId(b.list, 0, i, static_cast<std::int16_t>(b.polygon));
    SetKindByte(b.polygon, b.kindByte);
  }
}

}  // namespace volmar
