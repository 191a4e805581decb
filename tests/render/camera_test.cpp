// Camera and projection: the orthographic and perspective mappings, the point tables, view
// transforms, zoom, pan, the camera's base rectangle and the drawing area.
#include "render/camera.h"

#include <gtest/gtest.h>

#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

const Rect kSquare{0, 1200, 1200, 0};
const Rect kOffCentre{100, 1100, 700, 500};
// 4 pixels per millimetre both ways: a pixel is physically square.
const DeviceCaps kSquarePixels{1000, 1000, 250, 250};

class CameraTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetViewState();
  }
};

struct OrthoCase {
  Vec3 p;
  Point expected;
};

TEST_F(CameraTest, OrthographicCornersAndCentre) {
  const OrthoCase cases[] = {
      {{-16000, -16000, 0}, {100, 1100}},  // top-left: x is down, y is right
      {{16000, 16000, 0}, {700, 500}},     // bottom-right
      {{0, 0, 0}, {400, 800}},
      {{-16000, 16000, 777}, {700, 1100}},  // depth does not matter
      {{8000, -8000, 0}, {250, 650}},
  };
  for (const OrthoCase& c : cases) {
    EXPECT_EQ(ProjectPointOrtho(c.p, kOffCentre), c.expected) << c.p.x << "," << c.p.y;
  }
}

TEST_F(CameraTest, PerspectiveAtDepthZeroMatchesOrthographic) {
  const Vec3 points[] = {{-16000, -16000, 0}, {16000, 16000, 0}, {8000, -8000, 0}, {0, 0, 0}, {-4000, 12000, 0}};
  for (const Rect& r : {kSquare, kOffCentre}) {
    PerspectiveFactors f = PerspectiveFactorsFor(r, 20000);
    for (const Vec3& p : points) {
      EXPECT_EQ(ProjectPointPersp(p, f), ProjectPointOrtho(p, r)) << p.x << "," << p.y;
    }
  }
}

TEST_F(CameraTest, PerspectiveShrinksWithDepth) {
  PerspectiveFactors f = PerspectiveFactorsFor(kSquare, 20000);
  // At z = 2L the distance to the eye doubles and the offset from the centre halves.
  EXPECT_EQ(ProjectPointPersp(Vec3{-16000, 16000, 0}, f), (Point{1200, 1200}));
  EXPECT_EQ(ProjectPointPersp(Vec3{-16000, 16000, 20000}, f), (Point{1000, 1000}));
}

TEST_F(CameraTest, AtOrBehindTheEyeTheDenominatorIsOne) {
  // L = 9000: the eye is at z = -18000. kh = 675, kv = -675, centre (600, 600).
  PerspectiveFactors f = PerspectiveFactorsFor(kSquare, 9000);
  EXPECT_EQ(ProjectPointPersp(Vec3{10, 10, -18000}, f), (Point{600 + 6750, 600 - 6750}));
  EXPECT_EQ(ProjectPointPersp(Vec3{10, -10, -25000}, f), (Point{600 - 6750, 600 - 6750}));
  EXPECT_EQ(ProjectPointPersp(Vec3{-10, 0, -32768}, f), (Point{600, 600 + 6750}));
}

TEST_F(CameraTest, TransformThenProjectInPlaceKeepsDepth) {
  for (Vec3 p : {Vec3{-16000, -16000, 5}, Vec3{0, 0, -7}, Vec3{16000, 16000, 9}}) ASSERT_EQ(AppendPoint(p), 0);
  ASSERT_EQ(AppendList(nullptr, 0, kPolygonList, 0, 2), 0);
  int list = LastItemId();
  Transform shift;
  Translation(shift, 0, 0, 100);
  TransformPoints(0, 2, shift);
  EXPECT_EQ(GetViewPoint(1), (Vec3{0, 0, 93}));
  Views().perspective = false;
  ProjectPoints(kOffCentre, list);
  EXPECT_EQ(GetViewPoint(0), (Vec3{100, 1100, 105}));
  EXPECT_EQ(GetViewPoint(1), (Vec3{400, 800, 93}));
  EXPECT_EQ(GetViewPoint(2), (Vec3{700, 500, 109}));
  // The model points are untouched.
  EXPECT_EQ(GetModelPoint(2), (Vec3{16000, 16000, 9}));
}

TEST_F(CameraTest, EmptyRangeTouchesNothing) {
  ASSERT_EQ(AppendPoint(Vec3{1, 2, 3}), 0);
  SetViewPoint(0, Vec3{7, 8, 9});
  TransformPoints(1, 0, Transform{});
  ProjectPointRange(kSquare, 1, 0);
  EXPECT_EQ(GetViewPoint(0), (Vec3{7, 8, 9}));
}

struct AxisCase {
  int view;
  Vec3 expected;  // where (1000, 2000, 3000) goes
};

