// Align and center: the dialog's paired choices, the offsets per view, the out-of-universe
// refusal, centring the selection, the group's outline and running out of list memory.
#include "modelling/align.h"

#include <gtest/gtest.h>

#include <vector>

#include "modelling_fixture.h"
#include "platform/recording_surface.h"

namespace volmar {
namespace {

using Aligning = ModellingTest;
using Centring = ModellingTest;

constexpr std::int16_t kNo = kNoChoice;

TEST_F(Aligning, DialogChoicesComeInPartnerPairs) {
  const struct {
    std::vector<int> clicks;
    int choices[4];
    std::vector<int> checked;
  } cases[] = {
      {{10}, {0, 0, kNo, kNo}, {10, 13}},            // the partner takes the same choice
      {{10, 10}, {kNo, kNo, kNo, kNo}, {}},          // the same button again clears both
      {{10, 15}, {0, 2, kNo, kNo}, {10, 15}},        // a second choice is the group's alone
      {{16, 21, 17}, {kNo, kNo, 1, 2}, {17, 21}},
      {{19, 20, 20}, {kNo, kNo, kNo, kNo}, {}},
      {{11, 20}, {1, 1, 1, 1}, {11, 14, 17, 20}},
  };
  for (const auto& c : cases) {
    std::vector<DialogAction> actions;
    for (int id : c.clicks) actions.push_back(ClickAction(id));
    actions.push_back(ClickAction(kAlignOk));
    QueueDialogScript("ALIGNDLG", actions);
    EXPECT_EQ(DialogBox(*FindDialogTemplate(kAlignDialogNumber), 0, AlignDialogProc), 1);
    for (int g = 0; g < 4; ++g) EXPECT_EQ(Alignment().choice[g], c.choices[g]) << g;
    const ShownDialog& shown = ShownDialogs().back();
    for (int id = 10; id <= 21; ++id) {
      bool expected = std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
      EXPECT_EQ(shown.Control(id)->checked, expected) << id;
    }
  }
  // Every showing starts with nothing chosen; Cancel ends it with false.
  QueueDialogScript("ALIGNDLG", {ClickAction(kAlignCancel)});
  EXPECT_EQ(DialogBox(*FindDialogTemplate(kAlignDialogNumber), 0, AlignDialogProc), 0);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(Alignment().choice[g], kNo);
  EXPECT_TRUE(DialogScriptWentAsPlanned());
}

TEST_F(Aligning, SetAlignGroupDeselectsAndOutlinesTheGroup) {
  int stationary = AddCube();
  Select(stationary);
  RecordingSurface surface;
  Recorded().sceneSurface = &surface;
  Recorded().sceneClient = {0, 0, 1200, 1200};
  SetAlignGroup();
  ASSERT_TRUE(Alignment().groupSet);
  EXPECT_FALSE(Selected(stationary));
  EXPECT_EQ(Recorded().menuEnables, (std::vector<std::pair<int, bool>>{{707, false}, {708, true}}));
  // +-2000 of the universe in a drawing area 100..1100 across and 1200..0 down.
  const Rect expected{537, 675, 662, 525};
  EXPECT_EQ(AlignGroupRect(), expected);
  ASSERT_FALSE(surface.Calls().empty());
  EXPECT_EQ(surface.Calls().back().rect, expected);
  EXPECT_EQ(surface.Calls().back().rop, RasterOp::Copy);

  Layout().oneView = false;  // the Front/Back quadrant is the lower right one
  Rect q = AlignGroupRect();
  EXPECT_EQ(q, (Rect{819, 337, 881, 262}));

  surface.ClearCalls();
  Recorded().menuEnables.clear();
  CancelAlignGroup();
  EXPECT_FALSE(Alignment().groupSet);
  ASSERT_EQ(surface.Calls().size(), 1u);
  EXPECT_EQ(surface.Calls()[0].rop, RasterOp::NotXorPen);
  EXPECT_EQ(Recorded().menuEnables, (std::vector<std::pair<int, bool>>{{707, true}, {708, false}}));
  CancelAlignGroup();  // nothing left to cancel
  EXPECT_EQ(surface.Calls().size(), 1u);
}

TEST_F(Aligning, SetAlignGroupWithNothingSelectedDoesNothing) {
  AddCube();
  SetAlignGroup();
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_TRUE(Recorded().menuEnables.empty());
}

TEST_F(Aligning, MovesTheMobileGroupAsTheViewShowsIt) {
  // The stationary cube spans +-2000; the mobile one x 3000..7000, y 5000..9000, z 1000..5000.
  const struct {
    int view;
    std::vector<int> clicks;
    Transform move;
  } cases[] = {
      {kViewFront, {16}, Moved(0, -7002, 0)},              // left edges, two units apart
      {kViewFront, {11}, Moved(-5000, 0, 0)},              // only a vertical move
      {kViewFront, {11, 17}, Moved(-5000, -7000, 0)},      // centre on centre
      {kViewFront, {12, 13}, Moved(-998, 0, 0)},           // below the stationary cube
      {kViewCamera, {17}, Moved(0, -7000, 0)},             // the camera uses the front's axes
      {kViewBack, {16}, Moved(0, -6998, 0)},               // screen left is world +y
      {kViewTop, {11}, Moved(0, 0, -3000)},                // vertical is along z
      {kViewTop, {10}, Moved(0, 0, -2998)},                // screen top is world +z
      {kViewBottom, {10}, Moved(0, 0, -3002)},
      {kViewLeft, {16}, Moved(0, 0, -2998)},
      {kViewRight, {16, 11}, Moved(-5000, 0, -3002)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    ResetAlignment();
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    Views().currentView = c.view;
    int stationary = AddCube();
    int mobile = AddCube(5000, 7000, 3000);
    Select(stationary);
    SetAlignGroup();
    Select(mobile);
    std::vector<DialogAction> actions;
    for (int id : c.clicks) actions.push_back(ClickAction(id));
    actions.push_back(ClickAction(kAlignOk));
    QueueDialogScript("ALIGNDLG", actions);
    Recorded().invalidations.clear();
    DoAlign();
    EXPECT_EQ(RecordTransform(mobile), c.move);
    EXPECT_TRUE(IsIdentity(RecordTransform(stationary)));
    EXPECT_FALSE(Alignment().groupSet);
    EXPECT_EQ(Recorded().invalidations, std::vector<bool>{true});
  }
  EXPECT_TRUE(DialogScriptWentAsPlanned());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(Aligning, CancelEndsTheGroupWithoutMoving) {
  int stationary = AddCube();
  int mobile = AddCube(5000, 0, 0);
  Select(stationary);
  SetAlignGroup();
  Select(mobile);
  QueueDialogScript("ALIGNDLG", {ClickAction(10), ClickAction(kAlignCancel)});
  DoAlign();
  EXPECT_TRUE(IsIdentity(RecordTransform(mobile)));
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_EQ(Alignment().stationary.handle, 0u);
}

TEST_F(Aligning, OutOfUniverseKeepsTheGroup) {
  int stationary = AddCube(0, 14000, 0);  // y 12000..16000
  int mobile = AddCube();
  Select(stationary);
  SetAlignGroup();
  Select(mobile);
  QueueDialogScript("ALIGNDLG", {ClickAction(18), ClickAction(kAlignOk)});  // right of the right edge
  DoAlign();
  EXPECT_TRUE(IsIdentity(RecordTransform(mobile)));
  EXPECT_TRUE(Alignment().groupSet);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Align would move object out of universe");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Align Error");
  EXPECT_EQ(ShownMessageBoxes()[0].flags & kMbIconMask, unsigned{kMbIconExclamation});
  EXPECT_EQ(MessageBoxScript().beeps, 1);

  // Other choices can be tried on the same group.
  QueueDialogScript("ALIGNDLG", {ClickAction(16), ClickAction(kAlignOk)});
  DoAlign();
  EXPECT_EQ(RecordTransform(mobile), Moved(0, 13998, 0));
  EXPECT_FALSE(Alignment().groupSet);
}

TEST_F(Aligning, DoAlignWithNothingSelectedOnlyBeeps) {
  int stationary = AddCube();
  Select(stationary);
  SetAlignGroup();
  DoAlign();
  EXPECT_EQ(MessageBoxScript().beeps, 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_TRUE(ShownDialogs().empty());
  EXPECT_TRUE(Alignment().groupSet);
}

TEST_F(Aligning, OffsetsOnOneAxis) {
  int s = AddCube();             // -2000 .. 2000
  int m = AddCube(0, 0, 10000);  // z 8000 .. 12000
  ObjectIdList stationary, mobile;
  ASSERT_EQ(CreateObjectList(stationary, 4), 0);
  ASSERT_EQ(CreateObjectList(mobile, 4), 0);
  AppendToObjectList(stationary, s);
  AppendToObjectList(mobile, m);
  const struct { int s, m; std::int16_t offset; bool out; } cases[] = {
      {0, 0, -10002, false}, {0, 2, -14002, false}, {1, 1, -10000, false},
      {2, 0, -5998, false},  {2, 2, -9998, false},
  };
  for (const auto& c : cases) {
    bool out = true;
    EXPECT_EQ(AlignOffset(2, stationary, c.s, mobile, c.m, out), c.offset);
    EXPECT_EQ(out, c.out);
  }
  bool out = false;
  AlignOffset(2, mobile, 2, stationary, 0, out);  // 12002 + 4000 passes 16000
  EXPECT_TRUE(out);
  FreeObjectList(stationary);
  FreeObjectList(mobile);
}

TEST_F(Aligning, ListMemoryFailureGivesTheMessage) {
  int cube = AddCube();
  Select(cube);
  FailAllocationAfter(0);
  SetAlignGroup();
  FailAllocationAfter(-1);
  EXPECT_FALSE(Alignment().groupSet);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Could not do Alignment");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Memory Error");
  EXPECT_EQ(MessageBoxScript().beeps, 1);

  FailAllocationAfter(0);
  CenterSelection(true);
  FailAllocationAfter(-1);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "Could not do Centering");
  EXPECT_TRUE(IsIdentity(RecordTransform(cube)));
}

TEST_F(Centring, CentresTheSelectionAsTheViewShowsIt) {
  // The two cubes together: x -2000..7000, y -2000..9000, z -2000..5000.
  const struct { int view; bool horizontal; Transform move; } cases[] = {
      {kViewFront, false, Moved(-2500, 0, 0)},
      {kViewFront, true, Moved(0, -3500, 0)},
      {kViewCamera, true, Moved(0, -3500, 0)},
      {kViewBack, true, Moved(0, -3500, 0)},
      {kViewTop, false, Moved(0, 0, -1500)},
      {kViewBottom, false, Moved(0, 0, -1500)},
      {kViewLeft, true, Moved(0, 0, -1500)},
      {kViewRight, true, Moved(0, 0, -1500)},
      {kViewLeft, false, Moved(-2500, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    Views().currentView = c.view;
    int a = AddCube();
    int b = AddCube(5000, 7000, 3000);
    int unselected = AddCube(9000, 9000, 9000);
    Select(a);
    Select(b);
    CenterSelection(c.horizontal);
    EXPECT_EQ(RecordTransform(a), c.move);
    EXPECT_EQ(RecordTransform(b), c.move);
    EXPECT_TRUE(IsIdentity(RecordTransform(unselected)));
    // The record centres follow the pending move.
    Vec3 centre = RecordCentre(b);
    EXPECT_EQ(centre.x, 5000 + c.move.t[0]);
    EXPECT_EQ(centre.y, 7000 + c.move.t[1]);
    EXPECT_EQ(centre.z, 3000 + c.move.t[2]);
  }
}

TEST_F(Centring, CancelsTheAlignGroup) {
  int stationary = AddCube();
  int mobile = AddCube(100, 0, 0);
  Select(stationary);
  SetAlignGroup();
  Select(mobile);
  CenterVertical();
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_EQ(RecordTransform(mobile), Moved(-100, 0, 0));
}

}  // namespace
}  // namespace volmar
