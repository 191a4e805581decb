// Fixing and unfixing an object: the partition tree built without recursion over work
// arrays in global blocks, with the view points given up for the time it takes.
#include "modelling/fix_hidden.h"

#include <cstring>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "modelling/fix_cut.h"
#include "modelling/polygon_cut.h"
#include "modelling/word_array.h"
#include "modelling/merge.h"
#include "modelling/modelling_services.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// What each entry of the polygon array is doing while the tree grows.
enum Label : int {
  kLabelFront = 0,     // in the working set, in front of (or in) the current plane
  kLabelBehind = 1,    // in the working set, behind it
  kLabelSpanning = 2,  // in the working set, across the current candidate's plane
  kLabelPlaced = 3,    // a splitter, in the tree
  kLabelExcluded = 4,  // degenerate or replaced by its pieces; deleted at the end
  kLabelParked = 5,    // 5 + d: in front of the splitter at stack depth d, built later
};

struct FixRun {
  int list = 0;
  std::uint32_t n0 = 0;
  WordArray ids, labels, nodes, stack, spanning;
  // The plane of the previous choice's first polygon, which is often asked for again.
  std::uint32_t cachedEntry = 0xFFFFFFFF;
  FixPlane cachedPlane;
  FixSharing sharing;
};

int Id(const FixRun& r, std::uint32_t i) { return WordAt(r.ids, i); }
int LabelOf(const FixRun& r, std::uint32_t i) { return WordAt(r.labels, i); }
void SetLabel(FixRun& r, std::uint32_t i, int label) { SetWordAt(r.labels, i, label); }
bool InWorkingSet(const FixRun& r, std::uint32_t i) { return LabelOf(r, i) < kLabelPlaced; }

void FreeWorkArrays(FixRun& r) {
  for (WordArray* a : {&r.ids, &r.labels, &r.nodes, &r.stack, &r.spanning}) FreeWordArray(*a);
}

int AppendEntry(FixRun& r, int polygonId, int label) {
  if (AppendWord(r.ids, polygonId) != 0) return kOutOfStoreMemory;
  if (AppendWord(r.labels, label) != 0) {
    --r.ids.count;
    return kOutOfStoreMemory;
  }
  return 0;
}

// Largest first, the quicksort with the middle element as pivot.
void SortByMeasure(std::vector<std::pair<std::int32_t, int>>& v, std::int32_t lo, std::int32_t hi) {
  std::int32_t i = lo, j = hi;
  const std::int32_t pivot = v[static_cast<std::size_t>((lo + hi) / 2)].first;
  do {
    while (v[static_cast<std::size_t>(i)].first > pivot) ++i;
    while (v[static_cast<std::size_t>(j)].first < pivot) --j;
    if (i <= j) std::swap(v[static_cast<std::size_t>(i++)], v[static_cast<std::size_t>(j--)]);
  } while (i <= j);
  if (lo < j) SortByMeasure(v, lo, j);
  if (i < hi) SortByMeasure(v, i, hi);
}

// Big polygons make the best splitters: they are tried first. Degenerate ones, which sort
// to the end, are left out of the tree.
void OrderByArea(FixRun& r) {
  if (r.n0 == 0) return;
  std::vector<std::pair<std::int32_t, int>> v;
  for (std::uint32_t i = 0; i < r.n0; ++i) v.push_back({PolygonAreaMeasure(Id(r, i)), Id(r, i)});
  SortByMeasure(v, 0, static_cast<std::int32_t>(v.size()) - 1);
  for (std::uint32_t i = 0; i < r.n0; ++i) SetWordAt(r.ids, i, v[i].second);
  for (std::uint32_t i = r.n0; i-- > 0 && v[i].first == 0;) {
    FixPlane plane;
    if (!PolygonPlane(Id(r, i), plane)) SetLabel(r, i, kLabelExcluded);
  }
}

