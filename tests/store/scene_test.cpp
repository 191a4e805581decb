// Scene structure: titles, the scene list, list editing, points and polygons, deleting
// objects and clones, taking objects out and putting them back, and the scene statistics.
#include "store/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/placement.h"
#include "store/scene_edit.h"
#include "support/scene_builder.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

// The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Point 3 is (s, s,
// -s). `dx` shifts x alone, to set one cube apart from another.
std::vector<Vec3> CubePoints(std::int16_t s, std::int16_t dx = 0) {
  std::vector<Vec3> p;
  for (int i = 0; i < 8; ++i)
    p.push_back({static_cast<std::int16_t>((i & 1 ? s : -s) + dx), static_cast<std::int16_t>(i & 2 ? s : -s),
                 static_cast<std::int16_t>(i & 4 ? s : -s)});
  return p;
}
// Indices count from the object's own first point. Neighbours in a face differ in one bit, so each
// face goes round its square: {0, 1, 3, 2} is the side at z = -s.
const std::vector<Poly> kCubeFaces = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};

int BuildCube(std::int16_t s = 100, std::int16_t dx = 0) {
  return BuildObject(CubePoints(s, dx), kCubeFaces, "Primitive: Cube");
}

// The height `z` tells one triangle from another when their looks are compared.
int BuildTriangle(std::int16_t z) {
  return BuildObject({{0, 0, z}, {50, 0, z}, {0, 50, z}}, {{0, 1, 2}}, "Triangle");
}

std::vector<std::int16_t> Ordering(int listId, int k) {
  std::vector<std::int16_t> ids;
  for (std::uint32_t i = 0; i < ListCount(listId); ++i) ids.push_back(ListId(listId, k, i));
  return ids;
}

std::vector<std::int16_t> Vertices(int polygonId) {
  std::vector<std::int16_t> v;
  for (std::uint32_t i = 0; i < PolygonVertexCount(polygonId); ++i) v.push_back(PolygonVertex(polygonId, i));
  return v;
}

// What an object looks like, independent of ids and point indices: its title and, per
// polygon of ordering 0, its colour and the coordinates of its vertices.
struct Look {
  std::string title;
  std::vector<std::vector<Vec3>> polygons;
  std::vector<int> colours;
  friend bool operator==(const Look&, const Look&) = default;
};

Look LookOf(int objectId) {
  Look look;
  int list = ObjectList(objectId);
  // The title has no link of its own and is found by its place, just before the list.
  look.title = TitleText(list - 1);
  for (std::int16_t p : Ordering(list, 0)) {
    std::vector<Vec3> corners;
    for (std::int16_t v : Vertices(p)) corners.push_back(GetModelPoint(static_cast<std::uint16_t>(v)));
    look.polygons.push_back(corners);
    ItemEntry e = ReadEntry(p);
    // Packs the kind byte and the three colours into one number, so that a single comparison
    // covers kind, gloss and colour.
    look.colours.push_back(e.kindByte << 24 | e.red << 16 | e.green << 8 | e.blue);
  }
  return look;
}

std::vector<std::int16_t> SceneObjects() { return Ordering(kSceneListId, 0); }

// The links of an object are whole: B follows A, A leads to a polygon list, the title precedes it.
void ExpectWholeObject(int b) {
  // Names the object in failure messages, as the check runs in loops over several objects.
  SCOPED_TRACE("object " + std::to_string(b));
  EXPECT_EQ(KindOf(b), kObjectRecord);
  EXPECT_EQ(RecordLink(b), b - 1);
  EXPECT_EQ(KindOf(b - 1), kObjectRecord);
  int list = ObjectList(b);
  EXPECT_EQ(KindOf(list), kPolygonList);
  EXPECT_EQ(KindOf(list - 1), kText);
  // All four orderings are walked, since an id missed by renumbering in one of them could point at
  // a title, a record or a deleted polygon.
  for (int k = 0; k < 4; ++k)
    for (std::int16_t p : Ordering(list, k)) EXPECT_EQ(KindByte(p), 0) << "polygon " << p;
  // A vertex outside the list's first and last point would belong to another object, and would go
  // wrong once points are moved or purged.
  for (std::int16_t p : Ordering(list, 0))
    for (std::int16_t v : Vertices(p)) {
      EXPECT_GE(v, ListFirstPoint(list));
      EXPECT_LE(v, ListLastPoint(list));
    }
}

