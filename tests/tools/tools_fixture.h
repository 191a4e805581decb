// Test fixture for the mouse tools: a view window of full-screen size with the scene area
// inside it, both with raster surfaces, a store with cubes, and hooks that write down what
// the tools ask of the shell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/view_ids.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"
#include "render/camera.h"
#include "store/footprint.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/render_fixture.h"
#include "tools/auto_rotate.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "tools/view_window_layout.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {

// 4 pixels per millimetre in both directions, so that the drawing area comes out exact.
inline std::unique_ptr<Surface> MakeRaster(int width, int height) {
  auto s = std::make_unique<RasterSurface>(width, height);
  s->SetCaps({width, height, width / 4, height / 4});
  return s;
}

class ToolsTest : public RenderTest {
 protected:
  // W = 1336, H = 1268: XL 67, XR 1269, YT 33, YB 1235; the scene area is 1200 x 1200 at
  // (68, 33), so its drawing area is (100, 1100) .. (1100, 100), centre (600, 600).
  static constexpr std::int32_t kW = 1336, kH = 1268;
  static constexpr Point kSceneOrigin{68, 33};

  void SetUp() override {
    RenderTest::SetUp();
    ResetWindows();
    ResetLayout();
    Tool() = ToolState{};
    LayOutViewWindow(ViewWindowMetrics{kW, kH, 1300, 32, 32, 8});
    SetSurfaceFactory(MakeRaster);
    view = CreateWindow(WindowSpec{"ViewWin", "View Window", nullptr, 0, Rect{0, 0, kW, kH}, true});
    scene = CreateWindow(WindowSpec{"ViewSubWin", "", nullptr, view,
                                    Rect{kSceneOrigin.x, kSceneOrigin.y, kSceneOrigin.x + 1200, kSceneOrigin.y + 1200},
                                    true});
    Tool().viewWindow = view;
    Tool().sceneArea = scene;
    SceneAreaResized(Scene(), client);
    Recorded().sceneSurface = &Scene();
    Recorded().sceneClient = GetClientRect(scene);
    Recorded().selectionHighlighter = HighlightSelection;
  }
  void TearDown() override {
    ResetWindows();
    RenderTest::TearDown();
  }

  RasterSurface& Scene() { return static_cast<RasterSurface&>(*WindowSurface(scene)); }

  // A cube whose record A moves it by (x, y, z) universe units; returns the object.
  int AddCube(std::int16_t x = 0, std::int16_t y = 0, std::int16_t z = 0) {
    EXPECT_EQ(CreateCube(), 0);
    int object = ListId(kSceneListId, 0, ListCount(kSceneListId) - 1);
    Transform t;
    Translation(t, x, y, z);
    SetRecordTransform(ObjectRecordA(object), t);
    return object;
  }

  void Paint() {
    BeginSceneAreaPaint();
    Drawing().redrawPending = true;
    PaintSceneArea(Scene(), client);
  }
  void ShowView(int v) {
    Views().currentView = v;
    Paint();
  }

  // Mouse messages in view window pixels (1:1 with its logical units) or scene pixels.
  bool ViewMouse(std::uint32_t m, Point p, std::uintptr_t keys = 0) { return DispatchMouse(view, m, keys, p); }
  void ViewDrag(Point from, Point to, std::uintptr_t keys = 0) {
    ViewMouse(kLeftButtonDown, from, keys);
    ViewMouse(kMouseMove, to, keys);
    ViewMouse(kLeftButtonUp, to, keys);
  }
  // Scene positions in logical units; the scene area is 1200 pixels high, y flipped.
  static Point ScenePixel(Point logical) { return {logical.x, 1200 - logical.y}; }
  bool SceneMouse(std::uint32_t m, Point logical, std::uintptr_t keys = 0) {
    return DispatchMouse(scene, m, keys, ScenePixel(logical));
  }
  void SceneClick(Point logical, std::uintptr_t keys = 0) {
    SceneMouse(kLeftButtonDown, logical, keys);
    SceneMouse(kLeftButtonUp, logical, keys);
  }
  void SceneDrag(Point from, Point to, std::uintptr_t keys = 0) {
    SceneMouse(kLeftButtonDown, from, keys);
    SceneMouse(kMouseMove, to, keys);
    SceneMouse(kLeftButtonUp, to, keys);
  }

  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  Point IconCentre(int tool) { return Centre(IconToolRect(tool)); }

  bool Selected(int object) { return IsSelected(FindFootprint(object)) != 0; }

  const Rect client{0, 0, 1200, 1200};
  WindowHandle view = 0, scene = 0;
};

}  // namespace volmar
