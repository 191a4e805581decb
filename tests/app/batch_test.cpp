// The headless renderer's command line and a whole run to a picture.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>

namespace volmar {
namespace {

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
      {"--zoom", "0"},       {"--perspective", "maybe"}};
  for (const auto& args : bad) {
    BatchOptions o;
    std::string error;
    EXPECT_FALSE(ParseBatchOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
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
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string scene = (dir / "VOLMAR-BATCH-SETTINGS.SOL").string();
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
  for (const std::string& f : {scene, made, loaded}) std::remove(f.c_str());
}

TEST(BatchRender, UnknownPictureFormatIsAnError) {
  BatchOptions o = Parse({"--create", "cube", "-o", "/tmp/volmar-batch-test.xyz"});
  std::string error;
  EXPECT_NE(RunBatch(o, error), 0);
  EXPECT_NE(error.find(".xyz"), std::string::npos);
}

}  // namespace
}  // namespace volmar
