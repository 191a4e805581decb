// What an output job must leave as it found it: the frame flags and hooks, the drawing
// settings, the lights and the camera's pending move.
#pragma once

#include <gtest/gtest.h>

#include "kernel/transform.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "store/scene.h"

namespace volmar {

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
  EXPECT_EQ(a.frame.output.polygonPainted, b.frame.output.polygonPainted);
  EXPECT_EQ(a.frame.output.pointPainted, b.frame.output.pointPainted);
  EXPECT_EQ(a.drawing.frameSetting, b.drawing.frameSetting);
  EXPECT_EQ(a.drawing.backgroundColour, b.drawing.backgroundColour);
  EXPECT_EQ(a.drawing.redrawPending, b.drawing.redrawPending);
  EXPECT_TRUE(a.lights == b.lights);
  EXPECT_TRUE(a.camera == b.camera);
}

}  // namespace volmar
