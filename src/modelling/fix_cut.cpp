// Polygon planes, the side test and the cutting of one polygon by a splitter's plane.
#include "modelling/fix_cut.h"

#include <cstdlib>
#include <utility>

#include "kernel/bytes.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

using Edge = std::pair<int, int>;  // two point indices, taken either way round

Vec3 Vertex(int polygonId, std::uint32_t i) { return GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, i))); }

// (P1 - P0) x (P1 - P2) of three points, brought to 16 bits.
Vec3 ReferenceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 a, b, n;
  Sub3(p1, p0, a);
  Sub3(p1, p2, b);
  Cross16(a, b, n);
  return n;
}

std::int32_t PlaneDistance(const Vec3& v, const FixPlane& plane) { return Add32(Dot32(plane.normal, v), -plane.constant); }

// |(S - P) . N| in 32 bits, S being the plane's point.
std::int32_t AbsDistance(const Vec3& p, const FixPlane& plane) {
  std::int32_t d = 0;
  for (int i = 0; i < 3; ++i) d = Add32(d, Mul32(std::int32_t{plane.point[i]} - p[i], plane.normal[i]));
  return d < 0 ? -d : d;
}

// Where the edge P -> Q meets the plane, rounded half away from zero.
Vec3 PlaneCrossing(const Vec3& p, const Vec3& q, const FixPlane& plane) {
  std::int32_t dp = AbsDistance(p, plane), dq = AbsDistance(q, plane);
  while (dp > 15000 || dq > 15000) {
    dp >>= 1;
    dq >>= 1;
  }
  if (dp + dq == 0) return p;
  Vec3 x;
  for (int i = 0; i < 3; ++i) {
    std::int32_t t = Mul32(2 * (std::int32_t{q[i]} - p[i]), dp) / (dp + dq);
    std::int32_t u = t / 2;
    if (t % 2 != 0) u = t > 0 ? (t + 1) / 2 : -((-t + 1) / 2);
    x[i] = Cut16(p[i] + u);
  }
  return x;
}

struct Halves {
  std::vector<Edge> positive, nonPositive;
  std::vector<int> crossings;  // new point indices on the plane
};

int SplitByPlane(int polygonId, const FixPlane& plane, Halves& h) {
  const std::uint32_t n = PolygonVertexCount(polygonId);
  for (std::uint32_t k = 0; k < n; ++k) {
    int a = PolygonVertex(polygonId, k), b = PolygonVertex(polygonId, (k + 1) % n);
    Vec3 pa = GetModelPoint(static_cast<std::uint16_t>(a)), pb = GetModelPoint(static_cast<std::uint16_t>(b));
    bool aBack = PlaneDistance(pa, plane) <= 0, bBack = PlaneDistance(pb, plane) <= 0;
    if (aBack == bBack) {
      (aBack ? h.nonPositive : h.positive).push_back({a, b});
      continue;
    }
    int x = PointCount();
    if (AppendPoint(PlaneCrossing(pa, pb, plane)) != 0) return kOutOfStoreMemory;
    h.crossings.push_back(x);
    (aBack ? h.nonPositive : h.positive).push_back({a, x});
    (aBack ? h.positive : h.nonPositive).push_back({x, b});
  }
  return 0;
}

// Ascending by position, the quicksort with the middle element as pivot.
void SortByPosition(std::vector<std::pair<std::int32_t, int>>& v, std::int32_t lo, std::int32_t hi) {
  std::int32_t i = lo, j = hi;
  const std::int32_t pivot = v[static_cast<std::size_t>((lo + hi) / 2)].first;
  do {
    while (v[static_cast<std::size_t>(i)].first < pivot) ++i;
    while (v[static_cast<std::size_t>(j)].first > pivot) --j;
    if (i <= j) std::swap(v[static_cast<std::size_t>(i++)], v[static_cast<std::size_t>(j--)]);
  } while (i <= j);
  if (lo < j) SortByPosition(v, lo, j);
  if (i < hi) SortByPosition(v, i, hi);
}

// The crossing points lie on one line; between every other pair of them the polygon is
// inside, and that stretch becomes an edge of both halves.
void CloseHalves(int polygonId, const FixPlane& plane, Halves& h) {
  Vec3 direction;
  Vec3 unit = plane.normal, reference = ReferenceNormal(Vertex(polygonId, 0), Vertex(polygonId, 1), Vertex(polygonId, 2));
  Cross16(unit, reference, direction);
  const Vec3 r = GetModelPoint(static_cast<std::uint16_t>(h.crossings.front()));
  std::vector<std::pair<std::int32_t, int>> sorted;
  for (int x : h.crossings) {
    Vec3 d;
    Sub3(GetModelPoint(static_cast<std::uint16_t>(x)), r, d);
    sorted.push_back({Dot32(d, direction), x});
  }
  SortByPosition(sorted, 0, static_cast<std::int32_t>(sorted.size()) - 1);
  bool inside = false;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (inside) {
      Edge chord{sorted[i - 1].second, sorted[i].second};
      h.positive.push_back(chord);
      h.nonPositive.push_back(chord);
    }
    inside = !inside;
  }
}

bool SamePlace(int a, int b) {
  return GetModelPoint(static_cast<std::uint16_t>(a)) == GetModelPoint(static_cast<std::uint16_t>(b));
}

