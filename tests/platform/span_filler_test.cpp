// Solid fills by the raster surface's own spans: pixel for pixel what a bare aliased QPainter
// paints, for every kind of polygon, unclipped and clipped, and for polygons beyond its reach.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "platform/qt/raster_surface.h"

namespace volmar {
namespace {

constexpr int kW = 97, kH = 73;

using Points = std::vector<Point>;

// Polygons of one kind each: the edges meet rows and sides of the image in every way.
Points RandomPolygon(int kind, std::mt19937& random) {
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  Points p;
  switch (kind) {
    case 0:  // anything near the image: convex, concave, self-crossing
      p.resize(static_cast<std::size_t>(in(3, 8)));
      for (Point& q : p) q = Point{in(-20, kW + 20), in(-20, kH + 20)};
      break;
    case 1: {  // convex, as facets are
      const double cx = in(-10, kW + 10), cy = in(-10, kH + 10), r = in(1, 40);
      std::vector<double> angles(static_cast<std::size_t>(in(3, 8)));
      for (double& a : angles) a = std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random);
      std::sort(angles.begin(), angles.end());
      for (double a : angles) p.push_back(Point{static_cast<int>(std::lround(cx + r * std::cos(a))),
                                                static_cast<int>(std::lround(cy + r * std::sin(a)))});
      break;
    }
    case 2: {  // a few pixels, often degenerate
      const int x = in(-3, kW), y = in(-3, kH);
      p.resize(static_cast<std::size_t>(in(3, 5)));
      for (Point& q : p) q = Point{x + in(0, 3), y + in(0, 3)};
      break;
    }
    case 3: {  // slivers
      const Point a{in(-30, kW + 30), in(-30, kH + 30)}, b{in(-30, kW + 30), in(-30, kH + 30)};
      p = {a, b, Point{(a.x + b.x) / 2 + in(-1, 1), (a.y + b.y) / 2 + in(-1, 1)}};
      break;
    }
    case 4:  // long shallow edges from far beyond the sides
      p.resize(static_cast<std::size_t>(in(3, 6)));
      for (Point& q : p) q = Point{in(0, 1) ? in(-3000, 0) : in(kW, kW + 3000), in(-5, kH + 5)};
      if (in(0, 1)) p[0].x = in(0, kW);
      break;
    case 5:  // huge, within the filler's reach
      p.resize(static_cast<std::size_t>(in(3, 6)));
      for (Point& q : p) q = Point{in(-16000, 16000), in(-16000, 16000)};
      break;
    case 6:  // beyond its reach: the painter fills these
      p.resize(static_cast<std::size_t>(in(3, 6)));
      for (Point& q : p) q = Point{in(-40000, 40000), in(-40000, 40000)};
      break;
    case 7: {  // upright rectangles, either way round
      const int x0 = in(-10, kW + 10), y0 = in(-10, kH + 10), x1 = in(-10, kW + 10), y1 = in(-10, kH + 10);
      p = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      break;
    }
    case 8: {  // edges one row high or one column wide
      const int y = in(-2, kH + 1), x = in(-2, kW + 1);
      p = {{in(-50, kW + 50), y}, {in(-50, kW + 50), y + 1}, {x, in(-50, kH + 50)}, {x + 1, in(-50, kH + 50)}};
      break;
    }
    case 9:  // many edges
      p.resize(static_cast<std::size_t>(in(20, 60)));
      for (Point& q : p) q = Point{in(-10, kW + 10), in(-10, kH + 10)};
      break;
    default: {  // vertices on and next to the image's edges and corners
      const int xs[] = {-1, 0, 1, kW - 1, kW, kW + 1}, ys[] = {-1, 0, 1, kH - 1, kH, kH + 1};
      p.resize(static_cast<std::size_t>(in(3, 6)));
      for (Point& q : p) q = Point{in(0, 1) ? xs[in(0, 5)] : in(0, kW), in(0, 1) ? ys[in(0, 5)] : in(0, kH)};
      break;
    }
  }
  return p;
}
constexpr int kKinds = 11;

std::string Describe(const Points& p) {
  std::ostringstream out;
  for (Point q : p) out << " (" << q.x << ", " << q.y << ")";
  return out.str();
}

TEST(SpanFiller, SolidFillsArePaintedAsByABareQPainter) {
  const struct {
    const char* what;
    std::vector<Rect> clip;  // none, one rectangle or a region
  } cases[] = {
      {"unclipped", {}},
      {"clipped to a rectangle", {Rect{9, 4, 61, 50}}},
      {"clipped to a rectangle past the image", {Rect{-5, 20, 200, 90}}},
      {"clipped to two rectangles", {Rect{0, 0, 30, 30}, Rect{50, 40, 90, 70}}},
  };
  std::mt19937 random(16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RasterSurface s(kW, kH);
    QImage bare(kW, kH, QImage::Format_RGB32);
    bare.fill(Qt::white);
    QRegion bareClip;
    if (!c.clip.empty()) {
      Region region(c.clip[0]);
      for (const Rect& r : c.clip) {
        region.Union(r);
        bareClip += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
      }
      s.SetClipRegion(region);
    }
    s.SelectPen(kNullPen);
    for (int round = 0; round < 4000; ++round) {
      const int kind = round % kKinds;
      const Points p = RandomPolygon(kind, random);
      const Colour colour = Rgb(static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                                static_cast<std::uint8_t>(random()));
      s.SelectBrush(SolidBrush(colour));
      s.Polygon(p);
      QPolygon poly;
      for (Point q : p) poly.append(QPoint(q.x, q.y));
      {
        QPainter painter(&bare);
        if (!c.clip.empty()) painter.setClipRegion(bareClip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
        painter.drawPolygon(poly, Qt::OddEvenFill);
      }
      ASSERT_EQ(s.Image(), bare) << "kind " << kind << ", round " << round << ":" << Describe(p);
    }
  }
}

}  // namespace
}  // namespace volmar
