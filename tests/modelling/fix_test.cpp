// Fix Hidden Surfaces: the partition tree of convex and concave objects, cutting, unfixing,
// the tree painter's back-to-front order, the commands and rollback when memory runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "modelling/fix_cut.h"
#include "modelling/fix_hidden.h"
#include "modelling_fixture.h"
#include "platform/recording_surface.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

// Every status text so far, the halves' marked "L:" and "R:".
std::vector<std::string> StatusLog() {
  std::vector<std::string> log;
  for (const auto& [area, text] : Recorded().statusLog)
    log.push_back((area == kStatusLeft ? "L:" : area == kStatusRight ? "R:" : "") + text);
  return log;
}

struct Box {
  Vec3 min, max;
};

// The points of an object under construction; equal corners share one point.
std::int16_t PointAt(const Vec3& p, std::uint16_t first) {
  for (std::uint32_t i = first; i < PointCount(); ++i)
    if (GetModelPoint(static_cast<std::uint16_t>(i)) == p) return static_cast<std::int16_t>(i);
  EXPECT_EQ(AppendPoint(p), 0);
  return static_cast<std::int16_t>(PointCount() - 1);
}

// A quadrilateral turned so that it is seen from the side `outward` points to.
void AddQuad(std::vector<Vec3> corners, const Vec3& outward, std::uint16_t first) {
  Vec3 a, b, n;
  Sub3(corners[1], corners[0], a);
  Sub3(corners[1], corners[2], b);
  Cross16(a, b, n);
  if (Dot32(n, outward) < 0) std::reverse(corners.begin(), corners.end());
  std::vector<std::int16_t> v;
  for (const Vec3& c : corners) v.push_back(PointAt(c, first));
  ASSERT_EQ(AppendPolygon(v.data(), static_cast<std::uint32_t>(2 * v.size())), 0);
}

void AddBoxFaces(const Box& b, std::uint16_t first) {
  const Vec3 lo = b.min, hi = b.max;
  for (int axis = 0; axis < 3; ++axis) {
    for (int end = 0; end < 2; ++end) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<Vec3> c(4);
      for (int k = 0; k < 4; ++k) {
        c[k][axis] = end ? hi[axis] : lo[axis];
        c[k][u] = (k == 1 || k == 2) ? hi[u] : lo[u];
        c[k][v] = (k >= 2) ? hi[v] : lo[v];
      }
      Vec3 out;
      out[axis] = static_cast<std::int16_t>(end ? 1000 : -1000);
      AddQuad(c, out, first);
    }
  }
}

// An object made of the given polygons-building step, finished as the primitives are.
template <typename Build>
int AddObject(Build build) {
  const std::uint16_t first = PointCount();
  const int firstPolygon = LastItemId() + 1;
  build(first);
  std::vector<std::int16_t> ids;
  for (int id = firstPolygon; id <= LastItemId(); ++id) ids.push_back(static_cast<std::int16_t>(id));
  EXPECT_EQ(AppendText("Test object"), 0);
  EXPECT_EQ(AppendList(ids.data(), static_cast<std::uint32_t>(2 * ids.size()), kPolygonList,
                       static_cast<std::int16_t>(first), static_cast<std::int16_t>(PointCount() - 1)),
            0);
  SortPolygonOrders(LastItemId());
  EXPECT_EQ(AppendObjectRecord(), 0);
  EXPECT_EQ(AppendObjectRecord(), 0);
  int b = LastItemId();
  EXPECT_EQ(AddToScene(b), 0);
  if (!ids.empty()) UpdateCentres(b);
  CreateFootprint(b);
  return b;
}

// Two bars crossing like a plus sign: each one's long sides cut through the other's.
int AddCross() {
  return AddObject([](std::uint16_t first) {
    AddBoxFaces({{-3000, -1000, -1000}, {3000, 1000, 1000}}, first);
    AddBoxFaces({{-1000, -3000, -1000}, {1000, 3000, 1000}}, first);
  });
}

