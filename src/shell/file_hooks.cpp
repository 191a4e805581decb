// The shell's side of the file code's hooks: status, cursors, redraw, titles and the
// scene's modified flag. Kept apart because the file code brings message-box constants of
// its own that clash with the platform's.
#include "files/scene_settings.h"
#include "shell/commands.h"
#include "shell/command_hooks.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "store/footprint.h"

namespace volmar {

void InstallFileHooks() {
  FileHooks& files = FileShell();
  files.showStatus = [](const char* text) { ShowStatus(text != nullptr ? text : ""); };
  files.setWaitCursor = [](bool on) {
    if (on) SetWaitCursor();
    else SetArrowCursor();
  };
  files.rebuildFootprints = RebuildFootprints;
  files.invalidateView = InvalidateView;
  files.showSceneTitle = [] {
    if (CommandShell().showSceneTitle) CommandShell().showSceneTitle();
  };
  files.isSceneModified = [] { return Shell().sceneModified; };
  files.setSceneModified = [](bool modified) { Shell().sceneModified = modified; };
  files.resetScene = ResetScene;
}

}  // namespace volmar
