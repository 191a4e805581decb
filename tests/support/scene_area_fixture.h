// Test fixture for the scene area: a 1000 x 1000 recording surface laid out as the scene
// area with one cube, and a count of the polygons painted on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/recording_surface.h"
#include "render/draw_state.h"
#include "store/primitives.h"
#include "support/render_fixture.h"
#include "views/scene_area.h"

namespace volmar {

class SceneAreaFixture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ResetLayout();
    rec.SetCaps({1000, 1000, 250, 250});
    SceneAreaResized(rec, client);
    Drawing().redrawPending = true;
    ASSERT_EQ(CreateCube(), 0);
  }
  int Polygons() const {
    return static_cast<int>(std::count_if(rec.Calls().begin(), rec.Calls().end(),
                                          [](const DrawCall& c) { return c.kind == CallKind::Polygon; }));
  }
  const Rect client{0, 0, 1000, 1000};
  RecordingSurface rec;
};

}  // namespace volmar
