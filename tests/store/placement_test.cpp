// Placement: commit, bake, Ctrl-Home with clone unsharing and rollback, keys and the quicksort.
#include "store/placement.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "kernel/bytes.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/scene_builder.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

using Placing = StoreTest;

// Adds a record pair that shares the object's list and points, then refreshes its centres, and
// returns the id of the outer record.
int AddClone(int objectId) {
  int b = BuildClone(objectId);
  RefreshRecordCentres(b);
  return b;
}

Transform Moved(std::int16_t dx) {
  Transform t;
  Translation(t, dx, 0, 0);
  return t;
}

TEST_F(Placing, QuicksortTieOrderAndDescendingKeys) {
  // Orders are 1-based positions in the input, largest key first. Equal keys do not keep their
  // order: {5, 5, 5} swaps first and last, then the middle with itself, giving 3, 2, 1.
  const struct { std::vector<std::int16_t> keys; std::vector<int> order; } cases[] = {
      {{5, 5, 5}, {3, 2, 1}},
      {{7}, {1}},
      {{1, 3, 2}, {2, 3, 1}},
      {{-4, 9, 0, 9}, {4, 2, 3, 1}},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> ids(2 * c.keys.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      int id = 4 + static_cast<int>(i);
      // Empty items are enough, since the sort reads only the keys kept in the directory.
      ASSERT_EQ(AppendItem(0, kPolygon, 0, 0, 0), 0);
      SetItemKey(id, c.keys[i]);
      PutLE16(&ids[2 * i], id);
    }
    SortIdsByKey(ids.data(), static_cast<std::int32_t>(c.keys.size()));
    // Ids start at 4, so taking off 3 turns an id back into its position.
    for (std::size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(GetLE16(&ids[2 * i]) - 3, c.order[i]) << i;
    TruncateItems(4);
  }
}

// The scanning quicksort, step by step, as the reference for the tie order.
void ScanQuicksort(std::vector<std::pair<std::int16_t, int>>& a, int lo, int hi) {
  int i = lo, j = hi;
  // The pivot is copied by value because the swaps below may move the element it came from. Both
  // scans stop at keys equal to it, so equal keys are exchanged too, and this fixes the tie order.
  std::int16_t pivot = a[(lo + hi) / 2].first;
  do {
    while (a[i].first > pivot) ++i;
    while (a[j].first < pivot) --j;
    if (i <= j) std::swap(a[i++], a[j--]);
  } while (i <= j);
  if (lo < j) ScanQuicksort(a, lo, j);
  if (i < hi) ScanQuicksort(a, i, hi);
}

TEST_F(Placing, QuicksortKeepsTheScanningTieOrderOnRandomKeys) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(16);
  for (int round = 0; round < 400; ++round) {
    int count = 1 + static_cast<int>(random() % (round < 200 ? 40 : 3000));
    // One round in four draws from at most three different keys, which fills the list with ties;
    // the others may use up to 60000.
    int spread = 1 + static_cast<int>(random() % (round % 4 == 0 ? 3 : 60000));
    std::vector<std::pair<std::int16_t, int>> expected;
    std::vector<std::uint8_t> ids(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      int id = 4 + i;
      // Centring the range on zero keeps the largest spread inside 16 signed bits: -30000 to
      // 29999.
      std::int16_t key = static_cast<std::int16_t>(static_cast<int>(random() % spread) - spread / 2);
      if (round % 5 == 0) key = static_cast<std::int16_t>(i % spread);  // runs and saw teeth
      ASSERT_EQ(AppendItem(0, kPolygon, 0, 0, 0), 0);
      SetItemKey(id, key);
      PutLE16(&ids[2 * i], id);
      expected.emplace_back(key, id);
    }
    ScanQuicksort(expected, 0, count - 1);
    SortIdsByKey(ids.data(), count);
    // Ids are compared rather than keys, as equal keys in the wrong order would otherwise go
    // unnoticed.
    for (int i = 0; i < count; ++i) ASSERT_EQ(GetLE16(&ids[2 * i]), expected[i].second) << round << " at " << i;
    TruncateItems(4);
  }
}

TEST_F(Placing, DepthKeysFollowTheFourDirections) {
  AppendPoint({200, 250, 100});
  AppendPoint({400, 350, 500});
  std::int16_t v[] = {0, 1};
  ASSERT_EQ(AppendPolygon(v, 4), 0);
  std::int16_t ids[] = {4};
  ASSERT_EQ(AppendList(ids, 2, kPolygonList, 0, 1), 0);
  const std::int16_t expected[] = {300, 100, 100, -100};
  for (int k = 0; k < 4; ++k) {
    // A polygon has a single key, so each direction overwrites the one before and has to be read
    // before the next is computed. The two corners average 300 on every axis.
    ComputeDepthKeys(5, k);
    EXPECT_EQ(ItemKey(4), expected[k]) << k;
  }
}

