// The headless renderer's command line and a whole run to a picture.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdlib.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace volmar {
namespace {

// A folder of one's own under the temporary directory, which other runs of the suite share.
std::filesystem::path OwnTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "volmar-batch-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

BatchOptions Parse(std::vector<std::string> args) {
  BatchOptions o;
  std::string error;
  EXPECT_TRUE(ParseBatchOptions(args, o, error)) << error;
  return o;
}

TEST(BatchOptions, DefaultsAreThoseOfAFreshProgram) {
  BatchOptions o = Parse({});
  EXPECT_EQ(o.view, 505);
  EXPECT_EQ(o.drawMode, 615);
  EXPECT_EQ(o.lightPreset, 403);
  EXPECT_TRUE(o.perspective);
  EXPECT_EQ(o.frame, 0);
  EXPECT_EQ(o.background, (std::array<std::int32_t, 3>{255, 255, 255}));
}

TEST(BatchOptions, StepsKeepTheirOrder) {
  BatchOptions o = Parse({"a.sol", "--create", "cube", "--move", "1,-2,3", "--create", "sphere4", "b.sol",
                          "--view", "left", "--mode", "lines", "--light", "flat", "--size", "320x200", "-o", "x.png"});
  ASSERT_EQ(o.steps.size(), 5u);
  EXPECT_EQ(o.steps[0].kind, BatchStep::kLoad);
  EXPECT_EQ(o.steps[1].name, "cube");
  EXPECT_EQ(o.steps[2].values[1], -2);
  EXPECT_EQ(o.steps[3].name, "sphere4");
  EXPECT_EQ(o.steps[4].name, "b.sol");
  EXPECT_EQ(o.view, 510);
  EXPECT_EQ(o.drawMode, 616);
  EXPECT_EQ(o.lightPreset, 407);
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.output, "x.png");
}

TEST(BatchOptions, BadArgumentsAreRefusedWithAMessage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--create", "torus"}, {"--view"},           {"--size", "10x10"}, {"--size", "100"},
      {"--move", "1,2"},     {"--shade", "1,2,300"}, {"--light", "dark"}, {"--bogus", "1"},
      {"--zoom", "0"},       {"--perspective", "maybe"}, {"--text-settings", "scale=big"},
      {"--text-settings", "colour=1"}, {"--text-settings", "scale"}, {"--text", std::string(60, 'x')},
      {"--merge", "xor"}};
  for (const auto& args : bad) {
    BatchOptions o;
    std::string error;
    EXPECT_FALSE(ParseBatchOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(BatchOptions, TheMessageNamesWhatIsWrongWithTheLastOption) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--zoom"}, "missing value after --zoom"},
      {{"a.sol", "--bogus"}, "unknown option --bogus"},
      {{"--bogus", "1"}, "unknown option --bogus"},
      {{"--zoom", "0"}, "bad value for --zoom: '0'"},
  };
  for (const auto& c : cases) {
    BatchOptions o;
    std::string error;
    EXPECT_FALSE(ParseBatchOptions(c.args, o, error));
    EXPECT_EQ(error, c.message) << c.args.back();
  }
}

TEST(BatchOptions, TextSettingsAreHeldWithinTheDialogsRanges) {
  BatchOptions o = Parse({"--text", "Hi", "--font-dir", "f", "--text-settings",
                          "scale=auto,letter=2000,word=-5,depth=0,width=5000,italic=-60"});
  ASSERT_EQ(o.steps.size(), 1u);
  EXPECT_EQ(o.steps[0].kind, BatchStep::kText);
  EXPECT_EQ(o.steps[0].name, "Hi");
  EXPECT_EQ(o.textFontFolder, "f");
  const BatchTextSettings& t = o.textSettings;
  EXPECT_EQ(t.scale, 0);
  EXPECT_EQ(t.letter, 1000);
  EXPECT_EQ(t.word, 0);
  EXPECT_EQ(t.depth, 1);
  EXPECT_EQ(t.width, 1000);
  EXPECT_EQ(t.italic, -45);
  o = Parse({"--text-settings", "scale=5,italic=off", "--text-settings", "letter=-900"});
  EXPECT_EQ(o.textSettings.scale, 10);
  EXPECT_EQ(o.textSettings.italic, BatchTextSettings::kItalicOff);
  EXPECT_EQ(o.textSettings.letter, -800);
  EXPECT_FALSE(o.textSettings.width);
}

