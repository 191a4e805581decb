// Test fixture for drawing: a fresh store, view state, lighting, drawing settings and
// footprints per test.
#pragma once

#include "platform/region.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "render/painter.h"
#include "store/footprint.h"
#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {

class RenderTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetViewState();
    ResetLighting();
    ResetDrawing();
    ResetRegions();
    SetAbortPoll(nullptr);
  }
  void TearDown() override {
    DestroyAllFootprints();
    ResetRegions();
    SetAbortPoll(nullptr);
    StoreTest::TearDown();
  }
};

}  // namespace volmar
