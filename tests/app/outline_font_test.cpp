// Letters from an installed outline font: closed solids with outward faces and their holes
// open, written as character files that 3-D text builds and draws.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <map>

#include "app/batch_options.h"
#include "app/batch_render.h"
#include "modelling/outline_letter.h"
#include "platform/qt/qt_outline_fonts.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

constexpr const char* kFamily = "DejaVu Sans";  // installed with the project's packages

std::int64_t Area2(const OutlineContour& c) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    sum += std::int64_t{c[i].u} * c[(i + 1) % c.size()].v - std::int64_t{c[(i + 1) % c.size()].u} * c[i].v;
  return sum;
}

TEST(OutlineFont, LettersAreClosedSolidsWithOutwardFacesAndOpenHoles) {
  InstallQtOutlineFonts();
  const std::pair<char, int> letters[] = {{'g', 2}, {'B', 3}, {'8', 3}, {'%', 5}};  // contours
  for (const auto& [c, contourCount] : letters) {
    std::vector<OutlineContour> contours;
    ASSERT_TRUE(OutlineContoursOf(kFamily, c, contours)) << c;
    EXPECT_EQ(static_cast<int>(contours.size()), contourCount) << c;
    LetterSolid solid;
    std::string reason;
    ASSERT_TRUE(ExtrudeOutline(contours, 640, solid, reason)) << c << ": " << reason;
    // Every directed edge is matched by exactly one edge the other way.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (const auto& f : solid.faces) {
      ASSERT_GE(f.size(), 3u);
      ASSERT_LE(f.size(), 140u);
      for (std::size_t k = 0; k < f.size(); ++k) ++edges[{f[k], f[(k + 1) % f.size()]}];
    }
    for (const auto& [edge, count] : edges) {
      ASSERT_EQ(count, 1) << c << ": edge " << edge.first << "-" << edge.second << " used twice";
      auto back = edges.find({edge.second, edge.first});
      ASSERT_TRUE(back != edges.end() && back->second == 1) << c << ": edge " << edge.first << "-" << edge.second;
    }
    // No face without area, and each turns outward: the enclosed volume is positive and
    // equals the caps' area (outlines less holes) times the depth.
    double volume = 0;
    for (const auto& f : solid.faces) {
      double n[3] = {0, 0, 0};
      for (std::size_t k = 0; k < f.size(); ++k) {
        const auto &a = solid.points[f[k]], &b = solid.points[f[(k + 1) % f.size()]];
        n[0] += double(a.y - b.y) * (a.z + b.z);
        n[1] += double(a.z - b.z) * (a.x + b.x);
        n[2] += double(a.x - b.x) * (a.y + b.y);
      }
      EXPECT_GT(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 0) << c << ": a face without area";
      const auto& p = solid.points[f[0]];
      volume += (p.x * n[0] + p.y * n[1] + p.z * n[2]) / 6;
    }
    double area = 0;
    for (const OutlineContour& contour : contours) area += static_cast<double>(Area2(contour)) / 2;
    // Outlines and holes turn opposite ways in the font, so the sum is outlines less holes.
    EXPECT_NEAR(volume, std::fabs(area) * 1280, std::fabs(area) * 1280 * 0.01) << c;
    EXPECT_GT(volume, 0) << c;

    // Stored, the faces turn the store's way: clockwise seen from outside.
    ASSERT_EQ(CreateStore(), 0);
    ASSERT_EQ(BuildOutlineCharacter(c, contours), 0);
    const int list = ObjectList(LastItemId());
    double stored = 0;
    for (std::uint32_t i = 0; i < ListCount(list); ++i) {
      const int polygon = ListId(list, 0, i);
      const std::uint32_t n = PolygonVertexCount(polygon);
      auto at = [&](std::uint32_t k) { return GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, k))); };
      for (std::uint32_t k = 1; k + 1 < n; ++k) {
        const Vec3 a = at(0), b = at(k), d = at(k + 1);
        stored -= (double(a.x) * (double(b.y) * d.z - double(b.z) * d.y) + double(a.y) * (double(b.z) * d.x - double(b.x) * d.z) +
                   double(a.z) * (double(b.x) * d.y - double(b.y) * d.x)) / 6;
      }
    }
    EXPECT_NEAR(stored, volume, volume * 1e-6) << c;
    DestroyStore();
  }
}

TEST(OutlineFont, TextBuiltFromTheWrittenFontDraws) {
  InstallQtOutlineFonts();  // as volmar-render does
  const std::string dir = ::testing::TempDir() + "volmar-outline-font";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  BatchOptions o;
  std::string error;
  ASSERT_TRUE(ParseBatchOptions({"--write-font", dir, "--font", kFamily}, o, error)) << error;
  ASSERT_EQ(RunBatch(o, error), 0) << error;
  EXPECT_TRUE(std::filesystem::exists(dir + "/UP_B.SOL"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/%.SOL"));
  const std::string png = dir + "/text.png";
  ASSERT_TRUE(ParseBatchOptions({"--font-dir", dir, "--text", "Bg8%", "--size", "320x120", "-o", png}, o, error)) << error;
  testing::internal::CaptureStderr();
  ASSERT_EQ(RunBatch(o, error), 0) << error;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every letter was found";
  QImage image(QString::fromStdString(png));
  int painted = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) painted += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(painted, image.width() * image.height() / 10);

  ASSERT_TRUE(ParseBatchOptions({"--write-font", dir, "--font", "No Such Family 123"}, o, error));
  EXPECT_EQ(RunBatch(o, error), 1);
  EXPECT_NE(error.find("No Such Family 123"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volmar
