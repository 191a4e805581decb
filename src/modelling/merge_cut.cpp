// Cutting the polygons of two objects along the lines where their planes meet: crossing
// points, the two halves of each polygon, the pieces, and turning pieces like their parents.
#include <algorithm>
#include <string>
#include <vector>

#include "modelling/merge_internal.h"
#include "modelling/merge_words.h"
#include "modelling/modelling_hooks.h"
#include "resources/strings.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

constexpr int kTakenEdge = 0xFFFF;  // no point has this index

int Index(const WordList& list, int i) { return static_cast<std::uint16_t>(WordAt(list, i)); }
Vec3 PointAt(int index) { return GetModelPoint(static_cast<std::uint16_t>(index)); }
Vec3 Vertex(int polygonId, std::uint32_t i) { return PointAt(PolygonVertex(polygonId, i)); }
int Key(int polygonId) { return static_cast<std::uint16_t>(ItemKey(polygonId)); }

// The lists of one polygon pair, freed together however the cut ends.
struct CutLists {
  WordList crossings;                  // (point, polygon that owns the crossed edge)
  WordList positiveA, nonPositiveA;    // a's edges against b's plane
  WordList positiveB, nonPositiveB;    // b's edges against a's plane
  ~CutLists() {
    for (WordList* l : {&crossings, &positiveA, &nonPositiveA, &positiveB, &nonPositiveB}) FreeWordList(*l);
  }
  int Create() {
    for (WordList* l : {&crossings, &positiveA, &nonPositiveA, &positiveB, &nonPositiveB})
      if (CreateWordList(*l) != 0) return kOutOfStoreMemory;
    return 0;
  }
};

std::int32_t Dot32Wide(const Vec3& a, const Vec3& b, const Vec3& n) {
  // (a - b) . n with the difference kept in 32 bits.
  std::int32_t s = 0;
  for (int i = 0; i < 3; ++i) s = Add32(s, Mul32(std::int32_t{a[i]} - b[i], n[i]));
  return s;
}

// Half of t, odd values rounded away from zero.
std::int32_t HalfAwayFromZero(std::int32_t t) {
  if (t % 2 == 0) return t / 2;
  return t > 0 ? (t + 1) / 2 : -((-t + 1) / 2);
}

// Where the segment P..Q crosses the plane through S with normal N; appended as a point.
int PlaneCrossing(const Vec3& p, const Vec3& q, const Vec3& n, const Vec3& s, int& index) {
  std::int32_t dp = std::abs(Dot32Wide(s, p, n)), dq = std::abs(Dot32Wide(s, q, n));
  while (dp > 15000 || dq > 15000) {
    dp >>= 1;
    dq >>= 1;
  }
  Vec3 x = p;
  if (dp + dq != 0) {
    for (int i = 0; i < 3; ++i) {
      std::int32_t t = Div32(Mul32(2 * (std::int32_t{q[i]} - p[i]), dp), dp + dq);
      x[i] = Cut16(std::int32_t{p[i]} + HalfAwayFromZero(t));
    }
  }
  index = PointCount();
  return AppendPoint(x);
}

// Sorts a polygon's edges to the two sides of a plane (on the plane counts as non-positive)
// and records where edges cross it.
int SplitByPlane(int polygonId, const Vec3& n, const Vec3& s, WordList& positive, WordList& nonPositive,
                 WordList& crossings) {
  std::int32_t c = Dot32(n, s);
  std::uint32_t count = PolygonVertexCount(polygonId);
  for (std::uint32_t k = 0; k < count; ++k) {
    int from = PolygonVertex(polygonId, k), to = PolygonVertex(polygonId, (k + 1) % count);
    Vec3 p = PointAt(from), q = PointAt(to);
    bool fromPositive = Dot32(n, p) > c, toPositive = Dot32(n, q) > c;
    int r = 0;
    if (fromPositive == toPositive) {
      r = PushPair(fromPositive ? positive : nonPositive, from, to);
    } else {
      int x = 0;
      r = PlaneCrossing(p, q, n, s, x);
      if (r == 0) r = PushPair(crossings, x, polygonId);
      if (r == 0) r = PushPair(fromPositive ? positive : nonPositive, from, x);
      if (r == 0) r = PushPair(fromPositive ? nonPositive : positive, x, to);
    }
    if (r != 0) return kOutOfStoreMemory;
  }
  return 0;
}

