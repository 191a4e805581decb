// The raster surface: device primitives painted into a QImage with an aliased QPainter.
#include "platform/qt/raster_surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace volmar {

namespace {

// Qt's PNG quality, which it turns into the zlib level (100 - quality) x 9 / 91: level 1.
constexpr int kPngQuality = 80;

Colour FromQRgb(QRgb q) { return Rgb(static_cast<std::uint8_t>(qRed(q)), static_cast<std::uint8_t>(qGreen(q)),
                                     static_cast<std::uint8_t>(qBlue(q))); }

QPainter::CompositionMode ModeFor(RasterOp op) {
  switch (op) {
    case RasterOp::Not: return QPainter::RasterOp_NotDestination;
    case RasterOp::XorPen: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::NotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case RasterOp::Copy: break;
  }
  return QPainter::CompositionMode_Source;
}

QPolygon ToQPolygon(std::span<const Point> points) {
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (Point p : points) poly.append(QPoint(p.x, p.y));
  return poly;
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The angle of a point seen from the centre, in degrees counter-clockwise on the screen.
double AngleOf(Point p, double cx, double cy) {
  return std::atan2(cy - p.y, p.x - cx) * 180.0 / std::numbers::pi;
}

}  // namespace

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

QPen ToQPen(const DevicePen& pen) {
  if (!pen.visible) return QPen(Qt::NoPen);
  // Width 0 is Qt's cosmetic one-pixel pen; wider pens get round ends as the old ones had.
  if (pen.width <= 1) return QPen(ToQColor(pen.colour), 0);
  return QPen(QBrush(ToQColor(pen.colour)), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush ToQBrush(const Brush& brush) {
  if (brush.style == BrushStyle::Null) return QBrush(Qt::NoBrush);
  return QBrush(ToQColor(brush.colour));
}

RasterSurface::RasterSurface(int width, int height, Colour fill)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.fill(ToQColor(fill));
}

RasterSurface::~RasterSurface() { EndPainting(); }

const QImage& RasterSurface::Image() const {
  EndPainting();
  return image_;
}

QImage& RasterSurface::Image() {
  EndPainting();
  return image_;
}

QPainter& RasterSurface::Painter(int compositionMode) {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painterMode_ = -1;
    painterClipVersion_ = -1;
    painterPenSet_ = painterBrushSet_ = false;
  }
  if (painterClipVersion_ != clipVersion_) {
    if (clipped_) painter_->setClipRegion(clip_);
    else painter_->setClipping(false);
    painterClipVersion_ = clipVersion_;
  }
  if (painterMode_ != compositionMode) {
    painter_->setCompositionMode(static_cast<QPainter::CompositionMode>(compositionMode));
    painterMode_ = compositionMode;
  }
  return *painter_;
}

void RasterSurface::EndPainting() const { painter_.reset(); }

// Pens and brushes change the painter only when they differ from what it holds: most
// polygons of a frame share the null pen.
void RasterSurface::SetPainterPen(const DevicePen& pen) {
  if (painterPenSet_ && pen.visible == painterPen_.visible && pen.colour == painterPen_.colour &&
      pen.width == painterPen_.width)
    return;
  painter_->setPen(ToQPen(pen));
  painterPen_ = pen;
  painterPenSet_ = true;
}

void RasterSurface::SetPainterBrush(const Brush& brush) {
  if (painterBrushSet_ && brush == painterBrush_) return;
  painter_->setBrush(ToQBrush(brush));
  painterBrush_ = brush;
  painterBrushSet_ = true;
}

void RasterSurface::Resize(int width, int height, Colour fill) {
  EndPainting();
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(ToQColor(fill));
  ClearClip();
}

DeviceCaps RasterSurface::Caps() const {
  if (capsSet_) return caps_;
  return DeviceCaps{Width(), Height(), MillimetresAt96Dpi(Width()), MillimetresAt96Dpi(Height())};
}

void RasterSurface::SetCaps(const DeviceCaps& caps) {
  caps_ = caps;
  capsSet_ = true;
}

bool RasterSurface::SavePng(const std::string& path) const {
  EndPainting();
  // A fast zlib level: the default one took longer than painting a whole batch picture, for
  // files a few per cent smaller.
  return image_.save(QString::fromStdString(path), "PNG", kPngQuality);
}

void RasterSurface::ClipChanged() {
  ++clipVersion_;
  clipped_ = DeviceClip() != nullptr;
  clip_ = QRegion();
  spanClipOk_ = true;
  if (!clipped_) return;
  std::vector<Rect> rects = DeviceClip()->DisjointRects();
  spanClipOk_ = rects.size() == 1;
  if (spanClipOk_) spanClip_ = rects[0];
  std::vector<QRect> qrects;
  qrects.reserve(rects.size());
  for (const Rect& r : rects) qrects.push_back(ToQRect(r));
  clip_.setRects(qrects.data(), static_cast<int>(qrects.size()));
}

bool RasterSurface::InClip(Point p) const { return !clipped_ || clip_.contains(QPoint(p.x, p.y)); }

void RasterSurface::FillScratch(std::span<const Point> points) {
  polygonScratch_.resize(static_cast<qsizetype>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) polygonScratch_[static_cast<qsizetype>(i)] = QPoint(points[i].x, points[i].y);
}

// A null-pen, solid, copy-mode fill: by our own spans (the same pixels as Qt's) where the clip
// allows, else by the painter.
void RasterSurface::FillSolid(std::span<const Point> points, const Brush& brush) {
  if (spanClipOk_ && image_.format() == QImage::Format_RGB32) {
    const Rect c = clipped_ ? spanClip_ : Rect{0, 0, Width(), Height()};
    const Rect bounds{std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, Width()), std::min(c.bottom, Height())};
    const PixelRows rows{reinterpret_cast<std::uint32_t*>(image_.bits()), image_.bytesPerLine() / 4};
    if (spans_.Fill(points, bounds, rows, qRgb(RedOf(brush.colour), GreenOf(brush.colour), BlueOf(brush.colour)))) return;
  }
  QPainter& painter = Painter(QPainter::CompositionMode_Source);
  SetPainterPen(DevicePen{false, kBlack, 1});
  SetPainterBrush(brush);
  FillScratch(points);
  painter.drawPolygon(polygonScratch_, Qt::OddEvenFill);
}

