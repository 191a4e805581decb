// Connecting the program services and the remaining hook struct of the store
// to the shell.
#pragma once

namespace volmar {

// Installs the program services and the shell's functions into SceneShell().
// Hooks that belong to windows are left to start-up.
void InstallShellHooks();

}  // namespace volmar
