// The item heap and point tables: layout, append, resize, growth, compaction and failures.
#include "store/heap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

using Heap = StoreTest;

// Appends a plain data item whose bytes are all `fill`.
int AppendFilled(std::uint32_t size, std::uint8_t fill) {
  std::vector<std::uint8_t> bytes(size, fill);
  return AppendItemCopy(bytes.data(), size, kText, fill, 0, 0);
}

// An empty item counts as filled with any value, as the loop has nothing to compare.
bool ItemFilled(int id, std::uint8_t fill) {
  for (std::uint32_t i = 0; i < ItemSize(id); ++i)
    if (ItemData(id)[i] != fill) return false;
  return true;
}

TEST_F(Heap, FreshStoreHoldsTheFourSceneItems) {
  EXPECT_EQ(ItemCount(), 4);
  EXPECT_EQ(PointCount(), 0);
  // Id -1 has end 0, so the start of item 0 can be taken as the end of the item before it, like
  // that of any other item.
  EXPECT_EQ(ItemEnd(-1), 0u);
  EXPECT_EQ(KindOf(0), kText);
  EXPECT_EQ(KindOf(1), kSceneList);
  EXPECT_EQ(KindOf(2), kObjectRecord);
  EXPECT_EQ(KindOf(3), kObjectRecord);
  EXPECT_EQ(TitleText(0), "Whole Scene: Untitled ");
  // An empty list is its 12-byte header; each object added to the scene later costs 8 bytes, one
  // 16-bit id in each of four orderings.
  EXPECT_EQ(ItemSize(1), 12u);
  EXPECT_EQ(RecordLink(2), 1);
  EXPECT_EQ(RecordLink(3), 2);
  // Free space is what remains after the item data, 10 bytes of directory for each of the four
  // items (40) and a fixed 12 bytes.
  EXPECT_EQ(ItemHeapFree(), static_cast<std::int32_t>(Store().itemHeapCapacity - 12 - 40 - ItemEnd(3)));
}

TEST_F(Heap, AppendOfSizeZeroIsEmpty) {
  ASSERT_EQ(AppendItem(0, kText, 0, 0, 0), 0);
  EXPECT_EQ(ItemEnd(4), ItemEnd(3));
  EXPECT_EQ(ItemSize(4), 0u);
}

// A directory slot is used again after a truncation; the new entry must not inherit the
// old one's key, so that a store compares equal however its memory was used before.
TEST_F(Heap, AppendedItemsStartWithAZeroKey) {
  ASSERT_EQ(AppendItem(8, kText, 0, 0, 0), 0);
  SetItemKey(4, 1234);
  TruncateItems(4);
  ASSERT_EQ(AppendItem(8, kText, 0, 0, 0), 0);
  EXPECT_EQ(ItemKey(4), 0);
}

TEST_F(Heap, GrowthKeepsEveryItem) {
  for (int i = 0; i < 30; ++i) ASSERT_EQ(AppendFilled(40, static_cast<std::uint8_t>(i)), 0);
  std::uint32_t capacity = Store().itemHeapCapacity;
  ASSERT_EQ(GrowItemHeap(1000), 0);
  // The block grows by the request plus a margin of 256 bytes: 1000 + 256 = 1256.
  EXPECT_EQ(Store().itemHeapCapacity, capacity + 1256);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(ItemFilled(4 + i, static_cast<std::uint8_t>(i))) << i;
  EXPECT_EQ(TitleText(0), "Whole Scene: Untitled ");
}

TEST_F(Heap, ResizeMovesLaterItems) {
  ASSERT_EQ(AppendFilled(10, 4), 0);
  ASSERT_EQ(AppendFilled(10, 5), 0);
  ASSERT_EQ(GrowItemHeap(100), 0);  // room enough that resizing does not grow the block
  std::vector<std::uint8_t*> before;
  // Raw addresses are compared below, which works only while the block itself stays where it is.
  for (int id = 2; id <= 5; ++id) before.push_back(ItemData(id));
  std::vector<std::uint8_t> item1(ItemData(1), ItemData(1) + ItemSize(1));

  ASSERT_EQ(ResizeItem(8, 1), 0);
  EXPECT_EQ(ItemSize(1), 20u);
  EXPECT_EQ(std::memcmp(ItemData(1), item1.data(), 12), 0) << "old bytes stay at the start";
  // Item data is packed downwards from the high end of the block, later ids at lower addresses.
  // Giving item 1 another 8 bytes therefore moves items 2 to 5 down by 8, and item 1's own start
  // with them.
  for (int id = 2; id <= 5; ++id) EXPECT_EQ(ItemData(id), before[id - 2] - 8);
  EXPECT_TRUE(ItemFilled(4, 4));
  EXPECT_TRUE(ItemFilled(5, 5));

  // Marks the first and last of the 8 added bytes, so that the comparison after shrinking shows
  // that the tail was cut and not the head.
  ItemData(1)[12] = 0xAB;
  ItemData(1)[19] = 0xCD;
  ASSERT_EQ(ResizeItem(-8, 1), 0);
  EXPECT_EQ(ItemSize(1), 12u);
  EXPECT_EQ(std::memcmp(ItemData(1), item1.data(), 12), 0) << "the last 8 bytes are gone";
  for (int id = 2; id <= 5; ++id) EXPECT_EQ(ItemData(id), before[id - 2]);
  EXPECT_TRUE(ItemFilled(5, 5));
}

