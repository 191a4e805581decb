// Telling whether a polygon of one object lies inside the other: by the crossing its piece
// ends at, by the region of polygons it meets without crossing the other surface, or by a
// point strictly inside it and a ray from there along its main axis, counting the source
// faces of the other object that it crosses, exactly; a polygon lying on a face of the other
// object is decided by whether the two face the same way.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/polygon_cut.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {
namespace {

// A point given as sums of corners over their number: exact without rounding.
struct TestPoint {
  std::int64_t sum[3] = {0, 0, 0};
  std::int64_t count = 1;
};

Vec3 PointAt(int index) { return GetModelPoint(static_cast<std::uint16_t>(index)); }

// Whether t lies inside the polygon seen along axis m: the crossings of a ray in the
// direction of the next axis, each edge taken half-open, so that of two polygons that share
// an edge a point on it is inside exactly one.
bool InsideAlong(const Vec3* corners, std::size_t n, int m, const TestPoint& t) {
  int u = (m + 1) % 3, v = (m + 2) % 3;
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3& p = corners[i];
    const Vec3& q = corners[i + 1 == n ? 0 : i + 1];
    std::int64_t pv = p[v] * t.count, qv = q[v] * t.count, tv = t.sum[v];
    if ((pv > tv) == (qv > tv)) continue;
    std::int64_t pu = p[u] * t.count, qu = q[u] * t.count, tu = t.sum[u];
    // The edge passes t.v at u = pu + (qu - pu) (tv - pv) / (qv - pv): to the right of t?
    Wide lhs = Wide{qu - pu} * (tv - pv), rhs = Wide{tu - pu} * (qv - pv);
    if (qv - pv > 0 ? lhs > rhs : lhs < rhs) inside = !inside;
  }
  return inside;
}

bool OnBoundary(const std::vector<Vec3>& loop, int m, const TestPoint& t) {
  int u = (m + 1) % 3, v = (m + 2) % 3;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3& p = loop[i];
    const Vec3& q = loop[(i + 1) % loop.size()];
    std::int64_t pu = p[u] * t.count, pv = p[v] * t.count, qu = q[u] * t.count, qv = q[v] * t.count;
    Wide cross = Wide{qu - pu} * (t.sum[v] - pv) - Wide{qv - pv} * (t.sum[u] - pu);
    if (cross != 0) continue;
    if (std::min(pu, qu) <= t.sum[u] && t.sum[u] <= std::max(pu, qu) && std::min(pv, qv) <= t.sum[v] &&
        t.sum[v] <= std::max(pv, qv))
      return true;
  }
  return false;
}

// Points to try: the mean of all corners (inside any convex piece, as far from its edges as
// can be), then the means of every three neighbouring corners (k = 1 ... n).
TestPoint Candidate(const std::vector<Vec3>& loop, std::size_t k) {
  TestPoint t;
  if (k == 0) {
    t.count = static_cast<std::int64_t>(loop.size());
    for (const Vec3& v : loop)
      for (int i = 0; i < 3; ++i) t.sum[i] += v[i];
    return t;
  }
  t.count = 3;
  for (std::size_t j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) t.sum[i] += loop[(k - 1 + j) % loop.size()][i];
  return t;
}

bool CandidateClass(int c) {
  return c == kUntouched || c == kSplitSource || c == kWholeOutside || c == kWholeInside;
}

enum Verdict { kUndecided, kOutside, kInside, kSameFacing, kOppositeFacing };

