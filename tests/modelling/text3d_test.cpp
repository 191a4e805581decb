// 3-D text's automatic scale.
#include "modelling/text3d.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

TEST(TextScale, AutomaticScale) {
  EXPECT_EQ(AutomaticTextScale(20000, 10, 1, 640, 1920, 100), 97);  // 32000 / 32800
  EXPECT_EQ(AutomaticTextScale(1000, 1, 0, 640, 1920, 100), 150);
  EXPECT_EQ(AutomaticTextScale(1000, 1, 0, 640, 1920, 200), 100);
  EXPECT_EQ(AutomaticTextScale(1000, 5, 0, -5120, 0, 100), 150);  // no width left at all
  EXPECT_EQ(AutomaticTextScale(32000000, 1, 0, 0, 0, 100), 1);
}

}  // namespace
}  // namespace volmar
