// Placement records, centres, clone unsharing and the depth-sorted polygon orderings.
#include "store/placement.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "kernel/bytes.h"
#include "kernel/transform.h"
#include "platform/message_box.h"
#include "resources/strings.h"
#include "services/program_services.h"
#include "store/scene.h"

namespace volmar {
namespace {

void Status(const char* text) { Services().showStatus(kStatusLine, text); }

Transform Combined(int recordA, int recordB) {
  Transform c;
  Compose(RecordTransform(recordA), RecordTransform(recordB), c);
  return c;
}

// Folds record B into record A and sets B to the identity.
void FoldRecords(int recordA, int recordB) {
  SetRecordTransform(recordA, Combined(recordA, recordB));
  SetRecordTransform(recordB, Transform{});
}

Vec3 Midpoint(const Vec3& min, const Vec3& max) {
  Vec3 c;
  for (int i = 0; i < 3; ++i) c[i] = Cut16(Cut16(min[i] + max[i]) / 2);
  return c;
}

// Number of ids in the orderings of a list: four orderings, or one for a fixed list.
std::uint32_t OrderedIds(int listId) {
  std::uint32_t n = ListCount(listId);
  return KindOf(listId) == kFixedPolygonList ? n : 4 * n;
}

// An id with its key, sorted in a local array: the same steps as on the list's words, without
// reading each key through the directory.
struct KeyedId {
  std::int16_t key;
  std::uint16_t id;
};

// The quicksort whose tie order drawing relies on: a middle pivot, and one scan from each
// end that stops at keys not greater (left) and not less (right) than it, swapping the pair.
void ScanQuickSort(KeyedId* ids, std::int32_t lo, std::int32_t hi) {
  std::int32_t i = lo, j = hi;
  std::int16_t pivot = ids[(lo + hi) / 2].key;
  do {
    while (ids[i].key > pivot) ++i;
    while (ids[j].key < pivot) --j;
    if (i <= j) std::swap(ids[i++], ids[j--]);
  } while (i <= j);
  if (lo < j) ScanQuickSort(ids, lo, j);
  if (i < hi) ScanQuickSort(ids, i, hi);
}

// The same sort with the same swaps, for longer ranges without a mispredicted branch per key.
// Each scan marks the places where it would stop, 64 at a time, as the keys were when the
// partition began: it reads only places no swap has touched yet (the left scan stays before
// the last swapped right place, the right one after the last swapped left place). Until the
// scans cross, the k-th stops of the two are the k-th pair swapped.
void QuickSort(KeyedId* ids, std::int32_t lo, std::int32_t hi) {
  if (hi - lo < 16) return ScanQuickSort(ids, lo, hi);
  const std::int16_t pivot = ids[(lo + hi) / 2].key;
  constexpr std::int32_t kBlock = 64;
  // The stops not yet taken of the latest blocks, as bits from their first places on: keys
  // not greater (left, rising) and not less (right, falling) than the pivot.
  std::uint64_t leftStops = 0, rightStops = 0;
  std::int32_t leftBase = 0, rightBase = 0, p = lo, q = hi;  // blocks' first places, the next to read
  std::int32_t leftEnd = hi + 1, rightEnd = lo - 1;          // the last swapped right and left places
  std::int32_t i, j;
  for (;;) {
    while (leftStops == 0 && p < leftEnd) {
      const std::int32_t count = std::min(kBlock, leftEnd - p);
      std::uint64_t even = 0, odd = 0;  // two chains of bits, so that neither waits for the other
      std::int32_t t = 0;
      for (; t + 1 < count; t += 2) {
        even |= std::uint64_t{ids[p + t].key <= pivot} << t;
        odd |= std::uint64_t{ids[p + t + 1].key <= pivot} << (t + 1);
      }
      if (t < count) even |= std::uint64_t{ids[p + t].key <= pivot} << t;
      leftStops = even | odd;
      leftBase = p;
      p += count;
    }
    // No stop before the last swapped right place: the left scan stops there.
    if (leftStops == 0) {
      i = leftEnd;
      j = i - 1;
      break;
    }
    while (rightStops == 0 && q > rightEnd) {
      const std::int32_t count = std::min(kBlock, q - rightEnd);
      std::uint64_t even = 0, odd = 0;
      std::int32_t t = 0;
      for (; t + 1 < count; t += 2) {
        even |= std::uint64_t{ids[q - t].key >= pivot} << t;
        odd |= std::uint64_t{ids[q - t - 1].key >= pivot} << (t + 1);
      }
      if (t < count) even |= std::uint64_t{ids[q - t].key >= pivot} << t;
      rightStops = even | odd;
      rightBase = q;
      q -= count;
    }
    const std::int32_t l = leftBase + std::countr_zero(leftStops);
    if (rightStops != 0) {
      const std::int32_t r = rightBase - std::countr_zero(rightStops);
      if (l <= r) {
        std::swap(ids[l], ids[r]);
        leftStops &= leftStops - 1;
        rightStops &= rightStops - 1;
        leftEnd = r;
        rightEnd = l;
        i = l + 1;
        j = r - 1;
        if (i > j) break;
        continue;
      }
    }
    // The scans cross: the left one stops at its next place or at the last swapped right one.
    i = std::min(l, leftEnd);
    j = i - 1;
    break;
  }
  if (lo < j) QuickSort(ids, lo, j);
  if (i < hi) QuickSort(ids, i, hi);
}

void SortKeyedIds(std::vector<KeyedId>& keyed, std::uint8_t* ids) {
  if (keyed.size() > 1) QuickSort(keyed.data(), 0, static_cast<std::int32_t>(keyed.size()) - 1);
  for (std::size_t i = 0; i < keyed.size(); ++i) PutLE16(ids + 2 * i, keyed[i].id);
}

// Sorts orderings first..last, and gives the box of the list's polygons as ObjectBounds does;
// false, and nothing done, for a fixed or an empty list. Each polygon's box is kept in `boxes`
// where given, and taken from there where known and `useKnown`.
bool SortOrders(int listId, int first, int last, Vec3& min, Vec3& max, std::vector<PolygonBox>* boxes, bool useKnown) {
  if (KindOf(listId) == kFixedPolygonList || ListCount(listId) == 0) return false;
  const std::uint32_t n = ListCount(listId);
  std::vector<std::pair<int, Vec3>> centres(n);  // each polygon's centre, computed once
  for (std::uint32_t i = 0; i < n; ++i) {
    int polygon = ListId(listId, 0, i);
    Vec3 lo, hi;
    const std::size_t k = static_cast<std::size_t>(polygon);
    if (useKnown && boxes != nullptr && k < boxes->size() && (*boxes)[k].known) {
      lo = (*boxes)[k].lo;
      hi = (*boxes)[k].hi;
    } else {
      PolygonBounds(polygon, lo, hi);
      if (boxes != nullptr) {
        if (k >= boxes->size()) boxes->resize(k + 1 + boxes->size() / 2);
        (*boxes)[k] = {lo, hi, true};
      }
    }
    centres[i] = {polygon, Midpoint(lo, hi)};
    for (int c = 0; c < 3; ++c) {
      min[c] = i == 0 || lo[c] < min[c] ? lo[c] : min[c];
      max[c] = i == 0 || hi[c] > max[c] ? hi[c] : max[c];
    }
  }
  std::vector<KeyedId> keyed(n);
  for (int k = std::max(first, 0); k <= std::min(last, 3); ++k) {
    // The keys as ComputeDepthKeys gives them; those of the last direction stay in the items.
    Vec3 d = OrderingDirection(k);
    for (const auto& [polygon, centre] : centres) SetItemKey(polygon, Cut16(Dot32(centre, d) / 3));
    std::uint8_t* ids = ItemData(listId) + 2 * ListOrderingWord(listId, k);
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint16_t id = GetLEU16(ids + 2 * i);
      keyed[i] = {ItemKey(id), id};
    }
    SortKeyedIds(keyed, ids);
  }
  return true;
}

}  // namespace