// An L-shaped prism made of eight quadrilaterals (each cap in two halves).
int AddLShape() {
  return AddObject([](std::uint16_t first) {
    const std::int16_t h = 1000;
    auto wall = [&](Vec3 a, Vec3 b, Vec3 out) {
      AddQuad({{a.x, a.y, 0}, {b.x, b.y, 0}, {b.x, b.y, h}, {a.x, a.y, h}}, out, first);
    };
    wall({0, 0, 0}, {2000, 0, 0}, {0, -1, 0});
    wall({2000, 0, 0}, {2000, 1000, 0}, {1, 0, 0});
    wall({2000, 1000, 0}, {1000, 1000, 0}, {0, 1, 0});
    wall({1000, 1000, 0}, {1000, 2000, 0}, {1, 0, 0});
    wall({1000, 2000, 0}, {0, 2000, 0}, {0, 1, 0});
    wall({0, 2000, 0}, {0, 0, 0}, {-1, 0, 0});
    for (std::int16_t z : {std::int16_t{0}, h}) {
      Vec3 out{0, 0, static_cast<std::int16_t>(z ? 1 : -1)};
      AddQuad({{0, 0, z}, {2000, 0, z}, {2000, 1000, z}, {0, 1000, z}}, out, first);
      AddQuad({{0, 1000, z}, {1000, 1000, z}, {1000, 2000, z}, {0, 2000, z}}, out, first);
    }
  });
}

// Two quadrilaterals through each other at right angles.
int AddCrossedQuads() {
  return AddObject([](std::uint16_t first) {
    AddQuad({{-1000, -1000, 0}, {1000, -1000, 0}, {1000, 1000, 0}, {-1000, 1000, 0}}, {0, 0, 1}, first);
    AddQuad({{0, -1000, -1000}, {0, 1000, -1000}, {0, 1000, 1000}, {0, -1000, 1000}}, {1, 0, 0}, first);
  });
}

// A square through an upright wall made of two halves: the halves are cut where they meet,
// so the crossing point there is made twice.
int AddSquareThroughSplitWall() {
  return AddObject([](std::uint16_t first) {
    AddQuad({{-1000, -1000, 0}, {1000, -1000, 0}, {1000, 1000, 0}, {-1000, 1000, 0}}, {0, 0, 1}, first);
    AddQuad({{0, -1000, -1000}, {0, 0, -1000}, {0, 0, 1000}, {0, -1000, 1000}}, {1, 0, 0}, first);
    AddQuad({{0, 0, -1000}, {0, 1000, -1000}, {0, 1000, 1000}, {0, 0, 1000}}, {1, 0, 0}, first);
  });
}

std::vector<int> Ordering(int list, int k) {
  std::vector<int> ids;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) ids.push_back(ListId(list, k, i));
  return ids;
}

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The tree of a fixed list must hold every splitter once, each node reached once from node 0.
void ExpectValidTree(int list) {
  ASSERT_EQ(KindByte(list), kFixedPolygonList);
  const std::uint32_t n = ListCount(list);
  ASSERT_EQ(ItemSize(list), kListHeaderBytes + 6 * n);
  std::vector<int> reached(n, 0);
  std::vector<std::uint32_t> todo{0};
  while (!todo.empty()) {
    std::uint32_t k = todo.back();
    todo.pop_back();
    ASSERT_LT(k, n);
    ++reached[k];
    for (std::uint32_t w : {FixedBehindWord(n), FixedInFrontWord(n)}) {
      int child = ItemIndexWord(list, w + k);
      if (child) todo.push_back(static_cast<std::uint32_t>(child));
    }
  }
  std::set<int> splitters;
  for (std::uint32_t k = 0; k < n; ++k) {
    EXPECT_EQ(reached[k], 1) << "node " << k;
    int s = ListId(list, 0, k);
    EXPECT_EQ(KindByte(s), kPolygon) << "splitter " << s;  // a plain polygon of gloss 0
    splitters.insert(s);
  }
  EXPECT_EQ(splitters.size(), n);
}

