// The headless renderer's printed and PostScript pictures: placed as the screen shows them
// at every zoom, printed to PDF through the page layout, with TIFF previews that EPS
// readers take, and the refusals and messages of the picture files.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace volmar {
namespace {

std::string Temp(const std::string& name) {
  // Per process, so that test runs side by side keep to their own files.
  return (std::filesystem::temp_directory_path() / ("volmar-batch-output-" + std::to_string(::getpid()) + "-" + name)).string();
}

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

void Render(std::vector<std::string> args, const std::string& output) {
  args.insert(args.end(), {"-o", output});
  BatchOptions o;
  std::string error;
  ASSERT_TRUE(ParseBatchOptions(args, o, error)) << error;
  ASSERT_EQ(RunBatch(o, error), 0) << error;
}

// Where the picture's dark pixels are, as a share of the image's width and height.
struct Spot {
  double x = -1, y = -1;
};
Spot DarkCentre(const QImage& image, QRect within = {}) {
  if (within.isNull()) within = image.rect();
  double sx = 0, sy = 0, n = 0;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (qGray(image.pixel(x, y)) < 200) sx += x - within.left(), sy += y - within.top(), ++n;
  if (n == 0) return {};
  return Spot{sx / n / within.width(), sy / n / within.height()};
}

QImage Rasterise(const std::string& file, double dpi, bool crop) {
  const std::string png = file + ".png";
  std::ostringstream c;
  c << "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m " << (crop ? "-dEPSCrop " : "") << "-r" << dpi
    << " -sOutputFile=" << png << " " << file;
  if (Shell(c.str()) != 0) return {};
  QImage image(QString::fromStdString(png));
  std::remove(png.c_str());
  return image;
}

const std::vector<std::string> kScene = {"--create", "wedge", "--rotate", "30,40,0", "--move", "900,600,0"};

// The box of what a PostScript file marks, in points (y up), from Ghostscript's bbox device.
QRectF MarkedBox(const std::string& file) {
  const std::string out = file + ".box";
  if (std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=bbox " + file + " 2>" + out + " >/dev/null").c_str()) != 0)
    return {};
  std::ifstream in(out);
  std::string word;
  double l = 0, b = 0, r = 0, t = 0;
  while (in >> word)
    if (word == "%%HiResBoundingBox:") in >> l >> b >> r >> t;
  std::remove(out.c_str());
  return QRectF(QPointF(l, b), QPointF(r, t));
}

// The middle of the dark pixels' box, as a share of the image.
Spot DarkBoxCentre(const QImage& image) {
  int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 250) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {};
  return Spot{(minX + maxX + 1) / 2.0 / image.width(), (minY + maxY + 1) / 2.0 / image.height()};
}

TEST(BatchOutput, ZoomedPicturesSitWhereTheScreenShowsThem) {
  for (int zoom : {60, 100, 150}) {
    std::vector<std::string> args = kScene;
    args.insert(args.end(), {"--zoom", std::to_string(zoom)});
    const std::string png = Temp("zoom.png");
    Render(args, png);
    const Spot screen = DarkBoxCentre(QImage(QString::fromStdString(png)));
    ASSERT_GE(screen.x, 0) << "the wedge is on the screen at zoom " << zoom;
    QSizeF picture;
    for (const char* ext : {".eps", ".ai", ".ps"}) {
      const std::string file = Temp(std::string("zoom") + ext);
      Render(args, file);
      // The picture area in points, y up: the bounding box of EPS and Illustrator files; on
      // the PostScript page, the EPS size at the page's margins (2 x 90 and 2 x 105 of 300
      // per inch on a page 3350 high) and the dialog's quarter inch.
      QRectF area;
      if (std::string(ext) == ".ps") {
        const double left = 2 * 21.6 + 18, top = 804 - 2 * 25.2 - 18;
        area = QRectF(QPointF(left, top - picture.height()), QSizeF(picture.width(), picture.height()));
        EXPECT_LT(area.right(), 612 - 18) << "the default page fits Letter's printable width";
      } else {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find("%%BoundingBox:");
        ASSERT_NE(at, std::string::npos) << ext;
        std::istringstream box(text.substr(at + 14, 40));
        double l = 0, b = 0, r = 0, t = 0;
        box >> l >> b >> r >> t;
        area = QRectF(QPointF(l, b), QPointF(r, t));
        if (std::string(ext) == ".eps") picture = area.size();
      }
      const QRectF marked = MarkedBox(file);
      ASSERT_GT(marked.width(), 1) << ext << " at zoom " << zoom << " is read by Ghostscript";
      EXPECT_NEAR((marked.center().x() - area.left()) / area.width(), screen.x, 0.02) << ext << " at zoom " << zoom;
      EXPECT_NEAR((area.bottom() - marked.center().y()) / area.height(), screen.y, 0.02) << ext << " at zoom " << zoom;
      std::remove(file.c_str());
    }
    std::remove(png.c_str());
  }
}

TEST(BatchOutput, PrintsToAPdfPageThroughTheLayout) {
  const std::string png = Temp("print.png"), pdf = Temp("print.pdf");
  Render(kScene, png);
  const Spot screen = DarkCentre(QImage(QString::fromStdString(png)));
  std::vector<std::string> args = kScene;
  args.insert(args.end(), {"--page", "8.5x11"});
  Render(args, pdf);
  const QImage page = Rasterise(pdf, 40, false);
  ASSERT_FALSE(page.isNull()) << "Ghostscript reads the PDF";
  EXPECT_EQ(page.width(), 340);
  EXPECT_EQ(page.height(), 440);
  // Final size: a quarter inch in from the printable area's corner (itself a quarter inch
  // in), as wide as the page allows less a quarter inch, in the scene area's proportions.
  const double w = 8.0 - 0.25, h = w * 480 / 640;
  const Spot printed = DarkCentre(page, QRect(10, 10, static_cast<int>(w * 40), static_cast<int>(h * 40)));
  EXPECT_NEAR(printed.x, screen.x, 0.02);
  EXPECT_NEAR(printed.y, screen.y, 0.02);
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  std::remove(png.c_str());
  std::remove(pdf.c_str());
}

TEST(BatchOutput, TiffPreviewsAreReadByEpsTools) {
  for (const char* ext : {".eps", ".ai"}) {
    const std::string file = Temp(std::string("preview") + ext);
    std::vector<std::string> args = kScene;
    args.push_back("--tiff-preview");
    Render(args, file);
    EXPECT_EQ(Shell("epstool --test-eps " + file), 0) << ext;
    EXPECT_EQ(Shell("epstool --extract-preview " + file + " " + file + ".tif && tiffinfo " + file + ".tif"), 0) << ext;
    std::remove(file.c_str());
    std::remove((file + ".tif").c_str());
  }
}

TEST(BatchOutput, PictureFileRefusalsSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--create", "cube", "--mode", "points", "-o", Temp("p.pic")},
       "cannot write " + Temp("p.pic") + ": Cannot save a PICT of Points"},
      {{"--create", "cube", "--mode", "points", "-o", Temp("p.wmf")},
       "cannot write " + Temp("p.wmf") + ": Cannot save a PICT of Points"},
      {{"--create", "sphere4", "--create", "sphere4", "-o", Temp("big.wmf")},
       "could not write " + Temp("big.wmf") + ": MetaFile too large to save"},
  };
  for (const Case& c : cases) {
    BatchOptions o;
    std::string error;
    ASSERT_TRUE(ParseBatchOptions(c.args, o, error)) << error;
    EXPECT_NE(RunBatch(o, error), 0);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(std::filesystem::exists(o.output));
  }
}

TEST(BatchOutput, PageSizesInInches) {
  BatchOptions o;
  std::string error;
  ASSERT_TRUE(ParseBatchOptions({"--page", "8.27x11.69", "--tiff-preview"}, o, error)) << error;
  EXPECT_EQ(o.pageWidth, 827);
  EXPECT_EQ(o.pageHeight, 1169);
  EXPECT_TRUE(o.tiffPreview);
  for (const char* bad : {"8.5", "x11", "0.5x11", "8.5x200", "a4"}) EXPECT_FALSE(ParseBatchOptions({"--page", bad}, o, error)) << bad;
}

}  // namespace
}  // namespace volmar
