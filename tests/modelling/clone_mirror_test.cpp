// Clone and Mirror Object: the shared or own geometry of the copies, their placement, the
// selection afterwards, reflection per view and outward faces.
#include "modelling/clone_mirror.h"

#include <gtest/gtest.h>

#include <vector>

#include "modelling_fixture.h"
#include "render/visibility.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

using Cloning = ModellingTest;
using Mirroring = ModellingTest;

// The list is looked up on each call, so once a command has given an object a list of its own, the
// points read here are the new ones. Both ends of the point range are included.
std::vector<Vec3> PointsOf(int objectId) {
  int list = ObjectList(objectId);
  std::vector<Vec3> points;
  for (int i = ListFirstPoint(list); i <= ListLastPoint(list); ++i) points.push_back(GetModelPoint(static_cast<std::uint16_t>(i)));
  return points;
}

// Mirror Object on the selection; its result (how many copies stayed unreflected is the
// shell's to tell).
int Mirror() {
  int unmirrored = 0;
  return MirrorSelected(unmirrored);
}

// The objects selected now, newest first.
std::vector<int> SelectedObjects() {
  std::vector<int> ids;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f))
    if (IsSelected(f)) ids.push_back(FootprintObject(f));
  return ids;
}

// +1 when every polygon's winding normal points away from the object's centre, -1 when every
// one points toward it, 0 when they disagree.
int Winding(int objectId) {
  int list = ObjectList(objectId);
  Vec3 c = ObjectCentre(list);
  int sign = 0;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    auto vertex = [&](std::uint32_t v) { return GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, v))); };
    Vec3 n = FacingNormal(vertex(0), vertex(1), vertex(2));
    Vec3 m = PolygonCentre(polygon);
    std::int32_t d = 0;
    // Dot product of the polygon's normal with the way from the object's centre to the polygon's
    // centre: positive means the face is turned outward.
    for (int k = 0; k < 3; ++k) d += std::int32_t{n[k]} * (m[k] - c[k]);
    // A product of exactly zero counts as inward.
    int s = d > 0 ? 1 : -1;
    // Zero means no polygon has been seen yet, so an empty list also returns 0.
    if (sign == 0) sign = s;
    else if (s != sign) return 0;
  }
  return sign;
}

TEST_F(Cloning, ClonesShareTheListAndTakeOverTheSelection) {
  int first = AddCube(100, 0, 0);
  int second = AddCube(0, 300, 0);
  Select(first);
  Select(second);
  ASSERT_EQ(CloneSelected(), 0);

  // Footprints are walked newest first, so the second cube is cloned before the first. Each clone
  // appends two records, its record A and then itself: if the last item is 20, the clones are 18
  // and 20 and their records A are 17 and 19.
  const struct { int source; int clone; } pairs[] = {{second, LastItemId() - 2}, {first, LastItemId()}};
  for (const auto& p : pairs) {
    ASSERT_EQ(KindOf(p.clone), kObjectRecord);
    EXPECT_EQ(RecordLink(p.clone), p.clone - 1);  // its own record A
    EXPECT_EQ(ObjectList(p.clone), ObjectList(p.source));
    EXPECT_TRUE(Selected(p.clone));
    EXPECT_FALSE(Selected(p.source));
    // The offset is committed: the clone keeps it through Undo.
    Transform expected;
    Compose(RecordTransform(ObjectRecordA(p.source)), Moved(2, 2, 2), expected);
    EXPECT_EQ(RecordTransform(ObjectRecordA(p.clone)), expected);
    EXPECT_TRUE(IsIdentity(RecordTransform(p.clone)));
    Vec3 a = RecordCentre(p.source), b = RecordCentre(p.clone);
    EXPECT_EQ(b.x - a.x, 2);
    EXPECT_EQ(b.y - a.y, 2);
    EXPECT_EQ(b.z - a.z, 2);
  }
  SceneStats s = SceneStatistics();
  EXPECT_EQ(s.objects, 4);
  EXPECT_EQ(s.clones, 2);
  // Two cubes of 6 polygons and 8 points each; the clones add objects but no geometry.
  EXPECT_EQ(s.polygons, 12);
  EXPECT_EQ(s.points, 16);
  // One invalidation serves the whole command, however many objects were cloned.
  EXPECT_EQ(Recorded().invalidations, std::vector<bool>{true});
}

TEST_F(Cloning, MakeCloneCopiesRecordAAndLeavesTheOffsetPending) {
  int cube = AddCube(500, -400, 30);
  int clone = MakeClone(cube);
  ASSERT_EQ(clone, LastItemId());
  EXPECT_EQ(RecordTransform(ObjectRecordA(clone)), RecordTransform(ObjectRecordA(cube)));
  // Here the offset still sits in the clone's own record, while CloneSelected ends with it
  // composed into record A and the own record back at identity.
  EXPECT_EQ(RecordTransform(clone), Moved(2, 2, 2));
  EXPECT_TRUE(Selected(clone));
  EXPECT_EQ(IsClone(clone), 1);
  SceneStats s = SceneStatistics();
  EXPECT_EQ(s.objects, 2);
  EXPECT_EQ(s.clones, 1);
  EXPECT_EQ(s.points, 8);
  EXPECT_EQ(s.polygons, 6);
}

