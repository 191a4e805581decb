// The headless renderer's printed and PostScript pictures: placed as the screen shows them
// at every zoom, printed to PDF through the page layout, with TIFF previews that EPS
// readers take, and the refusals and messages of the picture files.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace volmar {
namespace {

std::string Temp(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("volmar-batch-output-" + name)).string();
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

// The width and height in points of an EPS file's bounding box.
QSizeF BoundingBox(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("%%BoundingBox:");
  if (at == std::string::npos) return {};
  std::istringstream box(text.substr(at + 14, 40));
  double l = 0, b = 0, r = 0, t = 0;
  box >> l >> b >> r >> t;
  return QSizeF(r - l, t - b);
}

const std::vector<std::string> kScene = {"--create", "wedge", "--rotate", "30,40,0", "--move", "900,600,0"};

TEST(BatchOutput, ZoomedEpsPicturesSitWhereTheScreenShowsThem) {
  for (int zoom : {60, 100, 150}) {
    std::vector<std::string> args = kScene;
    args.insert(args.end(), {"--zoom", std::to_string(zoom)});
    const std::string png = Temp("zoom.png");
    Render(args, png);
    const Spot screen = DarkCentre(QImage(QString::fromStdString(png)));
    ASSERT_GE(screen.x, 0) << "the wedge is on the screen at zoom " << zoom;
    const std::string file = Temp("zoom.eps");
    Render(args, file);
    const QSizeF box = BoundingBox(file);
    ASSERT_GT(box.width(), 100);
    const QImage image = Rasterise(file, 72.0 * 640 / box.width(), true);
    ASSERT_FALSE(image.isNull()) << "Ghostscript reads the EPS file at zoom " << zoom;
    const Spot page = DarkCentre(image);
    EXPECT_NEAR(page.x, screen.x, 0.02) << "at zoom " << zoom;
    EXPECT_NEAR(page.y, screen.y, 0.02) << "at zoom " << zoom;
    std::remove(file.c_str());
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
