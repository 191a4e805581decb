// The view window's icons, the icon tools' values and results, sliders, pan and Home.
#include <gtest/gtest.h>

#include "render/lighting.h"
#include "resources/icons.h"
#include "tools_fixture.h"

namespace volmar {
namespace {

using IconToolsTest = ToolsTest;

TEST_F(IconToolsTest, IconRectanglesFollowTheMetrics) {
  const ViewWindowGeometry& g = ViewWindow();
  // Both spans are 1202 pixels (1269 - 67 and 1235 - 33). The tool values are measured along them,
  // so a change here shifts the positions and results in the tests below.
  EXPECT_EQ(g.xl, 67);
  EXPECT_EQ(g.xr, 1269);
  EXPECT_EQ(g.yt, 33);
  EXPECT_EQ(g.yb, 1235);
  // Corner icons touch the frame from outside: this one ends at x 67 (xl) and y 33 (yt), while the
  // one in the right column starts at x 1269 (xr).
  EXPECT_EQ(IconToolRect(kToolRevolve), (Rect{35, 1, 67, 33}));       // top, left column
  EXPECT_EQ(IconToolRect(kToolRedraw), (Rect{1269, 1, 1301, 33}));    // top, right column
  EXPECT_EQ(IconToolRect(kToolSize), (Rect{35, 1235, 67, 1267}));     // bottom, left column
  EXPECT_EQ(IconToolRect(kToolStHoriz), (Rect{35, 618, 67, 650}));    // left column, above middle
  EXPECT_EQ(IconToolRect(kToolRotRight), (Rect{35, 666, 67, 698}));   // left column, below middle
  EXPECT_EQ(IconToolRect(kToolStVert), (Rect{636, 1, 668, 33}));      // top, left of centre
  EXPECT_EQ(IconToolRect(kToolRotUp), (Rect{700, 1235, 732, 1267}));  // bottom, right of centre
  EXPECT_EQ(g.leftStrip, (Rect{0, 0, 33, kH}));
  EXPECT_EQ(g.rightStrip, (Rect{1303, 0, kW, kH}));
  EXPECT_EQ(g.statusLine, (Rect{83, 1238, 620, 1264}));
  // The two status fields share the edge at x 115, so the number and its unit neither overlap nor
  // leave a gap.
  EXPECT_EQ(g.statusLeft.right, 83 + 32);
  EXPECT_EQ(g.statusRight.left, 83 + 32);
  // (40, 630) lies within 35..67 by 618..650, the rectangle checked above. (300, 300) is inside
  // the scene area, where no icon may be hit.
  ASSERT_NE(IconToolAt({40, 630}), nullptr);
  EXPECT_EQ(IconToolAt({40, 630})->tool, kToolStHoriz);
  EXPECT_EQ(IconToolAt({300, 300}), nullptr);
}

TEST_F(IconToolsTest, PaintingTheStripsDrawsIconsBandsAndFrame) {
  // The cast holds because the fixture installs MakeRaster as the surface factory before it
  // creates the window. Reading pixels back depends on it.
  RasterSurface& s = static_cast<RasterSurface&>(*WindowSurface(view));
  Lights().ambient = 2000;
  PaintViewWindowStrips(s);
  // Somewhere in each icon's rectangle a pixel of the icon itself.
  for (const IconTool& t : IconTools()) {
    const IconImage* icon = FindIcon(t.icon);
    ASSERT_NE(icon, nullptr) << t.icon;
    const Rect r = ViewWindow().iconRects[t.slot];
    // Only the first opaque pixel of each icon is compared, and the flag ends both loops.
    // Transparent pixels are skipped because they show whatever was painted underneath.
    bool found = false;
    for (int y = 0; y < icon->height && !found; ++y)
      for (int x = 0; x < icon->width && !found; ++x)
        if (icon->Pixel(x, y) != IconPixel::Transparent) {
          EXPECT_EQ(s.GetPixel(r.left + x, r.top + y), PixelColour(icon->Pixel(x, y))) << t.icon;
          found = true;
        }
  }
  EXPECT_EQ(s.GetPixel(kW / 2, 0), kBlack);  // the frame
  EXPECT_EQ(s.GetPixel(0, kH / 2), kBlack);
  // The bands in the right strip go from dark at the bottom to light at the top, the same
  // direction as the ambient slider, which gives 2000 at y 0 and 0 at the bottom.
  EXPECT_EQ(s.GetPixel(1310, kH - 40), Rgb(0, 0, 0));          // the darkest band
  EXPECT_EQ(s.GetPixel(1310, 40 + 32), Rgb(255, 255, 255));    // the lightest band, below ISun
  EXPECT_EQ(s.GetPixel(10, 600), Rgb(192, 192, 192));          // the perspective strip
  EXPECT_EQ(s.GetPixel(300, 1250), kWhite);                    // the status line
  EXPECT_EQ(s.GetPixel(300, 10), Rgb(128, 128, 128));          // the top row
}

// The size tool starts at 200 percent rather than at a neutral 100, so a press and release without
// a move still has an effect. The release must also give back the capture, the cursor and the tool
// value.
TEST_F(IconToolsTest, SizeWithoutMovingZoomsTheCameraTwice) {
  ViewMouse(kLeftButtonDown, IconCentre(kToolSize));
  EXPECT_EQ(CurrentCursorName(), "CSIZE");
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), " 200");
  EXPECT_EQ(Recorded().LastStatus(kStatusRight), " Percent");
  ViewMouse(kLeftButtonUp, IconCentre(kToolSize));
  EXPECT_EQ(Views().cameraZoom, 200);
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{false}));
  EXPECT_EQ(CurrentCursorName(), "arrow");
  EXPECT_EQ(Tool().toolValue, 0);
  EXPECT_EQ(GetCapture(), 0u);
  // The drawing area is back to its normal margins.
  EXPECT_EQ(Views().drawingTopLeft, (Point{100, 1100}));
}

