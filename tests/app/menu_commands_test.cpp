// Every command of the menu, chosen in the running program on the headless host: it is
// grayed, or it reaches a handler (which may still refuse in the state, saying why); the
// commands on the selection, chosen with nothing selected, are grayed or say why.
#include <gtest/gtest.h>

#include <vector>

#include "program_fixture.h"

#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/menu_state.h"
#include "shell/shell_services.h"
#include "shell/windows.h"

namespace volmar {
namespace {

// Whatever a command opens is cancelled, so that nothing is written or loaded.
void CancelEveryDialog() {
  ResetDialogs();
  ResetMessageBoxes();
  for (const DialogTemplate* t : DialogTemplates()) {
    const int cancel = CancelButtonId(*t) != 0 ? CancelButtonId(*t) : DefaultButtonId(*t);
    for (int i = 0; i < 3; ++i) QueueDialogScript(t->name, {ClickAction(cancel)});
  }
  for (int i = 0; i < 3; ++i) QueueAnswer(kAnswerCancel);
}

class MenuCommandsTest : public ProgramTest {
 protected:
  // Chooses the command as the menu would; false when it was not grayed and still reached
  // no handler.
  bool Reaches(int id) {
    const MenuItemState* state = FindItemState(ProgramMenu(), id);
    if (state == nullptr) return false;
    if (state->grayed) return true;
    CancelEveryDialog();
    const bool handled = DispatchCommand(ShellWindows().frame, id);
    Run();
    if (Layout().superCameraShowing) {  // a click brings the view window back
      PostMouseInput(kLeftButtonDown, {10, 10});
      Run();
    }
    return handled;
  }
  // A command that acts on the selection, chosen with nothing selected: grayed, or it says
  // why it does nothing.
  bool GrayedOrSaysWhy(int id) {
    if (Grayed(id)) return true;
    // What the status line shows anyway once everything waiting is done (a paint may show a
    // title there) does not count.
    ShowStatus("");
    Run();
    const std::string before = Status();
    CancelEveryDialog();
    DispatchCommand(ShellWindows().frame, id);
    Run();
    return !Status().empty() && Status() != before;
  }
  static bool Grayed(int id) {
    const MenuItemState* state = FindItemState(ProgramMenu(), id);
    return state != nullptr && state->grayed;
  }
};

// The commands that act on the selected objects (Select All works on nothing selected in an
// axis view, so it is walked in the camera view only).
const std::vector<int> kAxisSelectionCommands = {kCmdClone,  kCmdMirror,           kCmdCenterVertical, kCmdCenterHorizontal,
                                                 kCmdRemove, kCmdFixHiddenSurfaces};
const std::vector<int> kCameraSelectionCommands = {kCmdSelectAll,        kCmdClone,  kCmdMirror,          kCmdCenterVertical,
                                                   kCmdCenterHorizontal, kCmdRemove, kCmdFixHiddenSurfaces};

TEST_F(MenuCommandsTest, EveryCommandIsGrayedOrReachesItsHandler) {
  // Once with an object selected in an axis view, once in merge mode, twice in the camera
  // view with nothing selected (the second time right after a Create), and once in an axis
  // view with nothing selected (Set Align Group deselects), so that every state's grays are
  // walked.
  Choose(kCmdCube);
  Choose(kCmdCube);
  struct Pass {
    const char* name;
    std::vector<int> before;
    const std::vector<int>* nothingSelected;  // the commands then chosen with nothing selected
  };
  const Pass passes[] = {
      {"axis view, both selected", {kCmdFront, kCmdSelectAll}, nullptr},
      {"merge mode", {kCmdEnterMerge}, nullptr},
      {"camera view", {kCmdEnterMerge, kCmdCamera}, &kCameraSelectionCommands},
      {"camera view, after Create", {kCmdCamera, kCmdCube}, &kCameraSelectionCommands},
      {"axis view, nothing selected", {kCmdFront, kCmdSelectAll, kCmdSetAlignGroup}, &kAxisSelectionCommands},
  };
  for (const Pass& pass : passes) {
    for (int command : pass.before) Choose(command);
    if (pass.nothingSelected) {
      ASSERT_EQ(CountSelectedObjects(), 0) << pass.name;
      for (int id : *pass.nothingSelected)
        EXPECT_TRUE(GrayedOrSaysWhy(id)) << pass.name << ": " << id << " is available and does nothing";
    }
    for (const MenuPopup& popup : MenuBar()) {
      for (const MenuItem& item : popup.items) {
        if (item.IsSeparator() || item.id == kCmdExit) continue;
        EXPECT_TRUE(Reaches(item.id)) << pass.name << ": " << popup.title << " > " << item.text << " (" << item.id
                                      << ") does nothing";
      }
    }
  }
  EXPECT_TRUE(Reaches(kCmdExit));
}

}  // namespace
}  // namespace volmar
