// Merging: union, subtraction, intersection and emboss of cubes checked by what makes a solid
// right (closed, turned outward, volume and box), objects apart, welding and running out of
// memory.
#include "modelling/merge.h"

#include <gtest/gtest.h>

#include "merge_fixture.h"
#include "merge_solids.h"
#include "modelling/clone_mirror.h"
#include "platform/region.h"
#include "store/footprint.h"

namespace volmar {
namespace {

using Merging = MergeTest;

constexpr double kCube = 4000.0 * 4000 * 4000;  // a cube's volume, corners at +-2000

int SceneObjects() { return ListCount(kSceneListId); }

struct BooleanCase {
  const char* name;
  int roleA, roleB;
  std::int16_t halfB, x, y, z;  // object b; object a is the cube at the origin
  double volume;
  Vec3 lo, hi;
};

class Booleans : public MergeTest, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(Booleans, GiveAClosedOutwardSolidOfTheRightSize) {
  const BooleanCase& c = GetParam();
  int outward = OutwardSign();
  int a = Box(2000, 0, 0, 0);
  int b = Box(c.halfB, c.x, c.y, c.z);
  int result = Merge(a, c.roleA, b, c.roleB);
  ASSERT_GE(result, 0);
  EXPECT_EQ(SceneObjects(), 1);
  std::vector<Face> faces = Faces(result);
  EXPECT_TRUE(Closed(faces));
  EXPECT_TRUE(FirstThreeAgree(faces));
  EXPECT_EQ(Sign(Volume(faces)), outward);
  EXPECT_DOUBLE_EQ(std::abs(Volume(faces)), c.volume);
  auto [lo, hi] = Extent(faces);
  EXPECT_EQ(lo, c.lo);
  EXPECT_EQ(hi, c.hi);
  EXPECT_TRUE(IsIdentity(RecordTransform(ObjectRecordA(result))));
}

INSTANTIATE_TEST_SUITE_P(
    Cubes, Booleans,
    ::testing::Values(
        BooleanCase{"Union", kRoleMatter, kRoleMatter, 2000, 1000, 1000, 1000, 2 * kCube - 27e9,
                    {-2000, -2000, -2000}, {3000, 3000, 3000}},
        BooleanCase{"Intersection", kRoleAntiMatter, kRoleAntiMatter, 2000, 1000, 1000, 1000, 27e9,
                    {-1000, -1000, -1000}, {2000, 2000, 2000}},
        BooleanCase{"Dent", kRoleMatter, kRoleAntiMatter, 1000, 2000, 0, 0, kCube - 4e9,
                    {-2000, -2000, -2000}, {2000, 2000, 2000}},
        BooleanCase{"CornerBitten", kRoleMatter, kRoleAntiMatter, 1000, 2000, 2000, 2000, kCube - 1e9,
                    {-2000, -2000, -2000}, {2000, 2000, 2000}},
        BooleanCase{"Cavity", kRoleMatter, kRoleAntiMatter, 1000, 0, 0, 0, kCube - 8e9,
                    {-2000, -2000, -2000}, {2000, 2000, 2000}},
        BooleanCase{"MatterSecond", kRoleAntiMatter, kRoleMatter, 1000, 2000, 0, 0, 8e9 - 4e9,
                    {2000, -1000, -1000}, {3000, 1000, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Solids that share faces, touch, or cross along slanted faces: each result must be a closed
// solid (every edge met by one edge going back, no face without area), turned outward, of
// the volume the operation gives (computed apart from the merge).
struct SolidCase {
  const char* name;
  Solid a;
  int roleA;
  Solid b;
  int roleB;
  Expected expected;
  double tolerance;  // relative
  double depth = 0;  // units over the whole surface, where rounded crossings tilt long faces
};

class Solids : public MergeTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(Solids, GiveAWatertightOutwardSolidOfTheRightVolume) {
  const SolidCase& c = GetParam();
  EXPECT_EQ(MergeFaults(c.a, c.roleA, c.b, c.roleB, c.expected, c.tolerance, c.depth), "");
}

constexpr Solid kCubeAtOrigin{kCubeShape, 2000, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Merges, Solids,
    ::testing::Values(
        SolidCase{"CubeUnionWedge", kCubeAtOrigin, kRoleMatter, {kWedgeShape, 0, 0, 0, 0}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"CubeLessWedgeSharingItsBack", kCubeAtOrigin, kRoleMatter, {kWedgeShape, 0, 0, 0, 0}, kRoleAntiMatter,
                  kFirstLessSecond, 1e-4, 0.5},
        SolidCase{"WedgeLessCubeSharingItsBack", {kWedgeShape, 0, 0, 0, 0}, kRoleMatter, kCubeAtOrigin, kRoleAntiMatter,
                  kFirstLessSecond, 1e-4, 0.5},
        SolidCase{"CubeUnionCubeMovedAlongX", kCubeAtOrigin, kRoleMatter, {kCubeShape, 2000, 1000, 0, 0}, kRoleMatter,
                  kUnionOf, 1e-9},
        SolidCase{"CubeUnionItself", kCubeAtOrigin, kRoleMatter, kCubeAtOrigin, kRoleMatter, kUnionOf, 1e-9},
        SolidCase{"CubeIntersectionItself", kCubeAtOrigin, kRoleAntiMatter, kCubeAtOrigin, kRoleAntiMatter, kCommonPart,
                  1e-9},
        SolidCase{"CubeLessItself", kCubeAtOrigin, kRoleMatter, kCubeAtOrigin, kRoleAntiMatter, kNothing, 0},
        SolidCase{"FaceTouchingUnion", kCubeAtOrigin, kRoleMatter, {kCubeShape, 2000, 4000, 0, 0}, kRoleMatter, kUnionOf,
                  1e-9},
        SolidCase{"SmallerFaceTouchingUnion", kCubeAtOrigin, kRoleMatter, {kCubeShape, 1000, 3000, 500, 0}, kRoleMatter,
                  kUnionOf, 1e-9},
        SolidCase{"EdgeTouchingUnion", kCubeAtOrigin, kRoleMatter, {kCubeShape, 2000, 4000, 4000, 0}, kRoleMatter,
                  kUnionOf, 1e-9},
        SolidCase{"CornerTouchingUnion", kCubeAtOrigin, kRoleMatter, {kCubeShape, 2000, 4000, 4000, 4000}, kRoleMatter,
                  kUnionOf, 1e-9},
        SolidCase{"FaceTouchingIntersection", kCubeAtOrigin, kRoleAntiMatter, {kCubeShape, 2000, 4000, 0, 0},
                  kRoleAntiMatter, kNothing, 0},
        SolidCase{"FlushPocket", kCubeAtOrigin, kRoleMatter, {kCubeShape, 1000, 0, 1000, 0}, kRoleAntiMatter,
                  kFirstLessSecond, 1e-9},
        SolidCase{"CubeIntersectionSphere3", kCubeAtOrigin, kRoleAntiMatter, {kSphere3, 0, 0, 0, 0}, kRoleAntiMatter,
                  kCommonPart, 1e-4},
        SolidCase{"Sphere4LessCubeMoved", {kSphere4, 0, 0, 0, 0}, kRoleMatter, {kCubeShape, 2000, 1500, 1500, 1500},
                  kRoleAntiMatter, kFirstLessSecond, 1e-4},
        SolidCase{"Sphere4UnionSphere4Moved", {kSphere4, 0, 0, 0, 0}, kRoleMatter, {kSphere4, 2000, 2000, 0, 0},
                  kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere4IntersectionCube", {kSphere4, 0, 0, 0, 0}, kRoleAntiMatter, {kCubeShape, 1500, 1000, 500, 200},
                  kRoleAntiMatter, kCommonPart, 1e-4},
        SolidCase{"Sphere4LessCube", {kSphere4, 0, 0, 0, 0}, kRoleMatter, {kCubeShape, 1500, 1000, 500, 200},
                  kRoleAntiMatter, kFirstLessSecond, 1e-4},
        SolidCase{"Sphere4UnionCubeThroughItsTop", {kSphere4, 0, 0, 0, 0}, kRoleMatter,
                  {kCubeShape, 1700, -1300, 400, -600}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere4IntersectionCubeWithACornerOnItsFace", {kSphere4, 0, 0, 0, 0}, kRoleAntiMatter,
                  {kCubeShape, 700, -1713, -2595, 421}, kRoleAntiMatter, kCommonPart, 1e-4},
        SolidCase{"CubeIntersectionTurnedWedge", {kCubeShape, 2080, 0, 0, 0}, kRoleAntiMatter,
                  {kWedgeShape, 0, -2232, -379, -2072, 61, 0}, kRoleAntiMatter, kCommonPart, 1e-4},
        SolidCase{"Sphere3LessTurnedSphere4", {kSphere3, 0, 0, 0, 0}, kRoleMatter, {kSphere4, 0, -2377, 738, 2591, 88, 1},
                  kRoleAntiMatter, kFirstLessSecond, 1e-4},
        SolidCase{"Sphere3UnionTurnedSphere4", {kSphere3, 0, 0, 0, 0}, kRoleMatter, {kSphere4, 0, -1547, -419, 2750, 58, 2},
                  kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere4UnionSlightlyTurnedSphere4", {kSphere4, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 731, 2434, -2713, 9, 0}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere3UnionSphere4WithAThinBentPiece", {kSphere3, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 2634, 2112, 2267}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere3LessSphere4WithAPieceThatRoundingTurnsOver", {kSphere3, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 84, 195, 903, 33, 2}, kRoleAntiMatter, kFirstLessSecond, 1e-4},
        SolidCase{"Sphere4UnionTurnedSphere4ThroughABundleOfCrossings", {kSphere4, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 997, 3412, -1785, 11, 2}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"EmbossSphere4IntoSphere3AlongAStripThinnerThanAUnit", {kSphere3, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 37, -752, 1413}, kRoleEmbossing, kFirstUnchanged, 1e-4},
        SolidCase{"Sphere3UnionTurnedSphere4ALedEdgeLedAgain", {kSphere3, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 3008, -341, -1007, 55, 2}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"Sphere4UnionSphere4WithTwoSheetsFoldedOntoOneEdge", {kSphere4, 0, 0, 0, 0}, kRoleMatter,
                  {kSphere4, 0, 81, -2719, -3151}, kRoleMatter, kUnionOf, 1e-4},
        SolidCase{"EmbossCubeIntoCube", kCubeAtOrigin, kRoleMatter, {kCubeShape, 1000, 2000, 500, 0}, kRoleEmbossing,
                  kFirstUnchanged, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

// Two cubes touching along an edge are a solid: the four faces at the edge go along it and
// back by turns. So are two cubes lying face to face, each whole: at each edge of the face
// they share, their two faces on it lie on one another and may come in either order. Turn
// one cube inside out and the edges are still used twice each way, but two neighbouring
// faces about them go the same way: no solid, and the check says so.
TEST_F(Merging, SheetsMeetingAlongAnEdgeAreClosedOnlyWhenTheyTakeTurns) {
  const std::vector<Face> a = Faces(Box(2000, 0, 0, 0));
  for (std::int16_t y : {4000, 0}) {
    const std::vector<Face> b = Faces(Box(2000, 4000, y, 0));
    std::vector<Face> touching = a, inverted = a;
    touching.insert(touching.end(), b.begin(), b.end());
    for (Face f : b) {
      std::reverse(f.begin(), f.end());
      inverted.push_back(f);
    }
    EXPECT_EQ(Leaks(touching), "") << y;
    EXPECT_NE(Leaks(inverted), "") << y;
  }
}

// A sphere through a face of the cube: what the cube loses to the subtraction is what the
// intersection keeps, and both are closed.
TEST_F(Merging, SphereCutOutOfACubeAndItsIntersectionMakeUpTheCube) {
  int outward = OutwardSign();
  double volumes[2] = {0, 0};
  const int roles[2] = {kRoleMatter, kRoleAntiMatter};
  for (int i = 0; i < 2; ++i) {
    DestroyStore();
    ResetMemory();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    int cube = Box(2000, 0, 0, 0);
    ASSERT_EQ(CreateSphere(2), 0);
    int sphere = LastItemId();
    CreateFootprint(sphere);
    Place(sphere, 2000, 300, 200);
    int result = Merge(cube, roles[i], sphere, kRoleAntiMatter);
    ASSERT_GE(result, 0);
    std::vector<Face> faces = Faces(result);
    EXPECT_EQ(Leaks(faces), "") << i;
    EXPECT_TRUE(FirstThreeAgree(faces)) << i;
    EXPECT_EQ(Sign(Volume(faces)), outward) << i;
    auto [lo, hi] = Extent(faces);
    EXPECT_GE(lo.x, i == 0 ? -2000 : -1000);
    EXPECT_LE(hi.x, 2000);
    volumes[i] = std::abs(Volume(faces));
  }
  EXPECT_GT(volumes[0], 0.2 * kCube);
  EXPECT_GT(volumes[1], 0.2 * kCube);
  EXPECT_NEAR(volumes[0] + volumes[1], kCube, 0.002 * kCube);
  EXPECT_TRUE(Said(Recorded().status[kStatusLeft], "! "));  // the pair loop's blinking mark
}

TEST_F(Merging, ACloneGetsItsOwnGeometryFirst) {
  int a = Box(2000, 0, 0, 0);
  int clone = MakeClone(a);
  ASSERT_GE(clone, 0);
  Place(clone, 1000, 1000, 1000);  // its record A; the pending (2, 2, 2) stays in record B
  int result = Merge(clone, kRoleMatter, a, kRoleMatter);
  EXPECT_EQ(SceneObjects(), 1);
  std::vector<Face> faces = Faces(result);
  EXPECT_TRUE(Closed(faces));
  auto [lo, hi] = Extent(faces);
  EXPECT_EQ(lo, (Vec3{-2000, -2000, -2000}));
  EXPECT_EQ(hi, (Vec3{3002, 3002, 3002}));
}

TEST_F(Merging, DividesAndWeldsSoThatPiecesShareTheirCorners) {
  int a = Box(2000, 0, 0, 0);
  int b = Box(2000, 1000, 1000, 1000);
  int result = Merge(a, kRoleMatter, b, kRoleMatter);
  EXPECT_TRUE(Said(Recorded().status[kStatusLine], "Polygons Divided"));
  EXPECT_TRUE(Said(Recorded().status[kStatusRight], "Merging"));
  int list = ObjectList(result);
  std::set<Key3> distinct;
  for (int i = ListFirstPoint(list); i <= ListLastPoint(list); ++i)
    distinct.insert(K(GetModelPoint(static_cast<std::uint16_t>(i))));
  EXPECT_EQ(distinct.size(), std::size_t(ListLastPoint(list) - ListFirstPoint(list) + 1));
  EXPECT_EQ(ListLastPoint(list), PointCount() - 1);
  // Every polygon's kind nibble is back to a plain polygon, the four orderings are there.
  for (std::uint32_t i = 0; i < ListCount(list); ++i) EXPECT_EQ(KindOf(ListId(list, 0, i)), kPolygon);
  EXPECT_EQ(ItemSize(list), kListHeaderBytes + 8 * ListCount(list));
}

TEST_F(Merging, WorksOnThePlacedShapesInModelCoordinates) {
  int a = Box(2000, 0, 0, 0);
  int b = AddCube();
  Transform s, r, t, sr, c;
  Scaling(s, 75, 75, 75);
  RotationAbout(r, 45, 2);
  Translation(t, 2000, 0, 0);
  Compose(s, r, sr);
  Compose(sr, t, c);
  SetRecordTransform(ObjectRecordA(b), c);
  int result = Merge(a, kRoleMatter, b, kRoleAntiMatter);
  std::vector<Face> faces = Faces(result);
  EXPECT_TRUE(Closed(faces));
  EXPECT_TRUE(FirstThreeAgree(faces));
  // A 3000 cube turned 45 degrees about z reaches 2121 either way: the notch takes a
  // half-diamond prism of about 4.49e6 * 3000.
  double v = std::abs(Volume(faces));
  EXPECT_GT(v, kCube - 14e9);
  EXPECT_LT(v, kCube - 13e9);
}

TEST_F(Merging, EmbossColoursThePartInsideAndRemovesTheStamp) {
  NewObjectShade() = {200, 10, 10, 3};
  int stamp = Box(1000, 2000, 0, 0);
  NewObjectShade() = {10, 10, 200, 0};
  int slab = Box(2000, 0, 0, 0);
  int result = Merge(stamp, kRoleEmbossing, slab, kRoleMatter);
  ASSERT_GE(result, 0);
  EXPECT_EQ(SceneObjects(), 1);
  std::vector<Face> faces = Faces(result);
  EXPECT_TRUE(Closed(faces));
  EXPECT_DOUBLE_EQ(std::abs(Volume(faces)), kCube);
  int list = ObjectList(result), red = 0;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int p = ListId(list, 0, i);
    Vec3 centre = PolygonCentre(p);
    bool inside = centre.x >= 1000 && std::abs(centre.y) <= 1000 && std::abs(centre.z) <= 1000;
    ItemEntry e = ReadEntry(p);
    EXPECT_EQ(e.red, inside ? 200 : 10) << i;
    EXPECT_EQ(e.kindByte >> 4, inside ? 3 : 0) << i;
    red += inside;
  }
  EXPECT_EQ(red, 1);  // the square of the face x = 2000 inside the stamp
}

TEST_F(Merging, CtrlEmbossDividesButKeepsTheColours) {
  NewObjectShade() = {200, 10, 10, 3};
  int slab = Box(2000, 0, 0, 0);
  NewObjectShade() = {10, 10, 200, 0};
  int stamp = Box(1000, 2000, 0, 0);
  // The stamp second: the merge turns them round so that the stamp is always a.
  int result = Merge(slab, kRoleMatter, stamp, kRoleEmbossing, true);
  std::vector<Face> faces = Faces(result);
  EXPECT_GT(faces.size(), 6u);
  EXPECT_TRUE(Closed(faces));
  int list = ObjectList(result);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) EXPECT_EQ(ReadEntry(ListId(list, 0, i)).red, 200);
}

struct ApartCase {
  const char* name;
  int roleA, roleB;
  bool divide;
  std::int16_t x;
  std::size_t faces;
  double volume;
};

class ApartOrUndivided : public MergeTest, public ::testing::WithParamInterface<ApartCase> {};

TEST_P(ApartOrUndivided, JoinWithoutDividing) {
  const ApartCase& c = GetParam();
  MergeMenu().dividePolygons = c.divide;
  int a = Box(2000, 0, 0, 0);
  int b = Box(2000, c.x, 0, 0);
  int result = Merge(a, c.roleA, b, c.roleB);
  EXPECT_TRUE(Said(Recorded().status[kStatusLine], "Polygons Not Divided"));
  std::vector<Face> faces = Faces(result);
  EXPECT_EQ(faces.size(), c.faces);
  if (c.faces) {
    EXPECT_DOUBLE_EQ(std::abs(Volume(faces)), c.volume);
  }
  EXPECT_EQ(SceneObjects(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cubes, ApartOrUndivided,
    ::testing::Values(ApartCase{"UnionApart", kRoleMatter, kRoleMatter, true, 6000, 12, 2 * kCube},
                      ApartCase{"SubtractionApart", kRoleMatter, kRoleAntiMatter, true, 6000, 6, kCube},
                      ApartCase{"IntersectionApart", kRoleAntiMatter, kRoleAntiMatter, true, 6000, 0, 0},
                      ApartCase{"UnionWithoutDividing", kRoleMatter, kRoleMatter, false, 1000, 12, 2 * kCube}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Merging, RunningOutOfMemoryLeavesBothObjectsAsTheyWere) {
  // Cubes; a cube with a turned wedge whose faces are bent by rounding (the merge fans them
  // out); and a cube whose top face is dented past its diagonal, crossed twice by a face of a
  // cube turned about z: its cut has two chords, and its halves are chained from edge lists.
  enum Pair { kCubes, kTurnedWedge, kDentedTop };
  for (Pair pair : {kCubes, kTurnedWedge, kDentedTop}) {
    int a = -1, b = -1;
    auto fresh = [&] {
      DestroyStore();
      ResetMemory();
      ASSERT_EQ(CreateStore(), 0);
      a = Box(2000, 0, 0, 0);
      if (pair == kDentedTop)
        for (int i = 0; i < PointCount(); ++i)
          if (GetModelPoint(i) == Vec3{2000, 2000, 2000}) SetModelPoint(i, {-500, -500, 2000});
      b = pair == kCubes        ? Box(2000, 1000, 1000, 1000)
          : pair == kTurnedWedge ? MakeSolid({kWedgeShape, 0, 1000, 1000, 1000, 61, 0})
                                 : MakeSolid({kCubeShape, 2000, -1864, -1864, 0, 45, 2});
      // Brought home first: a failed merge leaves its objects at home.
      ASSERT_EQ(HomeObject(a), 0);
      ASSERT_EQ(HomeObject(b), 0);
    };
    // How many allocations a merge asks for, to walk all of them (a cut into two pieces asks
    // for none, so these merges ask for only a few).
    fresh();
    long before = AllocationRequests();
    ASSERT_GE(Merge(a, kRoleMatter, b, kRoleMatter), 0);
    long requests = AllocationRequests() - before;
    ASSERT_GT(requests, 1);
    int failures = 0;
    for (long n = 0; n < requests; n += 1 + requests / 400) {
      // What the merge starts from: its own Ctrl-Home sorts the orderings once more, and ties
      // may change places.
      fresh();
      HomeObject(a);
      HomeObject(b);
      StoreSnapshot snapshot = SnapshotStore();
      fresh();
      FailAllocationAfter(static_cast<int>(n));
      int result = 0;
      int r = MergeObjects(a, kRoleMatter, b, kRoleMatter, false, "Union Merge", result);
      FailAllocationAfter(-1);
      if (r == 0) continue;  // the refused request was one the merge could do without
      ++failures;
      ASSERT_EQ(r, kOutOfStoreMemory) << n;
      EXPECT_EQ(result, -1);
      // The view table is every drawing's scratch (gathering points uses it too): not compared.
      StoreSnapshot after = SnapshotStore();
      ASSERT_TRUE(after.heap == snapshot.heap) << "items changed at failure point " << n << ", pair " << pair;
      ASSERT_TRUE(after.model == snapshot.model) << "points changed at failure point " << n << ", pair " << pair;
    }
    EXPECT_GT(failures, 1);
  }
}

// The top face of a cube given 300 corners along its sides: cut in two, one half has more
// corners than a piece may have.
int CubeWithManyCornersOnTop() {
  int cube = MergeTest::Box(2000, 0, 0, 0);
  EXPECT_EQ(HomeObject(cube), 0);
  int list = ObjectList(cube);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int p = ListId(list, 0, i);
    std::vector<Vec3> c;
    for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v)
      c.push_back(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v))));
    if (!std::all_of(c.begin(), c.end(), [](const Vec3& q) { return q.z == 2000; })) continue;
    EXPECT_EQ(ResizeItem(2 * (300 - 4), p), 0);
    for (int k = 0; k < 300; ++k) {
      const Vec3 &from = c[k / 75], &to = c[(k / 75 + 1) % 4];
      int f = k % 75;
      Vec3 q{Cut16(from.x + (to.x - from.x) * f / 75), Cut16(from.y + (to.y - from.y) * f / 75), 2000};
      SetItemWord(p, (k + 1) % 300, PointCount());  // a corner second: the first three turn
      EXPECT_EQ(AppendPoint(q), 0);
    }
  }
  SetItemWord(list, kListLastPoint, PointCount() - 1);
  return cube;
}

TEST_F(Merging, APieceWithTooManyCornersStopsTheMerge) {
  int a = CubeWithManyCornersOnTop();
  int b = Box(2000, 1000, 1000, 1000);
  ASSERT_EQ(HomeObject(b), 0);
  ASSERT_EQ(HomeObject(a), 0);  // as the merge will: then ties in the orderings are settled
  ASSERT_EQ(HomeObject(b), 0);
  std::uint16_t points = PointCount();
  int items = ItemCount();
  int result = 0;
  EXPECT_EQ(MergeObjects(a, kRoleMatter, b, kRoleMatter, false, "Union Merge", result), kPieceLimitError);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(PointCount(), points);
  EXPECT_EQ(ItemCount(), items);
  for (int object : {a, b}) {
    int list = ObjectList(object);
    EXPECT_EQ(ListCount(list), 6);
    EXPECT_EQ(ItemSize(list), kListHeaderBytes + 8 * 6);
    for (std::uint32_t i = 0; i < ListCount(list); ++i) EXPECT_EQ(KindOf(ListId(list, 0, i)), kPolygon);
  }
  // Without the many corners the same merge goes through.
  EXPECT_EQ(Merge(Box(2000, 0, 0, 0), kRoleMatter, Box(2000, 1000, 1000, 1000), kRoleMatter) >= 0, true);
}

TEST_F(Merging, WeldingMergesIdenticalPointsOnly) {
  int cube = Box(2000, 0, 0, 0);
  ASSERT_EQ(HomeObject(cube), 0);
  int list = ObjectList(cube);
  // Give the first polygon its own copies of its corners, and one point just beside.
  int p = ListId(list, 0, 0);
  for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v) {
    Vec3 q = GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v)));
    if (v == 0) q.x = static_cast<std::int16_t>(q.x + 1);
    SetItemWord(p, v, PointCount());
    ASSERT_EQ(AppendPoint(q), 0);
  }
  SetItemWord(list, kListLastPoint, PointCount() - 1);
  int points = PointCount();
  EXPECT_EQ(WeldPoints(cube, 1), 3);
  EXPECT_EQ(PointCount(), points - 3);
  EXPECT_TRUE(Said(Recorded().status[kStatusLeft], "3"));
  EXPECT_EQ(WeldPoints(cube, 2), 1);  // within 2 of a corner on every axis
  EXPECT_TRUE(Closed(Faces(cube)));
}

}  // namespace
}  // namespace volmar
