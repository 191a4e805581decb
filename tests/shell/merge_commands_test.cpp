// The Merge menu's commands: entering and cancelling merge mode, the roles and their marks,
// Execute Merge and Emboss with their status texts, the null merge and the failure message.
#include "shell/modelling_dialogs.h"

#include <gtest/gtest.h>

#include "modelling/merge.h"
#include "modelling/merge_fixture.h"
#include "platform/keys.h"
#include "platform/recording_surface.h"
#include "platform/region.h"
#include "store/footprint.h"

namespace volmar {
namespace {

using MergeCommands = MergeTest;

constexpr double kCube = 4000.0 * 4000 * 4000;  // a cube's volume, corners at +-2000

int SceneObjects() { return ListCount(kSceneListId); }

// Two overlapping cubes selected, merge mode entered, a third cube hidden.
struct MergeScene {
  int a, b, other;
};
MergeScene EnterWithTwo() {
  MergeScene s;
  s.other = MergeTest::Box(2000, -8000, 0, 0);
  s.a = MergeTest::Box(2000, 0, 0, 0);
  s.b = MergeTest::Box(2000, 1000, 1000, 1000);
  MergeTest::Select(s.a);
  MergeTest::Select(s.b);
  EnterOrCancelMerge();
  return s;
}

TEST_F(MergeCommands, EnteringHidesTheOthersAndCancellingBringsThemBack) {
  MergeScene s = EnterWithTwo();
  EXPECT_TRUE(MergeMenu().mode);
  EXPECT_EQ(KindOf(s.other), kRemovedObject);
  EXPECT_EQ(KindOf(s.a), kObjectRecord);
  EXPECT_FALSE(Selected(s.a));
  EnterOrCancelMerge();
  EXPECT_FALSE(MergeMenu().mode);
  EXPECT_EQ(KindOf(s.other), kObjectRecord);
}

TEST_F(MergeCommands, RolesFlipTheEmbossParityOnlyWhenTheyChange) {
  MergeScene s = EnterWithTwo();
  Select(s.b);
  SetMergeRole(false);
  EXPECT_TRUE(MergeMenu().embossParity);
  SetMergeRole(false);
  EXPECT_TRUE(MergeMenu().embossParity);
  EXPECT_EQ(GetMatter(FindFootprint(s.b)), 0);
  Select(s.a);
  SetMergeRole(false);  // both anti-matter now
  EXPECT_FALSE(MergeMenu().embossParity);
  EnterOrCancelMerge();
  EXPECT_EQ(GetMatter(FindFootprint(s.b)), 1);
  EXPECT_FALSE(MergeMenu().embossParity);
}

RecordingSurface g_surface;

TEST_F(MergeCommands, RolesAreMarkedInTheAxisViewsShown) {
  MergeScene s = EnterWithTwo();
  for (int family : {kViewFront, kViewTop, kViewLeft}) {
    Rect r{10, 10, 50, 50};
    StoreFootprintView(s.b, 0, CreateRegionHandle(Region(r)), r, family);
  }
  Recorded().sceneSurface = &g_surface;
  Recorded().sceneClient = {0, 0, 1200, 1200};
  Select(s.b);
  struct Case {
    bool fourViews, matter;
    std::size_t marks;
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, true, 3}}) {
    Layout().oneView = !c.fourViews;
    g_surface.ClearCalls();
    SetMergeRole(c.matter);
    std::vector<DrawCall> fills, frames;
    for (const DrawCall& d : g_surface.Calls()) {
      if (d.kind == CallKind::FillRegion) fills.push_back(d);
      if (d.kind == CallKind::FrameRegion) frames.push_back(d);
    }
    ASSERT_EQ(fills.size(), c.marks);
    ASSERT_EQ(frames.size(), c.marks);
    EXPECT_EQ(fills[0].fill.colour, c.matter ? kBlack : kWhite);
    EXPECT_EQ(frames[0].fill.colour, c.matter ? kWhite : kBlack);
  }
}

TEST_F(MergeCommands, ExecuteReplacesTheTwoBySelectedResultAndLeavesMergeMode) {
  MergeScene s = EnterWithTwo();
  ASSERT_EQ(FixObject(s.a), 0);  // a fixed object takes part unfixed
  ASSERT_EQ(KindOf(ObjectList(s.a)), kFixedPolygonList);
  Select(s.b);
  SetMergeRole(false);
  ExecuteMerge(false);
  EXPECT_TRUE(Said(Recorded().status[kStatusRight], "Subtraction Merge"));
  EXPECT_FALSE(MergeMenu().mode);
  EXPECT_EQ(SceneObjects(), 2);
  int result = -1;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f))
    if (IsSelected(f)) result = FootprintObject(f);
  ASSERT_GE(result, 0);
  EXPECT_EQ(KindOf(result), kObjectRecord);
  std::vector<Face> faces = Faces(result);
  EXPECT_TRUE(Closed(faces));
  EXPECT_DOUBLE_EQ(std::abs(Volume(faces)), kCube - 27e9);
  EXPECT_EQ(KindOf(s.other), kObjectRecord);  // the hidden cube is back
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(MergeCommands, StatusTextsFollowTheRolesAndCtrl) {
  struct Case {
    bool antiA, antiB, emboss, ctrl;
    const char* text;
  };
  for (const Case& c : {Case{false, false, false, false, "Union Merge"}, Case{true, true, false, false, "Intersection"},
                        Case{false, true, true, false, "Emboss"}, Case{true, false, true, true, "Ctrl-Emboss"}}) {
    DestroyStore();
    ResetMemory();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    MergeMenu() = MergeSession{};
    SetKeyDown(kKeyControl, c.ctrl);
    MergeScene s = EnterWithTwo();
    Select(s.a, c.antiA);
    Select(s.b, c.antiB);
    SetMergeRole(false);
    ExecuteMerge(c.emboss);
    EXPECT_TRUE(Said(Recorded().status[kStatusRight], c.text)) << c.text;
    EXPECT_EQ(SceneObjects(), 2) << c.text;
  }
}

TEST_F(MergeCommands, IntersectionOfObjectsApartIsANullMerge) {
  MergeScene s = EnterWithTwo();
  Place(s.b, 9000, 0, 0);
  Select(s.a);
  Select(s.b);
  SetMergeRole(false);
  ExecuteMerge(false);
  EXPECT_TRUE(Said(Recorded().status[kStatusLine], "Null Merge"));
  EXPECT_EQ(SceneObjects(), 1);  // only the cube that was hidden
  EXPECT_EQ(FootprintState().count, 1);
}

TEST_F(MergeCommands, AFailedMergeSaysSoAndKeepsBothObjects) {
  MergeScene s = EnterWithTwo();
  (void)s;
  SetMemoryCeiling(MemoryInUse() + 200);
  ExecuteMerge(false);
  SetMemoryCeiling(0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Couldn't Complete Merge");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Merge Error");
  EXPECT_EQ(SceneObjects(), 3);
  EXPECT_FALSE(MergeMenu().mode);
}

}  // namespace
}  // namespace volmar