TEST_F(IconToolsTest, SizeWithoutMovingDoublesTheSelectedObjects) {
  int cube = AddCube(0, 3000, 0);
  ShowView(kViewFront);
  SelectAll();
  ASSERT_TRUE(Selected(cube));
  ViewMouse(kLeftButtonDown, IconCentre(kToolSize));
  ViewMouse(kLeftButtonUp, IconCentre(kToolSize));
  // Record A holds the cube's position and the cube's own record takes the scaling, so only the
  // two composed tell where a corner ends up.
  Transform placed;
  Compose(RecordTransform(ObjectRecordA(cube)), RecordTransform(cube), placed);
  Vec3 corner;
  // The corner starts at (2000, 5000, 2000), which is (2000, 2000, 2000) from the centre. Doubling
  // that offset gives (4000, 4000, 4000), and adding the centre back gives y = 7000.
  ApplyTransform(Vec3{2000, 2000, 2000}, placed, corner);
  EXPECT_EQ(corner, (Vec3{4000, 7000, 4000}));  // twice as far from the centre (0, 3000, 0)
  // With objects selected in an axis view the tool acts on them, and the camera zoom must stay at
  // 100.
  EXPECT_EQ(Views().cameraZoom, 100);
}

// Unlike the size tool, this one reads 0 at its icon, so the release applies no turn and asks for
// no repaint.
TEST_F(IconToolsTest, RotLeftWithoutMovingDoesNothing) {
  const Transform before = RecordTransform(kSceneRecordB);
  ViewMouse(kLeftButtonDown, IconCentre(kToolRotLeft));
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), "   0");
  EXPECT_EQ(Recorded().LastStatus(kStatusRight), " Degrees");
  ViewMouse(kLeftButtonUp, IconCentre(kToolRotLeft));
  EXPECT_EQ(RecordTransform(kSceneRecordB), before);
  EXPECT_TRUE(Recorded().invalidations.empty());
}

TEST_F(IconToolsTest, RotUpDraggedToTheTopTurnsByHalfATurn) {
  ViewMouse(kLeftButtonDown, IconCentre(kToolRotUp));
  // y = 5 is above the track's top at 33, so the value is held at 180. The tool value stays
  // positive; the minus sign appears in the status text and in the turn that is applied.
  ViewMouse(kMouseMove, {IconCentre(kToolRotUp).x, 5});
  EXPECT_EQ(Tool().toolValue, 180);
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), "-180");
  ViewMouse(kLeftButtonUp, {IconCentre(kToolRotUp).x, 5});
  Transform expected;
  RotationAboutPoint(expected, 0, -180, 0, 0, 0, 0);
  EXPECT_EQ(RecordTransform(kSceneRecordB), expected);
}

