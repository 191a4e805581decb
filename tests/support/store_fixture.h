// Test fixture: a fresh scene store and recording services per test, and byte snapshots of
// the store's three blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/scene.h"
#include "support/recording_services.h"

namespace volmar {

struct StoreSnapshot {
  std::vector<std::uint8_t> heap, model, view;
  friend bool operator==(const StoreSnapshot& a, const StoreSnapshot& b) {
    return a.heap == b.heap && a.model == b.model && a.view == b.view;
  }
};

// The used bytes of the store: the directory, the item data, the point count and the points.
// Capacities and free space are not contents: a reservation may keep what it grew.
inline StoreSnapshot SnapshotStore() {
  StoreSnapshot s;
  StoreState& st = Store();
  std::uint32_t dir = kHeapHeaderBytes + kEntryBytes * ItemCount();
  std::uint32_t data = ItemEnd(LastItemId());
  s.heap.assign(st.itemHeapBase, st.itemHeapBase + dir);
  s.heap.insert(s.heap.end(), st.itemHeapBase + st.itemHeapCapacity - data, st.itemHeapBase + st.itemHeapCapacity);
  std::uint32_t points = kPointTableHeaderBytes + kPointBytes * PointCount();
  s.model.assign(st.modelPointsBase, st.modelPointsBase + 2);  // the point count, not the capacity
  s.model.insert(s.model.end(), st.modelPointsBase + kPointTableHeaderBytes, st.modelPointsBase + points);
  if (!st.viewPointsReleased) s.view.assign(st.viewPointsBase + kPointTableHeaderBytes, st.viewPointsBase + points);
  return s;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecordedServices();
    Recorded().deselector = ClearSelectionFlags;  // what deselecting leaves without the tools
    ResetMemory();
    NewObjectShade() = Shade{};  // a test that sets it must not colour the next one's objects
    ASSERT_EQ(CreateStore(), 0);
  }
  void TearDown() override {
    DestroyStore();
    ResetMemory();
  }

  // Runs `op` with the n-th allocation from now refused, for n = 0, 1, ... until it succeeds;
  // every refused run must return kOutOfStoreMemory and leave the store as it was.
  template <typename Setup, typename Op>
  void WalkFailures(Setup setup, Op op) {
    for (int n = 0; n < 64; ++n) {
      DestroyStore();
      ResetMemory();
      ASSERT_EQ(CreateStore(), 0);
      setup();
      StoreSnapshot before = SnapshotStore();
      FailAllocationAfter(n);
      int r = op();
      FailAllocationAfter(-1);
      if (r == 0) return;
      ASSERT_EQ(r, kOutOfStoreMemory) << "failure point " << n;
      ASSERT_TRUE(SnapshotStore() == before) << "store changed at failure point " << n;
    }
    FAIL() << "operation never succeeded";
  }

  // A polygon over view points given directly (as the view transform would leave them).
  int ViewPolygon(const std::vector<Vec3>& points) {
    std::vector<std::int16_t> ids;
    for (const Vec3& p : points) {
      std::uint16_t i = PointCount();
      EXPECT_EQ(AppendPoint(Vec3{}), 0);
      SetViewPoint(i, p);
      ids.push_back(static_cast<std::int16_t>(i));
    }
    EXPECT_EQ(AppendPolygon(ids.data(), static_cast<std::uint32_t>(2 * ids.size())), 0);
    return LastItemId();
  }
};

}  // namespace volmar
