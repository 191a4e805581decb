// Solids to merge (cubes, the wedge, spheres, each moved) and what makes a merge of two of
// them right: a closed surface turned outward, every face's first three corners turning like
// the face, and the volume the operation gives, computed apart from the merge.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "exact_volume.h"
#include "merge_fixture.h"

namespace volmar {

inline int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Which way a cube of our own turns its faces: every result must turn the same way.
inline int OutwardSign() {
  int probe = MergeTest::Box(2000, 0, 0, 0);
  int s = Sign(Volume(MergeTest::Faces(probe)));
  DeleteObjectItems(probe);
  CompactStore();
  return s;
}

enum Shape { kCubeShape, kWedgeShape, kSphere3, kSphere4 };
struct Solid {
  Shape shape;
  std::int16_t half, x, y, z;  // half the side of a cube; any shape is moved by (x, y, z)
  std::int16_t degrees = 0;    // and turned first about its centre and this axis
  int axis = 0;
};
enum Expected { kUnionOf, kCommonPart, kFirstLessSecond, kFirstUnchanged, kNothing };

inline int MakeSolid(const Solid& s) {
  int solid = -1;
  switch (s.shape) {
    case kCubeShape: solid = MergeTest::Box(s.half, s.x, s.y, s.z); break;
    case kWedgeShape: solid = MergeTest::AddWedge(s.x, s.y, s.z); break;
    default:
      EXPECT_EQ(CreateSphere(s.shape == kSphere3 ? 3 : 4), 0);
      solid = LastItemId();
      CreateFootprint(solid);
      MergeTest::Place(solid, s.x, s.y, s.z);
  }
  if (s.degrees != 0) {
    Transform size, turn, move, sized, placed;
    const std::int16_t scale = s.shape == kCubeShape ? static_cast<std::int16_t>(s.half / 20) : 100;
    Scaling(size, scale, scale, scale);
    RotationAbout(turn, s.degrees, s.axis);
    Translation(move, s.x, s.y, s.z);
    Compose(size, turn, sized);
    Compose(sized, move, placed);
    SetRecordTransform(ObjectRecordA(solid), placed);
    RefreshRecordCentres(solid);
  }
  return solid;
}

inline P3 CentreOf(const Solid& s) { return {double(s.x), double(s.y), double(s.z)}; }

inline double Area(const std::vector<Face>& faces) {
  double area = 0;
  for (const Face& f : faces) {
    double n[3] = {0, 0, 0};
    for (std::size_t i = 0; i < f.size(); ++i) {
      const Vec3 &a = f[i], &b = f[(i + 1) % f.size()];
      n[0] += double(a.y - b.y) * (a.z + b.z);
      n[1] += double(a.z - b.z) * (a.x + b.x);
      n[2] += double(a.x - b.x) * (a.y + b.y);
    }
    area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
  }
  return area;
}

// Merges the two solids and says what is wrong with the result, or nothing; the volume may
// differ from the operation's by `tolerance` of it, and by `depth` units over the result's
// whole surface (what rounding the corners to whole units may move it by).
inline std::string MergeFaults(const Solid& sa, int roleA, const Solid& sb, int roleB, Expected expected,
                               double tolerance, double depth = 0, bool ctrl = false) {
  int outward = OutwardSign();
  int a = MakeSolid(sa), b = MakeSolid(sb);
  std::vector<Face> fa = MergeTest::Faces(a), fb = MergeTest::Faces(b);
  double va = std::abs(Volume(fa)), vb = std::abs(Volume(fb));
  double common = expected == kUnionOf || expected == kCommonPart || expected == kFirstLessSecond
                      ? std::abs(CommonVolume(fa, CentreOf(sa), fb, CentreOf(sb)))
                      : 0;
  double volume = expected == kUnionOf           ? va + vb - common
                  : expected == kCommonPart      ? common
                  : expected == kFirstLessSecond ? va - common
                  : expected == kFirstUnchanged  ? va
                                                 : 0;
  int result = -1;
  if (int r = MergeObjects(a, roleA, b, roleB, ctrl, "Merging", result); r != 0 || result < 0)
    return "merge failed with " + std::to_string(r);
  std::vector<Face> faces = MergeTest::Faces(result);
  if (faces.empty()) return volume < 1 ? "" : "nothing left of " + std::to_string(volume) + "; ";
  std::string out = Leaks(faces) + WallWithoutThickness(faces);
  for (const Face& f : faces) {
    if (FirstThreeAgree({f})) continue;
    out += "the first three corners of";
    for (const Vec3& v : f) out += " (" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
    out += " turn against it; ";
    break;
  }
  if (Sign(Volume(faces)) != outward) out += "turned inward; ";
  if (std::abs(std::abs(Volume(faces)) - volume) > tolerance * volume + depth * Area(faces))
    out += "volume " + std::to_string(std::abs(Volume(faces))) + " for " + std::to_string(volume) + "; ";
  return out;
}

}  // namespace volmar
