// The drawing surface every subsystem paints on: integer mapping modes, device capabilities,
// pens, brushes, raster operations, shapes, text, regions and clipping.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/region.h"

namespace volmar {

// A colour value: red in the low byte, then green, then blue; the top byte is 0.
using Colour = std::uint32_t;
constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

// Text: one logical unit is one pixel. Anisotropic: window and viewport origin and extent.
enum class MapMode : std::uint8_t { Text, Anisotropic };

struct Mapping {
  MapMode mode = MapMode::Text;
  Point windowOrg{0, 0};
  Point windowExt{1, 1};
  Point viewportOrg{0, 0};
  Point viewportExt{1, 1};
};

// Pixels and millimetres of the whole surface along each axis.
struct DeviceCaps {
  std::int32_t horzRes = 0, vertRes = 0;    // pixels
  std::int32_t horzSize = 0, vertSize = 0;  // millimetres
  friend bool operator==(const DeviceCaps&, const DeviceCaps&) = default;
};

enum class PenStyle : std::uint8_t { Null, Solid };
// width is in logical units, converted with the horizontal scale; 0 and 1 are one pixel.
struct Pen {
  PenStyle style = PenStyle::Solid;
  Colour colour = kBlack;
  std::int32_t width = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};
constexpr Pen SolidPen(Colour c, std::int32_t width = 0) { return Pen{PenStyle::Solid, c, width}; }
constexpr Pen kNullPen{PenStyle::Null, kBlack, 0};
constexpr Pen kBlackPen = SolidPen(kBlack);
constexpr Pen kWhitePen = SolidPen(kWhite);

enum class BrushStyle : std::uint8_t { Null, Solid };
struct Brush {
  BrushStyle style = BrushStyle::Solid;
  Colour colour = kWhite;
  friend bool operator==(const Brush&, const Brush&) = default;
};
constexpr Brush SolidBrush(Colour c) { return Brush{BrushStyle::Solid, c}; }
constexpr Brush kNullBrush{BrushStyle::Null, kBlack};
constexpr Brush kWhiteBrush = SolidBrush(kWhite);
constexpr Brush kLightGreyBrush = SolidBrush(Rgb(192, 192, 192));
constexpr Brush kGreyBrush = SolidBrush(Rgb(128, 128, 128));
constexpr Brush kBlackBrush = SolidBrush(kBlack);

// How pen and brush painting combines with what is there (D the picture, P the pen or brush):
// Copy D := P; Not D := ~D; XorPen D := P ^ D; NotXorPen D := ~(P ^ D).
// Drawing the same thing twice with Not, XorPen or NotXorPen restores the picture.
enum class RasterOp : std::uint8_t { Copy, Not, XorPen, NotXorPen };

enum class TextAlign : std::uint8_t { Left, Centre };
enum class BackgroundMode : std::uint8_t { Transparent, Opaque };

// The one face we draw text in; only the height in device pixels is chosen.
struct Font {
  std::int32_t pixelHeight = 13;
  friend bool operator==(const Font&, const Font&) = default;
};

// The abstract surface. It owns the state that every target shares (mapping, pen, brush,
// raster operation, text settings, current position, clip); targets implement the drawing
// calls. All coordinates handed to it are logical units.
//
// Which calls the raster operation affects: pen and brush painting of Polygon, Polyline,
// LineTo, Rectangle, Ellipse and Arc. SetPixel, FillRect, FillRegion, FrameRegion and
// DrawText always paint their colour; InvertRect and InvertRegion always invert.
class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  virtual ~Surface() = default;

  // Mapping. Extents with a zero component are refused (the extent stays as it was).
  void SetMapMode(MapMode mode) { mapping_.mode = mode; }
  MapMode GetMapMode() const { return mapping_.mode; }
  void SetWindowOrg(std::int32_t x, std::int32_t y) { mapping_.windowOrg = Point{x, y}; }
  void SetWindowExt(std::int32_t x, std::int32_t y);
  void SetViewportOrg(std::int32_t x, std::int32_t y) { mapping_.viewportOrg = Point{x, y}; }
  void SetViewportExt(std::int32_t x, std::int32_t y);
  const Mapping& GetMapping() const { return mapping_; }
  void SetMapping(const Mapping& m);

