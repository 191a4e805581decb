// Auto-rotate: the cycle on the timer, and the camera put back on every way out.
#include <gtest/gtest.h>

#include "tools_fixture.h"

namespace volmar {
namespace {

class AutoRotateTest : public ToolsTest {
 protected:
  // One tick of the timer, then the paint that arms it again.
  void Tick() {
    AdvanceClock(Tool().autoRotateInterval);
    DispatchPending();
    if (Tool().autoRotating) ArmAutoRotateTimer();
  }
  void ExpectStart() {
    EXPECT_EQ(RecordTransform(kSceneRecordA), startA);
    EXPECT_EQ(RecordTransform(kSceneRecordB), startB);
  }
  void SetUp() override {
    ToolsTest::SetUp();
    ApplyRotation(0, 30, 0);  // some start orientation
    startA = RecordTransform(kSceneRecordA);
    startB = RecordTransform(kSceneRecordB);
  }
  Transform startA, startB;
};

TEST_F(AutoRotateTest, SevenStepsTurnTwentyDegreesAboutXAndTheEighthShowsTheStart) {
  ToggleAutoRotate();
  EXPECT_TRUE(Tool().autoRotating);
  EXPECT_EQ(Recorded().menuChecks, (std::vector<std::pair<int, bool>>{{713, true}}));
  EXPECT_EQ(Recorded().invalidations, (std::vector<bool>{true}));
  for (int i = 0; i < 7; ++i) Tick();
  EXPECT_EQ(Tool().autoRotateStep, 7);
  // Relative to the start: the x steps add up to 20 degrees and the y steps to none. Turns
  // about different axes do not commute, so the picture is 20 degrees about x up to a
  // wobble of about three degrees (0.054 in unit-scale matrix entries).
  Transform startCamera;
  Compose(startA, startB, startCamera);
  Transform rx20, expected;
  RotationAboutPoint(rx20, 20, 0, 0, 0, 0, 0);
  Compose(startCamera, rx20, expected);
  const Transform camera = CameraTransform();
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(camera.m[i], expected.m[i], 600) << i;
  Tick();
  EXPECT_EQ(Tool().autoRotateStep, 0);
  ExpectStart();
  EXPECT_EQ(Recorded().invalidations.size(), 9u);
  EXPECT_TRUE(Recorded().invalidations.back());
}

TEST_F(AutoRotateTest, SwitchingToFrontStopsAtTheNextTickAndRestores) {
  ToggleAutoRotate();
  Tick();
  Tick();
  EXPECT_FALSE(IsIdentity(RecordTransform(kSceneRecordB)) && RecordTransform(kSceneRecordB) == startB);
  Views().currentView = kViewFront;
  Tick();
  EXPECT_FALSE(Tool().autoRotating);
  ExpectStart();
  AdvanceClock(20000);
  EXPECT_EQ(QueuedMessageCount(), 0);  // the timer is gone
}

TEST_F(AutoRotateTest, SwitchingOffInTheMiddleRestores) {
  ToggleAutoRotate();
  for (int i = 0; i < 4; ++i) Tick();
  ToggleAutoRotate();
  EXPECT_FALSE(Tool().autoRotating);
  ExpectStart();
  StopAutoRotate();  // already off: nothing
  ExpectStart();
}

}  // namespace
}  // namespace volmar
