// Octants, ordering cursors, culling of a cube and the scene's depth sort.
#include "render/depth_order.h"

#include <gtest/gtest.h>

#include <set>

#include "render/visibility.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "support/render_fixture.h"

namespace volmar {
namespace {

using DepthOrder = RenderTest;

TEST_F(DepthOrder, OctantFromTheThirdMatrixRow) {
  const struct { std::int16_t m6, m7, m8; int octant; } cases[] = {
      {0, 0, 10000, 0}, {-10000, 0, 0, 4}, {0, -10000, 0, 2}, {0, 0, -10000, 1},
      {-5000, -5000, -5000, 7}, {-9, -9, -9, 0}, {-10, 0, 0, 4}};
  for (const auto& c : cases) {
    Transform t;
    t.m[6] = c.m6;
    t.m[7] = c.m7;
    t.m[8] = c.m8;
    t.t[0] = 999;
    t.s = 3;  // translation and scale word do not count
    EXPECT_EQ(OctantOf(t), c.octant) << c.m6 << "," << c.m7 << "," << c.m8;
  }
}

TEST_F(DepthOrder, OctantsPickOrderingsForwardOrBackward) {
  ASSERT_EQ(CreateCube(), 0);
  const int list = 11;
  for (int o = 0; o < 8; ++o) {
    OrderingCursor c = OrderingCursorFor(list, o);
    int k = o < 4 ? o : 7 - o;
    std::uint32_t start = ListOrderingWord(list, k) + (o < 4 ? 0 : 5);
    EXPECT_EQ(c.firstWord, start) << o;
    EXPECT_EQ(c.forward, o < 4) << o;
  }
}

// The polygons of the cube left facing the viewer after transforming with `t`.
std::set<int> FacingPolygons(const Transform& t) {
  TransformPoints(0, 7, t);
  std::set<int> seen;
  for (int p = 4; p <= 9; ++p) {
    Vec3 n;
    if (FacesViewer(p, n)) seen.insert(p);
  }
  return seen;
}

TEST_F(DepthOrder, CubeFromTheFrontShowsItsNearFace) {
  ASSERT_EQ(CreateCube(), 0);
  Views().perspective = false;
  // Polygon 6 (points 4, 6, 2, 0) lies in the plane z = -2000, nearest the viewer.
  EXPECT_EQ(FacingPolygons(Transform{}), (std::set<int>{6}));

  Views().perspective = true;
  Transform right;
  Translation(right, 0, 6000, 0);  // off to the right: the eye sees the cube's left side too
  std::set<int> seen = FacingPolygons(right);
  EXPECT_EQ(seen.count(6), 1u);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DepthOrder, SceneSortIsFarthestFirstAndSkipsSingleObjects) {
  ASSERT_EQ(CreateCube(), 0);
  Views().perspective = false;
  Transform far;
  Translation(far, 0, 0, 5000);
  SetRecordTransform(12, far);
  SortSceneByDepth(Transform{});
  EXPECT_EQ(ListId(kSceneListId, 0, 0), 13) << "a single object is not sorted";

  ASSERT_EQ(CreateCube(), 0);  // object 23 at z = -5000, object 13 at z = 5000
  Transform nearer;
  Translation(nearer, 0, 0, -5000);
  SetRecordTransform(22, nearer);
  SortSceneByDepth(Transform{});
  EXPECT_EQ(ListId(kSceneListId, 0, 0), 13);
  EXPECT_EQ(ListId(kSceneListId, 0, 1), 23);
  EXPECT_EQ(ItemKey(13), 5000);
  EXPECT_EQ(ItemKey(23), -5000);
  EXPECT_EQ(ListId(kSceneListId, 1, 0), 13) << "only the first ordering is sorted";

  Views().perspective = true;  // half the distance from the eye at z = -40000
  SortSceneByDepth(Transform{});
  EXPECT_EQ(ItemKey(13), 22500);
  EXPECT_EQ(ItemKey(23), 17500);
}

TEST_F(DepthOrder, EqualDepthsKeepTheQuicksortOrder) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(CreateCube(), 0);
  Views().perspective = false;
  SortSceneByDepth(Transform{});
  // Keys 0, 0, 0: the middle one is the pivot and the outer two swap.
  EXPECT_EQ(ListId(kSceneListId, 0, 0), 33);
  EXPECT_EQ(ListId(kSceneListId, 0, 1), 23);
  EXPECT_EQ(ListId(kSceneListId, 0, 2), 13);
}

// The sort keeps object centres between frames: every way of changing geometry must still
// reach it, and moves (record transforms) reach it without any geometry change.
TEST_F(DepthOrder, CentresFollowGeometryChangesAndMoves) {
  const struct { const char* what; void (*edit)(); } edits[] = {
      {"baked placement", [] {
         Transform up;
         Translation(up, 0, 0, 5000);
         SetRecordTransform(12, up);
         BakeTransform(13);
       }},
      {"Ctrl-Home", [] {
         Transform up;
         Translation(up, 0, 0, 5000);
         SetRecordTransform(13, up);
         ASSERT_EQ(HomeObject(13), 0);
       }},
      {"points written one by one", [] {
         for (std::uint16_t i = 0; i < 8; ++i) {
           Vec3 p = GetModelPoint(i);
           SetModelPoint(i, Vec3{p.x, p.y, Cut16(p.z + 5000)});
         }
       }},
      {"bytes written directly, then marked", [] {
         for (std::uint16_t i = 0; i < 8; ++i) {
           std::uint8_t* at = store_detail::PointAddress(Store().modelPointsBase, i);
           PutLE16(at + 4, Cut16(GetLE16(at + 4) + 5000));
         }
         MarkGeometryChanged();
       }},
  };
  Views().perspective = false;
  for (const auto& e : edits) {
    ASSERT_EQ(CreateStore(), 0);
    ASSERT_EQ(CreateCube(), 0);
    ASSERT_EQ(CreateCube(), 0);
    SortSceneByDepth(Transform{});
    ASSERT_EQ(ItemKey(13), 0);
    e.edit();
    SortSceneByDepth(Transform{});
    EXPECT_EQ(ItemKey(13), 5000) << e.what;
    EXPECT_EQ(ListId(kSceneListId, 0, 0), 13) << e.what;

    Transform farther;
    Translation(farther, 0, 0, 9000);
    SetRecordTransform(22, farther);
    SortSceneByDepth(Transform{});
    EXPECT_EQ(ItemKey(23), 9000) << e.what;
    EXPECT_EQ(ListId(kSceneListId, 0, 0), 23) << e.what;
  }
}

}  // namespace
}  // namespace volmar
