// Cutting the polygons of two objects along the lines where their planes meet: exact sides,
// crossing points made once and shared, the chords that close both halves, the pieces, and
// turning pieces like their parents.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/polygon_cut.h"
#include "resources/strings.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

constexpr std::uint32_t kListGrowth = 20;

Vec3 PointAt(int index) {
  return store_detail::ReadPoint(store_detail::PointAddress(Store().modelPointsBase, static_cast<std::uint16_t>(index)));
}
int Key(int polygonId) { return static_cast<std::uint16_t>(ItemKey(polygonId)); }

std::uint64_t PlaceKey(const Vec3& p) {
  return (std::uint64_t{static_cast<std::uint16_t>(p.x)} << 32) | (std::uint64_t{static_cast<std::uint16_t>(p.y)} << 16) |
         std::uint64_t{static_cast<std::uint16_t>(p.z)};
}

std::uint32_t EdgeKey(int u, int w) {
  auto lo = static_cast<std::uint32_t>(std::min(u, w)), hi = static_cast<std::uint32_t>(std::max(u, w));
  return (lo << 16) | hi;
}

int SignOf(Wide v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Normals of 16-bit corners have components below 2^34, so N . p - c stays below 2^52: 64
// bits hold it.
std::int64_t Distance(const ExactPlane& plane, const Vec3& p) {
  return plane.n[0] * p.x + plane.n[1] * p.y + plane.n[2] * p.z - plane.c;
}

// The most that rounding a made point (by at most half a unit on each axis) can change its
// distance from the plane by, and more.
std::int64_t RoundingSlack(const ExactPlane& plane) {
  return std::llabs(plane.n[0]) + std::llabs(plane.n[1]) + std::llabs(plane.n[2]);
}

// SideOf for a plane and its rounding slack found once, for many points.
int SideOfPlane(int point, int sourcePolygon, const ExactPlane& plane, std::int64_t slack);

// q / d (d > 0) rounded to the nearest whole number, halves away from zero: the r with
// 2d r <= 2|q| + d < 2d (r + 1), for |q|. A quotient of a modest size is found from its
// floating-point estimate and checked exactly, without dividing wide numbers.
std::int64_t RoundedQuotient(Wide q, Wide d) {
  const Wide size = q < 0 ? -q : q;
  const double estimate = std::floor(static_cast<double>(size) / static_cast<double>(d) + 0.5);
  if (estimate < 1e12) {
    const Wide top = 2 * size + d, step = 2 * d;
    Wide r = static_cast<Wide>(estimate);
    while (r > 0 && step * r > top) --r;
    while (step * (r + 1) <= top) ++r;
    return static_cast<std::int64_t>(q < 0 ? -r : r);
  }
  Wide whole = q / d, rest = q % d;
  if (2 * (rest < 0 ? -rest : rest) >= d) whole += q < 0 ? -1 : 1;
  return static_cast<std::int64_t>(whole);
}

int FindSplit(const SharedPoints& s, std::uint32_t key) {
  for (const auto& [k, x] : s.pendingSplits)
    if (k == key) return x;
  return s.splits.Find(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
}

const ExactPoint* Made(int point) {
  const SharedPoints& s = CurrentMerge().shared;
  std::size_t k = static_cast<std::size_t>(point - s.firstMade);
  return point >= s.firstMade && k < s.made.size() && s.made[k].made ? &s.made[k] : nullptr;
}

// N . x - c of a made point, times its denominator: the sign of its distance. In floating
// point first, where the sum is far enough from 0 for its rounding errors not to matter.
int ExactSide(const ExactPlane& plane, const ExactPoint& x) {
  double sum = -static_cast<double>(plane.c) * x.approx[3], size = std::fabs(sum);
  for (int i = 0; i < 3; ++i) {
    double t = static_cast<double>(plane.n[i]) * x.approx[i];
    sum += t;
    size += std::fabs(t);
  }
  if (std::fabs(sum) > 1e-12 * size) return sum > 0 ? 1 : -1;
  Int256 d = Negated(Product(plane.c, x.den));
  for (int i = 0; i < 3; ++i) d = Sum(d, Product(plane.n[i], x.num[i]));
  return SignOf(d);
}

bool SamePoint(const ExactPoint& x, const ExactPoint& y) {
  for (int i = 0; i < 3; ++i) {
    Int256 a = Product(x.num[i], y.den), b = Product(y.num[i], x.den);
    for (int w = 0; w < 4; ++w)
      if (a.word[w] != b.word[w]) return false;
  }
  return true;
}

bool SameAsGiven(const Vec3& g, const ExactPoint& x) {
  for (int i = 0; i < 3; ++i)
    if (x.num[i] != Wide{g[i]} * x.den) return false;
  return true;
}

void Cross(const ExactPlane& a, const ExactPlane& b, Wide out[3]) {
  out[0] = Wide{a.n[1]} * b.n[2] - Wide{a.n[2]} * b.n[1];
  out[1] = Wide{a.n[2]} * b.n[0] - Wide{a.n[0]} * b.n[2];
  out[2] = Wide{a.n[0]} * b.n[1] - Wide{a.n[1]} * b.n[0];
}

// The point where the planes of three source polygons meet; false when they do not meet in
// one point. Normals have at most 34 bits and constants 51, so the numerators stay within
// 120 bits and the denominator within 104.
bool Meet(int p, int q, int r, ExactPoint& x) {
  const ExactPlane* plane[3] = {&PlaneOf(p), &PlaneOf(q), &PlaneOf(r)};
  Wide c[3][3];
  Cross(*plane[1], *plane[2], c[0]);
  Cross(*plane[2], *plane[0], c[1]);
  Cross(*plane[0], *plane[1], c[2]);
  Wide det = 0;
  for (int i = 0; i < 3; ++i) det += Wide{plane[0]->n[i]} * c[0][i];
  if (det == 0) return false;
  const int sign = det < 0 ? -1 : 1;
  x.den = sign * det;
  for (int i = 0; i < 3; ++i)
    x.num[i] = sign * (Wide{plane[0]->c} * c[0][i] + Wide{plane[1]->c} * c[1][i] + Wide{plane[2]->c} * c[2][i]);
  for (int i = 0; i < 3; ++i) x.approx[i] = static_cast<double>(x.num[i]);
  x.approx[3] = static_cast<double>(x.den);
  x.planes[0] = p;
  x.planes[1] = q;
  x.planes[2] = r;
  x.made = true;
  return true;
}

// The point of the store for an exact point: a given point or a made one at exactly that
// place, or a new one at its rounded coordinates. 0, or kOutOfStoreMemory.
int PointFor(const ExactPoint& x, int& index) {
  SharedPoints& s = CurrentMerge().shared;
  Vec3 c;
  for (int i = 0; i < 3; ++i) c[i] = Cut16(RoundedQuotient(x.num[i], x.den));
  const std::uint64_t place = PlaceKey(c);
  if (const int* given = s.byPlace.Find(place); given != nullptr && SameAsGiven(c, x)) {
    index = *given;
    return 0;
  }
  const int* last = s.madeAt.Find(place);
  for (int m = last ? *last : -1; m >= 0; m = Made(m)->nextAtPlace)
    if (SamePoint(*Made(m), x)) {
      index = m;
      return 0;
    }
  index = PointCount();
  if (AppendPoint(c) != 0) return kOutOfStoreMemory;
  std::size_t k = static_cast<std::size_t>(index - s.firstMade);
  if (s.made.size() <= k) s.made.resize(k + 1 + s.made.size() / 2);
  s.made[k] = x;
  auto [newest, added] = s.madeAt.TryEmplace(place, index);
  s.made[k].nextAtPlace = added ? -1 : *newest;
  *newest = index;
  return 0;
}

// Calls visit(k), until it answers true, for each source polygon k other than `root` whose
// plane holds both ends of the edge u-w (and so the edge), not parallel to the root's: those
// that make an end, or go through a given end.
template <typename Visit>
void EachLinePlane(int u, int w, int root, Visit&& visit) {
  const SharedPoints& s = CurrentMerge().shared;
  const ExactPlane& own = PlaneOf(root);
  for (int end : {u, w}) {
    const int* from = nullptr;
    const int* to = nullptr;
    if (const ExactPoint* x = Made(end)) {
      from = x->planes;
      to = x->planes + 3;
    } else if (end >= s.firstPoint && end < s.firstMade && !s.facesStart.empty()) {
      const std::size_t i = static_cast<std::size_t>(end - s.firstPoint);
      from = s.faces.data() + s.facesStart[i];
      to = s.faces.data() + s.facesStart[i + 1];
    }
    for (const int* it = from; it != to; ++it) {
      const int k = *it;
      if (k == root || SideOf(u, k) != 0 || SideOf(w, k) != 0 || Parallel(PlaneOf(k), own)) continue;
      if (visit(k)) return;
    }
  }
}

// A plane of our own through an edge between two given points, along the main axis of the
// root's plane (so not the root's plane itself), for an edge that no other source polygon's
// plane holds: where the polygon beside it lies in the same plane, as two neighbouring faces
// of a turned sphere may once rounded. Its normal has the edge's 17 bits, its constant 34.
// Known by the edge; -1 when an end is a made point.
int EdgePlane(int u, int w, int root) {
  SharedPoints& s = CurrentMerge().shared;
  if (Made(u) != nullptr || Made(w) != nullptr || !PlaneOf(root).valid) return -1;
  if (const int* known = s.edgePlanes.Find(EdgeKey(u, w))) return Parallel(PlaneOf(*known), PlaneOf(root)) ? -1 : *known;
  const Vec3 p = PointAt(std::min(u, w)), q = PointAt(std::max(u, w));
  const std::int64_t d[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
  const int m = MainAxis(PlaneOf(root)), a = (m + 1) % 3, b = (m + 2) % 3;
  ExactPlane plane;  // d x (unit vector along m)
  plane.n[a] = d[b];
  plane.n[b] = -d[a];
  plane.n[m] = 0;
  plane.c = plane.n[0] * p.x + plane.n[1] * p.y + plane.n[2] * p.z;
  plane.valid = plane.known = plane.n[a] != 0 || plane.n[b] != 0;
  if (!plane.valid || Parallel(plane, PlaneOf(root))) return -1;
  const int id = kEdgePlaneIds + static_cast<int>(s.laterPlanes.size());
  s.laterPlanes[id] = plane;
  s.edgePlanes.TryEmplace(EdgeKey(u, w), id);
  return id;
}

// The first of those planes, or else a plane of our own through the edge; -1 when neither is
// known.
int LinePlane(int u, int w, int root) {
  SharedPoints& s = CurrentMerge().shared;
  const std::uint64_t key = (std::uint64_t{EdgeKey(u, w)} << 16) | static_cast<std::uint16_t>(root);
  if (const int* known = s.linePlanes.Find(key)) return *known;
  int found = -1;
  EachLinePlane(u, w, root, [&found](int k) {
    found = k;
    return true;
  });
  if (found < 0) found = EdgePlane(u, w, root);
  s.linePlanes.TryEmplace(key, found);
  return found;
}

// The point where the edge from..to (its ends strictly on either side) of a polygon on the
// root's plane meets the source polygon's plane: the one made before for this edge and
// plane, or a new one where the three planes meet.
int MakeCrossing(int from, int to, int source, int root, int& x, int depth = 0) {
  SharedPoints& s = CurrentMerge().shared;
  if (int split = FindSplit(s, EdgeKey(from, to)); split >= 0 && depth < 64) {
    int side = SideOf(split, source);
    if (side == 0) {
      x = split;
      return 0;
    }
    return side == SideOf(from, source) ? MakeCrossing(split, to, source, root, x, depth + 1)
                                        : MakeCrossing(from, split, source, root, x, depth + 1);
  }
  // Without a point dividing it, the edge meets the plane where it did the last time.
  const std::uint64_t key = std::uint64_t{static_cast<std::uint16_t>(from)} | std::uint64_t{static_cast<std::uint16_t>(to)} << 16 |
                            std::uint64_t{static_cast<std::uint16_t>(root)} << 32 |
                            std::uint64_t{static_cast<std::uint16_t>(source)} << 48;
  if (int* known = s.crossings.Find(key); known != nullptr && *known >= 0) {
    x = *known;
    if (x != from && x != to) s.pendingSplits.push_back({EdgeKey(from, to), x});
    return 0;
  } else if (known != nullptr) {
    // Made by a pair that did not cut: stored now.
    if (PointFor(s.unstored[static_cast<std::size_t>(-2 - *known)], x) != 0) return kOutOfStoreMemory;
    *s.crossings.Find(key) = x;
    if (x >= s.pairFirstPoint) s.pairCrossings.push_back(key);
    if (x != from && x != to) s.pendingSplits.push_back({EdgeKey(from, to), x});
    return 0;
  }
  ExactPoint exact;
  int line = LinePlane(from, to, root);
  if (line < 0 || !Meet(root, line, source, exact)) {
    // No plane is known to hold the edge: the crossing of its rounded ends, as a given point.
    const ExactPlane& plane = PlaneOf(source);
    Vec3 p = PointAt(from), q = PointAt(to);
    Wide dp = Distance(plane, p), dq = Distance(plane, q);
    if (dp < 0) dp = -dp;
    if (dq < 0) dq = -dq;
    exact = ExactPoint{};
    for (int i = 0; i < 3; ++i) exact.num[i] = Cut16(p[i] + RoundedQuotient(Wide{q[i] - p[i]} * dp, dp + dq));
    Vec3 c{Cut16(exact.num[0]), Cut16(exact.num[1]), Cut16(exact.num[2])};
    if (const int* given = s.byPlace.Find(PlaceKey(c))) {
      x = *given;
    } else {
      x = PointCount();
      if (AppendPoint(c) != 0) return kOutOfStoreMemory;
      s.byPlace.TryEmplace(PlaceKey(c), x);
      s.pairKeepsPoints = true;
    }
  } else if (PointFor(exact, x) != 0) {
    return kOutOfStoreMemory;
  }
  s.crossings.TryEmplace(key, x);
  if (x >= s.pairFirstPoint) s.pairCrossings.push_back(key);
  if (x != from && x != to) s.pendingSplits.push_back({EdgeKey(from, to), x});
  return 0;
}

void MarkCurveEdge(SharedPoints& s, std::uint32_t edge, int face) {
  auto [faces, added] = s.curve.TryEmplace(edge, CurveFaceList{});
  faces->Add(face);
  if (added) s.curveEdges.push_back(edge);
}

// An edge divided at x: both parts run where it ran.
void DivideCurve(SharedPoints& s, int u, int w, int x) {
  const CurveFaceList* marked = s.curve.Find(EdgeKey(u, w));
  if (marked == nullptr) return;
  const CurveFaceList faces = *marked;
  for (std::uint32_t part : {EdgeKey(u, x), EdgeKey(x, w)})
    for (int f : faces.face)
      if (f != -1) MarkCurveEdge(s, part, f);
}

void AddSplit(SharedPoints& s, int u, int w, int x) {
  if (s.splits.Find(u, w) >= 0) return;
  s.splits.Add(u, w, x);
  DivideCurve(s, u, w, x);
}

// A pair that does not cut: the points it made leave the store (the last first, so that each
// place's list of made points is as it was), their crossings kept outside it.
void Unstore(SharedPoints& s) {
  s.pendingSplits.clear();
  if (!s.pairKeepsPoints) {
    for (std::uint64_t key : s.pairCrossings) {
      int* x = s.crossings.Find(key);
      s.unstored.push_back(s.made[static_cast<std::size_t>(*x - s.firstMade)]);
      *x = -1 - static_cast<int>(s.unstored.size());
    }
    for (int i = PointCount() - 1; i >= s.pairFirstPoint; --i) {
      ExactPoint& m = s.made[static_cast<std::size_t>(i - s.firstMade)];
      *s.madeAt.Find(PlaceKey(PointAt(i))) = m.nextAtPlace;
      m.made = false;
    }
    SetPointCount(static_cast<std::uint16_t>(s.pairFirstPoint));
  }
  s.pairCrossings.clear();
}

void Commit(SharedPoints& s) {
  for (const auto& [k, x] : s.pendingSplits) AddSplit(s, static_cast<int>(k >> 16), static_cast<int>(k & 0xFFFF), x);
  s.pendingSplits.clear();
}

void MarkCurve(SharedPoints& s, int u, int w, int face) { MarkCurveEdge(s, EdgeKey(u, w), face); }

// One polygon of a pair: its corners, their sides of the other's plane, where its boundary
// passes the plane, the points it has on the line where the two planes meet, and its cut.
// Its vectors are kept from pair to pair; the cut is made only for a pair that cuts.
struct PairSide {
  std::vector<int> loop;
  std::vector<int> signs;
  std::vector<std::uint32_t> turns;  // the corners whose edge to the next passes between the sides
  std::vector<int> passes;  // where its boundary passes the plane, in walk order
  std::vector<int> onLine;  // its corners on the plane, then the passes
  struct Crossing {
    int from, to, x;
  };
  std::vector<Crossing> crossings;  // the edges that pass through the plane between their ends
  PlaneCut cut;
  bool divided = false;  // corners strictly on both sides
  // Along the line of the pair: the chords, and the first and last point on it.
  std::vector<int> sorted;
  std::vector<std::pair<int, int>> chords;
  bool chordsKnown = false;
  // The points on the chord that closes the halves, and whether the boundary passes there.
  struct Entry {
    int point;
    bool passes;
    bool approx;  // its place along the line in floating point is known
    double at, error;
  };
  std::vector<Entry> entries;
  std::vector<std::pair<int, int>> stretches;  // of the chord that closes both halves, in order
  std::pair<int, int> extent;
  bool extentKnown = false;
  // The polygon `loop` was refined for, and when: a polygon keeps its corners while the pairs
  // are cut, so its loop stays until an edge is divided.
  int refined = -1;
  std::uint64_t refinedAt = 0;
};

// The corners' sides of the other's plane.
void FindSides(int polygonId, int otherSource, PairSide& side) {
  const std::uint64_t changes = CurrentMerge().shared.splits.Changes();
  if (side.refined != polygonId || side.refinedAt != changes) {
    RefinedLoop(polygonId, side.loop);
    side.refined = polygonId;
    side.refinedAt = changes;
  }
  side.onLine.clear();
  side.passes.clear();
  side.crossings.clear();
  side.divided = false;
  side.chordsKnown = side.extentKnown = false;
  bool front = false, behind = false;
  std::vector<int>& signs = side.signs;
  const std::vector<int>& loop = side.loop;
  const std::size_t n = loop.size();
  signs.resize(n);
  const ExactPlane& plane = PlaneOf(otherSource);
  const std::int64_t slack = RoundingSlack(plane);
  for (std::size_t i = 0; i < n; ++i) {
    signs[i] = SideOfPlane(loop[i], otherSource, plane, slack);
    front |= signs[i] > 0;
    behind |= signs[i] < 0;
    if (signs[i] == 0) side.onLine.push_back(loop[i]);
  }
  side.divided = front && behind && n >= 3;
  side.turns.clear();
  if (side.divided)
    for (std::size_t k = 0; k < n; ++k)
      if ((signs[k] > 0) != (signs[k + 1 < n ? k + 1 : 0] > 0)) side.turns.push_back(static_cast<std::uint32_t>(k));
}

// Where the boundary of a polygon with corners on both sides passes the plane: at a corner on
// it, or at a crossing made (or found) on an edge, edge by edge in order as SplitEdges finds
// them, so that the crossings are made in the same order.
int MakePasses(int root, int otherSource, PairSide& side) {
  if (!side.divided) return 0;
  const std::vector<int>& signs = side.signs;
  const std::vector<int>& loop = side.loop;
  const std::size_t n = loop.size();
  for (const std::size_t k : side.turns) {
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    const int sf = signs[k], st = signs[next];
    const int from = loop[k], to = loop[next];
    int x = sf == 0 ? from : (st == 0 ? to : -1);
    if (x < 0) {
      if (MakeCrossing(from, to, otherSource, root, x) != 0) return kOutOfStoreMemory;
      side.crossings.push_back({from, to, x});
    }
    side.passes.push_back(x);
  }
  side.onLine.insert(side.onLine.end(), side.passes.begin(), side.passes.end());
  return 0;
}

// The polygon's edges sorted to the two sides of the plane, with the crossings MakePasses made.
int MakeHalves(PairSide& side) {
  // Room for every edge, each divided once, and a few chords: the arrays need not grow. The
  // arrays of the last cut are emptied for this one where they have that room.
  const auto corners = static_cast<std::uint32_t>(side.loop.size());
  const std::uint32_t room = 2 * corners + 2 * static_cast<std::uint32_t>(side.passes.size()) + 8;
  WordArray* arrays[] = {&side.cut.positive, &side.cut.nonPositive, &side.cut.passes};
  if (std::all_of(std::begin(arrays), std::end(arrays), [room](const WordArray* a) { return a->handle && a->capacity >= room; })) {
    for (WordArray* a : arrays) a->count = 0;
  } else {
    for (WordArray* a : arrays) FreeWordArray(*a);
    if (side.cut.Create(kListGrowth, room) != 0) return kOutOfStoreMemory;
  }
  auto sideOf = [&side](std::size_t k) { return side.signs[k]; };
  std::size_t next = 0;  // SplitEdges asks for the crossings in the order MakePasses made them
  auto crossing = [&side, &next](int from, int to, int& x) {
    if (next >= side.crossings.size() || side.crossings[next].from != from || side.crossings[next].to != to)
      return kOutOfStoreMemory;  // not reached
    x = side.crossings[next++].x;
    return 0;
  };
  return SplitEdges(side.loop, sideOf, crossing, side.cut);
}

// Whether every corner of the polygon lies clearly on one side of the plane, by more than two
// units: then no point of it (nor any point made on its edges) can be on the plane, and the
// pair cannot cut. A quick test before the exact one.
bool ClearlyOnOneSide(int polygonId, const ExactPlane& plane) {
  const std::int64_t margin = 2 * RoundingSlack(plane);
  int side = 0;
  for (std::uint32_t i = 0, n = PolygonVertexCount(polygonId); i < n; ++i) {
    std::int64_t d = Distance(plane, PointAt(PolygonVertex(polygonId, i)));
    int here = d > margin ? 1 : (d < -margin ? -1 : 0);
    if (here == 0 || (side != 0 && here != side)) return false;
    side = here;
  }
  return side != 0;
}

// The line where the planes of two source polygons meet. Points on it are ordered exactly:
// a made point lies on a third plane that crosses the line, and the side of that plane
// another point of the line lies on says whether it comes before or after.
struct Line {
  int a = -1, b = -1;
  Wide direction[3];
  // 1 when q comes after p along the direction, -1 before, 0 at the same place.
  int Compare(int p, int q) const {
    if (p == q) return 0;
    // The points compared lie on the line, so their order is that of direction . point: in
    // floating point first, where the two are far enough apart for its errors not to matter.
    // Not for a point made from rounded ends, which need not lie on the line.
    const Known kp = Look(p), kq = Look(q);  // copies: a look may take the other's place
    if ((kp.made || kq.made) && kp.approx && kq.approx) {
      if (kq.at - kp.at > kp.error + kq.error) return 1;
      if (kp.at - kq.at > kp.error + kq.error) return -1;
    }
    const ExactPoint* x = Made(p);
    const ExactPoint* y = Made(q);
    if (x == nullptr) {
      if (y != nullptr) return -Compare(q, p);
      Vec3 u = PointAt(p), w = PointAt(q);
      Wide along = 0;
      for (int i = 0; i < 3; ++i) along += direction[i] * (w[i] - u[i]);
      return SignOf(along);
    }
    for (int k : x->planes) {
      if (k == a || k == b) continue;  // the line lies in both planes
      const ExactPlane& plane = PlaneOf(k);
      Wide across = 0;
      for (int i = 0; i < 3; ++i) across += direction[i] * plane.n[i];
      if (across != 0) return SideOf(q, k) * SignOf(across);
    }
    return 0;
  }
  bool Before(int p, int q) const { return Compare(p, q) > 0; }
  // direction . point in floating point, and a bound of its error; false for a point made from
  // rounded ends.
  bool Along(int point, double& at, double& error) const { return Along(point, Made(point), at, error); }

 private:
  bool Along(int point, const ExactPoint* x, double& at, double& error) const {
    if (!approxKnown_) {
      for (int i = 0; i < 3; ++i) approx_[i] = static_cast<double>(direction[i]);
      approxKnown_ = true;
    }
    double sum = 0, size = 0;
    if (x != nullptr) {
      for (int i = 0; i < 3; ++i) {
        const double t = approx_[i] * x->approx[i];
        sum += t;
        size += std::fabs(t);
      }
      at = sum / x->approx[3];
      error = 1e-13 * size / x->approx[3];
      return true;
    }
    if (point >= CurrentMerge().shared.firstMade) return false;
    const Vec3 v = PointAt(point);
    for (int i = 0; i < 3; ++i) {
      const double t = approx_[i] * v[i];
      sum += t;
      size += std::fabs(t);
    }
    at = sum;
    error = 1e-13 * size;
    return true;
  }
  // The last points looked at: most lines order only a few points, again and again.
  struct Known {
    int point;
    bool made, approx;
    double at, error;
  };
  const Known& Look(int point) const {
    for (int i = 0; i < knownCount_; ++i)
      if (known_[i].point == point) return known_[i];
    Known& k = known_[knownCount_ < kKnown ? knownCount_++ : (nextKnown_++ % kKnown)];
    const ExactPoint* x = Made(point);
    k.point = point;
    k.made = x != nullptr;
    k.approx = Along(point, x, k.at, k.error);
    return k;
  }
  static constexpr int kKnown = 8;
  mutable Known known_[kKnown];
  mutable int knownCount_ = 0, nextKnown_ = 0;
  mutable double approx_[3] = {0, 0, 0};
  mutable bool approxKnown_ = false;
};

// A point's coordinates in floating point: a made point's from its exact value.
void ApproxPoint(int point, double out[3]) {
  if (const ExactPoint* x = Made(point)) {
    for (int i = 0; i < 3; ++i) out[i] = x->approx[i] / x->approx[3];
    return;
  }
  const Vec3 p = PointAt(point);
  for (int i = 0; i < 3; ++i) out[i] = p[i];
}

// Where along the line (as direction . x) the polygon meets the other's plane, at most: from
// its corners on the plane and the edges that pass through it, in floating point. Each
// crossing is placed between its edge's ends by their distances from the plane, which have
// opposite signs, so their sum has no cancellation; where those distances are too uncertain
// the whole edge counts, as it does where no plane is known to hold the edge (its crossing is
// then made from its rounded ends).
std::pair<double, double> ApproxMeeting(const PairSide& side, int root, const ExactPlane& other, const double direction[3]) {
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  auto add = [&lo, &hi](double a, double b) {
    lo = std::min(lo, std::min(a, b));
    hi = std::max(hi, std::max(a, b));
  };
  // A corner's place along the line, its distance from the plane and that distance's error.
  struct Measure {
    double at, distance, error;
  };
  auto measure = [&](int point) {
    double x[3];
    ApproxPoint(point, x);
    Measure m{direction[0] * x[0] + direction[1] * x[1] + direction[2] * x[2], -static_cast<double>(other.c), 0};
    double size = std::fabs(m.distance);
    for (int a = 0; a < 3; ++a) {
      m.distance += static_cast<double>(other.n[a]) * x[a];
      size += std::fabs(static_cast<double>(other.n[a]) * x[a]);
    }
    m.error = 1e-12 * size;
    return m;
  };
  const std::vector<int>& loop = side.loop;
  const std::vector<int>& signs = side.signs;
  for (const int v : side.onLine) {  // the corners on the plane, so far
    const double at = measure(v).at;
    add(at, at);
  }
  for (const std::size_t k : side.turns) {
    const std::size_t next = k + 1 < loop.size() ? k + 1 : 0;
    if (signs[k] == 0 || signs[next] == 0) continue;  // it passes at a corner on the plane
    const Measure u = measure(loop[k]), w = measure(loop[next]);
    const double across = std::fabs(u.distance) + std::fabs(w.distance);
    const double uncertain = 4 * (u.error + w.error) / across;
    if (uncertain > 1e-3 || LinePlane(loop[k], loop[next], root) < 0) {
      add(u.at, w.at);
    } else {
      const double t = u.at + (w.at - u.at) * (std::fabs(u.distance) / across);
      const double slack = std::fabs(w.at - u.at) * uncertain;
      add(t - slack, t + slack);
    }
  }
  return {lo, hi};
}

// Whether the two polygons' meetings with each other's planes lie apart along their line by
// more than a unit, so that no chord of either runs along the other's points there: the pair
// cannot cut, and its crossings need not be made. A quick test before the exact one.
bool ClearlyApart(const PairSide& sa, const PairSide& sb, const Line& line) {
  double direction[3], size = 0;
  for (int i = 0; i < 3; ++i) {
    direction[i] = static_cast<double>(line.direction[i]);
    size += std::fabs(direction[i]);
  }
  // A unit along every axis: more than the error of any value here, and more than rounding
  // moves the crossings made from rounded ends where no plane holds an edge.
  const double margin = 2 * size;
  const auto [loA, hiA] = ApproxMeeting(sa, line.a, PlaneOf(line.b), direction);
  const auto [loB, hiB] = ApproxMeeting(sb, line.b, PlaneOf(line.a), direction);
  return hiA + margin < loB || hiB + margin < loA;
}

// The stretches of the line inside the polygon, between every other point where its
// boundary passes the plane (in order along the line); found once for a pair.
const std::vector<std::pair<int, int>>& Chords(PairSide& side, const Line& line) {
  if (side.chordsKnown) return side.chords;
  side.chordsKnown = true;
  side.sorted = side.passes;
  std::sort(side.sorted.begin(), side.sorted.end(), [&line](int p, int q) {
    int c = line.Compare(p, q);
    return c != 0 ? c > 0 : p < q;
  });
  side.chords.clear();
  for (std::size_t i = 0; i + 1 < side.sorted.size(); i += 2) side.chords.push_back({side.sorted[i], side.sorted[i + 1]});
  return side.chords;
}

// The first and the last of the polygon's points on the line (onLine not empty); found once
// for a pair.
std::pair<int, int> Extent(PairSide& side, const Line& line) {
  if (side.extentKnown) return side.extent;
  side.extentKnown = true;
  int lo = side.onLine[0], hi = lo;
  for (int v : side.onLine) {
    if (line.Before(v, lo)) lo = v;
    if (line.Before(hi, v)) hi = v;
  }
  side.extent = {lo, hi};
  return side.extent;
}

// Whether a chord of one polygon runs, for some length, along the other polygon's points on
// the line (the other touching the plane along an edge counts).
bool ChordsMeet(PairSide& side, PairSide& other, const Line& line) {
  if (!side.divided || other.onLine.empty() || side.passes.size() % 2 != 0) return false;
  const auto [lo, hi] = Extent(other, line);
  for (const auto& [from, to] : Chords(side, line)) {
    int start = line.Before(from, lo) ? lo : from, end = line.Before(to, hi) ? to : hi;
    if (line.Before(start, end)) return true;
  }
  return false;
}

// The chord that closes both halves, divided at every point of either polygon on it. The
// stretches that run through the inside of the other polygon are where the surfaces cross;
// where the other only touches the plane, along its edge, they may cross there: the edge of
// the other object runs through this polygon's inside.
void CloseHalves(PairSide& side, int ownSource, PairSide& other, int otherSource, const Line& line) {
  std::span<const std::pair<int, int>> across;
  std::pair<int, int> extent;
  if (other.divided && other.passes.size() % 2 == 0) {
    across = Chords(other, line);
  } else if (!other.divided && other.onLine.size() >= 2) {
    extent = Extent(other, line);
    across = {&extent, 1};
  }
  auto within = [&](int from, int to) {
    for (const auto& [f, t] : across)
      if (!line.Before(from, f) && !line.Before(t, to)) return true;
    return false;
  };
  auto mark = [&](int from, int to) {
    SharedPoints& s = CurrentMerge().shared;
    if (other.divided) {
      MarkCurve(s, from, to, otherSource);
    } else {
      MarkCurve(s, from, to, CurveFaceList::Along(otherSource));
      MarkCurve(s, from, to, ownSource);  // for the other's pieces along it
    }
  };
  std::vector<PairSide::Entry>& entries = side.entries;
  entries.clear();
  auto add = [&entries, &line](int v, bool passes) {
    PairSide::Entry e{v, passes, false, 0, 0};
    e.approx = line.Along(v, e.at, e.error);
    entries.push_back(e);
  };
  for (int v : side.passes) add(v, true);
  for (const PairSide* s : {&side, &other})
    for (int v : s->onLine) add(v, false);
  std::sort(entries.begin(), entries.end(), [&line](const PairSide::Entry& a, const PairSide::Entry& b) {
    if (a.approx && b.approx && std::fabs(b.at - a.at) > a.error + b.error) return b.at > a.at;
    if (int c = line.Compare(a.point, b.point); c != 0) return c > 0;
    if (a.point != b.point) return a.point < b.point;
    return a.passes < b.passes;
  });
  bool inside = false;
  int previous = -1;
  side.stretches.clear();
  for (const PairSide::Entry& e : entries) {
    if (inside && previous >= 0 && previous != e.point) {
      side.stretches.push_back({previous, e.point});
      if (within(previous, e.point)) mark(previous, e.point);
    }
    previous = e.point;
    if (e.passes) inside = !inside;
  }
}

// The two pieces of a polygon whose boundary passes the plane twice (at crossings on edges or
// at corners) and has no other corner on it, closed by one chord from one pass to the other:
// straight from its loop, as ChainLoops would chain the halves' edges, each half from its first
// edge in walk order. False, and nothing made, for any other cut, or where a point comes twice.
bool TwoPieces(const PairSide& side, std::vector<int>& positive, std::vector<int>& nonPositive) {
  if (side.passes.size() != 2 || side.onLine.size() != 4 - side.crossings.size() || side.stretches.empty() ||
      side.turns.size() != 2)
    return false;
  const std::vector<int>& loop = side.loop;
  const std::size_t n = loop.size();
  // The loop with its crossings put in, and where each pass is on it.
  static std::vector<int> walk;  // scratch
  walk.clear();
  std::size_t at[2] = {0, 0};
  for (std::size_t k = 0, t = 0; k < n; ++k) {
    walk.push_back(loop[k]);
    if (t == 2 || side.turns[t] != k) continue;
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    if (side.signs[k] != 0 && side.signs[next] != 0) {
      walk.push_back(side.passes[t]);
      at[t] = walk.size() - 1;
    } else {
      at[t] = side.signs[k] == 0 ? walk.size() - 1 : (next == 0 ? 0 : walk.size());
    }
    ++t;
  }
  const std::size_t m = walk.size();
  // front: where the boundary passes from the front to behind; back: from behind to the front.
  const bool firstToBehind = side.signs[side.turns[0]] > 0;
  const std::size_t front = firstToBehind ? at[0] : at[1], back = firstToBehind ? at[1] : at[0];
  const int x1 = walk[front], x2 = walk[back];
  if (x1 == x2 || x1 != side.passes[firstToBehind ? 0 : 1] || x2 != side.passes[firstToBehind ? 1 : 0]) return false;
  // The chord's points from x1 to x2, ends left out.
  static std::vector<int> chord;  // scratch
  chord.clear();
  for (std::size_t i = 0; i < side.stretches.size(); ++i) {
    if (i > 0 && side.stretches[i].first != side.stretches[i - 1].second) return false;
    if (i > 0) chord.push_back(side.stretches[i].first);
  }
  const int first = side.stretches.front().first, last = side.stretches.back().second;
  if (first == x2 && last == x1) std::reverse(chord.begin(), chord.end());
  else if (first != x1 || last != x2) return false;
  // Every point once.
  static std::vector<std::uint32_t> seen(65536, 0);
  static std::uint32_t mark = 0;
  if (++mark == 0) {
    std::fill(seen.begin(), seen.end(), 0);
    mark = 1;
  }
  for (const std::vector<int>* points : {&walk, &chord})
    for (int v : *points) {
      std::uint32_t& here = seen[static_cast<std::uint16_t>(v)];
      if (here == mark) return false;
      here = mark;
    }
  // A half runs along the walk from its first pass to its last (edges from..to - 1), and back
  // along the chord; ChainLoops starts it at its first edge in walk order.
  auto half = [&](std::vector<int>& out, std::size_t from, std::size_t to, bool chordForward) {
    const std::size_t start = from < to ? from : (to > 0 ? 0 : from);
    std::vector<int>& cycle = out;  // the half from `from`, then the chord
    cycle.clear();
    for (std::size_t i = from;; i = i + 1 < m ? i + 1 : 0) {
      cycle.push_back(walk[i]);
      if (i == to) break;
    }
    if (chordForward) cycle.insert(cycle.end(), chord.begin(), chord.end());
    else cycle.insert(cycle.end(), chord.rbegin(), chord.rend());
    const std::size_t shift = (start + m - from) % m;  // `start` is a point of the walk part
    std::rotate(cycle.begin(), cycle.begin() + static_cast<std::ptrdiff_t>(shift), cycle.end());
  };
  half(positive, back, front, true);       // from x2 on to x1, then the chord from x1 to x2
  half(nonPositive, front, back, false);  // from x1 on to x2, then the chord back to x1
  return true;
}

// The pieces of one half: loops whose every corner lies on the cutting plane have no area
// (they run along the chord and back) and are left out.
int AppendPieces(std::span<std::vector<int>> loops, int parent, int cuttingSource) {
  ItemEntry e = ReadEntry(parent);
  for (std::vector<int>& loop : loops) {
    if (loop.size() > kPieceVertexLimit) CurrentMerge().pieceLimitExceeded = true;
    DropRepeats(loop);
    if (loop.size() < 3 || std::all_of(loop.begin(), loop.end(), [cuttingSource](int v) { return SideOf(v, cuttingSource) == 0; }))
      continue;
    if (AppendLoop(loop, static_cast<std::uint8_t>((e.kindByte & 0xF0) | kPiece), e) != 0) return kOutOfStoreMemory;
    SetItemKey(LastItemId(), static_cast<std::int16_t>(parent));
  }
  return 0;
}

int BuildPieces(const WordArray& edges, int parent, int cuttingSource) {
  std::vector<std::vector<int>> loops;
  ChainLoops(edges, loops, false);  // exact points at the same place stay apart until the pieces are made
  return AppendPieces(loops, parent, cuttingSource);
}

// The pieces of a polygon cut by the other's plane, the front half's first where
// `frontFirst`; nothing for a polygon already replaced by pieces.
int CutIntoPieces(PairSide& side, int parent, int cuttingSource, bool frontFirst) {
  const int c = ClassOf(parent);
  if (c != kUntouched && c != kPiece) return 0;
  static std::vector<std::vector<int>> two(2);  // scratch
  if (TwoPieces(side, two[0], two[1])) {
    if (!frontFirst) std::swap(two[0], two[1]);
    return AppendPieces(two, parent, cuttingSource);
  }
  if (MakeHalves(side) != 0) return kOutOfStoreMemory;
  for (const auto& [from, to] : side.stretches)
    if (AddChord(side.cut, from, to) != 0) return kOutOfStoreMemory;
  const WordArray& first = frontFirst ? side.cut.positive : side.cut.nonPositive;
  const WordArray& second = frontFirst ? side.cut.nonPositive : side.cut.positive;
  if (int r = BuildPieces(first, parent, cuttingSource); r != 0) return r;
  return BuildPieces(second, parent, cuttingSource);
}

void MarkCutAgainst(int polygonId, int other) {
  int c = ClassOf(polygonId);
  if (c == kUntouched) {
    SetClass(polygonId, kSplitSource);
    SetItemKey(polygonId, static_cast<std::int16_t>(other));
  } else if (c == kPiece) {
    SetClass(polygonId, kSplitPiece);
    SetItemWord(polygonId, 0, other);
  }
}

// Calls found(x) for each polygon that p, or a polygon it is a piece of, was cut against,
// until one returns true.
template <typename Found>
bool AnyCutAgainst(int p, Found&& found) {
  if (ClassOf(p) == kUntouched) return false;
  for (int steps = ItemCount(); steps > 0 && ValidItemId(p); --steps) {
    int c = ClassOf(p);
    if (c == kSplitPiece && found(ItemIndexWord(p, 0))) return true;
    if (c == kSplitSource) return found(Key(p));
    if (c != kPiece && c != kSplitPiece) return false;
    p = Key(p);
  }
  return false;
}

bool AlreadyCutAgainst(int p, int q) {
  return AnyCutAgainst(p, [q](int x) { return x == q; });
}

// The polygons p (or one it is a piece of) was cut against, kept while p keeps its class: a
// polygon's mark is set once, when it is cut, and that changes its class.
struct CutAgainstList {
  int polygon = -1, polygonClass = -1;
  std::vector<int> list;
  const std::vector<int>& Of(int p) {
    if (p != polygon || ClassOf(p) != polygonClass) {
      polygon = p;
      polygonClass = ClassOf(p);
      list.clear();
      AnyCutAgainst(p, [this](int x) {
        list.push_back(x);
        return false;
      });
    }
    return list;
  }
};

bool BoxesAllowCut(int p, int q) {
  const MergeRun& run = CurrentMerge();
  const PolygonBox pb = BoxOf(p);
  if (!BoxesOverlap(pb.lo, pb.hi, run.boxMinB, run.boxMaxB)) {
    SetClassOutsideOrInside(p, kClassOutside);
    return false;
  }
  const PolygonBox qb = BoxOf(q);
  if (!BoxesOverlap(qb.lo, qb.hi, run.boxMinA, run.boxMaxA)) {
    SetClassOutsideOrInside(q, kClassOutside);
    return false;
  }
  return BoxesOverlap(pb.lo, pb.hi, qb.lo, qb.hi);
}

bool PairWanted(int p, int q, CutAgainstList& cutAgainstP) {
  int cp = ClassOf(p), cq = ClassOf(q);
  if (cp >= kSplitPiece || cq >= kSplitPiece) return false;
  if ((cp == kPiece && cq == kPiece) || (cp == kSplitSource && cq == kSplitSource)) return false;
  const std::vector<int>& againstP = cutAgainstP.Of(p);
  if (std::find(againstP.begin(), againstP.end(), q) != againstP.end() || AlreadyCutAgainst(q, p)) return false;
  return BoxesAllowCut(p, q);
}

// The blinking mark that shows the pair loop is still going: the pairs of one polygon with
// every polygon of the other object count, whether their boxes let them be tried or not.
void CountPairs(std::uint32_t n) {
  MergeRun& run = CurrentMerge();
  int before = run.pairCounter;
  run.pairCounter = static_cast<int>((std::uint32_t(before) + n) % 256);
  bool wrapped = std::uint32_t(before) + n >= 256;
  if (before < 128 && (run.pairCounter >= 128 || wrapped))
    MergeStatusLeft(std::string(LoadString(kStrActivityLeft)).c_str());
  if (wrapped) MergeStatusLeft(std::string(LoadString(kStrActivityRight)).c_str());
}

}  // namespace

int MeanBoxExtent(int listId) {
  std::int64_t sum = 0;
  std::uint32_t n = ListCount(listId);
  for (std::uint32_t i = 0; i < n; ++i) {
    const PolygonBox& b = BoxOf(ListId(listId, 0, i));
    int extent = 0;
    for (int k = 0; k < 3; ++k) extent = std::max(extent, b.hi[k] - b.lo[k]);
    sum += extent;
  }
  return n ? static_cast<int>(std::clamp<std::int64_t>(sum / n, 64, 8192)) : 256;
}

namespace {

// A polygon whose corners all lie on one line has no area: each of its edges is divided at
// the corners that lie on it, so that its neighbours take those corners and close without it.
bool OnOneLine(const std::vector<int>& loop) {
  if (loop.size() < 3) return true;
  Vec3 o = PointAt(loop[0]), a = PointAt(loop[1]);
  std::int64_t d[3] = {a.x - o.x, a.y - o.y, a.z - o.z};
  for (std::size_t i = 2; i < loop.size(); ++i) {
    Vec3 p = PointAt(loop[i]);
    std::int64_t e[3] = {p.x - o.x, p.y - o.y, p.z - o.z};
    if (d[1] * e[2] - d[2] * e[1] != 0 || d[2] * e[0] - d[0] * e[2] != 0 || d[0] * e[1] - d[1] * e[0] != 0) return false;
  }
  return true;
}

void InsertOnEdge(SharedPoints& s, int u, int w, int m, const std::int64_t* d, int depth = 0) {
  auto along = [d](int v) {
    Vec3 p = PointAt(v);
    return d[0] * p.x + d[1] * p.y + d[2] * p.z;
  };
  int x = s.splits.Find(u, w);
  if (x < 0) {
    AddSplit(s, u, w, m);
    return;
  }
  if (x == m || depth > 64) return;
  std::int64_t pu = along(u), px = along(x), pm = along(m);
  bool nearU = (pm - pu) * (px - pu) > 0 && std::abs(pm - pu) < std::abs(px - pu);
  if (nearU) InsertOnEdge(s, u, x, m, d, depth + 1);
  else InsertOnEdge(s, x, w, m, d, depth + 1);
}

void DivideAlongLine(SharedPoints& s, const std::vector<int>& loop) {
  Vec3 o = PointAt(loop[0]), a = PointAt(loop[1]);
  std::int64_t d[3] = {a.x - o.x, a.y - o.y, a.z - o.z};
  auto along = [&d](int v) {
    Vec3 p = PointAt(v);
    return d[0] * p.x + d[1] * p.y + d[2] * p.z;
  };
  for (std::size_t i = 0; i < loop.size(); ++i) {
    int u = loop[i], w = loop[(i + 1) % loop.size()];
    std::int64_t pu = along(u), pw = along(w);
    for (int m : loop) {
      std::int64_t pm = along(m);
      if (m != u && m != w && std::min(pu, pw) < pm && pm < std::max(pu, pw)) InsertOnEdge(s, u, w, m, d);
    }
  }
}

// Polygons that are part of the result so far: not yet replaced by pieces.
bool Refinable(int polygonId) {
  int c = ClassOf(polygonId);
  return c != kSplitSource && c != kSplitPiece;
}

// The line where two made points both lie on the same two source planes, as those planes
// (the lower id first); false when they share fewer.
bool CommonLine(const ExactPoint& x, const ExactPoint& y, int& a, int& b) {
  int found[2] = {-1, -1}, n = 0;
  for (int p : x.planes)
    for (int q : y.planes)
      if (p == q && n < 2 && (n == 0 || found[0] != p)) found[n++] = p;
  if (n < 2) return false;
  a = std::min(found[0], found[1]);
  b = std::max(found[0], found[1]);
  return true;
}

std::uint64_t LineKey(int a, int b) {
  return (std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b);
}

// The lines where the planes of two source polygons meet, and the made points on each: a
// made point lies on the three lines of its planes' pairs. A line's points are put in order
// along it when it is first asked for.
class LinePoints {
 public:
  explicit LinePoints(std::size_t madePoints) : lineOf_(madePoints, {-1, -1, -1}), rankOn_(madePoints, {-1, -1, -1}) {}
  // Adds a made point (index k among the made ones) once.
  void Add(int v, std::size_t k, const ExactPoint& x) {
    for (int j = 0; j < 3; ++j) {
      const int a = x.planes[j], b = x.planes[(j + 1) % 3];
      auto [line, added] = index_.TryEmplace(LineKey(std::min(a, b), std::max(a, b)), static_cast<int>(count_.size()));
      if (added) count_.push_back(0);
      ++count_[static_cast<std::size_t>(*line)];
      lineOf_[k][j] = *line;
      entries_.push_back({*line, v});
    }
  }
  // After the last Add: every line's points together.
  void Group() {
    start_.assign(count_.size() + 1, 0);
    for (std::size_t i = 0; i < count_.size(); ++i) start_[i + 1] = start_[i] + count_[i];
    points_.resize(entries_.size());
    std::vector<int> at(start_.begin(), start_.end() - 1);
    for (const auto& [line, v] : entries_) points_[static_cast<std::size_t>(at[static_cast<std::size_t>(line)]++)] = v;
    sorted_.assign(count_.size(), false);
  }
  // The line of planes a and b (a < b), or -1 when no point lies on it.
  int Find(int a, int b) const {
    const int* line = index_.Find(LineKey(a, b));
    return line ? *line : -1;
  }
  int Count(int line) const { return count_[static_cast<std::size_t>(line)]; }
  int Point(int line, int rank) const { return points_[static_cast<std::size_t>(start_[static_cast<std::size_t>(line)] + rank)]; }
  // The place of made point k along the line (its points put in order along it the first
  // time), or -1 when it was not added to the line.
  int Rank(std::size_t k, int line, const Line& along) {
    if (k >= lineOf_.size()) return -1;
    Sort(line, along);
    for (int j = 0; j < 3; ++j)
      if (lineOf_[k][j] == line) return rankOn_[k][j];
    return -1;
  }

 private:
  void Sort(int line, const Line& along) {
    if (sorted_[static_cast<std::size_t>(line)]) return;
    sorted_[static_cast<std::size_t>(line)] = true;
    const auto first = points_.begin() + start_[static_cast<std::size_t>(line)];
    std::sort(first, first + Count(line), [&along](int m, int n) { return along.Before(m, n); });
    for (int r = 0; r < Count(line); ++r) {
      const std::size_t k = static_cast<std::size_t>(Point(line, r) - CurrentMerge().shared.firstMade);
      for (int j = 0; j < 3; ++j)
        if (lineOf_[k][j] == line) rankOn_[k][j] = r;
    }
  }

  FlatMap<std::uint64_t, int> index_;  // planes -> line
  std::vector<int> count_, start_, points_;
  std::vector<std::pair<int, int>> entries_;  // (line, point) as added
  std::vector<std::array<int, 3>> lineOf_, rankOn_;  // by made point
  std::vector<bool> sorted_;
};

// A cut made later may make a point on a line where a piece of the other object already has
// an edge: the point lies on two planes of that line, and the edge never passed its cut. Every
// edge on such a line (between two made points of it, or from a corner that lies in a plane of
// the other object) takes the corners of the pieces made on it between its ends, so that no
// corner sits in the middle of a neighbour's edge. Points on a line are known by their planes
// and ordered exactly by them.
void DivideEdgesAtLinePoints(RefinedLoops& loops) {
  SharedPoints& s = CurrentMerge().shared;
  const std::size_t made = static_cast<std::size_t>(std::max(0, PointCount() - s.firstMade));
  LinePoints lines(made);
  std::vector<bool> seen(made, false);
  std::span<const int> loop;
  std::size_t entry = 0;
  // A loop of given points only has nothing to do with lines: no edge between two of them is
  // divided here.
  auto eachLoop = [&](auto&& visit) {
    for (std::size_t i = 0; i < loops.Count(); ++i) {
      if (!loops.HasMadeCorner(i)) continue;
      entry = i;
      loop = loops.Loop(i);
      visit();
    }
  };
  eachLoop([&] {
    for (int v : loop) {
      const ExactPoint* x = Made(v);
      const std::size_t k = static_cast<std::size_t>(v - s.firstMade);
      if (x == nullptr || seen[k]) continue;
      seen[k] = true;
      lines.Add(v, k, *x);
    }
  });
  lines.Group();
  std::vector<int> between;
  std::vector<int> on;  // the lines of an edge
  eachLoop([&] {
    const int root = loops.Root(entry);
    for (std::size_t k = 0; k < loop.size(); ++k) {
      int u = loop[k], w = loop[(k + 1) % loop.size()];
      const ExactPoint *x = Made(u), *y = Made(w);
      int a = -1, b = -1;
      // The line of the edge, by the planes of its ends; where an end is a given point (a
      // corner lying in a plane of the other object), by every plane that holds the edge.
      on.clear();
      bool both = false;
      if (x != nullptr && y != nullptr && CommonLine(*x, *y, a, b)) {
        both = true;
        on.push_back(lines.Find(a, b));
      } else if (x != nullptr || y != nullptr) {
        EachLinePlane(u, w, root, [&](int plane) {
          if (b < 0) {
            a = root;
            b = plane;
          }
          on.push_back(lines.Find(std::min(root, plane), std::max(root, plane)));
          return false;
        });
      }
      // Both ends on a line of no other point: nothing lies between them.
      if (on.empty() || (both && (on[0] < 0 || lines.Count(on[0]) <= 2))) continue;
      Line line;
      line.a = a;
      line.b = b;
      Cross(PlaneOf(a), PlaneOf(b), line.direction);
      between.clear();
      const int ru = both ? lines.Rank(static_cast<std::size_t>(u - s.firstMade), on[0], line) : -1;
      const int rw = ru >= 0 ? lines.Rank(static_cast<std::size_t>(w - s.firstMade), on[0], line) : -1;
      if (rw >= 0) {
        // Both ends on the line: the points strictly between them, from u on.
        const int order = ru < rw ? 1 : -1;
        for (int r = ru + order; r != rw; r += order) between.push_back(lines.Point(on[0], r));
      } else {
        // Coordinates are rounded by at most half a unit: a point more than a unit beyond the
        // ends' box on some axis cannot lie between them, and needs no exact test.
        const Vec3 pu = PointAt(u), pw = PointAt(w);
        auto nearby = [&pu, &pw](int m) {
          const Vec3 pm = PointAt(m);
          for (int i = 0; i < 3; ++i)
            if (pm[i] < std::min(pu[i], pw[i]) - 1 || pm[i] > std::max(pu[i], pw[i]) + 1) return false;
          return true;
        };
        int order = 2;  // told once a point may lie between
        for (int l : on)
          for (int r = 0; l >= 0 && r < lines.Count(l); ++r) {
            const int m = lines.Point(l, r);
            if (m == u || m == w || !nearby(m)) continue;
            if (order == 2) order = line.Compare(u, w);
            if (order != 0 && line.Compare(u, m) == order && line.Compare(m, w) == order) between.push_back(m);
          }
        std::sort(between.begin(), between.end(), [&line, order](int m, int n) { return line.Compare(m, n) == order; });
        between.erase(std::unique(between.begin(), between.end()), between.end());
      }
      int from = u;
      for (int m : between) {
        if (s.splits.Find(from, w) >= 0) break;
        AddSplit(s, from, w, m);
        from = m;
      }
    }
  });
}

// What takes a polygon's place: a piece, or, for a polygon already found outside or inside,
// a piece found the same.
int ReplacementClass(int polygonId) {
  int c = ClassOf(polygonId);
  return c == kWholeOutside || c == kPieceOutside ? kPieceOutside : (c == kWholeInside || c == kPieceInside ? kPieceInside : kPiece);
}

bool IsPiece(int c) { return c == kPiece || c == kPieceOutside || c == kPieceInside; }

// A polygon that gives way: a source polygon is kept for the ray tests, a piece dropped.
void Retire(int polygonId) { SetClass(polygonId, IsPiece(ClassOf(polygonId)) ? kSplitPiece : kSplitSource); }

// Whether a loop passes a corner more than once.
bool HasRepeatedCorner(const std::vector<int>& loop) {
  static std::vector<int> sorted;  // scratch
  sorted.assign(loop.begin(), loop.end());
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// A loop that snapping to whole units pinched, as simple loops: where it runs out along an
// edge and straight back (u, w, u) that stretch has no area and goes, and where it comes back
// to a corner it passed it is two loops there. Every edge left is one the loop had.
void SplitPinchedLoop(std::vector<int> loop, std::vector<std::vector<int>>& out) {
  for (bool changed = true; changed && loop.size() >= 3;) {
    changed = false;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n && !changed; ++i) {
      const std::size_t next = (i + 1) % n, before = (i + n - 1) % n;
      if (loop[i] == loop[next]) {
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(next));
        changed = true;
      } else if (loop[before] == loop[next]) {  // out to corner i and back: i and its return go
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(std::max(i, next)));
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(std::min(i, next)));
        changed = true;
      }
    }
  }
  if (loop.size() < 3) return;
  for (std::size_t i = 0; i < loop.size(); ++i)
    for (std::size_t j = i + 1; j < loop.size(); ++j) {
      if (loop[i] != loop[j]) continue;
      std::vector<int> outer(loop.begin() + static_cast<std::ptrdiff_t>(j), loop.end());
      outer.insert(outer.end(), loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(i));
      SplitPinchedLoop(std::vector<int>(loop.begin() + static_cast<std::ptrdiff_t>(i), loop.begin() + static_cast<std::ptrdiff_t>(j)), out);
      SplitPinchedLoop(std::move(outer), out);
      return;
    }
  out.push_back(std::move(loop));
}

