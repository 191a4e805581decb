// The one polygon cutter of merging and hidden-surface fixing: a polygon's edges sorted to the
// two sides of a plane, the points where its boundary passes from one side to the other, the
// chords that close both halves, the loops of the pieces, and turning a piece like its parent.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/fixed.h"
#include "modelling/word_array.h"
#include "store/heap.h"

namespace volmar {

// One polygon cut by one plane.
struct PlaneCut {
  WordArray positive, nonPositive;  // directed edges, pairs of point indices
  WordArray passes;                 // where the boundary passes between the sides, in walk order
  PlaneCut() = default;
  PlaneCut(const PlaneCut&) = delete;
  PlaneCut& operator=(const PlaneCut&) = delete;
  ~PlaneCut();
  // Each array starting with room for `capacity` words (at least 18). 0, or kOutOfStoreMemory.
  int Create(std::uint32_t growth, std::uint32_t capacity = 18);
};

// Sorts the edges of a vertex loop to the two sides of a plane. side(k) says where the loop's
// point k lies: > 0 in front, 0 on the plane, < 0 behind; on the plane counts as behind. An edge
// whose ends lie on different sides passes at its end on the plane, if it has one, or else
// at crossing(from, to, x), which makes (or finds) the point x where it meets the plane and
// returns 0 or an error. 0, or the first error.
template <typename Side, typename Crossing>
int SplitEdges(const std::vector<int>& loop, Side&& side, Crossing&& crossing, PlaneCut& cut) {
  const std::size_t n = loop.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    int from = loop[k], to = loop[next];
    int sf = side(k), st = side(next);
    bool fromFront = sf > 0, toFront = st > 0;
    if (fromFront == toFront) {
      if (AppendPair(fromFront ? cut.positive : cut.nonPositive, from, to) != 0) return kOutOfStoreMemory;
      continue;
    }
    int x = !fromFront && sf == 0 ? from : (!toFront && st == 0 ? to : -1);
    if (x < 0) {
      if (int r = crossing(from, to, x); r != 0) return r;
    }
    if (AppendWord(cut.passes, x) != 0) return kOutOfStoreMemory;
    if (x != from && AppendPair(fromFront ? cut.positive : cut.nonPositive, from, x) != 0) return kOutOfStoreMemory;
    if (x != to && AppendPair(fromFront ? cut.nonPositive : cut.positive, x, to) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

// A stretch of a chord: an edge of both halves.
int AddChord(PlaneCut& cut, int from, int to);

// Follows the chains of an edge list into closed loops of at least three vertices. Equal
// neighbours are dropped: the same point, or (with `samePlace`) points at the same place; a
// chain that does not close is taken as it is, its last vertex joining the first one.
void ChainLoops(const WordArray& edges, std::vector<std::vector<int>>& loops, bool samePlace = true);

// (P1 - P0) x (P1 - P2) of three points, brought to 16 bits.
Vec3 ReferenceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);
// The rotation of the loop whose first three vertices agree best with the reference normal
// (the one drawing computes a polygon's facing from); false, and the loop left as it is, when
// none agrees at all. Rotations are tried as the last vertex moves to the front.
bool OrientLoop(std::vector<int>& loop, const Vec3& reference);

// The vertex indices of a polygon, and a loop appended as a new polygon with the given kind
// byte and the parent's colour. 0, or kOutOfStoreMemory.
std::vector<int> PolygonLoop(int polygonId);
int AppendLoop(const std::vector<int>& loop, std::uint8_t kindByte, const ItemEntry& parent);

}  // namespace volmar