TEST_F(CameraTest, AxisViewTransforms) {
  const AxisCase cases[] = {
      {kViewFront, {1000, 2000, 3000}},   {kViewBack, {1000, -2000, -3000}}, {kViewTop, {-3000, 2000, 1000}},
      {kViewBottom, {3000, 2000, -1000}}, {kViewLeft, {1000, -3000, 2000}},  {kViewRight, {1000, 3000, -2000}},
  };
  for (const AxisCase& c : cases) {
    Vec3 out;
    ApplyTransform(Vec3{1000, 2000, 3000}, AxisViewTransform(c.view), out);
    EXPECT_EQ(out, c.expected) << c.view;
  }
}

TEST_F(CameraTest, BackMirrorsLeftAndRight) {
  const Vec3 rightEdge{0, 16000, 0};
  Vec3 front, back;
  ApplyTransform(rightEdge, AxisViewTransform(kViewFront), front);
  ApplyTransform(rightEdge, AxisViewTransform(kViewBack), back);
  EXPECT_EQ(ProjectPointOrtho(front, kSquare).x, 1200);
  EXPECT_EQ(ProjectPointOrtho(back, kSquare).x, 0);
  EXPECT_EQ(ProjectPointOrtho(back, kSquare).y, ProjectPointOrtho(front, kSquare).y);
}

TEST_F(CameraTest, ObjectTransformAppliesRecordAThenBThenView) {
  // A scales by 2 (in percent), B moves by 50 along y: the move must not be scaled.
  Transform a, b;
  Scaling(a, 200, 200, 200);
  Translation(b, 0, 50, 0);
  Vec3 out;
  ApplyTransform(Vec3{100, 100, 0}, FullTransform(a, b, AxisViewTransform(kViewBack)), out);
  EXPECT_EQ(out, (Vec3{200, -250, 0}));

  ASSERT_EQ(AppendObjectRecord(), 0);
  ASSERT_EQ(AppendObjectRecord(), 0);
  int objectB = LastItemId();
  SetRecordTransform(objectB - 1, a);
  SetRecordTransform(objectB, b);
  const Transform back = AxisViewTransform(kViewBack);
  EXPECT_EQ(ObjectFullTransform(objectB, back), FullTransform(a, b, back));
}

TEST_F(CameraTest, CameraTransformIsSceneRecordAThenB) {
  Transform a, b, expected;
  RotationAbout(a, 30, 1);
  Translation(b, 10, 0, 0);
  SetRecordTransform(kSceneRecordA, a);
  SetRecordTransform(kSceneRecordB, b);
  Compose(a, b, expected);
  EXPECT_EQ(CameraTransform(), expected);
  EXPECT_EQ(ViewTransform(kViewCamera), expected);
  EXPECT_EQ(ViewTransform(kViewTop), AxisViewTransform(kViewTop));
}

struct BaseCase {
  Rect client;
  DeviceCaps caps;
  Rect expected;
};

TEST_F(CameraTest, BaseRectangleIsPhysicallySquare) {
  const BaseCase cases[] = {
      {{0, 0, 900, 300}, kSquarePixels, {0, 2400, 1200, -1200}},  // three times as wide as high
      {{0, 0, 400, 400}, kSquarePixels, {0, 1200, 1200, 0}},
      {{0, 0, 300, 900}, kSquarePixels, {-1200, 1200, 2400, 0}},  // three times as high
      // Pixels three times as tall as wide: 900 x 300 pixels are a physical square.
      {{0, 0, 900, 300}, {1000, 1000, 250, 750}, {0, 1200, 1200, 0}},
      {{0, 0, 10, 400}, kSquarePixels, {0, 0, 0, 0}},  // degenerate: 10 device units or less
      {{0, 0, 400, 10}, kSquarePixels, {0, 0, 0, 0}},
  };
  for (const BaseCase& c : cases) {
    EXPECT_EQ(CameraBaseRectFor(c.client, c.caps), c.expected) << c.client.right << "x" << c.client.bottom;
  }
}

TEST_F(CameraTest, BaseRectangleKeepsZoomAndPanAndTakesCheckpoint) {
  Views().cameraZoom = 200;
  Views().panX = 30;
  ComputeCameraBaseRect(Rect{0, 0, 400, 400}, kSquarePixels);
  EXPECT_EQ(Views().cameraBaseRect, kSquare);
  EXPECT_EQ(Views().cameraRect, (Rect{-570, 1800, 1830, -600}));
  EXPECT_EQ(Views().checkpoint.zoom, 200);
  EXPECT_EQ(Views().checkpoint.rect, Views().cameraRect);
}

TEST_F(CameraTest, ZoomMultipliesAndIsCapped) {
  Views().cameraBaseRect = kSquare;
  ZoomCamera(200);
  ZoomCamera(200);
  EXPECT_EQ(Views().cameraZoom, 400);
  EXPECT_EQ(Views().lastSizeFactor, 200);
  EXPECT_EQ(Views().cameraRect, (Rect{-1800, 3000, 3000, -1800}));
  ZoomCamera(5000);
  EXPECT_EQ(Views().cameraZoom, kMaxCameraZoom);
  ZoomCamera(50);
  EXPECT_EQ(Views().cameraZoom, 5000);
}

