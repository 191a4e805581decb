// The SVG surface: a raster surface that also writes what it paints as an SVG picture
// through Qt SVG, one path per polygon in painting order, clipped by geometry (an SVG clip
// is not the painter's). Painting that combines with the picture (inverting, XOR pens)
// has no SVG form: the pixels it changed on the raster are written instead.
#pragma once

#include <QPainterPath>
#include <QRegion>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/raster_surface.h"

class QPainter;
class QSvgGenerator;
class QBuffer;

namespace volmar {

class SvgSurface final : public RasterSurface {
 public:
  // A white picture of width x height pixels, to be written to path by Finish.
  SvgSurface(const std::string& path, int width, int height);
  ~SvgSurface() override;

  // Ends the picture and writes the file; false when it could not be written.
  bool Finish();

 protected:
  void PaintPolygon(std::span<const Point> points, const DevicePen& pen, const Brush& brush) override;
  void PaintPolyline(std::span<const Point> points, const DevicePen& pen) override;
  void PaintRectangle(const Rect& r, const DevicePen& pen, const Brush& brush) override;
  void PaintEllipse(const Rect& bounds, const DevicePen& pen, const Brush& brush) override;
  void PaintArc(const Rect& bounds, Point start, Point end, const DevicePen& pen) override;
  void PaintPixel(Point p, Colour c) override;
  void FillDeviceRect(const Rect& r, Colour c) override;
  void InvertDeviceRect(const Rect& r) override;
  void PaintText(std::string_view text, const Rect& r, TextAlign align) override;
  void ClipChanged() override;

 private:
  bool Combines() const { return CurrentRasterOp() != RasterOp::Copy; }
  // Fills (and outlines) a closed shape, cut to the clip first.
  void DrawShape(const QPainterPath& shape, const DevicePen& pen, const Brush& brush);
  // Fills a rectangle (an SVG rect), cut to the clip.
  void FillRect(const QRect& r, Colour c);
  // Strokes an open line, cut to the clip segment by segment.
  void DrawLine(const QPolygonF& line, const DevicePen& pen);
  // Painting that combines with the picture: done on the raster, and the pixels it changed
  // within area written.
  void PaintCombined(const QRect& area, const std::function<void()>& paint);
  // Writes the raster pixels within area that differ from before, as rects.
  void WriteChangedPixels(const QImage& before, const QRect& area);
  QRect Bounds(std::span<const Point> points, std::int32_t margin) const;

  std::string path_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QSvgGenerator> generator_;
  std::unique_ptr<QPainter> painter_;
  bool clipped_ = false;
  QRegion clip_;
  QPainterPath clipPath_;
};

}  // namespace volmar
