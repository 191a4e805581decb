// Telling whether a polygon of one object lies inside the other: a test point inside the
// polygon and a ray from it along the polygon's main axis, counting the surfaces it crosses.
#include <algorithm>

#include "modelling/merge_internal.h"
#include "modelling/merge_words.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {
namespace {

Vec3 Vertex(int polygonId, std::uint32_t i) {
  return GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, i)));
}

// The axis of the largest normal component; ties prefer x, then y.
int MainAxis(const Vec3& n) {
  int m = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(std::int32_t{n[i]}) > std::abs(std::int32_t{n[m]})) m = i;
  return m;
}

bool FindInteriorPoint(int polygonId, Vec3& t, int& axis) {
  Vec3 n;
  if (!UnitNormal(polygonId, n)) return false;
  axis = MainAxis(n);
  std::uint32_t count = PolygonVertexCount(polygonId);
  for (std::uint32_t k = 0; k < count; ++k) {
    Vec3 a = Vertex(polygonId, k), b = Vertex(polygonId, (k + 1) % count), c = Vertex(polygonId, (k + 2) % count);
    for (int i = 0; i < 3; ++i) t[i] = Cut16((std::int32_t{a[i]} + b[i] + c[i]) / 3);
    if (std::abs(SideCount2D(polygonId, axis, t)) == 2) return true;
  }
  return false;
}

bool CandidateClass(int c) {
  return c == kUntouched || c == kSplitSource || c == kWholeOutside || c == kWholeInside;
}

std::int16_t Clamp16(std::int32_t v) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767)); }

// Where the ray through t along axis m meets q's plane; false when it runs parallel to it.
bool RayPosition(int q, const Vec3& t, int m, std::int16_t& position) {
  Vec3 n;
  if (!FirstThreeNormal(q, n) || n == Vec3{} || n[m] == 0) return false;
  int u = (m + 1) % 3, v = (m + 2) % 3;
  std::int32_t c = Dot32(n, Vertex(q, 0));
  std::int32_t rest = Add32(c, -Add32(Mul32(n[u], t[u]), Mul32(n[v], t[v])));
  position = Clamp16(Div32(rest, n[m]));
  return true;
}

// (sign, position) of every source polygon of Y the ray meets, and t itself as (0, t[m]).
int CollectHits(int listY, const Vec3& t, int m, WordList& hits) {
  if (PushPair(hits, 0, t[m]) != 0) return kOutOfStoreMemory;
  int u = (m + 1) % 3, v = (m + 2) % 3;
  for (std::uint32_t i = 0; i < ListCount(listY); ++i) {
    int q = ListId(listY, 0, i);
    if (!CandidateClass(ClassOf(q))) continue;
    Vec3 lo, hi;
    PolygonBounds(q, lo, hi);
    if (t[u] < lo[u] || t[u] > hi[u] || t[v] < lo[v] || t[v] > hi[v]) continue;
    int s = SideCount2D(q, m, t);
    std::int16_t position = 0;
    if (s == 0 || !RayPosition(q, t, m, position)) continue;
    if (PushPair(hits, s, position) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

// Crossings below t flip the answer; neighbours of the same sign are one crossing (the ray
// went through an edge that two faces share).
bool InsideByParity(const WordList& hits) {
  bool inside = false;
  int last = 0;
  for (int i = 0; i < PairCount(hits); ++i) {
    int s = PairFirst(hits, i);
    if (s == 0) break;
    if ((s < 0 && last >= 0) || (s > 0 && last <= 0)) {
      inside = !inside;
      last = s;
    }
  }
  return inside;
}

int ClassifyOne(int p, int listY) {
  Vec3 t;
  int m = 0;
  if (!FindInteriorPoint(p, t, m)) {
    SetClassOutsideOrInside(p, kClassOutside);
    return 0;
  }
  WordList hits;
  WordListGuard guard(hits);
  if (CreateWordList(hits) != 0 || CollectHits(listY, t, m, hits) != 0) return kOutOfStoreMemory;
  SortPairs(hits, 0, PairCount(hits) - 1, [&](int i) { return std::int32_t{PairSecond(hits, i)}; });
  SetClassOutsideOrInside(p, InsideByParity(hits) ? kClassInside : kClassOutside);
  return 0;
}

}  // namespace

int SideCount2D(int polygonId, int axis, const Vec3& t) {
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  std::uint32_t n = PolygonVertexCount(polygonId);
  int sum = 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    Vec3 p = Vertex(polygonId, k), q = Vertex(polygonId, (k + 1) % n);
    if (!((p[v] <= t[v] && t[v] < q[v]) || (q[v] <= t[v] && t[v] < p[v]))) continue;
    std::int32_t s = Add32(Mul32(std::int32_t{t[u]} - p[u], std::int32_t{q[v]} - p[v]),
                           -Mul32(std::int32_t{t[v]} - p[v], std::int32_t{q[u]} - p[u]));
    sum += s < 0 ? -1 : (s > 0 ? 1 : 0);
  }
  return sum;
}

int ClassifyPolygons(int listX, int listY) {
  for (std::uint32_t i = 0; i < ListCount(listX); ++i) {
    int p = ListId(listX, 0, i);
    int c = ClassOf(p);
    if (c != kUntouched && c != kPiece) continue;
    if (int r = ClassifyOne(p, listY); r != 0) return r;
  }
  return 0;
}

}  // namespace volmar
