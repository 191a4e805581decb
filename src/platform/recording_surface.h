// A surface for tests: it keeps a list of the drawing calls made, in logical units, with the
// drawing state in force at each, and answers device capabilities from settable values.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace volmar {

enum class CallKind : std::uint8_t {
  Line,          // points: from, to (LineTo)
  Polygon,       // points: the vertices
  Polyline,      // points: the vertices
  SetPixel,      // points: the pixel; colour
  Rectangle,     // rect
  FillRect,      // rect; fill
  Ellipse,       // rect
  Arc,           // rect; points: start, end
  DrawText,      // rect; text; align
  FillRegion,    // region; fill
  FrameRegion,   // region; fill; points: (width, height)
  InvertRegion,  // region
  InvertRect,    // rect
  Clip,          // region: the new clip in device pixels; clipped false when cleared
};

struct DrawCall {
  CallKind kind = CallKind::Line;
  std::vector<Point> points;
  Rect rect;
  Region region;
  Brush fill;  // the brush handed to FillRect, FillRegion, FrameRegion
  Colour colour = 0;
  std::string text;
  TextAlign align = TextAlign::Left;
  bool clipped = false;
  // The state in force when the call was made.
  Pen pen;
  Brush brush;
  RasterOp rop = RasterOp::Copy;
  Font font;
  Colour textColour = 0;
};

class RecordingSurface final : public Surface {
 public:
  // 640 x 480 pixels at 96 dots per inch unless told otherwise.
  RecordingSurface();

  void SetCaps(const DeviceCaps& caps) { caps_ = caps; }
  DeviceCaps Caps() const override { return caps_; }

  const std::vector<DrawCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour c) override;
  // The colour last set at that logical point, white where none was set.
  Colour GetPixel(std::int32_t x, std::int32_t y) const override;
  void Rectangle(const Rect& r) override;
  void FillRect(const Rect& r, const Brush& brush) override;
  void Ellipse(const Rect& bounds) override;
  void Arc(const Rect& bounds, Point start, Point end) override;
  void DrawText(std::string_view text, const Rect& r, TextAlign align) override;
  void FillRegion(const Region& region, const Brush& brush) override;
  void FrameRegion(const Region& region, const Brush& brush, std::int32_t width, std::int32_t height) override;
  void InvertRegion(const Region& region) override;
  void InvertRect(const Rect& r) override;

 protected:
  void Line(Point from, Point to) override;
  void ClipChanged() override;

 private:
  DrawCall& Record(CallKind kind);

  DeviceCaps caps_;
  std::vector<DrawCall> calls_;
  std::map<std::pair<std::int32_t, std::int32_t>, Colour> pixels_;
};

}  // namespace volmar
