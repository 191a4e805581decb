// The SVG surface: each primitive becomes one SVG element (a polygon one path) through
// QSvgGenerator, cut to the device clip by geometry.
#include "platform/qt/svg_surface.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>


namespace volmar {
namespace {

// The part of the segment a..b inside the rectangle (Liang and Barsky); false when none is.
bool CutSegment(QPointF& a, QPointF& b, const QRectF& r) {
  // The segment is a + t * (dx, dy) for t from 0 to 1, and each side of r narrows t0..t1. From (0,
  // 5) to (20, 5) against x 5..15, the left side gives t0 = 0.25 and the right t1 = 0.75, leaving
  // (5, 5) to (15, 5).
  double t0 = 0, t1 = 1, dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so q alone tells whether it lies outside, and
    // dividing by p is not possible. A segment of no length takes this branch for all four sides
    // and survives as a point.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    // With p negative the segment enters across this side, which can only raise the start;
    // otherwise it leaves, which can only lower the end.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both ends are worked out before a is overwritten, since each is measured from the old a.
  QPointF from = a + QPointF(dx, dy) * t0, to = a + QPointF(dx, dy) * t1;
  a = from;
  b = to;
  return true;
}

}  // namespace

SvgSurface::SvgSurface(const std::string& path, int width, int height)
    : RasterSurface(width, height), path_(path), buffer_(std::make_unique<QBuffer>()),
      generator_(std::make_unique<QSvgGenerator>()) {
  EnsureGuiApplication();  // the generator measures text with Qt's fonts
  buffer_->open(QIODevice::WriteOnly);
  generator_->setOutputDevice(buffer_.get());
  generator_->setSize(QSize(Width(), Height()));
  // The view box equals the size, so one SVG unit is one picture pixel and coordinates need no
  // scaling.
  generator_->setViewBox(QRect(0, 0, Width(), Height()));
  generator_->setResolution(96);
  generator_->setTitle(QStringLiteral("Volmar picture"));
  painter_ = std::make_unique<QPainter>(generator_.get());
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

// Defined here, where the Qt types held by unique_ptr are complete. The painter is declared last
// and so destroyed first, before the generator it paints on and the buffer behind that.
SvgSurface::~SvgSurface() = default;

bool SvgSurface::Finish() {
  if (!painter_) return false;
  // The generator completes its document when painting ends, so the buffer is read only
  // afterwards. With the painter gone, a second Finish returns false and later drawing reaches the
  // raster alone.
  bool ok = painter_->end();
  painter_.reset();
  // The generator gives the size in millimetres, which readers round up to a pixel more:
  // the picture's own size in pixels instead.
  QByteArray svg = buffer_->data();
  QByteArray mm = QByteArray("width=\"");
  qsizetype at = svg.indexOf(mm);
  qsizetype close = at < 0 ? -1 : svg.indexOf('>', at);
  if (at >= 0 && close > at) {
    // The text from the first width up to viewBox is replaced whole, which takes the height with
    // it. If viewBox is not inside the same tag, the header stays as it was generated.
    qsizetype viewBox = svg.indexOf("viewBox", at);
    if (viewBox > at && viewBox < close)
      svg.replace(at, viewBox - at, QByteArray("width=\"") + QByteArray::number(Width()) + "\" height=\"" +
                                        QByteArray::number(Height()) + "\"\n ");
  }
  QFile file(QString::fromStdString(path_));
  // A failed painting returns before the file is opened, so a file already at that path is not
  // truncated.
  if (!ok || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(svg) == svg.size() && file.flush();
}

void SvgSurface::ClipChanged() {
  RasterSurface::ClipChanged();
  // An empty clip region still counts as clipped: clip_ then has no rectangles and shapes, lines
  // and fills are dropped, whereas a null clip lets them through whole.
  clipped_ = DeviceClip() != nullptr;
  clip_ = QRegion();
  clipPath_ = QPainterPath();
  if (!clipped_) return;
  for (const Rect& r : DeviceClip()->DisjointRects())
    clip_ += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  clipPath_.addRegion(clip_);
}

void SvgSurface::DrawShape(const QPainterPath& shape, const DevicePen& pen, const Brush& brush) {
  if (!painter_) return;
  QPainterPath cut = shape;
  // A shape wholly inside a single clip rectangle skips the path intersection and keeps its own
  // outline.
  bool inside = clip_.rectCount() == 1 && clip_.boundingRect().contains(shape.boundingRect().toAlignedRect());
  if (clipped_ && !inside) {
    cut = shape.intersected(clipPath_);
    if (cut.isEmpty()) return;
  }
  painter_->setPen(ToQPen(pen));
  painter_->setBrush(ToQBrush(brush));
  // A pen of one pixel paints the pixels its line runs through: the line goes through their
  // centres, half a pixel from the corners.
  painter_->drawPath(pen.visible ? cut.translated(0.5, 0.5) : cut);
}

void SvgSurface::DrawLine(const QPolygonF& line, const DevicePen& pen) {
  if (!painter_ || !pen.visible || line.isEmpty()) return;
  painter_->setPen(ToQPen(pen));
  painter_->setBrush(Qt::NoBrush);
  if (!clipped_) {
    painter_->drawPolyline(line.translated(0.5, 0.5));
    return;
  }
  // The clip rectangles do not overlap, so a segment crossing two of them is written as two
  // separate pieces.
  for (const QRect& r : clip_) {
    QRectF box(r);
    if (line.size() == 1) {
      if (box.contains(line[0])) painter_->drawPoint(line[0] + QPointF(0.5, 0.5));
      continue;
    }
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
      QPointF a = line[i], b = line[i + 1];
      if (CutSegment(a, b, box)) painter_->drawLine(a + QPointF(0.5, 0.5), b + QPointF(0.5, 0.5));
    }
  }
}

QRect SvgSurface::Bounds(std::span<const Point> points, std::int32_t margin) const {
  if (points.empty()) return QRect();
  std::int32_t l = points[0].x, r = l, t = points[0].y, b = t;
  for (Point p : points) {
    l = std::min(l, p.x), r = std::max(r, p.x);
    t = std::min(t, p.y), b = std::max(b, p.y);
  }
  // A QRect made from two corners includes both. Points (2, 3) and (10, 7) with margin 2 give
  // corners (0, 1) and (12, 9), which is 13 x 9 pixels before the cut to the picture.
  return QRect(QPoint(l - margin, t - margin), QPoint(r + margin, b + margin)) & QRect(0, 0, Width(), Height());
}

void SvgSurface::WriteChangedPixels(const QImage& before, const QRect& area) {
  const QImage& after = Image();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right();) {
      QRgb now = after.pixel(x, y);
      // The image before holds just the area, so its own coordinates start at 0 and the area's
      // corner is taken off.
      if (now == before.pixel(x - area.left(), y - area.top())) {
        ++x;
        continue;
      }
      int end = x + 1;
      // A run goes on while pixels have the same new colour and did change. If 4..6 turned black
      // and 7 turned red, x = 4 gives end = 7 and one rect 3 wide, and the red pixel starts the
      // next run.
      while (end <= area.right() && after.pixel(end, y) == now && before.pixel(end - area.left(), y - area.top()) != now)
        ++end;
      painter_->fillRect(QRect(x, y, end - x, 1), QColor(now));
      x = end;
    }
  }
}

