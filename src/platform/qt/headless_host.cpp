// The headless host's set-up.
#include "platform/qt/headless_host.h"

#include <memory>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"

namespace volmar {
namespace {

std::unique_ptr<Surface> MakeRasterSurface(int width, int height) {
  return std::make_unique<RasterSurface>(width, height);
}

}  // namespace

void InstallHeadlessHost() {
  SetWindowHostCallbacks(WindowHostCallbacks{});
  SetMessageBoxHandler(nullptr);
  SetDialogBackend(DialogBackend{});
  SetSurfaceFactory(MakeRasterSurface);
  SetPrinterHost(PrinterHost{});  // no printer until a test configures one
}

}  // namespace volmar