void SortAlongLine(const WordList& crossings, const Vec3& direction) {
  Vec3 reference = PointAt(Index(crossings, 0));
  SortPairs(crossings, 0, PairCount(crossings) - 1,
            [&](int i) { return Dot32Wide(PointAt(Index(crossings, 2 * i)), reference, direction); });
}

// True when a crossing point of `other` lies on a chord of `owner` (inside its polygon).
bool FindsOtherInside(const WordList& crossings, int owner, int other) {
  bool inside = false;
  for (int i = 0; i < PairCount(crossings); ++i) {
    int polygon = Index(crossings, 2 * i + 1);
    if (polygon == owner) inside = !inside;
    else if (polygon == other && inside) return true;
  }
  return false;
}

// Every stretch of the owner's chords, split at every crossing point on it, closes both halves.
int CloseHalves(const WordList& crossings, int owner, WordList& positive, WordList& nonPositive) {
  bool inside = false;
  for (int i = 0; i < PairCount(crossings); ++i) {
    if (inside) {
      int from = Index(crossings, 2 * (i - 1)), to = Index(crossings, 2 * i);
      if (PushPair(positive, from, to) != 0 || PushPair(nonPositive, from, to) != 0) return kOutOfStoreMemory;
    }
    if (Index(crossings, 2 * i + 1) == owner) inside = !inside;
  }
  return 0;
}

int FindUntakenEdge(const WordList& edges, int point) {
  for (int e = 0; e < PairCount(edges); ++e) {
    int a = Index(edges, 2 * e), b = Index(edges, 2 * e + 1);
    if (a != kTakenEdge && (a == point || b == point)) return e;
  }
  return -1;
}

void TakeEdge(const WordList& edges, int e) {
  SetWordAt(edges, 2 * e, kTakenEdge);
  SetWordAt(edges, 2 * e + 1, kTakenEdge);
}

int AppendPiece(const std::vector<std::int16_t>& vertices, int parent) {
  ItemEntry e = ReadEntry(parent);
  Shade saved = NewObjectShade();
  NewObjectShade() = Shade{e.red, e.green, e.blue, static_cast<std::uint8_t>(e.kindByte >> 4)};
  int r = AppendPolygon(vertices.data(), 2 * static_cast<std::uint32_t>(vertices.size()));
  NewObjectShade() = saved;
  if (r != 0) return r;
  SetClass(LastItemId(), kPiece);
  SetItemKey(LastItemId(), static_cast<std::int16_t>(parent));
  return 0;
}

// Follows one chain of edges from its first untaken edge back to its start. A chain that
// does not close ends where it stops; its polygon closes itself from there.
void FollowChain(const WordList& edges, int e, std::vector<std::int16_t>& vertices) {
  int start = Index(edges, 2 * e), next = Index(edges, 2 * e + 1);
  TakeEdge(edges, e);
  vertices.assign(1, static_cast<std::int16_t>(start));
  for (;;) {
    if (!(PointAt(next) == PointAt(static_cast<std::uint16_t>(vertices.back()))))
      vertices.push_back(static_cast<std::int16_t>(next));
    if (next == start) break;
    int f = FindUntakenEdge(edges, next);
    if (f < 0) break;
    int a = Index(edges, 2 * f), b = Index(edges, 2 * f + 1);
    TakeEdge(edges, f);
    next = a == next ? b : a;
  }
  if (vertices.size() > 1 && PointAt(static_cast<std::uint16_t>(vertices.back())) ==
                                 PointAt(static_cast<std::uint16_t>(vertices.front())))
    vertices.pop_back();
}

int BuildPieces(const WordList& edges, int parent) {
  int c = ClassOf(parent);
  if (c != kUntouched && c != kPiece) return 0;  // already replaced by pieces
  std::vector<std::int16_t> vertices;
  for (int e = 0; e < PairCount(edges); ++e) {
    if (Index(edges, 2 * e) == kTakenEdge) continue;
    FollowChain(edges, e, vertices);
    if (vertices.size() > kPieceVertexLimit) CurrentMerge().pieceLimitExceeded = true;
    if (vertices.size() < 3) continue;
    if (int r = AppendPiece(vertices, parent); r != 0) return r;
  }
  return 0;
}

void MarkCutAgainst(int polygonId, int other) {
  int c = ClassOf(polygonId);
  if (c == kUntouched) {
    SetClass(polygonId, kSplitSource);
    SetItemKey(polygonId, static_cast<std::int16_t>(other));
  } else if (c == kPiece) {
    SetClass(polygonId, kSplitPiece);
    SetItemWord(polygonId, 0, other);
  }
}