std::int32_t Distance(const FixPlane& p, const Vec3& v) { return Dot32(p.normal, v) - p.constant; }

// Tolerance of the tree's side test, plus the rounding of crossing points.
constexpr std::int32_t kSlack = kPlaneTolerance + 10000;

// Whether polygon a lies wholly on the far side of plane q as seen from the eye, and b
// wholly on the near side: then b cannot be hidden behind a.
bool Separates(const FixPlane& q, const Vec3& eye, int a, int b) {
  std::int32_t e = Distance(q, eye);
  if (e == 0) return false;
  const std::int32_t s = e > 0 ? 1 : -1;
  for (std::uint32_t i = 0; i < PolygonVertexCount(a); ++i)
    if (s * Distance(q, GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(a, i)))) > kSlack) return false;
  for (std::uint32_t i = 0; i < PolygonVertexCount(b); ++i)
    if (s * Distance(q, GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(b, i)))) < -kSlack) return false;
  return true;
}

class FixTest : public ModellingTest {
 protected:
  // Paints a fixed object as seen from a model-space eye: polygons whose plane has the eye
  // on its front side are shaded, the others marked hidden as the shading pass would. The
  // view points are set so that each painted vertex names its point index. Returns the
  // polygons in painting order.
  static std::vector<int> PaintFrom(int list, const Vec3& eye) {
    std::map<std::vector<int>, int> byVertices;
    for (std::uint32_t k = 0; k < ListCount(list); ++k) {
      int p = ListId(list, 0, k);
      FixPlane plane;
      PolygonPlane(p, plane);
      SetItemKey(p, Distance(plane, eye) > 0 ? 500 : -1);
      std::vector<int> v;
      for (std::uint32_t i = 0; i < PolygonVertexCount(p); ++i) v.push_back(PolygonVertex(p, i));
      byVertices[v] = p;
    }
    for (std::uint32_t i = 0; i < PointCount(); ++i)
      SetViewPoint(static_cast<std::uint16_t>(i), {static_cast<std::int16_t>(i), 0, 0});
    RecordingSurface surface;
    DeleteRegionHandle(PaintFixedObject(surface, list));
    std::vector<int> order;
    for (const DrawCall& c : surface.Calls()) {
      if (c.kind != CallKind::Polygon) continue;
      std::vector<int> v;
      for (const Point& p : c.points) v.push_back(p.x);
      EXPECT_TRUE(byVertices.count(v)) << "painted something that is no polygon of the object";
      order.push_back(byVertices[v]);
    }
    return order;
  }

  // Every polygon facing the eye is painted once, and no later one can lie behind an
  // earlier one: some polygon's plane has the earlier wholly beyond and the later wholly
  // on the eye's side.
  static void ExpectBackToFront(int list, const Vec3& eye) {
    std::vector<int> order = PaintFrom(list, eye);
    std::vector<int> facing;
    for (std::uint32_t k = 0; k < ListCount(list); ++k)
      if (ItemKey(ListId(list, 0, k)) != -1) facing.push_back(ListId(list, 0, k));
    EXPECT_EQ(Sorted(order), Sorted(facing));
    std::vector<FixPlane> planes(ListCount(list));
    for (std::uint32_t k = 0; k < ListCount(list); ++k) PolygonPlane(ListId(list, 0, k), planes[k]);
    for (std::size_t i = 0; i < order.size(); ++i) {
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        bool separated = std::any_of(planes.begin(), planes.end(),
                                     [&](const FixPlane& q) { return Separates(q, eye, order[i], order[j]); });
        EXPECT_TRUE(separated) << "polygon " << order[j] << " painted after " << order[i] << " from eye " << eye.x
                               << "," << eye.y << "," << eye.z;
      }
    }
  }

  static const std::vector<Vec3>& Eyes() {
    static const std::vector<Vec3> eyes = {{9001, 7003, 5009},  {-8011, 3001, 6007}, {2003, -9007, -4001},
                                           {-5003, -6001, 9011}, {1, 3, 12007},      {13001, -7, 5}};
    return eyes;
  }
};

