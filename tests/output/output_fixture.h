// Shared pieces of the output writers' tests: the messages a job shows, their fixture, a
// square page, a turned cube, and what a job must leave as it found it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/stream.h"
#include "kernel/transform.h"
#include "output/postscript.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "render/camera.h"
#include "support/recording_services.h"
#include "support/render_fixture.h"

namespace volmar {

inline std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}
// A message box hook that records "caption: text" and answers the first button.
inline int RecordMessage(std::string_view text, std::string_view caption, unsigned) {
  Shown().push_back(std::string(caption) + ": " + std::string(text));
  return 1;
}

// A 100 x 100 mm scene area put out 100 mm square, a quarter inch from the top left.
inline PageRequest SquarePage() {
  PageRequest r;
  r.windowWidthMm = r.windowHeightMm = 100;
  r.width = r.height = 10000;
  r.fromTop = r.fromLeft = 635;
  r.cameraRect = r.cameraBaseRect = Rect{0, 0, 1200, 1200};
  return r;
}

// An output writer's test: the messages its job shows are recorded, and the camera view is
// drawn without perspective.
class OutputTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Recorded().messageBoxer = RecordMessage;
    Shown().clear();
    Views().perspective = false;
  }
  void TearDown() override {
    Recorded().messageBoxer = nullptr;
    RenderTest::TearDown();
  }
};

// A stream whose seeks fail, for the writers' error paths.
class NoSeekStream final : public MemoryStream {
 public:
  bool Seek(std::uint32_t) override { return false; }
};

// What a job wrote into the stream, as a file for the outside readers the tests run.
inline void SaveStream(const MemoryStream& f, const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(f.Bytes().data()), static_cast<std::streamsize>(f.Bytes().size()));
}

inline bool HaveGhostscript() { return std::system("command -v gs >/dev/null 2>&1") == 0; }

inline void MakeTurnedCube() {
  ASSERT_EQ(CreateCube(), 0);
  Transform turn;
  RotationAboutPoint(turn, 30, 40, 0, 0, 0, 0);
  SetRecordTransform(kSceneRecordA, turn);
}

// What an output job must leave as it found it: the frame flags and hooks, the drawing
// settings, the lights and the camera's pending move.
struct Settings {
  FrameState frame;
  DrawSettings drawing;
  LightTable lights;
  Transform camera;
};
inline Settings Capture() { return {Frame(), Drawing(), Lights(), RecordTransform(kSceneRecordB)}; }
inline void ExpectSame(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.frame.outputActive, b.frame.outputActive);
  EXPECT_EQ(a.frame.quantisedPainting, b.frame.quantisedPainting);
  EXPECT_EQ(a.frame.collectExtents, b.frame.collectExtents);
  EXPECT_EQ(a.frame.stopFrame, b.frame.stopFrame);
  EXPECT_EQ(a.frame.shadeRange, b.frame.shadeRange);
  EXPECT_EQ(a.frame.contrast, b.frame.contrast);
  EXPECT_EQ(a.frame.output, b.frame.output);
  EXPECT_EQ(a.drawing.frameSetting, b.drawing.frameSetting);
  EXPECT_EQ(a.drawing.backgroundColour, b.drawing.backgroundColour);
  EXPECT_EQ(a.drawing.redrawPending, b.drawing.redrawPending);
  EXPECT_TRUE(a.lights == b.lights);
  EXPECT_TRUE(a.camera == b.camera);
}

}  // namespace volmar
