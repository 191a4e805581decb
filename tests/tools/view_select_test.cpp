// Choosing views: switching a family's member and clicking the label boxes of four views.
#include "tools/view_select.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/view_ids.h"
#include "platform/recording_surface.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "store/primitives.h"
#include "support/recording_services.h"
#include "support/scene_area_fixture.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

// The scene area's surface is a recording one, handed out by the recording services.
class ViewSelectTest : public SceneAreaFixture {
 protected:
  void SetUp() override {
    SceneAreaFixture::SetUp();
    Recorded().sceneSurface = &rec;
    Recorded().sceneClient = client;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const DrawCall& c : rec.Calls())
      if (c.kind == CallKind::DrawText) texts.push_back(c.text);
    return texts;
  }
  static Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
};

// After a full paint of the four views, switching a family to its other member repaints
// that quadrant under its new label, by a click on the name box or from the View menu.
TEST_F(ViewSelectTest, SwitchingAFamilyAfterAFullPaintRepaintsItsQuadrant) {
  struct Case {
    int from, to;
    bool byClick;
    const char* label;
  };
  const Case cases[] = {
      {kViewTop, kViewBottom, true, "B \nO \nT \nT \nO \nM "},
      {kViewFront, kViewBack, false, "B \nA \nC \nK "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetLayout();
    Layout().oneView = false;
    SelectView(c.from);
    Drawing().redrawPending = true;
    PaintSceneArea(rec, client);
    rec.ClearCalls();
    if (c.byClick) ClickInViews(Centre(NameBox(QuadrantOfView(c.from))));
    else SelectView(c.to);
    EXPECT_EQ(Views().currentView, c.to);
    EXPECT_EQ(Texts().front(), c.label);
    EXPECT_EQ(Polygons(), 1) << "the cube's face seen from the new side";
  }
}

// In a scene area taller than wide the drawing area sits above the bottom edge; the policy
// and zoom boxes still halve each quadrant's height, and a click on the policy box toggles it.
TEST_F(ViewSelectTest, LabelBoxesHalveTheQuadrantsInATallSceneArea) {
  const Rect tall{0, 0, 500, 1000};
  Recorded().sceneClient = tall;
  SceneAreaResized(rec, tall);
  ASSERT_GT(Views().drawingBottomRight.y, 200);
  Layout().oneView = false;
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    const Rect area = QuadrantRect(q), policy = PolicyBox(q), zoom = ZoomBox(q);
    EXPECT_EQ(policy.top, area.top);
    EXPECT_EQ(policy.bottom, zoom.top);
    EXPECT_EQ(zoom.bottom, area.bottom);
    EXPECT_GT(policy.top - policy.bottom, 100);
    EXPECT_GT(zoom.top - zoom.bottom, 100);
    const int before = Layout().redrawPolicy[q];
    ClickInViews(Centre(policy));
    EXPECT_NE(Layout().redrawPolicy[q], before);
  }
}

}  // namespace
}  // namespace volmar
