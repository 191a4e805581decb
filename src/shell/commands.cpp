// The command table: each menu command number to its handler, and the handlers of the
// commands that are the shell's own (Exit, Undo, Remove and Replace, Select All, Create,
// the Draw menu's options, frames and draw modes, the drag modes, File > New's reset).
#include "shell/commands.h"

#include <cstdlib>

#include "colour/colour_box.h"
#include "colour/light_dialogs.h"
#include "modelling/merge.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "resources/colour_dialogs.h"
#include "resources/commands.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "resources/strings.h"
#include "files/file_commands.h"
#include "files/mesh_file.h"
#include "modelling/align.h"
#include "modelling/clone_mirror.h"
#include "modelling/fix_hidden.h"
#include "modelling/text3d.h"
#include "shell/file_menu.h"
#include "shell/preferences.h"
#include "shell/remove_replace.h"
#include "shell/menu_state.h"
#include "shell/modelling_dialogs.h"
#include "shell/output_dialogs.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/titles.h"
#include "shell/windows.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "tools/auto_rotate.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {
namespace {

void Check(int id, bool checked) { CheckItem(ProgramMenu(), id, checked); }

bool InAxisView() { return Views().currentView != kViewCamera; }

void Modified() { Shell().sceneModified = true; }

// Objects that the last Remove took out and Replace could bring back.
bool AnyRemovedObject() {
  if (!StoreExists()) return false;
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i)
    if (KindOf(ListId(kSceneListId, 0, i)) == kRemovedObject) return true;
  return false;
}

// The Draw menu items of a frame magnitude: 0 none, 1 thin, 3 medium, anything else thick.
int FrameCommandFor(int magnitude) {
  switch (magnitude) {
    case 0: return kCmdNoFrame;
    case 1: return kCmdFrameThin;
    case 3: return kCmdFrameMedium;
    default: return kCmdFrameThick;
  }
}

void SetDragMode(int mode) {
  Check(Tool().dragMode, false);
  Check(mode, true);
  Tool().dragMode = mode;
}

// A command on the selection with nothing selected says so instead of doing nothing.
bool SaysNothingIsSelected() {
  if (CountSelectedObjects() > 0) return false;
  ShowStatus(LoadString(kStrSelectObjectsFirst));
  return true;
}

// Centring ends an align group even with nothing selected; then it says why nothing moved.
void CenterCommand(bool horizontal) {
  if (horizontal) CenterHorizontal();
  else CenterVertical();
  SaysNothingIsSelected();
}

// Setting an align group deselects its objects, so whether there were any is asked first.
void SetAlignGroupCommand() {
  const bool nothingSelected = CountSelectedObjects() == 0;
  SetAlignGroup();
  if (nothingSelected) ShowStatus(LoadString(kStrSelectObjectsFirst));
}

void MirrorObject() {
  // Enter produces the accelerator's character 13 too; only Ctrl+M means Mirror.
  if (IsKeyDown(kKeyEnter)) return;
  if (!InAxisView()) return ShowStatus(LoadString(kStrMirrorNeedsAxisView));
  if (SaysNothingIsSelected()) return;
  MirrorSelection();
  InvalidateView(true);
}

void HorizontalDrag() {
  // Backspace produces the accelerator's character 8 too, and means Remove.
  if (!IsKeyDown(kKeyBackspace)) SetDragMode(kHorizontalDrag);
  else if (!MergeMenu().mode) RemoveSelection();
}

void CustomLighting() {
  RunLightDialog(*FindDialogTemplate(kLightDialogNumber), ShellWindows().frame, Shell().ctrlAtCommand,
                 Shell().shiftAtCommand);
}

void ToggleResizeView() {
  ViewWindowPlacement().resizeViewMode = !ViewWindowPlacement().resizeViewMode;
  LayoutViewWindow();
}

void NewScene() {
  ShowStatus("");
  if (!AskBeforeLettingGo()) return;
  ResetScene();
}

void Exit() {
  WindowHandle frame = ShellWindows().frame;
  if (frame != 0) SendMessage(frame, kClose);
}