TEST(BatchRender, WritesThePictureOfTheScene) {
  std::string path = (std::filesystem::temp_directory_path() / "volmar-batch-test.png").string();
  BatchOptions o = Parse({"--shade", "255,0,0", "--create", "cube", "--zoom", "400", "--size", "120x90", "-o", path});
  std::string error;
  ASSERT_EQ(RunBatch(o, error), 0) << error;
  QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.width(), 120);
  QRgb centre = image.pixel(60, 45);
  EXPECT_GT(qRed(centre), qGreen(centre)) << "the red cube covers the centre";
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
  std::remove(path.c_str());
}

// A scene saved with settings other than the defaults draws the same after loading it; an
// option given with the loaded scene still overrides its setting.
TEST(BatchRender, LoadedSceneKeepsItsSettings) {
  const std::filesystem::path dir = OwnTempFolder();
  ASSERT_FALSE(dir.empty());
  const std::string scene = (dir / "SETTINGS.SOL").string();
  const std::string made = (dir / "volmar-batch-made.png").string(), loaded = (dir / "volmar-batch-loaded.png").string();
  std::string error;
  ASSERT_EQ(RunBatch(Parse({"--create", "cube", "--move", "2000,3000,0", "--create", "sphere3", "--background",
                            "20,30,60", "--perspective", "off", "--light", "twilight", "--frame", "thick",
                            "--frame-colour", "shade", "--zoom", "150", "--camera", "10,20,0", "--size", "160x120",
                            "--save", scene, "-o", made}),
                     error),
            0)
      << error;
  ASSERT_EQ(RunBatch(Parse({scene, "--size", "160x120", "-o", loaded}), error), 0) << error;
  const QImage a(QString::fromStdString(made)), b(QString::fromStdString(loaded));
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.pixel(1, 1), qRgb(20, 30, 60)) << "the dark background";
  EXPECT_TRUE(a == b) << "the loaded scene draws as it was saved";

  ASSERT_EQ(RunBatch(Parse({scene, "--background", "255,255,255", "--size", "160x120", "-o", loaded}), error), 0);
  EXPECT_EQ(QImage(QString::fromStdString(loaded)).pixel(1, 1), qRgb(255, 255, 255));
  std::filesystem::remove_all(dir);
}

