// Scene area painting: one view and four views, label boxes and redraw policies.
#include "views/scene_area.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/view_ids.h"
#include "platform/recording_surface.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "store/primitives.h"
#include "support/scene_area_fixture.h"

namespace volmar {
namespace {

using SceneAreaTest = SceneAreaFixture;

TEST_F(SceneAreaTest, DrawingAreaIsSquareInsideTheMargins) {
  // The 100-unit margin is 83 device pixels; converted back, truncation shifts the edges.
  EXPECT_EQ(Views().drawingTopLeft, (Point{99, 1101}));
  EXPECT_EQ(Views().drawingBottomRight, (Point{1100, 100}));
  EXPECT_EQ(Views().cameraRect, (Rect{0, 1200, 1200, 0}));
}

TEST_F(SceneAreaTest, OneCameraViewFillsTheBackgroundAndClearsThePendingRedraw) {
  Drawing().backgroundColour = Rgb(1, 2, 3);
  PaintSceneArea(rec, client);
  ASSERT_FALSE(rec.Calls().empty());
  EXPECT_EQ(rec.Calls()[0].kind, CallKind::FillRect);
  EXPECT_EQ(rec.Calls()[0].fill, SolidBrush(Rgb(1, 2, 3)));
  EXPECT_EQ(Polygons(), 1);
  EXPECT_FALSE(Drawing().redrawPending);

  rec.ClearCalls();
  PaintSceneArea(rec, client);  // uncovered without a change: no objects
  EXPECT_EQ(Polygons(), 0);
  EXPECT_EQ(Recorded().LastStatus(), "Redrawing not done");
}

TEST_F(SceneAreaTest, OneAxisViewShowsItsLabelsInverted) {
  Views().currentView = kViewTop;
  PaintSceneArea(rec, client);
  std::vector<std::string> texts;
  int inverted = 0;
  for (const DrawCall& c : rec.Calls()) {
    if (c.kind == CallKind::DrawText) texts.push_back(c.text);
    if (c.kind == CallKind::InvertRect) ++inverted;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"T \nO \nP ", "H \nA \nN \nD ", "Z \nO \nO \nM "}));
  EXPECT_EQ(inverted, 3);
  EXPECT_EQ(NameBox(kQuadCamera), (Rect{-1, 1101, 49, 600}));
  EXPECT_EQ(PolicyBox(kQuadCamera), (Rect{49, 1101, 99, 850}));
  EXPECT_EQ(ZoomBox(kQuadCamera), (Rect{49, 850, 99, 600}));
  EXPECT_GT(Polygons(), 0);
}

TEST_F(SceneAreaTest, FourViewsPaintOnlyTheCurrentQuadrantUnderHandPolicy) {
  Layout().oneView = false;
  Views().currentView = kViewTop;
  PaintSceneArea(rec, client);
  // The cube seen from the top shows one face, only in the Top quadrant.
  EXPECT_EQ(Polygons(), 1);
  EXPECT_TRUE(Layout().paintedThisPass[kQuadTopBottom]);
  EXPECT_FALSE(Layout().paintedThisPass[kQuadFrontBack]);

  Layout().redrawPolicy[kQuadFrontBack] = kPolicyAuto;
  Layout().redrawPolicy[kQuadCamera] = kPolicyAuto;
  Drawing().redrawPending = true;
  rec.ClearCalls();
  PaintSceneArea(rec, client);
  EXPECT_EQ(Polygons(), 3);
}

}  // namespace
}  // namespace volmar
