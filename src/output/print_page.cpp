// Banding one printed page: the print settings, each band's clip, background, Draft outline
// and scene, and the abort procedure between bands.
#include "output/print_page.h"

#include "kernel/view_ids.h"
#include "output/output_changes.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/painter.h"

namespace volmar {
namespace {

bool (*gAborted)() = nullptr;
// The printed picture takes nothing from the painter but its calls of the abort procedure.
class PrinterAbort final : public PaintedOutput {
 public:
  void printerAbort() override {
    if (gAborted && gAborted()) Frame().stopFrame = true;
  }
};

// The temporary settings of the printed picture (the frame rescaled for the printer, the
// shade range rule of the Dialog size, white outside solid shading, the landscape turn).
void AdjustForPrinting(OutputChanges& changes, const PrintPageRequest& r, const DeviceCaps& caps) {
  DrawSettings& d = Drawing();
  d.frameSetting = ScaleFrameWidthForTarget(d.frameSetting, caps.horzRes, caps.horzSize, r.frameThinner);
  if (r.sizeMode == SizeMode::kDialog) {
    if (r.shadeRange == 1) d.backgroundColour = kBlack;
    else if (r.shadeRange == 2) d.backgroundColour = kWhite;
    else if (r.shadeRange == 0) changes.SelectWireFrame();
  }
  if (d.drawMode != kSolidShading) d.backgroundColour = kWhite;
  if (r.landscape) changes.TurnForLandscape();
}

void DrawBand(Surface& surface, const Rect& band, const PrintPageRequest& r) {
  Mapping m;
  m.mode = MapMode::Anisotropic;
  m.windowOrg = {0, band.top};
  m.windowExt = {1, 1};
  m.viewportExt = {1, 1};
  surface.SetMapping(m);
  surface.SetClipRect(Intersection(Normalised(r.layout.imageArea), band));
  const Colour bg = Drawing().backgroundColour & 0xFFFFFF;
  if (bg != kWhite) surface.FillRect(r.layout.imageArea, SolidBrush(bg));
  if (r.sizeMode == SizeMode::kDraft) {
    Pen savedPen = surface.SelectPen(kBlackPen);
    Brush savedBrush = surface.SelectBrush(kNullBrush);
    surface.Rectangle(r.layout.imageArea);
    surface.SelectPen(savedPen);
    surface.SelectBrush(savedBrush);
  }
  FrameState& f = Frame();
  f.outputActive = true;
  f.printerJobRunning = true;
  f.quantisedPainting = r.sizeMode == SizeMode::kDialog;
  f.shadeRange = r.shadeRange;
  f.contrast = r.contrast;
  static PrinterAbort abort;
  f.output = &abort;
  if (r.view == kViewCamera) {
    PaintCameraView(surface, r.layout.sceneRect);
  } else {
    Drawing().redrawPending = true;  // an output always draws its objects
    PaintAxisView(surface, ViewFamily(r.view), r.layout.sceneRect, AxisViewTransform(r.view));
  }
}

}  // namespace

PageModel PrinterPageModel(const DeviceCaps& p) {
  return PageModel{p.horzRes, p.horzSize * 100, p.vertRes, p.vertSize * 100, p.horzRes};
}

int PrintBands(PrintJob& job, const PrintPageRequest& r) {
  OutputChanges changes;
  AdjustForPrinting(changes, r, job.Caps());
  gAborted = r.aborted;
  int result = kPrintOk;
  for (;;) {
    Rect band;
    Surface* surface = nullptr;
    result = job.NextBand(band, surface);
    if (result < 0) break;
    if (r.aborted && r.aborted()) {
      result = kPrintUserAbort;
      break;
    }
    if (band.left == 0 && band.top == 0 && band.right == 0 && band.bottom == 0) break;
    if (!surface || IsEmptyRect(Intersection(Normalised(r.layout.imageArea), band))) continue;
    DrawBand(*surface, band, r);
  }
  gAborted = nullptr;
  return result;
}

}  // namespace volmar
