// The picture-file commands of the File menu that need only the scene area's pixels:
// Save TIFF... writes the scene area as a 16-tone grey TIFF file.
#include <cstdio>

#include "colour/colour_box.h"
#include "files/file_dialogs.h"
#include "files/stream.h"
#include "output/raster_files.h"
#include "platform/window.h"
#include "render/draw_state.h"
#include "shell/command_hooks.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace volmar {
namespace {

// The scene area's size in hundredths of an inch, from the screen's pixels and millimetres.
std::int32_t HundredthsInch(std::int32_t pixels, std::int32_t millimetres, std::int32_t resolution) {
  if (resolution <= 0) return 0;
  return static_cast<std::int32_t>(std::int64_t{pixels} * millimetres * 100 / resolution * 100 / 2540);
}

void SaveTiff() {
  HideColourBox();
  WindowHandle area = ShellWindows().sceneArea;
  FileStream file;
  SaveDialogRequest request;
  request.title = "Save TIFF File";
  request.pattern = "*.TIF";
  request.tiffOptions = true;
  request.file = &file;
  if (ShowSaveDialog(ShellWindows().frame, request) == 0) return;

  // Repaint the scene for the capture, as an output does.
  Frame().outputActive = true;
  InvalidateView(true);
  UpdateWindow(area);
  Frame().outputActive = false;
  SetWaitCursor();
  int written = 0;
  if (Surface* surface = WindowSurface(area)) {
    Rect client = GetClientRect(area);
    DeviceCaps caps = surface->Caps();
    TiffOptions options;
    options.documentName = SceneTitleFirstLine();
    options.blurTones = request.blurTones;
    options.sharpenEdges = request.sharpenEdges;
    options.widthHundredthsInch = HundredthsInch(client.right, caps.horzSize, caps.horzRes);
    options.heightHundredthsInch = HundredthsInch(client.bottom, caps.vertSize, caps.vertRes);
    SurfacePixels pixels(*surface, client);
    written = WriteTiffFile(file, pixels, options);
  }
  file.Close();
  if (written != 1) std::remove(request.path.c_str());  // the job deletes a failed file
  SetArrowCursor();
}

}  // namespace

void InstallOutputCommands() { CommandShell().saveTiff = SaveTiff; }

}  // namespace volmar
