// The File menu's commands: the command table's file hooks filled with the file dialogs and
// the file commands, each on the scene document (Save Titles on the titles document).
#include "shell/file_menu.h"

#include <string>

#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "platform/message_box.h"
#include "output/mesh_files.h"
#include "resources/commands.h"
#include "resources/menu.h"
#include "shell/command_hooks.h"
#include "shell/shell_state.h"

namespace volmar {
namespace {

IncludeMode ModeOf(int command) {
  if (command == kCmdIncludeObjects) return IncludeMode::kObjects;
  if (command == kCmdIncludeLight) return IncludeMode::kLight;
  return IncludeMode::kBoth;
}

// The open dialog is titled with the command's menu text, its '&' and all.
std::string MenuText(int command) {
  const MenuItem* item = FindMenuItem(command);
  return item ? std::string(item->text) : std::string();
}

void Include(int command) { IncludeWithDialog(ShellWindows().frame, ModeOf(command), MenuText(command)); }

void Save(int command) { SaveScene(command, SceneContext()); }

void Revert() { RevertScene(); }

void Titles() { SaveTitles(); }

// New and Exit: once the user lets the scene go, the next one starts as untitled.SOL.
bool AskBeforeLettingGo() {
  if (AskToSave(SceneContext()) == SaveDecision::kCancel) return false;
  ResetFileContext(SceneContext());
  return true;
}

MeshFormat g_exportFormat = MeshFormat::kStl;

int WriteExportedMesh(ByteStream& file) { return WriteMesh(file, g_exportFormat) ? 1 : 0; }

}  // namespace

void ExportMesh() {
  std::string path;
  if (!ChooseSaveName(ShellWindows().frame, msg::kExportMeshTitle, "*.STL", path)) return;
  if (!MeshFormatFor(path, g_exportFormat)) {
    path += ".STL";
    g_exportFormat = MeshFormat::kStl;
  }
  int r = 0;
  {
    FileWaitCursor wait;
    r = WriteFileSafely(path, WriteExportedMesh);
  }
  if (r < 0) FileMessage(msg::kCouldntSave, msg::kFileError, kMbOk | kMbIconError);
}

void InstallFileMenu() {
  CommandHooks& h = CommandShell();
  h.includeFile = Include;
  h.saveScene = Save;
  h.revertScene = Revert;
  h.saveTitles = Titles;
  h.askToSave = AskBeforeLettingGo;
}

}  // namespace volmar
