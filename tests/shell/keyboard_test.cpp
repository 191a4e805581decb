// Keys as commands: the accelerators shared with Enter and Backspace, the keys that do
// nothing, grayed items, the control-key shortcuts and the arrows passed on.
#include "shell/keyboard.h"

#include "modelling/align.h"
#include "modelling/merge.h"
#include "render/camera.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell_fixture.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

class KeyboardTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
  }
  // The key goes down (with whatever is already held) and the loop offers it, then the
  // character it makes, as the hosts post them.
  static bool Press(int key) {
    SetKeyDown(key, true);
    Message m{0, kKeyDown, static_cast<std::uintptr_t>(key), 0, 0};
    bool taken = TranslateAccelerator(m);
    int ch = KeyCharacter(key, IsKeyDown(kKeyControl), IsKeyDown(kKeyShift), IsKeyDown(kKeyAlt));
    if (!taken && ch != 0) {
      Message c{0, kChar, static_cast<std::uintptr_t>(ch), 0, 0};
      taken = TranslateAccelerator(c);
    }
    SetKeyDown(key, false);
    return taken;
  }
};

TEST_F(KeyboardTest, EnterAloneDoesNotMirror) {
  AddCube(true);  // what Mirror would copy
  Views().currentView = kViewFront;
  EXPECT_TRUE(Press(kKeyEnter));
  EXPECT_EQ(ListCount(kSceneListId), 1);  // not mirrored
  HoldKeys({kKeyControl});
  EXPECT_TRUE(Press(kKeyM));
  EXPECT_EQ(ListCount(kSceneListId), 2);  // the mirrored copy
  EXPECT_TRUE(Drawing().redrawPending);
}

TEST_F(KeyboardTest, MirrorIsRefusedInTheCameraView) {
  AddCube(true);
  HoldKeys({kKeyControl});
  Press(kKeyM);
  EXPECT_EQ(ListCount(kSceneListId), 1);  // not mirrored
}

TEST_F(KeyboardTest, BackspaceAloneRemoves) {
  int object = AddCube(true);
  EXPECT_TRUE(Press(kKeyBackspace));
  EXPECT_EQ(KindOf(object), kRemovedObject);
  EXPECT_EQ(Tool().dragMode, kFreeDrag);
  EXPECT_FALSE(Grayed(kCmdReplace));
}

TEST_F(KeyboardTest, CtrlHIsHorizontalDrag) {
  int object = AddCube(true);
  HoldKeys({kKeyControl});
  EXPECT_TRUE(Press(kKeyH));
  EXPECT_EQ(KindOf(object), kObjectRecord);
  EXPECT_EQ(Tool().dragMode, kHorizontalDrag);
  EXPECT_TRUE(Checked(kCmdHorizontalDrag));
}

TEST_F(KeyboardTest, BackspaceInMergeModeDoesNothing) {
  int object = AddCube(true);
  MergeMenu().mode = true;
  Press(kKeyBackspace);
  EXPECT_EQ(KindOf(object), kObjectRecord);
  EXPECT_EQ(Tool().dragMode, kFreeDrag);
}

TEST_F(KeyboardTest, CtrlUAndCtrlJDoNothing) {
  AddCube(true);
  const StoreSnapshot store = SnapshotStore();
  const std::uint32_t revision = ProgramMenu().revision;
  HoldKeys({kKeyControl});
  for (int key : {kKeyU, kKeyJ, kKeyEnter}) {
    EXPECT_TRUE(Press(key)) << key;  // the table knows them, and they are swallowed
  }
  EXPECT_TRUE(SnapshotStore() == store);
  EXPECT_EQ(ProgramMenu().revision, revision);
  EXPECT_FALSE(Drawing().redrawPending);
  EXPECT_EQ(ListCount(kSceneListId), 1);  // not mirrored
}

TEST_F(KeyboardTest, AGrayedItemsAcceleratorDoesNothing) {
  int object = AddCube(true);
  DispatchCommand(0, kCmdRemove);
  GrayItem(ProgramMenu(), kCmdReplace);
  HoldKeys({kKeyShift});
  EXPECT_TRUE(Press(kKeyInsert));  // Shift+Ins is Replace
  EXPECT_EQ(KindOf(object), kRemovedObject);
  EnableItem(ProgramMenu(), kCmdReplace, true);
  Press(kKeyInsert);
  EXPECT_EQ(KindOf(object), kObjectRecord);
}

TEST_F(KeyboardTest, CharactersInHandMatchTheCharacterEntries) {
  Message m{0, kChar, 7, 0, 0};  // Ctrl+G
  EXPECT_TRUE(TranslateAccelerator(m));
  EXPECT_EQ(Tool().dragMode, kVerticalDrag);
  m.wParam = 'x';
  EXPECT_FALSE(TranslateAccelerator(m));
  Message up{0, kKeyUp, kKeyG, 0, 0};
  EXPECT_FALSE(TranslateAccelerator(up));
}

TEST_F(KeyboardTest, ControlKeyShortcuts) {
  AddCube(true);  // what Set Align Group takes
  Views().currentView = kViewFront;
  EXPECT_FALSE(TranslateCtrlKey(kKeyB));  // Ctrl is up
  EXPECT_FALSE(Alignment().groupSet);
  HoldKeys({kKeyControl});
  EXPECT_TRUE(TranslateCtrlKey(kKeyB));
  EXPECT_TRUE(Alignment().groupSet);  // Set Align Group took the selected cube
  // With the group set, Ctrl+B is Do Align: with nothing else selected there is nothing to
  // move, and the group stays (Set Align Group again would have ended it, taking nothing).
  EXPECT_TRUE(TranslateCtrlKey(kKeyB));
  EXPECT_TRUE(Alignment().groupSet);
  EXPECT_TRUE(TranslateCtrlKey(kKey4));
  EXPECT_FALSE(Layout().oneView);
  EXPECT_TRUE(Checked(kCmdFourView));
  EXPECT_FALSE(TranslateCtrlKey(kKeyK));
}

TEST_F(KeyboardTest, ArrowKeysGoOnToTheViewWindow) {
  WindowSpec desc;
  desc.className = "ViewWin";
  desc.rect = {0, 0, 10, 10};
  ShellWindows().viewWin = CreateWindow(desc);
  DispatchPending();
  EXPECT_TRUE(ForwardArrowKey(kKeyDown, kKeyArrowLeft, 5));
  EXPECT_FALSE(ForwardArrowKey(kKeyDown, kKeyA, 0));
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.window, ShellWindows().viewWin);
  EXPECT_EQ(m.message, unsigned{kKeyDown});
  EXPECT_EQ(m.wParam, unsigned{kKeyArrowLeft});
  EXPECT_EQ(m.lParam, 5);
  EXPECT_FALSE(PeekMessage(m));
}

}  // namespace
}  // namespace volmar
