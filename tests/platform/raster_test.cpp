// The raster surface: pixels of fills, raster operations, wide pens, clipping, inversion and
// text, drawn through the scene area's mapping or straight in pixels.
#include "platform/qt/raster_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace volmar {
namespace {

// These tests draw on a small RasterSurface and then check the resulting pixels. Pen, brush, clip,
// mapping and raster operation are set on the surface first and stay in force for later drawing,
// so the order of calls within a test matters. GetPixel reads through the mapping, while
// DevicePixel and the counting helpers read the image itself, which makes a mapping error visible.
// One test compares whole images with a plain QPainter; most others compare single pixels or
// counts worked out from the geometry.
const Colour kRed = Rgb(255, 0, 0);
const Colour kSky = Rgb(10, 200, 30);

// The colour of an image pixel, whatever the surface's mapping.
Colour DevicePixel(const RasterSurface& s, int x, int y) {
  QRgb q = s.Image().pixel(x, y);
  return Rgb(static_cast<std::uint8_t>(qRed(q)), static_cast<std::uint8_t>(qGreen(q)),
             static_cast<std::uint8_t>(qBlue(q)));
}

// The right and bottom edges of area are excluded, and area must lie within the image because
// pixels are read without a bounds check. A rectangle with top above bottom in value counts
// nothing. Only exact colour matches count, so a blended pixel would be missed.
int CountPixels(const RasterSurface& s, Colour c, const Rect& area) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += DevicePixel(s, x, y) == c;
  }
  return n;
}

int CountAll(const RasterSurface& s, Colour c) { return CountPixels(s, c, Rect{0, 0, s.Width(), s.Height()}); }