TEST_F(CameraTest, PanOffsetsAndRecentreReturns) {
  Views().cameraBaseRect = kSquare;
  Views().cameraRect = kSquare;
  Views().lastSizeFactor = 150;
  PanCamera(40, -20);
  EXPECT_EQ(Views().cameraRect, (Rect{40, 1180, 1240, -20}));
  EXPECT_EQ(Views().checkpoint.rect, kSquare);  // taken before the move
  EXPECT_EQ(Views().lastSizeFactor, 100);
  ZoomCamera(200);
  EXPECT_EQ(Views().cameraRect, (Rect{-560, 1780, 1840, -620}));
  RestoreCameraCheckpoint();
  EXPECT_EQ(Views().cameraRect, kSquare);
  EXPECT_EQ(Views().cameraZoom, 100);
  RecentreCamera();
  EXPECT_EQ(Views().panX, 0);
  EXPECT_EQ(Views().panY, 0);
  EXPECT_EQ(Views().cameraRect, kSquare);
}

TEST_F(CameraTest, ResetZoomGoesBackToTheBaseRectangle) {
  Views().cameraBaseRect = kSquare;
  ZoomCamera(300);
  PanCamera(10, 10);
  ResetCameraZoom();
  EXPECT_EQ(Views().cameraZoom, 100);
  EXPECT_EQ(Views().cameraRect, kSquare);
  EXPECT_EQ(Views().checkpoint.zoom, 100);
  EXPECT_EQ(Views().panX, 10);  // the pan stays; only Home recentres it
}

TEST_F(CameraTest, SceneMappingCornersAndRoundTrip) {
  SceneMapping m = SceneMappingFor(Rect{0, 0, 1000, 600});
  EXPECT_EQ(SceneToDevice(m, Point{0, 1200}), (Point{0, 0}));
  EXPECT_EQ(SceneToDevice(m, Point{1200, 0}), (Point{1000, 600}));
  EXPECT_EQ(SceneToDevice(m, Point{100, 1200}), (Point{83, 0}));
  EXPECT_EQ(DeviceToScene(m, Point{500, 300}), (Point{600, 600}));
}

TEST_F(CameraTest, DrawingAreaIsTheCentredPhysicalSquare) {
  const Rect client{0, 0, 1000, 600};
  ComputeDrawingArea(SceneMappingFor(client), Point{100, 1200}, client, kSquarePixels);
  // The margin takes 83 pixels each side; the 600-pixel square is centred in what remains.
  EXPECT_EQ(Views().drawingTopLeft, (Point{240, 1200}));
  EXPECT_EQ(Views().drawingBottomRight, (Point{960, 0}));

  const Rect tall{0, 0, 600, 1000};
  ComputeDrawingArea(SceneMappingFor(tall), Point{100, 1200}, tall, kSquarePixels);
  // Margin 50 each side leaves 500 x 1000 pixels: a 500-pixel square from y = 250.
  EXPECT_EQ(Views().drawingTopLeft, (Point{100, 900}));
  EXPECT_EQ(Views().drawingBottomRight, (Point{1100, 300}));
}

TEST_F(CameraTest, DrawingAreaUnchangedWhenNothingRemains) {
  Views().drawingTopLeft = Point{1, 2};
  Views().drawingBottomRight = Point{3, 4};
  const Rect client{600, 0, 1000, 600};  // the margin overlaps the whole width
  ComputeDrawingArea(SceneMappingFor(client), Point{100, 1200}, client, kSquarePixels);
  EXPECT_EQ(Views().drawingTopLeft, (Point{1, 2}));
  EXPECT_EQ(Views().drawingBottomRight, (Point{3, 4}));
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// Up to the highest zoom the camera rectangle keeps its orientation, and a point right of
// and above the centre is drawn right of and above it, in both projections.
TEST(CameraZoomTest, HighZoomsKeepThePictureTheRightWayRound) {
  const Rect square{0, 1200, 1200, 0};
  const Vec3 rightAndUp{-100, 200, 0};  // view-space x points down, y right
  for (std::int32_t zoom : {5000, 5462, 6000, 10000}) {
    SCOPED_TRACE(zoom);
    const Rect r = CameraRectFor(square, zoom, 0, 0);
    EXPECT_EQ(r.right - r.left, 1200 * zoom / 100);
    EXPECT_EQ(r.top - r.bottom, 1200 * zoom / 100);
    // 200 and 100 universe units are 200 / 32000 and 100 / 32000 of the rectangle's sides.
    const std::int32_t right = 600 + 200 * (r.right - r.left) / 32000, up = 600 + 100 * (r.top - r.bottom) / 32000;
    const Point ortho = ProjectPointOrtho(rightAndUp, r);
    const Point persp = ProjectPointPersp(rightAndUp, PerspectiveFactorsFor(r, 20000));
    for (Point p : {ortho, persp}) {
      EXPECT_NEAR(p.x, right, 1);
      EXPECT_NEAR(p.y, up, 1);
    }
    // The far corner may lie beyond 16 bits: it is held on its own side.
    EXPECT_EQ(ProjectPointOrtho(Vec3{-16000, 16000, 0}, r), (Point{Clamp16(r.right), Clamp16(r.top)}));
  }
}

}  // namespace
}  // namespace volmar