// Replaces the polygon of entry i by its pieces on either side of the plane.
int CutBySplitter(FixRun& r, std::uint32_t i, const FixPlane& plane, int splitter) {
  bool cut = false;
  std::vector<CutPiece> pieces;
  if (CutPolygonByPlane(Id(r, i), plane, splitter, r.sharing, cut, pieces) != 0) return kOutOfStoreMemory;
  if (!cut) {
    // The tolerant test saw it across, the exact one did not: it lies on the plane.
    SetLabel(r, i, kLabelFront);
    return 0;
  }
  for (const CutPiece& p : pieces) {
    if (AppendEntry(r, p.polygonId, p.positive ? kLabelFront : kLabelBehind) != 0) return kOutOfStoreMemory;
  }
  MarkDeleted(Id(r, i));
  SetLabel(r, i, kLabelExcluded);
  return 0;
}

// Labels every polygon of the working set from entry `from` on (but `skip`) by its side of
// the plane; true when one of them lies across it.
bool LabelAgainst(FixRun& r, std::uint32_t from, std::uint32_t skip, const FixPlane& plane) {
  bool spanned = false;
  for (std::uint32_t e = from; e < r.ids.count; ++e) {
    if (e == skip || !InWorkingSet(r, e)) continue;
    int side = SideOfPlane(Id(r, e), plane);
    SetLabel(r, e, side);
    spanned = spanned || side == kSpanning;
  }
  return spanned;
}

// Picks the splitter of the working set and labels the rest front or behind its plane.
// The first polygon is the candidate; a polygon across its plane whose own plane crosses
// nothing is taken instead, so that nothing needs cutting. Otherwise the candidate stays
// and every polygon across its plane is cut in two.
int ChooseSplitter(FixRun& r, int& splitter) {
  splitter = 0;
  std::uint32_t a = 0;
  while (a < r.ids.count && !InWorkingSet(r, a)) ++a;
  if (a == r.ids.count) return 0;
  if (r.cachedEntry != a) {
    PolygonPlane(Id(r, a), r.cachedPlane);
    r.cachedEntry = a;
  }
  const FixPlane plane = r.cachedPlane;
  r.spanning.count = 0;
  std::uint32_t unsaved = a + 1, lastSpanning = a + 1;
  for (std::uint32_t f = a + 1; f < r.ids.count; ++f) {
    if (!InWorkingSet(r, f)) continue;
    int side = SideOfPlane(Id(r, f), plane);
    SetLabel(r, f, side);
    if (side != kSpanning) continue;
    FixPlane own;
    PolygonPlane(Id(r, f), own);
    // The kind bytes keep the labels against the candidate while f's plane is tried.
    for (std::uint32_t e = unsaved; e < f; ++e) {
      if (InWorkingSet(r, e)) SetKindByte(Id(r, e), static_cast<std::uint8_t>(LabelOf(r, e)));
    }
    unsaved = f;
    SetLabel(r, f, kLabelPlaced);
    if (!LabelAgainst(r, a, f, own)) {
      r.spanning.count = 0;
      splitter = Id(r, f);
      return 0;
    }
    SetLabel(r, f, kLabelSpanning);
    if (AppendWord(r.spanning, static_cast<std::int32_t>(f)) != 0) return kOutOfStoreMemory;
    lastSpanning = f;
  }
  for (std::uint32_t e = a + 1; e < lastSpanning; ++e) {
    if (InWorkingSet(r, e)) SetLabel(r, e, KindByte(Id(r, e)));
  }
  SetLabel(r, a, kLabelPlaced);
  for (std::uint32_t s = 0; s < r.spanning.count; ++s) {
    if (CutBySplitter(r, static_cast<std::uint32_t>(WordAt(r.spanning, s)), plane, Id(r, a)) != 0)
      return kOutOfStoreMemory;
  }
  r.spanning.count = 0;
  splitter = Id(r, a);
  return 0;
}

