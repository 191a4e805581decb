// Mesh import: the four file forms of one sphere give the same object, the store's limits
// and hostile files are refused with the store unchanged, big meshes are scaled into the
// universe, and faces are welded, wound and split as the store needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "file_fixture.h"
#include "files/mesh_file.h"
#include "kernel/bytes.h"
#include "store/primitives.h"
#include "store/scene.h"

namespace volmar {
namespace {

// A mesh in the files' terms: points and faces wound counter-clockwise from outside.
struct FileMesh {
  std::vector<std::array<double, 3>> points;
  // Indices into points, counted from zero; the OBJ writer adds one.
  std::vector<std::vector<std::uint32_t>> faces;
};

// The newest object as the files would give it: its polygons reversed.
FileMesh NewestAsFileMesh() {
  FileMesh m;
  int list = ObjectList(LastItemId());
  // Points are numbered across the whole store, so the object's first number is taken off each
  // index to make the mesh count from zero.
  std::int16_t first = ListFirstPoint(list);
  for (int p = first; p <= ListLastPoint(list); ++p) {
    Vec3 v = GetModelPoint(static_cast<std::uint16_t>(p));
    m.points.push_back({double(v.x), double(v.y), double(v.z)});
  }
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    std::vector<std::uint32_t> face;
    // Counts down from the last vertex to 0, which reverses the winding. The test in the condition
    // comes before the decrement, so the unsigned counter stops correctly at zero.
    for (std::uint32_t k = PolygonVertexCount(polygon); k-- > 0;)
      face.push_back(static_cast<std::uint32_t>(PolygonVertex(polygon, k) - first));
    m.faces.push_back(face);
  }
  return m;
}

// Writes the points once and the faces as indices. The default stream precision is six significant
// digits, so whole coordinates of up to six digits, such as 160000, arrive exactly. The comment
// line and the edge count of 0 are there for the reader to pass over.
std::string Off(const FileMesh& m) {
  std::ostringstream out;
  out << "OFF\n# a comment\n" << m.points.size() << ' ' << m.faces.size() << " 0\n";
  for (const auto& p : m.points) out << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
  for (const auto& f : m.faces) {
    out << f.size();
    for (std::uint32_t i : f) out << ' ' << i;
    out << '\n';
  }
  return out.str();
}

std::string Obj(const FileMesh& m) {
  std::ostringstream out;
  out << "# from a test\no sphere\n";
  for (const auto& p : m.points) out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
  out << "vn 0 0 1\n";
  for (const auto& f : m.faces) {
    out << 'f';
    // OBJ counts points from one. The part after the slashes names the single normal written
    // above, with the texture index left empty.
    for (std::uint32_t i : f) out << ' ' << i + 1 << "//1";
    out << '\n';
  }
  return out.str();
}

// This form has no shared points: each corner is written out in full, so the reader has to weld
// equal coordinates to get the point count back. The normals are all zero, which leaves the order
// of the corners as the only sign of the facing.
std::string AsciiStl(const FileMesh& m) {
  std::ostringstream out;
  out << "solid sphere\n";
  for (const auto& f : m.faces) {
    out << "  facet normal 0 0 0\n    outer loop\n";
    for (std::uint32_t i : f) out << "      vertex " << m.points[i][0] << ' ' << m.points[i][1] << ' ' << m.points[i][2] << '\n';
    out << "    endloop\n  endfacet\n";
  }
  out << "endsolid sphere\n";
  return out.str();
}

// Appends the float's bit pattern in little-endian order. The length is passed along because the
// bytes may be zero, which would end a plain C string.
void PutFloat(std::string& s, float f) {
  std::uint32_t raw;
  std::memcpy(&raw, &f, sizeof raw);
  std::uint8_t b[4];
  PutLEU32(b, raw);
  s.append(reinterpret_cast<const char*>(b), 4);
}

// Makes an 80-byte header, a count at offset 80 and 50 bytes for each face: 12 for the normal, 36
// for three corners and 2 for the attribute. Only the first three corners of a face are written,
// so the mesh must consist of triangles. The header begins with the word that opens the text form,
// so that word alone cannot tell the two apart.
std::string BinaryStl(const FileMesh& m) {
  std::string s = "solid binary header of eighty bytes, which some writers begin with solid";
  s.resize(80, ' ');
  std::uint8_t count[4];
  PutLEU32(count, static_cast<std::uint32_t>(m.faces.size()));
  s.append(reinterpret_cast<const char*>(count), 4);
  for (const auto& f : m.faces) {
    for (int k = 0; k < 3; ++k) PutFloat(s, 0);
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 3; ++c) PutFloat(s, static_cast<float>(m.points[f[k]][c]));
    s.append(2, '\0');
  }
  return s;
}

