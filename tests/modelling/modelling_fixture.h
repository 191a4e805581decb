// Test fixture for the modelling code and its commands: a fresh store, footprints, views,
// drawing settings, regions, dialogs and message boxes per test, no abort poll, and the
// recording services that keep what was asked of the program.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kernel/transform.h"
#include "modelling/align.h"
#include "modelling/modelling_services.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/region.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/recording_services.h"
#include "support/store_fixture.h"
#include "views/scene_area.h"

namespace volmar {

class ModellingTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    FootprintState() = {};
    ResetViewState();
    Views().currentView = kViewFront;
    Views().drawingTopLeft = {100, 1200};
    Views().drawingBottomRight = {1100, 0};
    ResetMessageBoxes();
    ResetDialogs();
    ResetAlignment();
    ResetLayout();
    ResetDrawing();
    ResetRegions();
    SetAbortPoll(nullptr);  // nothing stops a long job
  }
  void TearDown() override {
    ResetRegions();
    ResetDrawing();
    ResetAlignment();
    FootprintState() = {};
    ResetLayout();
    ResetDialogs();
    ResetMessageBoxes();
    StoreTest::TearDown();
  }

  // A cube (corners at +-2000) with a footprint, placed by its record A.
  static int AddCube(std::int16_t x = 0, std::int16_t y = 0, std::int16_t z = 0) {
    EXPECT_EQ(CreateCube(), 0);
    int b = LastItemId();
    CreateFootprint(b);
    Place(b, x, y, z);
    return b;
  }
  static int AddWedge(std::int16_t x, std::int16_t y, std::int16_t z) {
    EXPECT_EQ(CreateWedge(), 0);
    int b = LastItemId();
    CreateFootprint(b);
    Place(b, x, y, z);
    return b;
  }
  static void Place(int b, std::int16_t x, std::int16_t y, std::int16_t z) {
    SetRecordTransform(ObjectRecordA(b), Moved(x, y, z));
    RefreshRecordCentres(b);
  }
  static void Select(int b, bool on = true) { SetSelected(FindFootprint(b), on ? 1 : 0); }
  static bool Selected(int b) { return IsSelected(FindFootprint(b)) != 0; }
  static Transform Moved(std::int16_t x, std::int16_t y, std::int16_t z) {
    Transform t;
    Translation(t, x, y, z);
    return t;
  }
};

}  // namespace volmar