// Whether a polygon, widened by its pen, lies wholly outside the image: it paints nothing.
bool RasterSurface::OutsideImage(std::span<const Point> points, const DevicePen& pen) const {
  const Extremes e = ExtremesOf(points);
  const std::int32_t margin = (pen.visible ? pen.width : 0) + 1;
  return e.max.x + margin < 0 || e.max.y + margin < 0 || e.min.x - margin >= Width() || e.min.y - margin >= Height();
}

namespace {

// The unit directions of the octagon that stands for a pen's round end.
const std::array<QPointF, 8>& OctagonDirections() {
  static const std::array<QPointF, 8> directions = [] {
    std::array<QPointF, 8> o;
    for (int k = 0; k < 8; ++k) {
      const double t = (1 - 2 * k) * std::numbers::pi / 8;
      o[static_cast<std::size_t>(k)] = QPointF(std::cos(t), std::sin(t));
    }
    return o;
  }();
  return directions;
}

double DotOf(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

}  // namespace

// A wide outline as the pixels of Qt's round-jointed wide pen but for a rare few, at a fraction
// of its stroker's cost: one convex piece per edge, each filled on its own. A piece is the
// rectangle along its edge, widened at its end into the gap the next edge's rectangle leaves
// on the outer side of the corner, by the octagon's corners there. The rectangles cover the
// rest of each round joint when every edge is at least the pen's width; polygons with a
// shorter edge get a whole octagon round each vertex instead.
void RasterSurface::PaintWideOutline(std::span<const Point> points, const DevicePen& pen) {
  SetPainterPen(DevicePen{false, kBlack, 1});
  SetPainterBrush(SolidBrush(pen.colour));
  const double half = pen.width / 2.0;
  const auto& octagon = OctagonDirections();
  std::vector<WideOutlineEdge>& edges = edgeScratch_;
  edges.clear();
  bool shortEdge = false;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = points[i], b = points[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) continue;
    shortEdge = shortEdge || length < pen.width;
    edges.push_back({QPointF(a.x, a.y), QPointF(b.x, b.y), QPointF(dx / length, dy / length), QPointF(-dy / length, dx / length)});
  }
  QPointF piece[16];
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const WideOutlineEdge& e = edges[k];
    const QPointF side = e.side * half;
    int count = 0;
    piece[count++] = e.from + side;
    piece[count++] = e.to + side;
    if (!shortEdge) {
      // The directions from the corner that neither this edge's rectangle (behind the corner)
      // nor the next one's (ahead of it) covers, in order from this edge's side to its other.
      const WideOutlineEdge& next = edges[(k + 1) % edges.size()];
      QPointF gap[10];
      int gapCount = 0;
      auto inGap = [&](QPointF u) { return DotOf(u, e.along) > 0 && DotOf(u, next.along) < 0; };
      for (const QPointF& u : octagon)
        if (inGap(u)) gap[gapCount++] = u;
      for (const QPointF& u : {next.side, -next.side})
        if (DotOf(u, e.along) > 0) gap[gapCount++] = u;
      std::sort(gap, gap + gapCount, [&](QPointF u, QPointF v) { return DotOf(u, e.side) > DotOf(v, e.side); });
      for (int g = 0; g < gapCount; ++g) piece[count++] = e.to + gap[g] * half;
    }
    piece[count++] = e.to - side;
    piece[count++] = e.from - side;
    painter_->drawConvexPolygon(piece, count);
  }
  if (!shortEdge && !edges.empty()) return;
  for (Point v : points) {
    const QPointF c(v.x, v.y);
    for (std::size_t k = 0; k < octagon.size(); ++k) piece[k] = c + octagon[k] * half;
    painter_->drawConvexPolygon(piece, static_cast<int>(octagon.size()));
  }
}