// One row of the table below: a tool, a position in view window pixels and the value expected
// there. Each tool reads one coordinate only, and the rows leave the other at 0.
struct ValueCase {
  int tool;
  Point at;
  std::int32_t value;
};

TEST_F(IconToolsTest, ValuesFromPositionClampAtTheEdges) {
  // The middle of the track is 601 pixels from either end: 601 * 180 / 1202 = 90 degrees, 100 +
  // 601 * 100 / 1202 = 150 percent for a stretch, and 75 for a squash, which runs between 100 and
  // 50. Up is measured from the bottom edge and down from the top, so the two give 0 at opposite
  // ends. Positions such as 10 or 1300 lie beyond the track and take its end value.
  const ValueCase cases[] = {
      {kToolRotRight, {10, 0}, 0},     {kToolRotRight, {1300, 0}, 180}, {kToolRotRight, {668, 0}, 90},
      {kToolRotUp, {0, 10}, 180},      {kToolRotUp, {0, 1260}, 0},      {kToolRotDown, {0, 634}, 90},
      {kToolStVert, {0, 634}, 150},    {kToolStVert, {0, 1260}, 200},   {kToolSqVert, {0, 10}, 50},
      {kToolSqVert, {0, 634}, 75},     {kToolStHoriz, {1300, 0}, 200},  {kToolSqHoriz, {668, 0}, 75},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(ToolValueAt(c.tool, c.at), c.value) << c.tool;
}

TEST_F(IconToolsTest, StretchToTheMiddleGivesHalfAgainAndBackToTheTopNothing) {
  int cube = AddCube();
  ShowView(kViewFront);
  SelectAll();
  const Point icon = IconCentre(kToolStVert);
  ViewMouse(kLeftButtonDown, icon);
  ViewMouse(kMouseMove, {icon.x, 634});
  EXPECT_EQ(Tool().toolValue, 150);
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), " 150");
  // y = 20 is above the track, which brings the value back to 100 percent. The release then leaves
  // the record at identity, so the second drag below starts from a clean record.
  ViewMouse(kMouseMove, {icon.x, 20});
  ViewMouse(kLeftButtonUp, {icon.x, 20});
  EXPECT_TRUE(IsIdentity(RecordTransform(cube)));

  ViewDrag(icon, {icon.x, 634});
  Transform expected;
  // In Front the vertical direction of the picture is the universe x axis, hence 150 in the first
  // factor.
  ScalingAboutPoint(expected, 150, 100, 100, 0, 0, 0);
  EXPECT_EQ(RecordTransform(cube), expected);
}

// The view decides both axis and sign: a downward drag gives -30 in the third angle here, while
// the same drag in Front gives +30 in the second. The pivot is the selected cube's centre, (0,
// 4000, 0).
TEST_F(IconToolsTest, RotDownInTheLeftViewTurnsAboutTheDepthAxis) {
  int cube = AddCube(0, 4000, 0);
  ShowView(kViewLeft);
  SelectAll();
  const Point icon = IconCentre(kToolRotDown);
  ViewDrag(icon, {icon.x, 33 + 201});  // 201 * 180 / 1202 = 30 degrees
  Transform expected;
  RotationAboutPoint(expected, 0, 0, -30, 0, 4000, 0);
  EXPECT_EQ(RecordTransform(cube), expected);
}

TEST_F(IconToolsTest, WithoutCentredRotationObjectsTurnAboutTheOrigin) {
  // This has to be set before the drag. The pivot then stays at the origin although the cube sits
  // at y = 4000. The fixture's fresh ToolState keeps the setting from reaching other tests.
  Tool().centeredRotation = false;
  int cube = AddCube(0, 4000, 0);
  ShowView(kViewFront);
  SelectAll();
  const Point icon = IconCentre(kToolRotDown);
  ViewDrag(icon, {icon.x, 33 + 201});
  Transform expected;
  RotationAboutPoint(expected, 0, 30, 0, 0, 0, 0);
  EXPECT_EQ(RecordTransform(cube), expected);
}

