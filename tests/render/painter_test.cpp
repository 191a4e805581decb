// The frame painter: pens and brushes of the draw modes, regions and extents, interruption,
// the grid, the contrast curve, and real pixels of a rendered cube.
#include "render/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "kernel/view_ids.h"
#include <QPoint>

#include "platform/qt/raster_surface.h"
#include "platform/recording_surface.h"
#include "store/primitives.h"
#include "support/render_fixture.h"

namespace volmar {
namespace {

// Paints small scenes and checks what reaches the drawing surface. Tests on the recording surface
// compare calls, pens and brushes, while others read pixels back from a raster surface. The
// settings behind Drawing(), Views() and Frame() steer the painter, so they must be set before
// PaintCameraView() or PaintAxisView() runs. Axis views also leave regions, extents and draw
// indices in the footprints, and solid painting writes shades into the item keys, from which the
// pixel test works out the colour to expect.
class PainterTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Drawing().redrawPending = true;
    Views().perspective = false;
  }
  int Count(CallKind kind) const {
    return static_cast<int>(std::count_if(rec.Calls().begin(), rec.Calls().end(),
                                          [kind](const DrawCall& c) { return c.kind == kind; }));
  }
  RecordingSurface rec;
  // Left, top, right, bottom with y growing upward, so the top is the larger number. The centre is
  // (600, 600).
  const Rect area{100, 1100, 1100, 100};
};

TEST_F(PainterTest, SolidWithoutFrameFillsWithTheNullPen) {
  ASSERT_EQ(CreateCube(), 0);
  PaintCameraView(rec, area);
  // Without perspective the side faces have a normal with z = 0, which does not count as facing
  // the viewer.
  ASSERT_EQ(Count(CallKind::Polygon), 1) << "only the near face of a cube seen head on";
  const DrawCall& c = rec.Calls()[0];
  EXPECT_EQ(c.pen, kNullPen);
  EXPECT_EQ(c.brush.style, BrushStyle::Solid);
  EXPECT_EQ(rec.CurrentPen(), kBlackPen) << "the previous pen is back";
}

TEST_F(PainterTest, ShadeFramesUseEachPolygonsOwnColour) {
  ASSERT_EQ(CreateCube(), 0);
  // The sign of the setting picks the colour and its size the width: -3 is a pen of width 3 in the
  // polygon's fill colour, 5 a black pen of width 5.
  Drawing().frameSetting = -3;
  PaintCameraView(rec, area);
  ASSERT_EQ(Count(CallKind::Polygon), 1);
  const DrawCall& c = rec.Calls()[0];
  EXPECT_EQ(c.pen, SolidPen(c.brush.colour, 3));
  Drawing().frameSetting = 5;
  // Otherwise Calls()[0] would still be the polygon of the first frame.
  rec.ClearCalls();
  PaintCameraView(rec, area);
  EXPECT_EQ(rec.Calls()[0].pen, SolidPen(kBlack, 5));
}

TEST_F(PainterTest, LinesModeDrawsEveryPolygonInItsRawColour) {
  NewObjectShade() = Shade{200, 10, 30, 0};
  ASSERT_EQ(CreateCube(), 0);
  Drawing().drawMode = kLinesOnly;
  // Own colour at width 1. Here that is the stored colour with no lighting applied, unlike the
  // shaded fill colour used in solid mode.
  Drawing().frameSetting = -1;
  PaintCameraView(rec, area);
  ASSERT_EQ(Count(CallKind::Polyline), 6) << "back faces too";
  for (const DrawCall& c : rec.Calls()) {
    EXPECT_EQ(c.pen, SolidPen(Rgb(200, 10, 30), 1));
    EXPECT_EQ(c.points.size(), 5u) << "closed outline";
    EXPECT_EQ(c.points.front(), c.points.back());
  }
}

TEST_F(PainterTest, PointsModePlotsEveryPointBlack) {
  ASSERT_EQ(CreateSphere(1), 0);
  Drawing().drawMode = kPointsOnly;
  PaintCameraView(rec, area);
  EXPECT_EQ(Count(CallKind::SetPixel), 18);
}

