// The polygon cutter's chords, loops and orientation.
#include "modelling/polygon_cut.h"

#include <algorithm>
#include <vector>

#include "kernel/bytes.h"
#include "store/scene.h"

namespace volmar {
namespace {

Vec3 PointAt(int index) { return GetModelPoint(static_cast<std::uint16_t>(index)); }
bool SamePlace(int a, int b) { return PointAt(a) == PointAt(b); }

}  // namespace

PlaneCut::~PlaneCut() {
  FreeWordArray(positive);
  FreeWordArray(nonPositive);
  FreeWordArray(passes);
}

int PlaneCut::Create(std::uint32_t growth, std::uint32_t capacity) {
  for (WordArray* a : {&positive, &nonPositive, &passes})
    if (CreateWordArray(*a, std::max<std::uint32_t>(capacity, 18), growth) != 0) return kOutOfStoreMemory;
  return 0;
}

int AddChord(PlaneCut& cut, int from, int to) {
  if (AppendPair(cut.positive, from, to) != 0 || AppendPair(cut.nonPositive, from, to) != 0) return kOutOfStoreMemory;
  return 0;
}

void ChainLoops(const WordArray& edges, std::vector<std::vector<int>>& loops, bool samePlace) {
  const std::uint32_t count = PairCount(edges);
  auto end = [&edges](std::uint32_t e, int which) { return WordAt(edges, 2 * e + which); };
  // The edges at each point, in the order of the list: a chain goes on by the first edge at
  // its end not yet taken (every edge before the chain's first one is taken already). Each
  // point's chain of edge ends starts in `head`, valid where `stamp` holds this call's mark.
  static std::vector<int> head(65536), stamp(65536, 0);
  static int mark = 0;
  if (++mark == 0) {
    std::fill(stamp.begin(), stamp.end(), 0);
    mark = 1;
  }
  static std::vector<int> nextEnd;  // scratch, as `taken`
  static std::vector<char> taken;
  nextEnd.resize(2 * std::size_t{count});
  for (std::uint32_t e = count; e-- > 0;)
    for (int which : {1, 0}) {
      const int v = end(e, which), slot = static_cast<int>(2 * e) + which;
      if (stamp[static_cast<std::size_t>(v)] != mark) {
        stamp[static_cast<std::size_t>(v)] = mark;
        head[static_cast<std::size_t>(v)] = -1;
      }
      nextEnd[static_cast<std::size_t>(slot)] = head[static_cast<std::size_t>(v)];
      head[static_cast<std::size_t>(v)] = slot;
    }
  taken.assign(count, 0);
  auto untakenAt = [&](int v) {
    if (stamp[static_cast<std::size_t>(v)] != mark) return count;
    // Taken edges stay taken: the point's chain is cut short past them for good.
    for (int& slot = head[static_cast<std::size_t>(v)]; slot >= 0; slot = nextEnd[static_cast<std::size_t>(slot)])
      if (!taken[static_cast<std::size_t>(slot / 2)]) return static_cast<std::uint32_t>(slot / 2);
    return count;
  };
  for (std::uint32_t first = 0; first < count; ++first) {
    if (taken[first]) continue;
    taken[first] = 1;
    const int start = end(first, 0);
    int next = end(first, 1);
    std::vector<int> loop{start};
    while (next != start) {
      if (next != loop.back() && !(samePlace && SamePlace(next, loop.back()))) loop.push_back(next);
      const std::uint32_t e = untakenAt(next);
      if (e == count) break;
      taken[e] = 1;
      next = end(e, 0) == next ? end(e, 1) : end(e, 0);
    }
    if (loop.size() > 1 && (loop.back() == loop.front() || (samePlace && SamePlace(loop.back(), loop.front()))))
      loop.pop_back();
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
}

Vec3 ReferenceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 a, b, n;
  Sub3(p1, p0, a);
  Sub3(p1, p2, b);
  Cross16(a, b, n);
  return n;
}

bool OrientLoop(std::vector<int>& loop, const Vec3& reference) {
  const std::size_t n = loop.size();
  if (n < 3) return false;
  static std::vector<Vec3> points;  // scratch: the corners' coordinates, read once
  points.resize(n);
  for (std::size_t i = 0; i < n; ++i) points[i] = PointAt(loop[i]);
  std::int32_t best = 0;
  std::size_t bestShift = 0;
  // Turned by `shift`, the loop starts at corner n - shift.
  for (std::size_t shift = 1; shift <= n; ++shift) {
    const std::size_t i = n - shift, j = i + 1 == n ? 0 : i + 1, k = j + 1 == n ? 0 : j + 1;
    std::int32_t dot = Dot32(ReferenceNormal(points[i], points[j], points[k]), reference);
    if (dot > best) {
      best = dot;
      bestShift = shift % n;
    }
  }
  if (best <= 0) return false;
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(n - bestShift) % static_cast<std::ptrdiff_t>(n), loop.end());
  return true;
}

std::vector<int> PolygonLoop(int polygonId) {
  std::vector<int> loop(PolygonVertexCount(polygonId));
  for (std::uint32_t i = 0; i < loop.size(); ++i) loop[i] = PolygonVertex(polygonId, i);
  return loop;
}

int AppendLoop(const std::vector<int>& loop, std::uint8_t kindByte, const ItemEntry& parent) {
  static std::vector<std::uint8_t> bytes;  // scratch
  bytes.resize(2 * loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) PutLE16(bytes.data() + 2 * i, loop[i]);
  return AppendItemCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kindByte, parent.red, parent.green,
                        parent.blue);
}

}  // namespace volmar