TEST_F(IconToolsTest, ScalesAreRemappedToTheViewAxes) {
  int cube = AddCube();
  ShowView(kViewTop);
  SelectAll();
  // The factors are given relative to the view, vertical first. In Top the vertical direction is
  // the universe z axis, so the 150 ends up in the third place.
  ApplyScale(150, 100, 100);
  Transform expected;
  ScalingAboutPoint(expected, 100, 100, 150, 0, 0, 0);
  EXPECT_EQ(RecordTransform(cube), expected);
}

// The first press and release on the icon only arm the tool. The second press sets the direction
// from which the angle is measured, and its release applies the turn and disarms.
TEST_F(IconToolsTest, RevolveTakesTwoPresses) {
  const Point icon = IconCentre(kToolRevolve);
  ViewMouse(kLeftButtonDown, icon);
  ViewMouse(kLeftButtonUp, icon);
  EXPECT_TRUE(Tool().revolveArmed);
  EXPECT_EQ(GetCapture(), view);  // the arming release keeps the capture
  // Straight above the centre, then a quarter turn to the right of it.
  ViewMouse(kLeftButtonDown, {kW / 2, 200});
  EXPECT_FALSE(Tool().revolveIdle);
  // The window's centre is (668, 634). The press was directly above it and this point is directly
  // to its right, so the angle swept is 90 degrees.
  ViewMouse(kMouseMove, {kW - 100, kH / 2});
  EXPECT_EQ(Tool().toolValue, 90);
  ViewMouse(kLeftButtonUp, {kW - 100, kH / 2});
  EXPECT_FALSE(Tool().revolveArmed);
  EXPECT_TRUE(Tool().revolveIdle);
  EXPECT_EQ(GetCapture(), 0u);
  Transform expected;
  RotationAboutPoint(expected, 0, 0, 90, 0, 0, 0);
  EXPECT_EQ(RecordTransform(kSceneRecordB), expected);
}

TEST_F(IconToolsTest, FeedbackLeavesTheSceneAsItWas) {
  AddCube();
  ShowView(kViewFront);
  // The deep copy is needed as a snapshot, since the tools go on drawing into the surface's own
  // image.
  const QImage before = Scene().Image().copy();
  // The loop relies on these tool ids being consecutive and on each having an icon rectangle. The
  // size tool cannot return to its icon to cancel, because it reads 200 percent there, so it gets
  // a separate neutral point.
  for (int tool = kToolRotLeft; tool <= kToolSize; ++tool) {
    const Point icon = IconCentre(tool);
    ViewMouse(kLeftButtonDown, icon);
    ViewMouse(kMouseMove, {400, 400});
    ViewMouse(kMouseMove, {900, 800});
    // Back to where it started, so that nothing is applied.
    ViewMouse(kMouseMove, tool == kToolSize ? Point{67 + 300, 33 + 300} : icon);
    ViewMouse(kLeftButtonUp, icon);
    EXPECT_TRUE(Scene().Image() == before) << "tool " << tool;
  }
}

TEST_F(IconToolsTest, PerspectiveSliderSpansItsTrack) {
  ViewMouse(kLeftButtonDown, {10, 600});
  EXPECT_EQ(Recorded().LastStatus(kStatusRight), "Perspective");
  // Both ends of the window lie beyond the track, so the distance is held at its limits. The
  // number shown falls as the distance grows: 9000 * 250 and 25000 * 90 are both 2250000.
  ViewMouse(kMouseMove, {10, 0});
  EXPECT_EQ(Views().eyeDistance, 9000);
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), "250");
  ViewMouse(kMouseMove, {10, kH});
  EXPECT_EQ(Views().eyeDistance, 25000);
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), " 90");
  ViewMouse(kLeftButtonUp, {10, kH});
  // Two moves and a release leave a single repaint request, and no cursor clip may outlast the
  // drag.
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{false}));
  EXPECT_FALSE(GetCursorClip().has_value());
}

