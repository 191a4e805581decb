// Welding: points of one object created separately for the same place become one point, so
// that neighbouring pieces share their corners. The view table is the scratch space.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "modelling/merge_internal.h"
#include "modelling/modelling_services.h"
#include "resources/strings.h"
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

auto At(int i) { return static_cast<std::uint16_t>(i); }

// Working word of point i: its cluster representative, later its new index.
int Work(int i) { return static_cast<std::uint16_t>(GetViewPoint(At(i)).x); }
void SetWork(int i, int value) {
  Vec3 p = GetViewPoint(At(i));
  p.x = Cut16(value);
  SetViewPoint(At(i), p);
}

bool Near(const Vec3& a, const Vec3& b, int tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(std::int32_t{a[i]} - b[i]) >= tolerance) return false;
  return true;
}

void ShowRight(int stringId) { MergeStatusRight(std::string(LoadString(stringId)).c_str()); }

// With tolerance 1 only identical points are near: each joins the first one at its place.
void DetermineIdentical(int first, int count) {
  FlatMap<std::uint64_t, int> firstAt;
  firstAt.Reserve(static_cast<std::size_t>(std::max(0, count - first)));
  for (int p = first; p < count; ++p) {
    if ((p - first) % 16 == 0 && p + 1 < count) MergeStatusLeft(std::to_string(p).c_str());
    Vec3 q = GetModelPoint(At(p));
    std::uint64_t key = (std::uint64_t{static_cast<std::uint16_t>(q.x)} << 32) |
                        (std::uint64_t{static_cast<std::uint16_t>(q.y)} << 16) | static_cast<std::uint16_t>(q.z);
    auto [at, added] = firstAt.TryEmplace(key, p);
    if (!added) SetWork(p, *at);
  }
}

void Determine(int first, int count, int tolerance) {
  if (tolerance == 1) return DetermineIdentical(first, count);
  for (int p = first; p + 1 < count; ++p) {
    if ((p - first) % 16 == 0) MergeStatusLeft(std::to_string(p).c_str());
    if (Work(p) < p) continue;  // already a member of an earlier point
    Vec3 here = GetModelPoint(At(p));
    for (int m = p + 1; m < count; ++m)
      if (Work(m) > p && Near(here, GetModelPoint(At(m)), tolerance)) SetWork(m, p);
  }
}

void Average(int first, int count) {
  for (int p = first; p < count; ++p) {
    if (Work(p) != p) continue;
    std::int32_t sum[3] = {0, 0, 0};
    int n = 0;
    for (int m = p; m < count; ++m) {
      if (Work(m) != p) continue;
      Vec3 q = GetModelPoint(At(m));
      for (int i = 0; i < 3; ++i) sum[i] += q[i];
      ++n;
    }
    if (n > 1) SetModelPoint(At(p), {Cut16(sum[0] / n), Cut16(sum[1] / n), Cut16(sum[2] / n)});
  }
}

// Members go, representatives move down over the gaps; returns how many went.
int Optimise(int first, int count) {
  int removed = 0;
  for (int i = first; i < count; ++i) {
    int representative = Work(i);
    if (representative < i) {
      ++removed;
      SetWork(i, Work(representative));  // the representative already holds its new index
      continue;
    }
    SetModelPoint(At(i - removed), GetModelPoint(At(i)));
    SetWork(i, i - removed);
  }
  return removed;
}

void Renumber(int listId, int first) {
  for (std::uint32_t k = 0; k < ListCount(listId); ++k) {
    int polygon = ListId(listId, 0, k);
    for (std::uint32_t v = 0; v < PolygonVertexCount(polygon); ++v) {
      int index = PolygonVertex(polygon, v);
      if (index >= first && index < PointCount()) SetItemWord(polygon, v, Work(index));
    }
  }
}

}  // namespace

int WeldPoints(int objectId, int tolerance) {
  int list = ObjectList(objectId);
  ModellingStatus(std::string(LoadString(kStrPreparingPoints)).c_str());
  GatherObjectPoints(list);
  ModellingStatus("");
  ShowRight(kStrDetermining);
  int first = ListFirstPoint(list), count = PointCount();
  if (Store().viewPointsReleased || first < 0 || first >= count) return 0;
  for (int i = first; i < count; ++i) SetWork(i, i);
  Determine(first, count, tolerance);
  ShowRight(kStrAveraging);
  if (tolerance != 1) Average(first, count);  // identical points average to themselves
  ShowRight(kStrOptimizing);
  int removed = Optimise(first, count);
  Renumber(list, first);
  SetItemWord(list, kListLastPoint, ListLastPoint(list) - removed);
  SetPointCount(static_cast<std::uint16_t>(count - removed));
  ModellingStatus("");
  ShowRight(kStrDoneBang);
  MergeStatusLeft(std::to_string(removed).c_str());
  return removed;
}

}  // namespace volmar
