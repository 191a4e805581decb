// Golden references: scenes built by the headless renderer's own steps, their pictures compared
// pixel for pixel and their files byte for byte with the references kept in tests/golden/.
// On a mismatch the actual output (name.out.ext) and, for pictures, the changed pixels
// (name.diff.png) are written to the build's golden folder. With VOLMAR_REGENERATE_GOLDEN=1 the
// references are written anew instead (scripts/regenerate-golden), to be reviewed by hand.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "kernel/transform.h"
#include "platform/qt/raster_surface.h"
#include "render/camera.h"
#include "render/depth_order.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

namespace fs = std::filesystem;

bool IsScene(const fs::path& file) {
  std::string ext = file.extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".sol";
}

bool Regenerating() {
  const char* v = std::getenv("VOLMAR_REGENERATE_GOLDEN");
  return v && *v && std::string(v) != "0";
}

// name.ext in the build's golden folder as name.<tag>.ext.
fs::path OutputPath(const std::string& file, const std::string& tag) {
  const fs::path p(file);
  return fs::path(VOLMAR_GOLDEN_OUT) / (p.stem().string() + "." + tag + p.extension().string());
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The creation date that PostScript comments carry changes from run to run: its characters
// are masked in both the output and the reference.
std::string MaskDates(std::string bytes) {
  const std::string tag = "%%CreationDate:";
  for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1))
    for (std::size_t i = at + tag.size(); i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r'; ++i) bytes[i] = '#';
  return bytes;
}

// The insides of the four-view label boxes of a scene area of this size, in pixels. Their
// letters come from the machine's fonts, so they are filled with the colour of their first
// pixel (white, or black where the box is inverted) before comparing; the frames stay.
std::vector<QRect> LabelBoxInsides(int width, int height) {
  ResetViewState();
  ResetLayout();
  Layout().oneView = false;
  RasterSurface surface(width, height);
  SceneAreaResized(surface, Rect{0, 0, width, height});
  std::vector<QRect> insides;
  for (int q = 0; q < 4; ++q)
    for (const Rect& box : {NameBox(q), PolicyBox(q), ZoomBox(q)}) {
      const Rect d = surface.LogicalToDevice(box);
      const QRect r = QRect(QPoint(d.left, d.top), QPoint(d.right, d.bottom)).normalized();
      insides.push_back(r.adjusted(1, 1, -2, -2));
    }
  ResetLayout();
  ResetViewState();
  return insides;
}

// The pixels of a and b that differ, in red over a faded copy of b; the count in `changed`.
QImage MarkChanges(const QImage& a, const QImage& b, int& changed) {
  changed = 0;
  QImage marked(a.size(), QImage::Format_RGB32);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool same = b.valid(x, y) && a.pixel(x, y) == b.pixel(x, y);
      const int grey = b.valid(x, y) ? 192 + qGray(b.pixel(x, y)) / 4 : 255;
      marked.setPixel(x, y, same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
      changed += same ? 0 : 1;
    }
  return marked;
}

struct GoldenScene {
  const char* file;  // in tests/golden; a .SOL scene is saved with --save, the others with -o
  std::vector<std::string> args;
  bool fourViews = false;
};

void PrintTo(const GoldenScene& s, std::ostream* os) { *os << s.file; }

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more = {"--size", "200x150"}) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Three primitives in the camera view, with their own shades and gloss.
const std::vector<std::string> kThreeSolids = {
    "--shade", "200,80,40",    "--create", "cube",    "--move",  "0,-6000,0",  "--shade",  "60,140,220,4",
    "--create", "wedge",       "--shade",  "240,200,60,8", "--create", "sphere3", "--move", "0,6000,0",
    "--camera", "20,30,0",     "--size",   "320x240"};

// A cube with a corner cut away is not convex: its stored orderings decide what is painted
// over what. The camera turns put it in octants 2 and 6, which paint ordering 2 forwards and
// ordering 1 backwards.
std::vector<std::string> NotchedCube(const char* camera) {
  return With({"--create", "cube", "--create", "cube", "--scale", "60", "--move", "1000,1000,-1500", "--merge", "subtract",
               "--camera", camera});
}
const char* const kNotchedCameras[] = {"30,20,0", "30,-20,0"};

// A letter U, not convex either, turned into the octants that paint ordering 2 forwards and
// backwards (2, 5) and ordering 1 forwards and backwards (1, 6).
const std::vector<std::string> kLettersInFourOctants = {
    "--font-dir", "@fonts", "--text", "U", "--rotate", "30,30,0",  "--move", "-5000,-8000,0",
    "--text",     "U",      "--rotate", "30,150,0", "--move", "-5000,8000,0",
    "--text",     "U",      "--rotate", "30,210,0", "--move", "6000,-8000,0",
    "--text",     "U",      "--rotate", "30,330,0", "--move", "6000,8000,0", "--size", "320x240"};

