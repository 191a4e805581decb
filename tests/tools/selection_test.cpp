// Picking, clicking, Shift-clicking, the rubber band, the inverted marks and moving the
// selection by dragging, in one view and across the four views.
#include <gtest/gtest.h>

#include "tools_fixture.h"

namespace volmar {
namespace {

class SelectionTest : public ToolsTest {
 protected:
  Colour At(Point logical) { return Scene().GetPixel(logical.x, 1200 - logical.y); }
  static Colour Inverted(Colour c) { return Rgb(255 - RedOf(c), 255 - GreenOf(c), 255 - BlueOf(c)); }
};

// In Front the drawing area is (100, 1100) .. (1100, 100): a cube at the origin covers about
// 537 .. 662 in both directions, and 1000 universe units are 31 logical units.

TEST_F(SelectionTest, PickPrefersASelectedObjectBehindAnUnselectedOne) {
  int behind = AddCube(0, 0, 5000);
  int front = AddCube(0, 1000, -5000);
  ShowView(kViewFront);
  EXPECT_EQ(FootprintObject(Pick({600, 600})), front);
  ToggleObject(FindFootprint(behind), false);
  EXPECT_EQ(FootprintObject(Pick({600, 600})), behind);
  EXPECT_EQ(Pick({300, 300}), 0);
}

TEST_F(SelectionTest, ClickingAddsToTheSelectionAndShiftClickTakesOutWithoutAMove) {
  int left = AddCube(0, -6000, 0);
  int right = AddCube(0, 6000, 0);
  ShowView(kViewFront);
  SceneClick({412, 600});
  SceneClick({787, 600});
  EXPECT_TRUE(Selected(left));
  EXPECT_TRUE(Selected(right));
  EXPECT_FALSE(Tool().pendingMove);

  SceneMouse(kLeftButtonDown, {412, 600}, kMouseKeyShift);
  EXPECT_FALSE(Selected(left));
  EXPECT_EQ(Tool().activeTool, kToolNone);  // no move started
  SceneMouse(kMouseMove, {450, 650}, kMouseKeyShift);
  SceneMouse(kLeftButtonUp, {450, 650}, kMouseKeyShift);
  EXPECT_TRUE(Selected(right));
  EXPECT_FALSE(Tool().pendingMove);
  EXPECT_TRUE(IsIdentity(RecordTransform(right)));

  SceneClick({412, 600}, kMouseKeyShift);  // Shift on an unselected one selects it
  EXPECT_TRUE(Selected(left));
}

TEST_F(SelectionTest, MarksAreInvertedAndASecondInversionRestoresThePicture) {
  int cube = AddCube();
  ShowView(kViewFront);
  const QImage before = Scene().Image().copy();
  const Colour face = At({600, 600});
  SceneClick({600, 600});
  ASSERT_TRUE(Selected(cube));
  EXPECT_EQ(At({600, 600}), Inverted(face));
  Paint();  // the mark survives a redraw
  EXPECT_EQ(At({600, 600}), Inverted(face));
  DeselectAll();
  EXPECT_FALSE(Selected(cube));
  EXPECT_TRUE(Scene().Image() == before);
}

TEST_F(SelectionTest, SelectAllWorksInAxisViewsOnly) {
  int a = AddCube(0, -6000, 0), b = AddCube(0, 6000, 0);
  ShowView(kViewFront);
  Views().currentView = kViewCamera;
  SelectAll();
  EXPECT_FALSE(Selected(a));
  Views().currentView = kViewFront;
  SelectAll();
  EXPECT_TRUE(Selected(a));
  EXPECT_TRUE(Selected(b));
}

TEST_F(SelectionTest, CtrlRubberBandSelectsOnlyWhatLiesWhollyInside) {
  int inside = AddCube();
  int across = AddCube(0, 6000, 0);  // about 725 .. 850
  ShowView(kViewFront);
  SceneDrag({500, 500}, {760, 700}, kMouseKeyControl);
  EXPECT_TRUE(Selected(inside));
  EXPECT_FALSE(Selected(across));

  DeselectAll();
  SceneDrag({500, 500}, {760, 700});
  EXPECT_TRUE(Selected(inside));
  EXPECT_TRUE(Selected(across));

  SceneDrag({500, 500}, {700, 700}, kMouseKeyShift);  // Shift takes out what the band meets
  EXPECT_FALSE(Selected(inside));
  EXPECT_TRUE(Selected(across));
}

TEST_F(SelectionTest, ABandLeavesThePictureAsItWas) {
  AddCube();
  ShowView(kViewFront);
  const QImage before = Scene().Image().copy();
  SceneMouse(kLeftButtonDown, {200, 200});
  SceneMouse(kMouseMove, {300, 400});
  SceneMouse(kMouseMove, {1190, 400});  // clamped into the drawing area, short of the cube
  EXPECT_EQ(Tool().bandRect.right, 1099);
  SceneMouse(kLeftButtonUp, {1190, 400});
  EXPECT_TRUE(Scene().Image() == before);
  EXPECT_FALSE(AnySelected());
}

TEST_F(SelectionTest, ADragLeavesAPendingMoveThatAViewChangeDiscards) {
  int cube = AddCube();
  ShowView(kViewFront);
  const QImage before = Scene().Image().copy();
  SceneDrag({600, 600}, {640, 630});
  EXPECT_TRUE(Tool().pendingMove);
  EXPECT_EQ(Tool().my, 40);
  EXPECT_EQ(Tool().mx, 30);
  EXPECT_EQ(GetCapture(), 0u);
  SelectView(kViewTop);
  EXPECT_FALSE(Tool().pendingMove);
  EXPECT_TRUE(IsIdentity(RecordTransform(cube)));
  // Un-marking the outline and the selection gives the plain picture back.
  Views().currentView = kViewFront;
  DeselectAll();
  EXPECT_TRUE(Scene().Image() == before);
}

TEST_F(SelectionTest, UnderVerticalDragTheHorizontalPartStaysZero) {
  Tool().dragMode = kVerticalDrag;
  AddCube();
  ShowView(kViewFront);
  SceneDrag({600, 600}, {640, 630});
  EXPECT_EQ(Tool().my, 0);
  EXPECT_EQ(Tool().mx, 30);
}

TEST_F(SelectionTest, AMoveIsClampedToTheDrawingArea) {
  AddCube();
  ShowView(kViewFront);
  SceneDrag({600, 600}, {1190, 600});
  // The cube's right edge (662) may go as far as the area's right edge (1100).
  EXPECT_NEAR(Tool().my, 1100 - 662, 1);
}

TEST_F(SelectionTest, MovesInTwoQuadrantsAddUpToOnePendingMove) {
  int cube = AddCube();
  Layout().oneView = false;
  for (int& p : Layout().redrawPolicy) p = kPolicyAuto;
  ShowView(kViewFront);
  // The Front quadrant is (600 .. 1100) x (100 .. 600) with the cube around (850, 350); the
  // Top quadrant (600 .. 1100) x (600 .. 1100) with it around (850, 850). Quadrant units are
  // half the full drawing area's: 20 of them move 40.
  SceneDrag({850, 350}, {870, 350});
  ASSERT_TRUE(Tool().pendingMove);
  EXPECT_EQ(Tool().my, 40);

  // Beyond the cube's own outline, but on the moved outline in Top.
  SceneMouse(kLeftButtonDown, {895, 850});
  EXPECT_EQ(Views().currentView, kViewTop);
  EXPECT_EQ(Tool().activeTool, kToolMove);
  SceneMouse(kMouseMove, {895, 865});
  SceneMouse(kLeftButtonUp, {895, 865});
  ASSERT_TRUE(Tool().pendingMove);
  EXPECT_EQ(Tool().mx, 0);
  EXPECT_EQ(Tool().my, 40);
  EXPECT_EQ(Tool().mz, -30);
  EXPECT_TRUE(IsIdentity(RecordTransform(cube)));

  Recorded().invalidations.clear();
  SceneClick({700, 1050});  // empty space applies both at once
  EXPECT_FALSE(Tool().pendingMove);
  Transform expected;
  Translation(expected, 0, 40 * 32000 / 1000, 30 * 32000 / 1000);
  EXPECT_EQ(RecordTransform(cube), expected);
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{true}));
}