TEST_F(PainterTest, AxisViewsStorePickingRegions) {
  ASSERT_EQ(CreateCube(), 0);
  ASSERT_EQ(CreateWedge(), 0);
  PaintAxisView(rec, kViewFront, area, Transform{});
  FootprintHandle cube = FindFootprint(13), wedge = FindFootprint(LastItemId());
  ASSERT_NE(cube, 0);
  ASSERT_NE(wedge, 0);
  const Region* r = RegionFromHandle(GetRegion(cube, kViewFront));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Contains(600, 600));   // the cube covers the centre of the area
  EXPECT_FALSE(r->Contains(150, 150));
  // The cube spans -2000 to 2000 and 32 model units make one unit here, so its width is 4000 / 32
  // = 125, from about 537.5 to 662.5 around the centre.
  EXPECT_EQ(GetExtent(cube, kViewFront), (Rect{537, 538, 662, 663}));  // min x, min y, max x, max y
  // A set, because the two indices must be 0 and 1 but either object may come first.
  std::set<int> indices{GetDrawIndex(cube, kViewFront), GetDrawIndex(wedge, kViewFront)};
  EXPECT_EQ(indices, (std::set<int>{0, 1}));
}

TEST_F(PainterTest, SinglePolygonObjectsGetARegionOnlyWithShift) {
  // Item ids follow the order of the calls: polygon 4, text 5, list 6, records 7 and 8. The
  // literals 4 and 8 below depend on that order. Sizes are in bytes, 6 for three 16-bit indices
  // and 2 for one id. The winding turns the triangle toward the viewer.
  std::int16_t v[] = {0, 1, 2};
  AppendPoint({-1000, -1000, 0});
  AppendPoint({1000, 0, 0});
  AppendPoint({0, 1000, 0});
  AppendPolygon(v, 6);
  AppendText("Tri");
  std::int16_t ids[] = {4};
  AppendList(ids, 2, kPolygonList, 0, 2);
  AppendObjectRecord();
  AppendObjectRecord();
  AddToScene(8);
  Drawing().drawMode = kSolidShading;
  PaintAxisView(rec, kViewFront, area, Transform{});
  EXPECT_EQ(GetRegion(FindFootprint(8), kViewFront), 0);
  Drawing().drawModeShift = true;
  PaintAxisView(rec, kViewFront, area, Transform{});
  EXPECT_NE(GetRegion(FindFootprint(8), kViewFront), 0);
}

TEST_F(PainterTest, WithoutPendingRedrawAxisViewsPaintNothing) {
  ASSERT_EQ(CreateCube(), 0);
  Drawing().redrawPending = false;
  PaintAxisView(rec, kViewFront, area, Transform{});
  EXPECT_TRUE(rec.Calls().empty());
  EXPECT_EQ(Recorded().LastStatus(), "Redrawing not done");
}

// The poll lambdas capture nothing, so their counter lives outside the test and is reset before
// each frame.
int g_polls = 0;

TEST_F(PainterTest, AClickSkipsTheObjectAndAViewWindowClickEndsTheFrame) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(CreateCube(), 0);
  Drawing().drawMode = kLinesOnly;
  // A click in the scene area, seen at the first check: the first object is abandoned.
  g_polls = 0;
  // Only the first call reports a click. Of the 18 polygons in three cubes, the first cube's 6 are
  // dropped and 12 outlines remain.
  SetAbortPoll([] { return ++g_polls == 1 ? 1 : 0; });
  PaintCameraView(rec, area);
  EXPECT_EQ(Count(CallKind::Polyline), 12);
  // A click in the view window also stops the frame after the current object.
  rec.ClearCalls();
  g_polls = 0;
  SetAbortPoll([] {
    if (++g_polls != 1) return 0;
    // Returning 1 alone skips just the current object; this flag is what keeps the other two cubes
    // from being drawn.
    Frame().stopFrame = true;
    return 1;
  });
  PaintCameraView(rec, area);
  EXPECT_EQ(Count(CallKind::Polyline), 0);
}