class Golden : public ::testing::TestWithParam<GoldenScene> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "volmar-golden-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The scene's arguments with the folders put in; the block font's files are written first
  // when the scene asks for them.
  std::vector<std::string> Arguments(const GoldenScene& scene) {
    std::vector<std::string> args;
    for (const std::string& a : scene.args) {
      if (a == "@fonts") {
        BatchOptions write;
        std::string error;
        write.fontDirectory = (dir_ / "fonts").string();
        fs::create_directories(write.fontDirectory);
        EXPECT_EQ(RunBatch(write, error), 0) << error;
        args.push_back(write.fontDirectory);
      } else if (a.rfind("@examples/", 0) == 0) {
        args.push_back((fs::path(VOLMAR_EXAMPLES_DIR) / a.substr(10)).string());
      } else {
        args.push_back(a);
      }
    }
    return args;
  }

  fs::path dir_;
};

TEST_P(Golden, MatchesItsReference) {
  const GoldenScene& scene = GetParam();
  const std::string file = scene.file;
  const fs::path actual = dir_ / file, reference = fs::path(VOLMAR_GOLDEN_DIR) / file;
  std::vector<std::string> args = Arguments(scene);
  args.push_back(IsScene(file) ? "--save" : "-o");
  args.push_back(actual.string());
  BatchOptions options;
  std::string error;
  ASSERT_TRUE(ParseBatchOptions(args, options, error)) << error;
  ASSERT_EQ(RunBatch(options, error), 0) << error;
  if (!Regenerating()) {
    ASSERT_TRUE(fs::exists(reference)) << file << " has no reference; run scripts/regenerate-golden";
    fs::create_directories(VOLMAR_GOLDEN_OUT);
  }

  if (fs::path(file).extension() == ".png") {
    QImage picture = QImage(QString::fromStdString(actual.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    if (scene.fourViews) {
      QPainter blank(&picture);
      for (const QRect& r : LabelBoxInsides(picture.width(), picture.height()))
        blank.fillRect(r, QColor(picture.pixel(r.topLeft())));
    }
    if (Regenerating()) {
      ASSERT_TRUE(picture.save(QString::fromStdString(reference.string()), "PNG"));
      return;
    }
    const QImage expected = QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_RGB32);
    if (picture == expected) return;
    int changed = 0;
    const QImage marked = MarkChanges(picture, expected, changed);
    const fs::path out = OutputPath(file, "out"), diff = OutputPath(file, "diff");
    picture.save(QString::fromStdString(out.string()), "PNG");
    marked.save(QString::fromStdString(diff.string()), "PNG");
    ADD_FAILURE() << file << ": " << changed << " pixels differ from " << reference << " (size " << picture.width() << "x"
                  << picture.height() << " against " << expected.width() << "x" << expected.height()
                  << "); actual picture " << out << ", changed pixels in red " << diff;
    return;
  }

  const std::string bytes = MaskDates(ReadBytes(actual));
  ASSERT_FALSE(bytes.empty());
  if (Regenerating()) {
    WriteBytes(reference, bytes);
    return;
  }
  const std::string expected = ReadBytes(reference);
  if (bytes == expected) return;
  std::size_t at = 0;
  while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
  const fs::path out = OutputPath(file, "out");
  WriteBytes(out, bytes);
  ADD_FAILURE() << file << ": differs from " << reference << " from byte " << at << " on (" << bytes.size() << " bytes against "
                << expected.size() << "); actual file " << out;
}

const std::vector<std::string> kCube = With({"--create", "cube", "--camera", "20,30,0", "--frame", "thin"});

const GoldenScene kScenes[] = {
    {"cube.png", kCube},
    {"cube.SOL", kCube},
    {"cube.ps", kCube},
    {"cube.ai", kCube},
    {"three-solids.png", kThreeSolids},
    {"sphere-lines-top.png", With({"--create", "sphere2", "--view", "top", "--mode", "lines"})},
    {"four-views.png",
     With({"--create", "wedge", "--create", "cube", "--scale", "50", "--move", "3000,0,0", "--layout", "four"},
          {"--size", "300x300"}),
     true},
    // Turned a little about y and moved off the axis, each face's normal has a z part, and the
    // perspective eye decides which side faces it.
    {"perspective-facing.png", With({"--create", "cube", "--rotate", "0,10,0", "--move", "6000,0,0", "--perspective", "on"})},
    {"notched-ordering-2.png", NotchedCube(kNotchedCameras[0])},
    {"notched-ordering-1.png", NotchedCube(kNotchedCameras[1])},
    {"letters-in-four-octants.png", kLettersInFourOctants},
    {"twilight-example.png", {"@examples/TWILIGHT.SOL", "--size", "320x240"}},
};

// The notched cube's camera turns do fall into octants of orderings 2 and 1.
TEST(GoldenScenes, NotchedCubeCamerasPickOrderingsTwoAndOne) {
  const int orderings[] = {2, 1};
  for (int i = 0; i < 2; ++i) {
    std::int16_t a[3];
    char comma;
    std::istringstream(kNotchedCameras[i]) >> a[0] >> comma >> a[1] >> comma >> a[2];
    Transform turn;
    RotationAboutPoint(turn, a[0], a[1], a[2], 0, 0, 0);
    const int octant = OctantOf(turn);
    EXPECT_EQ(octant < 4 ? octant : 7 - octant, orderings[i]) << kNotchedCameras[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Golden, ::testing::ValuesIn(kScenes), [](const auto& info) {
  std::string name = info.param.file;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
}  // namespace volmar
