// Primitives: ids, points and vertex lists of the cube, wedge and spheres, and failure.
#include "store/primitives.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "store/placement.h"
#include "store/scene_edit.h"
#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

using Primitives = StoreTest;

std::vector<int> Vertices(int polygon) {
  std::vector<int> v;
  for (std::uint32_t i = 0; i < PolygonVertexCount(polygon); ++i) v.push_back(PolygonVertex(polygon, i));
  return v;
}

TEST_F(Primitives, CubeItemsAndPoints) {
  ASSERT_EQ(CreateCube(), 0);
  // A cube adds ten items to the four of the scene: six polygons, a title, a list and two records.
  EXPECT_EQ(ItemCount(), 14);
  for (int id = 4; id <= 9; ++id) EXPECT_EQ(KindOf(id), kPolygon);
  EXPECT_EQ(TitleText(10), "Primitive: Cube ");
  EXPECT_EQ(KindOf(11), kPolygonList);
  EXPECT_EQ(RecordLink(12), 11);
  EXPECT_EQ(RecordLink(13), 12);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_EQ(ListId(kSceneListId, 0, 0), 13);
  // The index bits give the signs: bit 0 set means positive z, bit 1 positive x, and bit 2
  // negative y. Point 6, with bits 1 and 2, is {2000, -2000, -2000}.
  const Vec3 points[] = {{-2000, 2000, -2000}, {-2000, 2000, 2000}, {2000, 2000, -2000}, {2000, 2000, 2000},
                         {-2000, -2000, -2000}, {-2000, -2000, 2000}, {2000, -2000, -2000}, {2000, -2000, 2000}};
  ASSERT_EQ(PointCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetModelPoint(static_cast<std::uint16_t>(i)), points[i]) << i;
  EXPECT_EQ(Vertices(4), (std::vector<int>{2, 3, 1, 0}));
  EXPECT_EQ(Vertices(9), (std::vector<int>{3, 7, 5, 1}));
  EXPECT_EQ(ReadEntry(4).red, 127);
  EXPECT_EQ(ListCentre(11), (Vec3{0, 0, 0}));

  ASSERT_EQ(CreateCube(), 0);
  // The second cube takes items 14 to 23, which puts its list at 21. Its vertices are numbered
  // from its own first point, so {2, 3, 1, 0} becomes {10, 11, 9, 8}.
  EXPECT_EQ(ListFirstPoint(21), 8);
  EXPECT_EQ(ListLastPoint(21), 15);
  EXPECT_EQ(Vertices(14), (std::vector<int>{10, 11, 9, 8}));
  EXPECT_EQ(ListCount(kSceneListId), 2);
}

TEST_F(Primitives, WedgePointsAndPolygons) {
  ASSERT_EQ(CreateWedge(), 0);
  const Vec3 points[] = {{-2000, 2000, -2000}, {-2000, -2000, -2000}, {-2000, 2000, 2000},
                         {-2000, -2000, 2000},  {2666, -1333, 0},      {2666, 1333, 0}};
  ASSERT_EQ(PointCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetModelPoint(static_cast<std::uint16_t>(i)), points[i]) << i;
  // Triangles and four-sided faces share one list, so the vertex count comes from the polygon and
  // not from the object.
  EXPECT_EQ(Vertices(5), (std::vector<int>{4, 1, 3}));
  EXPECT_EQ(Vertices(8), (std::vector<int>{5, 4, 3, 2}));
  EXPECT_EQ(TitleText(9), "Primitive: Wedge");
}

TEST_F(Primitives, SphereSizes) {
  // Level n has 8 * 4^n triangles, as each level splits a triangle into four. A closed surface of
  // T triangles has T / 2 + 2 points: 32 / 2 + 2 = 18 at level 1.
  const struct { int level, points, triangles; } cases[] = {{1, 18, 32}, {2, 66, 128}, {3, 258, 512}, {4, 1026, 2048}};
  for (const auto& c : cases) {
    // A new store for each level lets the point count and the last index be compared without an
    // offset.
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    ASSERT_EQ(CreateSphere(c.level), 0);
    EXPECT_EQ(PointCount(), c.points) << c.level;
    int list = ObjectList(LastItemId());
    EXPECT_EQ(ListCount(list), c.triangles) << c.level;
    EXPECT_EQ(ListLastPoint(list), c.points - 1);
  }
}