// Replaces a polygon by one with the given corners (or by nothing, for fewer than three), or
// by the simple loops of a pinched one.
int Replace(int polygonId, const std::vector<int>& loop) {
  std::vector<std::vector<int>> loops;
  if (!HasRepeatedCorner(loop)) loops.push_back(loop);
  else SplitPinchedLoop(loop, loops);
  ItemEntry e = ReadEntry(polygonId);
  for (const std::vector<int>& piece : loops) {
    if (piece.size() < 3) continue;
    if (AppendLoop(piece, static_cast<std::uint8_t>((e.kindByte & 0xF0) | ReplacementClass(polygonId)), e) != 0)
      return kOutOfStoreMemory;
    SetItemKey(LastItemId(), static_cast<std::int16_t>(polygonId));
    if (ToldByCrossing(polygonId)) {
      std::vector<bool>& told = CurrentMerge().shared.byCrossing;
      told.resize(static_cast<std::size_t>(LastItemId()) + 1);
      told[static_cast<std::size_t>(LastItemId())] = true;
    }
  }
  Retire(polygonId);
  return 0;
}

// Whether a polygon's corners (through the shared points, with `shared`) are those of the loop.
bool HasCorners(int polygonId, const std::vector<int>& loop, bool shared = false) {
  if (PolygonVertexCount(polygonId) != loop.size()) return false;
  for (std::uint32_t k = 0; k < loop.size(); ++k) {
    const int v = PolygonVertex(polygonId, k);
    if ((shared ? SharedIndex(v) : v) != loop[k]) return false;
  }
  return true;
}

