// Rounding the exact pieces without turning any over: every edge that passes through the unit
// square of a corner of its own face, seen along the face's main axis, where rounding would put
// the corner across the edge, is led through that corner, for every polygon that has the edge.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "modelling/merge_internal.h"
#include "store/scene.h"

namespace volmar {
namespace {

Vec3 PointAt(int index) { return GetModelPoint(static_cast<std::uint16_t>(index)); }

std::uint32_t EdgeKey(int u, int w) {
  auto lo = static_cast<std::uint32_t>(std::min(u, w)), hi = static_cast<std::uint32_t>(std::max(u, w));
  return (lo << 16) | hi;
}

// The sign of twice a point's coordinate on an axis less h (an odd number: twice the edge
// of a unit square), exactly.
int BeyondHalf(int point, int axis, Wide h) {
  if (const ExactPoint* x = MadePoint(point)) {
    Wide d = 2 * x->num[axis] - h * x->den;
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
  }
  Wide d = 2 * Wide{PointAt(point)[axis]} - h;
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// A coordinate of a point, from its exact value where the merge made it.
long double ExactCoordinate(int point, int axis) {
  if (const ExactPoint* x = MadePoint(point))
    return static_cast<long double>(x->num[axis]) / static_cast<long double>(x->den);
  return PointAt(point)[axis];
}

// Whether the exact edge u-w of a polygon on the root's plane meets the closed unit square
// around `cell`, both seen along the plane's main axis: their boxes overlap and the square's
// corners are not all on one side of the edge's line. The line is A a + B b = C in the two
// other axes; from the two planes that hold the edge, or from its ends where both are given.
// False when no line is known.
bool PassesThroughCell(int u, int w, int root, const Vec3& cell) {
  const ExactPlane& r = PlaneOf(root);
  if (!r.valid) return false;
  const int m = MainAxis(r), a = (m + 1) % 3, b = (m + 2) % 3;
  for (int axis : {a, b}) {
    const Wide lo = 2 * Wide{cell[axis]} - 1, hi = lo + 2;
    if (BeyondHalf(u, axis, lo) < 0 && BeyondHalf(w, axis, lo) < 0) return false;
    if (BeyondHalf(u, axis, hi) > 0 && BeyondHalf(w, axis, hi) > 0) return false;
  }
  Wide A = 0, B = 0, C = 0;
  if (MadePoint(u) == nullptr && MadePoint(w) == nullptr) {
    const Vec3 p = PointAt(u), q = PointAt(w);
    A = q[b] - p[b];
    B = p[a] - q[a];
    C = A * p[a] + B * p[b];
  } else {
    const int holder = PlaneHoldingEdge(u, w, root);
    if (holder < 0) {
      // An edge that snapping led through a corner lies on no second plane: its line through
      // its exact ends, in floating point (it decides only which corners it is led through).
      const long double ua = ExactCoordinate(u, a), ub = ExactCoordinate(u, b);
      const long double la = ExactCoordinate(w, b) - ub, lb = ua - ExactCoordinate(w, a), lc = la * ua + lb * ub;
      bool below = false, above = false;
      for (int da : {-1, 1})
        for (int db : {-1, 1}) {
          const long double t = la * (cell[a] + da / 2.0L) + lb * (cell[b] + db / 2.0L) - lc;
          below |= t <= 0;
          above |= t >= 0;
        }
      return (la != 0 || lb != 0) && below && above;
    }
    const ExactPlane& l = PlaneOf(holder);
    A = Wide{l.n[a]} * r.n[m] - Wide{l.n[m]} * r.n[a];
    B = Wide{l.n[b]} * r.n[m] - Wide{l.n[m]} * r.n[b];
    C = Wide{l.c} * r.n[m] - Wide{l.n[m]} * r.c;
  }
  if (A == 0 && B == 0) return false;
  bool below = false, above = false;
  for (int da : {-1, 1})
    for (int db : {-1, 1}) {
      const Wide s = A * (2 * Wide{cell[a]} + da) + B * (2 * Wide{cell[b]} + db) - 2 * C;
      below |= s <= 0;
      above |= s >= 0;
    }
  return below && above;
}

// Whether rounding puts corner m on the other side of the edge u-w than it lies exactly, or
// on the edge's line, seen along the main axis of the root's plane: there the face could turn
// over. Where floating point cannot tell the exact side, yes: a corner more is never wrong.
bool RoundingCrosses(int u, int w, int m, int root) {
  const int main = MainAxis(PlaneOf(root)), a = (main + 1) % 3, b = (main + 2) % 3;
  const Vec3 pu = PointAt(u), pw = PointAt(w), pm = PointAt(m);
  const std::int64_t rounded =
      std::int64_t{pw[a] - pu[a]} * (pm[b] - pu[b]) - std::int64_t{pw[b] - pu[b]} * (pm[a] - pu[a]);
  const long double ea = ExactCoordinate(w, a) - ExactCoordinate(u, a), eb = ExactCoordinate(w, b) - ExactCoordinate(u, b);
  const long double ma = ExactCoordinate(m, a) - ExactCoordinate(u, a), mb = ExactCoordinate(m, b) - ExactCoordinate(u, b);
  const long double exact = ea * mb - eb * ma;
  const long double size = (std::fabs(ea) + std::fabs(eb)) * (std::fabs(ma) + std::fabs(mb));
  if (rounded == 0 || std::fabs(exact) <= 1e-12L * size) return true;
  return (rounded > 0) != (exact > 0);
}

// What one pass of snapping leaves the next: the corners that edges of a face were led
// through (as FaceKey of root and corner), and the faces whose edges changed. A face's edges
// that pass through the square of such a corner are led through it too, whatever rounding
// does to the corner: else the led edge could cross a neighbouring edge of the face that
// passes the same square unled.
struct SnapPassState {
  bool everyFace = true;  // the first pass
  std::vector<int> faces;  // the roots to look at again, sorted
  std::vector<std::uint64_t> leading;  // sorted
  std::vector<std::pair<int, std::size_t>> byRoot;  // (root, entry) of every loop, sorted
};

struct FaceEdge {
  int root, u, w;
  Vec3 pu, pw;  // the ends' points
};

// A face's edge or corner as one number, in the order of root, then ends or point.
std::uint64_t FaceKey(int root, std::uint32_t low) { return (std::uint64_t{static_cast<std::uint32_t>(root)} << 32) | low; }

}  // namespace

int MainAxis(const ExactPlane& plane) {
  int m = 0;
  for (int i = 1; i < 3; ++i)
    if (std::llabs(plane.n[i]) > std::llabs(plane.n[m])) m = i;
  return m;
}

namespace {

// One pass over the faces the state names; false when it led no edge through a corner.
bool SnapPass(RefinedLoops& loops, SnapPassState& state) {
  std::vector<std::uint64_t> edgeKeys, corners;  // FaceKey of (root, EdgeKey) and of (root, point)
  auto collect = [&](std::size_t i) {
    // A polygon with given corners only has no corner near its edges that rounding moves.
    if (!loops.HasMadeCorner(i)) return;
    const int root = loops.Root(i);
    const std::span<const int> loop = loops.Loop(i);
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const int u = loop[k], w = loop[(k + 1) % loop.size()];
      corners.push_back(FaceKey(root, static_cast<std::uint32_t>(u)));
      if (u != w) edgeKeys.push_back(FaceKey(root, EdgeKey(u, w)));
    }
  };
  // Face by face, each through the loops of its pieces (after the first pass only the faces
  // named): sorting each face's run of keys sorts them all.
  if (state.byRoot.empty() && loops.Count() > 0) {
    // Counted out by root: each root's entries in their order.
    std::vector<int> roots(loops.Count());
    int highest = 0;
    for (std::size_t i = 0; i < loops.Count(); ++i) highest = std::max(highest, roots[i] = loops.Root(i));
    std::vector<std::uint32_t> start(static_cast<std::size_t>(highest) + 2, 0);
    for (int root : roots) ++start[static_cast<std::size_t>(root) + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    state.byRoot.resize(loops.Count());
    for (std::size_t i = 0; i < loops.Count(); ++i) state.byRoot[start[static_cast<std::size_t>(roots[i])]++] = {roots[i], i};
  }
  if (state.everyFace) {
    for (const auto& [root, i] : state.byRoot) collect(i);
  } else {
    for (int face : state.faces)
      for (auto it = std::lower_bound(state.byRoot.begin(), state.byRoot.end(), std::make_pair(face, std::size_t{0}));
           it != state.byRoot.end() && it->first == face; ++it)
        collect(it->second);
  }
  for (auto* keys : {&edgeKeys, &corners}) {
    for (auto first = keys->begin(); first != keys->end();) {
      auto last = first;
      while (last != keys->end() && *last >> 32 == *first >> 32) ++last;
      std::sort(first, last);
      first = last;
    }
    keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
  }
  if (edgeKeys.empty()) return false;
  std::vector<FaceEdge> edges;  // by root, then ends
  edges.reserve(edgeKeys.size());
  for (std::uint64_t key : edgeKeys) {
    const int u = static_cast<int>((key >> 16) & 0xFFFF), w = static_cast<int>(key & 0xFFFF);
    edges.push_back({static_cast<int>(key >> 32), u, w, PointAt(u), PointAt(w)});
  }

  // Edges in a grid of boxes, each in stretches no longer than a cell, so that a long slanted
  // edge fills only the cells along it.
  Vec3 lo = edges[0].pu, hi = lo;
  for (std::uint64_t corner : corners) {
    const Vec3 c = PointAt(static_cast<int>(corner & 0xFFFF));
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], c[i]);
      hi[i] = std::max(hi[i], c[i]);
    }
  }
  constexpr int kCell = 64;
  BoxGrid grid(lo, hi, kCell, 4 * edges.size() + 64);
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const Vec3 p = edges[e].pu, q = edges[e].pw;
    int extent = 0;
    for (int i = 0; i < 3; ++i) extent = std::max(extent, std::abs(q[i] - p[i]));
    const int parts = extent / kCell + 1;
    int s[3] = {p.x, p.y, p.z};  // where stretch k begins: p + (q - p) * k / parts
    for (int k = 0; k < parts; ++k) {
      Vec3 from, to;
      for (int i = 0; i < 3; ++i) {
        const int t = p[i] + (q[i] - p[i]) * (k + 1) / parts;
        from[i] = Cut16(std::min(s[i], t) - 1);
        to[i] = Cut16(std::max(s[i], t) + 1);
        s[i] = t;
      }
      grid.Insert(static_cast<int>(e), from, to);
    }
  }
  grid.SortCells();

  // (edge, corner) for every corner of a face whose square an edge of that face passes, where
  // rounding would put the corner across the edge. The edges are sorted by face, so a face's
  // edges in a cell are one stretch of it, and the corners, sorted by face too, find their
  // face's edges in one pass.
  // Of a face's corners that fall in one square of its projection, an edge of it is led
  // through the one nearest to it only: in whole units they are one place seen along the
  // face's main axis, and leading the edge through a farther one would take it across the
  // edges that end at the nearer.
  struct Candidate {
    std::uint32_t edge;
    int root, a, b;  // the corner's square, seen along the root's main axis
    long double off;  // how far from the edge, in the projection, times the edge's length
    int corner;
    auto Order() const { return std::tie(edge, root, a, b, off, corner); }
  };
  std::vector<Candidate> candidates;
  int faceRoot = -1, first = 0, last = 0;
  for (std::uint64_t corner : corners) {
    const int root = static_cast<int>(corner >> 32), v = static_cast<int>(corner & 0xFFFF);
    if (root != faceRoot) {
      faceRoot = root;
      for (first = last; first < static_cast<int>(edges.size()) && edges[static_cast<std::size_t>(first)].root < root;) ++first;
      for (last = first; last < static_cast<int>(edges.size()) && edges[static_cast<std::size_t>(last)].root == root;) ++last;
    }
    const Vec3 c = PointAt(v);
    const std::span<const int> cell = grid.At(c);
    for (auto it = std::lower_bound(cell.begin(), cell.end(), first); it != cell.end() && *it < last; ++it) {
      const int e = *it;
      if (it != cell.begin() && it[-1] == e) continue;  // the same edge, from another of its stretches
      const FaceEdge& edge = edges[static_cast<std::size_t>(e)];
      if (edge.u == v || edge.w == v) continue;
      const Vec3 pu = edge.pu, pw = edge.pw;
      // Only between the ends: a square beyond either end would lead the edge out and back.
      std::int64_t along = 0, length = 0;
      for (int i = 0; i < 3; ++i) {
        along += std::int64_t{c[i] - pu[i]} * (pw[i] - pu[i]);
        length += std::int64_t{pw[i] - pu[i]} * (pw[i] - pu[i]);
      }
      if (along <= 0 || along >= length) continue;
      // Rounding moves each point by less than a unit: a corner more than three units from
      // the line through the edge's rounded ends is far from its square.
      double cross = 0;
      for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        const double t = double(pw[j] - pu[j]) * (c[k] - pu[k]) - double(pw[k] - pu[k]) * (c[j] - pu[j]);
        cross += t * t;
      }
      if (cross > 9.0 * double(length)) continue;
      if (!PassesThroughCell(edge.u, edge.w, root, c)) continue;
      if (!std::binary_search(state.leading.begin(), state.leading.end(), corner) && !RoundingCrosses(edge.u, edge.w, v, root))
        continue;
      const int m = MainAxis(PlaneOf(root)), a = (m + 1) % 3, b = (m + 2) % 3;
      const long double ea = ExactCoordinate(edge.w, a) - ExactCoordinate(edge.u, a),
                        eb = ExactCoordinate(edge.w, b) - ExactCoordinate(edge.u, b),
                        ca = ExactCoordinate(v, a) - ExactCoordinate(edge.u, a), cb = ExactCoordinate(v, b) - ExactCoordinate(edge.u, b);
      candidates.push_back({EdgeKey(edge.u, edge.w), root, c[a], c[b], std::fabs(ea * cb - eb * ca), v});
    }
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) { return x.Order() < y.Order(); });
  std::vector<std::pair<std::uint32_t, int>> through;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    if (i > 0 && std::tie(c.edge, c.root, c.a, c.b) ==
                     std::tie(candidates[i - 1].edge, candidates[i - 1].root, candidates[i - 1].a, candidates[i - 1].b))
      continue;
    through.push_back({c.edge, c.corner});
  }
  std::sort(through.begin(), through.end());
  through.erase(std::unique(through.begin(), through.end()), through.end());
  // A corner in the same square as an end of the edge, seen along the main axis of a face
  // that has the edge, is one place with that end on the face: the edge leads there already.
  std::vector<std::pair<std::uint32_t, int>> faceOf;  // (edge, root), of the edges led through a corner
  for (const FaceEdge& e : edges) {
    const std::uint32_t key = EdgeKey(e.u, e.w);
    if (std::binary_search(through.begin(), through.end(), std::make_pair(key, -1),
                           [](const auto& x, const auto& y) { return x.first < y.first; }))
      faceOf.push_back({key, e.root});
  }
  std::sort(faceOf.begin(), faceOf.end());
  auto atAnEnd = [&faceOf](const std::pair<std::uint32_t, int>& t) {
    const Vec3 c = PointAt(t.second);
    auto first = std::lower_bound(faceOf.begin(), faceOf.end(), std::make_pair(t.first, -1));
    for (auto it = first; it != faceOf.end() && it->first == t.first; ++it) {
      const int m = MainAxis(PlaneOf(it->second)), a = (m + 1) % 3, b = (m + 2) % 3;
      for (int end : {static_cast<int>(t.first >> 16), static_cast<int>(t.first & 0xFFFF)})
        if (PointAt(end)[a] == c[a] && PointAt(end)[b] == c[b]) return true;
    }
    return false;
  };
  through.erase(std::remove_if(through.begin(), through.end(), atAnEnd), through.end());

  // Each edge takes its corners in order from its lower end; one corner for each place. Every
  // face with the edge takes the corner, and is looked at again.
  std::vector<int> onEdge;
  state.everyFace = false;
  state.faces.clear();
  for (std::size_t i = 0; i < through.size();) {
    const std::uint32_t key = through[i].first;
    const int u = static_cast<int>(key >> 16), w = static_cast<int>(key & 0xFFFF);
    const Vec3 pu = PointAt(u), pw = PointAt(w);
    auto along = [&pu, &pw](int v) {
      const Vec3 c = PointAt(v);
      std::int64_t t = 0;
      for (int k = 0; k < 3; ++k) t += std::int64_t{c[k] - pu[k]} * (pw[k] - pu[k]);
      return t;
    };
    onEdge.clear();
    for (; i < through.size() && through[i].first == key; ++i) onEdge.push_back(through[i].second);
    std::sort(onEdge.begin(), onEdge.end(), [&along](int x, int y) {
      const std::int64_t tx = along(x), ty = along(y);
      return tx != ty ? tx < ty : x < y;
    });
    onEdge.erase(std::unique(onEdge.begin(), onEdge.end(), [](int x, int y) { return PointAt(x) == PointAt(y); }),
                 onEdge.end());
    const auto faces = std::equal_range(faceOf.begin(), faceOf.end(), std::make_pair(key, -1),
                                        [](const auto& x, const auto& y) { return x.first < y.first; });
    int from = u;
    for (int v : onEdge) {
      if (FindEdgeSplit(from, w) >= 0) break;
      DivideEdge(from, w, v);
      for (auto it = faces.first; it != faces.second; ++it) {
        state.faces.push_back(it->second);
        state.leading.push_back(FaceKey(it->second, static_cast<std::uint32_t>(v)));
      }
      from = v;
    }
  }
  std::sort(state.faces.begin(), state.faces.end());
  state.faces.erase(std::unique(state.faces.begin(), state.faces.end()), state.faces.end());
  std::sort(state.leading.begin(), state.leading.end());
  state.leading.erase(std::unique(state.leading.begin(), state.leading.end()), state.leading.end());
  return !state.faces.empty();
}

}  // namespace

void SnapEdgesThroughCorners(RefinedLoops& loops) {
  SnapPassState state;
  // Each pass leads edges only through corners of their own faces, a unit or less away; a
  // handful of passes settles every case met.
  for (int pass = 0; pass < 16 && SnapPass(loops, state); ++pass) {
  }
}

}  // namespace volmar