Vec3 OrderingDirection(int k) {
  return {1, static_cast<std::int16_t>(k & 2 ? -1 : 1), static_cast<std::int16_t>(k & 1 ? -1 : 1)};
}

void CommitPendingTransforms() {
  Services().setSceneModified(true);
  FoldRecords(kSceneRecordA, kSceneRecordB);
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    int b = ListId(kSceneListId, 0, i);
    FoldRecords(RecordLink(b), b);
    RefreshRecordCentres(b);
  }
  Services().takeUndoCheckpoint();
}

void BakeTransform(int objectId) {
  int a = ObjectRecordA(objectId);
  int list = RecordLink(a);
  Transform ta = RecordTransform(a), tb = RecordTransform(objectId);
  if (IsIdentity(ta) && IsIdentity(tb)) return;
  Transform c;
  Compose(ta, tb, c);
  SetRecordTransform(objectId, Transform{});
  SetRecordTransform(a, Transform{});
  std::uint16_t first = static_cast<std::uint16_t>(ListFirstPoint(list));
  std::uint16_t last = static_cast<std::uint16_t>(ListLastPoint(list));
  for (std::uint32_t i = first; i <= last; ++i) {
    Vec3 p;
    ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(i)), c, p);
    SetModelPoint(static_cast<std::uint16_t>(i), p);
  }
}

