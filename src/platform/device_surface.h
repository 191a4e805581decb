// A surface that turns the logical drawing calls into a few device-pixel primitives, so that
// a pixel target (raster image, printer page) implements only those.
#pragma once

#include "platform/surface.h"

namespace volmar {

// The pen as the device paints it: width in pixels, at least 1.
struct DevicePen {
  bool visible = true;
  Colour colour = kBlack;
  std::int32_t width = 1;
};

class DeviceSurface : public Surface {
 public:
  void Polygon(std::span<const Point> points) final;
  void Polyline(std::span<const Point> points) final;
  void SetPixel(std::int32_t x, std::int32_t y, Colour c) final;
  Colour GetPixel(std::int32_t x, std::int32_t y) const final;
  void Rectangle(const Rect& r) final;
  void FillRect(const Rect& r, const Brush& brush) final;
  void Ellipse(const Rect& bounds) final;
  void Arc(const Rect& bounds, Point start, Point end) final;
  void DrawText(std::string_view text, const Rect& r, TextAlign align) final;
  void FillRegion(const Region& region, const Brush& brush) final;
  void FrameRegion(const Region& region, const Brush& brush, std::int32_t width, std::int32_t height) final;
  void InvertRegion(const Region& region) final;
  void InvertRect(const Rect& r) final;

 protected:
  void Line(Point from, Point to) final;

  // The primitives, all in device pixels, all limited to DeviceClip(). Pen and brush painting
  // combines with the picture by CurrentRasterOp(); the others ignore it.
  // Closed polygon, filled by the even-odd rule, outlined with the pen.
  virtual void PaintPolygon(std::span<const Point> points, const DevicePen& pen, const Brush& brush) = 0;
  // Open line through the points, both end points painted.
  virtual void PaintPolyline(std::span<const Point> points, const DevicePen& pen) = 0;
  // Covers exactly the pixels left <= x < right, top <= y < bottom of a normalised rectangle:
  // a pen of width w paints the outermost w rings, the brush fills inside them.
  virtual void PaintRectangle(const Rect& r, const DevicePen& pen, const Brush& brush) = 0;
  virtual void PaintEllipse(const Rect& bounds, const DevicePen& pen, const Brush& brush) = 0;
  virtual void PaintArc(const Rect& bounds, Point start, Point end, const DevicePen& pen) = 0;
  virtual void PaintPixel(Point p, Colour c) = 0;
  // The colour at a pixel; white outside the surface or where the target cannot read back.
  virtual Colour ReadPixel(Point p) const = 0;
  virtual void FillDeviceRect(const Rect& r, Colour c) = 0;
  virtual void InvertDeviceRect(const Rect& r) = 0;
  // Text settings (colour, background, font height in pixels) come from the Surface state.
  virtual void PaintText(std::string_view text, const Rect& r, TextAlign align) = 0;

  DevicePen PenForDevice() const;
 private:
  std::vector<Point> deviceScratch_;
};

}  // namespace volmar
