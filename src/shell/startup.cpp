// Start-up: windows, shared state, the store, preferences and the command-line file, then
// the message loop.
#include "shell/startup.h"
#include "shell/output_dialogs.h"

#include "files/file_commands.h"
#include "files/mesh_file.h"
#include "platform/file_names.h"
#include "platform/region.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "shell/about_box.h"
#include "shell/keyboard.h"
#include "shell/preferences.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/titles.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {

void GiveToolsTheirWindows();     // tool_windows.cpp
void CreateProgramColourBox();

namespace {

// What needs the windows: the long jobs' check for the user's abort.
void InstallAbortPoll() {
  SetAbortPoll(PollUserAbort);
}

}  // namespace

bool InitApplication(const StartupOptions& o) {
  Screen() = o.metrics;
  if (!CreateProgramWindows(o.frameRect)) return false;
  if (o.frameCreated) o.frameCreated(ShellWindows().frame);
  InstallProgramServices();
  InstallAbortPoll();
  GiveToolsTheirWindows();
  ShowWindow(ShellWindows().frame, true);
  ResetLighting();
  CreateProgramColourBox();
  if (CreateStore() != 0) return false;
  ShowSceneTitle();
  UpdateWindow(ShellWindows().frame);
  ApplyPreferences();
  if (o.showAboutBox) ShowAboutBox();
  std::string name = o.fileName.empty() ? CommandLineFileName(o.commandLine.c_str()) : o.fileName;
  // A mesh from another program is imported as File > Import Mesh... does.
  if (!name.empty() && IsMeshFileName(name)) ImportMeshFile(ResolveExisting(name).value_or(name));
  else if (!name.empty()) LoadFileByName(name, IncludeMode::kBoth);
  UnlockStore();
  return true;
}

int RunMessageLoop() {
  Message m;
  while (GetMessage(m)) {
    if (TranslateAccelerator(m)) continue;
    DispatchMessage(m);
  }
  return m.message == kQuit ? static_cast<int>(m.wParam) : -1;
}

void ShutdownApplication() {
  DestroyAllFootprints();
  DestroyStore();
  for (WindowHandle w : {ShellWindows().frame, ShellWindows().super})
    if (IsWindow(w)) DestroyWindow(w);
  ShellWindows() = ShellWindowHandles{};
  SetAbortPoll(nullptr);
  ResetShellState();
  ResetViewState();
  ResetDrawing();
  ResetLayout();
  ResetRegions();
}

}  // namespace volmar