  // Point conversion in integer arithmetic:
  //   device  = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
  //   logical = (device - viewportOrg) * windowExt / viewportExt + windowOrg
  // per axis, the product in 64 bits and the quotient truncated toward zero (no rounding).
  // In Text mode the extents count as 1:1 and only the origins apply.
  Point LogicalToDevice(Point p) const;
  Point DeviceToLogical(Point p) const;
  // Both corners converted, then normalised (left <= right, top <= bottom in device pixels).
  Rect LogicalToDevice(const Rect& r) const;
  // Every rectangle converted; the region in device pixels.
  Region LogicalToDevice(const Region& r) const;
  // A logical width or height as a device length (magnitude, truncated, at least 1).
  std::int32_t WidthToDevice(std::int32_t logical) const;
  std::int32_t HeightToDevice(std::int32_t logical) const;

  virtual DeviceCaps Caps() const = 0;

  // Drawing state. Each setter returns what was in force, so that callers can put it back.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  RasterOp SetRasterOp(RasterOp op);
  Font SelectFont(const Font& font);
  Colour SetTextColour(Colour c);
  Colour SetBackgroundColour(Colour c);
  BackgroundMode SetBackgroundMode(BackgroundMode mode);
  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }
  RasterOp CurrentRasterOp() const { return rop_; }
  const Font& CurrentFont() const { return font_; }
  Colour TextColour() const { return textColour_; }
  Colour BackgroundColour() const { return backgroundColour_; }
  BackgroundMode GetBackgroundMode() const { return backgroundMode_; }

  // Lines from the current position, which LineTo then moves to the end point.
  void MoveTo(std::int32_t x, std::int32_t y) { position_ = Point{x, y}; }
  void LineTo(std::int32_t x, std::int32_t y);
  Point CurrentPosition() const { return position_; }

  // Clipping. The clip is converted to device pixels when it is set, so a later mapping
  // change does not move it. IntersectClipRect narrows the clip in force (or starts one).
  void SetClipRect(const Rect& r);
  void SetClipRegion(const Region& r);
  void IntersectClipRect(const Rect& r);
  void ClearClip();
  // The clip in force, to be put back with RestoreClip after a temporary narrowing.
  std::optional<Region> SaveClip() const { return clip_; }
  void RestoreClip(const std::optional<Region>& deviceClip);
  // The clip in device pixels, or nullptr when the whole surface may be painted.
  const Region* DeviceClip() const { return clip_ ? &*clip_ : nullptr; }

  // Filled polygon (pen outline, brush fill by the alternate, even-odd rule), closed.
  virtual void Polygon(std::span<const Point> points) = 0;
  // Open line through the points with the pen.
  virtual void Polyline(std::span<const Point> points) = 0;
  virtual void SetPixel(std::int32_t x, std::int32_t y, Colour c) = 0;
  virtual Colour GetPixel(std::int32_t x, std::int32_t y) const = 0;
  // Pen outline and brush fill of a rectangle.
  virtual void Rectangle(const Rect& r) = 0;
  // Brush fill only, no outline.
  virtual void FillRect(const Rect& r, const Brush& brush) = 0;
  // Ellipse inside the bounding rectangle (pen outline, brush fill).
  virtual void Ellipse(const Rect& bounds) = 0;
  // Part of the ellipse outline, counter-clockwise as seen on the device from the ray through
  // start to the ray through end (both rays from the centre); the same point gives the whole.
  virtual void Arc(const Rect& bounds, Point start, Point end) = 0;
  // Text from the top of the rectangle, one line per '\n', each line left-aligned or centred,
  // in the text colour (background filled behind the glyphs in Opaque mode), clipped to it.
  virtual void DrawText(std::string_view text, const Rect& r, TextAlign align) = 0;
  virtual void FillRegion(const Region& region, const Brush& brush) = 0;
  // The part of the region within width (logical, horizontal) and height (vertical) of its
  // outside, filled with the brush.
  virtual void FrameRegion(const Region& region, const Brush& brush, std::int32_t width, std::int32_t height) = 0;
  virtual void InvertRegion(const Region& region) = 0;
  virtual void InvertRect(const Rect& r) = 0;

 protected:
  // The line of LineTo, from the current position to the new one.
  virtual void Line(Point from, Point to) = 0;
  // Told after every change of the clip, so a target can pass it on.
  virtual void ClipChanged() {}

 private:
  Mapping mapping_;
  Pen pen_ = kBlackPen;
  Brush brush_ = kWhiteBrush;
  RasterOp rop_ = RasterOp::Copy;
  Font font_;
  Colour textColour_ = kBlack;
  Colour backgroundColour_ = kWhite;
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  Point position_;
  std::optional<Region> clip_;
};

// A millimetre size for a pixel count at 96 dots per inch (25.4 mm per 96 pixels), the
// default physical size of surfaces that are not told theirs.
constexpr std::int32_t MillimetresAt96Dpi(std::int32_t pixels) { return pixels * 254 / 960; }

}  // namespace volmar
