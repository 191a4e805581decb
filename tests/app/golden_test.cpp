// Golden references: a handful of scenes made by the headless renderer, compared pixel for
// pixel and byte for byte with the pictures and files in tests/golden/. On a mismatch the
// actual file stays in the build's golden-output folder, with a .diff.png beside a picture
// (differing pixels red). VOLMAR_REGENERATE_GOLDEN=1 writes the references instead
// (scripts/regenerate-golden); the new files are reviewed by hand before they are kept.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_render.h"
#include "kernel/transform.h"
#include "render/depth_order.h"

namespace volmar {
namespace {

namespace fs = std::filesystem;

const fs::path kReferences = VOLMAR_GOLDEN_DIR;
const fs::path kOutput = VOLMAR_GOLDEN_OUTPUT;

bool Regenerating() { return std::getenv("VOLMAR_REGENERATE_GOLDEN") != nullptr; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PostScript and Illustrator files carry the time they were written: that line is left out.
std::string WithoutDate(const std::string& text) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line))
    if (line.rfind("%%CreationDate", 0) != 0) out += line + "\n";
  return out;
}

// The number of pixels that differ; a picture of them (red) is written to `diffPath`.
long ComparePictures(const fs::path& actualPath, const fs::path& referencePath, const fs::path& diffPath) {
  const QImage actual = QImage(QString::fromStdString(actualPath.string())).convertToFormat(QImage::Format_RGB32);
  const QImage reference = QImage(QString::fromStdString(referencePath.string())).convertToFormat(QImage::Format_RGB32);
  if (actual.isNull() || reference.isNull() || actual.size() != reference.size()) {
    actual.save(QString::fromStdString(diffPath.string()));
    return -1;
  }
  QImage diff(actual.size(), QImage::Format_RGB32);
  long differing = 0;
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const QRgb a = actual.pixel(x, y), r = reference.pixel(x, y);
      if (a != r) ++differing;
      const int grey = 192 + qGray(r) / 4;  // the reference, faded, under the differences
      diff.setPixel(x, y, a != r ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
    }
  }
  if (differing != 0) diff.save(QString::fromStdString(diffPath.string()));
  return differing;
}

// Checks one written file against its reference (or makes it the reference).
void ExpectLikeReference(const std::string& name) {
  const fs::path actual = kOutput / name, reference = kReferences / name;
  ASSERT_TRUE(fs::exists(actual)) << name << " was not written";
  if (Regenerating()) {
    fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(fs::exists(reference)) << name << " has no reference; run scripts/regenerate-golden";
  const std::string ext = actual.extension().string();
  if (ext == ".png") {
    const fs::path diff = kOutput / (actual.stem().string() + ".diff.png");
    const long differing = ComparePictures(actual, reference, diff);
    EXPECT_EQ(differing, 0) << name << ": pixels differ from the reference, see " << actual << " and " << diff;
    if (differing == 0) fs::remove(actual);
    return;
  }
  std::string a = ReadFile(actual), r = ReadFile(reference);
  if (ext == ".ps" || ext == ".ai") {
    a = WithoutDate(a);
    r = WithoutDate(r);
  }
  EXPECT_TRUE(a == r) << name << " differs from the reference, see " << actual;
  if (a == r) fs::remove(actual);
}

// Runs the renderer on `args`, writing each of `outputs` (one run each, in kOutput).
void Render(const std::vector<std::string>& args, const std::vector<std::string>& outputs) {
  fs::create_directories(kOutput);
  for (const std::string& out : outputs) {
    std::vector<std::string> a = args;
    const bool scene = fs::path(out).extension() == ".SOL";
    a.insert(a.end(), {scene ? "--save" : "-o", (kOutput / out).string()});
    BatchOptions o;
    std::string error;
    ASSERT_TRUE(ParseBatchOptions(a, o, error)) << error;
    ASSERT_EQ(RunBatch(o, error), 0) << out << ": " << error;
    ExpectLikeReference(out);
  }
}

const std::vector<std::string> kSmall = {"--size", "200x150"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& more = kSmall) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

TEST(Golden, ShadedCubeAsPictureSceneFilePostScriptAndIllustrator) {
  Render(With({"--create", "cube", "--camera", "20,30,0", "--frame", "thin"}),
         {"cube.png", "cube.SOL", "cube.ps", "cube.ai"});
}

TEST(Golden, SphereAsLinesFromTheTop) {
  Render(With({"--create", "sphere2", "--view", "top", "--mode", "lines"}), {"sphere-lines-top.png"});
}

TEST(Golden, FourViewsOfAWedgeAndACube) {
  Render(With({"--create", "wedge", "--create", "cube", "--scale", "50", "--move", "3000,0,0", "--layout", "four"},
              {"--size", "300x300"}),
         {"four-views.png"});
}

// Turned a little about y and moved off the axis, each face's normal has a z part, and the
// perspective eye decides which side faces it.
TEST(Golden, PerspectiveFacingOfFacesWithNormalsOutOfThePicturePlane) {
  Render(With({"--create", "cube", "--rotate", "0,10,0", "--move", "6000,0,0", "--perspective", "on"}),
         {"perspective-facing.png"});
}

// A cube with a corner cut away is not convex: its stored orderings decide what is painted
// over what. The two camera turns put its transform in octants 2 and 6, which paint from
// ordering 2 forwards and from ordering 1 backwards.
TEST(Golden, NonConvexObjectFromTheOctantsOfOrderingsOneAndTwo) {
  struct Case {
    const char* camera;
    int ordering;
    const char* picture;
  };
  const Case cases[] = {{"30,20,0", 2, "notched-ordering-2.png"}, {"30,-20,0", 1, "notched-ordering-1.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    std::int16_t angles[3];
    std::istringstream in(c.camera);
    char comma;
    in >> angles[0] >> comma >> angles[1] >> comma >> angles[2];
    Transform turn;
    RotationAboutPoint(turn, angles[0], angles[1], angles[2], 0, 0, 0);
    const int octant = OctantOf(turn);
    EXPECT_EQ(octant < 4 ? octant : 7 - octant, c.ordering);
    Render(With({"--create", "cube", "--create", "cube", "--scale", "60", "--move", "1000,1000,-1500", "--merge",
                 "subtract", "--camera", c.camera}),
           {c.picture});
  }
}

}  // namespace
}  // namespace volmar