int HomeObject(int objectId, bool allOrderings, std::vector<PolygonBox>* boxes) {
  if (IsClone(objectId) && UnshareClone(objectId) != 0) {
    Services().messageBox(LoadString(kStrCouldNotCtrlHome), LoadString(kStrNotEnoughMemory), kMbOk);
    return kOutOfStoreMemory;
  }
  Status(StringText(kStrCtrlHoming));
  BakeTransform(objectId);
  const int list = ObjectList(objectId);
  Vec3 min, max;
  if (SortOrders(list, 0, allOrderings ? 3 : 0, min, max, boxes, false)) {
    SetListCentre(list, Midpoint(min, max));  // the centre UpdateCentres gives, from the same boxes
    RefreshRecordCentres(objectId);
  } else {
    UpdateCentres(objectId);
  }
  Status(StringText(kStrDoneBang));
  return 0;
}

int IsClone(int objectId) {
  int list = ObjectList(objectId);
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    int e = ListId(kSceneListId, 0, i);
    if (e != objectId && ObjectList(e) == list) return 1;
  }
  return 0;
}

int DuplicateItem(int id) {
  if (ReserveSpace(ItemSize(id) + kEntryBytes, 0) != 0) return kOutOfStoreMemory;
  ItemEntry e = ReadEntry(id);
  return AppendItemCopy(ItemData(id), ItemSize(id), e.kindByte, e.red, e.green, e.blue);
}

int UnshareClone(int objectId) {
  Status(StringText(kStrDuplicatingClone));
  int a = ObjectRecordA(objectId);
  int list = RecordLink(a);
  std::uint16_t first = static_cast<std::uint16_t>(ListFirstPoint(list));
  std::uint16_t last = static_cast<std::uint16_t>(ListLastPoint(list));
  std::uint32_t n = std::uint32_t{last} - first + 1;
  std::uint32_t polygonBytes = 0;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) polygonBytes += ItemSize(ListId(list, 0, i));
  if (ReserveSpace(polygonBytes + 10, 6 * n) != 0) return kOutOfStoreMemory;

  std::uint16_t p0 = PointCount();
  std::int16_t delta = Cut16(p0 - first);
  for (std::uint32_t i = first; i <= last; ++i) {
    if (AppendPoint(GetModelPoint(static_cast<std::uint16_t>(i))) != 0) {
      SetPointCount(p0);
      return kOutOfStoreMemory;
    }
  }
  int i0 = LastItemId() + 1;
  // The polygons' keys carry the ids of their copies; a failure puts the old keys back.
  std::vector<std::int16_t> oldKeys;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) oldKeys.push_back(ItemKey(ListId(list, 0, i)));
  auto rollBack = [&] {
    for (std::uint32_t i = 0; i < oldKeys.size(); ++i) SetItemKey(ListId(list, 0, i), oldKeys[i]);
    SetPointCount(p0);
    TruncateItems(i0);
    return kOutOfStoreMemory;
  };
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    if (DuplicateItem(polygon) != 0) return rollBack();
    int copy = LastItemId();
    for (std::uint32_t v = 0; v < PolygonVertexCount(copy); ++v)
      SetItemWord(copy, v, Cut16(PolygonVertex(copy, v) + delta));
    SetItemKey(polygon, static_cast<std::int16_t>(copy));
  }
  if (DuplicateItem(list - 1) != 0 || DuplicateItem(list) != 0) return rollBack();
  int newList = LastItemId();
  for (std::uint32_t w = 0; w < OrderedIds(newList); ++w)
    SetItemWord(newList, 6 + w, ItemKey(ItemIndexWord(newList, 6 + w)));
  SetItemWord(newList, kListFirstPoint, Cut16(ListFirstPoint(newList) + delta));
  SetItemWord(newList, kListLastPoint, Cut16(ListLastPoint(newList) + delta));
  SetRecordLink(a, static_cast<std::int16_t>(newList));
  return 0;
}