// Crossing points, sorting and the chord test; false when the pair does not cut.
int FindCut(int a, int b, CutLists& l, bool& cut) {
  cut = false;
  Vec3 na, nb, direction;
  if (!UnitNormal(RootOf(a), na) || !UnitNormal(RootOf(b), nb)) return 0;
  Cross16(na, nb, direction);
  if (direction == Vec3{}) return 0;  // parallel planes never cut each other
  if (SplitByPlane(b, na, Vertex(a, 0), l.positiveB, l.nonPositiveB, l.crossings) != 0) return kOutOfStoreMemory;
  int crossingsOfB = PairCount(l.crossings);
  if (crossingsOfB == 0) return 0;
  if (SplitByPlane(a, nb, Vertex(b, 0), l.positiveA, l.nonPositiveA, l.crossings) != 0) return kOutOfStoreMemory;
  if (PairCount(l.crossings) == crossingsOfB) return 0;
  SortAlongLine(l.crossings, direction);
  if (!FindsOtherInside(l.crossings, a, b) && !FindsOtherInside(l.crossings, b, a)) return 0;
  if (CloseHalves(l.crossings, a, l.positiveA, l.nonPositiveA) != 0 ||
      CloseHalves(l.crossings, b, l.positiveB, l.nonPositiveB) != 0)
    return kOutOfStoreMemory;
  cut = true;
  return 0;
}

int BuildBothPieces(int a, int b, CutLists& l) {
  MergeRun& run = CurrentMerge();
  int r = 0;
  if (!run.embossMode) {
    r = BuildPieces(l.positiveA, a);
    if (r == 0) r = BuildPieces(l.nonPositiveA, a);
  }
  run.firstPieceB = LastItemId() + 1;
  if (r == 0) r = BuildPieces(l.nonPositiveB, b);
  if (r == 0) r = BuildPieces(l.positiveB, b);
  run.afterPieces = LastItemId() + 1;
  return r;
}

bool AlreadyCutAgainst(int p, int q) {
  if (ClassOf(p) == kUntouched) return false;
  for (int steps = ItemCount(); steps > 0 && ValidItemId(p); --steps) {
    int c = ClassOf(p);
    if (c == kSplitPiece && ItemIndexWord(p, 0) == q) return true;
    if (c == kSplitSource) return Key(p) == q;
    if (c != kPiece && c != kSplitPiece) return false;
    p = Key(p);
  }
  return false;
}

bool BoxesAllowCut(int p, int q) {
  const MergeRun& run = CurrentMerge();
  Vec3 pMin, pMax, qMin, qMax;
  PolygonBounds(p, pMin, pMax);
  if (!BoxesOverlap(pMin, pMax, run.boxMinB, run.boxMaxB)) {
    SetClassOutsideOrInside(p, kClassOutside);
    return false;
  }
  PolygonBounds(q, qMin, qMax);
  if (!BoxesOverlap(qMin, qMax, run.boxMinA, run.boxMaxA)) {
    SetClassOutsideOrInside(q, kClassOutside);
    return false;
  }
  return BoxesOverlap(pMin, pMax, qMin, qMax);
}

bool PairWanted(int p, int q) {
  int cp = ClassOf(p), cq = ClassOf(q);
  if (cp >= kSplitPiece || cq >= kSplitPiece) return false;
  if ((cp == kPiece && cq == kPiece) || (cp == kSplitSource && cq == kSplitSource)) return false;
  if (AlreadyCutAgainst(p, q) || AlreadyCutAgainst(q, p)) return false;
  return BoxesAllowCut(p, q);
}

// The blinking mark that shows the pair loop is still going.
void CountPair() {
  MergeRun& run = CurrentMerge();
  ++run.pairCounter;
  if (run.pairCounter == 128) MergeStatusLeft(std::string(LoadString(kStrActivityLeft)).c_str());
  if (run.pairCounter == 256) {
    MergeStatusLeft(std::string(LoadString(kStrActivityRight)).c_str());
    run.pairCounter = 0;
  }
}

}  // namespace

MergeRun& CurrentMerge() {
  static MergeRun run;
  return run;
}

void SetClass(int polygonId, int polygonClass) {
  SetKindByte(polygonId, static_cast<std::uint8_t>((KindByte(polygonId) & 0xF0) | (polygonClass & 0x0F)));
}

void SetClassOutsideOrInside(int polygonId, int outsideOrInside) {
  SetClass(polygonId, ClassOf(polygonId) == kUntouched ? outsideOrInside + 2 : outsideOrInside);
}

