// Menu availability: the start-up menu, axis views against the camera view, merge mode,
// the Super Camera, and Enter Merge following the selection.
#include "shell/menu_state.h"

#include "modelling/align.h"
#include "modelling/merge.h"
#include "render/camera.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell_fixture.h"

namespace volmar {
namespace {

using MenuStateTest = ShellTest;

TEST_F(MenuStateTest, StartUpMenuAndState) {
  for (int id : {kCmdOneView, kCmdCamera, kCmdLightNormal, kCmdAutoRedraw, kCmdPerspective, kCmdNoFrame,
                 kCmdOutline, kCmdSolidShading, kCmdFreeDrag, kCmdCenteredRotation, kCmdDividePolygons})
    EXPECT_TRUE(Checked(id)) << id;
  for (int id : {kCmdReplace, kCmdOutline, kCmdShade, kCmdDoAlign, kCmdEnterMerge, kCmdSetMatter,
                 kCmdSetAntiMatter, kCmdExecuteMerge, kCmdEmboss})
    EXPECT_TRUE(Grayed(id)) << id;
  const ShellState& s = Shell();
  EXPECT_EQ(s.solidFrameSetting, kNoSavedFrame);
  EXPECT_EQ(s.linesFrameSetting, 1);
  EXPECT_EQ(Tool().dragMode, kFreeDrag);
  EXPECT_FALSE(MergeMenu().mode || Alignment().groupSet || s.sceneModified || Layout().superCameraShowing);
}

TEST_F(MenuStateTest, AxisViewsAgainstTheCameraView) {
  struct Case {
    int id;
    bool grayedInCamera, grayedInAxis;
  };
  const Case cases[] = {
      {kCmdSetAlignGroup, true, false},  {kCmdCenterVertical, true, false},
      {kCmdCenteredRotation, true, false}, {kCmdRepeatLastMove, false, true},
      {kCmdAutoRotate, false, true},     {kCmdCenterHorizontal, true, false},
      {kCmdSelectAll, true, false},      {kCmdFixHiddenSurfaces, true, false},
      {kCmdCopy, false, false},          {kCmdResizeView, false, false},
      {kCmdCube, false, false},          {kCmdNew, false, false},
  };
  for (int view : {kViewCamera, kViewFront, kViewRight}) {
    Views().currentView = view;
    RefreshMenuState();
    for (const Case& c : cases)
      EXPECT_EQ(Grayed(c.id), view == kViewCamera ? c.grayedInCamera : c.grayedInAxis) << c.id << " in " << view;
  }
  EXPECT_EQ(ItemText(ProgramMenu(), kCmdNew), "&New Solid");
  EXPECT_EQ(ItemText(ProgramMenu(), kCmdIncludeBoth), "Include &Both...");
}

TEST_F(MenuStateTest, AnAlignGroupGraysSetAlignGroup) {
  Views().currentView = kViewTop;
  Alignment().groupSet = true;
  RefreshMenuState();
  EXPECT_TRUE(Grayed(kCmdSetAlignGroup));
  EXPECT_FALSE(Grayed(kCmdCenterVertical));
}

TEST_F(MenuStateTest, MergeModeGraysWhatWouldChangeTheScene) {
  Views().currentView = kViewFront;  // merge mode is entered with two objects selected
  MergeMenu().mode = true;
  RefreshMenuState();
  for (int id : {101, 102, 103, 104, 105, 107, 108, 110, 112, 113, 114, 115, 116, 205, 303, 304, 306, 307, 308,
                 309, 310, 311})
    EXPECT_TRUE(Grayed(id)) << id;
  for (int id : {kCmdUndo, kCmdCopy, kCmdSelectAll, kCmdResizeView, kCmdExit}) EXPECT_FALSE(Grayed(id)) << id;
  MergeMenu().mode = false;
  RefreshMenuState();
  EXPECT_FALSE(Grayed(kCmdRemove));
}

TEST_F(MenuStateTest, SuperCameraLeavesOnlyItsOwnTwoCommands) {
  Views().currentView = kViewFront;
  Layout().superCameraShowing = true;
  RefreshMenuState();
  for (int id : {kCmdNew, kCmdCopy, kCmdResizeView, kCmdSetAlignGroup, kCmdCenterVertical, kCmdCenterHorizontal,
                 kCmdCenteredRotation, kCmdCube})
    EXPECT_TRUE(Grayed(id)) << id;
  EXPECT_FALSE(Grayed(kCmdRepeatLastMove));
  EXPECT_FALSE(Grayed(kCmdAutoRotate));
}

TEST_F(MenuStateTest, EnterMergeNeedsExactlyTwoSelected) {
  for (int selected : {0, 1, 2, 3}) {
    DestroyAllFootprints();
    for (int i = 0; i < 3; ++i) AddCube(i < selected);
    UpdateEnterMergeItem();
    EXPECT_EQ(Grayed(kCmdEnterMerge), selected != 2) << selected;
  }
}

TEST_F(MenuStateTest, MergeMenuFollowsMergeModeAndParity) {
  MergeMenu().mode = true;
  UpdateMergeMenu();
  EXPECT_EQ(ItemText(ProgramMenu(), kCmdEnterMerge), "&Cancel Merge");
  for (int id : {kCmdEnterMerge, kCmdSetMatter, kCmdSetAntiMatter, kCmdExecuteMerge}) EXPECT_FALSE(Grayed(id));
  EXPECT_TRUE(Grayed(kCmdEmboss));
  MergeMenu().embossParity = true;
  UpdateMergeMenu();
  EXPECT_FALSE(Grayed(kCmdEmboss));
  UpdateEnterMergeItem();  // no selection, but merge mode keeps Cancel Merge available
  EXPECT_FALSE(Grayed(kCmdEnterMerge));

  MergeMenu().mode = false;
  UpdateMergeMenu();
  EXPECT_EQ(ItemText(ProgramMenu(), kCmdEnterMerge), "&Enter Merge");
  for (int id : {kCmdEnterMerge, kCmdSetMatter, kCmdSetAntiMatter, kCmdExecuteMerge, kCmdEmboss})
    EXPECT_TRUE(Grayed(id));
}

}  // namespace
}  // namespace volmar
