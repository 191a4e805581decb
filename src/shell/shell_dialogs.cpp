// Plugs the about box, the Preferences dialog and the title status into the windows' and
// the commands' hooks.
#include "shell/about_box.h"
#include "shell/command_hooks.h"
#include "shell/preferences_dialog.h"
#include "shell/titles.h"
#include "shell/windows.h"

namespace volmar {

// Start-up calls this after InstallShellHooks (which forwards the footprints' showTitle to
// CommandShell()); it is declared where it is called.
void InstallShellDialogs() {
  WindowHooks& w = WindowShell();
  w.aboutBox = ShowAboutBox;
  w.preferencesDialog = RunPreferencesDialog;
  w.titlesDialog = [] { RunTitlesDialog(); };
  CommandHooks& c = CommandShell();
  c.showTitle = ShowTitle;
}

}  // namespace volmar
