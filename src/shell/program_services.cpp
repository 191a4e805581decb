// The program's ProgramServices: each service answered by the shell's own state and functions
// and by the subsystems the shell links.
#include "services/program_services.h"

#include "colour/colour_box.h"
#include "files/file_dialogs.h"
#include "modelling/align.h"
#include "modelling/fix_hidden.h"
#include "modelling/merge.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "render/camera.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/menu_state.h"
#include "shell/preferences.h"
#include "shell/remove_replace.h"
#include "shell/scene_file_settings.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/titles.h"
#include "shell/windows.h"
#include "tools/selection.h"
#include "tools/tool_state.h"

namespace volmar {
namespace {

// Answers the requests that other subsystems make through the ProgramServices interface. Most
// methods forward to one shell or tool function; the rest add a guard, pick a window or translate
// flags first. The class holds no data of its own: state and window handles are looked up at each
// call, so it follows windows that are created or closed later. InstallProgramServices has to run
// before anything relies on Services() reaching the shell.
class ShellProgramServices final : public ProgramServices {
 public:
  void showStatus(StatusArea area, std::string_view text) override {
    switch (area) {
      case kStatusLeft: ShowStatusLeft(text); break;
      case kStatusRight: ShowStatusRight(text); break;
      default: ShowStatus(text); break;
    }
  }
  void setWaitCursor(bool on) override {
    if (on) SetWaitCursor();
    else SetArrowCursor();
  }
  void invalidateView(bool force) override { InvalidateView(force); }
  bool sceneModified() override { return Shell().sceneModified; }
  void setSceneModified(bool modified) override { Shell().sceneModified = modified; }
  void showSceneTitle() override { ShowSceneTitle(); }

  void checkMenuItem(int id, bool checked) override { CheckItem(ProgramMenu(), id, checked); }
  void enableMenuItem(int id, bool enabled) override { EnableItem(ProgramMenu(), id, enabled); }
  void refreshMenus() override { RefreshMenuState(); }
  void selectFrame(int frameCommand) override { SelectFrame(frameCommand); }

  int messageBox(std::string_view text, std::string_view caption, unsigned flags) override {
    // kMbBeepFirst and kMbOwnerFocus are handled here and masked out below, so MessageBox receives
    // only the remaining flags.
    if (flags & kMbBeepFirst) MessageBeep();
    const WindowHandle owner = (flags & kMbOwnerFocus) ? GetFocus() : ShellWindows().frame;
    return MessageBox(owner, text, caption, flags & ~(kMbOwnerFocus | kMbBeepFirst));
  }
  void takeUndoCheckpoint() override { TakeCameraCheckpoint(); }
  void showTitle(int titleId) override { ShowTitle(titleId); }

  void deselectAll() override { DeselectAll(); }
  void selectionChanged() override { UpdateEnterMergeItem(); }
  void colourBoxFollowSelection(bool selected) override {
    // The box is switched only when its target disagrees with the selection. With something
    // selected and the box already off the new-object shade, neither function is called.
    const bool showsNewShade = ColourBox().target == kNewObjectShade;
    if (selected && showsNewShade) ColourBoxToSelectedShade();
    else if (!selected && !showsNewShade) ColourBoxToNewShade();
  }
  void eraseSelectionMark(int objectId) override { EraseSelectionMark(objectId); }
  void removeSelection() override { RemoveSelected(); }
  void replaceRemoved() override { ReplaceRemoved(); }
  void leaveMergeMode() override {
    // The same function serves for entering merge mode, so it must be called only while the mode
    // is on.
    if (MergeMenu().mode) EnterOrCancelMerge();
  }
  bool movePending() override { return Tool().pendingMove; }
  void applyPendingMove() override { ApplyPendingMove(); }
  void endPendingMove() override { EndPendingMove(); }
  void updateMergeMenu() override { UpdateMergeMenu(); }
  void cancelAlignGroup() override { CancelAlignGroup(); }
  bool drawMergeMark(Surface& surface, int objectId, int family) override {
    // False tells the caller that no merge mark was drawn because merge mode is off.
    if (!MergeMenu().mode) return false;
    DrawMergeMark(surface, objectId, family);
    return true;
  }
  void highlightSelection(Surface& surface, int family) override { HighlightSelection(surface, family); }
  RegionHandle paintFixedObject(Surface& surface, int listId) override { return PaintFixedObject(surface, listId); }
  void paintAlignMarker(Surface& surface) override { DrawAlignGroupMarker(surface); }

  void shadeChosen(std::intptr_t packedShade) override {
    // Sent rather than posted, so the view window has handled the shade by the time this returns.
    // The shade travels in the last message parameter.
    SendMessage(ShellWindows().viewWin, kShadeMessage, 0, packedShade);
  }
  bool forwardKey(std::uint32_t message, int key, std::intptr_t lParam) override {
    return ForwardArrowKey(message, key, lParam);
  }
  int colorModel() override { return Prefs().colorModel; }
  void repaintStrips() override {
    // The strips are part of the view window's frame, which repaints them whole.
    const WindowHandle view = ShellWindows().viewWin;
    // The handle is 0 before the window exists, and IsWindow catches one that has since been
    // destroyed. The whole window is invalidated without erasing its background.
    if (view != 0 && IsWindow(view)) InvalidateRect(view, std::nullopt, false);
  }

  Surface* sceneAreaSurface(Rect& client) override {
    const WindowHandle area = ShellWindows().sceneArea;
    // On this path client is left untouched, so callers must test the returned pointer before
    // using the rectangle.
    if (area == 0 || !IsWindow(area)) return nullptr;
    client = GetClientRect(area);
    return WindowSurface(area);
  }
  WindowHandle dialogOwner() override { return ShellWindows().sceneArea; }
  void enableViewWindow(bool enabled) override { EnableWindow(ShellWindows().viewWin, enabled); }
  void showViewWindow() override { ShowViewWindow(); }
  // Posted, so the caller finishes its own work before the frame window opens the dialog.
  void postTitlesDialog() override { PostMessage(ShellWindows().frame, kTitlesDialogMessage); }

  void captureSceneSettings(SceneFileSettings& s) override { CaptureSceneSettings(s); }
  void applySceneLights(const SceneFileSettings& s) override { ApplySceneLights(s); }
  void applySceneView(const SceneFileSettings& s) override { ApplySceneView(s); }
  void resetCameraZoom() override { ResetCameraZoom(); }
  bool chooseSaveName(std::string_view title, std::string_view pattern, std::string& path) override {
    // A string_view need not end in a null character, so both texts are copied into strings first.
    // These temporaries last until the whole call has returned.
    return ChooseSaveName(ShellWindows().frame, std::string(title).c_str(), std::string(pattern).c_str(), path);
  }
  void resetScene() override { ResetScene(); }
};

}  // namespace

void InstallProgramServices() {
  // Static because SetServices is given the object's address, which must stay valid after this
  // function returns. Calling it again passes the same object.
  static ShellProgramServices services;
  SetServices(&services);
}

}  // namespace volmar