// The source faces of Y, their corners, planes and boxes read once, and seen along each axis
// in grids of their boxes flattened along it.
class RayTargets {
 public:
  struct Target {
    std::size_t first, count;  // in corners
    ExactPlane plane;
    PolygonBox box;
  };
  explicit RayTargets(int listY) {
    for (std::uint32_t i = 0; i < ListCount(listY); ++i) {
      int q = ListId(listY, 0, i);
      if (CandidateClass(ClassOf(q))) ids_.push_back(q);
    }
    std::sort(ids_.begin(), ids_.end());  // the faces are tried in the order of their ids
    for (int q : ids_) {
      Target t{corners_.size(), PolygonVertexCount(q), PlaneOf(q), BoxOf(q)};
      for (std::uint32_t v = 0; v < t.count; ++v) corners_.push_back(PointAt(PolygonVertex(q, v)));
      for (int k = 0; k < 3; ++k) {
        lo_[k] = targets_.empty() ? t.box.lo[k] : std::min(lo_[k], t.box.lo[k]);
        hi_[k] = targets_.empty() ? t.box.hi[k] : std::max(hi_[k], t.box.hi[k]);
      }
      targets_.push_back(t);
    }
    cell_ = MeanBoxExtent(listY);
  }
  // The targets whose flattened boxes may hold the point, as indices in id order.
  std::span<const int> Along(int m, const TestPoint& t) {
    if (!grids_[m]) Make(m);
    Vec3 at;
    for (int i = 0; i < 3; ++i) at[i] = i == m ? 0 : Cut16(t.sum[i] / t.count);
    return grids_[m]->At(at);
  }
  const Target& At(int index) const { return targets_[static_cast<std::size_t>(index)]; }
  const Vec3* Corners(const Target& t) const { return corners_.data() + t.first; }

 private:
  void Make(int m) {
    Vec3 lo = lo_, hi = hi_;
    lo[m] = hi[m] = 0;
    grids_[m].emplace(lo, hi, cell_, 2 * targets_.size() + 16);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
      PolygonBox b = targets_[i].box;
      b.lo[m] = b.hi[m] = 0;
      grids_[m]->Insert(static_cast<int>(i), b.lo, b.hi);
    }
    grids_[m]->SortCells();
  }
  std::vector<int> ids_;
  std::vector<Target> targets_;
  std::vector<Vec3> corners_;
  Vec3 lo_, hi_;
  int cell_ = 256;
  std::optional<BoxGrid> grids_[3];
};

// Counts the source faces of Y below t along axis m; undecided when t lies on a face of Y
// that does not lie in the polygon's own plane.
Verdict CastRay(RayTargets& targets, const TestPoint& t, int m, const ExactPlane& own) {
  int u = (m + 1) % 3, v = (m + 2) % 3;
  bool inside = false;
  for (int index : targets.Along(m, t)) {
    const RayTargets::Target& target = targets.At(index);
    const PolygonBox& box = target.box;
    if (t.sum[u] < box.lo[u] * t.count || t.sum[u] > box.hi[u] * t.count || t.sum[v] < box.lo[v] * t.count ||
        t.sum[v] > box.hi[v] * t.count)
      continue;
    const ExactPlane& plane = target.plane;
    if (!plane.valid || plane.n[m] == 0) continue;
    if (!InsideAlong(targets.Corners(target), target.count, m, t)) continue;
    Wide f = Wide{plane.n[0]} * t.sum[0] + Wide{plane.n[1]} * t.sum[1] + Wide{plane.n[2]} * t.sum[2] -
             Wide{plane.c} * t.count;
    if (f == 0) {
      if (!Parallel(plane, own)) return kUndecided;
      Wide dot = Wide{plane.n[0]} * own.n[0] + Wide{plane.n[1]} * own.n[1] + Wide{plane.n[2]} * own.n[2];
      return dot > 0 ? kSameFacing : kOppositeFacing;
    }
    if ((f > 0) == (plane.n[m] > 0)) inside = !inside;  // the face meets the ray below t
  }
  return inside ? kInside : kOutside;
}

// By polygon id: whether it is a source polygon of Y.
std::vector<bool> SourcesOf(int listY) {
  std::vector<bool> sources(static_cast<std::size_t>(ItemCount()) + 1, false);
  for (std::uint32_t i = 0; i < ListCount(listY); ++i)
    if (int q = ListId(listY, 0, i); CandidateClass(ClassOf(q))) sources[static_cast<std::size_t>(q)] = true;
  return sources;
}

