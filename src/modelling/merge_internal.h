// The merge's working state and the steps its files share: polygon classes, cutting,
// orienting and classifying. Only the merge files include this.
#pragma once

#include <cstdint>

#include "kernel/fixed.h"
#include "modelling/merge.h"
#include "store/heap.h"

namespace volmar {

// What the low nibble of a polygon's kind byte says while a merge runs.
enum PolygonClass : int {
  kUntouched = 0,
  kSplitSource = 1,
  kPiece = 2,
  kSplitPiece = 3,
  kPieceOutside = 4,
  kPieceInside = 5,
  kWholeOutside = 6,
  kWholeInside = 7,
};
constexpr int kClassOutside = 4;  // the argument of SetClassOutsideOrInside
constexpr int kClassInside = 5;

constexpr int kPieceVertexLimit = 140;

struct MergeRun {
  bool embossMode = false;
  bool nothingDivided = true;
  bool pieceLimitExceeded = false;
  int firstPieceA = 0, firstPieceB = 0, afterPieces = 0;  // ids of the latest cut's pieces
  Vec3 boxMinA, boxMaxA, boxMinB, boxMaxB;                // the two objects' boxes
  int pairCounter = 0;                                    // the blinking activity mark
};
MergeRun& CurrentMerge();

inline int ClassOf(int polygonId) { return KindOf(polygonId); }
void SetClass(int polygonId, int polygonClass);
void SetClassOutsideOrInside(int polygonId, int outsideOrInside);
// The source polygon a piece came from (a polygon of class 0 or 1).
int RootOf(int polygonId);
bool BoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB);

// (P1 - P0) x (P1 - P2) of a polygon's first three vertices; false when it has fewer.
bool FirstThreeNormal(int polygonId, Vec3& normal);
// The same at unit length 10000 (zero when degenerate).
bool UnitNormal(int polygonId, Vec3& normal);

// Cutting: 0, 100 (memory) or 101 (a piece with too many vertices).
int DividePolygonPairs(int listA, int listB);
int CutPolygonPair(int a, int b);
void OrientPieces(int listId);

// Classification: 0 or 100.
int ClassifyPolygons(int listX, int listY);
int SideCount2D(int polygonId, int axis, const Vec3& t);

}  // namespace volmar

namespace volmar {
// The half-line status texts; nothing when the hooks are empty.
void MergeStatusLeft(const char* text);
void MergeStatusRight(const char* text);
}  // namespace volmar
