// Test fixture for the colour box and the light dialogs: a main window with a fake view
// window beside it, both with raster surfaces, the colour box inside the main window, a
// store, and hooks that write down what the box asks of the program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "colour/colour_box.h"
#include "colour/colour_box_controls.h"
#include "colour/light_dialogs.h"
#include "platform/dialog.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"
#include "store/primitives.h"
#include "support/render_fixture.h"

namespace volmar {

inline std::unique_ptr<Surface> MakeColourRaster(int width, int height) {
  return std::make_unique<RasterSurface>(width, height);
}

class ColourTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ResetWindows();
    ResetDialogs();
    ResetColourBox();
    ResetBackgroundChoices();
    NewObjectShade() = Shade{};
    SetSurfaceFactory(MakeColourRaster);
    main = CreateWindow(WindowSpec{"Daddy", "Volmar", nullptr, 0, Rect{0, 0, 640, 480}, true});
    view = CreateWindow(WindowSpec{"ViewWin", "", nullptr, main, Rect{0, 0, 640, 480}, true});
    box = CreateColourBox(main);
    ASSERT_NE(box, 0u);
  }
  void TearDown() override {
    ResetDialogs();
    ResetWindows();
    ResetColourBox();
    RenderTest::TearDown();
  }

  // One selected cube, and the Front view current.
  void SelectACube() {
    ASSERT_EQ(CreateCube(), 0);
    int object = ListId(kSceneListId, 0, ListCount(kSceneListId) - 1);
    SetSelected(CreateFootprint(object), 1);
    Views().currentView = kViewFront;
  }

  // A press and release at p in a child of the box, in its client pixels.
  void Click(WindowHandle child, Point p) {
    SendMessage(child, kLeftButtonDown, kMouseKeyLeft, PackPoint(p.x, p.y));
    SendMessage(child, kLeftButtonUp, 0, PackPoint(p.x, p.y));
  }
  WindowHandle Bar(int id) { return ColourBox().bars[id - 1]; }
  // The bar's right arrow: one step up.
  void StepUp(int id, int times = 1) {
    Rect r = GetClientRect(Bar(id));
    for (int i = 0; i < times; ++i) Click(Bar(id), {r.right - 2, r.bottom / 2});
  }
  void PressSet() { Click(ColourBox().setButton, {4, 4}); }
  void PressReset() { Click(ColourBox().resetButton, {4, 4}); }

  WindowHandle main = 0, view = 0, box = 0;
};

}  // namespace volmar
