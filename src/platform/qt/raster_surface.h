// The raster surface: an RGB32 image painted with an aliased QPainter, the pixels of every
// window, capture and clipboard bitmap. Needs no display; text starts Qt's font support.
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPolygon>
#include <QPointF>
#include <QPolygonF>
#include <QRegion>
#include <memory>
#include <string>
#include <vector>

#include "platform/device_surface.h"
#include "platform/qt/span_filler.h"

class QPainter;

namespace volmar {

// One edge of a wide outline being painted: its ends, its unit direction and unit side.
struct WideOutlineEdge {
  QPointF from, to, along, side;
};

// Our colours, pens and brushes as Qt's (shared by the Qt surfaces).
QColor ToQColor(Colour c);
QPen ToQPen(const DevicePen& pen);
QBrush ToQBrush(const Brush& brush);

class RasterSurface : public DeviceSurface {
 public:
  // A width x height image filled with the colour; sizes below 1 become 1.
  RasterSurface(int width, int height, Colour fill = kWhite);
  ~RasterSurface() override;

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // A new image of that size and fill; the mapping and drawing state stay, the clip goes.
  void Resize(int width, int height, Colour fill = kWhite);

  // 96 dots per inch (millimetres = pixels * 254 / 960) until told otherwise.
  DeviceCaps Caps() const override;
  void SetCaps(const DeviceCaps& caps);

  // The pixels; drawing that is still under way is finished first.
  const QImage& Image() const;
  QImage& Image();
  bool SavePng(const std::string& path) const;

 protected:
  void PaintPolygon(std::span<const Point> points, const DevicePen& pen, const Brush& brush) override;
  void PaintPolyline(std::span<const Point> points, const DevicePen& pen) override;
  void PaintRectangle(const Rect& r, const DevicePen& pen, const Brush& brush) override;
  void PaintEllipse(const Rect& bounds, const DevicePen& pen, const Brush& brush) override;
  void PaintArc(const Rect& bounds, Point start, Point end, const DevicePen& pen) override;
  void PaintPixel(Point p, Colour c) override;
  Colour ReadPixel(Point p) const override;
  void FillDeviceRect(const Rect& r, Colour c) override;
  void InvertDeviceRect(const Rect& r) override;
  void PaintText(std::string_view text, const Rect& r, TextAlign align) override;
  void ClipChanged() override;

 private:
  bool InClip(Point p) const;
  bool OutsideImage(std::span<const Point> points, const DevicePen& pen) const;
  void FillScratch(std::span<const Point> points);
  void FillSolid(std::span<const Point> points, const Brush& brush);
  void PaintWideOutline(std::span<const Point> points, const DevicePen& pen);
  // One painter stays open on the image across primitives (opening one costs more than
  // most polygons); it is ended before anyone reads or sets pixels directly.
  QPainter& Painter(int compositionMode);
  void EndPainting() const;
  void SetPainterPen(const DevicePen& pen);
  void SetPainterBrush(const Brush& brush);

  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  QPolygon polygonScratch_;  // kept between polygons: they come by the thousand
  std::vector<WideOutlineEdge> edgeScratch_;
  int painterMode_ = -1;
  int clipVersion_ = 0, painterClipVersion_ = -1;
  DevicePen painterPen_;
  Brush painterBrush_;
  bool painterPenSet_ = false, painterBrushSet_ = false;
  QRegion clip_;
  bool clipped_ = false;
  // Solid fills go by our own spans where the clip is none or one rectangle, spanClip_.
  SpanFiller spans_;
  bool spanClipOk_ = true;
  Rect spanClip_;
  bool capsSet_ = false;
  DeviceCaps caps_;
};

// Qt draws text only with a GUI application object. Makes one (on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise) when the process has none yet; false when another
// kind of application object is already there.
bool EnsureGuiApplication();

// The font text is drawn in, at a pixel height (Font::pixelHeight).
QFont RasterTextFont(int pixelHeight);

}  // namespace volmar
