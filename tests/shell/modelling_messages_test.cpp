// The out-of-memory messages of Clone and Fix Hidden Surfaces, as the menu runs them.
#include "shell/modelling_dialogs.h"

#include <gtest/gtest.h>

#include "modelling/modelling_fixture.h"
#include "platform/memory.h"

namespace volmar {
namespace {

using Cloning = ModellingTest;
using Fixing = ModellingTest;

// Clone is driven through WalkFailures with a setup step and an attempt; the attempt hands back
// Clone's result, where nonzero means failure.
TEST_F(Cloning, RunningOutOfMemoryClonesNothing) {
  int cube = 0;
  WalkFailures(
      [&] {
        FootprintState() = {};
        cube = AddCube(10, 20, 30);
        Select(cube);
      },
      [&] {
        int r = Clone();
        // A failed clone has to leave just the original cube's footprint, still selected, so that
        // no half-made copy stays behind.
        if (r != 0) {
          EXPECT_TRUE(Selected(cube));
          EXPECT_EQ(FootprintState().count, 1);
        }
        return r;
      });
  ASSERT_FALSE(ShownMessageBoxes().empty());
  const ShownMessageBox& box = ShownMessageBoxes().front();
  EXPECT_EQ(box.text, "Could Not Clone");
  EXPECT_EQ(box.caption, "Memory Error");
  EXPECT_EQ(box.flags & kMbIconMask, unsigned{kMbIconError});
  EXPECT_GE(MessageBoxScript().beeps, 1);
}

TEST_F(Fixing, CommandReportsFailureAfterTryingEveryObject) {
  int a = AddCube(), b = AddCube(5000, 0, 0);
  Select(a);
  Select(b);
  // With the ceiling at what is already in use there is no room to grow; it goes back to 0 before
  // the checks run.
  SetMemoryCeiling(MemoryInUse());
  FixHiddenSurfaces(false, false);
  SetMemoryCeiling(0);
  // Two objects are selected but one box is expected: the failure is reported once for the
  // command, not once per object.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Not enough memory");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Fixing Error");
  EXPECT_TRUE(Recorded().invalidations.empty());
  EXPECT_EQ(KindOf(ObjectList(a)), kPolygonList);
  EXPECT_EQ(KindOf(ObjectList(b)), kPolygonList);
}

}  // namespace
}  // namespace volmar