using SceneTitles = StoreTest;

TEST_F(SceneTitles, TextIsPaddedToAnEvenLength) {
  struct Case {
    const char* text;
    // 15 letters are padded to 16 with a space, 14 stay as they are, and an empty text remains an
    // item of size 0.
    std::uint32_t size;
  } cases[] = {{"Primitive: Cube", 16}, {"Sphere Level 1", 14}, {"", 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(AppendText(c.text), 0);
    EXPECT_EQ(ItemSize(LastItemId()), c.size) << c.text;
    EXPECT_EQ(KindByte(LastItemId()), kText);
  }
  EXPECT_EQ(TitleText(4), "Primitive: Cube ");
}

using SceneList = StoreTest;

TEST_F(SceneList, AddAndRemoveKeepTheFourOrderings) {
  // The scene list stores bare ids without looking them up: item 7 does not exist in this store.
  ASSERT_EQ(AddToScene(7), 0);
  EXPECT_EQ(ListCount(kSceneListId), 1);
  // The 12-byte header and one 16-bit id in each of four orderings: 12 + 4 * 2 = 20.
  EXPECT_EQ(ItemSize(kSceneListId), 20u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ListId(kSceneListId, k, 0), 7);

  RemoveFromScene(7);
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_EQ(ItemSize(kSceneListId), 12u);

  for (int id : {5, 6, 7}) ASSERT_EQ(AddToScene(id), 0);
  // Taking out the middle id closes the gap in every ordering, and with two objects left the size
  // is 12 + 2 * 8 = 28.
  RemoveFromScene(6);
  RemoveFromScene(9);  // not in the scene: nothing happens
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Ordering(kSceneListId, k), (std::vector<std::int16_t>{5, 7})) << k;
  EXPECT_EQ(ItemSize(kSceneListId), 28u);
}

// A cube whose list is collapsed to one ordering, as merging keeps it.
class ListEditing : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    cube = BuildCube();
    list = ObjectList(cube);
    // The list editing functions tested below work on a single ordering, so that an id is added or
    // dropped in one place.
    CollapseOrders(list);
  }
  int cube = 0, list = 0;
};

TEST_F(ListEditing, CollapseAndExpandOrders) {
  EXPECT_EQ(ItemSize(list), 12u + 12u);
  std::vector<std::int16_t> faces = Ordering(list, 0);
  ASSERT_EQ(ExpandOrders(list), 0);
  // Six ids of 2 bytes take 12 bytes per ordering. Expanding copies the one ordering three times,
  // so all four start out equal until they are sorted.
  EXPECT_EQ(ItemSize(list), 12u + 48u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Ordering(list, k), faces) << k;
}

TEST_F(ListEditing, DroppingAndAppendingIds) {
  std::vector<std::int16_t> faces = Ordering(list, 0);  // ids 4..9
  // The kind is the low half of the byte and the gloss the high half, so 0x33 and 0x03 are both
  // kind 3 and both are dropped.
  SetKindByte(faces[1], 0x33);
  SetKindByte(faces[4], 0x03);
  DropPolygonsOfKind(list, 3);
  EXPECT_EQ(Ordering(list, 0), (std::vector<std::int16_t>{4, 6, 7, 9}));
  EXPECT_EQ(ItemSize(list), 12u + 8u);
  // Dropped polygons are marked deleted as well as unlisted; otherwise they would stay in the
  // store as items that no list names.
  EXPECT_EQ(KindByte(faces[1]), kDeletedByte);
  EXPECT_EQ(KindByte(faces[4]), kDeletedByte);

  // The range includes both ends. As with the scene list, the ids need not exist yet.
  ASSERT_EQ(AppendIdRange(list, 20, 22), 0);
  EXPECT_EQ(Ordering(list, 0), (std::vector<std::int16_t>{4, 6, 7, 9, 20, 21, 22}));
  // Drops id 7 and the larger ones, whether they came from the cube or from the range just added.
  DropIdsFrom(list, 7);
  EXPECT_EQ(Ordering(list, 0), (std::vector<std::int16_t>{4, 6}));
  EXPECT_EQ(ItemSize(list), 12u + 4u);

  int other = ObjectList(BuildTriangle(5));
  CollapseOrders(other);
  // The source comes first and the target second. The ids are copied, so both lists then name the
  // same polygon.
  ASSERT_EQ(AppendListTo(other, list), 0);
  EXPECT_EQ(Ordering(list, 0), (std::vector<std::int16_t>{4, 6, static_cast<std::int16_t>(ListId(other, 0, 0))}));
  EXPECT_EQ(ListCount(other), 1) << "the source stays as it was";
}