// An object as a sorted list of its polygons, each as the coordinates of its vertices
// turned to start at the smallest: equal objects whatever the point numbering.
using Shape = std::vector<std::vector<std::array<int, 3>>>;
Shape ShapeOf(int object) {
  Shape shape;
  int list = ObjectList(object);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    std::vector<std::array<int, 3>> v;
    for (std::uint32_t k = 0; k < PolygonVertexCount(polygon); ++k) {
      Vec3 p = GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, k)));
      v.push_back({p.x, p.y, p.z});
    }
    // Turning keeps the cyclic order, so a polygon wound the other way still compares as
    // different: A B C never becomes A C B.
    std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
    shape.push_back(v);
  }
  std::sort(shape.begin(), shape.end());
  return shape;
}

// The import takes a path, so these tests write real files, which are deleted after each test.
class MeshFileTest : public FileTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    // The name comes last, so the path keeps its extension and a message that quotes the path can
    // be searched for the name.
    std::string path = ::testing::TempDir() + "volmar-mesh-" + name;
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the path is used. Binary mode keeps line ends and STL bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& p : written_) std::filesystem::remove(p);
    FileTest::TearDown();
  }
  std::vector<std::string> written_;
};

TEST_F(MeshFileTest, TheSphereInEveryFormGivesTheSameObject) {
  ASSERT_EQ(CreateSphere(2), 0);
  // The expected shape, point count and mesh are all taken before the loop, because each round
  // replaces the store.
  const Shape sphere = ShapeOf(LastItemId());
  const std::uint32_t points = PointCount();
  const FileMesh m = NewestAsFileMesh();
  const std::pair<const char*, std::string> files[] = {
      {"sphere.off", Off(m)}, {"sphere.obj", Obj(m)}, {"sphere.stl", AsciiStl(m)}, {"binary.STL", BinaryStl(m)}};
  for (const auto& [name, bytes] : files) {
    FreshStore();
    ASSERT_EQ(ImportMeshFile(Write(name, bytes)), 1) << name;
    // The message after the check is evaluated only when the check fails, so the first entry is
    // not read from an empty list.
    EXPECT_TRUE(Recorded().messages.empty()) << name << ": " << Recorded().messages[0].text;
    ASSERT_EQ(ListCount(kSceneListId), 1) << name;
    EXPECT_EQ(PointCount(), points) << name << ": the points are welded";
    EXPECT_EQ(ShapeOf(LastItemId()), sphere) << name << ": the same polygons, wound as the store winds them";
    EXPECT_TRUE(Recorded().modified);
    EXPECT_NE(Recorded().LastStatus().find("read"), std::string::npos) << Recorded().LastStatus();
  }
}