// The exact cuts keep points apart that round to the same place; now that the pieces are
// made, every polygon takes the points dividing its edges as corners, and then each point at
// a place becomes the first one there. The same for every polygon, so the surface stays
// closed; a polygon left with fewer than three corners goes.
int JoinPointsByPlace(int listA, int listB, RefinedLoops& loops) {
  SharedPoints& s = CurrentMerge().shared;
  FlatMap<std::uint64_t, int> first;
  first.Reserve(static_cast<std::size_t>(std::max(0, PointCount() - s.firstPoint)));
  std::vector<int> joined(PointCount(), -1);  // by point, once asked: the first one at its place
  auto join = [&](int v) {
    if (v < 0 || static_cast<std::size_t>(v) >= joined.size()) return *first.TryEmplace(PlaceKey(PointAt(v)), v).first;
    int& j = joined[static_cast<std::size_t>(v)];
    if (j < 0) j = *first.TryEmplace(PlaceKey(PointAt(v)), v).first;
    return j;
  };
  std::vector<int> loop;
  for (int list : {listA, listB}) {
    const int firstNew = LastItemId() + 1;
    const std::size_t from = list == listA ? 0 : loops.CountOfA(), to = list == listA ? loops.CountOfA() : loops.Count();
    for (std::size_t i = from; i < to; ++i) {
      const int p = loops.Polygon(i);
      if (!Refinable(p)) continue;  // listed twice: replaced the first time
      const std::span<const int> refined = loops.Loop(i);
      loop.assign(refined.begin(), refined.end());
      for (int& v : loop) v = join(v);
      DropRepeats(loop);
      if (HasCorners(p, loop)) continue;
      if (int r = Replace(p, loop); r != 0) return r;
    }
    if (LastItemId() >= firstNew && AppendIdRange(list, firstNew, LastItemId()) != 0) return kOutOfStoreMemory;
  }
  FlatMap<std::uint32_t, CurveFaceList> curve;
  std::vector<std::uint32_t> curveEdges;
  for (std::uint32_t key : s.curveEdges) {
    const CurveFaceList faces = *s.curve.Find(key);
    const int u = static_cast<int>(key >> 16), w = static_cast<int>(key & 0xFFFF);
    std::vector<int> run = s.splits.Between(u, w);
    run.insert(run.begin(), u);
    run.push_back(w);
    for (int& v : run) v = join(v);
    for (std::size_t k = 0; k + 1 < run.size(); ++k) {
      if (run[k] == run[k + 1]) continue;
      auto [f, added] = curve.TryEmplace(EdgeKey(run[k], run[k + 1]), CurveFaceList{});
      for (int face : faces.face)
        if (face != -1) f->Add(face);
      if (added) curveEdges.push_back(EdgeKey(run[k], run[k + 1]));
    }
  }
  s.curve = std::move(curve);
  s.curveEdges = std::move(curveEdges);
  s.splits.Clear();
  s.pendingSplits.clear();
  return 0;
}

}  // namespace