TEST_F(ListEditing, KindsAndShades) {
  std::vector<std::int16_t> faces = Ordering(list, 0);
  SetObjectShade(list, 10, 20, 30, 7);
  for (std::int16_t p : faces) {
    ItemEntry e = ReadEntry(p);
    // Gloss 7 goes into the high half of the kind byte and the kind, 0, stays in the low half.
    EXPECT_EQ(e.kindByte, 0x70);
    EXPECT_EQ(e.red, 10);
    EXPECT_EQ(e.green, 20);
    EXPECT_EQ(e.blue, 30);
  }
  SetPolygonKinds(list, 5);
  EXPECT_EQ(KindByte(faces[0]), 0x75) << "the gloss is kept";
  // Sets kinds 7 and 6 by hand, with the gloss left at 7, to see which kinds take on a new shade.
  SetKindByte(faces[2], 0x77);
  SetKindByte(faces[3], 0x76);

  int source = ObjectList(BuildTriangle(5));  // new-object shade: 127 grey, gloss 0
  // Kinds 5 and 7 take the colour and gloss of the source but keep their own kind: 0x75 becomes
  // 0x05 and 0x77 becomes 0x07.
  CopyShadeToKinds(list, source);
  EXPECT_EQ(ReadEntry(faces[0]).kindByte, 0x05);
  EXPECT_EQ(ReadEntry(faces[0]).red, 127);
  EXPECT_EQ(ReadEntry(faces[2]).kindByte, 0x07);
  EXPECT_EQ(ReadEntry(faces[3]).kindByte, 0x76) << "kind 6 keeps its shade";
  EXPECT_EQ(ReadEntry(faces[3]).red, 10);

  // Kind -1 marks the polygons deleted in full and does not just set the low half, so the gloss is
  // lost too.
  SetPolygonKinds(list, -1);
  for (std::int16_t p : faces) EXPECT_EQ(KindByte(p), kDeletedByte);
}