int AllocateNode(FixRun& r, int splitter, int& index) {
  index = static_cast<int>(r.nodes.count / 3);
  for (int w : {splitter, 0, 0}) {
    if (AppendWord(r.nodes, w) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

int Push(FixRun& r, int node, int state) {
  if (AppendWord(r.stack, node) != 0) return kOutOfStoreMemory;
  return AppendWord(r.stack, state);
}

void Relabel(FixRun& r, int from, int to) {
  for (std::uint32_t i = 0; i < r.ids.count; ++i) {
    if (LabelOf(r, i) == from) SetLabel(r, i, to);
  }
}

// Depth-first without recursion: a node first builds its back subtree while its front set
// waits parked under the node's depth, then its front subtree.
int BuildTree(FixRun& r) {
  int splitter = 0, node = 0;
  if (ChooseSplitter(r, splitter) != 0 || AllocateNode(r, splitter, node) != 0) return kOutOfStoreMemory;
  if (splitter == 0) return 0;
  if (Push(r, 0, 1) != 0) return kOutOfStoreMemory;
  while (r.stack.count > 0) {
    const std::uint32_t top = r.stack.count - 2;
    const int k = WordAt(r.stack, top), state = WordAt(r.stack, top + 1);
    const int depth = static_cast<int>(r.stack.count / 2);
    const std::uint32_t childWord = 3 * static_cast<std::uint32_t>(k) + (state == 1 ? 1 : 2);
    if (state == 1) {
      Relabel(r, kLabelFront, kLabelParked + depth);
      SetWordAt(r.stack, top + 1, 2);
    } else {
      Relabel(r, kLabelParked + depth, kLabelFront);
      r.stack.count -= 2;
    }
    if (ChooseSplitter(r, splitter) != 0) return kOutOfStoreMemory;
    SetWordAt(r.nodes, childWord, 0);
    if (splitter == 0) continue;
    if (AllocateNode(r, splitter, node) != 0) return kOutOfStoreMemory;
    SetWordAt(r.nodes, childWord, node);
    if (Push(r, node, 1) != 0) return kOutOfStoreMemory;
  }
  return 0;
}

// Memory is scarce while fixing: the view points are scratch between frames, so their
// block makes room for the work arrays.
void ReleaseViewPoints() {
  StoreState& s = Store();
  FreeBlock(s.viewPointsHandle);
  s.viewPointsHandle = 0;
  s.viewPointsBase = nullptr;
  s.viewPointsReleased = true;
}

// Again with the size of the model points; false when the platform refuses even after
// compaction (the flag then stays set, and gathering and purging points do nothing).
bool RecreateViewPoints() {
  StoreState& s = Store();
  std::uint32_t bytes = PointCapacityBytes();
  MemHandle h = AllocBlock(bytes, true);
  if (!h) {
    CompactMemory();
    h = AllocBlock(bytes, true);
  }
  if (!h) return false;
  s.viewPointsHandle = h;
  s.viewPointsBase = LockBlock(h);
  s.viewPointsReleased = false;
  return true;
}

// What the store held before fixing, to put back on failure.
struct SavedState {
  int itemCount = 0, pointCount = 0;
  std::uint32_t heapCapacity = 0, pointCapacity = 0;
  std::uint8_t listKindByte = kPolygonList;
  std::vector<std::uint8_t> listBytes;
  std::vector<std::uint8_t> kindBytes;  // of the polygons of ordering 0
};

SavedState SaveState(int list) {
  SavedState s;
  s.itemCount = ItemCount();
  s.pointCount = PointCount();
  s.heapCapacity = Store().itemHeapCapacity;
  s.pointCapacity = PointCapacityBytes();
  s.listKindByte = KindByte(list);
  s.listBytes.assign(ItemData(list), ItemData(list) + ItemSize(list));
  for (std::uint32_t i = 0; i < ListCount(list); ++i) s.kindBytes.push_back(KindByte(ListId(list, 0, i)));
  return s;
}

// The memory that pieces and crossing points took while the view points were away goes
// back, so that the view points find room again (shrinking a block cannot be refused).
void ShrinkStoreBlocks(const SavedState& saved) {
  StoreState& s = Store();
  if (s.itemHeapCapacity > saved.heapCapacity) {
    std::uint32_t used = ItemEnd(LastItemId());
    std::memmove(s.itemHeapBase + saved.heapCapacity - used, s.itemHeapBase + s.itemHeapCapacity - used, used);
    ReallocBlock(s.itemHeapHandle, saved.heapCapacity);
    s.itemHeapCapacity = saved.heapCapacity;
  }
  if (PointCapacityBytes() > saved.pointCapacity) {
    ReallocBlock(s.modelPointsHandle, saved.pointCapacity);
    PutLEU32(s.modelPointsBase + 2, saved.pointCapacity);  // the capacity word of the table
  }
}

// The store as it was before fixing began (but for the gathered points): every item and
// point made since is dropped, the list gets its orderings back and the polygons their
// kind bytes and gloss.
void RollBack(FixRun& r, const SavedState& saved) {
  FreeWorkArrays(r);
  if (int{ItemCount()} > saved.itemCount) TruncateItems(saved.itemCount);
  SetPointCount(static_cast<std::uint16_t>(saved.pointCount));
  ResizeItem(static_cast<std::int32_t>(saved.listBytes.size()) - static_cast<std::int32_t>(ItemSize(r.list)), r.list);
  std::memcpy(ItemData(r.list), saved.listBytes.data(), saved.listBytes.size());
  SetKindByte(r.list, saved.listKindByte);
  for (std::uint32_t i = 0; i < saved.kindBytes.size(); ++i) SetKindByte(ListId(r.list, 0, i), saved.kindBytes[i]);
  ShrinkStoreBlocks(saved);
  RecreateViewPoints();
}

// Splitters placed in the tree become plain polygons of gloss 0; the excluded ones deleted.
void SettleKinds(FixRun& r) {
  for (std::uint32_t i = 0; i < r.ids.count; ++i) {
    int label = LabelOf(r, i);
    if (label == kLabelExcluded) SetKindByte(Id(r, i), kDeletedByte);
    else SetKindByte(Id(r, i), kPolygon);
  }
}

void WriteTree(FixRun& r, std::uint32_t n) {
  SetKindByte(r.list, kFixedPolygonList);
  SetItemWord(r.list, kListCount, static_cast<std::int32_t>(n));
  for (std::uint32_t k = 0; k < n; ++k) {
    SetItemWord(r.list, kFixedSplitterWord + k, WordAt(r.nodes, 3 * k));
    SetItemWord(r.list, FixedBehindWord(n) + k, WordAt(r.nodes, 3 * k + 1));
    SetItemWord(r.list, FixedInFrontWord(n) + k, WordAt(r.nodes, 3 * k + 2));
  }
}

// Every polygon of the tree whose edges crossing points divide (a neighbour was cut where it
// was not) takes them as corners: a new polygon in its place, in its entry and its node.
int TakeCrossingPoints(FixRun& r) {
  if (r.sharing.splits.Empty()) return 0;
  std::unordered_map<int, int> replaced;
  for (std::uint32_t i = 0; i < r.ids.count; ++i) {
    if (LabelOf(r, i) == kLabelExcluded) continue;
    const int id = Id(r, i);
    std::vector<int> corners = PolygonLoop(id), loop = r.sharing.splits.Refine(corners);
    if (loop == corners || loop.size() < 3) continue;
    OrientLoop(loop, ReferenceNormal(GetModelPoint(static_cast<std::uint16_t>(corners[0])),
                                     GetModelPoint(static_cast<std::uint16_t>(corners[1])),
                                     GetModelPoint(static_cast<std::uint16_t>(corners[2]))));
    if (AppendLoop(loop, kPolygon, ReadEntry(id)) != 0) return kOutOfStoreMemory;
    replaced[id] = LastItemId();
    SetWordAt(r.ids, i, LastItemId());
    MarkDeleted(id);
  }
  for (std::uint32_t k = 0; k < r.nodes.count; k += 3) {
    if (auto it = replaced.find(WordAt(r.nodes, k)); it != replaced.end()) SetWordAt(r.nodes, k, it->second);
  }
  return 0;
}

int BuildAndMakeRoom(FixRun& r) {
  for (std::uint32_t i = 0; i < r.n0; ++i) {
    if (AppendWord(r.labels, kLabelFront) != 0) return kOutOfStoreMemory;
  }
  OrderByArea(r);
  if (BuildTree(r) != 0 || TakeCrossingPoints(r) != 0) return kOutOfStoreMemory;
  // A tree without a splitter is written as no nodes at all, so that nothing reads the
  // splitter 0 (the scene's title) as a polygon.
  const std::uint32_t n = WordAt(r.nodes, 0) == 0 ? 0 : r.nodes.count / 3;
  if (ResizeItem(static_cast<std::int32_t>(6 * n), r.list) != 0) return kOutOfStoreMemory;
  return 0;
}

}  // namespace

int FixObject(int objectId) {
  ModellingStatus(StringText(kStrFixing));
  FixRun r;
  r.list = ObjectList(objectId);
  if (KindOf(r.list) == kFixedPolygonList) {
    ModellingStatus(StringText(kStrAlreadyFixed));
    return 0;
  }
  GatherObjectPoints(r.list);
  CompactMemory();
  r.n0 = ListCount(r.list);
  if (CreateWordArray(r.ids, r.n0) != 0) return kOutOfStoreMemory;
  for (std::uint32_t i = 0; i < r.n0; ++i) AppendWord(r.ids, ListId(r.list, 0, i));
  const SavedState saved = SaveState(r.list);
  ResizeItem(static_cast<std::int32_t>(kListHeaderBytes) - static_cast<std::int32_t>(ItemSize(r.list)), r.list);
  ReleaseViewPoints();

  int result = 0;
  if (CreateWordArray(r.nodes, 3 * r.n0) != 0 || CreateWordArray(r.stack, 2 * r.n0) != 0 ||
      CreateWordArray(r.labels, r.n0) != 0 || CreateWordArray(r.spanning, 100) != 0)
    result = kOutOfStoreMemory;
  if (result == 0) result = BuildAndMakeRoom(r);
  if (result == 0) {
    FreeWordArray(r.stack);
    FreeWordArray(r.spanning);
    SettleKinds(r);
    FreeWordArray(r.labels);
    FreeWordArray(r.ids);
    // The tree goes into the list before the view points come back, so that the nodes'
    // memory is free for them; purging needs the view points as its scratch.
    const std::uint32_t n = (ItemSize(r.list) - kListHeaderBytes) / 6;
    WriteTree(r, n);
    FreeWordArray(r.nodes);
    if (RecreateViewPoints()) {
      if (n > 0) PurgeUnusedPoints(r.list, ListFirstPoint(r.list));
      ModellingStatus(StringText(kStrDoneBang));
      return 0;
    }
    result = kOutOfStoreMemory;  // no room for the view points beside the tree: undo it
  }
  RollBack(r, saved);
  return result;
}

int UnfixObject(int objectId) {
  const int list = ObjectList(objectId);
  if (KindOf(list) != kFixedPolygonList) return 0;
  const std::uint32_t n = ListCount(list);
  if (ResizeItem(static_cast<std::int32_t>(kListHeaderBytes + 8 * n) - static_cast<std::int32_t>(ItemSize(list)),
                 list) != 0)
    return kOutOfStoreMemory;
  for (int k = 1; k < 4; ++k) {
    for (std::uint32_t i = 0; i < n; ++i) SetListId(list, k, i, static_cast<std::int16_t>(ListId(list, 0, i)));
  }
  SetKindByte(list, kPolygonList);
  SortPolygonOrders(list);
  ModellingStatus(StringText(kStrObjectUnfixed));
  return 0;
}

void ShowFixedState() {
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    ModellingStatus(KindOf(ObjectList(FootprintObject(f))) == kFixedPolygonList ? StringText(kStrFixed) : StringText(kStrNotFixed));
  }
}

int FixSelected(bool fix) {
  Services().endPendingMove();
  ModellingWaitCursor(true);
  bool failed = false;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    Services().setSceneModified(true);
    const int object = FootprintObject(f);
    if (!fix) {
      failed = UnfixObject(object) != 0 || failed;
      continue;
    }
    if (FixObject(object) != 0) {
      failed = true;
      continue;
    }
    // Points of the selection at the same place become one.
    int removed = 0;
    for (FootprintHandle g = FootprintState().head; g; g = OlderFootprint(g)) {
      if (IsSelected(g)) removed += WeldPoints(FootprintObject(g), 1);
    }
    ModellingStatus("");
    Services().showStatus(kStatusRight, LoadString(kStrDoneBang));
    Services().showStatus(kStatusLeft, std::to_string(removed));
  }
  ModellingWaitCursor(false);
  if (failed) return kOutOfStoreMemory;
  ModellingInvalidate(false);
  return 0;
}

}  // namespace volmar
