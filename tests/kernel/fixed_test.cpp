// Tables, square roots, normalisations and cross products at their boundary values.
#include "kernel/fixed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace volmar {
namespace {

// Checks the integer maths at the values where rounding, folding or saturation sets in. Sines are
// whole numbers scaled by 10000, and angles outside 0 to 90 degrees are folded back into the
// table: 32767 is 91 * 360 + 7, so it must equal the sine of 7. The vector tests also cover inputs
// that are scaled down in place, which callers see in their own variables.
TEST(Sine, FoldsEveryQuadrant) {
  const struct { int deg, sin; } cases[] = {
      {0, 0}, {1, 175}, {90, 10000}, {179, 175}, {180, 0}, {270, -10000},
      {-90, -10000}, {450, 10000}, {-360, 0}, {32767, Sin10k(32767 % 360)}, {-32768, -Sin10k(32768 % 360)}};
  for (const auto& c : cases) EXPECT_EQ(Sin10k(static_cast<std::int16_t>(c.deg)), c.sin) << c.deg;
  EXPECT_EQ(Cos10k(0), 10000);
  EXPECT_EQ(Cos10k(180), -10000);
  EXPECT_EQ(Cos10k(90), 0);
}

TEST(Sine, TableMatchesRoundedSine) {
  // 9961.95 must round up to 9962; a truncated table would hold 9961.
  EXPECT_EQ(kSineTable[6], 1045);
  EXPECT_EQ(kSineTable[85], 9962);
  for (int d = 0; d <= 90; ++d) EXPECT_EQ(kSineTable[d], std::lround(std::sin(d * M_PI / 180) * 10000)) << d;
}

TEST(SquareRoot, SixteenBit) {
  const struct { int v, r; } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {32760, 180}, {32761, 181}};
  for (const auto& c : cases) EXPECT_EQ(Isqrt16(static_cast<std::int16_t>(c.v)), c.r) << c.v;
}

TEST(SquareRoot, ThirtyTwoBit) {
  // Roots stop at 32766, even for 32767 squared. 1254 squared is 1572516, so 1572515 must still
  // give 1253.
  const struct { std::int32_t v, r; } cases[] = {
      {32762, 181}, {524288, 724}, {100000000, 10000}, {134217728, 11585},
      {32767 * 32767, 32766}, {2147483647, 32766}, {1572863, 1254}, {1572515, 1253}};
  for (const auto& c : cases) EXPECT_EQ(Isqrt32(c.v), c.r) << c.v;
}

TEST(SquareRoot, IsFloorBelowSaturation) {
  for (std::int64_t v = 0; v < 32767LL * 32767; v += 9973) {
    std::int64_t r = Isqrt32(static_cast<std::int32_t>(v));
    ASSERT_TRUE(r * r <= v && (r + 1) * (r + 1) > v) << v;
  }
  for (std::int32_t c = 1; c < 256; ++c) {  // just below each bracket's top
    // The last value, for c = 255, is 134217727, one below the 134217728 tested above.
    std::int32_t v = c * 524288 + 524287;
    std::int64_t r = Isqrt32(v);
    ASSERT_TRUE(r * r <= v && (r + 1) * (r + 1) > v) << v;
  }
}

TEST(Vectors, FitTo10000) {
  Vec3 a{20000, -5000, 0};
  FitTo10000(a);
  EXPECT_EQ(a, (Vec3{10000, -2500, 0}));
  Vec3 b{10000, 3, 3};
  FitTo10000(b);
  EXPECT_EQ(b, (Vec3{10000, 3, 3}));
}

TEST(Vectors, Normalise) {
  const struct { LongVec3 in; Vec3 out; } to10000[] = {
      {{0, 0, 0}, {0, 0, 0}}, {{3, 4, 0}, {6000, 8000, 0}}, {{40000, 0, 0}, {10000, 0, 0}}};
  for (const auto& c : to10000) {
    LongVec3 v = c.in;
    // Starting from ones shows that a zero vector is written as zeros and not skipped.
    Vec3 out{1, 1, 1};
    NormaliseTo10000(v, out);
    EXPECT_EQ(out, c.out);
  }
  LongVec3 big{40000, 0, 0};
  Vec3 out;
  NormaliseTo10000(big, out);
  EXPECT_EQ(big, (LongVec3{10000, 0, 0}));  // halved twice in place

  const struct { LongVec3 in; Vec3 out; } to1000[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, -7}, {0, 0, -1000}}};
  for (const auto& c : to1000) {
    Vec3 o{1, 1, 1};
    NormaliseTo1000(c.in, o);
    EXPECT_EQ(o, c.out);
  }
}

TEST(Vectors, CrossProducts) {
  Vec3 a{10000, 0, 0}, b{0, 10000, 0};
  LongVec3 w;
  Cross32(a, b, w);
  EXPECT_EQ(w, (LongVec3{0, 0, 100000000}));
  Vec3 c;
  Cross16(a, b, c);
  // The 32-bit result 100000000 divided by 16384 is 6103.5, and the fraction is dropped.
  EXPECT_EQ(c, (Vec3{0, 0, 6103}));

  Vec3 big{20000, 0, 0}, y{0, 1, 0};
  Cross32(big, y, w);
  EXPECT_EQ(big, (Vec3{10000, 0, 0}));  // fitted in place
  EXPECT_EQ(w, (LongVec3{0, 0, 10000}));
}

TEST(Vectors, DotAndSub) {
  EXPECT_EQ(Dot32({1, 2, 3}, {4, -5, 6}), 12);
  // Three squares of 400000000 still fit in a signed 32-bit sum.
  EXPECT_EQ(LengthSquared32({-20000, 20000, 20000}), 1200000000);
  Vec3 d;
  Sub3({1, 2, 3}, {3, 2, 1}, d);
  EXPECT_EQ(d, (Vec3{-2, 0, 2}));
}

}  // namespace
}  // namespace volmar