void SvgSurface::PaintCombined(const QRect& area, const std::function<void()>& paint) {
  QRect box = area & QRect(0, 0, Width(), Height());
  // The copy must be taken before paint runs, as it is all that tells changed pixels from old
  // ones.
  QImage before = Image().copy(box);
  paint();
  if (painter_ && !box.isEmpty()) WriteChangedPixels(before, box);
}

void SvgSurface::PaintPolygon(std::span<const Point> points, const DevicePen& pen, const Brush& brush) {
  if (Combines()) {
    PaintCombined(Bounds(points, pen.width + 1), [&] { RasterSurface::PaintPolygon(points, pen, brush); });
    return;
  }
  // The raster is painted in this case too: a later inversion or XOR pen combines with its pixels,
  // and the results are copied from there into the SVG.
  RasterSurface::PaintPolygon(points, pen, brush);
  if (points.empty()) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.moveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].x, points[i].y);
  path.closeSubpath();
  DrawShape(path, pen, brush);
}

void SvgSurface::PaintPolyline(std::span<const Point> points, const DevicePen& pen) {
  if (Combines()) {
    PaintCombined(Bounds(points, pen.width + 1), [&] { RasterSurface::PaintPolyline(points, pen); });
    return;
  }
  RasterSurface::PaintPolyline(points, pen);
  QPolygonF line;
  for (Point p : points) line.append(QPointF(p.x, p.y));
  DrawLine(line, pen);
}