// The share of pixels of a that have no pixel of about their colour in b within one pixel
// (a reader smooths edges and places them half a pixel off; a missing, misplaced or wrongly
// ordered polygon leaves whole areas without a match).
double UnmatchedShare(const QImage& a, const QImage& b) {
  auto close = [](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= 40 && std::abs(qGreen(p) - qGreen(q)) <= 40 && std::abs(qBlue(p) - qBlue(q)) <= 40;
  };
  int unmatched = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = b.valid(x + dx, y + dy) && close(a.pixel(x, y), b.pixel(x + dx, y + dy));
      if (!found) ++unmatched;
    }
  return static_cast<double>(unmatched) / (a.width() * a.height());
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BatchRender, SvgIsThePngPictureAsPathsOnePerPolygon) {
  const std::filesystem::path folder = OwnTempFolder();
  ASSERT_FALSE(folder.empty());
  const std::string dir = folder.string() + "/svg-";
  // A cube seen from above a corner shows three faces: three paths.
  {
    std::string error;
    ASSERT_EQ(RunBatch(Parse({"--create", "cube", "--camera", "20,30,0", "--zoom", "300", "-o", dir + "cube.svg"}), error), 0)
        << error;
    EXPECT_EQ(Count(FileText(dir + "cube.svg"), "<path"), 3u);
  }
  // The picture a reader makes of the SVG is the PNG's: overlapping objects, where the
  // painting order shows; and four clipped views with frames and the grid (whose thin
  // lines readers smooth, hence the wider margin).
  struct Case {
    std::vector<std::string> scene;
    double margin;
  };
  const std::vector<std::string> objects = {"--shade", "200,40,40", "--create", "sphere3", "--shade", "40,160,40",
                                            "--create", "cube", "--move", "2000,3000,-2000", "--create", "wedge",
                                            "--move", "-3000,-1000,0", "--camera", "25,40,0", "--size", "320x240"};
  std::vector<Case> cases = {{objects, 0.002}, {objects, 0.006}};
  cases[0].scene.insert(cases[0].scene.end(), {"--zoom", "400"});
  cases[1].scene.insert(cases[1].scene.end(), {"--zoom", "250", "--layout", "four", "--frame", "thin", "--grid"});
  for (const Case& c : cases) {
    for (const std::string ext : {".png", ".svg"}) {
      std::vector<std::string> args = c.scene;
      args.insert(args.end(), {"-o", dir + "scene" + ext});
      std::string error;
      ASSERT_EQ(RunBatch(Parse(args), error), 0) << error;
    }
    QImage png = QImage(QString::fromStdString(dir + "scene.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.size(), QSize(320, 240));
    QImage blank(png.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_GT(UnmatchedShare(png, blank), 0.1) << "the measure sees the picture";
    QSvgRenderer reader(QString::fromStdString(dir + "scene.svg"));
    ASSERT_TRUE(reader.isValid());
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      reader.render(&painter);
    }
    EXPECT_LT(UnmatchedShare(png, drawn), c.margin) << "as Qt's reader draws it, margin " << c.margin;
    std::string rsvg = "rsvg-convert -b white '" + dir + "scene.svg' -o '" + dir + "rsvg.png' 2>/dev/null";
    if (std::system(rsvg.c_str()) == 0) {
      QImage other = QImage(QString::fromStdString(dir + "rsvg.png")).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(other.size(), png.size());
      EXPECT_LT(UnmatchedShare(png, other), c.margin) << "as rsvg-convert draws it, margin " << c.margin;
    }
  }
  std::filesystem::remove_all(folder);
}

// --text builds letters from the font folder as Include 3-D Text would; a refusal of the
// builder is the run's failure, its message on standard error.
TEST(BatchRender, TextFromTheCommandLine) {
  const std::filesystem::path dir = OwnTempFolder();
  ASSERT_FALSE(dir.empty());
  std::string error;
  // A folder that is not there: the run fails and says why.
  const std::string missing = (dir / "no-such-folder").string();
  EXPECT_EQ(RunBatch(Parse({"--write-font", missing}), error), 1);
  EXPECT_NE(error.find(missing + ": "), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;
  ASSERT_EQ(RunBatch(Parse({"--write-font", dir.string()}), error), 0) << error;
  const std::string picture = (dir / "text.png").string();
  struct Case {
    const char* text;
    const char* settings;
    int result;
    const char* message;  // on standard error
  };
  const Case cases[] = {
      {"Hi", "italic=20", 0, ""},
      {"IIIIIIIIII", "scale=100,letter=1000", 1, "Aborting! Scaling places text out of the universe."},
      {"   ", "scale=auto", 1, "No Characters Found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::remove(picture.c_str());
    ::testing::internal::CaptureStderr();
    const int r = RunBatch(
        Parse({"--font-dir", dir.string(), "--text-settings", c.settings, "--text", c.text, "-o", picture}), error);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, c.result) << error;
    EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    if (c.result == 0) {
      const QImage image(QString::fromStdString(picture));
      int letters = 0;
      for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) letters += image.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_GT(letters, 100);
    }
  }
  std::filesystem::remove_all(dir);
}

using MeshShape = std::vector<std::vector<std::array<double, 3>>>;

// An OFF file's faces, each as its vertices' coordinates.
MeshShape OffFaces(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  std::size_t v = 0, f = 0, e = 0;
  in >> word >> v >> f >> e;
  std::vector<std::array<double, 3>> c(v);
  for (auto& p : c) in >> p[0] >> p[1] >> p[2];
  MeshShape faces(f);
  for (auto& face : faces) {
    std::size_t n = 0, k = 0;
    in >> n;
    for (std::size_t j = 0; j < n && in >> k; ++j) face.push_back(c.at(k));
  }
  return faces;
}

// The volume an OFF file's faces enclose (positive when they turn counter-clockwise from
// outside) and its face count.
std::pair<double, std::size_t> OffVolume(const std::string& path) {
  const MeshShape faces = OffFaces(path);
  double volume = 0;
  for (const auto& face : faces)
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      const auto &a = face[0], &b = face[k], &d = face[k + 1];
      volume += a[0] * (b[1] * d[2] - b[2] * d[1]) + a[1] * (b[2] * d[0] - b[0] * d[2]) + a[2] * (b[0] * d[1] - b[1] * d[0]);
    }
  return {volume / 6, faces.size()};
}

// Whether every edge of the faces is met by exactly one edge going back between the same
// two corners (no corner in the middle of a neighbour's edge).
bool EdgesMatched(const MeshShape& faces) {
  std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> uses;
  for (const auto& face : faces)
    for (std::size_t k = 0; k < face.size(); ++k) ++uses[{face[k], face[(k + 1) % face.size()]}];
  for (const auto& [edge, n] : uses) {
    auto back = uses.find({edge.second, edge.first});
    if (n != 1 || back == uses.end() || back->second != 1) return false;
  }
  return !uses.empty();
}

// Fixing cuts the polygons of a closed concave object where the partition tree needs it; the
// object it leaves exports as closed as it was, every cut point shared by the pieces and
// neighbours that end there.
TEST(BatchRender, AFixedClosedObjectExportsClosed) {
  // A sphere with a cube standing out of its top.
  const std::vector<std::string> solid = {"--create", "sphere3", "--create", "cube", "--scale", "50",
                                          "--move",   "0,0,2800", "--merge",  "union"};
  const std::string dir = std::filesystem::temp_directory_path().string() + "/";
  std::size_t faceCount[2] = {0, 0};
  for (bool fix : {false, true}) {
    std::vector<std::string> args = solid;
    if (fix) args.push_back("--fix");
    args.insert(args.end(), {"-o", dir + "volmar-fixed.off"});
    std::string error;
    testing::internal::CaptureStderr();
    int r = RunBatch(Parse(args), error);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(r, 0) << error;
    const MeshShape faces = OffFaces(dir + "volmar-fixed.off");
    faceCount[fix] = faces.size();
    EXPECT_TRUE(EdgesMatched(faces)) << (fix ? "fixed" : "not fixed");
  }
  EXPECT_GT(faceCount[1], faceCount[0]);  // the tree did cut
  std::filesystem::remove(dir + "volmar-fixed.off");
}

struct MergeRun {
  std::vector<std::string> args;
  const char* status;
  double volume;
};

TEST(BatchRender, MergesTheTwoNewestObjectsAndSaysHow) {
  const double cube = 4000.0 * 4000 * 4000;
  const MergeRun runs[] = {
      {{"--create", "cube", "--create", "cube", "--move", "1000,0,0", "--merge", "union"}, "Union Merge\n", 8e10},
      {{"--create", "cube", "--create", "cube", "--move", "1000,0,0", "--merge", "subtract"}, "Subtraction Merge\n",
       cube / 4},
      {{"--create", "cube", "--create", "cube", "--merge", "subtract"}, "Subtraction Merge\nNull Merge\n", 0},
      {{"--create", "cube", "--create", "cube", "--move", "1000,0,0", "--merge", "intersect"}, "Intersection\n",
       cube * 3 / 4},
      {{"--create", "cube", "--create", "cube", "--scale", "50", "--move", "2000,0,0", "--merge", "emboss"}, "Emboss\n",
       cube},
      {{"--create", "cube", "--create", "cube", "--scale", "50", "--move", "2000,0,0", "--merge", "ctrl-emboss"},
       "Ctrl-Emboss\n", cube},
      // Again: the union of the first two less the third.
      {{"--create", "cube", "--create", "cube", "--move", "1000,0,0", "--merge", "union", "--create", "cube", "--move",
        "3000,0,0", "--merge", "subtract", "--fix"},
       "Union Merge\nSubtraction Merge\n", 8e10 - 4000.0 * 4000 * 2000},
  };
  std::string path = (std::filesystem::temp_directory_path() / "volmar-batch-merge.off").string();
  for (const MergeRun& run : runs) {
    std::vector<std::string> args = run.args;
    args.insert(args.end(), {"-o", path});
    BatchOptions o = Parse(args);
    std::string error;
    testing::internal::CaptureStderr();
    int r = RunBatch(o, error);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r, 0) << error;
    EXPECT_EQ(said, run.status);
    auto [volume, faces] = OffVolume(path);
    EXPECT_DOUBLE_EQ(volume, run.volume) << run.status;
    EXPECT_EQ(faces == 0, run.volume == 0);
  }
  std::remove(path.c_str());
}