TEST_F(PainterTest, GridDotsEveryStepWithNotXor) {
  DrawGridAndAxes(rec, Rect{0, 1200, 1200, 0});
  ASSERT_GE(rec.Calls().size(), 3u);
  EXPECT_EQ(rec.Calls()[0].kind, CallKind::Line);
  EXPECT_EQ(rec.Calls()[0].rop, RasterOp::NotXorPen);
  EXPECT_EQ(rec.Calls()[0].points, (std::vector<Point>{{0, 600}, {1200, 600}}));
  // a = 6000 tenths, b = 337: the first dots up the vertical axis are 33 and 67 units away.
  EXPECT_EQ(rec.GetPixel(600, 633), kBlack);
  EXPECT_EQ(rec.GetPixel(600, 667), kBlack);
  // Not-xor with a black pen inverts a pixel, so a second hit turns black back to white. How often
  // a pixel is hit matters, not just whether it is.
  EXPECT_EQ(rec.GetPixel(633, 633), kWhite) << "odd column, odd row";
  EXPECT_EQ(rec.GetPixel(633, 667), kBlack) << "odd column, even row";
  EXPECT_EQ(rec.GetPixel(667, 633), kBlack) << "even column";
  EXPECT_EQ(rec.CurrentRasterOp(), RasterOp::Copy);
}

TEST_F(PainterTest, ContrastCurve) {
  EXPECT_EQ(ContrastCurve(500, 50), 500);
  EXPECT_GT(ContrastCurve(800, 100), 800) << "high contrast pushes away from the middle";
  EXPECT_LT(ContrastCurve(200, 100), 200);
  EXPECT_LT(ContrastCurve(800, 0), 800) << "low contrast pulls toward it";
  // 300 and 700 lie equally far from 500, so their results must add up to 1000.
  EXPECT_EQ(ContrastCurve(300, 80), 1000 - ContrastCurve(700, 80)) << "symmetric about 500";
}

TEST_F(PainterTest, QuantisedPainterSendsPolygonsToTheOutput) {
  ASSERT_EQ(CreateCube(), 0);
  // Static because a member function of a local class cannot use the automatic variables of the
  // enclosing function. It outlives a run of the test, hence the clear.
  static std::vector<Colour> colours;
  colours.clear();
  Frame().outputActive = true;
  Frame().quantisedPainting = true;
  Frame().shadeRange = 1;
  struct Writer final : PaintedOutput {
    bool polygonPainted(const Point*, int n, Colour c, const Extent&) override {
      EXPECT_EQ(n, 4);
      colours.push_back(c);
      return true;
    }
  } writer;
  Frame().output = &writer;
  PaintCameraView(rec, area);
  // The writer is a local object, so the shared frame state must drop its address before the test
  // returns.
  Frame().output = nullptr;
  EXPECT_EQ(Count(CallKind::Polygon), 0) << "no printer job: only the writer sees them";
  EXPECT_EQ(colours, (std::vector<Colour>{kWhite}));
}

