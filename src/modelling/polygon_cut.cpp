// The polygon cutter's chords, loops and orientation.
#include "modelling/polygon_cut.h"

#include <algorithm>
#include <utility>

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

int PlaneCut::Create(std::uint32_t growth) {
  for (WordArray* a : {&positive, &nonPositive, &passes})
    if (CreateWordArray(*a, 18, growth) != 0) return kOutOfStoreMemory;
  return 0;
}

int AddChord(PlaneCut& cut, int from, int to) {
  if (AppendPair(cut.positive, from, to) != 0 || AppendPair(cut.nonPositive, from, to) != 0) return kOutOfStoreMemory;
  return 0;
}

void ChainLoops(const WordArray& edges, std::vector<std::vector<int>>& loops, bool samePlace) {
  const std::uint32_t count = PairCount(edges);
  auto end = [&edges](std::uint32_t e, int which) { return WordAt(edges, 2 * e + which); };
  // Every edge at each point, in the order of the list: a chain goes on by the first edge at
  // its end not yet taken (every edge before the chain's first one is taken already).
  std::vector<std::pair<int, std::uint32_t>> at;
  at.reserve(2 * std::size_t{count});
  for (std::uint32_t e = 0; e < count; ++e) {
    at.push_back({end(e, 0), e});
    at.push_back({end(e, 1), e});
  }
  std::sort(at.begin(), at.end());
  std::vector<char> taken(count, 0);
  auto untakenAt = [&](int v) {
    for (auto it = std::lower_bound(at.begin(), at.end(), std::pair<int, std::uint32_t>{v, 0}); it != at.end() && it->first == v; ++it)
      if (!taken[it->second]) return it->second;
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
  auto point = [&loop, n](std::size_t shift, std::size_t i) { return PointAt(loop[(i + n - shift) % n]); };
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

std::vector<int> PolygonLoop(int polygonId) {
  std::vector<int> loop(PolygonVertexCount(polygonId));
  for (std::uint32_t i = 0; i < loop.size(); ++i) loop[i] = PolygonVertex(polygonId, i);
  return loop;
}

int AppendLoop(const std::vector<int>& loop, std::uint8_t kindByte, const ItemEntry& parent) {
  std::vector<std::uint8_t> bytes(2 * loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) PutLE16(bytes.data() + 2 * i, loop[i]);
  return AppendItemCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()), kindByte, parent.red, parent.green,
                        parent.blue);
}

}  // namespace volmar