// A cube is in the store throughout, so an import that cleared or added anything would show
// against the snapshot.
TEST_F(MeshFileTest, HostileOrBrokenFilesAreRefusedWithAMessage) {
  ASSERT_EQ(CreateCube(), 0);
  FileMesh triangle{{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{0, 1, 2}}};
  std::string countBeyond = BinaryStl(triangle);
  // The count follows the 80-byte header. It now claims over two thousand million faces in a file
  // that holds one.
  PutLEU32(reinterpret_cast<std::uint8_t*>(countBeyond.data()) + 80, 0x7FFFFFFF);
  std::string nan = BinaryStl(triangle);
  float bad = std::numeric_limits<float>::quiet_NaN();
  // Offset 84 + 12 is the x of the first corner, after the header, the count and the normal.
  std::memcpy(nan.data() + 84 + 12, &bad, 4);
  std::string huge = BinaryStl(triangle);
  // Still a finite float, so a check for infinity or NaN alone does not catch it; it replaces the
  // y of the first corner.
  bad = 3e38f;
  std::memcpy(huge.data() + 84 + 16, &bad, 4);
  // The index cases lie just outside the range: 3 where OFF points run from 0 to 2, 0 where OBJ
  // counts from one, and -3, which counts back from the newest point, where only two exist.
  const std::pair<const char*, std::string> files[] = {
      {"count.stl", countBeyond},
      {"nan.stl", nan},
      {"huge.stl", huge},
      {"short.stl", "not a mesh"},
      {"inf.stl", "solid x\nfacet normal 0 0 0\nouter loop\nvertex inf 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"},
      {"open.stl", "solid x\nfacet normal 0 0 0\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"},
      {"counts.off", "OFF\n99999999 99999999 0\n0 0 0\n"},
      {"index.off", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n"},
      {"number.off", "OFF\n3 1 0\n0 0 0\n1 x 0\n0 1 0\n3 0 1 2\n"},
      {"zero.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n"},
      {"beyond.obj", "v 0 0 0\nv 1 0 0\nf 1 2 -3\n"},
      {"empty.obj", "v 0 0 0\n"},
      {"flat.off", "OFF\n3 1 0\n0 0 0\n0.1 0 0\n0 0.1 0\n3 0 1 2\n"},  // nothing left once rounded
      {"line.obj", "v 0 0 0\nv 1000 0 0\nv 2000 0 0\nv 3000 0 0\nf 1 2 3\nf 1 3 4\n"},  // faces without area
  };
  const StoreSnapshot before = SnapshotStore();
  for (const auto& [name, bytes] : files) {
    Recorded().messages.clear();
    EXPECT_EQ(ImportMeshFile(Write(name, bytes)), 0) << name;
    // Exactly one message for each file, so a failure is neither silent nor reported twice.
    ASSERT_EQ(Recorded().messages.size(), 1u) << name;
    EXPECT_EQ(Recorded().messages[0].caption, "File Error") << name;
    EXPECT_NE(Recorded().messages[0].text.find(name), std::string::npos) << name << ": " << Recorded().messages[0].text;
    EXPECT_TRUE(SnapshotStore() == before) << name;
  }
}

TEST_F(MeshFileTest, AMeshBeyondTheStoresLimitsIsRefusedAndNothingChanges) {
  ASSERT_EQ(CreateCube(), 0);
  // 70000 points, more than a scene can number.
  std::ostringstream off;
  // Three points each make 70002, above the 65536 that a 16-bit point number can tell apart.
  const int triangles = 23334;
  off << "OFF\n" << 3 * triangles << ' ' << triangles << " 0\n";
  // The triangles stand on a grid 200 wide with a spacing of 10, and their corners are 5 apart at
  // heights 0, 5 and 7. No two corners coincide, so welding cannot bring the count under the
  // limit, and the coordinates stay small so that only the count is at fault.
  for (int t = 0; t < triangles; ++t)
    off << t % 200 * 10 << ' ' << t / 200 * 10 << " 0\n" << t % 200 * 10 + 5 << ' ' << t / 200 * 10 << " 5\n"
        << t % 200 * 10 << ' ' << t / 200 * 10 + 5 << " 7\n";
  for (int t = 0; t < triangles; ++t) off << "3 " << 3 * t << ' ' << 3 * t + 1 << ' ' << 3 * t + 2 << '\n';
  const StoreSnapshot before = SnapshotStore();
  EXPECT_EQ(ImportMeshFile(Write("big.off", off.str())), 0);
  ASSERT_EQ(Recorded().messages.size(), 1u);
  EXPECT_EQ(Recorded().messages[0].caption, "Not enough memory");
  EXPECT_TRUE(SnapshotStore() == before);

  // Memory that runs out anywhere on the way leaves the store as it was.
  Mesh mesh;
  std::string reason;
  // Parsed once beforehand, so the walk below repeats only the building of the object.
  ASSERT_TRUE(ParseMesh("cube.off", Off(FileMesh{{{0, 0, 0}, {900, 0, 0}, {0, 900, 0}, {0, 0, 900}},
                                                 {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}}),
                        mesh, reason))
      << reason;
  WalkFailures([] { ASSERT_EQ(CreateCube(), 0); }, [&] { return BuildMeshObject(mesh, "Mesh: tetrahedron").result; });
}

TEST_F(MeshFileTest, ALargeMeshIsScaledIntoTheUniverseAndSaysSo) {
  // The widest coordinate, 160000, has to come down to 16000. The other axes must shrink by the
  // same tenth, 80000 to 8000 and 40000 to 4000, or the shape would be distorted.
  FileMesh m{{{-160000, 0, 0}, {160000, 0, 0}, {0, 80000, 0}, {0, 0, 40000}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}};
  ASSERT_EQ(ImportMeshFile(Write("large.off", Off(m))), 1);
  std::vector<Vec3> points;
  // The points are collected and searched by value, since the import need not keep the file's
  // order.
  for (std::uint16_t p = 0; p < PointCount(); ++p) points.push_back(GetModelPoint(p));
  for (Vec3 v : {Vec3{-16000, 0, 0}, Vec3{16000, 0, 0}, Vec3{0, 8000, 0}, Vec3{0, 0, 4000}})
    EXPECT_NE(std::find(points.begin(), points.end(), v), points.end()) << v.x << "," << v.y << "," << v.z << ": uniformly";
  EXPECT_NE(Recorded().LastStatus().find("scaled to 10 %"), std::string::npos) << Recorded().LastStatus();
}

// Whether every polygon of the newest object is convex and its first three corners turn
// as the whole polygon does, the turning that drawing, fixing and merging read.
::testing::AssertionResult PolygonsTurnAsTheirFirstCorners() {
  int list = ObjectList(LastItemId());
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    std::vector<std::array<std::int64_t, 3>> v;
    for (std::uint32_t k = 0; k < PolygonVertexCount(polygon); ++k) {
      Vec3 p = GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, k)));
      v.push_back({p.x, p.y, p.z});
    }
    // The sign is the reverse of the usual corner product, which does not matter because the sum
    // for the whole polygon is built from the same function. The arithmetic is in 64 bits because
    // a product of two 16-bit differences can pass 32 bits: 60000 * 60000 is 3600000000.
    auto cross = [&](std::size_t a, std::size_t b, std::size_t c) {  // (b - a) x (b - c)
      std::array<std::int64_t, 3> d{v[b][0] - v[a][0], v[b][1] - v[a][1], v[b][2] - v[a][2]};
      std::array<std::int64_t, 3> e{v[b][0] - v[c][0], v[b][1] - v[c][1], v[b][2] - v[c][2]};
      return std::array<std::int64_t, 3>{d[1] * e[2] - d[2] * e[1], d[2] * e[0] - d[0] * e[2], d[0] * e[1] - d[1] * e[0]};
    };
    const std::size_t n = v.size();
    std::array<std::int64_t, 3> whole{0, 0, 0};
    // Adds up the fan of triangles from corner 0, which gives the polygon's overall turning even
    // where single corners turn the other way. For a square with sides of 100 the two triangles
    // give -10000 each, -20000 in all.
    for (std::size_t k = 1; k + 1 < n; ++k)
      for (int c = 0; c < 3; ++c) whole[c] += cross(0, k, k + 1)[c];
    auto dot = [&](const std::array<std::int64_t, 3>& a) { return a[0] * whole[0] + a[1] * whole[1] + a[2] * whole[2]; };
    // Zero fails as well: three first corners in line show no turning at all.
    if (dot(cross(0, 1, 2)) <= 0)
      return ::testing::AssertionFailure() << "polygon " << polygon << ": its first corners do not turn its way";
    // Goes round all corners, wrapping at the end. Here zero is accepted, so a point in the middle
    // of a straight edge is allowed after the first corner, but a corner turning against the whole
    // is not.
    for (std::size_t k = 0; k < n; ++k)
      if (dot(cross(k, (k + 1) % n, (k + 2) % n)) < 0) return ::testing::AssertionFailure() << "polygon " << polygon << " is not convex";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(MeshFileTest, ConcaveFacesAreCutIntoConvexPiecesThatFaceTheirWay) {
  // A star prism: its caps are concave, one starting at an inner corner; a side is split
  // by a point on its edge, so that its first three corners are in line.
  FileMesh m;
  for (int z : {0, 1000})
    for (int i = 0; i < 10; ++i) {
      // Even points are the tips at 3000 and odd ones the inner corners at 1000. Points 0 to 9
      // form the bottom ring and 10 to 19 the top one.
      const double r = i % 2 ? 1000 : 3000, a = 2 * M_PI * i / 10;
      m.points.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a)), double(z)});
    }
  std::vector<std::uint32_t> bottom, top;
  for (std::uint32_t i = 0; i < 10; ++i) {
    // Runs 0, 9, 8 down to 1, so the bottom faces downwards. The top runs 11, 12 up to 19 and then
    // 10, and so begins at an inner corner.
    bottom.push_back((10 - i) % 10);
    top.push_back(10 + (i + 1) % 10);
  }
  m.points.push_back({3000, 0, 500});  // on the edge from point 0 up to point 10
  // Both sides next to the split edge name point 20, which keeps the surface closed. The first of
  // them starts 10, 20, 0, three points in line.
  m.faces = {bottom, top, {10, 20, 0, 1, 11}, {9, 0, 20, 10, 19}};
  // The other eight sides; the two that meet at the edge from 0 to 10 are listed above.
  for (std::uint32_t i = 1; i < 9; ++i) m.faces.push_back({i, i + 1, i + 11, i + 10});
  ASSERT_EQ(ImportMeshFile(Write("star.obj", Obj(m))), 1);
  EXPECT_TRUE(PolygonsTurnAsTheirFirstCorners());
}

