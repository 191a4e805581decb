// The program's ProgramServices: every service it offers does what it says.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "render/draw_state.h"
#include "services/program_services.h"
#include "shell/titles.h"
#include "shell_fixture.h"

namespace volmar {
namespace {

using ProgramServicesTest = ShellTest;

TEST_F(ProgramServicesTest, StatusTextsReachTheirArea) {
  for (StatusArea area : {kStatusLine, kStatusLeft, kStatusRight}) {
    Services().showStatus(area, "text " + std::to_string(area));
    EXPECT_EQ(Shell().statusText[area], "text " + std::to_string(area));
  }
  Services().showStatus(kStatusLeft, "");
  EXPECT_EQ(Shell().statusText[kStatusLeft], "");
  EXPECT_EQ(Shell().statusText[kStatusRight], "text 2");
}

TEST_F(ProgramServicesTest, WaitCursorComesAndGoes) {
  Services().setWaitCursor(true);
  EXPECT_EQ(CurrentCursorName(), "wait");
  Services().setWaitCursor(false);
  EXPECT_EQ(CurrentCursorName(), "arrow");
}

TEST_F(ProgramServicesTest, InvalidatingFollowsAutoRedrawAndCtrl) {
  struct Case {
    bool autoRedraw, ctrl, force, pending;
  } cases[] = {
      {true, false, false, true}, {false, false, false, false}, {true, true, false, false},
      {false, true, true, true},
  };
  for (const Case& c : cases) {
    Drawing().autoRedraw = c.autoRedraw;
    Drawing().redrawPending = false;
    Shell().ctrlAtCommand = c.ctrl;
    Services().invalidateView(c.force);
    EXPECT_EQ(Drawing().redrawPending, c.pending) << c.autoRedraw << c.ctrl << c.force;
  }
}

TEST_F(ProgramServicesTest, ModifiedFlagIsTheShells) {
  for (bool modified : {true, false}) {
    Services().setSceneModified(modified);
    EXPECT_EQ(Shell().sceneModified, modified);
    EXPECT_EQ(Services().sceneModified(), modified);
  }
}

TEST_F(ProgramServicesTest, SceneTitleReplacesTheStatusText) {
  AddCube(true);
  CurrentTitle().currentTitleItem = 7;  // as if an object's title were showing
  Services().showStatus(kStatusLine, "busy");
  Services().showSceneTitle();
  EXPECT_EQ(CurrentTitle().currentTitleItem, 0);
  EXPECT_EQ(Shell().statusText[kStatusLine], ReadTitleLines(0)[0]);
  EXPECT_NE(Shell().statusText[kStatusLine], "busy");
}

}  // namespace
}  // namespace volmar