TEST_F(FixTest, CubeKeepsItsSixPolygonsInAChainOfBackChildren) {
  int cube = AddCube();
  int list = ObjectList(cube);
  std::vector<int> before = Sorted(Ordering(list, 0));
  ASSERT_EQ(FixObject(cube), 0);
  ExpectValidTree(list);
  ASSERT_EQ(ListCount(list), 6u);
  EXPECT_EQ(Sorted(Ordering(list, 0)), before);
  for (std::uint32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(ItemIndexWord(list, FixedBehindWord(6) + k), k < 5 ? int(k + 1) : 0);
    EXPECT_EQ(ItemIndexWord(list, FixedInFrontWord(6) + k), 0);
  }
  EXPECT_FALSE(Store().viewPointsReleased);
  EXPECT_EQ(StatusLog().front(), "Fixing");
  EXPECT_EQ(StatusLog().back(), "Done!");
  for (const Vec3& eye : Eyes()) ExpectBackToFront(list, eye);
}

TEST_F(FixTest, FixingTwiceOnlySaysAlreadyFixed) {
  int cube = AddCube();
  ASSERT_EQ(FixObject(cube), 0);
  StoreSnapshot fixed = SnapshotStore();
  Recorded().statusLog.clear();
  EXPECT_EQ(FixObject(cube), 0);
  EXPECT_TRUE(SnapshotStore() == fixed);
  EXPECT_EQ(StatusLog().back(), "Already Fixed");
}

TEST_F(FixTest, CrossedQuadsCutOneIntoHalvesOnEitherSideOfTheOther) {
  int object = AddCrossedQuads();
  int list = ObjectList(object);
  const int flat = std::min(ListId(list, 0, 0), ListId(list, 0, 1)), upright = flat + 1;
  SetKindByte(flat, 0x30);  // gloss 3
  SetKindByte(upright, 0x50);
  const int firstNew = LastItemId() + 1;
  ASSERT_EQ(FixObject(object), 0);
  ExpectValidTree(list);
  // The two tie in area; whichever comes first is the candidate, and the other's plane cuts
  // it as well, so the other is cut by the candidate's plane.
  ASSERT_EQ(ListCount(list), 3u);
  const int root = ListId(list, 0, 0);
  const int cutOne = root == flat ? upright : flat;
  EXPECT_EQ(KindByte(cutOne), kDeletedByte);
  EXPECT_EQ(KindByte(root), kPolygon);  // gloss cleared
  FixPlane rootPlane;
  ASSERT_TRUE(PolygonPlane(root, rootPlane));
  for (int k = 1; k < 3; ++k) {
    int piece = ListId(list, 0, k);
    EXPECT_GE(piece, firstNew);
    EXPECT_EQ(KindByte(piece), kPolygon);
    EXPECT_EQ(PolygonVertexCount(piece), 4u);
    FixPlane own, parent;
    ASSERT_TRUE(PolygonPlane(piece, own));
    PolygonPlane(cutOne, parent);
    EXPECT_GT(Dot32(own.normal, parent.normal), 0);
    ItemEntry e = ReadEntry(piece);
    EXPECT_EQ(e.red, 127);
    // Every vertex on one side of the root's plane, and the piece facing its parent's way.
    std::int32_t lo = 0, hi = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
      std::int32_t d = Distance(rootPlane, GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(piece, i))));
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    EXPECT_TRUE(lo == 0 || hi == 0) << "piece " << piece << " crosses the root's plane";
    const bool front = hi > 0;
    EXPECT_EQ(ItemIndexWord(list, (front ? FixedInFrontWord(3) : FixedBehindWord(3)) + 0), k);
  }
  for (const Vec3& eye : Eyes()) ExpectBackToFront(list, eye);
}

