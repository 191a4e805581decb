// Folds that rounding leaves in a merge's result: where an edge is used more than once each
// way, two faces that run along it and the next edge of one corner in opposite directions
// cover the triangle at that corner twice, turned against each other; both give up the corner.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/polygon_cut.h"
#include "store/heap.h"
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

std::uint64_t Directed(int u, int w) { return (std::uint64_t{static_cast<std::uint32_t>(u)} << 32) | static_cast<std::uint32_t>(w); }

bool MadeEnd(int u, int w) { return MadePoint(u) != nullptr || MadePoint(w) != nullptr; }

// The directed edges of the loops with a made end, sorted, each as often as it is used: only
// such an edge can rounding have folded.
std::vector<std::uint64_t> DirectedEdges(const std::vector<std::vector<int>>& loops) {
  std::vector<std::uint64_t> edges;
  for (const std::vector<int>& loop : loops)
    for (std::size_t k = 0; k < loop.size(); ++k)
      if (const int u = loop[k], w = loop[(k + 1) % loop.size()]; MadeEnd(u, w)) edges.push_back(Directed(u, w));
  std::sort(edges.begin(), edges.end());
  return edges;
}

bool UsedTwice(const std::vector<std::uint64_t>& edges, int u, int w) {
  const auto range = std::equal_range(edges.begin(), edges.end(), Directed(u, w));
  return range.second - range.first > 1;
}

// Where loop g runs a, b, c and loop f runs c, b, a, with a-b or b-c used more than once each
// way: the place of b in each, or false.
bool FindFold(const std::vector<std::vector<int>>& loops, const std::vector<std::uint64_t>& edges, std::size_t& gi,
              std::size_t& gk, std::size_t& fi, std::size_t& fk) {
  for (gi = 0; gi < loops.size(); ++gi) {
    const std::vector<int>& g = loops[gi];
    const std::size_t n = g.size();
    for (gk = 0; gk < n; ++gk) {
      const int a = g[(gk + n - 1) % n], b = g[gk], c = g[(gk + 1) % n];
      if (!(UsedTwice(edges, a, b) && UsedTwice(edges, b, a)) && !(UsedTwice(edges, b, c) && UsedTwice(edges, c, b)))
        continue;
      for (fi = 0; fi < loops.size(); ++fi) {
        if (fi == gi) continue;
        const std::vector<int>& f = loops[fi];
        const std::size_t m = f.size();
        for (fk = 0; fk < m; ++fk)
          if (f[fk] == b && f[(fk + m - 1) % m] == c && f[(fk + 1) % m] == a) return true;
      }
    }
  }
  return false;
}

// The loop's whole turning (its area vector, the other way round, as ReferenceNormal gives
// it for three corners that turn like it), brought to 16 bits; zero where it has none.
Vec3 WholeTurn(const std::vector<int>& loop) {
  double n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec3 a = GetModelPoint(static_cast<std::uint16_t>(loop[i])),
               b = GetModelPoint(static_cast<std::uint16_t>(loop[(i + 1) % loop.size()]));
    n[0] += double(a.y - b.y) * (a.z + b.z);
    n[1] += double(a.z - b.z) * (a.x + b.x);
    n[2] += double(a.x - b.x) * (a.y + b.y);
  }
  const double size = std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])});
  if (size == 0) return Vec3{};
  const double scale = -16000.0 / size;
  return Vec3{static_cast<std::int16_t>(n[0] * scale), static_cast<std::int16_t>(n[1] * scale),
              static_cast<std::int16_t>(n[2] * scale)};
}

}  // namespace

void UnfoldPinches(int listId) {
  // The edges with a made end, read in place: most results have none used twice one way.
  const std::uint32_t count = ListCount(listId);
  std::vector<std::uint64_t> edges;
  for (std::uint32_t i = 0; i < count; ++i) {
    const int p = ListId(listId, 0, i);
    const std::uint32_t n = PolygonVertexCount(p);
    for (std::uint32_t k = 0; k < n; ++k)
      if (const int u = PolygonVertex(p, k), w = PolygonVertex(p, (k + 1) % n); MadeEnd(u, w)) edges.push_back(Directed(u, w));
  }
  std::sort(edges.begin(), edges.end());
  if (std::adjacent_find(edges.begin(), edges.end()) == edges.end()) return;
  std::vector<std::vector<int>> loops(count);
  for (std::uint32_t i = 0; i < count; ++i) loops[i] = PolygonLoop(ListId(listId, 0, i));
  std::vector<bool> changed(count, false);
  std::size_t gi = 0, gk = 0, fi = 0, fk = 0;
  // Each fold takes a corner from two loops: it ends.
  while (FindFold(loops, edges, gi, gk, fi, fk)) {
    // As surfaces, g is g less the corner plus triangle (a, b, c), f is f less the corner plus
    // (c, b, a): the triangles cancel, every other edge stays as it was used.
    loops[gi].erase(loops[gi].begin() + static_cast<std::ptrdiff_t>(gk));
    loops[fi].erase(loops[fi].begin() + static_cast<std::ptrdiff_t>(fk));
    changed[gi] = changed[fi] = true;
    edges = DirectedEdges(loops);
  }
  // Each polygon keeps its place with fewer corners: shrinking an item always succeeds.
  bool dropped = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!changed[i]) continue;
    const int p = ListId(listId, 0, i);
    if (loops[i].size() < 3) {
      SetKindByte(p, static_cast<std::uint8_t>((KindByte(p) & 0xF0) | kSplitPiece));
      dropped = true;
      continue;
    }
    // A loop that lost a corner among its first three starts where three corners turn like it.
    const Vec3 whole = WholeTurn(loops[i]);
    const std::vector<int>& l = loops[i];
    if (Dot32(ReferenceNormal(GetModelPoint(static_cast<std::uint16_t>(l[0])), GetModelPoint(static_cast<std::uint16_t>(l[1])),
                              GetModelPoint(static_cast<std::uint16_t>(l[2]))),
              whole) <= 0)
      OrientLoop(loops[i], whole);
    for (std::size_t k = 0; k < loops[i].size(); ++k) SetItemWord(p, static_cast<std::uint32_t>(k), loops[i][k]);
    ResizeItem(-2 * static_cast<std::int32_t>(PolygonVertexCount(p) - loops[i].size()), p);
  }
  if (dropped) DropPolygonsOfKind(listId, kSplitPiece);
}

}  // namespace volmar
