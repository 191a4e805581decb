// The merge's working state and the steps its files share: polygon classes, the points that
// pieces share, exact planes, cutting, orienting and classifying. Only the merge files
// include this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/fixed.h"
#include "modelling/edge_splits.h"
#include "modelling/exact_int.h"
#include "modelling/flat_map.h"
#include "modelling/merge.h"
#include "store/heap.h"
#include "store/placement.h"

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
// The merge's own planes through edges (no polygon's) are known by ids from here on.
constexpr int kEdgePlaneIds = 1 << 20;

// N . v = c for the points v of a source polygon's plane, from its first three vertices
// ((P1 - P0) x (P1 - P2)), exactly.
struct ExactPlane {
  std::int64_t n[3] = {0, 0, 0};
  std::int64_t c = 0;
  bool valid = false;
  bool known = false;  // computed yet
};

// A point that the merge made where the planes of three source polygons meet, exactly:
// num / den on each axis (den > 0). Its coordinates are this rounded once.
struct ExactPoint {
  Wide num[3] = {0, 0, 0};
  Wide den = 1;
  double approx[4] = {0, 0, 0, 1};  // num and den in floating point, for the filters
  int planes[3] = {-1, -1, -1};
  bool made = false;
  int nextAtPlace = -1;  // the made point made before it at the same place
};

// The faces of the other object whose inside an edge runs through, where the surfaces cross,
// and (as -2 - face) those along whose boundary it runs, where they may.
struct CurveFaceList {
  static constexpr int kMost = 4;
  int face[kMost] = {-1, -1, -1, -1};
  static int Along(int f) { return -2 - f; }
  static int FaceOf(int code) { return code >= 0 ? code : -2 - code; }
  void Add(int f) {
    for (int& k : face) {
      if (k == f) return;
      if (k == -1) {
        k = f;
        return;
      }
    }
  }
};

// Where the pieces of a merge meet. Every point the cuts make is known exactly, and every
// side and order the cuts decide is decided on these exact points, never on their rounded
// coordinates: so two polygons that meet along a line see the same points on it in the same
// order, and a crossing is one point for every polygon that ends there. A crossing is
// computed once; every polygon that has the divided edge gets its point as a corner too.
struct SharedPoints {
  int firstMade = 0;                                            // points from here on are made
  FlatMap<std::uint64_t, int> byPlace;                          // coordinates -> the first given point there
  FlatMap<std::uint64_t, int> madeAt;                           // coordinates -> the last point made there
  std::vector<ExactPoint> made;                                 // by point index - firstMade
  std::vector<int> facesStart, faces;                           // given point -> source polygons through it
  FlatMap<std::uint64_t, int> linePlanes;                       // (edge, root) -> a second plane through it
  FlatMap<std::uint64_t, int> crossings;                        // (from, to, root, plane) -> where they meet
  FlatMap<std::uint32_t, int> edgePlanes;                       // edge -> a plane of our own through it
  EdgeSplits splits;                                            // undirected edge -> the point dividing it
  FlatMap<std::uint32_t, CurveFaceList> curve;                  // edge through faces of the other object
  std::vector<std::uint32_t> curveEdges;                        // the keys of `curve`
  std::vector<bool> byCrossing;                                 // by polygon id: told by the face it crosses
  std::vector<ExactPlane> planes;                               // by polygon id, for those there at the start
  std::unordered_map<int, ExactPlane> laterPlanes;              // any other (its references stay)
  std::vector<int> givenIndex;                                  // by given point - firstPoint: the first at its place
  int firstPoint = 0;
  std::vector<std::pair<std::uint32_t, int>> pendingSplits;     // of the cut being tried
  // The points a pair makes are stored only if it cuts: the crossings of a pair that does not
  // are kept here, known in `crossings` as -2 - their place here, until a pair that cuts needs them.
  std::vector<ExactPoint> unstored;
  std::vector<std::uint64_t> pairCrossings;  // the keys of `crossings` the pair being tried set
  int pairFirstPoint = 0;                    // the store's points when it began
  bool pairKeepsPoints = false;              // it made a point from rounded ends, which stays
};


