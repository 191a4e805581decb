// The File menu's commands on the program's own file dialogs: Include Both / Objects / Light,
// Export Mesh and the save question of New and Exit. (Save, Save As, Revert and Save Titles
// the command table runs straight from files/file_commands.h.)
#pragma once

namespace volmar {

// Include Both / Objects / Light (102..104): the open dialog titled with the command's menu
// text, then the include.
void IncludeScene(int command);

// New and Exit's save question: false when the user cancelled (or a save failed); otherwise
// the scene may go, and the next one starts as untitled.SOL.
bool AskBeforeLettingGo();

// File > Export Mesh...: the save dialog, then the scene's surfaces in the format the name's
// extension asks for (.STL when it names none of .stl, .obj and .off).
void ExportMesh();

}  // namespace volmar
