// Mesh files of the scene: each format read back must give the placed objects as closed
// surfaces wound counter-clockwise from outside, with their corners welded.
#include "output/mesh_files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "kernel/bytes.h"
#include "kernel/transform.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "support/store_fixture.h"

namespace volmar {
namespace {

// Faces hold indices into corners counted from zero, whatever the format counts from, so the
// checks below work on all three formats alike.
struct Read {
  std::vector<std::array<double, 3>> corners;
  std::vector<std::vector<std::size_t>> faces;
};

Read ReadText(const std::string& text, bool off) {
  Read r;
  std::istringstream in(text);
  std::string word;
  if (off) {
    // The edge count is read only to step over it; nothing checks it.
    std::size_t v = 0, f = 0, e = 0;
    in >> word >> v >> f >> e;
    r.corners.resize(v);
    for (auto& c : r.corners) in >> c[0] >> c[1] >> c[2];
    for (std::size_t i = 0; i < f; ++i) {
      std::size_t n = 0;
      in >> n;
      r.faces.emplace_back(n);
      for (std::size_t& k : r.faces.back()) in >> k;
    }
    return r;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    l >> word;
    if (word == "v") {
      std::array<double, 3> c{};
      l >> c[0] >> c[1] >> c[2];
      r.corners.push_back(c);
    } else if (word == "f") {
      std::vector<std::size_t> face;
      // Reading stops when the line has no further number. OBJ counts corners from 1, so "f 1 2 3"
      // is kept as 0, 1, 2.
      for (std::size_t k = 0; l >> k;) face.push_back(k - 1);
      r.faces.push_back(face);
    }
  }
  return r;
}

Read ReadStl(const std::vector<std::uint8_t>& bytes) {
  Read r;
  // STL repeats the coordinates in every triangle, so shared corners are found again by exact
  // equality. Corners that differ in the last bit stay separate and break the corner count and the
  // edge check.
  std::map<std::array<double, 3>, std::size_t> index;
  std::uint32_t n = GetLEU32(bytes.data() + 80);
  // An 80-byte header and a 4-byte count come first, then 50 bytes for each triangle: 20 triangles
  // make 1084 bytes.
  EXPECT_EQ(bytes.size(), 84 + 50 * std::size_t{n});
  // The size check above does not stop the test, so the second condition keeps a wrong count from
  // reading past the buffer.
  for (std::uint32_t t = 0; t < n && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
    std::vector<std::size_t> face;
    for (int k = 0; k < 3; ++k) {
      std::array<double, 3> c{};
      // The 12 bytes skipped in each triangle are its normal. Triangle 1, corner 2, y is read at
      // 84 + 50 + 12 + 24 + 4 = 174.
      for (int i = 0; i < 3; ++i) c[i] = std::bit_cast<float>(GetLEU32(bytes.data() + 84 + 50 * t + 12 + 12 * k + 4 * i));
      auto [it, added] = index.try_emplace(c, r.corners.size());
      if (added) r.corners.push_back(c);
      face.push_back(it->second);
    }
    r.faces.push_back(face);
  }
  return r;
}

// Every edge met by one going back; the volume is positive when the faces turn
// counter-clockwise seen from outside.
double ClosedVolume(const Read& r) {
  std::map<std::pair<std::size_t, std::size_t>, int> uses;
  double v = 0;
  for (const auto& f : r.faces) {
    // Edges are counted with their direction, so two neighbouring faces wound alike use their
    // common edge once each way.
    for (std::size_t i = 0; i < f.size(); ++i) ++uses[{f[i], f[(i + 1) % f.size()]}];
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      const auto &a = r.corners[f[0]], &b = r.corners[f[i]], &c = r.corners[f[i + 1]];
      // Each face is cut into a fan from its first corner, and each term is six times the signed
      // volume of the tetrahedron that the triangle forms with the origin. The division by 6 comes
      // at the end.
      v += a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
  }
  for (const auto& [e, n] : uses) {
    auto back = uses.find({e.second, e.first});
    // A hole leaves an edge without its opposite, and a face turned over uses a direction twice,
    // so both fail here.
    EXPECT_TRUE(n == 1 && back != uses.end() && back->second == 1) << e.first << "-" << e.second;
  }
  return v / 6;
}

class MeshFiles : public StoreTest, public ::testing::WithParamInterface<MeshFormat> {
 protected:
  // A cube and a wedge moved by record A, the wedge also by a pending move in record B.
  void BuildScene() {
    ASSERT_EQ(CreateCube(), 0);
    Transform t;
    Translation(t, 5000, 0, 0);
    ASSERT_EQ(CreateWedge(), 0);
    // The two moves go to different records of the same wedge, so the mesh must combine them: 5000
    // along x from this one and 100 along z from the next.
    SetRecordTransform(RecordLink(LastItemId()), t);
    Translation(t, 0, 0, 100);
    SetRecordTransform(LastItemId(), t);
  }
};

TEST_P(MeshFiles, GiveThePlacedObjectsClosedAndTurnedOutward) {
  BuildScene();
  MemoryStream out;
  ASSERT_TRUE(WriteMesh(out, GetParam()));
  Read r = GetParam() == MeshFormat::kStl ? ReadStl(out.Bytes())
                                          : ReadText(std::string(out.Bytes().begin(), out.Bytes().end()), GetParam() == MeshFormat::kOff);
  // The cube's 8 corners and the wedge's 6, each once.
  EXPECT_EQ(r.corners.size(), 14u);
  double lo = 1e9, hi = -1e9, far = -1e9;
  for (const auto& c : r.corners) {
    lo = std::min(lo, c[0]);
    hi = std::max(hi, c[0]);
    far = std::max(far, c[2]);
  }
  EXPECT_EQ(lo, -2000);
  EXPECT_EQ(hi, 5000 + 2666);  // the wedge's ridge
  EXPECT_EQ(far, 2100);  // the wedge's pending move is applied
  // STL holds triangles only: the cube's 6 squares give 12, and the wedge's 2 triangles and 3
  // quadrilaterals give 8. The other formats keep the 6 + 5 faces whole.
  EXPECT_EQ(r.faces.size(), GetParam() == MeshFormat::kStl ? 12u + 8u : 11u);
  double cube = 4000.0 * 4000 * 4000;
  // The sum must exceed the cube alone, as a wedge turned inside out would take its volume away
  // instead.
  EXPECT_GT(ClosedVolume(r), cube);
}

INSTANTIATE_TEST_SUITE_P(Formats, MeshFiles, ::testing::Values(MeshFormat::kStl, MeshFormat::kObj, MeshFormat::kOff),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names.
                           return std::string(info.param == MeshFormat::kStl   ? "Stl"
                                              : info.param == MeshFormat::kObj ? "Obj"
                                                                               : "Off");
                         });

// This is a plain test on the parameterised fixture, so it names its format itself and must not
// call GetParam.
TEST_F(MeshFiles, OffIsPlainWholeNumbers) {
  ASSERT_EQ(CreateCube(), 0);
  MemoryStream out;
  ASSERT_TRUE(WriteMesh(out, MeshFormat::kOff));
  std::string text(out.Bytes().begin(), out.Bytes().end());
  EXPECT_EQ(text,
            "OFF\n8 6 0\n"
            "2000 -2000 -2000\n2000 -2000 2000\n2000 2000 2000\n2000 2000 -2000\n"
            "-2000 -2000 2000\n-2000 2000 2000\n-2000 2000 -2000\n-2000 -2000 -2000\n"
            "4 3 2 1 0\n4 5 4 1 2\n4 6 5 2 3\n4 0 1 4 7\n4 6 7 4 5\n4 6 3 0 7\n");
}

TEST(MeshFormat, ChosenByExtension) {
  // Starts with a format that is not the first one expected, so the check shows that the call
  // really sets it.
  MeshFormat f = MeshFormat::kObj;
  EXPECT_TRUE(MeshFormatFor("a/b.STL", f));
  EXPECT_EQ(f, MeshFormat::kStl);
  EXPECT_TRUE(MeshFormatFor("b.off", f));
  EXPECT_EQ(f, MeshFormat::kOff);
  EXPECT_FALSE(MeshFormatFor("b.png", f));
  // Only the file name's own extension counts, not a dot in a directory name.
  EXPECT_FALSE(MeshFormatFor("dir.stl/b", f));
}

// An L-shaped face: ear clipping keeps every triangle inside it.
TEST(Triangulate, ConcaveFaceInTrianglesOfItsOwnArea) {
  SceneMesh m;
  m.corners = {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
  std::vector<std::uint32_t> t = Triangulate(m, {0, 1, 2, 3, 4, 5});
  // Six corners give 6 - 2 = 4 triangles, so 12 indices.
  ASSERT_EQ(t.size(), 12u);
  double area = 0;
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const auto &a = m.corners[t[i]], &b = m.corners[t[i + 1]], &c = m.corners[t[i + 2]];
    // Twice the signed area, positive when the triangle turns counter-clockwise like the face
    // itself.
    double twice = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
    EXPECT_GT(twice, 0) << i;
    area += twice / 2;
  }
  // The L is a 20 by 10 bar with a 10 by 10 square on it: 200 + 100 = 300.
  EXPECT_EQ(area, 300);
}

}  // namespace
}  // namespace volmar