// Which way the planes of Y's faces turn: true when the side in front of a face is outside
// Y (the faces' corners turn clockwise seen from outside), by the sign of Y's volume.
bool FrontIsOutside(int listY) {
  Wide volume = 0;
  for (std::uint32_t i = 0; i < ListCount(listY); ++i) {
    int q = ListId(listY, 0, i);
    if (!CandidateClass(ClassOf(q))) continue;
    const std::uint32_t n = PolygonVertexCount(q);
    const Vec3 a = n > 0 ? PointAt(PolygonVertex(q, 0)) : Vec3{};
    for (std::uint32_t k = 1; k + 1 < n; ++k) {
      Vec3 b = PointAt(PolygonVertex(q, k)), c = PointAt(PolygonVertex(q, k + 1));
      // Each of the three products is below 2^47 in size: their sum fits 64 bits.
      volume += std::int64_t{a.x} * (std::int64_t{b.y} * c.z - std::int64_t{b.z} * c.y) +
                std::int64_t{a.y} * (std::int64_t{b.z} * c.x - std::int64_t{b.x} * c.z) +
                std::int64_t{a.z} * (std::int64_t{b.x} * c.y - std::int64_t{b.y} * c.x);
    }
  }
  return volume < 0;
}

// A piece with an edge through the inside of a face of Y lies, next to that edge, on one side
// of the face's plane: in front of it outside Y, behind it inside (or the other way round,
// by how Y's faces turn). The side is that of the corner farthest from the plane, told
// exactly (every corner of a piece is exact until the pieces are joined by place): 1 in
// front, -1 behind, 0 when the piece has no such edge.
int SideByCrossing(std::span<const int> loop, const std::vector<bool>& facesOfY) {
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const CurveFaceList* faces = CurveFaces(loop[i], loop[(i + 1) % loop.size()]);
    if (faces == nullptr) continue;
    for (int f : faces->face) {
      if (f < 0 || !facesOfY[static_cast<std::size_t>(f)]) continue;
      const ExactPlane& plane = PlaneOf(f);
      int far = -1;
      Wide farthest = 0;
      for (int v : loop) {
        Vec3 p = PointAt(v);
        Wide d = Wide{plane.n[0]} * p.x + Wide{plane.n[1]} * p.y + Wide{plane.n[2]} * p.z - plane.c;
        if (d < 0) d = -d;
        if (far < 0 || d > farthest) {
          far = v;
          farthest = d;
        }
      }
      if (int side = SideOf(far, f); side != 0) return side;
    }
  }
  return 0;
}

void ClassifyOne(int p, RayTargets& targets, const CoplanarRule& rule) {
  const ExactPlane own = PlaneOf(RootOf(p));
  static std::vector<int> corners;  // scratch
  static std::vector<Vec3> loop;
  RefinedLoop(p, corners);
  if (!own.valid || corners.size() < 3) {
    SetClassOutsideOrInside(p, kClassOutside);
    return;
  }
  loop.resize(corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) loop[i] = PointAt(corners[i]);
  int m = MainAxis(own);
  for (std::size_t k = 0; k <= loop.size(); ++k) {
    const TestPoint t = Candidate(loop, k);
    if (!InsideAlong(loop.data(), loop.size(), m, t) || OnBoundary(loop, m, t)) continue;
    switch (CastRay(targets, t, m, own)) {
      case kUndecided: continue;
      case kOutside: SetClassOutsideOrInside(p, kClassOutside); return;
      case kInside: SetClassOutsideOrInside(p, kClassInside); return;
      case kSameFacing: SetClassOutsideOrInside(p, rule.sameFacing); return;
      case kOppositeFacing: SetClassOutsideOrInside(p, rule.oppositeFacing); return;
    }
  }
  SetClassOutsideOrInside(p, kClassOutside);
}

