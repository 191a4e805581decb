// Connecting the program services and the remaining hook structs of the store and the file
// code to the shell.
#pragma once

namespace volmar {

// Installs the program services and the shell's functions into SceneShell() and FileShell().
// Hooks that belong to windows are left to start-up.
void InstallShellHooks();

}  // namespace volmar
