// The recording surface: every drawing call becomes one DrawCall record.
#include "platform/recording_surface.h"

namespace volmar {

// The millimetres are derived from the same pixel counts, so size and resolution agree until
// SetCaps replaces the whole set.
RecordingSurface::RecordingSurface()
    : caps_{640, 480, MillimetresAt96Dpi(640), MillimetresAt96Dpi(480)} {}

// Appends a call with a copy of the current drawing state, so later changes of pen or brush do not
// alter it. The caller fills in the fields its kind uses; the rest keep their defaults. The
// reference points into calls_, whose next growth may move the records, so it must not be kept
// past another Record.
DrawCall& RecordingSurface::Record(CallKind kind) {
  DrawCall& call = calls_.emplace_back();
  call.kind = kind;
  call.pen = CurrentPen();
  call.brush = CurrentBrush();
  call.rop = CurrentRasterOp();
  call.font = CurrentFont();
  call.textColour = TextColour();
  return call;
}

void RecordingSurface::Line(Point from, Point to) { Record(CallKind::Line).points = {from, to}; }

void RecordingSurface::Polygon(std::span<const Point> points) {
  // The vertices are copied, since the span only borrows the caller's storage.
  Record(CallKind::Polygon).points.assign(points.begin(), points.end());
}

void RecordingSurface::Polyline(std::span<const Point> points) {
  Record(CallKind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingSurface::SetPixel(std::int32_t x, std::int32_t y, Colour c) {
  DrawCall& call = Record(CallKind::SetPixel);
  call.points = {Point{x, y}};
  call.colour = c;
  // A second write to the same point replaces the colour here, while both calls stay in the list.
  pixels_[{x, y}] = c;
}

Colour RecordingSurface::GetPixel(std::int32_t x, std::int32_t y) const {
  // Only SetPixel feeds this map, so a point covered by a recorded rectangle or fill still reads
  // white. ClearCalls leaves the map alone.
  auto it = pixels_.find({x, y});
  return it == pixels_.end() ? kWhite : it->second;
}

void RecordingSurface::Rectangle(const Rect& r) { Record(CallKind::Rectangle).rect = r; }

void RecordingSurface::FillRect(const Rect& r, const Brush& brush) {
  DrawCall& call = Record(CallKind::FillRect);
  call.rect = r;
  // This is the brush passed in; call.brush holds the surface's current one, which may differ.
  call.fill = brush;
}

void RecordingSurface::Ellipse(const Rect& bounds) { Record(CallKind::Ellipse).rect = bounds; }

void RecordingSurface::Arc(const Rect& bounds, Point start, Point end) {
  DrawCall& call = Record(CallKind::Arc);
  call.rect = bounds;
  call.points = {start, end};
}

void RecordingSurface::DrawText(std::string_view text, const Rect& r, TextAlign align) {
  DrawCall& call = Record(CallKind::DrawText);
  call.rect = r;
  call.text = std::string(text);
  call.align = align;
}

void RecordingSurface::FillRegion(const Region& region, const Brush& brush) {
  DrawCall& call = Record(CallKind::FillRegion);
  call.region = region;
  call.fill = brush;
}

void RecordingSurface::FrameRegion(const Region& region, const Brush& brush, std::int32_t width,
                                   std::int32_t height) {
  DrawCall& call = Record(CallKind::FrameRegion);
  call.region = region;
  call.fill = brush;
  call.points = {Point{width, height}};
}

void RecordingSurface::InvertRegion(const Region& region) { Record(CallKind::InvertRegion).region = region; }

void RecordingSurface::InvertRect(const Rect& r) { Record(CallKind::InvertRect).rect = r; }

void RecordingSurface::ClipChanged() {
  DrawCall& call = Record(CallKind::Clip);
  // The flag tells a clip with an empty region from no clip at all, as region is empty in both.
  call.clipped = DeviceClip() != nullptr;
  if (call.clipped) call.region = *DeviceClip();
}

}  // namespace volmar
