// Footprints: the newest-first list, selection, regions per family and extents.
#include "store/footprint.h"

#include <gtest/gtest.h>

#include "kernel/view_ids.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

class Footprint : public StoreTest {
 protected:
  // The footprints go first because they hold regions; the live count is read before ResetRegions
  // so that it shows what destroying them left behind.
  void TearDown() override {
    DestroyAllFootprints();
    EXPECT_EQ(LiveRegionCount(), 0) << "regions leaked";
    ResetRegions();
    StoreTest::TearDown();
  }
};

TEST_F(Footprint, ListIsNewestFirst) {
  // Handle 0 stands for no footprint: it reads as unselected and has matter 1, the same value a
  // new footprint starts with.
  EXPECT_EQ(FindFootprint(13), 0);
  EXPECT_EQ(IsSelected(0), 0);
  EXPECT_EQ(GetMatter(0), 1);
  FootprintHandle a = CreateFootprint(13), b = CreateFootprint(21);
  EXPECT_EQ(FootprintState().head, b);
  EXPECT_EQ(FootprintState().count, 2);
  EXPECT_EQ(OlderFootprint(b), a);
  EXPECT_EQ(FindFootprint(13), a);
  EXPECT_EQ(GetMatter(a), 1);
  EXPECT_EQ(DestroyFootprint(b), 0);
  EXPECT_EQ(FootprintState().head, a);
  EXPECT_EQ(NewerFootprint(a), 0);
  EXPECT_EQ(FootprintState().count, 1);
}

TEST_F(Footprint, RegionsAreReplacedPerFamily) {
  FootprintHandle h = CreateFootprint(13);
  RegionHandle first = CreateRegionHandle(Region({0, 0, 10, 10}));
  EXPECT_EQ(StoreFootprintView(13, 2, first, {1, 2, 3, 4}, kViewFront), 1);
  // Stored through the front view and read through the back view, the region is the same one, so
  // the two share a slot; the camera has its own.
  EXPECT_EQ(GetRegion(h, kViewBack), first);
  EXPECT_EQ(GetDrawIndex(h, kViewFront), 2);
  EXPECT_EQ(GetRegion(h, kViewCamera), 0);
  EXPECT_EQ(FindByDrawIndex(2, kViewBack), h);
  RegionHandle second = CreateRegionHandle(Region({5, 5, 6, 6}));
  StoreFootprintView(13, 0, second, {1, 2, 3, 4}, kViewFront);
  EXPECT_EQ(RegionFromHandle(first), nullptr) << "the old region is deleted";
  EXPECT_EQ(LiveRegionCount(), 1);
  // The camera store still takes over the region it is handed: the one left alive is `second`.
  StoreFootprintView(13, 0, CreateRegionHandle(Region({0, 0, 1, 1})), {}, kViewCamera);
  EXPECT_EQ(LiveRegionCount(), 1) << "the camera keeps no region";
  EXPECT_EQ(StoreFootprintView(99, 0, 0, {}, kViewTop), 1);
  EXPECT_NE(FindFootprint(99), 0) << "a missing footprint is made";
}

TEST_F(Footprint, SelectedExtentUnitesSelectedObjects) {
  // With nothing selected the result is inside out, minimum 32767 and maximum 0, which any real
  // rectangle replaces when united with it.
  EXPECT_EQ(SelectedExtent(kViewTop), (Rect{32767, 32767, 0, 0}));
  FootprintHandle a = CreateFootprint(13), b = CreateFootprint(21);
  CreateFootprint(29);
  StoreFootprintView(13, 0, 0, {10, 20, 30, 40}, kViewTop);
  StoreFootprintView(21, 1, 0, {5, 25, 20, 60}, kViewTop);
  StoreFootprintView(29, 2, 0, {0, 0, 900, 900}, kViewTop);
  SetSelected(a, 1);
  SetSelected(b, 1);
  // Minimum and maximum are taken per side: {10, 20, 30, 40} with {5, 25, 20, 60} gives {5, 20,
  // 30, 60}. Object 29 is unselected, so its 900 stays out.
  EXPECT_EQ(SelectedExtent(kViewBottom), (Rect{5, 20, 30, 60}));
  EXPECT_EQ(SelectedExtent(kViewCamera), (Rect{5, 20, 30, 60}));
  EXPECT_EQ(SelectedExtent(kViewFront), (Rect{0, 0, 0, 0}));
}

TEST_F(Footprint, NewestObjectIsSelectedOnceDrawn) {
  ASSERT_EQ(CreateCube(), 0);
  SelectNewestLater();
  SelectNewestNow();
  EXPECT_TRUE(Recorded().titles.empty()) << "no footprint yet";
  SelectNewestLater();
  StoreFootprintView(13, 0, 0, {}, kViewFront);
  SelectNewestNow();
  EXPECT_EQ(IsSelected(FindFootprint(13)), 1);
  // The new cube takes items 4 to 13, with its title at 10 and its outer record, which names the
  // object, at 13.
  EXPECT_EQ(Recorded().titles.back(), 10);
  SetSelected(FindFootprint(13), 0);
  EXPECT_EQ(Recorded().titles.back(), kSceneTitleId);
}

TEST_F(Footprint, RebuildCoversSceneObjectsOfKindTwo) {
  ASSERT_EQ(CreateCube(), 0);
  ASSERT_EQ(CreateWedge(), 0);
  SetKindByte(13, kRemovedObject);
  RebuildFootprints();
  EXPECT_EQ(FootprintState().count, 1);
  EXPECT_EQ(FindFootprint(13), 0);
  EXPECT_NE(FindFootprint(LastItemId()), 0);
}

TEST_F(Footprint, RefusedBlockMeansNoFootprint) {
  FailAllocationAfter(0);
  EXPECT_EQ(CreateFootprint(13), 0);
  FailAllocationAfter(0);
  // The call reports 1 even when no footprint could be made; TearDown then checks that the region
  // passed in is not left alive.
  EXPECT_EQ(StoreFootprintView(13, 0, CreateRegionHandle(Region({0, 0, 1, 1})), {}, kViewFront), 1);
  FailAllocationAfter(-1);
  EXPECT_EQ(FootprintState().count, 0);
}

}  // namespace
}  // namespace volmar