void RasterSurface::PaintPolygon(std::span<const Point> points, const DevicePen& pen, const Brush& brush) {
  if (OutsideImage(points, pen)) return;
  const bool copy = CurrentRasterOp() == RasterOp::Copy;
  if (copy && brush.style == BrushStyle::Solid && !pen.visible) {
    FillSolid(points, brush);
    return;
  }
  if (copy && pen.visible && pen.width > 1) {
    if (brush.style == BrushStyle::Solid) FillSolid(points, brush);
    Painter(QPainter::CompositionMode_Source);
    PaintWideOutline(points, pen);
    return;
  }
  QPainter& painter = Painter(ModeFor(CurrentRasterOp()));
  SetPainterPen(pen);
  SetPainterBrush(brush);
  FillScratch(points);
  painter.drawPolygon(polygonScratch_, Qt::OddEvenFill);
}

void RasterSurface::PaintPolyline(std::span<const Point> points, const DevicePen& pen) {
  QPainter& painter = Painter(ModeFor(CurrentRasterOp()));
  SetPainterPen(pen);
  painter.drawPolyline(ToQPolygon(points));
}

void RasterSurface::PaintRectangle(const Rect& r, const DevicePen& pen, const Brush& brush) {
  // Rings and inside as separate, non-overlapping fills, so that an XOR mode touches every
  // pixel once.
  QPainter& painter = Painter(ModeFor(CurrentRasterOp()));
  Rect inner = r;
  if (pen.visible) {
    std::int32_t w = std::min({pen.width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
    inner = Rect{r.left + w, r.top + w, r.right - w, r.bottom - w};
    QColor c = ToQColor(pen.colour);
    painter.fillRect(QRect(r.left, r.top, r.right - r.left, w), c);
    painter.fillRect(QRect(r.left, r.bottom - w, r.right - r.left, w), c);
    if (inner.bottom > inner.top) {
      painter.fillRect(QRect(r.left, inner.top, w, inner.bottom - inner.top), c);
      painter.fillRect(QRect(r.right - w, inner.top, w, inner.bottom - inner.top), c);
    }
  }
  if (brush.style == BrushStyle::Solid && inner.right > inner.left && inner.bottom > inner.top) {
    painter.fillRect(ToQRect(inner), ToQColor(brush.colour));
  }
}

void RasterSurface::PaintEllipse(const Rect& bounds, const DevicePen& pen, const Brush& brush) {
  QPainter& painter = Painter(ModeFor(CurrentRasterOp()));
  SetPainterPen(pen);
  SetPainterBrush(brush);
  // Qt's stroked rectangle reaches one pixel past width and height.
  painter.drawEllipse(QRect(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1));
}

void RasterSurface::PaintArc(const Rect& bounds, Point start, Point end, const DevicePen& pen) {
  double cx = (bounds.left + bounds.right) / 2.0;
  double cy = (bounds.top + bounds.bottom) / 2.0;
  double from = AngleOf(start, cx, cy);
  double span = AngleOf(end, cx, cy) - from;
  while (span <= 0) span += 360.0;
  QPainter& painter = Painter(ModeFor(CurrentRasterOp()));
  SetPainterPen(pen);
  painter.drawArc(QRect(bounds.left, bounds.top, bounds.right - bounds.left - 1, bounds.bottom - bounds.top - 1),
                  static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16)));
}

