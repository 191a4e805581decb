// Transform constructors, composition and application with their integer rounding.
#include "kernel/transform.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// Builds transforms and applies them to points whose integer results can be worked out by hand.
// Apply returns the moved point by value, so that calls can be nested to compare a composed
// transform with its two parts applied in turn. A transform holds a matrix scaled by 10000, a
// translation and a scale word s, where 100 means no change.
Vec3 Apply(const Transform& t, Vec3 p) {
  Vec3 out;
  ApplyTransform(p, t, out);
  return out;
}

TEST(Transform, IdentityIsExact) {
  Transform t;
  EXPECT_TRUE(IsIdentity(t));
  t.s = 101;
  EXPECT_FALSE(IsIdentity(t));
}

TEST(Transform, Rotations) {
  Transform z, x, none;
  RotationAbout(z, 90, 2);
  EXPECT_EQ(Apply(z, {1000, 0, 0}), (Vec3{0, -1000, 0}));
  EXPECT_EQ(Apply(z, {0, 1000, 0}), (Vec3{1000, 0, 0}));
  RotationAbout(x, 90, 0);
  EXPECT_EQ(Apply(x, {0, 1000, 0}), (Vec3{0, 0, -1000}));
  RotationAbout(none, 90, 3);
  EXPECT_TRUE(IsIdentity(none));
}

TEST(Transform, Scaling) {
  Transform t;
  Scaling(t, 100, 100, 100);
  EXPECT_TRUE(IsIdentity(t));
  Scaling(t, 200, 100, 100);
  EXPECT_EQ(t.m[0], 10000);
  EXPECT_EQ(t.m[4], 5000);
  EXPECT_EQ(t.m[8], 5000);
  // The largest factor gets 10000 in the matrix and s divides it back out: 100 * 100 / 50 = 200
  // for x, and 50 * 100 / 50 = 100 for y.
  EXPECT_EQ(t.s, 50);
  EXPECT_EQ(Apply(t, {100, 100, 100}), (Vec3{200, 100, 100}));
  Scaling(t, 300, 300, 300);
  EXPECT_EQ(t.s, 33);
  // s is 33.3 cut to 33, so 300 * 100 / 33 gives 909, not 900.
  EXPECT_EQ(Apply(t, {300, 0, 0}).x, 909);
}

TEST(Transform, TranslationBeforeScaleWord) {
  Transform t;
  t.t[0] = 5;
  t.s = 200;
  // (10 + 5) * 100 / 200 is 7.5, cut to 7.
  EXPECT_EQ(Apply(t, {10, 0, 0}).x, 7);
}

TEST(Transform, ComposeWithIdentityIsExact) {
  Transform a, id, out;
  RotationAboutPoint(a, 30, 45, 60, 100, -200, 300);
  a.s = 77;
  Compose(id, a, out);
  EXPECT_EQ(out, a);
  Compose(a, id, out);
  EXPECT_EQ(out, a);
}

TEST(Transform, ComposeAppliesFirstThenSecond) {
  Transform a, b, ab;
  RotationAbout(a, 90, 2);
  Translation(b, 10, 20, 30);
  Compose(a, b, ab);
  EXPECT_EQ(Apply(ab, {1000, 0, 0}), Apply(b, Apply(a, {1000, 0, 0})));
  Compose(a, b, a);  // output may alias an input
  EXPECT_EQ(a, ab);
}

TEST(Transform, AboutPoint) {
  Transform t;
  RotationAboutPoint(t, 0, 0, 0, 123, 456, 789);
  EXPECT_TRUE(IsIdentity(t));
  RotationAboutPoint(t, 0, 0, 90, 100, 0, 0);
  EXPECT_EQ(Apply(t, {200, 0, 0}), (Vec3{100, -100, 0}));
  ScalingAboutPoint(t, 200, 200, 200, 100, 100, 100);
  EXPECT_EQ(Apply(t, {200, 100, 100}), (Vec3{300, 100, 100}));
}

TEST(Transform, StoredWordsRoundTrip) {
  Transform t, back;
  RotationAboutPoint(t, 10, 20, 30, -5, 6, -7);
  std::uint8_t bytes[kTransformBytes];
  StoreTransform(t, bytes);
  EXPECT_EQ(bytes[0], t.m[0] & 0xFF);
  // Twelve 16-bit words, the matrix and the translation, come before s.
  EXPECT_EQ(bytes[24], 100);
  LoadTransform(back, bytes);
  EXPECT_EQ(back, t);
}

}  // namespace
}  // namespace volmar
