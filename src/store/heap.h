// The scene store's three movable blocks: the item heap (a directory of 10-byte entries
// growing up, item data packed down from the top) and the two parallel point tables.
#pragma once

#include <cstdint>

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
};

StoreState& Store();

// Creation returns 0, or 1 when a block cannot be had. The store is left locked.
int CreateStore();
void DestroyStore();
bool StoreExists();
void LockStore();
void UnlockStore();

// Directory.
std::uint16_t ItemCount();
int LastItemId();
std::uint32_t ItemEnd(int id);
std::uint8_t* ItemData(int id);
std::uint32_t ItemSize(int id);
ItemEntry ReadEntry(int id);
void WriteEntry(int id, const ItemEntry& e);
std::uint8_t KindByte(int id);
std::uint8_t KindOf(int id);  // low nibble
void SetKindByte(int id, std::uint8_t kindByte);
std::int16_t ItemKey(int id);
void SetItemKey(int id, std::int16_t key);
// Little-endian 16-bit word w of an item's data.
std::int16_t ItemWord(int id, std::uint32_t w);
void SetItemWord(int id, std::uint32_t w, std::int32_t value);
bool ValidItemId(int id);

std::int32_t ItemHeapFree();
std::int32_t PointTableFree();

int AppendItem(std::uint32_t size, std::uint8_t kindByte, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
int AppendItemCopy(const std::uint8_t* source, std::uint32_t size, std::uint8_t kindByte, std::uint8_t red,
                   std::uint8_t green, std::uint8_t blue);
int GrowItemHeap(std::uint32_t extra);
int ResizeItem(std::int32_t delta, int id);
int ReserveSpace(std::uint32_t itemBytes, std::uint32_t pointBytes);
// Drops every item from id `first` on (used to roll back a half-built object).
void TruncateItems(int first);

// Point tables.
std::uint16_t PointCount();
void SetPointCount(std::uint16_t count);
std::uint32_t PointCapacityBytes();
Vec3 GetModelPoint(std::uint16_t i);
void SetModelPoint(std::uint16_t i, const Vec3& p);
Vec3 GetViewPoint(std::uint16_t i);
void SetViewPoint(std::uint16_t i, const Vec3& p);
int AppendPoint(const Vec3& p);
int GrowPointTables();

void MarkDeleted(int id);
void CompactStore();

// User interrupt of long drawing: 1 when a click asked to stop. The window layer installs
// the poll that looks into its message queue; until one is installed the answer is 0.
using AbortPoll = int (*)();
void SetAbortPoll(AbortPoll poll);
int CheckUserAbort();

}  // namespace volmar