MergeRun g_currentMerge;

const PolygonBox& ComputedBox(int polygonId) {
  std::vector<PolygonBox>& boxes = CurrentMerge().boxes;
  if (polygonId >= static_cast<int>(boxes.size())) boxes.resize(static_cast<std::size_t>(polygonId) + 1 + boxes.size() / 2);
  PolygonBox& b = boxes[static_cast<std::size_t>(polygonId)];
  if (!b.known) {
    PolygonBounds(polygonId, b.lo, b.hi);
    b.known = true;
  }
  return b;
}

BoxGrid::BoxGrid(const Vec3& lo, const Vec3& hi, int cell, std::size_t maxCells) : origin_(lo), cell_(std::max(cell, 16)) {
  for (;; cell_ *= 2) {
    std::size_t total = 1;
    for (int i = 0; i < 3; ++i) {
      size_[i] = (hi[i] - lo[i]) / cell_ + 1;
      total *= static_cast<std::size_t>(size_[i]);
    }
    if (total <= std::max<std::size_t>(maxCells, 1)) break;
  }
  if (std::has_single_bit(static_cast<unsigned>(cell_))) shift_ = std::countr_zero(static_cast<unsigned>(cell_));
}

void BoxGrid::Insert(int value, const Vec3& lo, const Vec3& hi) {
  if (!inserted_.empty() && value < inserted_.back().second) ascending_ = false;
  const int x0 = Cell(lo, 0), x1 = Cell(hi, 0), y0 = Cell(lo, 1), y1 = Cell(hi, 1), z0 = Cell(lo, 2), z1 = Cell(hi, 2);
  const int* c = lastCells_;
  if (value == lastValue_ && x0 >= c[0] && y0 >= c[1] && z0 >= c[2] && x1 <= c[3] && y1 <= c[4] && z1 <= c[5]) return;
  lastValue_ = value;
  lastCells_[0] = x0, lastCells_[1] = y0, lastCells_[2] = z0, lastCells_[3] = x1, lastCells_[4] = y1, lastCells_[5] = z1;
  for (int z = z0; z <= z1; ++z)
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) inserted_.push_back({static_cast<std::uint32_t>(Index(x, y, z)), value});
}