TEST_F(SelectionTest, PressingAnotherObjectEndsThePendingMoveUnapplied) {
  int a = AddCube(0, -6000, 0), b = AddCube(0, 6000, 0);
  ShowView(kViewFront);
  SceneDrag({412, 600}, {432, 600});
  ASSERT_TRUE(Tool().pendingMove);
  SceneClick({787, 600});
  EXPECT_FALSE(Tool().pendingMove);
  EXPECT_TRUE(IsIdentity(RecordTransform(a)));
  EXPECT_TRUE(Selected(b));
}

TEST_F(SelectionTest, APressOutsideTheIconsDeselectsAll) {
  int cube = AddCube();
  ShowView(kViewFront);
  SelectAll();
  ViewMouse(kLeftButtonDown, {300, 10});  // the grey top row, no icon
  ViewMouse(kLeftButtonUp, {300, 10});
  EXPECT_FALSE(Selected(cube));
}

TEST_F(SelectionTest, LabelBoxesOfTheOneViewLayoutSwitchViewAndLayout) {
  ShowView(kViewFront);
  SceneClick({25, 800});  // the name box: the family's other member
  EXPECT_EQ(Views().currentView, kViewBack);
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{true}));
  SceneClick({75, 1000});  // the policy box
  EXPECT_EQ(Layout().redrawPolicy[kQuadFrontBack], kPolicyAuto);
  SceneClick({75, 700});  // the zoom box: four views
  EXPECT_FALSE(Layout().oneView);
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace volmar
