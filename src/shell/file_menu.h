// The File menu's commands on the program's own file dialogs: Include Both / Objects / Light,
// Save, Save As, Revert, Save Titles, Export Mesh and the save question of New and Exit.
#pragma once

namespace volmar {

// Plugs the commands into CommandShell().
void InstallFileMenu();

// File > Export Mesh...: the save dialog, then the scene's surfaces in the format the name's
// extension asks for (.STL when it names none of .stl, .obj and .off).
void ExportMesh();

}  // namespace volmar