TEST_F(Placing, CommitFoldsPendingMovesEvenInAnEmptyScene) {
  // A pending move sits in record B; committing folds it into record A and sets B back to the
  // identity. The scene's own pair does this even with no objects.
  SetRecordTransform(kSceneRecordB, Moved(7));
  CommitPendingTransforms();
  EXPECT_EQ(RecordTransform(kSceneRecordA), Moved(7));
  EXPECT_TRUE(IsIdentity(RecordTransform(kSceneRecordB)));
  EXPECT_EQ(Recorded().modifiedCalls, 1);
  EXPECT_TRUE(Recorded().modified);

  ASSERT_EQ(CreateCube(), 0);
  SetRecordTransform(12, Moved(10));
  SetRecordTransform(13, Moved(5));
  CommitPendingTransforms();
  // The moves add up, 10 + 5 = 15, and the stored centre follows in the same call.
  EXPECT_EQ(RecordTransform(12), Moved(15));
  EXPECT_TRUE(IsIdentity(RecordTransform(13)));
  EXPECT_EQ(RecordCentre(13), (Vec3{15, 0, 0}));
}

TEST_F(Placing, BakeOfIdentityChangesNothing) {
  ASSERT_EQ(CreateCube(), 0);
  StoreSnapshot before = SnapshotStore();
  BakeTransform(13);
  EXPECT_TRUE(SnapshotStore() == before);
}

TEST_F(Placing, HomeBakesWhereTheObjectWasDrawn) {
  ASSERT_EQ(CreateCube(), 0);
  SetRecordTransform(12, Moved(100));
  ASSERT_EQ(HomeObject(13), 0);
  EXPECT_TRUE(IsIdentity(RecordTransform(12)));
  EXPECT_TRUE(IsIdentity(RecordTransform(13)));
  // The shift goes into the points themselves, -2000 + 100 = -1900, so clearing both transforms
  // leaves the cube where it was drawn.
  EXPECT_EQ(GetModelPoint(0), (Vec3{-1900, 2000, -2000}));
  EXPECT_EQ(ListCentre(11), (Vec3{100, 0, 0}));
  EXPECT_EQ(RecordCentre(13), (Vec3{100, 0, 0}));
}

TEST_F(Placing, HomeOnACloneUnsharesIt) {
  ASSERT_EQ(CreateCube(), 0);
  int clone = AddClone(13);
  EXPECT_EQ(IsClone(13), 1);
  EXPECT_EQ(IsClone(clone), 1);
  // Only the clone is moved. Baking this into the shared points would shift the original as well,
  // so the clone must first get geometry of its own.
  SetRecordTransform(ObjectRecordA(clone), Moved(50));
  ASSERT_EQ(HomeObject(clone), 0);

  EXPECT_EQ(IsClone(13), 0);
  EXPECT_EQ(PointCount(), 16);
  int list = ObjectList(clone);
  EXPECT_NE(list, 11);
  EXPECT_EQ(ListFirstPoint(list), 8);
  EXPECT_EQ(ListLastPoint(list), 15);
  // The title is copied along with the list, as it is found by its place just before the list.
  EXPECT_EQ(TitleText(list - 1), "Primitive: Cube ");
  EXPECT_EQ(GetModelPoint(8), (Vec3{-1950, 2000, -2000}));
  EXPECT_EQ(GetModelPoint(0), (Vec3{-2000, 2000, -2000})) << "the original stays";
  for (int k = 0; k < 4; ++k)
    for (std::uint32_t i = 0; i < 6; ++i) {
      int polygon = ListId(list, k, i);
      // The cube ends at item 13 and the clone's records are 14 and 15, so copied polygons have
      // larger ids; their vertices must likewise lie in the new points from 8 on.
      EXPECT_GT(polygon, 15);
      for (std::uint32_t v = 0; v < 4; ++v) EXPECT_GE(PolygonVertex(polygon, v), 8);
    }
}

TEST_F(Placing, UnshareRollsBackOnEveryFailure) {
  // Setup fills in the id and the operations read it by reference, so they name the clone that was
  // built for that run.
  int clone = 0;
  auto setup = [&clone] {
    CreateCube();
    clone = AddClone(13);
  };
  WalkFailures(setup, [&clone] { return UnshareClone(clone); });
  // HomeObject on a clone goes through the same unsharing, so a failure there must also leave no
  // half-baked points.
  WalkFailures(setup, [&clone] { return HomeObject(clone); });
}

}  // namespace
}  // namespace volmar
