// Polygon planes, the side test and the cutting of one polygon by a splitter's plane.
#include "modelling/fix_cut.h"

#include <cstdlib>
#include <utility>

#include "kernel/bytes.h"
#include "modelling/polygon_cut.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

// Derives planes from polygons, tells which side of a plane a polygon lies on, measures its area
// and cuts it into pieces. Cutting refines the polygon's loop through the shared edge divisions,
// makes a new point at each crossing, joins the crossings in pairs by chords and chains the edges
// of each half into new polygons. Crossings are recorded in the caller's sharing object, so later
// cuts of neighbouring polygons meet at the same points.
Vec3 Vertex(int polygonId, std::uint32_t i) { return GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, i))); }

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
  // Both distances are halved together, which roughly keeps their ratio. At 15000 or less the
  // product below stays within 32 bits even for the widest 16-bit edge: 2 * 65535 * 15000 =
  // 1,966,050,000.
  while (dp > 15000 || dq > 15000) {
    dp >>= 1;
    dq >>= 1;
  }
  if (dp + dq == 0) return p;
  Vec3 x;
  for (int i = 0; i < 3; ++i) {
    // The offset is worked out doubled so that its last bit shows a half: an edge of 5 with equal
    // distances gives t = 5 and u = 3, and -5 gives -3.
    std::int32_t t = Mul32(2 * (std::int32_t{q[i]} - p[i]), dp) / (dp + dq);
    std::int32_t u = t / 2;
    if (t % 2 != 0) u = t > 0 ? (t + 1) / 2 : -((-t + 1) / 2);
    x[i] = Cut16(p[i] + u);
  }
  return x;
}

// A point exactly on the plane, or made on it, lies on it (and so counts as behind it).
// Every crossing is a new point that divides its edge for every polygon that has it.
int SplitByPlane(const std::vector<int>& loop, const FixPlane& plane, int splitter, FixSharing& sharing,
                 PlaneCut& cut) {
  auto side = [&](std::size_t k) {
    const int v = loop[k];
    // Rounding may put a crossing slightly off the plane that made it, so the record of its
    // splitter decides before the distance does.
    if (auto it = sharing.madeOn.find(v); it != sharing.madeOn.end() && it->second == splitter) return 0;
    std::int32_t d = PlaneDistance(GetModelPoint(static_cast<std::uint16_t>(v)), plane);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
  };
  auto crossing = [&](int from, int to, int& x) {
    x = PointCount();
    Vec3 p = GetModelPoint(static_cast<std::uint16_t>(from)), q = GetModelPoint(static_cast<std::uint16_t>(to));
    if (AppendPoint(PlaneCrossing(p, q, plane)) != 0) return kOutOfStoreMemory;
    sharing.splits.Add(from, to, x);
    sharing.madeOn[x] = splitter;
    return 0;
  };
  return SplitEdges(loop, side, crossing, cut);
}

// Ascending by position, the quicksort with the middle element as pivot.
void SortByPosition(std::vector<std::pair<std::int32_t, int>>& v, std::int32_t lo, std::int32_t hi) {
  std::int32_t i = lo, j = hi;
  const std::int32_t pivot = v[static_cast<std::size_t>((lo + hi) / 2)].first;
  do {
    while (v[static_cast<std::size_t>(i)].first < pivot) ++i;
    while (v[static_cast<std::size_t>(j)].first > pivot) --j;
    // Swapping equal elements too moves both indexes on, so runs of equal positions still end.
    if (i <= j) std::swap(v[static_cast<std::size_t>(i++)], v[static_cast<std::size_t>(j--)]);
  } while (i <= j);
  if (lo < j) SortByPosition(v, lo, j);
  if (i < hi) SortByPosition(v, i, hi);
}

// The crossing points lie on one line; between every other pair of them the polygon is
// inside, and that stretch becomes an edge of both halves.
int CloseHalves(int polygonId, const FixPlane& plane, PlaneCut& cut) {
  Vec3 direction;
  Vec3 unit = plane.normal, reference = ReferenceNormal(Vertex(polygonId, 0), Vertex(polygonId, 1), Vertex(polygonId, 2));
  // The cross product of the two normals runs along the line where the planes meet; the dot
  // products below order the crossings along it.
  Cross16(unit, reference, direction);
  const Vec3 r = GetModelPoint(static_cast<std::uint16_t>(WordAt(cut.passes, 0)));
  std::vector<std::pair<std::int32_t, int>> sorted;
  for (std::uint32_t k = 0; k < cut.passes.count; ++k) {
    int x = WordAt(cut.passes, k);
    Vec3 d;
    Sub3(GetModelPoint(static_cast<std::uint16_t>(x)), r, d);
    sorted.push_back({Dot32(d, direction), x});
  }
  SortByPosition(sorted, 0, static_cast<std::int32_t>(sorted.size()) - 1);
  bool inside = false;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Four sorted crossings A B C D give the chords A-B and C-D; B-C lies outside a concave
    // polygon.
    if (inside && AddChord(cut, sorted[i - 1].second, sorted[i].second) != 0) return kOutOfStoreMemory;
    inside = !inside;
  }
  return 0;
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
  // A zero normal would give every point distance zero, so such a plane is refused.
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
  // With no corner beyond the tolerance the polygon counts as in front.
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
      // Dividing before squaring keeps the squares small but loses small triangles: in an axis
      // plane, perpendicular legs of 1000 and 1000 count 1000000 / 65536 = 15, legs of 200 and 300
      // count 0.
      std::int32_t v = c[k] / 65536;
      squares = Add32(squares, Mul32(v, v));
    }
    sum = Add32(sum, Isqrt32(squares));
  }
  return sum;
}

int CutPolygonByPlane(int polygonId, const FixPlane& plane, int splitter, FixSharing& sharing, bool& cut,
                      std::vector<CutPiece>& pieces) {
  cut = false;
  pieces.clear();
  PlaneCut halves;
  // Points put on these edges by earlier cuts come in as corners first, so a divided edge is not
  // divided afresh.
  if (halves.Create(50) != 0 || SplitByPlane(sharing.splits.Refine(PolygonLoop(polygonId)), plane, splitter, sharing, halves) != 0)
    return kOutOfStoreMemory;
  if (halves.passes.count == 0) return 0;
  cut = true;
  if (CloseHalves(polygonId, plane, halves) != 0) return kOutOfStoreMemory;
  const ItemEntry parent = ReadEntry(polygonId);
  const Vec3 reference = ReferenceNormal(Vertex(polygonId, 0), Vertex(polygonId, 1), Vertex(polygonId, 2));
  for (bool positive : {true, false}) {
    std::vector<std::vector<int>> loops;
    ChainLoops(positive ? halves.positive : halves.nonPositive, loops);
    for (std::vector<int>& loop : loops) {
      bool oriented = OrientLoop(loop, reference);
      if (AppendLoop(loop, kPolygon, parent) != 0) return kOutOfStoreMemory;
      // A loop that could not be oriented already has its item by now, so that item is marked
      // deleted and left out of the pieces.
      if (oriented) pieces.push_back({LastItemId(), positive});
      else MarkDeleted(LastItemId());
    }
  }
  return 0;
}

}  // namespace volmar
