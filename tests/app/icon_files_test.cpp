// The desktop's icon files, written at build time, are the program icon's own drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "resources/icons.h"

namespace volmar {
namespace {

// Loads, for each of the program's icons, the PNG in the folder named after its size and compares
// the two pixel by pixel.
TEST(IconFiles, EachPngIsTheProgramIconPixelForPixel) {
  int checked = 0;
  for (const IconImage& icon : ProgramIcons()) {
    std::string size = std::to_string(icon.width) + "x" + std::to_string(icon.height);
    QImage png(QString::fromStdString(std::string(VOLMAR_ICON_DIR) + "/" + size + "/apps/volmar.png"));
    ASSERT_FALSE(png.isNull()) << size;
    ASSERT_EQ(png.width(), icon.width);
    ASSERT_EQ(png.height(), icon.height);
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x) {
        IconPixel p = icon.Pixel(x, y);
        QRgb got = png.pixel(x, y);
        // Only alpha counts here: the colour stored under a fully transparent pixel is never seen.
        if (p == IconPixel::Transparent) {
          EXPECT_EQ(qAlpha(got), 0) << size << " at " << x << "," << y;
          continue;
        }
        // PixelColour keeps red in the low byte, so 0x0000FF becomes qRgb(255, 0, 0). qRgb also
        // sets full alpha, so a half-transparent pixel fails.
        std::uint32_t c = PixelColour(p);
        EXPECT_EQ(got, qRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff)) << size << " at " << x << "," << y;
      }
    ++checked;
  }
  // Without the count, an empty icon list would pass.
  EXPECT_EQ(checked, 4) << "16, 32, 48 and 64 pixels";
}

}  // namespace
}  // namespace volmar