// A plane divided by its first nonzero normal component, in floating point: one plane, either
// way round, gives one key, since the quotients of whole numbers below 2^53 are rounded once.
// Other planes may share a key; SamePlane tells them apart exactly.
std::array<double, 4> PlaneKey(const ExactPlane& plane) {
  const int axis = plane.n[0] != 0 ? 0 : plane.n[1] != 0 ? 1 : 2;
  const double f = static_cast<double>(plane.n[axis]);
  return {static_cast<double>(axis), plane.n[(axis + 1) % 3] / f, plane.n[(axis + 2) % 3] / f, plane.c / f};
}

bool SamePlane(const ExactPlane& a, const ExactPlane& b) {
  if (!Parallel(a, b)) return false;
  const int axis = a.n[0] != 0 ? 0 : a.n[1] != 0 ? 1 : 2;
  return Wide{a.c} * b.n[axis] == Wide{b.c} * a.n[axis];
}

// By polygon: whether it lies in the plane of a source face of Y whose box meets its own. Such
// a polygon may lie on Y's surface, where the surfaces touch without crossing, so it must be
// told by its own ray.
std::vector<bool> InPlaneOfY(const std::vector<int>& polygons, const std::vector<bool>& facesOfY) {
  std::vector<std::pair<std::array<double, 4>, int>> planes;  // (key, face of Y)
  for (std::size_t q = 0; q < facesOfY.size(); ++q)
    if (facesOfY[q]) {
      const ExactPlane& plane = PlaneOf(static_cast<int>(q));
      if (plane.valid) planes.push_back({PlaneKey(plane), static_cast<int>(q)});
    }
  std::sort(planes.begin(), planes.end());
  std::vector<bool> in(polygons.size(), false);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const ExactPlane& own = PlaneOf(RootOf(polygons[i]));
    if (!own.valid) continue;
    const PolygonBox& box = BoxOf(polygons[i]);
    const std::array<double, 4> key = PlaneKey(own);
    for (auto at = std::lower_bound(planes.begin(), planes.end(), std::pair{key, 0});
         at != planes.end() && at->first == key && !in[i]; ++at) {
      const PolygonBox& other = BoxOf(at->second);
      in[i] = BoxesOverlap(box.lo, box.hi, other.lo, other.hi) && SamePlane(own, PlaneOf(at->second));
    }
  }
  return in;
}

// The polygons that meet along an edge where the surfaces do not cross lie on the same side
// of Y: they form regions. A polygon in the plane of a face of Y joins none: Y may touch the
// edges around it without crossing them. By polygon: its region's verdict from the pieces in it
// told by a crossing, 0 when none is, kClassOutside or kClassInside when they agree, -1 when not.
std::vector<int> RegionVerdicts(const std::vector<int>& polygons, const std::vector<bool>& facesOfY) {
  const std::vector<bool> apart = InPlaneOfY(polygons, facesOfY);
  // The ends of the edges where the surfaces may cross: an edge with another end is not one.
  std::vector<bool> onCurve(0x10000, false);  // by point
  for (std::uint32_t key : CurrentMerge().shared.curveEdges) onCurve[key >> 16 & 0xFFFF] = onCurve[key & 0xFFFF] = true;
  auto crossing = [&facesOfY, &onCurve](int u, int w) {
    if (!onCurve[static_cast<std::size_t>(u)] || !onCurve[static_cast<std::size_t>(w)]) return false;
    const CurveFaceList* faces = CurveFaces(u, w);
    if (faces != nullptr)
      for (int f : faces->face)
        if (f != -1 && facesOfY[static_cast<std::size_t>(CurveFaceList::FaceOf(f))]) return true;
    return false;
  };
  std::vector<int> parent(polygons.size());
  for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
  auto find = [&parent](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // The edges that do not cross, by their lower end; polygons with an edge in common join.
  struct Edge {
    int high, polygon;
  };
  std::vector<std::pair<int, Edge>> edges;  // (low end, edge)
  int highest = 0;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    if (apart[i]) continue;
    const int p = polygons[i];
    const std::uint32_t n = PolygonVertexCount(p);
    for (std::uint32_t k = 0; k < n; ++k) {
      int u = PolygonVertex(p, k), w = PolygonVertex(p, k + 1 == n ? 0 : k + 1);
      if (crossing(u, w)) continue;
      edges.push_back({std::min(u, w), Edge{std::max(u, w), static_cast<int>(i)}});
      highest = std::max(highest, std::min(u, w));
    }
  }
  std::vector<int> start(static_cast<std::size_t>(highest) + 2, 0);  // by low end: where its edges begin
  for (const auto& [low, e] : edges) ++start[static_cast<std::size_t>(low) + 1];
  for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
  std::vector<Edge> byLow(edges.size());
  {
    std::vector<int> at(start.begin(), start.end() - 1);
    for (const auto& [low, e] : edges) byLow[static_cast<std::size_t>(at[static_cast<std::size_t>(low)]++)] = e;
  }
  for (std::size_t v = 0; v + 1 < start.size(); ++v)
    for (int a = start[v]; a < start[v + 1]; ++a)
      for (int b = start[v]; b < a; ++b)
        if (byLow[static_cast<std::size_t>(b)].high == byLow[static_cast<std::size_t>(a)].high) {
          parent[static_cast<std::size_t>(find(byLow[static_cast<std::size_t>(a)].polygon))] = find(byLow[static_cast<std::size_t>(b)].polygon);
          break;
        }
  std::vector<int> verdict(polygons.size(), 0);
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    if (!ToldByCrossing(polygons[i])) continue;
    int c = ClassOf(polygons[i]) % 2 == 0 ? kClassOutside : kClassInside;
    int& v = verdict[static_cast<std::size_t>(find(static_cast<int>(i)))];
    v = v == 0 || v == c ? c : -1;
  }
  std::vector<int> byPolygon(polygons.size());
  for (std::size_t i = 0; i < polygons.size(); ++i)
    byPolygon[i] = verdict[static_cast<std::size_t>(find(static_cast<int>(i)))];
  return byPolygon;
}

}  // namespace

