// The shell's own commands: frames and draw modes, redraw suppression with Ctrl, Create,
// Undo, Remove and Replace, File > New's reset.
#include "shell/commands.h"

#include <algorithm>
#include <memory>

#include "colour/colour_box.h"
#include "modelling/align.h"
#include "modelling/merge.h"
#include "platform/recording_surface.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "resources/commands.h"
#include "resources/strings.h"
#include "shell/menu_state.h"
#include "shell_fixture.h"
#include "tools/view_window_layout.h"

namespace volmar {
namespace {

using CommandsTest = ShellTest;

void Choose(int command) { DispatchCommand(0, command); }

TEST_F(CommandsTest, FrameThinFollowsTheOutlineCheckMark) {
  struct Case {
    int choiceBefore;  // 0: the start-up state (Outline checked)
    int expected;
  };
  for (Case c : {Case{0, 1}, Case{kCmdOutline, 1}, Case{kCmdShade, -1}}) {
    ResetShellState();
    ResetDrawing();
    if (c.choiceBefore) Choose(c.choiceBefore);
    Choose(kCmdFrameThin);
    EXPECT_EQ(Drawing().frameSetting, c.expected) << c.choiceBefore;
    EXPECT_EQ(Checked(kCmdOutline), c.expected > 0);
    EXPECT_TRUE(Checked(kCmdFrameThin));
    EXPECT_FALSE(Checked(kCmdNoFrame));
    EXPECT_FALSE(Grayed(kCmdShade));
    EXPECT_FALSE(Grayed(kCmdOutline));
  }
}

TEST_F(CommandsTest, NoFrameGraysOutlineAndShadeButKeepsTheChoice) {
  Choose(kCmdFrameThick);
  Choose(kCmdShade);
  EXPECT_EQ(Drawing().frameSetting, -5);
  Choose(kCmdNoFrame);
  EXPECT_EQ(Drawing().frameSetting, 0);
  EXPECT_TRUE(Grayed(kCmdShade));
  EXPECT_TRUE(Grayed(kCmdOutline));
  Choose(kCmdFrameMedium);
  EXPECT_EQ(Drawing().frameSetting, -3);
  EXPECT_TRUE(Shell().sceneModified);
}

TEST_F(CommandsTest, LinesOnlyAndBackRestoresTheSolidFrame) {
  struct Case {
    int frame, choice, expected;
  };
  for (Case c : {Case{kCmdNoFrame, kCmdOutline, 0}, Case{kCmdFrameMedium, kCmdShade, -3},
                 Case{kCmdFrameThick, kCmdOutline, 5}}) {
    ResetShellState();
    ResetDrawing();
    Choose(c.frame);
    Choose(c.choice);
    ASSERT_EQ(Drawing().frameSetting, c.expected);

    Choose(kCmdLinesOnly);  // the first time always a thin outline frame
    EXPECT_EQ(Drawing().drawMode, kLinesOnly);
    EXPECT_EQ(Drawing().frameSetting, 1);
    EXPECT_TRUE(Checked(kCmdFrameThin));
    EXPECT_TRUE(Checked(kCmdOutline));
    EXPECT_TRUE(Checked(kCmdLinesOnly));
    EXPECT_FALSE(Checked(kCmdSolidShading));

    Choose(kCmdSolidShading);
    EXPECT_EQ(Drawing().drawMode, kSolidShading);
    EXPECT_EQ(Drawing().frameSetting, c.expected) << c.frame;
    EXPECT_TRUE(Checked(c.frame));
    EXPECT_EQ(Checked(kCmdOutline), c.expected >= 0);
    EXPECT_EQ(Checked(kCmdShade), c.expected < 0);
    EXPECT_EQ(Grayed(kCmdOutline), c.expected == 0);
  }
}

TEST_F(CommandsTest, LinesOnlyRemembersItsOwnFrameStyle) {
  Choose(kCmdLinesOnly);
  Choose(kCmdFrameThick);
  Choose(kCmdShade);
  Choose(kCmdSolidShading);
  Choose(kCmdLinesOnly);
  EXPECT_EQ(Drawing().frameSetting, -1);  // the thin frame, drawn in the object's shade
  EXPECT_TRUE(Checked(kCmdShade));
}

TEST_F(CommandsTest, ChoosingTheCurrentDrawModeChangesNothing) {
  for (int mode : {kCmdSolidShading, kCmdLinesOnly, kCmdPointsOnly}) {
    if (Drawing().drawMode != mode) Choose(mode);
    Drawing().redrawPending = false;
    const DrawSettings before = Drawing();
    const std::uint32_t revision = ProgramMenu().revision;
    HoldKeys({kKeyShift});
    Choose(mode);
    SetKeyDown(kKeyShift, false);
    EXPECT_FALSE(Drawing().drawModeShift) << mode;
    EXPECT_FALSE(Drawing().redrawPending);
    EXPECT_EQ(Drawing().frameSetting, before.frameSetting);
    EXPECT_EQ(ProgramMenu().revision, revision);
  }
}

TEST_F(CommandsTest, DrawModeKeepsShiftOfTheChoice) {
  HoldKeys({kKeyShift});
  Choose(kCmdPointsOnly);
  EXPECT_TRUE(Drawing().drawModeShift);
  SetKeyDown(kKeyShift, false);
  Choose(kCmdSolidShading);
  EXPECT_FALSE(Drawing().drawModeShift);
}

TEST_F(CommandsTest, CtrlSuppressesAllButFullRedraws) {
  struct Case {
    int command;
    bool ctrl;
    bool redraws;
  };
  const Case cases[] = {
      {kCmdFrameThin, false, true}, {kCmdFrameThin, true, false}, {kCmdPerspective, true, false},
      {kCmdLightFlat, true, false}, {kCmdUndo, true, true},       {kCmdUndo, false, true},
  };
  for (const Case& c : cases) {
    Drawing().redrawPending = false;
    SetKeyDown(kKeyControl, c.ctrl);
    Choose(c.command);
    EXPECT_EQ(Drawing().redrawPending, c.redraws) << c.command << " ctrl " << c.ctrl;
    EXPECT_FALSE(Shell().ctrlAtCommand);  // forgotten once the command is over
  }
}

TEST_F(CommandsTest, AutoRedrawOffHoldsRedrawsUntilItComesBack) {
  Choose(kCmdAutoRedraw);
  EXPECT_FALSE(Drawing().autoRedraw);
  EXPECT_FALSE(Checked(kCmdAutoRedraw));
  Choose(kCmdFrameThin);
  EXPECT_FALSE(Drawing().redrawPending);
  HoldKeys({kKeyControl});
  Choose(kCmdAutoRedraw);  // coming back on forces the redraw, Ctrl or not
  EXPECT_TRUE(Drawing().autoRedraw);
  EXPECT_TRUE(Checked(kCmdAutoRedraw));
  EXPECT_TRUE(Drawing().redrawPending);
}

TEST_F(CommandsTest, InvalidateViewInvalidatesTheSceneArea) {
  WindowSpec desc;
  desc.className = "ViewSubWin";
  desc.rect = {0, 0, 40, 30};
  desc.visible = true;
  ShellWindows().sceneArea = CreateWindow(desc);
  ValidateRect(ShellWindows().sceneArea);
  InvalidateView(false);
  EXPECT_TRUE(Drawing().redrawPending);
  EXPECT_EQ(GetUpdateRect(ShellWindows().sceneArea), (Rect{0, 0, 40, 30}));
}

TEST_F(CommandsTest, CreateCubeOutOfMemoryShowsTheBoxAndChangesNothing) {
  SetMemoryCeiling(MemoryInUse());
  Choose(kCmdCube);
  SetMemoryCeiling(0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Can't Create Primitive");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Not enough memory");
  EXPECT_EQ(ShownMessageBoxes()[0].flags & kMbButtonMask, unsigned{kMbOk});
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_FALSE(Shell().sceneModified);
  EXPECT_FALSE(FootprintState().selectNewestPending);
}

TEST_F(CommandsTest, CreateSelectsTheNewObjectLaterAndRestoresTheArrow) {
  ColourBox().target = kNewObjectShade;
  int old = AddCube(true);
  Choose(kCmdSphere1);
  EXPECT_EQ(ListCount(kSceneListId), 2);
  EXPECT_EQ(IsSelected(FindFootprint(old)), 0);
  EXPECT_TRUE(FootprintState().selectNewestPending);
  EXPECT_TRUE(Shell().sceneModified);
  EXPECT_TRUE(Drawing().redrawPending);
  EXPECT_EQ(CurrentCursorName(), "arrow");
  EXPECT_EQ(ColourBox().target, kNewObjectShade);  // the camera view: the colour box stays as it is
  Views().currentView = kViewTop;
  Choose(kCmdWedge);
  EXPECT_EQ(ColourBox().target, kSelectedObjectShade);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(CommandsTest, UndoResetsEveryRecordBAndTheZoom) {
  int a = AddCube(false);
  int b = AddCube(false);
  Transform moved;
  moved.t[0] = 500;
  moved.s = 150;
  for (int id : {kSceneRecordB, a, b}) SetRecordTransform(id, moved);
  Transform placedA = moved;
  placedA.t[1] = -200;
  SetRecordTransform(ObjectRecordA(a), placedA);
  Views().cameraZoom = 100;
  TakeCameraCheckpoint();
  Views().cameraZoom = 400;
  HoldKeys({kKeyControl});
  Choose(kCmdUndo);
  for (int id : {kSceneRecordB, a, b}) EXPECT_TRUE(IsIdentity(RecordTransform(id))) << id;
  EXPECT_EQ(RecordTransform(ObjectRecordA(a)), placedA);  // committed moves stay
  EXPECT_EQ(Views().cameraZoom, 100);
  EXPECT_TRUE(Drawing().redrawPending);
}

TEST_F(CommandsTest, RemoveAndReplace) {
  int kept = AddCube(false);
  int gone = AddCube(true);
  Choose(kCmdRemove);
  EXPECT_EQ(KindOf(gone), kRemovedObject);
  EXPECT_EQ(KindOf(kept), kObjectRecord);
  EXPECT_FALSE(Grayed(kCmdReplace));
  EXPECT_TRUE(Shell().sceneModified);
  Choose(kCmdReplace);
  EXPECT_EQ(KindOf(gone), kObjectRecord);
  EXPECT_EQ(IsSelected(FindFootprint(gone)), 1);
  EXPECT_TRUE(Grayed(kCmdReplace));
}

TEST_F(CommandsTest, RemovingEverythingLeavesAnUnmodifiedScene) {
  AddCube(true);
  Shell().sceneModified = true;
  Choose(kCmdRemove);
  Choose(kCmdRemove);  // the second Remove deletes the first one's objects for good
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_FALSE(Shell().sceneModified);
}

TEST_F(CommandsTest, CommandsOnNothingSelectedSayWhy) {
  AddCube(false);
  struct Case {
    int command, view, says;
    bool commitsMoves = false;  // centring first makes the moves so far the undo point
  };
  const Case cases[] = {{kCmdClone, kViewFront, kStrSelectObjectsFirst},
                        {kCmdRemove, kViewTop, kStrSelectObjectsFirst},
                        {kCmdMirror, kViewCamera, kStrMirrorNeedsAxisView},
                        {kCmdMirror, kViewRight, kStrSelectObjectsFirst},
                        {kCmdCenterVertical, kViewFront, kStrSelectObjectsFirst, true},
                        {kCmdCenterHorizontal, kViewLeft, kStrSelectObjectsFirst, true},
                        {kCmdFixHiddenSurfaces, kViewTop, kStrSelectObjectsFirst},
                        {kCmdSetAlignGroup, kViewFront, kStrSelectObjectsFirst}};
  for (const Case& c : cases) {
    Views().currentView = c.view;
    Shell().sceneModified = false;
    ShowStatus("");
    Choose(c.command);
    EXPECT_EQ(Shell().statusText[kStatusLine], LoadString(c.says)) << c.command;
    EXPECT_EQ(ListCount(kSceneListId), 1u) << c.command;
    EXPECT_TRUE(c.commitsMoves || !Shell().sceneModified) << c.command;
  }
  // Setting an align group deselects its objects; centring then still ends the group.
  AddCube(true);
  Choose(kCmdSetAlignGroup);
  ASSERT_TRUE(Alignment().groupSet);
  Choose(kCmdCenterVertical);
  EXPECT_FALSE(Alignment().groupSet);
  EXPECT_EQ(Shell().statusText[kStatusLine], LoadString(kStrSelectObjectsFirst));
}

TEST_F(CommandsTest, SelectAllOnlyInAnAxisView) {
  int a = AddCube(false);
  int b = AddCube(true);
  Choose(kCmdSelectAll);
  EXPECT_EQ(IsSelected(FindFootprint(a)), 0);
  Views().currentView = kViewFront;
  Choose(kCmdSelectAll);
  EXPECT_EQ(IsSelected(FindFootprint(a)), 1);
  EXPECT_EQ(IsSelected(FindFootprint(b)), 1);
  EXPECT_FALSE(Grayed(kCmdEnterMerge));  // two selected now
}

TEST_F(CommandsTest, OptionsToggleWithTheirCheckMarks) {
  struct Case {
    int command;
    bool (*value)();
  };
  const Case cases[] = {
      {kCmdPerspective, [] { return Views().perspective; }},
      {kCmdCenteredRotation, [] { return Tool().centeredRotation; }},
      {kCmdDividePolygons, [] { return MergeMenu().dividePolygons; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.value());
    Choose(c.command);
    EXPECT_FALSE(c.value());
    EXPECT_FALSE(Checked(c.command));
    Choose(c.command);
    EXPECT_TRUE(c.value());
    EXPECT_TRUE(Checked(c.command));
  }
}

TEST_F(CommandsTest, DragModesMoveTheCheckMark) {
  Choose(kCmdVerticalDrag);
  EXPECT_EQ(Tool().dragMode, kVerticalDrag);
  EXPECT_TRUE(Checked(kCmdVerticalDrag));
  EXPECT_FALSE(Checked(kCmdFreeDrag));
  Choose(kCmdHorizontalDrag);
  EXPECT_EQ(Tool().dragMode, kHorizontalDrag);
  EXPECT_FALSE(Checked(kCmdVerticalDrag));
}

TEST_F(CommandsTest, WireFrameSelectsTheThinFrame) {
  Choose(kCmdLightWireFrame);
  EXPECT_EQ(Drawing().frameSetting, 1);
  EXPECT_TRUE(Checked(kCmdFrameThin));
  EXPECT_TRUE(Checked(kCmdLightWireFrame));
  EXPECT_FALSE(Checked(kCmdLightNormal));
}

TEST_F(CommandsTest, NewSceneResetsEverythingItNames) {
  AddCube(true);
  Choose(kCmdRemove);
  AddCube(false);
  Choose(kCmdFrameThick);
  Choose(kCmdShade);
  Choose(kCmdPerspective);
  Choose(kCmdLightAmbientOnly);
  Views().eyeDistance = 5000;
  Views().cameraZoom = 300;
  Drawing().backgroundColour = kBlack;
  NewObjectShade() = Shade{1, 2, 3, 4};
  ShowStatus("busy");

  QueueAnswer(kAnswerNo);  // the changed scene goes unsaved
  Choose(kCmdNew);
  EXPECT_EQ(ListCount(kSceneListId), 0);
  EXPECT_EQ(FootprintState().count, 0);
  EXPECT_TRUE(Grayed(kCmdReplace));
  EXPECT_EQ(Views().eyeDistance, 20000);
  EXPECT_EQ(Views().cameraZoom, 100);
  EXPECT_TRUE(Views().perspective);
  EXPECT_TRUE(Checked(kCmdPerspective));
  EXPECT_TRUE(Checked(kCmdLightNormal));
  EXPECT_FALSE(Checked(kCmdLightAmbientOnly));
  EXPECT_EQ(Lights().count, 2);
  EXPECT_EQ(NewObjectShade().red, 127);
  EXPECT_EQ(NewObjectShade().gloss, 0);
  EXPECT_EQ(Drawing().backgroundColour, kWhite);
  EXPECT_EQ(Drawing().outlineColour, kBlack);
  EXPECT_EQ(Drawing().frameSetting, 0);
  EXPECT_TRUE(Checked(kCmdNoFrame));
  EXPECT_TRUE(Checked(kCmdOutline));
  EXPECT_FALSE(Checked(kCmdShade));
  EXPECT_TRUE(Grayed(kCmdOutline));
  EXPECT_FALSE(Shell().sceneModified);
  EXPECT_EQ(Shell().statusText[kStatusLine], "Whole Scene: Untitled ");  // the new scene's title, not "busy"
}

TEST_F(CommandsTest, NewSceneStopsWhenTheSaveQuestionIsCancelled) {
  AddCube(false);
  Shell().sceneModified = true;
  QueueAnswer(kAnswerCancel, "untitled.SOL has changed.  Save current changes?");
  Choose(kCmdNew);
  EXPECT_TRUE(ScriptWentAsPlanned());
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_TRUE(Shell().sceneModified);
}

TEST_F(CommandsTest, ClosingAModifiedSceneAsksFirst) {
  AddCube(false);
  Shell().sceneModified = true;
  QueueAnswer(kAnswerCancel);
  EXPECT_FALSE(QueryCloseScene());
  EXPECT_TRUE(StoreExists());
  EXPECT_EQ(ListCount(kSceneListId), 1);
  QueueAnswer(kAnswerNo);  // let it go unsaved
  EXPECT_TRUE(QueryCloseScene());
  EXPECT_FALSE(StoreExists());
  EXPECT_EQ(FootprintState().count, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_TRUE(ScriptWentAsPlanned());
}

TEST_F(CommandsTest, FixHiddenSurfacesFixesShowsOrUnfixesByTheKeysHeld) {
  const int cube = AddCube(true);
  Choose(kCmdFixHiddenSurfaces);  // fix
  EXPECT_EQ(KindOf(ObjectList(cube)), kFixedPolygonList);
  HoldKeys({kKeyControl});
  Choose(kCmdFixHiddenSurfaces);  // show
  EXPECT_EQ(Shell().statusText[kStatusLine], StringText(kStrFixed));
  EXPECT_EQ(KindOf(ObjectList(cube)), kFixedPolygonList);
  HoldKeys({kKeyShift});
  Choose(kCmdFixHiddenSurfaces);  // unfix
  EXPECT_NE(KindOf(ObjectList(cube)), kFixedPolygonList);
}

TEST_F(CommandsTest, CommandsRunOnAnEmptySceneAndUnknownNumbersReachNoHandler) {
  // No windows, nothing selected, every dialog unanswered: each handler runs and refuses.
  for (int command : {101, 105, 113, 203, 301, 303, 401, 503, 605, 707, 801, 811})
    EXPECT_TRUE(DispatchCommand(0, command)) << command;
  for (int command : {917, 918, 0}) EXPECT_FALSE(DispatchCommand(0, command)) << command;
}

TEST_F(CommandsTest, StatusTextsAreKeptAndDrawn) {
  SetSurfaceFactory([](int, int) -> std::unique_ptr<Surface> { return std::make_unique<RecordingSurface>(); });
  LayOutViewWindow(ViewWindowMetrics{1336, 1268, 1300, 32, 32, 8});
  ShellWindows().viewWin = CreateWindow(WindowSpec{"ViewWin", "", nullptr, 0, Rect{0, 0, 1336, 1268}, true});
  auto& view = static_cast<RecordingSurface&>(*WindowSurface(ShellWindows().viewWin));
  auto lastText = [&view] {
    const auto& calls = view.Calls();
    auto it = std::find_if(calls.rbegin(), calls.rend(), [](const DrawCall& c) { return c.kind == CallKind::DrawText; });
    return it == calls.rend() ? DrawCall{} : *it;
  };
  ShowStatusRight("Fixed");
  EXPECT_EQ(lastText().rect, ViewWindow().statusRight);
  EXPECT_EQ(lastText().text, "Fixed");
  EXPECT_EQ(Shell().statusText[kStatusRight], "Fixed");
  ShowStatus("");
  EXPECT_EQ(lastText().rect, ViewWindow().statusLine);
  EXPECT_EQ(lastText().text, "");
}

}  // namespace
}  // namespace volmar