TEST_F(Heap, ResizeByZeroNeverGrows) {
  // The 10 bytes held back pay for the new item's directory entry, which leaves exactly 0 bytes
  // free.
  ASSERT_EQ(AppendFilled(static_cast<std::uint32_t>(ItemHeapFree()) - 10, 1), 0);
  EXPECT_EQ(ItemHeapFree(), 0);
  std::uint32_t capacity = Store().itemHeapCapacity;
  StoreSnapshot before = SnapshotStore();
  // A change of 0 bytes must succeed in a full heap without asking for room, since growing would
  // alter the capacity and could fail.
  EXPECT_EQ(ResizeItem(0, 4), 0);
  EXPECT_EQ(Store().itemHeapCapacity, capacity);
  EXPECT_TRUE(SnapshotStore() == before);
}

TEST_F(Heap, PointTablesGrowOnTheFifteenthPoint) {
  for (int i = 0; i < 14; ++i) ASSERT_EQ(AppendPoint({static_cast<std::int16_t>(i), 1, 2}), 0);
  // At 6 bytes a point, 14 points take 84 of the 100 bytes. The fifteenth sets off the growth by
  // 600, and the view point table is enlarged to the same size as the model table.
  EXPECT_EQ(PointCapacityBytes(), 100u);
  ASSERT_EQ(AppendPoint({14, 1, 2}), 0);
  EXPECT_EQ(PointCapacityBytes(), 700u);
  EXPECT_EQ(BlockSize(Store().viewPointsHandle), 700u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(GetModelPoint(static_cast<std::uint16_t>(i)), (Vec3{static_cast<std::int16_t>(i), 1, 2}));
  // The free count holds back one point: 700 - 90 - 6 = 604.
  EXPECT_EQ(PointTableFree(), 700 - 6 * 15 - 6);
}

TEST_F(Heap, CompactionRenumbersListsAndLinks) {
  // Items 4..8: a title, two polygons, a list of them, and a record linking to the list.
  ASSERT_EQ(AppendFilled(6, 4), 0);   // 4 (deleted)
  ASSERT_EQ(AppendFilled(4, 5), 0);   // 5 -> 4
  ASSERT_EQ(AppendFilled(8, 6), 0);   // 6 (deleted)
  // The ids lie on both sides of deleted item 6, so they must drop by different amounts: 5 passes
  // one deleted item and becomes 4, 7 passes two and becomes 5.
  std::int16_t ids[] = {5, 7};
  ASSERT_EQ(AppendFilled(2, 7), 0);   // 7 -> 5
  // The size is in bytes, here two ids. The list repeats them in all four orderings, and
  // compaction has to renumber every copy.
  ASSERT_EQ(AppendList(ids, 4, kPolygonList, 0, 0), 0);  // 8 -> 6
  // A new record links to the item just before it, here the list with id 8.
  ASSERT_EQ(AppendObjectRecord(), 0);  // 9 -> 7, links to 8
  ASSERT_EQ(AddToScene(9), 0);
  std::int32_t free = ItemHeapFree();
  std::uint32_t deletedBytes = ItemSize(4) + ItemSize(6);

  MarkDeleted(4);
  MarkDeleted(6);
  CompactStore();

  EXPECT_EQ(ItemCount(), 8);
  // Compaction gives back the data, 6 + 8 bytes, and two directory entries of 10 bytes each.
  EXPECT_EQ(ItemHeapFree(), free + static_cast<std::int32_t>(deletedBytes) + 20);
  EXPECT_TRUE(ItemFilled(4, 5));
  EXPECT_TRUE(ItemFilled(5, 7));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ListId(6, k, 0), 4);
    EXPECT_EQ(ListId(6, k, 1), 5);
    EXPECT_EQ(ListId(kSceneListId, k, 0), 7);
  }
  // Both ends moved: the record went from 9 to 7 and its target from 8 to 6. The scene records lie
  // below the deleted items and keep their links.
  EXPECT_EQ(RecordLink(7), 6);
  EXPECT_EQ(RecordLink(3), 2);
  EXPECT_EQ(TitleText(0), "Whole Scene: Untitled ");
}