int RootOf(int polygonId) {
  int p = polygonId;
  // The links can be no longer than the item count; a broken chain ends at its start.
  for (int steps = ItemCount(); steps > 0; --steps) {
    int c = ClassOf(p);
    if (c != kPiece && c != kSplitPiece) return c == kUntouched || c == kSplitSource ? p : polygonId;
    p = Key(p);
    if (!ValidItemId(p)) return polygonId;
  }
  return polygonId;
}

bool BoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
  for (int i = 0; i < 3; ++i)
    if (maxA[i] < minB[i] || maxB[i] < minA[i]) return false;
  return true;
}

bool FirstThreeNormal(int polygonId, Vec3& normal) {
  normal = {};
  if (PolygonVertexCount(polygonId) < 3) return false;
  Vec3 d1, d2;
  Sub3(Vertex(polygonId, 1), Vertex(polygonId, 0), d1);
  Sub3(Vertex(polygonId, 1), Vertex(polygonId, 2), d2);
  Cross16(d1, d2, normal);
  return true;
}

bool UnitNormal(int polygonId, Vec3& normal) {
  normal = {};
  if (PolygonVertexCount(polygonId) < 3) return false;
  Vec3 d1, d2;
  Sub3(Vertex(polygonId, 1), Vertex(polygonId, 0), d1);
  Sub3(Vertex(polygonId, 1), Vertex(polygonId, 2), d2);
  LongVec3 w;
  Cross32(d1, d2, w);
  NormaliseTo10000(w, normal);
  return !(normal == Vec3{});
}

int CutPolygonPair(int a, int b) {
  MergeRun& run = CurrentMerge();
  run.pieceLimitExceeded = false;
  run.firstPieceA = run.firstPieceB = run.afterPieces = LastItemId() + 1;
  std::uint16_t pointsBefore = PointCount();
  CutLists lists;
  bool cut = false;
  int r = lists.Create();
  if (r == 0) r = FindCut(a, b, lists, cut);
  if (r != 0 || !cut) {
    SetPointCount(pointsBefore);  // the crossing points go with the cut that did not happen
    return r;
  }
  run.nothingDivided = false;
  if ((r = BuildBothPieces(a, b, lists)) != 0) return r;
  MarkCutAgainst(a, b);
  MarkCutAgainst(b, a);
  return 0;
}

int DividePolygonPairs(int listA, int listB) {
  MergeRun& run = CurrentMerge();
  // Both lists grow while we walk them: the counts are read again every time.
  for (std::uint32_t j = 0; j < ListCount(listA); ++j) {
    for (std::uint32_t k = 0; k < ListCount(listB); ++k) {
      CountPair();
      int p = ListId(listA, 0, j), q = ListId(listB, 0, k);
      if (!PairWanted(p, q)) continue;
      if (int r = CutPolygonPair(p, q); r != 0) return r;
      if (run.pieceLimitExceeded) return kPieceLimitError;
      if (AppendIdRange(listA, run.firstPieceA, run.firstPieceB - 1) != 0 ||
          AppendIdRange(listB, run.firstPieceB, run.afterPieces - 1) != 0)
        return kOutOfStoreMemory;
    }
  }
  return 0;
}

void OrientPieces(int listId) {
  for (std::uint32_t i = 0; i < ListCount(listId); ++i) {
    int p = ListId(listId, 0, i);
    Vec3 reference;
    if (ClassOf(p) != kPiece || !FirstThreeNormal(RootOf(p), reference)) continue;
    std::uint32_t n = PolygonVertexCount(p);
    std::vector<std::int16_t> v(n);
    for (std::uint32_t k = 0; k < n; ++k) v[k] = static_cast<std::int16_t>(PolygonVertex(p, k));
    // Rotation r moves the last vertex to the front r times; r = n is the order as it is.
    std::int32_t bestDot = 0;
    std::uint32_t best = 0;
    for (std::uint32_t r = 1; r <= n; ++r) {
      auto at = [&](std::uint32_t k) { return PointAt(static_cast<std::uint16_t>(v[(k + n - r % n) % n])); };
      Vec3 d1, d2, normal;
      Sub3(at(1), at(0), d1);
      Sub3(at(1), at(2), d2);
      Cross16(d1, d2, normal);
      std::int32_t d = Dot32(normal, reference);
      if (d > bestDot) {
        bestDot = d;
        best = r % n;
      }
    }
    if (best == 0) continue;
    for (std::uint32_t k = 0; k < n; ++k) SetItemWord(p, k, v[(k + n - best) % n]);
  }
}

}  // namespace volmar
