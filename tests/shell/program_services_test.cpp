// The program's ProgramServices: every service it offers does what it says.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kernel/view_ids.h"
#include "platform/recording_surface.h"
#include "platform/window.h"
#include "render/draw_state.h"
#include "resources/commands.h"
#include "services/program_services.h"
#include "shell/preferences.h"
#include "shell/titles.h"
#include "tools/tool_state.h"
#include "shell_fixture.h"

namespace volmar {
namespace {

using ProgramServicesTest = ShellTest;

TEST_F(ProgramServicesTest, StatusTextsReachTheirArea) {
  for (StatusArea area : {kStatusLine, kStatusLeft, kStatusRight}) {
    // Each area gets a text with its own number, so a text landing in the wrong area would not
    // match.
    Services().showStatus(area, "text " + std::to_string(area));
    EXPECT_EQ(Shell().statusText[area], "text " + std::to_string(area));
  }
  Services().showStatus(kStatusLeft, "");
  EXPECT_EQ(Shell().statusText[kStatusLeft], "");
  // The right area still holds its text from the loop, number 2, so clearing the left one did not
  // touch its neighbour.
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
    // A forced call always marks a redraw as pending. Otherwise automatic redraw must be on and
    // Ctrl must not have been held at the command: with both on, as in the third case, nothing
    // becomes pending.
    bool autoRedraw, ctrl, force, pending;
  } cases[] = {
      {true, false, false, true}, {false, false, false, false}, {true, true, false, false},
      {false, true, true, true},
  };
  for (const Case& c : cases) {
    Drawing().autoRedraw = c.autoRedraw;
    // The flag is cleared for each case, since the first leaves it set and the second expects it
    // clear.
    Drawing().redrawPending = false;
    Shell().ctrlAtCommand = c.ctrl;
    Services().invalidateView(c.force);
    EXPECT_EQ(Drawing().redrawPending, c.pending) << c.autoRedraw << c.ctrl << c.force;
  }
}

TEST_F(ProgramServicesTest, ModifiedFlagIsTheShells) {
  // Setting it and then clearing it shows a change in both directions, whatever the flag held
  // before.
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
  // Title item 0 belongs to the scene, and the first of its lines is what the status line shows.
  EXPECT_EQ(Shell().statusText[kStatusLine], ReadTitleLines(0)[0]);
  EXPECT_NE(Shell().statusText[kStatusLine], "busy");
}

// The services that answer from the shell's menu, selection, tools and windows.
TEST_F(ProgramServicesTest, MenuSelectionAndWindowServicesActOnTheProgram) {
  ProgramServices& p = Services();
  p.checkMenuItem(kCmdCube, true);
  EXPECT_TRUE(Checked(kCmdCube));
  p.enableMenuItem(kCmdCube, false);
  EXPECT_TRUE(Grayed(kCmdCube));
  p.selectFrame(kCmdFrameThick);
  EXPECT_TRUE(Checked(kCmdFrameThick));
  // Only the size of the setting, 5, is checked; its sign is left open.
  EXPECT_EQ(std::abs(Drawing().frameSetting), 5);

  const int cube = AddCube(true);
  // The pending move is set by hand, without a drag, so this covers only the flag that the two
  // services read and clear.
  Tool().pendingMove = true;
  EXPECT_TRUE(p.movePending());
  p.endPendingMove();
  EXPECT_FALSE(Tool().pendingMove);
  p.deselectAll();
  EXPECT_EQ(IsSelected(FindFootprint(cube)), 0);
  p.showTitle(0);
  EXPECT_EQ(CurrentTitle().currentTitleItem, 0);

  RecordingSurface surface;
  EXPECT_FALSE(p.drawMergeMark(surface, cube, kViewFront)) << "outside merge mode the plain mark is drawn";
  Rect client;
  // The fixture's SetUp empties the window handles, so there is no scene area to draw on and the
  // service has to answer with null.
  EXPECT_EQ(p.sceneAreaSurface(client), nullptr) << "no scene area window in this test";
  EXPECT_EQ(p.dialogOwner(), ShellWindows().sceneArea);
  Prefs().colorModel = 2;
  EXPECT_EQ(p.colorModel(), 2);
}

}  // namespace
}  // namespace volmar