TEST_F(MeshFileTest, FacesAreWeldedAndKeptWithinThePolygonLimit) {
  // A 200-sided prism: its caps are above the limit, a side face has a repeated point and
  // one face folds onto an edge.
  FileMesh m;
  const int n = 200;
  for (int z : {0, 1000})
    for (int i = 0; i < n; ++i)
      m.points.push_back({std::round(4000 * std::cos(2 * M_PI * i / n)), std::round(4000 * std::sin(2 * M_PI * i / n)), double(z)});
  std::vector<std::uint32_t> bottom, top;
  for (int i = 0; i < n; ++i) {
    bottom.push_back(static_cast<std::uint32_t>(n - 1 - i));
    top.push_back(static_cast<std::uint32_t>(n + i));
    std::uint32_t a = static_cast<std::uint32_t>(i), b = static_cast<std::uint32_t>((i + 1) % n);
    // The second corner appears twice, so five entries must come out as four. The modulo joins the
    // last side to the first point again.
    m.faces.push_back({a, b, b, b + n, a + n});
  }
  m.faces.push_back(bottom);
  m.faces.push_back(top);
  // Two different points only, so no area is left and the face has to be dropped.
  m.faces.push_back({0, 1, 0});
  ASSERT_EQ(ImportMeshFile(Write("prism.obj", Obj(m))), 1);
  int list = ObjectList(LastItemId());
  std::uint32_t longest = 0, capVertices = 0, pieces = 0;
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    std::uint32_t count = PolygonVertexCount(ListId(list, 0, i));
    longest = std::max(longest, count);
    // Sides have four corners once the repeated one is gone, so anything longer is a piece of a
    // cap.
    if (count > 4) capVertices += count, ++pieces;
  }
  EXPECT_EQ(PointCount(), 2u * n);
  EXPECT_LE(longest, 140u);
  EXPECT_EQ(pieces, 4u) << "each cap in two pieces";
  // 200 sides and four cap pieces make 204.
  EXPECT_EQ(ListCount(list), n + 4u) << "the folded face is gone";
  // Cutting a cap of 200 corners puts both ends of the cut into both pieces, 202 in all, so the
  // two caps give 404.
  EXPECT_EQ(capVertices, 2u * (n + 2)) << "the pieces share their cut";
}

}  // namespace
}  // namespace volmar
