// Align and center: the offsets per view and on one axis, centring the selection and the
// group's outline.
#include "modelling/align.h"

#include <gtest/gtest.h>

#include <vector>

#include "modelling_fixture.h"
#include "platform/recording_surface.h"

namespace volmar {
namespace {

using Aligning = ModellingTest;
using Centring = ModellingTest;

// Builds cubes in the store, selects some of them and checks the moves that aligning and centring
// give. MakeAlignGroup needs a selection: it turns that into the stationary group, deselects it,
// draws its outline and swaps the enabling of commands 707 and 708. Cancelling the group, directly
// or through CenterSelection, undoes this. Moves end up as pending translations in the object
// records, so the tests read transforms, not points.
TEST_F(Aligning, SetAlignGroupDeselectsAndOutlinesTheGroup) {
  int stationary = AddCube();
  Select(stationary);
  RecordingSurface surface;
  Recorded().sceneSurface = &surface;
  Recorded().sceneClient = {0, 0, 1200, 1200};
  MakeAlignGroup();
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
  // A quadrant has half the scale in both directions: the outline shrinks from 125 by 150 to 62 by
  // 75.
  EXPECT_EQ(q, (Rect{819, 337, 881, 262}));

  surface.ClearCalls();
  Recorded().menuEnables.clear();
  CancelAlignGroup();
  EXPECT_FALSE(Alignment().groupSet);
  ASSERT_EQ(surface.Calls().size(), 1u);
  // The copy pen draws the outline, and cancelling issues one more call with the inverting pen.
  EXPECT_EQ(surface.Calls()[0].rop, RasterOp::NotXorPen);
  EXPECT_EQ(Recorded().menuEnables, (std::vector<std::pair<int, bool>>{{707, true}, {708, false}}));
  CancelAlignGroup();  // nothing left to cancel
  EXPECT_EQ(surface.Calls().size(), 1u);
}

TEST_F(Aligning, SetAlignGroupWithNothingSelectedDoesNothing) {
  AddCube();
  MakeAlignGroup();
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_TRUE(Recorded().menuEnables.empty());
}

TEST_F(Aligning, OffsetsOnOneAxis) {
  int s = AddCube();             // -2000 .. 2000
  int m = AddCube(0, 0, 10000);  // z 8000 .. 12000
  ObjectIdList stationary, mobile;
  ASSERT_EQ(CreateObjectList(stationary, 4), 0);
  ASSERT_EQ(CreateObjectList(mobile, 4), 0);
  AppendToObjectList(stationary, s);
  AppendToObjectList(mobile, m);
  // Codes 0, 1 and 2 pick the low edge, the centre and the high edge. The stationary edges count 2
  // units further out, at -2002 and 2002: low to low is -2002 - 8000 = -10002, and high to low is
  // 2002 - 8000 = -5998. Centres are not widened.
  const struct { int s, m; std::int16_t offset; bool out; } cases[] = {
      {0, 0, -10002, false}, {0, 2, -14002, false}, {1, 1, -10000, false},
      {2, 0, -5998, false},  {2, 2, -9998, false},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected value, so a call that failed to set it would
    // be noticed.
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
    // Transforms from the previous round would add to the new ones, so each round starts with a
    // new store and cleared footprints.
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    FootprintState() = {};
    Views().currentView = c.view;
    int a = AddCube();
    int b = AddCube(5000, 7000, 3000);
    // If this cube counted, x would reach 11000 and the middle would be 4500. The expected 2500
    // comes from -2000 and 7000 alone.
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
  MakeAlignGroup();
  Select(mobile);
  // The stationary cube was deselected by MakeAlignGroup, so the mobile one is centred alone and
  // moves by -100. With both selected the middle would be at 50.
  CenterSelection(false);
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_EQ(RecordTransform(mobile), Moved(-100, 0, 0));
}

}  // namespace
}  // namespace volmar
