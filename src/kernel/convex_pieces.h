// Cutting a polygon of whole-number plane points into convex pieces (ear clipping, then
// neighbouring triangles joined while they stay convex), and the polygon limit they keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace volmar {

// The most vertices one polygon may have (the merge's piece limit).
constexpr std::size_t kMaxPolygonVertices = 140;

struct PlanePoint {
  std::int32_t u, v;
  friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// A polygon as indices into a table of points.
using CornerRing = std::vector<std::uint32_t>;

// Twice the signed area of the triangle a, b, c: positive when it turns counter-clockwise.
std::int64_t TurnArea2(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c);

// Whether the ring turns counter-clockwise, strictly, at every corner.
bool IsStrictlyConvex(const std::vector<PlanePoint>& at, const CornerRing& ring);

// Whether the ring goes once round a convex area counter-clockwise: it never turns
// clockwise or back on itself (straight on is allowed) and winds once.
bool IsConvexOnce(const std::vector<PlanePoint>& at, const CornerRing& ring);

// Turns the ring to start one corner before a corner where it turns counter-clockwise
// strictly, so that its first three corners turn as the ring does; unchanged when there is
// no such corner.
void StartAtTurn(const std::vector<PlanePoint>& at, CornerRing& ring);

// Cuts a counter-clockwise ring that does not cross itself (a ring that runs along a cut to
// a hole and back counts) into triangles of non-zero area by ear clipping, then joins
// neighbours across their shared edges while the result turns strictly at every corner and
// has at most maxCorners corners. Every piece turns counter-clockwise, its corners are the
// ring's. False when the ring cannot be cut (it crosses itself).
bool CutIntoConvexPieces(const std::vector<PlanePoint>& at, const CornerRing& ring, std::size_t maxCorners,
                         std::vector<CornerRing>& out);

}  // namespace volmar