// False when the number names no command.
bool RunCommand(int command) {
  switch (command) {
    case kCmdNew: NewScene(); break;
    case kCmdIncludeBoth:
    case kCmdIncludeObjects:
    case kCmdIncludeLight: IncludeScene(command); break;
    case kCmdIncludeText: Include3DText(); break;
    case kCmdImportMesh: ImportMeshWithDialog(ShellWindows().frame, std::string(FindMenuItem(kCmdImportMesh)->text)); break;
    case kCmdSave:
    case kCmdSaveAs: SaveScene(command, SceneContext()); break;
    case kCmdRevert: RevertScene(); break;
    case kCmdPrintPatterns: PrintPatterns(); break;
    case kCmdPrintPostScript: PrintPostScript(); break;
    case kCmdSaveTiff: SaveTiff(); break;
    case kCmdSavePict: SavePict(); break;
    case kCmdSaveTitles: SaveTitles(); break;
    case kCmdExportMesh: ExportMesh(); break;
    case kCmdExit: Exit(); break;

    case kCmdUndo: UndoMoves(); break;
    case kCmdCopy: CopyViewToClipboard(); break;
    case kCmdRemove: RemoveSelection(); break;
    case kCmdReplace:
      ReplaceRemoved();
      Modified();
      break;
    case kCmdSelectAll: SelectAllCommand(); break;

    case kCmdObjectShade: ObjectShadeCommand(); break;
    case kCmdClone:
      if (!SaysNothingIsSelected()) Clone();
      break;
    case kCmdMirror: MirrorObject(); break;
    case kCmdCube:
    case kCmdWedge:
    case kCmdSphere1:
    case kCmdSphere2:
    case kCmdSphere3:
    case kCmdSphere4: CreatePrimitive(command); break;

    case kCmdCustomLighting: CustomLighting(); break;
    case kCmdLightNormal:
    case kCmdLightTwilight:
    case kCmdLightSingleSource:
    case kCmdLightOverhead:
    case kCmdLightFlat:
    case kCmdLightSilhouette:
    case kCmdLightOpposing:
    case kCmdLightWireFrame:
    case kCmdLightAmbientOnly: ApplyLightPreset(command); break;

    case kCmdOneView:
    case kCmdFourView:
      // Four View from the full-screen camera (Ctrl+4) leaves it first, as One View does.
      if (command == kCmdFourView && Layout().superCameraShowing) ShowViewWindow();
      if (SetLayout(command)) InvalidateView(true);
      else if (Layout().superCameraShowing && SelectView(Views().currentView)) InvalidateView(true);
      break;
    case kCmdSuperCamera: EnterSuperCamera(); break;
    case kCmdCamera:
    case kCmdFront:
    case kCmdBack:
    case kCmdTop:
    case kCmdBottom:
    case kCmdLeft:
    case kCmdRight:
      if (SelectView(command)) InvalidateView(true);
      break;
    case kCmdResizeView: ToggleResizeView(); break;

    case kCmdAutoRedraw:
      ToggleOption(Drawing().autoRedraw);
      if (Drawing().autoRedraw) InvalidateView(true);
      break;
    case kCmdPerspective:
      ToggleOption(Views().perspective);
      InvalidateView(false);
      Modified();
      ShowStatus("");
      break;
    case kCmdBackground: RunBackgroundDialog(*FindDialogTemplate(kBackgroundDialogNumber), ShellWindows().frame); break;
    case kCmdNoFrame:
    case kCmdFrameThin:
    case kCmdFrameMedium:
    case kCmdFrameThick:
      SelectFrame(command);
      InvalidateView(false);
      Modified();
      break;
    case kCmdShade:
    case kCmdOutline:
      SelectOutlineOrShade(command);
      InvalidateView(false);
      Modified();
      break;
    case kCmdSolidShading:
    case kCmdLinesOnly:
    case kCmdPointsOnly: SelectDrawMode(command); break;

    case kCmdFreeDrag:
    case kCmdVerticalDrag: SetDragMode(command); break;
    case kCmdHorizontalDrag: HorizontalDrag(); break;
    case kCmdCenteredRotation: ToggleOption(Tool().centeredRotation); break;
    case kCmdSetAlignGroup: SetAlignGroupCommand(); break;
    case kCmdDoAlign: DoAlign(); break;
    case kCmdCenterVertical:
    case kCmdCenterHorizontal: CenterCommand(command == kCmdCenterHorizontal); break;
    case kCmdRepeatLastMove: RepeatLastMove(); break;
    case kCmdAutoRotate: ToggleAutoRotate(); break;

    case kCmdEnterMerge: EnterOrCancelMerge(); break;
    case kCmdSetMatter: SetMergeRole(true); break;
    case kCmdSetAntiMatter: SetMergeRole(false); break;
    case kCmdExecuteMerge: ExecuteMerge(false); break;
    case kCmdEmboss: ExecuteMerge(true); break;
    case kCmdDividePolygons: ToggleOption(MergeMenu().dividePolygons); break;
    case kCmdFixHiddenSurfaces:
      if (!SaysNothingIsSelected()) FixHiddenSurfaces(Shell().ctrlAtCommand, Shell().shiftAtCommand);
      break;
    default: return false;  // 917, 918 and anything else: no such command
  }
  return true;
}

}  // namespace

bool DispatchCommand(WindowHandle, int command) {
  ShellState& s = Shell();
  s.ctrlAtCommand = IsKeyDown(kKeyControl);
  s.shiftAtCommand = IsKeyDown(kKeyShift);
  s.lastCommand = command;
  const bool handled = RunCommand(command);
  Shell().ctrlAtCommand = false;
  return handled;
}

void ToggleOption(bool& flag) {
  flag = !flag;
  Check(Shell().lastCommand, flag);
}

