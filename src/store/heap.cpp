// Item heap and point tables: layout, appending, resizing, growth, compaction and locking.
#include "store/heap.h"

#include <cstring>
#include <vector>

#include "kernel/bytes.h"
#include "store/scene.h"

namespace volmar {
namespace {

using store_detail::Entry;

AbortPoll g_abortPoll = nullptr;


// Both point tables have one size, kept once, behind the point count in the model table; that
// table must be locked here.
void SetCapacityBytes(std::uint32_t bytes) { PutLEU32(Store().modelPointsBase + 2, bytes); }




// Callers unlock the store first, so that its blocks can move.
bool Realloc(MemHandle h, std::uint32_t bytes) {
  if (ReallocBlock(h, bytes)) return true;
  CompactMemory();
  return ReallocBlock(h, bytes);
}

// Ids held by list and record items, for the reference pass of compaction.
template <typename F>
void ForEachHeldId(int id, F&& f) {
  // The callback gets word positions, not ids, so that it can rewrite them in place. Polygons are
  // left out, as their words are point indices.
  switch (KindOf(id)) {
    case kPolygonList:
    case kSceneList:
    case kFixedPolygonList: {
      std::uint32_t size = ItemSize(id);
      std::uint32_t words = size > kListHeaderBytes ? (size - kListHeaderBytes) / 2 : 0;
      std::uint32_t count = static_cast<std::uint16_t>(ItemWord(id, 0));
      // A list of 5 polygons has four orderings, so 20 ids in words 6 to 25; a fixed list has one
      // ordering.
      std::uint32_t ids = KindOf(id) == kFixedPolygonList ? count : 4 * count;
      // A count too large for the item's data must not lead past its end.
      if (ids > words) ids = words;
      for (std::uint32_t w = 0; w < ids; ++w) f(6 + w);
      break;
    }
    case kObjectRecord:
    case kRemovedObject:
      if (ItemSize(id) >= kObjectRecordBytes) f(0);
      break;
    default:
      break;
  }
}

}  // namespace

// Item offsets count down from the heap's top: with capacity 100, items of 20 and 12 bytes have
// end offsets 20 and 32 and start at bytes 80 and 68. An item's size is the difference of two
// neighbouring ends.
StoreState g_store;

int CreateStore() {
  DestroyStore();  // a store that is still there would be lost, blocks and all
  StoreState& s = Store();
  // Each block is requested only if the one before was had, so a non-zero view handle stands for
  // all three.
  MemHandle heap = AllocBlock(kInitialBlockBytes, true);
  MemHandle model = heap ? AllocBlock(kInitialBlockBytes, true) : 0;
  MemHandle view = model ? AllocBlock(kInitialBlockBytes, true) : 0;
  if (!view) {
    FreeBlock(heap);
    FreeBlock(model);
    return 1;
  }
  s = StoreState{};
  s.itemHeapHandle = heap;
  s.modelPointsHandle = model;
  s.viewPointsHandle = view;
  s.itemHeapCapacity = kInitialBlockBytes;
  // The capacity is written through the model table's base, which locking sets.
  LockStore();
  SetCapacityBytes(kInitialBlockBytes);
  return InitSceneItems() == 0 ? 0 : 1;
}

// The model points handle marks whether a store exists, so a second call does nothing.
void DestroyStore() {
  StoreState& s = Store();
  if (!s.modelPointsHandle) return;
  FreeBlock(s.itemHeapHandle);
  FreeBlock(s.modelPointsHandle);
  FreeBlock(s.viewPointsHandle);
  s = StoreState{};
}

bool StoreExists() { return Store().modelPointsHandle != 0; }

// Sets the base pointers anew, since blocks may move while unlocked; addresses taken before an
// unlock must be fetched again.
void LockStore() {
  StoreState& s = Store();
  if (!s.modelPointsHandle) return;
  s.itemHeapBase = LockBlock(s.itemHeapHandle);
  s.modelPointsBase = LockBlock(s.modelPointsHandle);
  if (!s.viewPointsReleased) s.viewPointsBase = LockBlock(s.viewPointsHandle);
}

void UnlockStore() {
  StoreState& s = Store();
  if (!s.modelPointsHandle) return;
  UnlockBlock(s.itemHeapHandle);
  UnlockBlock(s.modelPointsHandle);
  if (!s.viewPointsReleased) UnlockBlock(s.viewPointsHandle);
}

std::uint16_t ItemCount() { return GetLEU16(Store().itemHeapBase); }

// Gives -1 for an empty heap, for which ItemEnd returns 0.
int LastItemId() { return int{ItemCount()} - 1; }

bool ValidItemId(int id) { return id >= 0 && id < int{ItemCount()}; }





// Changes the directory only; the caller moves the data to match the end offset.
void WriteEntry(int id, const ItemEntry& v) {
  std::uint8_t* e = Entry(id);
  PutLEU32(e, v.endOffset);
  e[4] = v.kindByte;
  e[5] = v.red;
  e[6] = v.green;
  e[7] = v.blue;
  PutLE16(e + 8, v.key);
}



// The gap between directory and data: capacity 100 with two items holding 32 bytes leaves 100 - 12
// - 20 - 32 = 36.
std::int32_t ItemHeapFree() {
  return static_cast<std::int32_t>(Store().itemHeapCapacity - kHeapHeaderBytes - kEntryBytes * ItemCount() -
                                   ItemEnd(LastItemId()));
}

// Tests the fixed limit, not the present capacity.
bool ItemHeapCouldHold(std::uint64_t entries, std::uint64_t dataBytes) {
  std::uint64_t used = kHeapHeaderBytes + std::uint64_t{kEntryBytes} * ItemCount() + ItemEnd(LastItemId());
  return used + kEntryBytes * entries + dataBytes <= kMaxItemHeapBytes;
}

std::int32_t PointTableFree() {
  return static_cast<std::int32_t>(PointCapacityBytes() - kPointBytes * PointCount() - kPointTableHeaderBytes);
}

// The new item's id is the old item count. Its data bytes are not set; the caller fills them.
int AppendItem(std::uint32_t size, std::uint8_t kindByte, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (ItemCount() == 0xFFFF) return kOutOfStoreMemory;  // the item count is a 16-bit word
  if (!ItemHeapCouldHold(1, size)) return kOutOfStoreMemory;
  if (std::int64_t{size} + kEntryBytes > ItemHeapFree()) {
    if (GrowItemHeap(size + 256) != 0) return kOutOfStoreMemory;
  }
  MarkGeometryChanged();
  int id = ItemCount();
  // Fetched only after growth, which may have moved the heap.
  std::uint8_t* e = Entry(id);
  PutLEU32(e, ItemEnd(id - 1) + size);
  e[4] = kindByte;
  e[5] = red;
  e[6] = green;
  e[7] = blue;
  PutLE16(e + 8, 0);  // the key is scratch, but a fresh item starts from a known value
  PutLE16(Store().itemHeapBase, id + 1);
  return 0;
}

int AppendItemCopy(const std::uint8_t* source, std::uint32_t size, std::uint8_t kindByte, std::uint8_t red,
                   std::uint8_t green, std::uint8_t blue) {
  // The source may lie inside the heap, which growth moves: then it is copied out first.
  std::vector<std::uint8_t> bytes;
  // Must stay the same test as in AppendItem, or the heap could move while the source still points
  // into it.
  if (std::int64_t{size} + kEntryBytes > ItemHeapFree()) {
    bytes.assign(source, source + size);
    source = bytes.data();
  }
  if (AppendItem(size, kindByte, red, green, blue) != 0) return kOutOfStoreMemory;
  if (size) std::memcpy(ItemData(LastItemId()), source, size);
  return 0;
}

// Adds 256 bytes beyond the request, so that small items that follow need no further growth. On
// failure the capacity and offsets stay as they were.
int GrowItemHeap(std::uint32_t extra) {
  StoreState& s = Store();
  std::uint32_t oldCapacity = s.itemHeapCapacity;
  if (std::uint64_t{oldCapacity} + extra + 256 > kMaxItemHeapBytes) return kOutOfStoreMemory;
  std::uint32_t newCapacity = oldCapacity + extra + 256;
  UnlockStore();
  bool grown = Realloc(s.itemHeapHandle, newCapacity);
  LockStore();
  if (!grown) return kOutOfStoreMemory;
  std::uint32_t used = ItemEnd(LastItemId());
  std::uint8_t* base = s.itemHeapBase;
  // Data is addressed from the top, so it must follow the top. Growing from 100 to 406 moves 32
  // used bytes from offset 68 to 374; the ranges can overlap.
  std::memmove(base + newCapacity - used, base + oldCapacity - used, used);
  s.itemHeapCapacity = newCapacity;
  return 0;
}

// Adds or removes bytes at the item's tail, so its first words keep their positions. Added bytes
// hold leftovers until the caller writes them, and a negative delta must not exceed the item's
// size.
int ResizeItem(std::int32_t delta, int id) {
  if (delta == 0) return 0;
  MarkGeometryChanged();
  if (delta > ItemHeapFree() && GrowItemHeap(static_cast<std::uint32_t>(delta)) != 0) return kOutOfStoreMemory;
  int last = LastItemId();
  std::uint8_t* low = ItemData(last);
  std::uint32_t span = ItemEnd(last) - ItemEnd(id - 1);  // data of items id..last
  if (delta > 0) {
    // Later items lie below this one and move along with it, which opens the gap at the item's
    // high end.
    std::memmove(low - delta, low, span);
  } else {
    // Moving up overwrites the removed tail, so only the remaining bytes are copied.
    std::uint32_t keep = span - static_cast<std::uint32_t>(-delta);
    std::memmove(low - delta, low, keep);
  }
  // A negative delta works through unsigned wrap-around.
  for (int j = id; j <= last; ++j) PutLEU32(Entry(j), ItemEnd(j) + static_cast<std::uint32_t>(delta));
  return 0;
}

// The item bytes must include 10 for each directory entry to come. A failure leaves the items and
// points unchanged, though a block may already have grown.
int ReserveSpace(std::uint32_t itemBytes, std::uint32_t pointBytes) {
  std::int32_t free = ItemHeapFree();
  if (std::int64_t{itemBytes} > free && GrowItemHeap(itemBytes - static_cast<std::uint32_t>(free)) != 0)
    return kOutOfStoreMemory;
  while (std::int64_t{PointTableFree()} < std::int64_t{pointBytes}) {
    if (GrowPointTables() != 0) return kOutOfStoreMemory;
  }
  return 0;
}

// Lowering the count is enough: the dropped items' data lies lowest and joins the free gap.
// References to them are not touched.
void TruncateItems(int first) {
  MarkGeometryChanged();
  if (first >= 0 && first < int{ItemCount()}) PutLE16(Store().itemHeapBase, first);
}

void SetPointCount(std::uint16_t count) {
  MarkGeometryChanged();
  PutLE16(Store().modelPointsBase, count);
}
std::uint32_t PointCapacityBytes() { return GetLEU32(Store().modelPointsBase + 2); }


int AppendPoint(const Vec3& p) {
  std::uint16_t n = PointCount();
  if (n == 0xFFFF) return kOutOfStoreMemory;  // the point count is a 16-bit word
  // Grows slightly early: with 100 bytes, 14 points go in and the fifteenth triggers growth (6 *
  // 14 + 20 = 104).
  if (kPointBytes * std::uint32_t{n} + 20 >= PointCapacityBytes() && GrowPointTables() != 0) return kOutOfStoreMemory;
  SetModelPoint(n, p);
  SetPointCount(static_cast<std::uint16_t>(n + 1));
  return 0;
}

// Each step makes room for 100 more points.
int GrowPointTables() {
  StoreState& s = Store();
  std::uint32_t oldSize = PointCapacityBytes();
  std::uint32_t newSize = oldSize + 600;
  UnlockStore();
  bool ok = Realloc(s.modelPointsHandle, newSize);
  // The tables share one recorded capacity, so if the view table cannot grow, the model table goes
  // back to its old size.
  if (ok && !s.viewPointsReleased && !Realloc(s.viewPointsHandle, newSize)) {
    ReallocBlock(s.modelPointsHandle, oldSize);
    ok = false;
  }
  LockStore();
  if (!ok) return kOutOfStoreMemory;
  SetCapacityBytes(newSize);
  return 0;
}

// The data and all ids stay in place until CompactStore.
void MarkDeleted(int id) {
  MarkGeometryChanged();
  SetKindByte(id, kDeletedByte);
}

// Overwrites every surviving item's key with its new id, even when nothing is deleted. Ids kept
// outside the heap, as in footprints, are not renumbered here.
void CompactStore() {
  MarkGeometryChanged();
  const int count = ItemCount();
  int d = 0;
  for (int i = 0; i < count; ++i) {
    if (KindByte(i) == kDeletedByte) ++d;
    else SetItemKey(i, static_cast<std::int16_t>(i - d));
  }
  if (d == 0) return;
  for (int i = 0; i < count; ++i) {
    if (KindByte(i) == kDeletedByte) continue;
    // Must run before entries move, while old ids still find their keys. A deleted item has no new
    // id in its key, so survivors should no longer refer to one.
    ForEachHeldId(i, [i](std::uint32_t w) {
      int ref = ItemIndexWord(i, w);
      if (ValidItemId(ref)) SetItemWord(i, w, ItemKey(ref));
    });
  }
  std::uint8_t* top = Store().itemHeapBase + Store().itemHeapCapacity;
  std::uint32_t f = 0, previousEnd = 0;
  d = 0;
  for (int i = 0; i < count; ++i) {
    ItemEntry e = ReadEntry(i);
    std::uint32_t size = e.endOffset - previousEnd;
    previousEnd = e.endOffset;
    if (e.kindByte == kDeletedByte) {
      ++d;
      f += size;
      continue;
    }
    // With sizes 20, 12 and 8 and the middle item deleted, the last moves up 12 bytes and its end
    // falls from 40 to 28.
    if (f) std::memmove(top - e.endOffset + f, top - e.endOffset, size);
    e.endOffset -= f;
    // The target slot is never above i, so entries still to be read are intact.
    WriteEntry(i - d, e);
  }
  PutLE16(Store().itemHeapBase, count - d);
}

// A null poll removes the present one.
void SetAbortPoll(AbortPoll poll) { g_abortPoll = poll; }

int CheckUserAbort() { return g_abortPoll ? g_abortPoll() : 0; }

}  // namespace volmar
