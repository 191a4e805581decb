// The icons and cursors: every name the program loads, their size, palette and hot spots.
#include "resources/icons.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace volmar {
namespace {

// Holds the expected icon and cursor names and checks the drawings behind them character by
// character. Each image is a set of text rows in which one character is one pixel, and Pixel turns
// that character into a palette value. The tests check row lengths before indexing into rows, then
// compare whole drawings to catch copies. The program icon is also compared across its four sizes
// by sampling matching places.
constexpr std::string_view kIconNames[] = {
    "kesta",    "IHiPersp", "ILoPersp", "IEye",  "ISize", "IRotRight", "IStHoriz", "IRevolve", "IStVert",
    "IRotDown", "ISqVert",  "IRotUp",   "ISun",  "IHome", "IRedraw",   "ISqHoriz", "IRotLeft",
};
constexpr std::string_view kCursorNames[] = {"CVFIST", "CHFIST", "CHAND", "CREVOLVE", "CSIZE", "CVSTRETCH", "CHSTRETCH"};

// Joins the rows into one string so that two drawings can be compared as set members. It reads
// kIconSize rows whatever the image says, so it must not be given an image with fewer rows.
std::string Art(const char* const* rows) {
  std::string all;
  for (int y = 0; y < kIconSize; ++y) all += rows[y];
  return all;
}

TEST(Icons, EveryNameIsThirtyTwoSquareInThePalette) {
  // The listed names are distinct, so equal counts plus a successful lookup of each name mean the
  // table holds exactly these 17 icons.
  EXPECT_EQ(Icons().size(), std::size(kIconNames));
  std::set<std::string> seen;
  for (std::string_view name : kIconNames) {
    const IconImage* icon = FindIcon(name);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    int black = 0;
    for (int y = 0; y < icon->height; ++y) {
      // This has to stop the test on failure: the loop below indexes by width and would run past
      // the end of a short row. strchr also matches the terminating zero, so the palette check
      // alone would miss a row one character short.
      ASSERT_EQ(std::strlen(icon->rows[y]), 32u) << name << " row " << y;
      for (int x = 0; x < icon->width; ++x) {
        EXPECT_NE(std::strchr(".#o=:yrb", icon->rows[y][x]), nullptr) << name << " " << x << "," << y;
        if (icon->Pixel(x, y) == IconPixel::Black) ++black;
      }
    }
    EXPECT_GT(black, 40) << name;  // a drawing, not a blank
    EXPECT_TRUE(seen.insert(Art(icon->rows)).second) << name << " looks like another icon";
  }
  EXPECT_EQ(Icons().front().name, "kesta");
}

// The same cube at every size: each face and the space around it, sampled at the same place
// of the 32-pixel art, has the same colour.
TEST(Icons, ProgramIconAtEverySizeIsTheSameCube) {
  const IconImage* kesta = FindIcon("kesta");
  ASSERT_NE(kesta, nullptr);
  const int sizes[] = {16, 32, 48, 64};
  // The icons are taken by index below, so ProgramIcons must list them in the order of sizes.
  ASSERT_EQ(ProgramIcons().size(), std::size(sizes));
  const struct {
    int x, y;
    IconPixel colour;
  } kPlaces[] = {
      {16, 8, IconPixel::LightGrey}, {8, 18, IconPixel::White}, {24, 18, IconPixel::Grey},
      {0, 0, IconPixel::Transparent}, {31, 31, IconPixel::Transparent}, {16, 28, IconPixel::Black},
  };
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const IconImage& icon = ProgramIcons()[i];
    const int n = sizes[i];
    EXPECT_EQ(icon.name, "kesta");
    ASSERT_EQ(icon.width, n);
    ASSERT_EQ(icon.height, n);
    for (int y = 0; y < n; ++y) {
      ASSERT_EQ(std::strlen(icon.rows[y]), static_cast<std::size_t>(n)) << n << " row " << y;
      for (int x = 0; x < n; ++x) EXPECT_NE(std::strchr(".#o=:", icon.rows[y][x]), nullptr) << n << " " << x << "," << y;
    }
    for (const auto& p : kPlaces) {
      EXPECT_EQ(kesta->Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
      // Scales a place in the 32-pixel art to size n. For x = 24 this gives 12 at 16 pixels, 36 at
      // 48 and 49 at 64; n / 64 is 1 only at the largest size, where it picks the second pixel of
      // the pair.
      EXPECT_EQ(icon.Pixel(p.x * n / 32 + n / 64, p.y * n / 32 + n / 64), p.colour) << n << ": " << p.x << "," << p.y;
    }
  }
  // Compares addresses, not drawings: the 32-pixel program icon must use the same rows as the icon
  // found by name.
  EXPECT_EQ(ProgramIcons()[1].rows, kesta->rows);
}

TEST(Icons, CursorsAreBlackAndWhiteWithTheHotSpotOnThem) {
  EXPECT_EQ(Cursors().size(), std::size(kCursorNames));
  std::set<std::string> seen;
  for (std::string_view name : kCursorNames) {
    const CursorImage* cursor = FindCursor(name);
    ASSERT_NE(cursor, nullptr) << name;
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    EXPECT_TRUE(cursor->hotX >= 0 && cursor->hotX < cursor->width) << name;
    // Hot spots count from 0, so 31 is the last valid value on either axis.
    EXPECT_TRUE(cursor->hotY >= 0 && cursor->hotY < cursor->height) << name;
    for (int y = 0; y < cursor->height; ++y) {
      ASSERT_EQ(std::strlen(cursor->rows[y]), 32u) << name << " row " << y;
      for (int x = 0; x < cursor->width; ++x)
        EXPECT_NE(std::strchr(".#o", cursor->rows[y][x]), nullptr) << name << " " << x << "," << y;
    }
    EXPECT_TRUE(seen.insert(Art(cursor->rows)).second) << name << " looks like another cursor";
  }
}

TEST(Icons, LookupAndPixels) {
  EXPECT_EQ(FindIcon("irotleft"), nullptr);  // names are exact
  // Icons and cursors are looked up separately; a cursor name finds no icon, nor an icon name a
  // cursor.
  EXPECT_EQ(FindIcon("CVFIST"), nullptr);
  EXPECT_EQ(FindCursor("IRotLeft"), nullptr);
  const IconImage* sun = FindIcon("ISun");
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->Pixel(16, 16), IconPixel::Yellow);
  EXPECT_EQ(sun->Pixel(0, 0), IconPixel::Transparent);
  // Coordinates outside the image read as transparent, so -1 or 32 must not reach the rows.
  EXPECT_EQ(sun->Pixel(-1, 5), IconPixel::Transparent);
  EXPECT_EQ(sun->Pixel(5, 32), IconPixel::Transparent);
  EXPECT_EQ(PixelColour(IconPixel::White), 0xFFFFFFu);
  EXPECT_EQ(PixelColour(IconPixel::Red) & 0xFF, 200u);  // red in the low byte
  EXPECT_EQ(PixelColour(IconPixel::Transparent), 0u);
}

}  // namespace
}  // namespace volmar