inline bool BoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
  return maxA.x >= minB.x && maxB.x >= minA.x && maxA.y >= minB.y && maxB.y >= minA.y && maxA.z >= minB.z &&
         maxB.z >= minA.z;
}

// Boxes sorted into the cells of a uniform grid over a region, to find those that may overlap
// a box without trying every one. Boxes and queries beyond the region fall into its border
// cells. Two ways to fill it: Insert for a grid filled before it is read (At), whose
// cells are laid out in a row once; InsertBox for one that grows while it is read
// (QueryBoxes), whose cells are chains through one table.
class BoxGrid {
 public:
  // A grid over lo..hi with cells of about `cell` units, no more of them than `maxCells`.
  BoxGrid(const Vec3& lo, const Vec3& hi, int cell, std::size_t maxCells);
  // A value may be inserted with several boxes; a box whose cells the value's previous box
  // already covers adds nothing.
  void Insert(int value, const Vec3& lo, const Vec3& hi);
  // The values inserted in the cell of a point, ascending (a value inserted with several boxes
  // there may come more than once); only once SortCells has run after the inserts.
  std::span<const int> At(const Vec3& p) const { return At(Index(Cell(p, 0), Cell(p, 1), Cell(p, 2))); }
  void SortCells();
  // A value inserted once, with its box kept; one found always is found by every QueryBoxes
  // whose cells meet its own.
  void InsertBox(int value, const Vec3& lo, const Vec3& hi, bool foundAlways);
  // Of the values inserted by InsertBox: every one whose box overlaps the box, and every one
  // found always whose cells meet it, each once, ascending.
  void QueryBoxes(const Vec3& lo, const Vec3& hi, std::vector<int>& out) const;
  // Whether QueryBoxes would find the value, one inserted by InsertBox.
  bool Finds(int value, const Vec3& lo, const Vec3& hi) const {
    const Entry& e = entries_[static_cast<std::size_t>(value)];
    if (e.retired) return false;
    if (!e.foundAlways) return BoxesOverlap(lo, hi, e.lo, e.hi);
    for (int axis = 0; axis < 3; ++axis)
      if (Cell(e.hi, axis) < Cell(lo, axis) || Cell(hi, axis) < Cell(e.lo, axis)) return false;
    return true;
  }
  // A value inserted by InsertBox that QueryBoxes no longer finds.
  void Retire(int value) { entries_[static_cast<std::size_t>(value)].retired = true; }

 private:
  int Cell(const Vec3& p, int axis) const {
    // A shift rounds down where a division rounds towards zero: the same once clamped at 0.
    const int d = p[axis] - origin_[axis], c = shift_ >= 0 ? d >> shift_ : d / cell_;
    return c < 0 ? 0 : (c >= size_[axis] ? size_[axis] - 1 : c);
  }
  std::size_t Index(int x, int y, int z) const {
    return (static_cast<std::size_t>(z) * size_[1] + static_cast<std::size_t>(y)) * size_[0] + static_cast<std::size_t>(x);
  }
  std::size_t CellCount() const { return static_cast<std::size_t>(size_[0]) * size_[1] * size_[2]; }
  std::span<const int> At(std::size_t cell) const {
    return {sorted_.data() + sortedStart_[cell], sorted_.data() + sortedStart_[cell + 1]};
  }
  Vec3 origin_;
  int cell_ = 1;
  int shift_ = -1;  // where cell_ is a power of two, its logarithm
  int size_[3] = {1, 1, 1};
  // Insert: (cell, value) as they came, then every cell's values in a row.
  std::vector<std::pair<std::uint32_t, int>> inserted_;
  bool ascending_ = true;  // inserted in ascending order of values
  int lastValue_ = -1, lastCells_[6] = {};  // the latest insert's value and cells, lo and hi
  std::vector<std::size_t> sortedStart_;  // by cell, and one more: where its values begin in sorted_
  std::vector<int> sorted_;
  // InsertBox.
  struct Link {
    int value, next;  // the next link of its cell, or -1
    int firstCell[3];  // the value's first cell on each axis
  };
  struct Entry {
    Vec3 lo, hi;
    bool foundAlways, retired;
  };
  std::vector<int> first_, last_;  // by cell: its first and last link, or -1
  std::vector<Link> links_;
  std::vector<Entry> entries_;  // by value
};

