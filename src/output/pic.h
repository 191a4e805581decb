// The PIC picture file (.PIC): its fixed opening records, one polygon record per painted
// polygon received through the painter's output hook, and the end record.
#pragma once

#include <cstdint>

#include "files/stream.h"
#include "kernel/view_ids.h"
#include "platform/region.h"
#include "render/draw_state.h"

namespace volmar {

constexpr std::int32_t kPicUnits = 3840;  // the view's width and height in the file

struct PicJob {
  int view = kViewCamera;
  // The view's rectangle in the scene area's logical units (y up): for the camera view the
  // camera's base rectangle, else the view's drawing area (in the four-view layout its
  // quadrant). PIC x = (px - left) * 3840 / width, y = (height - py + bottom) * 3840 / height.
  Rect viewRect{};
  // The view's width and height in hundredths of a millimetre, for the grid words of the
  // axis views' drawing settings.
  std::int32_t extentX = 0, extentY = 0;
  // Repaints the scene area with a forced redraw while the PIC hook is on; without it the
  // view is painted here, alone.
  void (*repaint)() = nullptr;
};

// The "Save PICT..." PIC writer. 1 written; 0 after "Could not write file" (the drawing
// stops at the failed write). Every frame flag is put back on return.
int WritePicFile(ByteStream& file, const PicJob& job);

// The PIC polygon hook: the polygon record of one painted polygon; false after a failed
// write. Only meaningful while WritePicFile runs.
bool WritePicPolygon(const Point* points, int count, Colour colour, const Extent& extent);

// The 22 bytes of drawing settings (record 15) for a job.
void EncodePicSettings(const PicJob& job, std::uint8_t out[22]);

}  // namespace volmar