TEST(BatchRender, MergeNeedsTwoObjects) {
  BatchOptions o = Parse({"--create", "cube", "--merge", "union", "-o", "/tmp/volmar-batch-one.off"});
  std::string error;
  EXPECT_EQ(RunBatch(o, error), 1);
  EXPECT_NE(error.find("two objects"), std::string::npos) << error;
}

// A move, turn or size that would take the newest object out of the universe is refused,
// however far (far enough, the 16-bit placement would wrap round and land inside again);
// one that keeps it inside, up to the edge, is made.
TEST(BatchRender, PlacingStaysInTheUniverse) {
  const std::string path = (std::filesystem::temp_directory_path() / "volmar-batch-universe.off").string();
  const std::vector<std::vector<std::string>> refused = {
      {"--move", "14001,0,0"},       {"--move", "32767,32767,32767"}, {"--scale", "800"},
      {"--scale", "10000"},          {"--move", "14000,0,0", "--rotate", "0,0,45"}};
  for (const auto& steps : refused) {
    std::vector<std::string> args = {"--create", "cube"};
    args.insert(args.end(), steps.begin(), steps.end());
    args.insert(args.end(), {"-o", path});
    std::string error;
    std::remove(path.c_str());
    EXPECT_EQ(RunBatch(Parse(args), error), 1) << steps[0];
    EXPECT_NE(error.find(steps[steps.size() - 2] + " " + steps.back()), std::string::npos) << error;
    EXPECT_NE(error.find("out of the universe"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << steps[0];
  }
  const std::vector<std::vector<std::string>> made = {
      {"--move", "14000,0,0"}, {"--scale", "750"}, {"--move", "13000,0,0", "--rotate", "0,0,45"}};
  for (const auto& steps : made) {
    std::vector<std::string> args = {"--create", "cube"};
    args.insert(args.end(), steps.begin(), steps.end());
    args.insert(args.end(), {"-o", path});
    std::string error;
    ASSERT_EQ(RunBatch(Parse(args), error), 0) << error;
    std::ifstream in(path);
    std::string magic;
    int points = 0, faces = 0, edges = 0, reach = 0;
    in >> magic >> points >> faces >> edges;
    for (int i = 0; i < 3 * points; ++i) {
      int c = 0;
      in >> c;
      reach = std::max(reach, std::abs(c));
    }
    EXPECT_EQ(points, 8) << steps[0];
    EXPECT_GT(reach, 13000) << steps[0];
    EXPECT_LE(reach, 16000) << steps[0];
  }
  std::remove(path.c_str());
}

// A mesh on the command line is imported like a scene file is loaded; a broken one stops
// the run with the program's message.
TEST(BatchRender, MeshFilesOnTheCommandLineBecomeObjects) {
  const std::string dir = std::filesystem::temp_directory_path().string() + "/volmar-batch-mesh-";
  std::ofstream(dir + "pyramid.off") << "OFF\n5 5 0\n-3000 -3000 0\n3000 -3000 0\n3000 3000 0\n-3000 3000 0\n0 0 -4000\n"
                                        "4 3 2 1 0\n3 0 1 4\n3 1 2 4\n3 2 3 4\n3 3 0 4\n";
  std::ofstream(dir + "broken.stl") << "solid x\nfacet normal 0 0 0\nouter loop\nvertex nan 0 0\n";
  std::string error;
  ASSERT_EQ(RunBatch(Parse({dir + "pyramid.off", "--shade", "0,0,255", "--camera", "20,30,0", "--size", "120x90",
                            "-o", dir + "pyramid.png", "--save", dir + "PYRAMID.SOL"}),
                     error),
            0)
      << error;
  QImage image(QString::fromStdString(dir + "pyramid.png"));
  ASSERT_FALSE(image.isNull());
  EXPECT_NE(image.pixel(60, 45), qRgb(255, 255, 255)) << "the pyramid is drawn";
  EXPECT_GT(std::filesystem::file_size(dir + "PYRAMID.SOL"), 200u);
  EXPECT_NE(RunBatch(Parse({dir + "broken.stl", "-o", dir + "broken.png"}), error), 0);
  EXPECT_NE(error.find("broken.stl"), std::string::npos) << error;
  for (const char* f : {"pyramid.off", "broken.stl", "pyramid.png", "PYRAMID.SOL", "broken.png"}) std::filesystem::remove(dir + f);
}

// Each face as its vertices' coordinates turned to start at the smallest, the faces sorted:
// the same object whatever the numbering of its points.
MeshShape Normalised(MeshShape shape) {
  for (auto& face : shape) std::rotate(face.begin(), std::min_element(face.begin(), face.end()), face.end());
  std::sort(shape.begin(), shape.end());
  return shape;
}

MeshShape OffShape(const std::string& path) { return Normalised(OffFaces(path)); }

// A binary STL file's triangles.
MeshShape StlShape(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MeshShape shape;
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    std::vector<std::array<double, 3>> face(3);
    for (int k = 0; k < 9; ++k) {
      float v;
      std::memcpy(&v, bytes.data() + at + 12 + 4 * k, 4);
      face[k / 3][k % 3] = v;
    }
    shape.push_back(face);
  }
  return Normalised(shape);
}

// A mesh written by -o and imported again is the same object, in each mesh form.
TEST(BatchRender, ExportedMeshesImportAsTheSameObject) {
  const std::string dir = std::filesystem::temp_directory_path().string() + "/volmar-batch-round-";
  const std::vector<std::string> scene = {"--create", "sphere2", "--create", "wedge", "--move", "5000,0,0",
                                          "--merge", "union"};
  std::string error;
  std::vector<std::string> args = scene;
  args.insert(args.end(), {"-o", dir + "made.off"});
  testing::internal::CaptureStderr();
  ASSERT_EQ(RunBatch(Parse(args), error), 0) << error;
  testing::internal::GetCapturedStderr();
  const auto made = OffShape(dir + "made.off");
  ASSERT_GT(made.size(), 20u);
  for (const std::string ext : {".off", ".obj", ".stl"}) {
    args = scene;
    args.insert(args.end(), {"-o", dir + "out" + ext});
    testing::internal::CaptureStderr();
    ASSERT_EQ(RunBatch(Parse(args), error), 0) << error;
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(RunBatch(Parse({dir + "out" + ext, "-o", dir + "again.off"}), error), 0) << ext << ": " << error;
    // STL holds triangles only: the polygons come back as the triangles they were written as.
    EXPECT_EQ(OffShape(dir + "again.off"), ext == ".stl" ? StlShape(dir + "out.stl") : made) << ext;
  }
  for (const char* f : {"made.off", "out.off", "out.obj", "out.stl", "again.off"}) std::filesystem::remove(dir + f);
}

TEST(BatchRender, UnknownPictureFormatIsAnError) {
  BatchOptions o = Parse({"--create", "cube", "-o", "/tmp/volmar-batch-test.xyz"});
  std::string error;
  EXPECT_NE(RunBatch(o, error), 0);
  EXPECT_NE(error.find(".xyz"), std::string::npos);
}

// Every failed load or save on the command line says why, with the system's reason.
TEST(BatchRender, FailedLoadsAndSavesSayWhy) {
  char pattern[] = "/tmp/volmar-batch-reasons-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/noext") << "x";        // found only without the extension
  std::ofstream(dir + "/SHORT.SOL") << "Kes";  // shorter than the signature
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{dir + "/noext", "-o", dir + "/a.png"}, "cannot open " + dir + "/noext.SOL: No such file or directory"},
      {{dir + "/SHORT.SOL", "-o", dir + "/a.png"},
       "cannot load " + dir + "/SHORT.SOL: File Error: Could not read file; File Error: Cannot load file"},
      {{"--create", "cube", "--save", dir + "/nowhere/A.SOL"}, "cannot save " + dir + "/nowhere/A.SOL: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_NE(RunBatch(Parse(c.args), error), 0) << c.error;
    EXPECT_EQ(error, c.error);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volmar