void BoxGrid::SortCells() {
  const std::size_t cells = CellCount();
  sortedStart_.assign(cells + 1, 0);
  for (const auto& [c, v] : inserted_) ++sortedStart_[c + 1];
  for (std::size_t c = 0; c < cells; ++c) sortedStart_[c + 1] += sortedStart_[c];
  sorted_.resize(inserted_.size());
  std::vector<std::size_t> at(sortedStart_.begin(), sortedStart_.end() - 1);
  for (const auto& [c, v] : inserted_) sorted_[at[c]++] = v;
  if (!ascending_)
    for (std::size_t c = 0; c < cells; ++c)
      std::sort(sorted_.begin() + static_cast<std::ptrdiff_t>(sortedStart_[c]),
                sorted_.begin() + static_cast<std::ptrdiff_t>(sortedStart_[c + 1]));
}

void BoxGrid::InsertBox(int value, const Vec3& lo, const Vec3& hi, bool foundAlways) {
  if (first_.empty()) {
    first_.assign(CellCount(), -1);
    last_ = first_;
  }
  const int x0 = Cell(lo, 0), x1 = Cell(hi, 0), y0 = Cell(lo, 1), y1 = Cell(hi, 1), z0 = Cell(lo, 2), z1 = Cell(hi, 2);
  for (int z = z0; z <= z1; ++z)
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const std::size_t c = Index(x, y, z);
        const int link = static_cast<int>(links_.size());
        links_.push_back({value, -1, {x0, y0, z0}});
        if (last_[c] < 0) first_[c] = link;
        else links_[static_cast<std::size_t>(last_[c])].next = link;
        last_[c] = link;
      }
  if (value >= static_cast<int>(entries_.size())) entries_.resize(static_cast<std::size_t>(value) + 1 + entries_.size() / 2);
  entries_[static_cast<std::size_t>(value)] = {lo, hi, foundAlways, false};
}

