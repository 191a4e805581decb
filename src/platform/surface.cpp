// The shared state of every surface: mapping and its integer conversions, drawing state, clip.
#include "platform/surface.h"

#include <cstdlib>
#include <utility>

namespace volmar {

namespace {

// (v - from) * toExt / fromExt + to, the product in 64 bits, truncated toward zero.
std::int32_t MapAxis(std::int32_t v, std::int32_t fromOrg, std::int32_t fromExt, std::int32_t toOrg,
                     std::int32_t toExt) {
  // With origins 0 and extents 3 to 2, 5 gives 10 / 3 = 3 and -5 gives -3. Mapping that 3 back
  // gives 9 / 2 = 4, so a round trip can lose a unit. fromExt must not be 0, which the extent
  // setters ensure.
  std::int64_t scaled = (std::int64_t{v} - fromOrg) * toExt / fromExt;
  return static_cast<std::int32_t>(scaled + toOrg);
}

// The magnitude is taken because extents of opposite sign flip an axis: 5 with extents 100 and -50
// is -250 / 100 = -2, so 2 pixels. A logical 1 truncates to 0 there and is raised to 1.
std::int32_t LengthToDevice(std::int32_t logical, std::int32_t windowExt, std::int32_t viewportExt) {
  std::int64_t d = std::llabs(std::int64_t{logical} * viewportExt / windowExt);
  return d < 1 ? 1 : static_cast<std::int32_t>(d);
}

}  // namespace

// Each extent is the divisor in one direction of the conversion, so a zero must never be stored.
// One zero component leaves both axes as they were.
void Surface::SetWindowExt(std::int32_t x, std::int32_t y) {
  if (x != 0 && y != 0) mapping_.windowExt = Point{x, y};
}

void Surface::SetViewportExt(std::int32_t x, std::int32_t y) {
  if (x != 0 && y != 0) mapping_.viewportExt = Point{x, y};
}

void Surface::SetMapping(const Mapping& m) {
  mapping_.mode = m.mode;
  mapping_.windowOrg = m.windowOrg;
  mapping_.viewportOrg = m.viewportOrg;
  // The extents go through the setters so that a zero in m cannot get in; the mode and origins
  // above are taken even then.
  SetWindowExt(m.windowExt.x, m.windowExt.y);
  SetViewportExt(m.viewportExt.x, m.viewportExt.y);
}

Point Surface::LogicalToDevice(Point p) const {
  const Mapping& m = mapping_;
  if (m.mode == MapMode::Text) {
    return Point{p.x - m.windowOrg.x + m.viewportOrg.x, p.y - m.windowOrg.y + m.viewportOrg.y};
  }
  return Point{MapAxis(p.x, m.windowOrg.x, m.windowExt.x, m.viewportOrg.x, m.viewportExt.x),
               MapAxis(p.y, m.windowOrg.y, m.windowExt.y, m.viewportOrg.y, m.viewportExt.y)};
}

Point Surface::DeviceToLogical(Point p) const {
  const Mapping& m = mapping_;
  if (m.mode == MapMode::Text) {
    return Point{p.x - m.viewportOrg.x + m.windowOrg.x, p.y - m.viewportOrg.y + m.windowOrg.y};
  }
  return Point{MapAxis(p.x, m.viewportOrg.x, m.viewportExt.x, m.windowOrg.x, m.windowExt.x),
               MapAxis(p.y, m.viewportOrg.y, m.viewportExt.y, m.windowOrg.y, m.windowExt.y)};
}

Rect Surface::LogicalToDevice(const Rect& r) const {
  Point a = LogicalToDevice(Point{r.left, r.top});
  Point b = LogicalToDevice(Point{r.right, r.bottom});
  // A negative extent swaps the corners: with a vertical scale of -1 and origins 0, top 0 and
  // bottom 10 become 0 and -10, put in order as -10 to 0.
  return Normalised(Rect{a.x, a.y, b.x, b.y});
}

Region Surface::LogicalToDevice(const Region& r) const {
  Region out;
  for (const Rect& rect : r.Rects()) out.Union(LogicalToDevice(rect));
  return out;
}

std::int32_t Surface::WidthToDevice(std::int32_t logical) const {
  // The stored extents survive a switch to Text mode, so they must be passed over here rather than
  // assumed to be 1.
  if (mapping_.mode == MapMode::Text) return LengthToDevice(logical, 1, 1);
  return LengthToDevice(logical, mapping_.windowExt.x, mapping_.viewportExt.x);
}

std::int32_t Surface::HeightToDevice(std::int32_t logical) const {
  if (mapping_.mode == MapMode::Text) return LengthToDevice(logical, 1, 1);
  return LengthToDevice(logical, mapping_.windowExt.y, mapping_.viewportExt.y);
}

Pen Surface::SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }

Brush Surface::SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }

RasterOp Surface::SetRasterOp(RasterOp op) { return std::exchange(rop_, op); }

Font Surface::SelectFont(const Font& font) { return std::exchange(font_, font); }

Colour Surface::SetTextColour(Colour c) { return std::exchange(textColour_, c); }

Colour Surface::SetBackgroundColour(Colour c) { return std::exchange(backgroundColour_, c); }

BackgroundMode Surface::SetBackgroundMode(BackgroundMode mode) { return std::exchange(backgroundMode_, mode); }

void Surface::LineTo(std::int32_t x, std::int32_t y) {
  Point to{x, y};
  Line(position_, to);
  position_ = to;
}

void Surface::SetClipRect(const Rect& r) {
  clip_ = Region(LogicalToDevice(r));
  ClipChanged();
}

void Surface::SetClipRegion(const Region& r) {
  clip_ = LogicalToDevice(r);
  ClipChanged();
}

void Surface::IntersectClipRect(const Rect& r) {
  Rect device = LogicalToDevice(r);
  // No clip means the whole surface, so the rectangle alone is then the intersection. An empty
  // region is different: it is still a clip.
  clip_ = clip_ ? clip_->Intersect(device) : Region(device);
  ClipChanged();
}

// Takes device pixels as SaveClip gave them; going through SetClipRegion would apply the mapping a
// second time.
void Surface::RestoreClip(const std::optional<Region>& deviceClip) {
  clip_ = deviceClip;
  ClipChanged();
}

void Surface::ClearClip() {
  clip_.reset();
  ClipChanged();
}

}  // namespace volmar