void ClassifyByCrossing(RefinedLoops& loops, bool xIsSecond, int listY) {
  std::optional<bool> frontIsOutside;  // Y's turn, read once a piece needs it
  const std::vector<bool> faces = SourcesOf(listY);
  const std::size_t from = xIsSecond ? loops.CountOfA() : 0, to = xIsSecond ? loops.Count() : loops.CountOfA();
  for (std::size_t i = from; i < to; ++i) {
    const int p = loops.Polygon(i);
    if (ClassOf(p) != kPiece) continue;
    if (int side = SideByCrossing(loops.Loop(i), faces); side != 0) {
      if (!frontIsOutside) frontIsOutside = FrontIsOutside(listY);
      SetClassOutsideOrInside(p, (side > 0) == *frontIsOutside ? kClassOutside : kClassInside);
      std::vector<bool>& told = CurrentMerge().shared.byCrossing;
      if (told.size() <= static_cast<std::size_t>(p)) told.resize(static_cast<std::size_t>(LastItemId()) + 1);
      told[static_cast<std::size_t>(p)] = true;
    }
  }
}

int ClassifyPolygons(int listX, int listY, const CoplanarRule& rule) {
  std::vector<int> members;
  for (std::uint32_t i = 0; i < ListCount(listX); ++i) {
    int p = ListId(listX, 0, i), c = ClassOf(p);
    if (c != kSplitSource && c != kSplitPiece) members.push_back(p);
  }
  const std::vector<int> verdict = RegionVerdicts(members, SourcesOf(listY));
  std::optional<RayTargets> targets;  // read only when a polygon needs a ray
  for (std::size_t i = 0; i < members.size(); ++i) {
    const int p = members[i], c = ClassOf(p), v = verdict[i];
    if (c == kUntouched || c == kPiece) {
      if (v > 0) {
        SetClassOutsideOrInside(p, v);
        continue;
      }
      if (!targets) targets.emplace(listY);
      ClassifyOne(p, *targets, rule);
    } else if (v > 0 && !ToldByCrossing(p)) {
      SetClass(p, v + (c >= kWholeOutside ? 2 : 0));
    }
  }
  return 0;
}

}  // namespace volmar