TEST_F(IconToolsTest, AmbientSliderShowsTheLightAsAFraction) {
  ViewMouse(kLeftButtonDown, {1320, 600});
  EXPECT_EQ(Recorded().LastStatus(kStatusRight), "Ambient Light");
  ViewMouse(kMouseMove, {1320, 0});
  EXPECT_EQ(Lights().ambient, 2000);
  // The text is the light divided by its maximum of 2000. Below one, a blank takes the place of
  // the leading zero, which keeps the width at four characters.
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), "1.00");
  ViewMouse(kMouseMove, {1320, kH});
  EXPECT_EQ(Lights().ambient, 0);
  EXPECT_EQ(Recorded().LastStatus(kStatusLeft), " .00");
  ViewMouse(kLeftButtonUp, {1320, kH});
}

TEST_F(IconToolsTest, CameraPanUnderHorizontalDragKeepsTheHeight) {
  Tool().dragMode = kHorizontalDrag;
  // The drag covers 100 to the right and 100 down; the horizontal mode drops the second part.
  SceneDrag({600, 600}, {700, 500});
  EXPECT_EQ(Views().panX, 100);
  EXPECT_EQ(Views().panY, 0);
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{false}));
  // Free drag is restored so that the missing second repaint request can only come from the zero
  // distance, not from the mode.
  Tool().dragMode = kFreeDrag;
  SceneDrag({600, 600}, {600, 600});  // no distance, no pan
  EXPECT_EQ(Recorded().invalidations.size(), 1u);
}

TEST_F(IconToolsTest, RepeatLastMoveTurnsTheCameraAgain) {
  ApplyRotation(20, 0, 0);
  RepeatLastMove();
  Transform camera = CameraTransform(), expected;
  RotationAboutPoint(expected, 40, 0, 0, 0, 0, 0);
  // Two composed turns of 20 degrees may differ from a single one of 40 by rounding, so the
  // entries are compared within 2 units.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(camera.m[i], expected.m[i], 2);

  // In an axis view with nothing selected, repeating must leave the scene's record alone instead
  // of turning the camera.
  Views().currentView = kViewFront;
  const Transform b = RecordTransform(kSceneRecordB);
  RepeatLastMove();
  EXPECT_EQ(RecordTransform(kSceneRecordB), b);
}

TEST_F(IconToolsTest, HomeResetsTheCameraOrJustRecentresWithCtrl) {
  ApplyRotation(20, 0, 0);
  PanCamera(30, 40);
  ZoomCamera(200);
  // Ctrl comes first because a plain Home would clear the zoom and the turn that this step must
  // show untouched.
  ViewMouse(kLeftButtonDown, IconCentre(kToolHome), kMouseKeyControl);
  ViewMouse(kLeftButtonUp, IconCentre(kToolHome), kMouseKeyControl);
  EXPECT_EQ(Views().panX, 0);
  EXPECT_EQ(Views().cameraZoom, 200);
  EXPECT_FALSE(IsIdentity(CameraTransform()));
  ViewMouse(kLeftButtonDown, IconCentre(kToolHome));
  ViewMouse(kLeftButtonUp, IconCentre(kToolHome));
  EXPECT_EQ(Views().cameraZoom, 100);
  EXPECT_TRUE(IsIdentity(CameraTransform()));
}

TEST_F(IconToolsTest, HomeInAnAxisViewPutsSelectedObjectsBack) {
  int cube = AddCube(0, 3000, 0);
  ShowView(kViewFront);
  SelectAll();
  Home(false);
  // Record A carried the cube's offset of 3000, so Home clears the placement itself and not just
  // later tool moves.
  EXPECT_TRUE(IsIdentity(RecordTransform(ObjectRecordA(cube))));
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{true}));
}

TEST_F(IconToolsTest, StatusLinePressAsksForTheTitles) {
  // The press alone opens the dialog, without waiting for a release, and it must not start
  // tracking.
  ViewMouse(kLeftButtonDown, {300, 1250});
  EXPECT_EQ(Recorded().titlesDialogs, 1);
  EXPECT_FALSE(Tool().tracking);
}

}  // namespace
}  // namespace volmar
