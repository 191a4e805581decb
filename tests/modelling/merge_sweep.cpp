// A development program, not part of the suite: merges many placements of pairs of cubes,
// the wedge and spheres by union, intersection and subtraction, and names every case whose
// result is not a closed, outward solid of the right volume. Built on request (the
// `merge_sweep` target); MERGE_SWEEP_SEED and MERGE_SWEEP_CASES choose the placements, and
// MERGE_SWEEP_EMBOSS=1 embosses the second solid of each into the first instead (with Ctrl
// every other time): the first must stay closed and keep its volume.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "merge_fixture.h"
#include "merge_solids.h"

namespace volmar {
namespace {

struct SweepCase {
  Solid a, b;
  int roleA, roleB;
  Expected expected;
  bool ctrl = false;
};

const char* ShapeName(Shape s) {
  switch (s) {
    case kCubeShape: return "cube";
    case kWedgeShape: return "wedge";
    case kSphere3: return "sphere3";
    default: return "sphere4";
  }
}

std::string Describe(const Solid& s) {
  std::string out = ShapeName(s.shape);
  if (s.shape == kCubeShape) out += " half " + std::to_string(s.half);
  out += " at (" + std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.z) + ")";
  if (s.degrees != 0) out += " turned " + std::to_string(s.degrees) + " about axis " + std::to_string(s.axis);
  return out;
}

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<SweepCase> Cases() {
  std::mt19937 random(static_cast<std::uint32_t>(EnvNumber("MERGE_SWEEP_SEED", 1)));
  const long count = EnvNumber("MERGE_SWEEP_CASES", 200);
  const Shape pairs[][2] = {{kSphere4, kCubeShape}, {kSphere3, kCubeShape}, {kCubeShape, kWedgeShape},
                            {kCubeShape, kCubeShape}, {kSphere3, kSphere4},  {kWedgeShape, kSphere3},
                            {kSphere4, kSphere4}};
  auto number = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<SweepCase> cases;
  for (long i = 0; i < count; ++i) {
    const auto& pair = pairs[i % std::size(pairs)];
    SweepCase c;
    c.a = {pair[0], static_cast<std::int16_t>(number(5, 125) * 20), 0, 0, 0};
    c.b = {pair[1], static_cast<std::int16_t>(number(5, 125) * 20), static_cast<std::int16_t>(number(-3500, 3500)),
           static_cast<std::int16_t>(number(-3500, 3500)), static_cast<std::int16_t>(number(-3500, 3500))};
    if (number(0, 1) == 1) {  // half of them turned
      c.b.degrees = static_cast<std::int16_t>(number(1, 89));
      c.b.axis = number(0, 2);
    }
    switch (number(0, 2)) {
      case 0: c.roleA = c.roleB = kRoleMatter; c.expected = kUnionOf; break;
      case 1: c.roleA = c.roleB = kRoleAntiMatter; c.expected = kCommonPart; break;
      default: c.roleA = kRoleMatter; c.roleB = kRoleAntiMatter; c.expected = kFirstLessSecond; break;
    }
    if (EnvNumber("MERGE_SWEEP_EMBOSS", 0) == 1) {  // the same placements
      c.roleA = kRoleMatter;
      c.roleB = kRoleEmbossing;
      c.expected = kFirstUnchanged;
      c.ctrl = i % 2 == 1;
    }
    cases.push_back(c);
  }
  return cases;
}

class MergeSweep : public MergeTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(MergeSweep, GivesAWatertightOutwardSolidOfTheRightVolume) {
  const SweepCase& c = GetParam();
  const char* operation = c.expected == kUnionOf      ? "union"
                          : c.expected == kCommonPart ? "intersection"
                          : c.expected == kFirstLessSecond ? "less"
                          : c.ctrl                         ? "ctrl-embossed with"
                                                           : "embossed with";
  // Corners rounded to whole units move the surface by less than half a unit on average.
  EXPECT_EQ(MergeFaults(c.a, c.roleA, c.b, c.roleB, c.expected, 1e-4, 0.5, c.ctrl), "")
      << Describe(c.a) << " " << operation << " " << Describe(c.b);
}

INSTANTIATE_TEST_SUITE_P(Placements, MergeSweep, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace volmar