void SelectFrame(int command) {
  DrawSettings& d = Drawing();
  int frame = command - kCmdNoFrame;
  for (int id = kCmdNoFrame; id <= kCmdFrameThick; ++id) Check(id, false);
  Check(command, true);
  const bool choosable = frame != 0 || d.drawMode == kLinesOnly;
  EnableItem(ProgramMenu(), kCmdShade, choosable);
  EnableItem(ProgramMenu(), kCmdOutline, choosable);
  if (frame != 0) {
    frame = 2 * frame - 1;
    // Outline's check mark is the only memory of outline or shade: checking it tells us
    // what it was, and a shade choice gets its mark back off.
    if (CheckItem(ProgramMenu(), kCmdOutline, true) != 1) {
      frame = -frame;
      Check(kCmdOutline, false);
    }
  }
  d.frameSetting = static_cast<std::int16_t>(frame);
}

void SelectOutlineOrShade(int command) {
  DrawSettings& d = Drawing();
  int frame = std::abs(d.frameSetting);
  if (command == kCmdShade) frame = -frame;
  d.frameSetting = static_cast<std::int16_t>(frame);
  Check(kCmdShade, false);
  Check(kCmdOutline, false);
  Check(command, true);
}

void SelectDrawMode(int command) {
  DrawSettings& d = Drawing();
  ShellState& s = Shell();
  if (command == d.drawMode) return;
  // The new mode is in place before the frame is chosen, so that Lines Only keeps Outline
  // and Shade choosable even without a frame.
  d.drawMode = command;
  if (command == kSolidShading && s.solidFrameSetting != kNoSavedFrame) {
    s.linesFrameSetting = d.frameSetting;
    SelectFrame(FrameCommandFor(std::abs(s.solidFrameSetting)));
    SelectOutlineOrShade(s.solidFrameSetting >= 0 ? kCmdOutline : kCmdShade);
  } else if (command == kLinesOnly) {
    s.solidFrameSetting = d.frameSetting;
    SelectFrame(kCmdFrameThin);
    SelectOutlineOrShade(s.linesFrameSetting < 0 ? kCmdShade : kCmdOutline);
  }
  d.drawModeShift = s.shiftAtCommand;
  for (int id = kCmdSolidShading; id <= kCmdPointsOnly; ++id) Check(id, id == command);
  InvalidateView(false);
}

void UndoMoves() {
  if (StoreExists()) {
    const Transform identity{};
    SetRecordTransform(kSceneRecordB, identity);
    for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
      int object = ListId(kSceneListId, 0, i);
      if (ValidItemId(object)) SetRecordTransform(object, identity);
    }
  }
  RestoreCameraCheckpoint();
  InvalidateView(true);
}

void SelectAllCommand() {
  if (!InAxisView()) return;
  SelectAll();  // the selection code selects and marks every object not yet selected
  UpdateEnterMergeItem();
  ColourBoxToSelectedShade();
}

void CreatePrimitive(int command) {
  const bool sphere = command >= kCmdSphere1;
  if (sphere) SetWaitCursor();
  int result = command == kCmdCube ? CreateCube()
               : command == kCmdWedge ? CreateWedge()
                                      : CreateSphere(command - kCmdWedge);
  if (result != 0) {
    MessageBox(ShellWindows().frame, LoadString(kStrCantCreatePrimitive), LoadString(kStrNotEnoughMemory), kMbOk);
    SetArrowCursor();
    return;
  }
  SelectNewestLater();
  InvalidateView(false);
  SetArrowCursor();
  Modified();
  if (InAxisView()) ColourBoxToSelectedShade();
}

void RemoveSelection() {
  // With nothing selected Remove only deletes for good what the last Remove took out.
  if (!AnyRemovedObject() && SaysNothingIsSelected()) return;
  // Removing shows as a change; RemoveSelected itself calls an emptied scene unmodified.
  if (CountSelectedObjects() > 0) Modified();
  RemoveSelected();
}

void ResetScene() {
  ResetAlignment();  // the group names objects of the store that goes
  DeselectAll();
  DestroyStore();
  DestroyAllFootprints();
  GrayItem(ProgramMenu(), kCmdReplace);
  CreateStore();
  ShowSceneTitle();
  ResetCameraZoom();
  RecentreCamera();
  Views().eyeDistance = kNewSceneEyeDistance;
  Views().perspective = true;
  Check(kCmdPerspective, true);
  ApplyLightPreset(kLightNormal);
  NewObjectShade() = Shade{127, 127, 127, 0};
  ResetCustomBackground();
  Drawing().backgroundColour = kWhite;
  Drawing().outlineColour = kBlack;
  ResetBackgroundChoices();
  SetColorModel(Prefs().colorModel);
  SelectOutlineOrShade(kCmdOutline);
  SelectFrame(kCmdNoFrame);
  // A new scene has nothing to save.
  Shell().sceneModified = false;
  InvalidateView(false);
}

bool QueryCloseScene() {
  StopAutoRotate();
  if (Shell().sceneModified) {
    if (!AskBeforeLettingGo()) {
      // Lay the view out again: the question box may have left it half painted.
      WindowHandle frame = ShellWindows().frame;
      if (frame != 0) PostMessage(frame, kCommand, Layout().oneView ? kCmdOneView : kCmdFourView);
      return false;
    }
    ResetScene();
  }
  DestroyAllFootprints();
  DestroyStore();
  return true;
}

}  // namespace volmar