void RasterSurface::PaintPixel(Point p, Colour c) {
  if (p.x < 0 || p.y < 0 || p.x >= Width() || p.y >= Height() || !InClip(p)) return;
  EndPainting();
  image_.setPixel(p.x, p.y, ToQColor(c).rgb());
}

Colour RasterSurface::ReadPixel(Point p) const {
  if (p.x < 0 || p.y < 0 || p.x >= Width() || p.y >= Height()) return kWhite;
  EndPainting();
  return FromQRgb(image_.pixel(p.x, p.y));
}

void RasterSurface::FillDeviceRect(const Rect& r, Colour c) {
  QPainter& painter = Painter(QPainter::CompositionMode_Source);
  painter.fillRect(ToQRect(r), ToQColor(c));
}

void RasterSurface::InvertDeviceRect(const Rect& r) {
  QPainter& painter = Painter(QPainter::RasterOp_NotDestination);
  painter.fillRect(ToQRect(r), Qt::black);
}

QFont RasterTextFont(int pixelHeight) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(pixelHeight, 1));
  // Plain pixels, as on the old screens, so that pictures are the same on every machine.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void RasterSurface::PaintText(std::string_view text, const Rect& r, TextAlign align) {
  if (!EnsureGuiApplication()) return;
  const QFont font = RasterTextFont(CurrentFont().pixelHeight);
  // Text is rare and changes clip, font and background: it gets a painter of its own.
  EndPainting();
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (clipped_) painter.setClipRegion(clip_);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setClipRect(ToQRect(r), clipped_ ? Qt::IntersectClip : Qt::ReplaceClip);
  painter.setFont(font);
  painter.setPen(ToQColor(TextColour()));
  if (GetBackgroundMode() == BackgroundMode::Opaque) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(ToQColor(BackgroundColour())));
  }
  int flags = Qt::AlignTop | (align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  painter.drawText(ToQRect(r), flags, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool EnsureGuiApplication() {
  if (QCoreApplication* app = QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(app) != nullptr;
  // Qt keeps references to argc and argv for the life of the application.
  static char name[] = "volmar";
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* argv[] = {name, nullptr, nullptr, nullptr};
  static int argc = 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    argv[1] = platformOption;
    argv[2] = offscreen;
    argc = 3;
  }
  // Lives until the process ends, since text may be drawn at any time after this; it goes
  // before Qt's own globals, which also lets the font library free its caches.
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
  return app != nullptr;
}

}  // namespace volmar