// Follows the chains of an edge list into closed vertex loops. A chain that does not close
// is taken as it is: its last vertex joins the first one.
std::vector<std::vector<int>> ChainPieces(const std::vector<Edge>& edges) {
  std::vector<std::vector<int>> pieces;
  std::vector<bool> taken(edges.size(), false);
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (taken[first]) continue;
    taken[first] = true;
    const int start = edges[first].first;
    int next = edges[first].second;
    std::vector<int> loop{start};
    while (next != start) {
      if (!SamePlace(next, loop.back())) loop.push_back(next);
      std::size_t e = first + 1;
      while (e < edges.size() && (taken[e] || (edges[e].first != next && edges[e].second != next))) ++e;
      if (e == edges.size()) break;
      taken[e] = true;
      next = edges[e].first == next ? edges[e].second : edges[e].first;
    }
    if (loop.size() > 1 && SamePlace(loop.back(), loop.front())) loop.pop_back();
    if (loop.size() >= 3) pieces.push_back(std::move(loop));
  }
  return pieces;
}

// The rotation of the loop whose first three vertices agree best with the parent's normal;
// false when none agrees at all. Rotations are tried as the last vertex moves to the front.
bool OrientLoop(std::vector<int>& loop, const Vec3& reference) {
  const std::size_t n = loop.size();
  auto point = [&loop, n](std::size_t shift, std::size_t i) {
    return GetModelPoint(static_cast<std::uint16_t>(loop[(i + n - shift) % n]));
  };
  std::int32_t best = 0;
  std::size_t bestShift = 0;
  for (std::size_t shift = 1; shift <= n; ++shift) {
    std::int32_t dot = Dot32(ReferenceNormal(point(shift, 0), point(shift, 1), point(shift, 2)), reference);
    if (dot > best) {
      best = dot;
      bestShift = shift % n;
    }
  }
  if (best <= 0) return false;
  std::vector<int> turned(n);
  for (std::size_t i = 0; i < n; ++i) turned[i] = loop[(i + n - bestShift) % n];
  loop = std::move(turned);
  return true;
}

int AppendPiece(const std::vector<int>& loop, const ItemEntry& parent) {
  std::vector<std::uint8_t> bytes(2 * loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) PutLE16(bytes.data() + 2 * i, loop[i]);
  return AppendItemCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kPolygon, parent.red, parent.green,
                        parent.blue);
}

}  // namespace

bool PolygonPlane(int polygonId, FixPlane& plane) {
  plane = FixPlane{};
  if (PolygonVertexCount(polygonId) < 3) return false;
  Vec3 p0 = Vertex(polygonId, 0), p1 = Vertex(polygonId, 1), p2 = Vertex(polygonId, 2);
  Vec3 a, b;
  Sub3(p1, p0, a);
  Sub3(p1, p2, b);
  LongVec3 n;
  Cross32(a, b, n);
  NormaliseTo10000(n, plane.normal);
  plane.point = p0;
  plane.constant = Dot32(plane.normal, p0);
  return plane.normal != Vec3{};
}

int SideOfPlane(int polygonId, const FixPlane& plane) {
  int side = -1;
  for (std::uint32_t i = 0; i < PolygonVertexCount(polygonId); ++i) {
    std::int32_t d = PlaneDistance(Vertex(polygonId, i), plane);
    if (d > -kPlaneTolerance && d < kPlaneTolerance) continue;
    int here = d < 0 ? kBehind : kInFront;
    if (side < 0) side = here;
    else if (side != here) return kSpanning;
  }
  return side < 0 ? kInFront : side;
}

std::int32_t PolygonAreaMeasure(int polygonId) {
  const std::uint32_t n = PolygonVertexCount(polygonId);
  if (n < 3) return 0;
  const Vec3 p0 = Vertex(polygonId, 0);
  std::int32_t sum = 0;
  for (std::uint32_t i = 1; i + 1 < n; ++i) {
    Vec3 a, b;
    Sub3(Vertex(polygonId, i), p0, a);
    Sub3(Vertex(polygonId, i + 1), p0, b);
    LongVec3 c;
    Cross32(a, b, c);
    std::int32_t squares = 0;
    for (int k = 0; k < 3; ++k) {
      std::int32_t v = c[k] / 65536;
      squares = Add32(squares, Mul32(v, v));
    }
    sum = Add32(sum, Isqrt32(squares));
  }
  return sum;
}

int CutPolygonByPlane(int polygonId, const FixPlane& plane, bool& cut, std::vector<CutPiece>& pieces) {
  cut = false;
  pieces.clear();
  Halves h;
  if (SplitByPlane(polygonId, plane, h) != 0) return kOutOfStoreMemory;
  if (h.crossings.empty()) return 0;
  cut = true;
  CloseHalves(polygonId, plane, h);
  const ItemEntry parent = ReadEntry(polygonId);
  const Vec3 reference = ReferenceNormal(Vertex(polygonId, 0), Vertex(polygonId, 1), Vertex(polygonId, 2));
  for (bool positive : {true, false}) {
    for (std::vector<int>& loop : ChainPieces(positive ? h.positive : h.nonPositive)) {
      bool oriented = OrientLoop(loop, reference);
      if (AppendPiece(loop, parent) != 0) return kOutOfStoreMemory;
      if (oriented) pieces.push_back({LastItemId(), positive});
      else MarkDeleted(LastItemId());
    }
  }
  return 0;
}

}  // namespace volmar
