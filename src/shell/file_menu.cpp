// The File menu's commands that need the program's file dialogs: Include Both / Objects /
// Light, Export Mesh and the save question of New and Exit, each on the scene document.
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

MeshFormat g_exportFormat = MeshFormat::kStl;

int WriteExportedMesh(ByteStream& file) { return WriteMesh(file, g_exportFormat) ? 1 : 0; }

}  // namespace

void IncludeScene(int command) { IncludeWithDialog(ShellWindows().frame, ModeOf(command), MenuText(command)); }

bool AskBeforeLettingGo() {
  if (AskToSave(SceneContext()) == SaveDecision::kCancel) return false;
  ResetFileContext(SceneContext());
  return true;
}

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

}  // namespace volmar
