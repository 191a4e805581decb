// Logical drawing calls converted to device pixels and handed to the primitives of a target.
#include "platform/device_surface.h"

#include <vector>

namespace volmar {

// A pen of a style other than Solid comes out invisible rather than being refused, so polygon,
// rectangle and ellipse painting can still fill with the brush. The width is converted here, so
// the primitives get device units.
DevicePen DeviceSurface::PenForDevice() const {
  const Pen& pen = CurrentPen();
  return DevicePen{pen.style == PenStyle::Solid, pen.colour, WidthToDevice(pen.width)};
}

void DeviceSurface::Polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  // clear() keeps the capacity, so a later polygon of the same size allocates nothing. The
  // primitive receives a view of this member: a PaintPolygon that called Polygon again would
  // overwrite the points it is still reading.
  std::vector<Point>& device = deviceScratch_;  // kept: polygons come by the thousand
  device.clear();
  for (Point p : points) device.push_back(LogicalToDevice(p));
  PaintPolygon(device, PenForDevice(), CurrentBrush());
}

void DeviceSurface::Polyline(std::span<const Point> points) {
  // An open line has no inside to fill, so a Null pen leaves nothing to paint. Polygon lacks this
  // test because its brush may still fill.
  if (points.size() < 2 || CurrentPen().style == PenStyle::Null) return;
  std::vector<Point> device;
  device.reserve(points.size());
  for (Point p : points) device.push_back(LogicalToDevice(p));
  PaintPolyline(device, PenForDevice());
}

void DeviceSurface::Line(Point from, Point to) {
  if (CurrentPen().style == PenStyle::Null) return;
  Point device[2] = {LogicalToDevice(from), LogicalToDevice(to)};
  PaintPolyline(device, PenForDevice());
}

void DeviceSurface::SetPixel(std::int32_t x, std::int32_t y, Colour c) {
  PaintPixel(LogicalToDevice(Point{x, y}), c);
}

Colour DeviceSurface::GetPixel(std::int32_t x, std::int32_t y) const {
  return ReadPixel(LogicalToDevice(Point{x, y}));
}

void DeviceSurface::Rectangle(const Rect& r) {
  Rect device = LogicalToDevice(r);
  // The test comes after the conversion, because a rectangle with some logical size can shrink to
  // no pixels at a small scale.
  if (!IsEmptyRect(device)) PaintRectangle(device, PenForDevice(), CurrentBrush());
}

void DeviceSurface::FillRect(const Rect& r, const Brush& brush) {
  Rect device = LogicalToDevice(r);
  if (brush.style == BrushStyle::Solid && !IsEmptyRect(device)) FillDeviceRect(device, brush.colour);
}

void DeviceSurface::Ellipse(const Rect& bounds) {
  Rect device = LogicalToDevice(bounds);
  if (!IsEmptyRect(device)) PaintEllipse(device, PenForDevice(), CurrentBrush());
}

void DeviceSurface::Arc(const Rect& bounds, Point start, Point end) {
  Rect device = LogicalToDevice(bounds);
  // The two points are converted like the bounds, so that all three reach PaintArc in the same
  // device pixels.
  if (IsEmptyRect(device) || CurrentPen().style == PenStyle::Null) return;
  PaintArc(device, LogicalToDevice(start), LogicalToDevice(end), PenForDevice());
}

void DeviceSurface::DrawText(std::string_view text, const Rect& r, TextAlign align) {
  Rect device = LogicalToDevice(r);
  if (!text.empty() && !IsEmptyRect(device)) PaintText(text, device, align);
}

void DeviceSurface::FillRegion(const Region& region, const Brush& brush) {
  if (brush.style == BrushStyle::Null) return;
  for (const Rect& r : LogicalToDevice(region).DisjointRects()) FillDeviceRect(r, brush.colour);
}

void DeviceSurface::FrameRegion(const Region& region, const Brush& brush, std::int32_t width,
                                std::int32_t height) {
  if (brush.style == BrushStyle::Null) return;
  // The border is taken after the region is in device pixels. Width and height are converted
  // separately, since the two axes may be scaled differently.
  Region frame = LogicalToDevice(region).Border(WidthToDevice(width), HeightToDevice(height));
  for (const Rect& r : frame.DisjointRects()) FillDeviceRect(r, brush.colour);
}

void DeviceSurface::InvertRegion(const Region& region) {
  // Disjoint pieces, so that no pixel is inverted twice where rectangles overlap.
  for (const Rect& r : LogicalToDevice(region).DisjointRects()) InvertDeviceRect(r);
}

void DeviceSurface::InvertRect(const Rect& r) {
  Rect device = LogicalToDevice(r);
  // Inverting twice restores the picture, so callers can draw and remove a marker with the same
  // call, provided the mapping has not changed in between.
  if (!IsEmptyRect(device)) InvertDeviceRect(device);
}

}  // namespace volmar
