// The picture commands that need only the scene area's pixels: Save TIFF... writes it as
// a 16-tone grey TIFF file, Copy puts it on the clipboard.
#include <cstdio>

#include "colour/colour_box.h"
#include "files/file_dialogs.h"
#include "files/stream.h"
#include "output/metafile.h"
#include "output/raster_files.h"
#include "platform/clipboard.h"
#include "platform/window.h"
#include "render/draw_state.h"
#include "resources/strings.h"
#include "shell/output_dialogs.h"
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

}  // namespace

void SaveTiff() {
  HideColourBox();
  RunOutputFileJob(kStrSaveTiffFile, kStrPatternTif, [](FileStream& file, const SaveDialogRequest& request) {
    WindowHandle area = ShellWindows().sceneArea;
    RepaintForCapture(area);
    SetWaitCursor();
    Surface* surface = WindowSurface(area);
    if (!surface) return 0;
    Rect client = GetClientRect(area);
    DeviceCaps caps = surface->Caps();
    TiffOptions options;
    options.documentName = SceneTitleFirstLine();
    options.blurTones = request.blurTones;
    options.sharpenEdges = request.sharpenEdges;
    options.widthHundredthsInch = HundredthsInch(client.right, caps.horzSize, caps.horzRes);
    options.heightHundredthsInch = HundredthsInch(client.bottom, caps.vertSize, caps.vertRes);
    SurfacePixels pixels(*surface, client);
    return WriteTiffFile(file, pixels, options);
  });
}

// Edit > Copy: the scene area as a monochrome bitmap (pure white stays white, every other
// colour becomes black) and the view recorded as a placeable metafile beside it.
void CopyViewToClipboard() {
  WindowHandle area = ShellWindows().sceneArea;
  RepaintForCapture(area);
  SetWaitCursor();
  ClipboardPicture picture;
  if (Surface* surface = WindowSurface(area)) {
    SurfacePixels pixels(*surface, GetClientRect(area));
    picture.width = pixels.Width();
    picture.height = pixels.Height();
    picture.bitmap.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        picture.bitmap[static_cast<std::size_t>(y) * picture.width + x] = MonochromeBit(pixels.PixelAt(x, y)) != 0;
  }
  Frame().metafileRecording = true;
  MetafileRequest request;
  const Rect client = GetClientRect(area);
  request.clientWidth = client.right;
  request.clientHeight = client.bottom;
  if (Surface* surface = WindowSurface(area)) request.screen = surface->Caps();
  // Too large: its message is shown and only the bitmap goes.
  if (std::optional<std::vector<std::uint8_t>> records = RecordMetafile(request)) {
    picture.metafile.resize(kPlaceableHeaderBytes);
    EncodePlaceableHeader(picture.metafile.data());
    picture.metafile.insert(picture.metafile.end(), records->begin(), records->end());
  }
  Frame().metafileRecording = false;
  SetClipboardPicture(picture);
  SetArrowCursor();
  ShowStatus(LoadString(kStrClipboardSet));
}

}  // namespace volmar