void BoxGrid::QueryBoxes(const Vec3& lo, const Vec3& hi, std::vector<int>& out) const {
  out.clear();
  if (first_.empty()) return;
  const int x0 = Cell(lo, 0), x1 = Cell(hi, 0), y0 = Cell(lo, 1), y1 = Cell(hi, 1), z0 = Cell(lo, 2), z1 = Cell(hi, 2);
  for (int z = z0; z <= z1; ++z)
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int k = first_[Index(x, y, z)]; k >= 0; k = links_[static_cast<std::size_t>(k)].next) {
          const Link& link = links_[static_cast<std::size_t>(k)];
          // Found once: in the first cell that the value and the query share.
          if (x != std::max(x0, link.firstCell[0]) || y != std::max(y0, link.firstCell[1]) ||
              z != std::max(z0, link.firstCell[2]))
            continue;
          const Entry& e = entries_[static_cast<std::size_t>(link.value)];
          if (!e.retired && (e.foundAlways || BoxesOverlap(lo, hi, e.lo, e.hi))) out.push_back(link.value);
        }
  std::sort(out.begin(), out.end());
}

void SetClass(int polygonId, int polygonClass) {
  SetKindByte(polygonId, static_cast<std::uint8_t>((KindByte(polygonId) & 0xF0) | (polygonClass & 0x0F)));
}

void SetClassOutsideOrInside(int polygonId, int outsideOrInside) {
  SetClass(polygonId, ClassOf(polygonId) == kUntouched ? outsideOrInside + 2 : outsideOrInside);
}

int RootOf(int polygonId) {
  int p = polygonId;
  // The links can be no longer than the item count; a broken chain ends at its start.
  for (int steps = ItemCount(); steps > 0; --steps) {
    int c = ClassOf(p);
    if (!IsPiece(c) && c != kSplitPiece) return c == kUntouched || c == kSplitSource ? p : polygonId;
    p = Key(p);
    if (!ValidItemId(p)) return polygonId;
  }
  return polygonId;
}

void StartSharing(int firstPoint) {
  SharedPoints& s = CurrentMerge().shared;
  s = SharedPoints{};
  s.firstMade = PointCount();
  s.firstPoint = firstPoint;
  s.planes.resize(static_cast<std::size_t>(ItemCount()) + 1);
  s.byPlace.Reserve(static_cast<std::size_t>(std::max(0, s.firstMade - firstPoint)) * 2);
  for (int i = firstPoint; i < s.firstMade; ++i) s.givenIndex.push_back(*s.byPlace.TryEmplace(PlaceKey(PointAt(i)), i).first);
}

const CurveFaceList* CurveFaces(int u, int w) { return CurrentMerge().shared.curve.Find(EdgeKey(u, w)); }

bool ToldByCrossing(int polygonId) {
  const std::vector<bool>& told = CurrentMerge().shared.byCrossing;
  return polygonId >= 0 && static_cast<std::size_t>(polygonId) < told.size() && told[static_cast<std::size_t>(polygonId)];
}

const ExactPoint* MadePoint(int point) { return Made(point); }
int PlaneHoldingEdge(int u, int w, int root) { return LinePlane(u, w, root); }
int FindEdgeSplit(int u, int w) { return CurrentMerge().shared.splits.Find(u, w); }
void DivideEdge(int u, int w, int x) { AddSplit(CurrentMerge().shared, u, w, x); }

int SharedIndex(int point) {
  const SharedPoints& s = CurrentMerge().shared;
  if (point >= s.firstMade || point < s.firstPoint) return point;
  return s.givenIndex[static_cast<std::size_t>(point - s.firstPoint)];
}