TEST_F(PainterTest, RenderedCubePixels) {
  RasterSurface raster(200, 200);
  raster.SetMapMode(MapMode::Anisotropic);
  raster.SetWindowOrg(0, 1200);
  // The negative height makes y grow upward. Six logical units make one device pixel, so (600,
  // 600) reads pixel (100, 100).
  raster.SetWindowExt(1200, -1200);
  raster.SetViewportOrg(0, 0);
  raster.SetViewportExt(200, 200);
  NewObjectShade() = Shade{255, 0, 0, 0};
  ASSERT_EQ(CreateCube(), 0);
  PaintCameraView(raster, Rect{0, 1200, 1200, 0});
  Colour centre = raster.GetPixel(600, 600);
  EXPECT_NE(centre, kWhite);
  EXPECT_EQ(GreenOf(centre), BlueOf(centre)) << "a red cube stays red";
  EXPECT_GT(RedOf(centre), GreenOf(centre));
  EXPECT_EQ(raster.GetPixel(100, 100), kWhite);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// A cube, a wedge and a sphere drawn into real pixels: 400 x 400 device pixels for the
// 1200-unit scene, the whole area as the view rectangle.
class PixelsTest : public RenderTest {
 protected:
  // The shade is set before each object is created, and Place() moves the newest object, so each
  // group of three steps must stay in this order. The cube comes first and so owns polygons 4 to
  // 9, which the tests rely on.
  void SetUp() override {
    RenderTest::SetUp();
    Drawing().redrawPending = true;
    raster.SetMapMode(MapMode::Anisotropic);
    raster.SetWindowOrg(0, 1200);
    raster.SetWindowExt(1200, -1200);
    raster.SetViewportExt(400, 400);
    NewObjectShade() = Shade{200, 40, 40, 0};
    ASSERT_EQ(CreateCube(), 0);
    Place(-8000);
    NewObjectShade() = Shade{40, 200, 40, 0};
    ASSERT_EQ(CreateWedge(), 0);
    Place(0);
    NewObjectShade() = Shade{40, 40, 200, 0};
    ASSERT_EQ(CreateSphere(2), 0);
    Place(8000);
  }
  // Moves the newest object along the view's horizontal axis (model y).
  static void Place(std::int16_t y) {
    Transform t;
    Translation(t, 0, y, 0);
    // LastItemId() is the object's second record; the transform belongs in its first, as with
    // records 12 and 13 of a first cube.
    SetRecordTransform(ObjectRecordA(LastItemId()), t);
  }
  // The device pixel of a view-space point (orthographic, the whole area).
  static QPoint Pixel(std::int16_t vx, std::int16_t vy) {
    Point p = ProjectPointOrtho({vx, vy, 0}, kAll);
    // Three scene units make one pixel, and device y counts down from the top: (601, 599) becomes
    // pixel (200, 200).
    return QPoint(p.x / 3, (1200 - p.y) / 3);
  }
  // Undoes the scaling in Pixel(): pixel (200, 200) is read at (600, 600), a point that maps back
  // to that same pixel.
  Colour At(QPoint p) { return raster.GetPixel(p.x() * 3, 1200 - p.y() * 3); }
  static constexpr Rect kAll{0, 1200, 1200, 0};
  RasterSurface raster{400, 400};
};

TEST_F(PixelsTest, SolidCameraAndFrontViews) {
  Views().perspective = false;
  PaintCameraView(raster, kAll);
  EXPECT_EQ(At(Pixel(-10000, 0)), kWhite) << "background where nothing is";
  // The cube's near face (polygon 6, z = -2000) faces the viewer; its shade decides its colour.
  Colour face = At(Pixel(0, -8000));
  // Must follow the painting, which leaves the shade in the key. A key above 0 rules out both the
  // hidden mark -1 and plain black.
  ItemEntry near = ReadEntry(6);
  ASSERT_GT(near.key, 0);
  PaintColour expected = ShadeToColour(near.key, near.red, near.green, near.blue);
  EXPECT_EQ(face, Rgb(expected.red, expected.green, expected.blue));
  EXPECT_GT(RedOf(At(Pixel(0, 0))) + GreenOf(At(Pixel(0, 0))), 0);
  EXPECT_GT(GreenOf(At(Pixel(0, 0))), RedOf(At(Pixel(0, 0)))) << "the wedge is green";
  EXPECT_GT(BlueOf(At(Pixel(0, 8000))), RedOf(At(Pixel(0, 8000)))) << "the sphere is blue";
  // Only facing polygons were painted: the cube's far face never got a colour.
  int facing = 0;
  for (int p = 4; p <= 9; ++p) facing += ItemKey(p) != -1;
  EXPECT_EQ(facing, 1);

  RasterSurface front(400, 400);
  // The same mapping lets one logical position be compared between the two surfaces.
  front.SetMapping(raster.GetMapping());
  PaintAxisView(front, kViewFront, kAll, AxisViewTransform(kViewFront));
  EXPECT_EQ(front.GetPixel(Pixel(0, -8000).x() * 3, 1200 - Pixel(0, -8000).y() * 3), face)
      << "the front view of an unturned scene is the camera's without perspective";
}

TEST_F(PixelsTest, LinesModeDrawsTheBackFacesToo) {
  Views().perspective = false;
  Drawing().drawMode = kLinesOnly;
  Transform turn;
  RotationAbout(turn, 30, 1);  // the camera turned: the cube's back edges move apart
  SetRecordTransform(kSceneRecordA, turn);
  RecordingSurface rec;
  PaintCameraView(rec, kAll);
  int outlines = 0;
  for (const DrawCall& c : rec.Calls()) outlines += c.kind == CallKind::Polyline;
  EXPECT_EQ(outlines, 6 + 5 + 128) << "every polygon of the three objects, back faces included";
  Drawing().drawMode = kSolidShading;
  rec.ClearCalls();
  PaintCameraView(rec, kAll);
  int filled = 0;
  for (const DrawCall& c : rec.Calls()) filled += c.kind == CallKind::Polygon;
  // Together the three objects have 139 polygons, so the solid frame must fill between 1 and 138
  // of them.
  EXPECT_LT(filled, 6 + 5 + 128) << "solid shading culls what faces away";
  EXPECT_GT(filled, 0);
}

}  // namespace
}  // namespace volmar
