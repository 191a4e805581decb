// Regions: union, containment, offset, band decomposition, borders and the handle table.
#include "platform/region.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// The area of a rectangle list, counting overlaps twice.
long AreaOf(const std::vector<Rect>& rects) {
  long a = 0;
  for (const Rect& r : rects) a += long{r.right - r.left} * (r.bottom - r.top);
  return a;
}

TEST(Region, UnionContainsAndBounds) {
  Region r;
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.Bounds(), Rect{});
  r.Union(Rect{10, 40, 30, 20});  // y-up rectangle: normalised on the way in
  r.Union(Rect{25, 25, 50, 35});
  r.Union(Rect{5, 5, 5, 90});  // no area: ignored
  EXPECT_EQ(r.Rects().size(), 2u);
  EXPECT_EQ(r.Bounds(), (Rect{10, 20, 50, 40}));
  struct Case { std::int32_t x, y; bool in; } cases[] = {
      {10, 20, true},  {29, 39, true},  {30, 39, false},  // right edge excluded
      {10, 40, false},                                   // larger y edge excluded
      {49, 34, true},  {49, 35, false}, {40, 22, false},  {5, 50, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST(Region, OffsetMovesEveryRectangle) {
  Region r(Rect{0, 0, 10, 10});
  r.Union(Region(Rect{20, 0, 30, 5}));
  r.Offset(-5, 100);
  EXPECT_TRUE(r.Contains(-5, 100));
  EXPECT_TRUE(r.Contains(24, 104));
  EXPECT_FALSE(r.Contains(0, 0));
  EXPECT_EQ(r.Bounds(), (Rect{-5, 100, 25, 110}));
}

TEST(Region, DisjointRectsCoverTheUnionOnce) {
  Region r(Rect{0, 0, 10, 10});
  r.Union(Rect{5, 5, 15, 15});
  r.Union(Rect{2, 2, 8, 8});  // wholly inside the first
  std::vector<Rect> parts = r.DisjointRects();
  EXPECT_EQ(AreaOf(parts), 100 + 100 - 25);
  for (int y = -1; y <= 16; ++y) {
    for (int x = -1; x <= 16; ++x) {
      int covering = 0;
      for (const Rect& p : parts) covering += (x >= p.left && x < p.right && y >= p.top && y < p.bottom);
      EXPECT_EQ(covering, r.Contains(x, y) ? 1 : 0) << x << "," << y;
    }
  }
  // Neighbouring rows with the same spans are one band.
  Region tall(Rect{0, 0, 4, 3});
  tall.Union(Rect{0, 3, 4, 9});
  EXPECT_EQ(tall.DisjointRects(), (std::vector<Rect>{{0, 0, 4, 9}}));
}

TEST(Region, IntersectKeepsThePartInside) {
  Region r(Rect{0, 0, 10, 10});
  r.Union(Rect{20, 20, 30, 30});
  Region inside = r.Intersect(Rect{5, 25, 25, 5});
  EXPECT_EQ(inside.Rects(), (std::vector<Rect>{{5, 5, 10, 10}, {20, 20, 25, 25}}));
  EXPECT_TRUE(r.Intersect(Rect{11, 11, 19, 19}).IsEmpty());
}

TEST(Region, BorderFollowsTheOutlineOfTheUnion) {
  // Two overlapping squares: the border runs around the outside, not along inner edges.
  Region r(Rect{0, 0, 10, 10});
  r.Union(Rect{10, 0, 20, 10});
  Region border = r.Border(2, 1);
  EXPECT_EQ(AreaOf(border.DisjointRects()), 20 * 10 - 16 * 8);
  EXPECT_TRUE(border.Contains(0, 5));
  EXPECT_TRUE(border.Contains(19, 5));
  EXPECT_TRUE(border.Contains(10, 0));
  EXPECT_FALSE(border.Contains(10, 5));  // where the squares meet
  EXPECT_FALSE(border.Contains(2, 1));
  // A region thinner than the border is all border.
  Region thin(Rect{0, 0, 3, 50});
  EXPECT_EQ(AreaOf(thin.Border(2, 2).DisjointRects()), 150);
}

class RegionHandles : public ::testing::Test {
 protected:
  void SetUp() override { ResetRegions(); }
  void TearDown() override { ResetRegions(); }
};

TEST_F(RegionHandles, CreateLookUpDeleteAndReuse) {
  EXPECT_EQ(RegionFromHandle(0), nullptr);
  RegionHandle a = CreateRegionHandle(Region(Rect{0, 0, 5, 5}));
  RegionHandle b = CreateRegionHandle(Region(Rect{10, 10, 20, 20}));
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(LiveRegionCount(), 2);
  const Region* ra = RegionFromHandle(a);
  ASSERT_NE(ra, nullptr);
  EXPECT_TRUE(ra->Contains(4, 4));
  MutableRegionFromHandle(b)->Offset(100, 0);
  EXPECT_TRUE(RegionFromHandle(b)->Contains(110, 10));
  EXPECT_EQ(RegionFromHandle(a), ra) << "other handles do not move a region";

  DeleteRegionHandle(a);
  DeleteRegionHandle(a);  // twice is harmless
  DeleteRegionHandle(0);
  EXPECT_EQ(RegionFromHandle(a), nullptr);
  EXPECT_EQ(LiveRegionCount(), 1);
  EXPECT_EQ(CreateRegionHandle(Region()), a) << "a freed handle is used again";
  EXPECT_EQ(RegionFromHandle(9999), nullptr);
  ResetRegions();
  EXPECT_EQ(LiveRegionCount(), 0);
  EXPECT_EQ(RegionFromHandle(b), nullptr);
}

TEST_F(RegionHandles, TableFullGivesNoHandle) {
  for (int i = 0; i < 65535; ++i) ASSERT_NE(CreateRegionHandle(Region()), 0) << i;
  EXPECT_EQ(CreateRegionHandle(Region()), 0);
  EXPECT_EQ(LiveRegionCount(), 65535);
}

}  // namespace
}  // namespace volmar
