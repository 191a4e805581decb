// The example scenes, built as examples/regenerate builds them, paint the pictures kept
// beside them.
#include "app/batch_options.h"
#include "app/batch_render.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace volmar {
namespace {

// Runs each scene's command-line arguments through ParseBatchOptions and RunBatch, then compares
// the PNG this writes with the kept picture the scene names. All scenes share one temporary path,
// so each picture must be read back before the next scene is rendered over it. A failed parse or
// render, or a kept picture that cannot be loaded, ends the test; a differing picture is recorded
// and the remaining scenes still run.
TEST(ExampleScenes, PaintTheirPictures) {
  const struct {
    const char* picture;
    std::vector<std::string> args;
  } scenes[] = {
      {"primitive.png",
       {"--create", "cube", "--move", "-6000,-5000,0", "--shade", "200,80,40", "--create", "wedge", "--move",
        "-6000,5000,0", "--shade", "60,140,220,4", "--create", "sphere1", "--move", "0,-5000,0", "--create", "sphere2",
        "--shade", "240,200,60,8", "--create", "sphere3", "--move", "0,5000,0", "--create", "sphere4", "--move",
        "6000,0,0", "--camera", "20,30,0", "--zoom", "150"}},
      {"clones.png",
       {"--shade", "90,200,120,6", "--create", "sphere3", "--move", "-4500,-4500,0", "--clone", "--move", "9000,0,0",
        "--clone", "--move", "0,9000,0", "--clone", "--move", "-9000,0,0", "--camera", "30,20,0", "--zoom", "150"}},
      {"twilight.png",
       {"--shade", "120,100,160", "--create", "cube", "--rotate", "30,45,0", "--create", "sphere2", "--move",
        "0,5500,0", "--light", "twilight", "--frame", "medium", "--frame-colour", "shade", "--camera", "15,-25,0",
        "--zoom", "180"}},
  };
  // Named by the process: other runs of the suite may be painting theirs at the same time.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("volmar-example-" + std::to_string(getpid()) + ".png")).string();
  for (const auto& scene : scenes) {
    std::vector<std::string> args = scene.args;
    args.insert(args.end(), {"-o", path});
    BatchOptions options;
    std::string error;
    ASSERT_TRUE(ParseBatchOptions(args, options, error)) << error;
    ASSERT_EQ(RunBatch(options, error), 0) << error;
    // QImage's == takes images of different formats as unequal, and a PNG's format on loading
    // depends on how it was stored, so both sides are brought to one format first.
    const QImage painted = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    const QImage kept =
        QImage(QString(VOLMAR_SOURCE_DIR "/examples/") + scene.picture).convertToFormat(QImage::Format_RGB32);
    // Two null images compare equal, so without this check a missing reference could hide a
    // missing output.
    ASSERT_FALSE(kept.isNull()) << scene.picture;
    EXPECT_EQ(painted, kept) << scene.picture;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace volmar