// Random polygons painted through the surface and by a bare aliased QPainter set up as the
// surface sets its own must give the same pixels: near and across the edges of the image,
// wholly outside it, self-crossing, huge, with and without pens, clips and raster operations.
TEST(Raster, RandomPolygonsArePaintedAsByABareQPainter) {
  const struct {
    const char* what;
    int penWidth;  // 0: the null pen
    bool clipped;
    RasterOp op;
    bool tiny = false;  // points a few pixels apart: edges shorter than the pen, and empty ones
  } cases[] = {
      {"solid fill", 0, false, RasterOp::Copy},  {"solid fill, clipped", 0, true, RasterOp::Copy},
      {"thin pen", 1, false, RasterOp::Copy},    {"wide pen", 3, false, RasterOp::Copy},
      {"wide pen, clipped", 5, true, RasterOp::Copy}, {"xor fill", 0, false, RasterOp::XorPen},
      {"wide pen, tiny polygons", 4, false, RasterOp::Copy, true},
  };
  const int w = 61, h = 47;
  const Rect clip{7, 5, 50, 40};
  // The fixed seed repeats the same shapes on each run. The generator runs on from case to case,
  // so adding or reordering cases changes the polygons of those after them.
  std::mt19937 random(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RasterSurface s(w, h);
    QImage bare(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels; white matches the surface's own starting colour.
    bare.fill(Qt::white);
    if (c.clipped) s.SetClipRect(clip);
    s.SetRasterOp(c.op);
    s.SelectPen(c.penWidth == 0 ? kNullPen : SolidPen(kRed, c.penWidth));
    for (int round = 0; round < 300; ++round) {
      {
        // The painter lives in its own block so that it has finished with the image before the
        // comparison. Its clip, mode and pen are therefore set again each round.
        QPainter painter(&bare);
        if (c.clipped) painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
        painter.setCompositionMode(c.op == RasterOp::Copy ? QPainter::CompositionMode_Source
                                                          : QPainter::RasterOp_SourceXorDestination);
        // Width 0 in the table means no pen, but width 0 in a QPen means a cosmetic line one pixel
        // wide, which is what table width 1 asks for.
        if (c.penWidth == 0) painter.setPen(Qt::NoPen);
        else if (c.penWidth == 1) painter.setPen(QPen(QColor(255, 0, 0), 0));
        else painter.setPen(QPen(QBrush(QColor(255, 0, 0)), c.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int k = 0; k < 3; ++k) {
          // Mostly near the image, sometimes far outside or with huge coordinates.
          const int reach = round % 10 == 9 ? 30000 : (round % 10 == 8 ? 300 : 25);
          // Rounds ending in 9 draw x from -30000 to 30061, those ending in 8 from -300 to 361,
          // and the rest from -25 to 86.
          std::uniform_int_distribution<int> x(-reach, w + reach), y(-reach, h + reach), n(3, 8), byte(0, 255);
          std::uniform_int_distribution<int> near(-3, 3);
          std::vector<Point> points(static_cast<std::size_t>(n(random)));
          QPolygon poly;
          const Point centre = c.tiny ? Point{x(random), y(random)} : Point{};
          // Tiny polygons keep each point within 3 pixels of the centre on both axes, so points
          // can coincide and edges can be shorter than the 4-pixel pen.
          for (Point& p : points) {
            p = c.tiny ? Point{centre.x + near(random), centre.y + near(random)} : Point{x(random), y(random)};
            poly.append(QPoint(p.x, p.y));
          }
          const Colour colour = Rgb(static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                                    static_cast<std::uint8_t>(byte(random)));
          s.SelectBrush(SolidBrush(colour));
          s.Polygon(points);
          painter.setBrush(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
          painter.drawPolygon(poly, Qt::OddEvenFill);
        }
      }
      // Both pictures build up over the rounds, so a difference would carry into later ones.
      // ASSERT leaves the test at the first bad round, which is the one that caused it.
      ASSERT_EQ(s.Image(), bare) << "round " << round;
    }
  }
}

TEST(Raster, StarHasAHoleUnderAlternateFill) {
  RasterSurface s(100, 100);
  s.SelectPen(kNullPen);
  s.SelectBrush(kBlackBrush);
  // A five-pointed star drawn as one self-crossing outline.
  const Point star[] = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
  s.Polygon(star);
  // Going left from (50, 55) the outline is crossed at about x = 34 and x = 24, an even number, so
  // the point is open. From (50, 20) it is crossed once, at about x = 45, so that point is filled.
  EXPECT_EQ(s.GetPixel(50, 55), kWhite) << "the centre is covered twice, so left open";
  EXPECT_EQ(s.GetPixel(50, 20), kBlack) << "a point of the star";
  EXPECT_EQ(s.GetPixel(20, 42), kBlack);
  EXPECT_EQ(s.GetPixel(5, 90), kWhite);
}

TEST(Raster, RasterOpsDrawnTwiceRestoreThePicture) {
  for (RasterOp op : {RasterOp::Not, RasterOp::XorPen, RasterOp::NotXorPen}) {
    RasterSurface s(60, 60, kSky);
    s.FillRect(Rect{0, 0, 30, 60}, SolidBrush(Rgb(200, 100, 50)));
    QImage before = s.Image().copy();
    s.SetRasterOp(op);
    s.SelectPen(SolidPen(Rgb(100, 50, 25), 3));
    s.SelectBrush(kNullBrush);
    // The line crosses the rectangle's sides, so some pixels are changed twice within a pass. The
    // second pass repeats the same changes and each operation undoes itself, so they still come
    // back. The check after the first pass rules out an operation that draws nothing.
    for (int pass = 0; pass < 2; ++pass) {
      s.MoveTo(0, 30);
      s.LineTo(59, 30);
      s.Rectangle(Rect{5, 5, 55, 55});
      if (pass == 0) {
        EXPECT_NE(s.Image(), before) << static_cast<int>(op);
      }
    }
    EXPECT_EQ(s.Image(), before) << static_cast<int>(op);
  }
}

TEST(Raster, RasterOpResults) {
  // Not ignores the pen: 0, 255, 16 becomes 255, 0, 239. XorPen works bit by bit: 0x0F with 0xFF
  // gives 0xF0. NotXorPen inverts that result, so a black pen inverts the picture and a white pen
  // leaves it alone.
  struct Case { RasterOp op; Colour pen, picture, result; } cases[] = {
      {RasterOp::Copy, kRed, kWhite, kRed},
      {RasterOp::Not, kRed, Rgb(0, 255, 16), Rgb(255, 0, 239)},
      {RasterOp::XorPen, Rgb(0x0F, 0xF0, 0x55), Rgb(0xFF, 0xFF, 0x00), Rgb(0xF0, 0x0F, 0x55)},
      {RasterOp::NotXorPen, kBlack, kWhite, kBlack},
      {RasterOp::NotXorPen, kWhite, Rgb(1, 2, 3), Rgb(1, 2, 3)},
  };
  for (const Case& c : cases) {
    RasterSurface s(10, 10, c.picture);
    s.SetRasterOp(c.op);
    s.SelectPen(SolidPen(c.pen));
    s.MoveTo(0, 5);
    s.LineTo(9, 5);
    EXPECT_EQ(s.GetPixel(4, 5), c.result) << static_cast<int>(c.op);
    EXPECT_EQ(s.GetPixel(4, 4), c.picture);
  }
}

TEST(Raster, SetPixelIgnoresTheRasterOp) {
  RasterSurface s(10, 10);
  s.SetRasterOp(RasterOp::NotXorPen);
  s.SetPixel(3, 3, kBlack);
  // Under NotXorPen a second black write would turn the pixel white again, so black after two
  // writes shows that the operation was not applied.
  s.SetPixel(3, 3, kBlack);
  EXPECT_EQ(s.GetPixel(3, 3), kBlack);
  s.SetPixel(-1, 3, kBlack);  // off the surface: nothing
  EXPECT_EQ(s.GetPixel(-1, 3), kWhite);
}

TEST(Raster, WidePensScaleWithTheMapping) {
  RasterSurface s(200, 200);
  s.SetMapMode(MapMode::Anisotropic);
  s.SetWindowOrg(0, 1200);
  s.SetWindowExt(1200, -1200);
  s.SetViewportExt(200, 200);
  s.SelectPen(SolidPen(kBlack, 30));  // 30 logical units = 5 pixels
  s.MoveTo(300, 600);
  s.LineTo(900, 600);
  int column = 0;
  // The mapping has 6 units to a pixel, so y = 600 falls on row 100 and the 5-pixel pen covers
  // rows 98 to 102. The line runs from column 50 to 150, so column 100 is well away from the
  // rounded ends.
  for (int y = 90; y < 110; ++y) column += DevicePixel(s, 100, y) == kBlack;
  EXPECT_EQ(column, 5);
  EXPECT_EQ(DevicePixel(s, 100, 100), kBlack);
  EXPECT_EQ(DevicePixel(s, 100, 97), kWhite);
}

TEST(Raster, RectangleCoversExactlyItsPixels) {
  RasterSurface s(40, 40);
  s.SelectPen(kBlackPen);
  s.SelectBrush(SolidBrush(kRed));
  s.Rectangle(Rect{10, 10, 20, 30});
  // The rectangle covers 10 by 20 pixels, without its right and bottom edges. The border is two
  // rows of 10 and two sides of 18, the corners being counted with the rows; the fill is the
  // remaining 8 by 18.
  EXPECT_EQ(CountPixels(s, kBlack, Rect{0, 0, 40, 40}), 2 * 10 + 2 * 18);
  EXPECT_EQ(CountAll(s, kRed), 8 * 18);
  EXPECT_EQ(s.GetPixel(19, 29), kBlack);
  EXPECT_EQ(s.GetPixel(20, 29), kWhite);
  // A three-pixel pen is three rings, all inside the rectangle.
  RasterSurface t(40, 40);
  t.SelectPen(SolidPen(kBlack, 3));
  t.SelectBrush(kNullBrush);
  t.Rectangle(Rect{10, 10, 20, 30});
  // Three rings take 6 pixels off each dimension, leaving a 4 by 14 hole.
  EXPECT_EQ(CountAll(t, kBlack), 10 * 20 - 4 * 14);
}

TEST(Raster, ClipLimitsEveryKindOfPainting) {
  RasterSurface s(50, 50);
  s.SetClipRect(Rect{10, 10, 20, 20});
  s.FillRect(Rect{0, 0, 50, 50}, kBlackBrush);
  EXPECT_EQ(CountAll(s, kBlack), 100);
  // Without this the white fill would reach only the clipped square and leave the picture as it
  // was elsewhere.
  s.ClearClip();
  s.FillRect(Rect{0, 0, 50, 50}, kWhiteBrush);

  Region two(Rect{0, 0, 5, 5});
  two.Union(Rect{40, 40, 50, 50});
  s.SetClipRegion(two);
  // This narrows the existing clip instead of replacing it: the squares left are 0 to 5 and 40 to
  // 45 on each axis, right and bottom excluded.
  s.IntersectClipRect(Rect{0, 0, 45, 45});
  s.SelectPen(SolidPen(kBlack, 4));
  const Point across[] = {{0, 0}, {49, 49}};
  s.Polyline(across);
  // This point is in neither square, and the inversion below does not reach it either, so a write
  // that ignored the clip would remain black.
  s.SetPixel(30, 30, kBlack);
  s.InvertRect(Rect{0, 0, 50, 50});
  // Inside the clip the line was inverted back to white and the rest inverted to black;
  // outside the clip nothing changed.
  EXPECT_EQ(s.GetPixel(2, 2), kWhite);
  EXPECT_EQ(s.GetPixel(4, 0), kBlack);
  EXPECT_EQ(s.GetPixel(46, 46), kWhite);
  EXPECT_EQ(s.GetPixel(30, 30), kWhite);
  EXPECT_EQ(s.GetPixel(25, 25), kWhite);
  EXPECT_EQ(s.GetPixel(47, 47), kWhite);
}

TEST(Raster, InvertRegionInvertsOverlapsOnceAndTwiceRestores) {
  RasterSurface s(30, 30, kSky);
  Region r(Rect{0, 0, 20, 20});
  r.Union(Rect{10, 10, 30, 30});
  QImage before = s.Image().copy();
  // Inverting the two rectangles one after the other would put their 10 by 10 overlap back to its
  // old colour.
  s.InvertRegion(r);
  Colour inverted = Rgb(255 - 10, 255 - 200, 255 - 30);
  EXPECT_EQ(s.GetPixel(15, 15), inverted) << "overlap inverted once";
  EXPECT_EQ(s.GetPixel(25, 5), kSky);
  EXPECT_EQ(CountAll(s, inverted), 400 + 400 - 100);
  s.InvertRegion(r);
  EXPECT_EQ(s.Image(), before);
}

TEST(Raster, FillAndFrameRegion) {
  RasterSurface s(40, 40);
  Region r(Rect{5, 5, 15, 15});
  r.Union(Rect{15, 5, 25, 15});
  s.FrameRegion(r, kBlackBrush, 1, 1);
  // The two squares touch at x = 15 and are framed as one 20 by 10 shape, with no line where they
  // meet.
  EXPECT_EQ(CountAll(s, kBlack), 20 * 10 - 18 * 8);
  s.FillRegion(r, SolidBrush(kRed));
  EXPECT_EQ(CountAll(s, kRed), 200);
}

TEST(Raster, EllipseAndArcStayInTheirBounds) {
  RasterSurface s(60, 60);
  s.SelectBrush(kBlackBrush);
  s.Ellipse(Rect{10, 10, 50, 40});
  EXPECT_EQ(s.GetPixel(30, 25), kBlack);
  EXPECT_EQ(s.GetPixel(11, 11), kWhite);
  EXPECT_EQ(CountPixels(s, kBlack, Rect{0, 0, 60, 10}) + CountPixels(s, kBlack, Rect{0, 40, 60, 60}), 0);
  RasterSurface a(60, 60);
  // The upper half, counter-clockwise from the right-hand end to the left-hand end.
  a.Arc(Rect{10, 10, 50, 50}, Point{60, 30}, Point{0, 30});
  // Rows 28 to 32 are left unchecked, because the arc ends near the centre row and its end pixels
  // may fall on either side of it.
  EXPECT_GT(CountPixels(a, kBlack, Rect{0, 0, 60, 28}), 0);
  EXPECT_EQ(CountPixels(a, kBlack, Rect{0, 33, 60, 60}), 0);
}

TEST(Raster, TextPaintsInsideItsRectangle) {
  RasterSurface s(120, 120);
  s.SelectFont(Font{14});
  s.SetBackgroundMode(BackgroundMode::Transparent);
  const Rect box{10, 10, 40, 110};
  s.DrawText("Z \nO \nO \nM ", box, TextAlign::Left);
  int inside = CountPixels(s, kBlack, box);
  // The glyph shapes depend on the font found, so the test asks for a minimum, not an exact count.
  EXPECT_GT(inside, 40);
  EXPECT_EQ(CountAll(s, kBlack), inside) << "nothing outside the rectangle";
  EXPECT_GT(CountPixels(s, kBlack, Rect{10, 60, 40, 110}), 0) << "later lines go below";

  RasterSurface clipped(120, 40);
  clipped.SetTextColour(kRed);
  clipped.DrawText("WWWWWWWWWWWW", Rect{0, 0, 30, 40}, TextAlign::Centre);
  EXPECT_GT(CountAll(clipped, kRed), 0);
  // The text is far wider than its 30-pixel box. The box starts at the image's left edge, so
  // overflow could only show on the right.
  EXPECT_EQ(CountPixels(clipped, kRed, Rect{30, 0, 120, 40}), 0);
}

TEST(Raster, SceneMappingFillsTheWholeImage) {
  RasterSurface s(64, 48);
  s.SetMapMode(MapMode::Anisotropic);
  s.SetWindowOrg(0, 1200);
  s.SetWindowExt(1200, -1200);
  s.SetViewportExt(64, 48);
  s.FillRect(Rect{0, 1200, 1200, 0}, kBlackBrush);
  EXPECT_EQ(CountAll(s, kBlack), 64 * 48);
  s.FillRect(Rect{0, 1200, 600, 600}, kWhiteBrush);  // the upper-left quarter
  EXPECT_EQ(DevicePixel(s, 0, 0), kWhite);
  // 600 units are 32 columns and 24 rows here, so the white quarter ends at column 31 and row 23.
  EXPECT_EQ(DevicePixel(s, 31, 23), kWhite);
  EXPECT_EQ(DevicePixel(s, 32, 23), kBlack);
  EXPECT_EQ(DevicePixel(s, 0, 24), kBlack);
  EXPECT_EQ(s.GetPixel(0, 1200), kWhite) << "GetPixel takes logical units";
  // This maps to about (63.9, 47.96) and must land on the last pixel; rounding up would leave the
  // surface, where GetPixel gives white.
  EXPECT_EQ(s.GetPixel(1199, 1), kBlack);
}

TEST(Raster, CapsAndPng) {
  RasterSurface s(960, 480);
  EXPECT_EQ(s.Caps(), (DeviceCaps{960, 480, 254, 127}));
  s.SetCaps(DeviceCaps{960, 480, 300, 150});
  EXPECT_EQ(s.Caps().horzSize, 300);
  s.Resize(20, 10, kRed);
  EXPECT_EQ(s.Width(), 20);
  EXPECT_EQ(s.GetPixel(19, 9), kRed);

  std::filesystem::path file = std::filesystem::temp_directory_path() / "volmar_raster_test.png";
  ASSERT_TRUE(s.SavePng(file.string()));
  QImage back(QString::fromStdString(file.string()));
  // The image is already loaded, and removing the file before the assertions means a failure does
  // not leave it behind.
  std::filesystem::remove(file);
  ASSERT_EQ(back.size(), s.Image().size());
  // The mask drops the alpha byte, leaving red in the top colour byte.
  EXPECT_EQ(back.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
}  // namespace volmar