struct MergeRun {
  bool embossMode = false;
  bool nothingDivided = true;
  bool pieceLimitExceeded = false;
  int firstPieceA = 0, firstPieceB = 0, afterPieces = 0;  // ids of the latest cut's pieces
  Vec3 boxMinA, boxMaxA, boxMinB, boxMaxB;                // the two objects' boxes
  int pairCounter = 0;                                    // the blinking activity mark
  SharedPoints shared;
  std::vector<PolygonBox> boxes;  // by polygon id, computed once: polygons keep their corners while a merge runs
};
extern MergeRun g_currentMerge;
inline MergeRun& CurrentMerge() { return g_currentMerge; }

inline int ClassOf(int polygonId) { return KindOf(polygonId); }
void SetClass(int polygonId, int polygonClass);
void SetClassOutsideOrInside(int polygonId, int outsideOrInside);
// The source polygon a piece came from (a polygon of class 0 or 1).
int RootOf(int polygonId);
const PolygonBox& ComputedBox(int polygonId);  // computed now if not yet
inline const PolygonBox& BoxOf(int polygonId) {
  const std::vector<PolygonBox>& boxes = CurrentMerge().boxes;
  const std::size_t k = static_cast<std::size_t>(polygonId);
  return k < boxes.size() && boxes[k].known ? boxes[k] : ComputedBox(polygonId);
}
// The mean of the largest extents of a list's polygons' boxes, within 64..8192: a grid cell
// for them.
int MeanBoxExtent(int listId);

// Shared points: every given point from `firstPoint` on is known by its place, and a given
// point's index is the first one at its place; a made point is its own.
void StartSharing(int firstPoint);
int SharedIndex(int point);
const ExactPlane& ComputedPlane(int sourcePolygon);  // computed now if not yet
inline const ExactPlane& PlaneOf(int sourcePolygon) {
  const std::vector<ExactPlane>& planes = CurrentMerge().shared.planes;
  const std::size_t k = static_cast<std::size_t>(sourcePolygon);
  return k < planes.size() && planes[k].known ? planes[k] : ComputedPlane(sourcePolygon);
}
// The exact point of a point the merge made, or nothing for a given point.
const ExactPoint* MadePoint(int point);
// A source polygon other than the root whose plane holds the edge u-w, or -1.
int PlaneHoldingEdge(int u, int w, int root);
// The point dividing the edge u-w, or -1; dividing it at x (its parts run where it ran).
int FindEdgeSplit(int u, int w);
void DivideEdge(int u, int w, int x);
bool Parallel(const ExactPlane& a, const ExactPlane& b);
// The axis of the largest normal component; ties prefer x, then y.
int MainAxis(const ExactPlane& plane);
// Which side of the source polygon's plane a point lies on, exactly: 1 in front, 0 on,
// -1 behind.
int SideOf(int point, int sourcePolygon);
// The faces of the other object whose inside the edge u-w runs through (where the two
// surfaces cross), or nothing.
const CurveFaceList* CurveFaces(int u, int w);
bool ToldByCrossing(int polygonId);
// A polygon's corners through the shared points, with every point that divides one of its
// edges put in as a corner, and no corner twice in a row. Into `loop`, true when dropping
// repeats took nothing away.
std::vector<int> RefinedLoop(int polygonId);
bool RefinedLoop(int polygonId, std::vector<int>& loop);