void PolygonBounds(int polygonId, Vec3& min, Vec3& max) {
  std::uint32_t n = PolygonVertexCount(polygonId);
  if (n == 0) {
    min = max = Vec3{};
    return;
  }
  const std::uint8_t* corners = ItemData(polygonId);  // the vertex words, found once
  min = max = GetModelPoint(GetLEU16(corners));
  for (std::uint32_t v = 1; v < n; ++v) {
    Vec3 p = GetModelPoint(GetLEU16(corners + 2 * v));
    for (int i = 0; i < 3; ++i) {
      if (p[i] < min[i]) min[i] = p[i];
      else if (p[i] > max[i]) max[i] = p[i];
    }
  }
}

Vec3 PolygonCentre(int polygonId) {
  Vec3 min, max;
  PolygonBounds(polygonId, min, max);
  return Midpoint(min, max);
}

void ObjectBounds(int listId, Vec3& min, Vec3& max) {
  min = max = Vec3{};
  for (std::uint32_t i = 0; i < ListCount(listId); ++i) {
    Vec3 lo, hi;
    PolygonBounds(ListId(listId, 0, i), lo, hi);
    if (i == 0) {
      min = lo;
      max = hi;
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      if (lo[c] < min[c]) min[c] = lo[c];
      if (hi[c] > max[c]) max[c] = hi[c];
    }
  }
}

Vec3 ObjectCentre(int listId) {
  Vec3 min, max;
  ObjectBounds(listId, min, max);
  return Midpoint(min, max);
}

void UpdateCentres(int objectId) {
  int list = ObjectList(objectId);
  SetListCentre(list, ObjectCentre(list));
  RefreshRecordCentres(objectId);
}

void RefreshRecordCentres(int objectId) {
  int a = ObjectRecordA(objectId);
  Vec3 c = ListCentre(RecordLink(a)), out;
  ApplyTransform(c, RecordTransform(a), out);
  SetRecordCentre(a, out);
  ApplyTransform(c, Combined(a, objectId), out);
  SetRecordCentre(objectId, out);
}

void ComputeDepthKeys(int listId, int k) {
  Vec3 d = OrderingDirection(k);
  for (std::uint32_t i = 0; i < ListCount(listId); ++i) {
    int polygon = ListId(listId, 0, i);
    SetItemKey(polygon, Cut16(Dot32(PolygonCentre(polygon), d) / 3));
  }
}

void SortPolygonOrders(int listId, int first, int last, std::vector<PolygonBox>* boxes) {
  Vec3 min, max;
  SortOrders(listId, first, last, min, max, boxes, true);
}

void SortIdsByKey(std::uint8_t* ids, std::int32_t count) {
  std::vector<KeyedId> keyed(static_cast<std::size_t>(std::max(count, 0)));
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    std::uint16_t id = GetLEU16(ids + 2 * i);
    keyed[i] = {ItemKey(id), id};
  }
  SortKeyedIds(keyed, ids);
}

}  // namespace volmar
