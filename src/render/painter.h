// Painting one frame of the scene: the camera and axis views, each object in the solid,
// lines and points modes, the polygon painter with its pens and brushes, grid and axes.
#pragma once

#include <cstdint>

#include "kernel/transform.h"
#include "platform/region.h"
#include "platform/surface.h"
#include "render/depth_order.h"

namespace volmar {

void PaintCameraView(Surface& surface, const Rect& rect);
void PaintAxisView(Surface& surface, int family, const Rect& rect, const Transform& view);
RegionHandle PaintObject(Surface& surface, int objectId, const Transform& view, const Rect& rect);
RegionHandle PaintPolygons(std::uint32_t count, Surface& surface, int listId, OrderingCursor cursor,
                           bool edgeInOwnColour, RegionHandle region);
// The rectangle is (left, top, right, bottom) in logical units.
void DrawGridAndAxes(Surface& surface, const Rect& rect);
std::int32_t ContrastCurve(std::int32_t shade, std::int32_t contrast);
// True when a click asked to stop the drawing (CheckUserAbort); while an image output runs,
// only the printer's abort procedure is called and the answer is false.
bool DrawingInterrupted();

}  // namespace volmar