TEST_F(Heap, FailedGrowthLeavesTheStoreUnchanged) {
  // Fourteen points bring the tables to the edge, so that the next AppendPoint has to grow them
  // and can meet a refused allocation.
  auto fill = [] {
    for (int i = 0; i < 5; ++i) AppendFilled(30, static_cast<std::uint8_t>(i));
    for (int i = 0; i < 14; ++i) AppendPoint({1, 2, 3});
  };
  { SCOPED_TRACE("AppendItem(500, kText, 0, 0, 0)"); WalkFailures(fill, [] { return AppendItem(500, kText, 0, 0, 0); }); }
  { SCOPED_TRACE("AppendFilled(500, 9)"); WalkFailures(fill, [] { return AppendFilled(500, 9); }); }
  { SCOPED_TRACE("ResizeItem(500, 5)"); WalkFailures(fill, [] { return ResizeItem(500, 5); }); }
  { SCOPED_TRACE("GrowItemHeap(10)"); WalkFailures(fill, [] { return GrowItemHeap(10); }); }
  { SCOPED_TRACE("AppendPoint({4, 5, 6})"); WalkFailures(fill, [] { return AppendPoint({4, 5, 6}); }); }
  { SCOPED_TRACE("GrowPointTables()"); WalkFailures(fill, [] { return GrowPointTables(); }); }
  { SCOPED_TRACE("ReserveSpace(2000, 2000)"); WalkFailures(fill, [] { return ReserveSpace(2000, 2000); }); }
  { SCOPED_TRACE("AddToScene(3)"); WalkFailures(fill, [] { return AddToScene(3); }); }
}

TEST_F(Heap, CeilingMakesGrowthFail) {
  // With the ceiling at the present use, any further byte is refused, whatever the system could
  // still give.
  SetMemoryCeiling(MemoryInUse());
  StoreSnapshot before = SnapshotStore();
  EXPECT_EQ(AppendItem(1000, kText, 0, 0, 0), kOutOfStoreMemory);
  EXPECT_EQ(ReserveSpace(0, 1000), kOutOfStoreMemory);
  EXPECT_TRUE(SnapshotStore() == before);
}

// The item heap has an upper bound, and no request near 32 bits wraps past it.
TEST_F(Heap, GrowthBeyondTheBoundIsRefused) {
  StoreSnapshot before = SnapshotStore();
  // The large values are picked for 32-bit sums: 0xFFFFFF00 plus the margin of 256 would wrap to 0
  // and look like a tiny request, so the size must be checked before anything is added to it.
  for (std::uint32_t size : {kMaxItemHeapBytes, 0xFFFFFFFFu, 0xFFFFFF00u}) {
    EXPECT_EQ(AppendItem(size, kText, 0, 0, 0), kOutOfStoreMemory) << size;
    EXPECT_EQ(ReserveSpace(size, 0), kOutOfStoreMemory) << size;
    EXPECT_EQ(GrowItemHeap(size), kOutOfStoreMemory) << size;
  }
  EXPECT_TRUE(SnapshotStore() == before);
  EXPECT_LE(Store().itemHeapCapacity, kMaxItemHeapBytes);
}

TEST_F(Heap, CreationFailsCleanly) {
  // The fixture's own store has to go first, or its blocks would count in MemoryInUse below.
  DestroyStore();
  ResetMemory();
  // Creation makes at least three allocations. Refusing the first, second or third in turn shows
  // that the blocks already obtained are given back.
  for (int n = 0; n < 3; ++n) {
    FailAllocationAfter(n);
    EXPECT_EQ(CreateStore(), 1);
    EXPECT_FALSE(StoreExists());
    EXPECT_EQ(MemoryInUse(), 0u);
  }
  FailAllocationAfter(-1);
  EXPECT_EQ(CreateStore(), 0);
}

TEST_F(Heap, LockingIsSkippedWithoutAStore) {
  DestroyStore();
  // Nothing is compared after these two calls: the test passes if both return with no store to
  // lock and neither creates one.
  LockStore();
  UnlockStore();
  EXPECT_FALSE(StoreExists());
}

int g_polls = 0;
// Answers 1 on the second call alone, so the test can tell a passed-on answer from a constant one.
int CountingPoll() { return ++g_polls == 2 ? 1 : 0; }

TEST_F(Heap, UserAbortAnswersFromTheInstalledPoll) {
  EXPECT_EQ(CheckUserAbort(), 0);
  SetAbortPoll(CountingPoll);
  EXPECT_EQ(CheckUserAbort(), 0);
  EXPECT_EQ(CheckUserAbort(), 1);
  // A null poll uninstalls the current one, and the answer returns to 0 as before any poll was
  // set.
  SetAbortPoll(nullptr);
  EXPECT_EQ(CheckUserAbort(), 0);
}

}  // namespace
}  // namespace volmar