TEST_F(Cloning, APendingDragMovesTheClones) {
  int cube = AddCube();
  Select(cube);
  Recorded().pendingMove = true;
  ASSERT_EQ(CloneSelected(), 0);
  EXPECT_EQ(Recorded().pendingMovesApplied, 1);
  // With a move pending, that move is applied once and no invalidation is recorded, unlike the
  // plain case above.
  EXPECT_TRUE(Recorded().invalidations.empty());
  EXPECT_TRUE(Selected(LastItemId()));
}

TEST_F(Mirroring, ReflectsAcrossTheViewsHorizontalAxis) {
  // The axis is an index into Vec3: 1 negates y, 2 negates z.
  const struct { int view; int axis; } cases[] = {
      {kViewFront, 1}, {kViewBack, 1}, {kViewTop, 1}, {kViewBottom, 1}, {kViewLeft, 2}, {kViewRight, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    // The footprint chain lives outside the store, so it has to be emptied by hand; otherwise
    // SelectedObjects would still walk footprints of the previous view's objects.
    FootprintState() = {};
    Views().currentView = c.view;
    int wedge = AddWedge(300, 500, -700);
    Select(wedge);
    std::vector<Vec3> before = PointsOf(wedge);
    const int sourceWinding = Winding(wedge);
    // A mixed winding gives 0, and two zeros would let the comparison at the end pass without
    // proving anything.
    ASSERT_NE(sourceWinding, 0);

    ASSERT_EQ(Mirror(), 0);
    ASSERT_EQ(SelectedObjects().size(), 1u);
    int mirror = SelectedObjects().front();
    // The source is baked where it stood, and otherwise untouched.
    std::vector<Vec3> source = PointsOf(wedge);
    ASSERT_EQ(source.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(source[i].x, before[i].x + 300);
      EXPECT_EQ(source[i].y, before[i].y + 500);
      EXPECT_EQ(source[i].z, before[i].z - 700);
    }
    // The mirror needs its own list: negating shared points would reflect the source as well.
    ASSERT_NE(ObjectList(mirror), ObjectList(wedge));
    EXPECT_EQ(IsClone(mirror), 0);
    std::vector<Vec3> mirrored = PointsOf(mirror);
    ASSERT_EQ(mirrored.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      // The offset comes before the reflection: a y of 500 becomes 502 and then -502, whereas
      // reflecting first would give -498.
      Vec3 expected{Cut16(source[i].x + 2), Cut16(source[i].y + 2), Cut16(source[i].z + 2)};
      expected[c.axis] = Cut16(-expected[c.axis]);
      EXPECT_EQ(mirrored[i].x, expected.x) << i;
      EXPECT_EQ(mirrored[i].y, expected.y) << i;
      EXPECT_EQ(mirrored[i].z, expected.z) << i;
    }
    EXPECT_TRUE(IsIdentity(RecordTransform(ObjectRecordA(mirror))));
    EXPECT_TRUE(IsIdentity(RecordTransform(mirror)));
    // Reflection reverses the sense in which vertices run, so the sign survives only if the vertex
    // order of the polygons is reversed too.
    EXPECT_EQ(Winding(mirror), sourceWinding);  // still facing outward
    EXPECT_FALSE(Selected(wedge));
    EXPECT_EQ(SceneStatistics().clones, 0);
  }
}

TEST_F(Mirroring, IgnoredInTheCameraView) {
  Views().currentView = kViewCamera;
  int cube = AddCube(100, 0, 0);
  Select(cube);
  StoreSnapshot before = SnapshotStore();
  // The result is 0 although nothing is done, so success alone does not tell that a copy exists;
  // the unchanged store and selection do.
  EXPECT_EQ(Mirror(), 0);
  EXPECT_TRUE(SnapshotStore() == before);
  EXPECT_TRUE(Selected(cube));
}

TEST_F(Mirroring, MirroringACloneLeavesItsSourceAlone) {
  int source = AddCube(0, 1000, 0);
  int clone = MakeClone(source);
  // MakeClone leaves its offset pending, so it is committed before the clone is mirrored.
  CommitPendingTransforms();
  Select(clone);
  std::vector<Vec3> sourcePoints = PointsOf(source);
  ASSERT_EQ(Mirror(), 0);
  ASSERT_EQ(SelectedObjects().size(), 1u);
  int mirror = SelectedObjects().front();
  std::vector<Vec3> after = PointsOf(source);
  ASSERT_EQ(after.size(), sourcePoints.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], sourcePoints[i]);
  // The source keeps its placement in record A, so its points were not baked, unlike those of a
  // mirrored object that shares no list.
  EXPECT_EQ(RecordTransform(ObjectRecordA(source)), Moved(0, 1000, 0));
  EXPECT_NE(ObjectList(mirror), ObjectList(clone));
  EXPECT_NE(ObjectList(clone), ObjectList(source));  // homing the clone gave it points of its own
  // The clone stood at y 1002 (+-2000), the copy 2 further; its mirror image spans -3004 .. 996.
  Vec3 lo, hi;
  ObjectBounds(ObjectList(mirror), lo, hi);
  // The copy spans -996 to 3004 in y; negating swaps the ends, so the old upper end gives the
  // lower bound.
  EXPECT_EQ(lo.y, -3004);
  EXPECT_EQ(hi.y, 996);
}

}  // namespace
}  // namespace volmar