TEST_F(ListEditing, GrowingFailuresLeaveTheStoreUnchanged) {
  // A cube and a triangle with collapsed lists, in a heap left with 4 free bytes, so that
  // every growing operation has to grow the block.
  int source = 0;
  // Builds everything anew and stores the ids by reference, so the operation run after it works on
  // the items just made.
  auto setup = [&] {
    cube = BuildCube();
    list = ObjectList(cube);
    CollapseOrders(list);
    source = ObjectList(BuildTriangle(2));
    CollapseOrders(source);
    // Of the 14 bytes held back, 10 go to the directory entry of this filler item and 4 remain
    // free.
    ASSERT_EQ(AppendItem(static_cast<std::uint32_t>(ItemHeapFree() - 14), kText, 0, 0, 0), 0);
    ASSERT_EQ(ItemHeapFree(), 4);
  };
  struct Case {
    const char* name;
    // One signature serves all the cases; each operation picks the ids it needs and leaves the
    // others unnamed.
    int (*op)(int list, int source, int cube);
  } cases[] = {
      {"ExpandOrders", [](int l, int, int) { return ExpandOrders(l); }},
      {"AppendIdRange", [](int l, int, int) { return AppendIdRange(l, 40, 300); }},
      {"AppendListTo", [](int l, int s, int) { return AppendListTo(s, l); }},
      {"AddToScene", [](int, int, int c) { return AddToScene(c); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkFailures(setup, [&] { return c.op(list, source, cube); });
  }
  // The last case ends with a run that succeeds, and AddToScene does not look for duplicates: the
  // list then holds the cube, the triangle and the cube again.
  EXPECT_EQ(ListCount(kSceneListId), 3);
}

TEST_F(ListEditing, ItemsThatAreNoListsAreLeftAlone) {
  StoreSnapshot before = SnapshotStore();
  // Covers a title, a polygon, a record, an id past the end and a negative one.
  int title = list - 1, polygon = ListId(list, 0, 0), beyond = LastItemId() + 5;
  for (int id : {title, polygon, cube, beyond, -1}) {
    CollapseOrders(id);
    // Zero means there was nothing to do: a wrong id is no error, and no memory is asked for.
    EXPECT_EQ(ExpandOrders(id), 0);
    DropPolygonsOfKind(id, 0);
    DropIdsFrom(id, 0);
    EXPECT_EQ(AppendIdRange(id, 1, 2), 0);
    SetPolygonKinds(id, 3);
    SetObjectShade(id, 1, 2, 3, 4);
    GatherObjectPoints(id);
    PurgeUnusedPoints(id, 0);
    ReverseAllPolygons(id);
    EXPECT_TRUE(SnapshotStore() == before) << "id " << id;
  }
}

TEST_F(ListEditing, ACountBeyondTheItemReadsOnlyWhatIsThere) {
  // The count word now claims 5000 ids while the item has room for (24 - 12) / 2 = 6. Functions
  // that walk the list must stop at the item's end, or they would change bytes of its neighbours.
  SetItemWord(list, kListCount, 5000);
  SetPolygonKinds(list, 2);
  ReverseAllPolygons(list);
  CollapseOrders(list);  // 5000 ids cannot be four orderings here
  EXPECT_EQ(ItemSize(list), 24u);
  for (std::int16_t p : {4, 5, 6, 7, 8, 9}) EXPECT_EQ(KindOf(p), 2);
}

using Polygons = StoreTest;

TEST_F(Polygons, ReverseKeepsTheThirdVertexFirst) {
  struct Case {
    Poly in, out;
  } cases[] = {
      {{1}, {1}},
      {{1, 2}, {1, 2}},
      {{1, 2, 3}, {3, 2, 1}},
      {{1, 2, 3, 4}, {3, 2, 1, 4}},
      {{1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(AppendPolygon(c.in.data(), static_cast<std::uint32_t>(2 * c.in.size())), 0);
    ReversePolygon(LastItemId());
    EXPECT_EQ(Vertices(LastItemId()), c.out) << c.in.size() << " vertices";
  }
  // Works on the six-sided polygon left by the last case, already reversed, and lowers each index
  // by one.
  OffsetPolygonIndices(LastItemId(), -1);
  EXPECT_EQ(Vertices(LastItemId()), (Poly{2, 1, 0, 5, 4, 3}));
}

TEST_F(Polygons, ReverseAllTurnsEveryFace) {
  int list = ObjectList(BuildCube());
  ReverseAllPolygons(list);
  // Face {0, 1, 3, 2} turns into {3, 1, 0, 2}. The list keeps its order, so the first and the last
  // face are found where they were.
  EXPECT_EQ(Vertices(ListId(list, 0, 0)), (Poly{3, 1, 0, 2}));
  EXPECT_EQ(Vertices(ListId(list, 0, 5)), (Poly{7, 5, 1, 3}));
}

using Points = StoreTest;

TEST_F(Points, GatheringTheLastObjectChangesNothing) {
  BuildCube();
  int last = BuildTriangle(9);
  StoreSnapshot before = SnapshotStore();
  // The triangle's points already end the table, so nothing may be rewritten, not even with equal
  // coordinates in another order.
  GatherObjectPoints(ObjectList(last));
  EXPECT_TRUE(SnapshotStore() == before);
}

TEST_F(Points, GatheringMovesThePointsToTheEndAndRenumbers) {
  int cube = BuildCube();
  int triangle = BuildTriangle(9);
  // The clone uses the cube's list, so a renumbering of that list has to serve both objects.
  int clone = BuildClone(cube);
  Look cubeLook = LookOf(cube), triangleLook = LookOf(triangle);

  GatherObjectPoints(ObjectList(cube));
  EXPECT_EQ(PointCount(), 11);
  // The cube's points 0 to 7 move behind the triangle's, which slide down from 8..10 to 0..2. The
  // cube then starts at 3, and face {0, 1, 3, 2} reads {3, 4, 6, 5}.
  EXPECT_EQ(ListFirstPoint(ObjectList(cube)), 3);
  EXPECT_EQ(ListLastPoint(ObjectList(cube)), 10);
  EXPECT_EQ(ListFirstPoint(ObjectList(triangle)), 0);
  EXPECT_EQ(ListLastPoint(ObjectList(triangle)), 2);
  EXPECT_EQ(Vertices(ListId(ObjectList(cube), 0, 0)), (Poly{3, 4, 6, 5}));
  EXPECT_TRUE(LookOf(cube) == cubeLook);
  EXPECT_TRUE(LookOf(clone) == cubeLook);
  EXPECT_TRUE(LookOf(triangle) == triangleLook);
  // The scene list is a list item too, but has no point range to shift, so the pass over the lists
  // must leave it alone.
  EXPECT_EQ(ItemSize(kSceneListId), 12u + 8u * 3) << "the scene list holds no range";
}

TEST_F(Points, PurgeDropsWhatNoPolygonUses) {
  BuildTriangle(1);  // points 0..2 lie below the purge
  // Each point has its own x, so a vertex that ends up on the wrong point shows in the look.
  std::vector<Vec3> pts = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
  int object = BuildObject(pts, {{0, 2, 3}, {3, 5, 0}}, "Sparse");  // points 4 and 7 are unused
  int list = ObjectList(object);
  Look look = LookOf(object);

  // The second argument is the first index that may be purged; points below it are kept, used or
  // not.
  PurgeUnusedPoints(list, 3);
  EXPECT_EQ(PointCount(), 7);
  EXPECT_EQ(ListFirstPoint(list), 3);
  EXPECT_EQ(ListLastPoint(list), 6);
  // In the table the polygons were {3, 5, 6} and {6, 8, 3}. Without points 4 and 7, indices 5 and
  // 6 drop by one and 8 by two.
  EXPECT_EQ(Vertices(ListId(list, 0, 0)), (Poly{3, 4, 5}));
  EXPECT_EQ(Vertices(ListId(list, 0, 1)), (Poly{5, 6, 3}));
  EXPECT_TRUE(LookOf(object) == look);
}

using Deleting = StoreTest;

TEST_F(Deleting, CloneSharesGeometryUntilTheLastGoes) {
  int cube = BuildCube();
  int triangle = BuildTriangle(9);
  int clone = BuildClone(cube);
  int list = ObjectList(cube);
  Look triangleLook = LookOf(triangle);

  // The clone still uses the list, so just the two records of the cube are marked and it leaves
  // the scene list; title, polygons and points stay.
  DeleteObjectItems(cube);
  EXPECT_EQ(KindByte(cube), kDeletedByte);
  EXPECT_EQ(KindByte(cube - 1), kDeletedByte);
  EXPECT_EQ(KindOf(list), kPolygonList);
  EXPECT_EQ(KindOf(list - 1), kText);
  for (std::int16_t p : Ordering(list, 0)) EXPECT_EQ(KindByte(p), 0);
  EXPECT_EQ(PointCount(), 11);
  EXPECT_EQ(SceneObjects(), (std::vector<std::int16_t>{static_cast<std::int16_t>(triangle),
                                                       static_cast<std::int16_t>(clone)}));

  // With the last user gone the geometry goes too. The points are removed at once, 11 - 8 = 3,
  // while the items are only marked, so the ids used below remain valid until CompactStore.
  DeleteObjectItems(clone);
  EXPECT_EQ(PointCount(), 3);
  for (int id : {list - 1, list, clone - 1, clone}) EXPECT_EQ(KindByte(id), kDeletedByte) << id;
  for (std::int16_t p : Ordering(list, 0)) EXPECT_EQ(KindByte(p), kDeletedByte);
  EXPECT_EQ(SceneObjects(), (std::vector<std::int16_t>{static_cast<std::int16_t>(triangle)}));

  CompactStore();
  ASSERT_EQ(SceneObjects().size(), 1u);
  ExpectWholeObject(SceneObjects()[0]);
  EXPECT_TRUE(LookOf(SceneObjects()[0]) == triangleLook);
  // Four scene items, the triangle's polygon, and its title, list and two records.
  EXPECT_EQ(ItemCount(), 4 + 1 + 4);
}

TEST_F(Deleting, CompactionAfterDeletingRenumbersEveryListAndLink) {
  int cube = BuildCube();
  int triangle = BuildTriangle(3);
  int cubeClone = BuildClone(cube);
  int small = BuildCube(20, 500);
  int triangleClone = BuildClone(triangle);
  // The clone's placement is written to its record A, so it has to survive the move of that record
  // to a new id.
  SetRecordTransform(cubeClone - 1, Transform{{10000, 0, 0, 0, 10000, 0, 0, 0, 10000}, {7, 8, 9}, 100});
  // Taken before anything is deleted, as the ids in these variables mean nothing after compaction.
  // The order is that of the scene list, to match `objects` below.
  std::vector<Look> kept = {LookOf(cube), LookOf(cubeClone), LookOf(triangleClone)};

  DeleteObjectItems(triangle);  // its clone keeps the geometry
  DeleteObjectItems(small);     // its points lie between others
  CompactStore();

  std::vector<std::int16_t> objects = SceneObjects();
  ASSERT_EQ(objects.size(), 3u);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(Ordering(kSceneListId, k), objects);
  for (std::int16_t b : objects) ExpectWholeObject(b);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(LookOf(objects[i]) == kept[i]) << i;
  // The cube and its clone must still lead to one and the same list after both links were
  // renumbered.
  EXPECT_EQ(ObjectList(objects[0]), ObjectList(objects[1]));
  EXPECT_EQ(RecordTransform(objects[1] - 1).t[0], 7) << "the clone keeps its own placement";
  EXPECT_EQ(PointCount(), 11);
  SceneStats s = SceneStatistics();
  EXPECT_EQ(s.objects, 3);
  // The triangle's clone is now the sole user of its geometry and no longer counts as a clone; the
  // cube's still does.
  EXPECT_EQ(s.clones, 1);
  // Shared polygons are counted once: six for the cube and its clone, and one for the triangle.
  EXPECT_EQ(s.polygons, 7);
  for (int id = 0; id <= LastItemId(); ++id) EXPECT_NE(KindByte(id), kDeletedByte) << id;
}

TEST_F(Deleting, StatisticsOfACubeAndItsClone) {
  BuildClone(BuildCube());
  SceneStats s = SceneStatistics();
  EXPECT_EQ(s.objects, 2);
  // Counts the extra users of a list, so a pair makes one clone, although IsClone answers 1 for
  // both of its objects.
  EXPECT_EQ(s.clones, 1);
  EXPECT_EQ(s.points, 8);
  EXPECT_EQ(s.polygons, 6);
}

// Taking objects out and putting them back, with the selection in real footprints.
class Removing : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    cube = BuildCube();
    triangle = BuildTriangle(4);
    // Selection lives in the footprints, so an object needs one before a test can select it.
    CreateFootprint(cube);
    CreateFootprint(triangle);
  }
  void TearDown() override {
    // Footprints exist apart from the store and name its objects by id, so they are cleared before
    // the base class ends the test.
    DestroyAllFootprints();
    StoreTest::TearDown();
  }
  static void Select(std::initializer_list<int> objects) {
    // Clears every footprint first, so the objects named are the whole selection and nothing is
    // left over from an earlier call.
    for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) SetSelected(f, 0);
    for (int b : objects) SetSelected(FindFootprint(b), 1);
  }
  int cube = 0, triangle = 0;
};

TEST_F(Removing, TakeOutThenPutBackBringsTheSelectionBack) {
  Select({cube});
  // Taking out changes the kind of the object's record and nothing else here: no item is deleted
  // or renumbered, so the ids stay usable for putting back.
  TakeOutResult out = TakeOutSelected(false);
  EXPECT_EQ(KindOf(cube), kRemovedObject);
  EXPECT_EQ(KindOf(triangle), kObjectRecord);
  EXPECT_EQ(SceneObjects().size(), 2u) << "a removed object stays in the scene list";
  EXPECT_TRUE(out.removedSelected) << "Replace has something to bring back";
  EXPECT_TRUE(out.changed) << "the footprints are stale";
  EXPECT_FALSE(out.deleted);

  // Returns the ids put back, so that the caller can select them again; a second call finds
  // nothing left to restore.
  EXPECT_EQ(PutBackRemoved(), std::vector<int>{cube});
  EXPECT_EQ(KindOf(cube), kObjectRecord);
  EXPECT_TRUE(PutBackRemoved().empty());
}

TEST_F(Removing, ASecondTakeOutDeletesTheFirstForGood) {
  Select({cube});
  TakeOutSelected(false);
  // Deleting the cube renumbers the triangle, so it must be recognised by its look and not by its
  // id.
  Look triangleLook = LookOf(triangle);
  Select({});

  // Nothing is selected now, so this call takes out nothing new. It first deletes for good what
  // the call before had set aside, which ends the chance to put it back.
  TakeOutResult out = TakeOutSelected(false);
  ASSERT_EQ(SceneObjects().size(), 1u);
  int kept = SceneObjects()[0];
  ExpectWholeObject(kept);
  EXPECT_TRUE(LookOf(kept) == triangleLook);
  EXPECT_EQ(PointCount(), 3);
  EXPECT_FALSE(out.removedSelected);
  EXPECT_TRUE(out.deleted) << "the store was compacted";
  EXPECT_TRUE(out.changed) << "the footprints name the renumbered objects";
}

TEST_F(Removing, TakingOutEverythingLeavesAnEmptyStore) {
  Select({cube, triangle});
  TakeOutSelected(false);
  // The first call only sets both objects aside; it takes the second, with an empty selection, to
  // delete them and bring the store back to its four scene items.
  Select({});
  TakeOutSelected(false);
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_EQ(ItemCount(), 4);
  EXPECT_EQ(PointCount(), 0);
}

TEST_F(Removing, MergeModeTakesOutWhatIsNotSelected) {
  int loose = BuildTriangle(8);  // drawn never, so without a footprint
  Select({cube});
  // With true the choice is turned round: objects whose footprint is unselected go. An object with
  // no footprint is neither selected nor unselected and stays.
  TakeOutResult out = TakeOutSelected(true);
  EXPECT_EQ(KindOf(cube), kObjectRecord);
  EXPECT_EQ(KindOf(triangle), kRemovedObject);
  EXPECT_EQ(KindOf(loose), kObjectRecord);
  // The triangle was taken out without having been selected, so there is no selection to bring
  // back, though it can still be put back.
  EXPECT_FALSE(out.removedSelected);
  EXPECT_TRUE(out.changed);

  EXPECT_EQ(PutBackRemoved(), std::vector<int>{triangle});
  EXPECT_EQ(KindOf(triangle), kObjectRecord);
}

TEST_F(Removing, DeleteIfEmptyTakesOutANullMerge) {
  const int list = ObjectList(triangle);
  // A centre no computation on this triangle would give, so a refresh is sure to show.
  const Vec3 stale{999, 999, 999};
  SetListCentre(list, stale);
  SetRecordCentre(triangle, stale);
  // An object that still has polygons is kept and the answer is false, but both its centres are
  // computed again.
  EXPECT_FALSE(DeleteIfEmpty(triangle));
  EXPECT_EQ(ListCentre(list), ObjectCentre(list)) << "the centres are refreshed";
  EXPECT_NE(RecordCentre(triangle), stale);
  EXPECT_TRUE(Recorded().status[kStatusLine].empty());

  // Empties the list by hand: the count goes to 0, and the 8 bytes cut off are the one id in its
  // four orderings.
  SetItemWord(list, kListCount, 0);
  ResizeItem(-8, list);
  EXPECT_TRUE(DeleteIfEmpty(triangle));
  EXPECT_EQ(Recorded().status[kStatusLine], (std::vector<std::string>{"Null Merge"}));
  // The cube lies below the deleted items, so compaction leaves its id unchanged.
  ASSERT_EQ(SceneObjects(), (std::vector<std::int16_t>{static_cast<std::int16_t>(cube)}));
  // Four scene items, the cube's six polygons, its title, list and two records, and the triangle's
  // polygon. That one is no longer in any list, so deleting the object does not reach it.
  EXPECT_EQ(ItemCount(), 4 + 6 + 4 + 1) << "compacted; the orphaned polygon stays";
}

}  // namespace
}  // namespace volmar
