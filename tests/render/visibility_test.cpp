// The facing test: which side of a polygon the viewer sees, with and without perspective.
#include "render/visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "render/camera.h"
#include "store/scene.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

class FacingTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetViewState();
  }
};

TEST_F(FacingTest, NormalIsUnitLengthTimesThousand) {
  EXPECT_EQ(FacingNormal(Vec3{0, 1000, 0}, Vec3{}, Vec3{1000, 0, 0}), (Vec3{0, 0, -1000}));
  EXPECT_EQ(FacingNormal(Vec3{15000, 0, 0}, Vec3{-15000, 0, 0}, Vec3{-15000, 0, 20000}), (Vec3{0, -1000, 0}));
  EXPECT_EQ(FacingNormal(Vec3{1, 1, 1}, Vec3{2, 2, 2}, Vec3{3, 3, 3}), (Vec3{0, 0, 0}));
}

struct FacingCase {
  const char* what;
  std::vector<Vec3> points;
  bool perspective;
  bool faces;
};

TEST_F(FacingTest, FrontBackAndSideFaces) {
  const std::vector<Vec3> front = {{0, 1000, 0}, {0, 0, 0}, {1000, 0, 0}};
  const std::vector<Vec3> back = {{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}};
  // A face in the plane y = 5000 turned toward -y: seen only by the perspective eye.
  const std::vector<Vec3> side = {{1000, 5000, 0}, {0, 5000, 0}, {0, 5000, 1000}};
  const std::vector<Vec3> sideAway = {{0, 5000, 1000}, {0, 5000, 0}, {1000, 5000, 0}};
  // The side face tilted about its bottom edge, so that its normal has a z part: a little
  // toward +z the perspective eye still sees it (the y part wins), at 45 degrees the z part
  // wins and it does not.
  const std::vector<Vec3> tiltedSlightly = {{1000, 5000, 0}, {0, 5000, 0}, {0, 5100, 1000}};
  const std::vector<Vec3> tiltedHalfway = {{1000, 5000, 0}, {0, 5000, 0}, {0, 6000, 1000}};
  const std::vector<Vec3> collinear = {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}};
  const FacingCase cases[] = {
      {"front", front, false, true},       {"back", back, false, false},
      {"front persp", front, true, true},  {"back persp", back, true, false},
      {"side", side, false, false},        {"side persp", side, true, true},
      {"side away", sideAway, true, false}, {"tilted slightly", tiltedSlightly, false, false},
      {"tilted slightly persp", tiltedSlightly, true, true}, {"tilted halfway persp", tiltedHalfway, true, false},
      {"collinear", collinear, false, false},
      {"collinear persp", collinear, true, false},
  };
  for (const FacingCase& c : cases) {
    Views().perspective = c.perspective;
    Vec3 n;
    EXPECT_EQ(FacesViewer(ViewPolygon(c.points), n), c.faces) << c.what;
  }
}

// Tilted normals (z not 0) under perspective, with the eye 2 x 20000 in front: the sign of
// E . N with E = (x / 2, y / 2, z / 2 + L), each half truncated toward zero, decides.
TEST_F(FacingTest, PerspectiveWeighsEveryComponentOfATiltedNormal) {
  const struct {
    const char* what;
    Vec3 p1, normal;
    bool faces;
  } cases[] = {
      {"turned toward the viewer, still seen", {26998, 0, -4000}, {800, 0, -600}, true},
      {"turned toward the viewer, seen edge on", {27000, 0, -4000}, {800, 0, -600}, false},
      {"turned toward the viewer, past the sight line", {27002, 0, -4000}, {800, 0, -600}, false},
      {"turned away, seen from the side", {32000, 0, -20000}, {-800, 0, 600}, true},
      {"turned away, in front of the eye", {0, 0, -20000}, {-800, 0, 600}, false},
      {"an odd negative y halves toward zero", {0, -29999, 0}, {0, -800, -600}, true},
  };
  Views().perspective = true;
  ASSERT_EQ(Views().eyeDistance, 20000);
  for (const auto& c : cases) EXPECT_EQ(FacesViewer(c.p1, c.normal), c.faces) << c.what;
  Views().perspective = false;
  EXPECT_TRUE(FacesViewer(Vec3{27002, 0, -4000}, Vec3{800, 0, -600})) << "without perspective only z counts";
  EXPECT_FALSE(FacesViewer(Vec3{32000, 0, -20000}, Vec3{-800, 0, 600}));
}

TEST_F(FacingTest, TwoVertexPolygonNeverFaces) {
  Vec3 n{1, 1, 1};
  EXPECT_FALSE(FacesViewer(ViewPolygon({{0, 1000, 0}, {0, 0, 0}}), n));
  EXPECT_EQ(n, (Vec3{0, 0, 0}));
}

// The facing test as written out step by step: halving one place at a time, the square root
// for every polygon, then the test on the unit normal.
bool ReferenceFaces(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& normal) {
  Vec3 u, v;
  Sub3(p0, p1, u);
  Sub3(p2, p1, v);
  LongVec3 n;
  Cross32(u, v, n);
  while (std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)}) > 10000)
    for (int i = 0; i < 3; ++i) n[i] >>= 1;
  NormaliseTo1000(n, normal);
  return normal != Vec3{} && FacesViewer(p1, normal);
}

TEST_F(FacingTest, QuickTestAgreesWithTheFullOneOnRandomTriangles) {
  std::mt19937 random(16);
  const std::int32_t eyes[] = {0, 3000, 20000, 200000, 5000000};
  for (const std::int32_t limit : {40, 3000, 32767}) {
    std::uniform_int_distribution<int> coordinate(-limit, limit);
    auto point = [&] {
      return Vec3{static_cast<std::int16_t>(coordinate(random)), static_cast<std::int16_t>(coordinate(random)),
                  static_cast<std::int16_t>(coordinate(random))};
    };
    for (int i = 0; i < 4000; ++i) {
      const Vec3 p0 = point(), p1 = point(), p2 = point();
      Views().perspective = i % 6 != 0;
      Views().eyeDistance = eyes[i % 5];
      Vec3 expected, normal;
      const bool faces = ReferenceFaces(p0, p1, p2, expected);
      ASSERT_EQ(FacesViewer(ViewPolygon({p0, p1, p2}), normal), faces) << i << " within " << limit;
      if (faces) {
        EXPECT_EQ(normal, expected);
      }
      EXPECT_EQ(FacingNormal(p0, p1, p2), expected);
    }
  }
}

}  // namespace
}  // namespace volmar