TEST_F(Primitives, SphereStartsFromTheOctahedron) {
  ASSERT_EQ(CreateSphere(1), 0);
  // The corners lie at radius 3000, and 2121 is 3000 divided by the square root of 2.
  EXPECT_EQ(GetModelPoint(0), (Vec3{-2121, -2121, 0}));
  EXPECT_EQ(GetModelPoint(3), (Vec3{2121, 2121, 0}));
  EXPECT_EQ(GetModelPoint(5), (Vec3{0, 0, 3000}));
  // The first midpoint is that of points 3 and 5, (1060, 1060, 1500), put on the sphere.
  Vec3 m = GetModelPoint(6);
  EXPECT_EQ(m.x, m.y);
  std::int32_t r2 = m.x * m.x + m.y * m.y + m.z * m.z;
  // Coordinates are whole numbers, so the radius is not exact. 30000 in the square allows about 5
  // units, from 2 * 3000 * 5.
  EXPECT_NEAR(r2, 9000000, 30000);
  EXPECT_EQ(Vertices(4), (std::vector<int>{3, 6, 8}));  // (V0, m01, m02)
  EXPECT_EQ(TitleText(ObjectTitle(LastItemId())), "Primitive: Sphere ");
}

TEST_F(Primitives, SphereIsClosedWithSharedMidpoints) {
  ASSERT_EQ(CreateSphere(2), 0);
  int list = ObjectList(LastItemId());
  std::map<std::pair<int, int>, int> edges;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    std::vector<int> v = Vertices(ListId(list, 0, i));
    // Edges are kept with their direction, and the last vertex is joined to the first.
    for (std::size_t e = 0; e < v.size(); ++e) ++edges[{v[e], v[(e + 1) % v.size()]}];
  }
  for (const auto& [edge, n] : edges) {
    // Were a midpoint made twice, the two triangles along that edge would use different indices
    // and the reverse edge would be missing. A count of 2 would mean that neighbours are wound in
    // opposite senses.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "every edge is met once in each direction";
  }
}

TEST_F(Primitives, FullStoreAddsNothing) {
  // Level 0 stands for the cube. The wedge built beforehand shows that a failed creation leaves
  // existing objects alone as well.
  for (int level = 0; level <= 4; ++level) {
    auto create = [level] { return level == 0 ? CreateCube() : CreateSphere(level); };
    WalkFailures([] { CreateWedge(); }, create);
  }
  WalkFailures([] {}, [] { return CreateWedge(); });
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// Sixteen Sphere 4 objects take more than 32767 items and points: ids and point indices
// are unsigned 16-bit words, so everything past 32767 must still be found.
TEST_F(Primitives, ScenesBeyond32767ItemsAndPoints) {
  // A Sphere 4 takes 2048 polygons, a title, a list and two records, 2052 items. Sixteen of them
  // and the scene's four make 32836 items, with 16 * 1026 = 16416 points.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(CreateSphere(4), 0) << i;
  EXPECT_GT(ItemCount(), 32767);
  EXPECT_GT(PointCount(), 16000);
  int last = LastItemId();
  EXPECT_EQ(ListCount(kSceneListId), 16);
  EXPECT_EQ(ListId(kSceneListId, 0, 15), last);
  int list = ObjectList(last);
  EXPECT_GT(list, 32767);
  EXPECT_EQ(ListCount(list), 2048);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    EXPECT_GE(ListId(list, 0, i), list - 2049);  // its own polygons, below its title
    EXPECT_LT(ListId(list, 0, i), list - 1);
  }
  EXPECT_EQ(ListLastPoint(list), PointCount() - 1);
  // Deleting the first sphere renumbers everything above it.
  DeleteObjectItems(ListId(kSceneListId, 0, 0));
  // The surviving ids drop by 2052, so the last record crosses back below 32767 while its links
  // and list entries have to follow.
  CompactStore();
  EXPECT_EQ(ListCount(kSceneListId), 15);
  EXPECT_EQ(ListId(kSceneListId, 0, 14), LastItemId());
  EXPECT_EQ(ListCount(ObjectList(LastItemId())), 2048);
}

TEST_F(Primitives, TheItemCountNeverWraps) {
  std::uint32_t made = 0;
  while (AppendItem(0, kText, 0, 0, 0) == 0) ++made;
  // 0xFFFF is the largest count 16 bits can hold; one more append would bring it round to 0, so it
  // is refused like a lack of memory. The items are empty, so only the directory grows.
  EXPECT_EQ(ItemCount(), 0xFFFF);
  EXPECT_EQ(CreateCube(), kOutOfStoreMemory);
  EXPECT_EQ(ItemCount(), 0xFFFF);
}

}  // namespace
}  // namespace volmar