TEST_F(FixTest, ConcaveObjectsPaintBackToFrontFromEveryEye) {
  struct Case {
    const char* name;
    int (*make)();
    bool cuts;
  };
  const Case cases[] = {{"L shape", AddLShape, false}, {"cross", AddCross, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int object = c.make();
    int list = ObjectList(object);
    std::uint32_t before = ListCount(list);
    ASSERT_EQ(FixObject(object), 0);
    ExpectValidTree(list);
    if (c.cuts) EXPECT_GT(ListCount(list), before);
    else EXPECT_EQ(ListCount(list), before);
    for (const Vec3& eye : Eyes()) ExpectBackToFront(list, eye);
    EXPECT_FALSE(Store().viewPointsReleased);
  }
}

TEST_F(FixTest, UnfixGivesBackFourSortedOrderingsOfTheSamePolygons) {
  int cube = AddCube();
  int list = ObjectList(cube);
  StoreSnapshot before = SnapshotStore();
  std::vector<int> polygons = Sorted(Ordering(list, 0));
  ASSERT_EQ(FixObject(cube), 0);
  Recorded().statusLog.clear();
  ASSERT_EQ(UnfixObject(cube), 0);
  EXPECT_EQ(StatusLog().back(), "Object Unfixed");
  EXPECT_EQ(KindByte(list), kPolygonList);
  ASSERT_EQ(ItemSize(list), kListHeaderBytes + 8 * 6);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Sorted(Ordering(list, k)), polygons) << "ordering " << k;
    ComputeDepthKeys(list, k);
    std::vector<int> o = Ordering(list, k);
    for (std::size_t i = 1; i < o.size(); ++i) EXPECT_GE(ItemKey(o[i - 1]), ItemKey(o[i])) << "ordering " << k;
  }
  // Nothing was cut: the points and the polygons themselves are as they were.
  EXPECT_EQ(SnapshotStore().model, before.model);
  for (int p : polygons) EXPECT_EQ(KindByte(p), kPolygon);
  EXPECT_EQ(UnfixObject(cube), 0);  // not fixed: nothing to do
}

TEST_F(FixTest, UnfixKeepsThePiecesThatFixingCut) {
  int object = AddCross();
  int list = ObjectList(object);
  ASSERT_EQ(FixObject(object), 0);
  std::vector<int> tree = Sorted(Ordering(list, 0));
  ASSERT_EQ(UnfixObject(object), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Sorted(Ordering(list, k)), tree);
}

TEST_F(FixTest, EmptyObjectGivesAnEmptyTreeThatPaintsNothing) {
  int object = AddObject([](std::uint16_t) {});
  int list = ObjectList(object);
  ASSERT_EQ(FixObject(object), 0);
  EXPECT_EQ(KindByte(list), kFixedPolygonList);
  EXPECT_EQ(ListCount(list), 0u);
  RecordingSurface surface;
  EXPECT_EQ(PaintFixedObject(surface, list), RegionHandle{0});
  EXPECT_TRUE(surface.Calls().empty());
  ASSERT_EQ(UnfixObject(object), 0);
  EXPECT_EQ(ItemSize(list), kListHeaderBytes);
}

