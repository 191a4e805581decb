// Test fixture for the shell: a fresh store, windows, camera, lights, drawing settings,
// layout, shell state and menu per test, with the program's services installed (message
// boxes and dialogs answered by their scripts).
#pragma once

#include <gtest/gtest.h>

#include "colour/colour_box.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "render/lighting.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "support/render_fixture.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {

class ShellTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ResetWindows();
    ResetLayout();
    ResetShellState();
    ResetColourBox();
    ShellWindows() = ShellWindowHandles{};
    InstallProgramServices();
  }
  void TearDown() override {
    ResetWindows();
    RenderTest::TearDown();
  }

  // A cube with its footprint, selected or not; returns the object's id.
  int AddCube(bool selected) {
    EXPECT_EQ(CreateCube(), 0);
    int object = ListId(kSceneListId, 0, ListCount(kSceneListId) - 1u);
    SetSelected(CreateFootprint(object), selected ? 1 : 0);
    return object;
  }

  void HoldKeys(std::initializer_list<int> keys) {
    for (int k : keys) SetKeyDown(k, true);
  }

  static bool Checked(int id) { return IsChecked(ProgramMenu(), id); }
  static bool Grayed(int id) { return IsGrayed(ProgramMenu(), id); }
};

}  // namespace volmar
