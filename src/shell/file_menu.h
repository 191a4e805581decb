// The File menu's commands on the program's own file dialogs: Include Both / Objects / Light,
// Save, Save As, Revert, Save Titles and the save question of New and Exit.
#pragma once

namespace volmar {

// Plugs the commands into CommandShell() and the save dialog into FileShell().chooseSaveName.
void InstallFileMenu();

}  // namespace volmar
