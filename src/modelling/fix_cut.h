// Planes of polygons for hidden-surface fixing: the area measure that orders splitters, the
// side test with its 5-unit tolerance, and cutting a polygon in two along a splitter's plane.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/fixed.h"
#include "modelling/edge_splits.h"

namespace volmar {

// N . v = constant for the points v of the plane; N has length 10000 and points to the side
// from which the polygon is seen. `point` is the polygon's first vertex.
struct FixPlane {
  Vec3 normal;
  std::int32_t constant = 0;
  Vec3 point;
};

// The plane of a polygon's first three vertices; false (and a zero normal) for a polygon of
// fewer than three vertices or with collinear ones.
bool PolygonPlane(int polygonId, FixPlane& plane);

// Where a polygon lies: 0 in front (or within 5 units of the plane), 1 behind, 2 across.
enum PlaneSide : int { kInFront = 0, kBehind = 1, kSpanning = 2 };
constexpr std::int32_t kPlaneTolerance = 50000;  // 5 model units at normal length 10000
int SideOfPlane(int polygonId, const FixPlane& plane);

// Twice the area, roughly, in units of 65536: larger polygons make better splitters.
std::int32_t PolygonAreaMeasure(int polygonId);

// One piece of a cut polygon, and the side of the splitter's plane it lies on.
struct CutPiece {
  int polygonId = 0;
  bool positive = false;  // in front of the plane
};

// The crossing points of one fixing run: every edge a splitter's plane crosses is divided
// once, and every polygon that has the edge takes the point as a corner, before it is cut
// again and when the tree is done.
struct FixSharing {
  EdgeSplits splits;
  std::unordered_map<int, int> madeOn;  // crossing point -> the splitter whose plane it lies on
};

// Cuts a polygon, with the points dividing its edges as corners, along the plane of the
// splitter polygon (exactly: N . v <= constant is the back side; its own crossing points lie
// on it). The pieces are new polygons with the parent's colour and gloss 0, turned so that
// their first three vertices face the parent's way; a piece that cannot be turned so is
// marked deleted and left out of `pieces`. The parent itself is not touched; `cut` says
// whether anything was cut. 0, or kOutOfStoreMemory when a crossing point or a piece cannot
// be stored.
int CutPolygonByPlane(int polygonId, const FixPlane& plane, int splitter, FixSharing& sharing, bool& cut,
                      std::vector<CutPiece>& pieces);

}  // namespace volmar
