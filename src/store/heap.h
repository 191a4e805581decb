// The scene store's three movable blocks: the item heap (a directory of 10-byte entries
// growing up, item data packed down from the top) and the two parallel point tables.
#pragma once

#include <cstdint>

#include "kernel/bytes.h"
#include "kernel/fixed.h"
#include "platform/memory.h"

namespace volmar {

using ItemId = std::int16_t;

// Result of any store operation that could not grow a block; 0 means done.
constexpr int kOutOfStoreMemory = 100;

// Low nibble of an entry's kind byte; the whole byte 255 marks a deleted item.
enum ItemKind : std::uint8_t {
  kPolygon = 0,
  kPolygonList = 1,
  kObjectRecord = 2,
  kSceneList = 3,
  kText = 4,
  kRemovedObject = 5,
  kFixedPolygonList = 6,
};
constexpr std::uint8_t kDeletedByte = 255;

constexpr std::uint32_t kHeapHeaderBytes = 12;  // item count and the sentinel entry for id -1
constexpr std::uint32_t kEntryBytes = 10;
constexpr std::uint32_t kPointTableHeaderBytes = 6;
constexpr std::uint32_t kPointBytes = 6;
constexpr std::uint32_t kInitialBlockBytes = 100;
// The item heap never grows beyond this. A scene of 65535 items and 65535 points stays far
// below it; files are checked against it before anything of them is read.
constexpr std::uint32_t kMaxItemHeapBytes = 64u << 20;

struct ItemEntry {
  std::uint32_t endOffset = 0;
  std::uint8_t kindByte = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
  std::int16_t key = 0;
};

struct StoreState {
  MemHandle itemHeapHandle = 0, modelPointsHandle = 0, viewPointsHandle = 0;
  std::uint8_t* itemHeapBase = nullptr;
  std::uint8_t* modelPointsBase = nullptr;
  std::uint8_t* viewPointsBase = nullptr;
  std::uint32_t itemHeapCapacity = 0;
  bool viewPointsReleased = false;
  // Points, polygons or lists changed since drawing last recomputed the objects' centres.
  bool geometryChanged = true;
};

extern StoreState g_store;
inline StoreState& Store() { return g_store; }

// The one mark of changed geometry: drawing keeps the objects' centres for its depth sort
// until it is set. The store's own writers of points and items set it; code that writes
// the blocks' bytes directly, or changes polygons in place, calls it itself.
inline void MarkGeometryChanged() { Store().geometryChanged = true; }

// Creation returns 0, or 1 when a block cannot be had. The store is left locked.
int CreateStore();
void DestroyStore();
bool StoreExists();
void LockStore();
void UnlockStore();

// Directory.
std::uint16_t ItemCount();
int LastItemId();
void WriteEntry(int id, const ItemEntry& e);
// Little-endian 16-bit word w of an item's data, signed (coordinates, counts) or unsigned
// (item ids and point indices, which run up to 65534).
bool ValidItemId(int id);

std::int32_t ItemHeapFree();
std::int32_t PointTableFree();

int AppendItem(std::uint32_t size, std::uint8_t kindByte, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
int AppendItemCopy(const std::uint8_t* source, std::uint32_t size, std::uint8_t kindByte, std::uint8_t red,
                   std::uint8_t green, std::uint8_t blue);
int GrowItemHeap(std::uint32_t extra);
int ResizeItem(std::int32_t delta, int id);
int ReserveSpace(std::uint32_t itemBytes, std::uint32_t pointBytes);
// Whether `entries` more directory entries and `dataBytes` more item data would still fit
// below kMaxItemHeapBytes (64-bit, so that no size from a file can wrap).
bool ItemHeapCouldHold(std::uint64_t entries, std::uint64_t dataBytes);
// Drops every item from id `first` on (used to roll back a half-built object).
void TruncateItems(int first);

// Point tables.
void SetPointCount(std::uint16_t count);
std::uint32_t PointCapacityBytes();
int AppendPoint(const Vec3& p);
int GrowPointTables();

void MarkDeleted(int id);
void CompactStore();

// User interrupt of long drawing: 1 when a click asked to stop. The window layer installs
// the poll that looks into its message queue; until one is installed the answer is 0.
using AbortPoll = int (*)();
void SetAbortPoll(AbortPoll poll);
int CheckUserAbort();

// The hot accessors are inline: drawing calls them for every polygon and point.
namespace store_detail {
inline std::uint8_t* Entry(int id) {
  return Store().itemHeapBase + kHeapHeaderBytes + kEntryBytes * static_cast<std::uint32_t>(id);
}
inline std::uint8_t* PointAddress(std::uint8_t* base, std::uint16_t i) {
  return base + kPointTableHeaderBytes + kPointBytes * std::uint32_t{i};
}
inline Vec3 ReadPoint(const std::uint8_t* p) { return {GetLE16(p), GetLE16(p + 2), GetLE16(p + 4)}; }
inline void WritePoint(std::uint8_t* p, const Vec3& v) {
  PutLE16(p, v.x);
  PutLE16(p + 2, v.y);
  PutLE16(p + 4, v.z);
}
}  // namespace store_detail

inline ItemEntry ReadEntry(int id) {
  const std::uint8_t* e = store_detail::Entry(id);
  return {GetLEU32(e), e[4], e[5], e[6], e[7], GetLE16(e + 8)};
}
inline std::uint32_t ItemEnd(int id) { return id < 0 ? 0 : GetLEU32(store_detail::Entry(id)); }
inline std::uint8_t* ItemData(int id) { return Store().itemHeapBase + Store().itemHeapCapacity - ItemEnd(id); }
inline std::uint32_t ItemSize(int id) { return ItemEnd(id) - ItemEnd(id - 1); }
inline std::uint8_t KindByte(int id) { return store_detail::Entry(id)[4]; }
inline std::uint8_t KindOf(int id) { return store_detail::Entry(id)[4] & 0x0F; }  // low nibble
inline void SetKindByte(int id, std::uint8_t kindByte) { store_detail::Entry(id)[4] = kindByte; }
inline std::int16_t ItemKey(int id) { return GetLE16(store_detail::Entry(id) + 8); }
inline void SetItemKey(int id, std::int16_t key) { PutLE16(store_detail::Entry(id) + 8, key); }
// Little-endian 16-bit word w of an item's data, signed (coordinates, counts) or unsigned
// (item ids and point indices, which run up to 65534).
inline std::int16_t ItemWord(int id, std::uint32_t w) { return GetLE16(ItemData(id) + 2 * w); }
inline int ItemIndexWord(int id, std::uint32_t w) { return GetLEU16(ItemData(id) + 2 * w); }
inline void SetItemWord(int id, std::uint32_t w, std::int32_t value) { PutLE16(ItemData(id) + 2 * w, value); }

inline std::uint16_t PointCount() { return GetLEU16(Store().modelPointsBase); }
inline Vec3 GetModelPoint(std::uint16_t i) {
  return store_detail::ReadPoint(store_detail::PointAddress(Store().modelPointsBase, i));
}
inline void SetModelPoint(std::uint16_t i, const Vec3& p) {
  MarkGeometryChanged();
  store_detail::WritePoint(store_detail::PointAddress(Store().modelPointsBase, i), p);
}
inline Vec3 GetViewPoint(std::uint16_t i) {
  return store_detail::ReadPoint(store_detail::PointAddress(Store().viewPointsBase, i));
}
inline void SetViewPoint(std::uint16_t i, const Vec3& p) {
  store_detail::WritePoint(store_detail::PointAddress(Store().viewPointsBase, i), p);
}

}  // namespace volmar