TEST_F(FixTest, DegeneratePolygonsAreLeftOutAndDeleted) {
  int object = AddObject([](std::uint16_t first) {
    AddBoxFaces({{0, 0, 0}, {2000, 2000, 2000}}, first);
    std::int16_t line[3] = {PointAt({0, 0, 0}, first), PointAt({1000, 0, 0}, first), PointAt({2000, 0, 0}, first)};
    ASSERT_EQ(AppendPolygon(line, 6), 0);
  });
  int list = ObjectList(object);
  int degenerate = 0;
  for (int p : Ordering(list, 0)) degenerate = std::max(degenerate, p);  // appended last
  ASSERT_EQ(FixObject(object), 0);
  EXPECT_EQ(ListCount(list), 6u);
  EXPECT_EQ(KindByte(degenerate), kDeletedByte);
  ExpectValidTree(list);
}

TEST_F(FixTest, NearlyCoplanarPolygonIsNotCut) {
  // A thin slab: the second quad lies within 5 units of the first one's plane everywhere.
  int object = AddObject([](std::uint16_t first) {
    AddQuad({{0, 0, 0}, {4000, 0, 0}, {4000, 4000, 0}, {0, 4000, 0}}, {0, 0, 1}, first);
    AddQuad({{1000, 0, -3}, {1000, 2000, 3}, {3000, 2000, 3}, {3000, 0, -3}}, {0, 0, 1}, first);
    AddQuad({{4000, 0, -2000}, {4000, 0, 2000}, {4000, 4000, 2000}, {4000, 4000, -2000}}, {1, 0, 0}, first);
  });
  int list = ObjectList(object);
  ASSERT_EQ(FixObject(object), 0);
  EXPECT_EQ(ListCount(list), 3u);
}

TEST_F(FixTest, CommandFixesShowsAndUnfixesTheSelection) {
  int a = AddSquareThroughSplitWall(), b = AddCube(5000, 0, 0), c = AddCube(-5000, 0, 0);
  Select(a);
  Select(b);
  FixSelected(true);
  EXPECT_EQ(KindOf(ObjectList(a)), kFixedPolygonList);
  EXPECT_EQ(KindOf(ObjectList(b)), kFixedPolygonList);
  EXPECT_EQ(KindOf(ObjectList(c)), kPolygonList);
  // Footprints go newest first: the cube is fixed first, then the wall, whose two halves
  // share the point where the cut meets their common edge: welding after the fix finds no
  // point twice.
  ASSERT_GE(StatusLog().size(), 3u);
  EXPECT_EQ(StatusLog()[StatusLog().size() - 2], "R:Done!");
  EXPECT_EQ(StatusLog().back(), "L:0");
  std::set<std::vector<int>> places;
  const int list = ObjectList(a);
  for (int p = ListFirstPoint(list); p <= ListLastPoint(list); ++p) {
    Vec3 v = GetModelPoint(static_cast<std::uint16_t>(p));
    EXPECT_TRUE(places.insert({v.x, v.y, v.z}).second) << "point " << p << " is there twice";
  }
  EXPECT_EQ(Recorded().invalidations.size(), 1u);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ExpectValidTree(list);
  for (const Vec3& eye : Eyes()) ExpectBackToFront(list, eye);

  Select(c);
  Recorded().statusLog.clear();
  ShowFixedState();
  EXPECT_EQ(KindOf(ObjectList(c)), kPolygonList);  // Ctrl only looks
  const std::vector<std::string> log = StatusLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Fixed"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Not Fixed"), 1);

  Select(c, false);
  FixSelected(false);
  EXPECT_EQ(KindOf(ObjectList(a)), kPolygonList);
  EXPECT_EQ(KindOf(ObjectList(b)), kPolygonList);
  EXPECT_EQ(StatusLog().back(), "Object Unfixed");
}

// The item heap and model points: the view points are scratch and are made anew.
bool SameStore(const StoreSnapshot& a, const StoreSnapshot& b) { return a.heap == b.heap && a.model == b.model; }