bool Parallel(const ExactPlane& a, const ExactPlane& b) {
  Wide n[3];
  Cross(a, b, n);
  return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

const ExactPlane& ComputedPlane(int sourcePolygon) {
  SharedPoints& s = CurrentMerge().shared;
  const std::size_t k = static_cast<std::size_t>(sourcePolygon);
  ExactPlane& plane = k < s.planes.size() ? s.planes[k] : s.laterPlanes[sourcePolygon];
  if (plane.known) return plane;
  plane.known = true;
  if (PolygonVertexCount(sourcePolygon) >= 3) {
    Vec3 p0 = PointAt(PolygonVertex(sourcePolygon, 0)), p1 = PointAt(PolygonVertex(sourcePolygon, 1)),
         p2 = PointAt(PolygonVertex(sourcePolygon, 2));
    std::int64_t a[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, b[3] = {p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
    plane.n[0] = a[1] * b[2] - a[2] * b[1];
    plane.n[1] = a[2] * b[0] - a[0] * b[2];
    plane.n[2] = a[0] * b[1] - a[1] * b[0];
    plane.c = plane.n[0] * p0.x + plane.n[1] * p0.y + plane.n[2] * p0.z;
    plane.valid = plane.n[0] != 0 || plane.n[1] != 0 || plane.n[2] != 0;
  }
  return plane;
}

// A made point lies on the planes that make it; otherwise the sign of its distance, from its
// rounded coordinates where those are far enough from the plane to tell (rounding moves a
// point by at most half a unit on each axis), else exactly.
int SideOf(int point, int sourcePolygon) {
  const ExactPlane& plane = PlaneOf(sourcePolygon);
  // A given point's side is that of its distance: the slack matters for made points only.
  if (point < CurrentMerge().shared.firstMade) return SignOf(Distance(plane, PointAt(point)));
  return SideOfPlane(point, sourcePolygon, plane, RoundingSlack(plane));
}

namespace {

int SideOfPlane(int point, int sourcePolygon, const ExactPlane& plane, std::int64_t slack) {
  const std::int64_t d = Distance(plane, PointAt(point));
  // A made point on the plane, one of those that make it, is rounded to within the slack.
  if (d > slack || d < -slack || point < CurrentMerge().shared.firstMade) return SignOf(d);
  const ExactPoint* x = Made(point);
  if (x == nullptr) return SignOf(d);
  for (int k : x->planes)
    if (k == sourcePolygon) return 0;
  return ExactSide(plane, *x);
}

}  // namespace

bool RefinedLoop(int polygonId, std::vector<int>& loop) {
  const EdgeSplits& splits = CurrentMerge().shared.splits;
  loop.resize(PolygonVertexCount(polygonId));
  for (std::uint32_t i = 0; i < loop.size(); ++i) loop[i] = SharedIndex(PolygonVertex(polygonId, i));
  if (!splits.MayDivide(loop)) return DropRepeats(loop);
  static std::vector<int> corners;  // scratch
  corners = loop;
  return splits.Refine(corners, loop);
}

RefinedLoops::RefinedLoops(int listA, int listB) : touched_(std::size_t{PointCount()} + 1, 0) {
  for (int list : {listA, listB}) {
    for (std::uint32_t i = 0; i < ListCount(list); ++i) {
      const int p = ListId(list, 0, i);
      if (!Refinable(p)) continue;
      entries_.push_back({p, -1, 0, 0, 0, false, false});
      Refine(entries_.back());
    }
    if (list == listA) countOfA_ = entries_.size();
  }
}

void RefinedLoops::Refine(Entry& e) {
  const EdgeSplits& splits = CurrentMerge().shared.splits;
  e.whole = RefinedLoop(e.polygon, scratch_);
  e.made = std::any_of(scratch_.begin(), scratch_.end(), [](int v) { return Made(v) != nullptr; });
  e.divided = splits.DividedCount();
  if (scratch_.size() > e.count) e.first = static_cast<std::uint32_t>(corners_.size());
  e.count = static_cast<std::uint32_t>(scratch_.size());
  if (e.first == corners_.size()) corners_.insert(corners_.end(), scratch_.begin(), scratch_.end());
  else std::copy(scratch_.begin(), scratch_.end(), corners_.begin() + e.first);
}

std::span<const int> RefinedLoops::Loop(std::size_t i) {
  Entry& e = entries_[i];
  const EdgeSplits& splits = CurrentMerge().shared.splits;
  if (e.divided != splits.DividedCount()) {
    // Each point ends the divided edges up to the one its mark names.
    for (; seen_ < splits.DividedCount(); ++seen_) {
      const std::uint32_t edge = splits.Divided(seen_);
      for (std::uint32_t end : {edge >> 16, edge & 0xFFFF})
        if (end < touched_.size()) touched_[end] = static_cast<std::uint32_t>(seen_ + 1);
    }
    bool stale = !e.whole;
    for (std::uint32_t k = 0; k < e.count && !stale; ++k) {
      const auto v = static_cast<std::size_t>(corners_[e.first + k]);
      stale = v >= touched_.size() || touched_[v] > e.divided;
    }
    if (stale) Refine(e);
    else e.divided = splits.DividedCount();
  }
  return {corners_.data() + e.first, e.count};
}

int RefinedLoops::Root(std::size_t i) {
  Entry& e = entries_[i];
  if (e.root < 0) e.root = RootOf(e.polygon);
  return e.root;
}

std::vector<int> RefinedLoop(int polygonId) {
  std::vector<int> loop;
  RefinedLoop(polygonId, loop);
  return loop;
}

int CutPolygonPair(int a, int b, PairSide& sa, PairSide& sb, bool& cut) {
  MergeRun& run = CurrentMerge();
  cut = false;
  run.pieceLimitExceeded = false;
  run.firstPieceA = run.firstPieceB = run.afterPieces = LastItemId() + 1;
  int rootA = RootOf(a), rootB = RootOf(b);
  const ExactPlane pa = PlaneOf(rootA), pb = PlaneOf(rootB);
  if (!pa.valid || !pb.valid) return 0;
  Line line;
  line.a = rootA;
  line.b = rootB;
  Cross(pa, pb, line.direction);
  if (line.direction[0] == 0 && line.direction[1] == 0 && line.direction[2] == 0) return 0;  // parallel planes

  // The one with fewer corners first: either is enough.
  const bool aFirst = PolygonVertexCount(a) <= PolygonVertexCount(b);
  if (aFirst ? ClearlyOnOneSide(a, pb) || ClearlyOnOneSide(b, pa) : ClearlyOnOneSide(b, pa) || ClearlyOnOneSide(a, pb))
    return 0;
  run.shared.pendingSplits.clear();
  run.shared.pairFirstPoint = PointCount();
  run.shared.pairCrossings.clear();
  run.shared.pairKeepsPoints = false;
  FindSides(a, rootB, sa);
  FindSides(b, rootA, sb);
  if ((!sa.divided && sa.onLine.empty()) || (!sb.divided && sb.onLine.empty())) return 0;
  if (ClearlyApart(sa, sb, line)) return 0;
  if (int r = MakePasses(rootA, rootB, sa); r != 0) return r;
  if (int r = MakePasses(rootB, rootA, sb); r != 0) return r;
  bool cutA = !run.embossMode && ChordsMeet(sa, sb, line);
  bool cutB = ChordsMeet(sb, sa, line);
  if (!cutA && !cutB) {
    Unstore(run.shared);
    return 0;
  }
  if (cutA) CloseHalves(sa, rootA, sb, rootB, line);
  if (cutB) CloseHalves(sb, rootB, sa, rootA, line);
  Commit(run.shared);
  run.nothingDivided = false;
  cut = true;

  int r = cutA ? CutIntoPieces(sa, a, rootB, true) : 0;
  run.firstPieceB = LastItemId() + 1;
  if (r == 0 && cutB) r = CutIntoPieces(sb, b, rootA, false);
  run.afterPieces = LastItemId() + 1;
  if (r != 0) return r;
  if (cutA) MarkCutAgainst(a, b);
  if (cutB) MarkCutAgainst(b, a);
  return 0;
}

int DividePolygonPairs(int listA, int listB) {
  MergeRun& run = CurrentMerge();
  // The source polygons through each given point: the planes an edge from it may lie on.
  SharedPoints& s = run.shared;
  const std::size_t given = static_cast<std::size_t>(std::max(0, s.firstMade - s.firstPoint));
  s.facesStart.assign(given + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> at(s.facesStart.begin(), s.facesStart.end() - 1);
    for (int list : {listA, listB})
      for (std::uint32_t i = 0; i < ListCount(list); ++i) {
        int p = ListId(list, 0, i);
        for (std::uint32_t k = 0; k < PolygonVertexCount(p); ++k) {
          int v = SharedIndex(PolygonVertex(p, k));
          if (v < s.firstPoint || v >= s.firstMade) continue;
          std::size_t j = static_cast<std::size_t>(v - s.firstPoint);
          if (pass == 0) ++s.facesStart[j + 1];
          else s.faces[static_cast<std::size_t>(at[j]++)] = p;
        }
      }
    if (pass == 0) {
      for (std::size_t j = 0; j < given; ++j) s.facesStart[j + 1] += s.facesStart[j];
      s.faces.assign(static_cast<std::size_t>(s.facesStart[given]), -1);
    }
  }
  // Both lists as they grow while we walk them: the pieces join the store's lists at the end.
  std::vector<int> idsA, idsB;
  for (auto [list, ids] : {std::pair{listA, &idsA}, std::pair{listB, &idsB}})
    for (std::uint32_t i = 0, n = ListCount(list); i < n; ++i) ids->push_back(ListId(list, 0, i));
  const std::size_t givenA = idsA.size(), givenB = idsB.size();
  // B's polygons, and its pieces as they come, in a grid: each polygon of A meets only those
  // whose boxes may overlap its own, in the order of B's list.
  BoxGrid grid(run.boxMinB, run.boxMaxB, std::min(MeanBoxExtent(listA), MeanBoxExtent(listB)),
               4 * std::size_t{ListCount(listB)} + 64);
  std::size_t indexed = 0;
  // One beyond A's box is met whether its box overlaps or not: meeting marks it outside. A
  // polygon of B replaced by pieces or found outside (its class from kSplitPiece on) is wanted
  // by no pair any more, and leaves the queries.
  auto retireIfDone = [&](std::size_t k) {
    if (ClassOf(idsB[k]) >= kSplitPiece) grid.Retire(static_cast<int>(k));
  };
  auto indexNewPieces = [&] {
    for (; indexed < idsB.size(); ++indexed) {
      const PolygonBox b = BoxOf(idsB[indexed]);
      grid.InsertBox(static_cast<int>(indexed), b.lo, b.hi, !BoxesOverlap(b.lo, b.hi, run.boxMinA, run.boxMaxA));
      retireIfDone(indexed);
    }
  };
  for (int q : idsB) {
    const PolygonBox& b = BoxOf(q);
    if (ClassOf(q) == kUntouched && !BoxesOverlap(b.lo, b.hi, run.boxMinA, run.boxMaxA))
      SetClassOutsideOrInside(q, kClassOutside);
  }
  indexNewPieces();
  std::vector<int> candidates;
  PairSide sa, sb;
  CutAgainstList cutAgainstP;
  auto addPieces = [](std::vector<int>& ids, int first, int end) {
    for (int id = first; id < end; ++id) ids.push_back(id);
  };
  // A piece lies within the polygon it was cut from: a polygon of B whose pair with that
  // polygon (or one it was cut from in turn) did not cut cannot cut the piece either, nor be
  // cut by it, and is not tried again; and the piece's box lies within that polygon's, so its
  // candidates are among that polygon's and those indexed since. For each polygon of A that
  // was cut into pieces: those positions in idsB (ascending), and how many were indexed.
  struct CutFrom {
    std::vector<int> notCutting, candidates;
    std::size_t indexed = 0;
  };
  std::vector<CutFrom> cutFrom;
  std::vector<int> parentOf(idsA.size(), -1);  // by position in idsA: its parent's record, or -1
  std::vector<int> triedHere;
  for (std::size_t j = 0; j < idsA.size(); ++j) {
    CountPairs(static_cast<std::uint32_t>(idsB.size()));
    int p = idsA[j];
    const PolygonBox pb = BoxOf(p);
    if (ClassOf(p) < kSplitPiece && !BoxesOverlap(pb.lo, pb.hi, run.boxMinB, run.boxMaxB)) {
      SetClassOutsideOrInside(p, kClassOutside);
      continue;
    }
    const int parent = parentOf[j];
    int own = -1;  // this polygon's record, once it has pieces
    triedHere.clear();
    auto skipped = [&](std::size_t k) {
      if (parent < 0) return false;
      const std::vector<int>& skip = cutFrom[static_cast<std::size_t>(parent)].notCutting;
      return std::binary_search(skip.begin(), skip.end(), static_cast<int>(k));
    };
    // Only pairs whose boxes overlap, or whose polygon of B lies beyond A: of the others
    // PairWanted would refuse every one without marking it.
    auto meet = [&](std::size_t k) {
      int q = idsB[k];
      int r = 0;
      if (!skipped(k) && PairWanted(p, q, cutAgainstP)) {
        bool cut = false;
        r = CutPolygonPair(p, q, sa, sb, cut);
        if (r == 0 && run.pieceLimitExceeded) r = kPieceLimitError;
        if (r == 0) {
          if (run.firstPieceB > run.firstPieceA && own < 0) {
            own = static_cast<int>(cutFrom.size());
            cutFrom.emplace_back();
          }
          addPieces(idsA, run.firstPieceA, run.firstPieceB);
          addPieces(idsB, run.firstPieceB, run.afterPieces);
          parentOf.resize(idsA.size(), own);
        }
        if (!cut) triedHere.push_back(static_cast<int>(k));
      }
      if (k < indexed) retireIfDone(k);
      return r;
    };
    // Once p is replaced by pieces (its class from kSplitPiece on), PairWanted refuses every
    // pair of it.
    auto pDone = [&] { return ClassOf(p) >= kSplitPiece; };
    const std::size_t before = idsB.size();
    if (parent < 0) {
      grid.QueryBoxes(pb.lo, pb.hi, candidates);
    } else {
      const CutFrom& from = cutFrom[static_cast<std::size_t>(parent)];
      candidates.clear();
      for (int k : from.candidates)
        if (grid.Finds(k, pb.lo, pb.hi)) candidates.push_back(k);
      for (std::size_t k = from.indexed; k < indexed; ++k)
        if (grid.Finds(static_cast<int>(k), pb.lo, pb.hi)) candidates.push_back(static_cast<int>(k));
    }
    for (int k : candidates) {
      if (pDone()) break;
      if (int r = meet(static_cast<std::size_t>(k)); r != 0) return r;
    }
    // Pieces of B made on the way are met too, after those that were there before.
    for (std::size_t k = before; k < idsB.size() && !pDone(); ++k) {
      const PolygonBox qb = BoxOf(idsB[k]);
      if (!BoxesOverlap(pb.lo, pb.hi, qb.lo, qb.hi)) continue;
      if (int r = meet(k); r != 0) return r;
    }
    if (own >= 0) {
      CutFrom& record = cutFrom[static_cast<std::size_t>(own)];
      record.candidates = candidates;
      record.indexed = before;
      std::sort(triedHere.begin(), triedHere.end());
      if (parent >= 0) {
        const std::vector<int>& skip = cutFrom[static_cast<std::size_t>(parent)].notCutting;
        std::set_union(skip.begin(), skip.end(), triedHere.begin(), triedHere.end(), std::back_inserter(record.notCutting));
      } else {
        record.notCutting = triedHere;
      }
    }
    indexNewPieces();
  }
  for (auto [list, ids, given] : {std::tuple{listA, &idsA, givenA}, std::tuple{listB, &idsB, givenB}})
    if (AppendIds(list, std::vector<std::int16_t>(ids->begin() + static_cast<std::ptrdiff_t>(given), ids->end())) != 0)
      return kOutOfStoreMemory;
  return 0;
}

namespace {

// Whether a loop's rounded corners enclose no area (Newell's normal is zero): a strip thinner
// than a unit whose two long sides rounding laid across each other.
bool WithoutArea(const std::vector<int>& loop) {
  std::int64_t n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3 a = PointAt(loop[i]), b = PointAt(loop[(i + 1) % loop.size()]);
    n[0] += std::int64_t{a.y - b.y} * (a.z + b.z);
    n[1] += std::int64_t{a.z - b.z} * (a.x + b.x);
    n[2] += std::int64_t{a.x - b.x} * (a.y + b.y);
  }
  return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

// A polygon without area, not on one line, joins a neighbour of its list on the same source
// face across an edge where the surfaces do not cross (so on the same side of the other
// object): the neighbour takes the polygon's other corners in place of that edge. The edges
// left are those both had, so the surface stays closed. False when it has no such neighbour.
int JoinNeighbour(int list, int p, const std::vector<int>& loop, bool& joined) {
  joined = false;
  const int root = RootOf(p);
  const std::size_t n = loop.size();
  std::vector<int> other;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    const int q = ListId(list, 0, i);
    if (q == p || !Refinable(q) || RootOf(q) != root) continue;
    RefinedLoop(q, other);
    const std::size_t m = other.size();
    for (std::size_t k = 0; k < n; ++k) {
      const int u = loop[k], w = loop[(k + 1) % n];
      if (CurveFaces(u, w) != nullptr) continue;
      for (std::size_t j = 0; j < m; ++j) {
        if (other[j] != w || other[(j + 1) % m] != u) continue;
        // Along q from u round to w, then along p from w to u, the ends left out.
        std::vector<int> merged;
        for (std::size_t t = 1; t <= m; ++t) merged.push_back(other[(j + t) % m]);
        for (std::size_t t = 2; t < n; ++t) merged.push_back(loop[(k + t) % n]);
        if (HasRepeatedCorner(merged)) continue;  // it would come apart again
        if (int r = Replace(q, merged); r != 0) return r;
        Retire(p);
        joined = true;
        return 0;
      }
    }
  }
  return 0;
}

}  // namespace

int RefinePolygons(int listA, int listB) {
  SharedPoints& s = CurrentMerge().shared;
  {
    RefinedLoops refined(listA, listB);
    DivideEdgesAtLinePoints(refined);
    if (!CurrentMerge().embossMode) ClassifyByCrossing(refined, false, listB);
    ClassifyByCrossing(refined, true, listA);
    SnapEdgesThroughCorners(refined);
    if (int r = JoinPointsByPlace(listA, listB, refined); r != 0) return r;
  }
  std::vector<int> loop;
  // Polygons without area first: the corners they give their neighbours may take the area
  // of others, so until none is left. The last pass retires none: the loops it finds are the
  // ones the polygons take.
  struct Changed {
    int list, polygon;
    std::size_t first, count;  // in `loops`
  };
  std::vector<Changed> changed;
  std::vector<int> loops;
  for (bool again = true; again;) {
    again = false;
    changed.clear();
    loops.clear();
    for (int list : {listA, listB}) {
      const int firstNew = LastItemId() + 1;
      for (std::uint32_t i = 0; i < ListCount(list); ++i) {
        int p = ListId(list, 0, i);
        if (!Refinable(p)) continue;
        RefinedLoop(p, loop);
        if (!OnOneLine(loop)) {
          if (WithoutArea(loop)) {
            bool joined = false;
            if (int r = JoinNeighbour(list, p, loop, joined); r != 0) return r;
            if (joined) {
              again = true;
              continue;
            }
          }
          if (HasCorners(p, loop, true)) continue;
          if (HasRepeatedCorner(loop)) {  // pinched by the corners it took: its simple loops
            if (int r = Replace(p, loop); r != 0) return r;
            again = true;
          } else if (!again) {
            changed.push_back({list, p, loops.size(), loop.size()});
            loops.insert(loops.end(), loop.begin(), loop.end());
          }
          continue;
        }
        if (loop.size() >= 2) DivideAlongLine(s, loop);
        Retire(p);
        again = true;
      }
      if (LastItemId() >= firstNew && AppendIdRange(list, firstNew, LastItemId()) != 0) return kOutOfStoreMemory;
    }
  }
  std::size_t next = 0;
  for (int list : {listA, listB}) {
    int first = LastItemId() + 1;
    for (; next < changed.size() && changed[next].list == list; ++next) {
      const Changed& c = changed[next];
      if (!Refinable(c.polygon)) continue;  // listed twice: replaced the first time
      const auto from = loops.begin() + static_cast<std::ptrdiff_t>(c.first);
      loop.assign(from, from + static_cast<std::ptrdiff_t>(c.count));
      if (int r = Replace(c.polygon, loop); r != 0) return r;
    }
    if (LastItemId() >= first && AppendIdRange(list, first, LastItemId()) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

namespace {

// The turn of a loop's corners, as ReferenceNormal gives it for three corners of a face that
// turns that way ((P1 - P0) x (P1 - P2), against Newell's normal), scaled into 16 bits; false
// for a loop without area.
bool OwnTurn(const std::vector<int>& loop, Vec3& own) {
  std::int64_t n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3 a = PointAt(loop[i]), b = PointAt(loop[(i + 1) % loop.size()]);
    n[0] -= std::int64_t{a.y - b.y} * (a.z + b.z);
    n[1] -= std::int64_t{a.z - b.z} * (a.x + b.x);
    n[2] -= std::int64_t{a.x - b.x} * (a.y + b.y);
  }
  while (std::max({std::llabs(n[0]), std::llabs(n[1]), std::llabs(n[2])}) > 16383)
    for (std::int64_t& c : n) c /= 2;
  own = {Cut16(n[0]), Cut16(n[1]), Cut16(n[2])};
  return own.x != 0 || own.y != 0 || own.z != 0;
}

}  // namespace

void OrientPieces(int listId) {
  std::vector<int> loop;
  for (std::uint32_t i = 0; i < ListCount(listId); ++i) {
    int p = ListId(listId, 0, i);
    int c = ClassOf(p);
    if (c != kPiece && c != kPieceOutside && c != kPieceInside) continue;
    int root = RootOf(c == kPiece ? p : Key(p));  // a piece found outside or inside links to its source
    if (PolygonVertexCount(root) < 3) continue;
    Vec3 reference = ReferenceNormal(PointAt(PolygonVertex(root, 0)), PointAt(PolygonVertex(root, 1)),
                                     PointAt(PolygonVertex(root, 2)));
    loop.resize(PolygonVertexCount(p));
    for (std::uint32_t k = 0; k < loop.size(); ++k) loop[k] = PolygonVertex(p, k);
    bool turned = OrientLoop(loop, reference);
    // A piece thinner than a unit, its corners rounded, may not be flat, or may turn against
    // its root: then its first three corners turn as the whole piece does, for the drawing's
    // facing and the plane that later cuts read from them.
    if (Vec3 own; OwnTurn(loop, own) &&
                  Dot32(ReferenceNormal(PointAt(loop[0]), PointAt(loop[1]), PointAt(loop[2])), own) <= 0)
      turned = OrientLoop(loop, own) || turned;
    if (!turned) continue;
    for (std::uint32_t k = 0; k < loop.size(); ++k) SetItemWord(p, k, loop[k]);
  }
}

}  // namespace volmar