// The refined loops of the polygons of two lists that are part of the result (not replaced
// by pieces), in list order, kept from one step after the cuts to the next while the lists
// stay as they are. A loop is refined again only once an edge divided since may touch it: one
// with an end among its corners, or any edge for a loop that lost corners to repeats.
class RefinedLoops {
 public:
  RefinedLoops(int listA, int listB);
  std::size_t Count() const { return entries_.size(); }
  // The entries of list A come first: [0, CountOfA()), then list B's.
  std::size_t CountOfA() const { return countOfA_; }
  int Polygon(std::size_t i) const { return entries_[i].polygon; }
  // RootOf the polygon, found once: the lists' pieces keep their sources meanwhile.
  int Root(std::size_t i);
  // The loop of entry i as RefinedLoop gives it now; valid until the next call.
  std::span<const int> Loop(std::size_t i);
  // Whether the loop has a corner that the merge made.
  bool HasMadeCorner(std::size_t i) {
    Loop(i);
    return entries_[i].made;
  }

 private:
  struct Entry {
    int polygon, root;
    std::uint32_t first, count;  // in corners_
    std::size_t divided;         // the edges divided when it was refined
    bool whole;                  // dropping repeats took nothing away
    bool made;                   // a corner is a made point
  };
  void Refine(Entry& e);
  std::vector<Entry> entries_;
  std::vector<int> corners_, scratch_;
  std::size_t countOfA_ = 0, seen_ = 0;  // seen_: divided edges whose ends are in touched_
  std::vector<std::uint32_t> touched_;  // by point: 1 + the latest divided edge it ends
};

// A source polygon whose corners do not lie in one plane, replaced in its list by a fan of
// flat triangles for the merge.
struct BentPolygon {
  int list, polygon, firstTriangle;
  std::uint8_t kindByte;
};
// Replaces every bent polygon of a list (ordering 0) by its triangles, the first in its place;
// the polygon itself is marked deleted. 0 or kOutOfStoreMemory.
int FanOutBentPolygons(int listId, std::vector<BentPolygon>& bent);
// For a rollback, before the merge's own ids are dropped: each bent polygon back in its place.
void PutBackBentPolygons(const std::vector<BentPolygon>& bent);
// In the result's list (ordering 0), where rounding left an edge used more than once each way:
// two polygons that run along it and on through the same corner in opposite directions both
// give up that corner (the triangle there they cover against each other).
void UnfoldPinches(int listId);

// Cutting: 0, 100 (memory) or 101 (a piece with too many vertices).
int DividePolygonPairs(int listA, int listB);
// After the cuts: every polygon of both lists takes the points that divide its edges, and
// polygons without area give way to their neighbours. 0 or 100.
int RefinePolygons(int listA, int listB);
void OrientPieces(int listId);
// Before the points are joined by place: every edge that passes through the unit square of
// a corner of its face (seen along the face's main axis), where rounding would put the corner
// across the edge, is divided at that corner, so that rounding turns no piece over.
void SnapEdgesThroughCorners(RefinedLoops& loops);

// Classification: what a polygon lying on a face of the other object becomes, by whether the
// two face the same way (kClassInside or kClassOutside each).
struct CoplanarRule {
  int sameFacing = kClassOutside;
  int oppositeFacing = kClassOutside;
};
// The polygons of X that meet without an edge where the surfaces cross lie on the same side
// of Y: where those of them told by a crossing agree, the rest follow them; the others are
// told by a ray.
int ClassifyPolygons(int listX, int listY, const CoplanarRule& rule);
// Before that, while the pieces' corners are exact: a piece of X with an edge where the
// surfaces cross is inside or outside Y by the side of the face of Y it crosses.
// X is the loops' second list where xIsSecond, else their first.
void ClassifyByCrossing(RefinedLoops& loops, bool xIsSecond, int listY);

// The half-line status texts; nothing when the hooks are empty.
void MergeStatusLeft(const char* text);
void MergeStatusRight(const char* text);

}  // namespace volmar