// Fixing gives the view points' memory to its work arrays and must get it back: a refusal
// is met by a memory ceiling, walked up in small steps from no room at all to enough.
TEST_F(FixTest, EveryMemoryCeilingLeavesTheObjectAsItWasOrFixesIt) {
  for (std::size_t extra = 0;; extra += 16) {
    ASSERT_LT(extra, 40000u) << "fixing never succeeded";
    DestroyStore();
    ResetMemory();
    FootprintState() = {};
    ASSERT_EQ(CreateStore(), 0);
    int object = AddCross();
    StoreSnapshot before = SnapshotStore();
    SetMemoryCeiling(MemoryInUse() + extra);
    int r = FixObject(object);
    SetMemoryCeiling(0);
    ASSERT_FALSE(Store().viewPointsReleased) << "ceiling +" << extra;
    ASSERT_NE(Store().viewPointsBase, nullptr);
    ASSERT_EQ(BlockSize(Store().viewPointsHandle), PointCapacityBytes());
    if (r == 0) {
      ExpectValidTree(ObjectList(object));
      break;
    }
    ASSERT_EQ(r, kOutOfStoreMemory) << "ceiling +" << extra;
    ASSERT_TRUE(SameStore(SnapshotStore(), before)) << "store changed at ceiling +" << extra;
  }
}

TEST_F(FixTest, RefusedFirstArrayChangesNothing) {
  int object = AddCross();
  StoreSnapshot before = SnapshotStore();
  FailAllocationAfter(0);
  EXPECT_EQ(FixObject(object), kOutOfStoreMemory);
  FailAllocationAfter(-1);
  EXPECT_TRUE(SnapshotStore() == before);
}

TEST_F(FixTest, UnfixThatCannotGrowTheListLeavesItFixed) {
  int cube = AddCube();
  int list = ObjectList(cube);
  ASSERT_EQ(FixObject(cube), 0);
  // Fill the heap's free space so that the list cannot grow in place.
  ASSERT_EQ(AppendItem(static_cast<std::uint32_t>(ItemHeapFree()) - kEntryBytes, kText, 0, 0, 0), 0);
  StoreSnapshot fixed = SnapshotStore();
  SetMemoryCeiling(MemoryInUse());
  EXPECT_EQ(UnfixObject(cube), kOutOfStoreMemory);
  SetMemoryCeiling(0);
  EXPECT_TRUE(SnapshotStore() == fixed);
  EXPECT_EQ(KindByte(list), kFixedPolygonList);
}

TEST_F(FixTest, PainterSkipsHiddenSplittersAndCollectsARegion) {
  int cube = AddCube();
  int list = ObjectList(cube);
  ASSERT_EQ(FixObject(cube), 0);
  Frame().collectExtents = true;
  std::vector<int> order = PaintFrom(list, {9001, 7003, 5009});
  EXPECT_EQ(order.size(), 3u);  // three faces of a cube face any eye off its axes
  RecordingSurface surface;
  RegionHandle region = PaintFixedObject(surface, list);
  EXPECT_NE(region, RegionHandle{0});
  DeleteRegionHandle(region);
}

TEST_F(FixTest, FrameDrawingPaintsAFixedObjectThroughTheServices) {
  Recorded().fixedPainter = PaintFixedObject;
  int object = AddCross();
  const Rect rect{0, 1200, 1200, 0};
  const Transform view = AxisViewTransform(kViewTop);
  ASSERT_EQ(FixObject(object), 0);
  RecordingSurface surface;
  DeleteRegionHandle(PaintObject(surface, object, view, rect));
  const int list = ObjectList(object);
  long facing = 0;
  for (std::uint32_t k = 0; k < ListCount(list); ++k) facing += ItemKey(ListId(list, 0, k)) != -1;
  const long painted = std::count_if(surface.Calls().begin(), surface.Calls().end(),
                                     [](const DrawCall& c) { return c.kind == CallKind::Polygon; });
  EXPECT_GT(facing, 0);
  EXPECT_EQ(painted, facing);
  EXPECT_EQ(Recorded().fixedPaints, std::vector<int>{list});
}

}  // namespace
}  // namespace volmar