void SvgSurface::PaintRectangle(const Rect& r, const DevicePen& pen, const Brush& brush) {
  if (Combines()) {
    PaintCombined(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), [&] { RasterSurface::PaintRectangle(r, pen, brush); });
    return;
  }
  RasterSurface::PaintRectangle(r, pen, brush);
  // The pen's rings lie inside the rectangle, as on a raster device.
  Rect inner = r;
  if (pen.visible) {
    // The ring is at most half the shorter side, rounded up, so that opposite bands meet. A 5 x 3
    // rectangle with a pen of 4 gives min(4, 3, 2) = 2: the top and bottom bands cover all three
    // rows and no side bands are left to paint.
    std::int32_t w = std::min({pen.width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
    inner = Rect{r.left + w, r.top + w, r.right - w, r.bottom - w};
    FillRect(QRect(r.left, r.top, r.right - r.left, w), pen.colour);
    FillRect(QRect(r.left, r.bottom - w, r.right - r.left, w), pen.colour);
    if (inner.bottom > inner.top) {
      FillRect(QRect(r.left, inner.top, w, inner.bottom - inner.top), pen.colour);
      FillRect(QRect(r.right - w, inner.top, w, inner.bottom - inner.top), pen.colour);
    }
  }
  if (brush.style == BrushStyle::Solid && inner.right > inner.left && inner.bottom > inner.top)
    FillRect(QRect(inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top), brush.colour);
}

void SvgSurface::PaintEllipse(const Rect& bounds, const DevicePen& pen, const Brush& brush) {
  QRect box(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (Combines()) {
    PaintCombined(box.adjusted(-pen.width, -pen.width, pen.width, pen.width), [&] { RasterSurface::PaintEllipse(bounds, pen, brush); });
    return;
  }
  RasterSurface::PaintEllipse(bounds, pen, brush);
  QPainterPath path;
  // Right and bottom are excluded, hence the 1 taken off: bounds 10..20 give 10..19, which
  // DrawShape moves for a visible pen to 10.5..19.5, the centres of the first and last pixels.
  path.addEllipse(QRectF(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1));
  DrawShape(path, pen, brush);
}

void SvgSurface::PaintArc(const Rect& bounds, Point start, Point end, const DevicePen& pen) {
  QRect box(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (Combines()) {
    PaintCombined(box.adjusted(-pen.width, -pen.width, pen.width, pen.width), [&] { RasterSurface::PaintArc(bounds, start, end, pen); });
    return;
  }
  RasterSurface::PaintArc(bounds, start, end, pen);
  double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
  // Pixel y grows downwards, so cy - p.y makes angles grow anticlockwise, as QPainterPath counts
  // them.
  auto angle = [&](Point p) { return std::atan2(cy - p.y, p.x - cx) * 180.0 / std::numbers::pi; };
  // The sweep is brought above 0 so the arc runs anticlockwise from start to end. From 90 to 0
  // degrees the difference of -90 becomes 270; equal angles become a full turn of 360.
  double from = angle(start), span = angle(end) - from;
  while (span <= 0) span += 360.0;
  QPainterPath path;
  QRectF round(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1);
  // Starting on the arc itself keeps arcTo from adding a line to it from the path's origin.
  path.arcMoveTo(round, from);
  path.arcTo(round, from, span);
  // The curve is flattened to a polyline so that DrawLine can cut it by segments; value(0) gives
  // an empty one, which draws nothing, if there is no subpath.
  DrawLine(path.toSubpathPolygons().value(0), pen);
}

void SvgSurface::PaintPixel(Point p, Colour c) {
  RasterSurface::PaintPixel(p, c);
  FillRect(QRect(p.x, p.y, 1, 1), c);
}

void SvgSurface::FillDeviceRect(const Rect& r, Colour c) {
  RasterSurface::FillDeviceRect(r, c);
  FillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), c);
}

void SvgSurface::FillRect(const QRect& r, Colour c) {
  if (!painter_ || r.isEmpty()) return;
  if (!clipped_) {
    painter_->fillRect(r, ToQColor(c));
    return;
  }
  for (const QRect& part : clip_)
    if (QRect cut = r & part; !cut.isEmpty()) painter_->fillRect(cut, ToQColor(c));
}

void SvgSurface::InvertDeviceRect(const Rect& r) {
  // Inverting depends on what is already there, so it takes the changed-pixel way whatever the
  // raster operation is.
  PaintCombined(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), [&] { RasterSurface::InvertDeviceRect(r); });
}

void SvgSurface::PaintText(std::string_view text, const Rect& r, TextAlign align) {
  RasterSurface::PaintText(text, r, align);
  if (!painter_) return;
  QRect box(r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (clipped_ && !clip_.intersects(box)) return;
  const QFont font = RasterTextFont(CurrentFont().pixelHeight);
  painter_->save();
  if (clipped_) box &= clip_.boundingRect();
  if (GetBackgroundMode() == BackgroundMode::Opaque) painter_->fillRect(box, ToQColor(BackgroundColour()));
  painter_->setFont(font);
  painter_->setPen(ToQColor(TextColour()));
  int flags = Qt::AlignTop | (align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  // The length is passed because a string_view need not end in a zero byte.
  painter_->drawText(box, flags, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  painter_->restore();
}

}  // namespace volmar
