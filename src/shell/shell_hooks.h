// Connecting the hook structs of the store, the lighting and the view choice to the shell.
#pragma once

namespace volmar {

// Installs the shell's functions into SceneShell(), Placement(), Footprints(), LightMenu(),
// the view choice's menu hooks and the status and state hooks of the file code and the
// painter. Hooks that belong to windows (surfaces, focus) are left to start-up.
void InstallShellHooks();

}  // namespace volmar
