// Merging against CGAL's corefinement: the same two solids, triangulated for CGAL, merged by
// both in the same run. Each row gives our time (the benchmark's time), CGAL's time and the
// ratio ours / CGAL's.
#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Surface_mesh.h>

#include <chrono>
#include <map>
#include <tuple>
#include <vector>

#include "kernel/transform.h"
#include "modelling/merge.h"
#include "platform/memory.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/recording_services.h"

namespace volmar {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

enum Shape { kCubeShape, kSphere3, kSphere4 };
struct Solid {
  Shape shape;
  std::int16_t x, y, z;
};
enum Operation { kUnion, kIntersection, kSubtraction };
struct Case {
  const char* name;
  Solid a, b;
  Operation op;
};

const Case kCases[] = {
    {"CubeUnionCubeMoved", {kCubeShape, 0, 0, 0}, {kCubeShape, 1000, 0, 0}, kUnion},
    {"CubeIntersectionSphere3", {kCubeShape, 0, 0, 0}, {kSphere3, 0, 0, 0}, kIntersection},
    {"Sphere4LessCubeMoved", {kSphere4, 0, 0, 0}, {kCubeShape, 1500, 1500, 1500}, kSubtraction},
    {"Sphere4UnionSphere4Moved", {kSphere4, 0, 0, 0}, {kSphere4, 2000, 0, 0}, kUnion},
};

int MakeSolid(const Solid& s) {
  if (s.shape == kCubeShape) CreateCube();
  else CreateSphere(s.shape == kSphere3 ? 3 : 4);
  int b = LastItemId();
  Transform t;
  Translation(t, s.x, s.y, s.z);
  SetRecordTransform(ObjectRecordA(b), t);
  RefreshRecordCentres(b);
  return b;
}

// The object's polygons, placed and fanned into triangles, with its corners welded.
Mesh TriangulatedMesh(int objectId) {
  Mesh mesh;
  std::map<std::tuple<int, int, int>, Mesh::Vertex_index> corners;
  Transform t;
  Compose(RecordTransform(ObjectRecordA(objectId)), RecordTransform(objectId), t);
  int list = ObjectList(objectId);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int p = ListId(list, 0, i);
    std::vector<Mesh::Vertex_index> face;
    for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v) {
      Vec3 q;
      ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v))), t, q);
      auto [it, added] = corners.try_emplace({q.x, q.y, q.z});
      if (added) it->second = mesh.add_vertex(Kernel::Point_3(q.x, q.y, q.z));
      face.push_back(it->second);
    }
    // Our faces turn clockwise seen from outside: CGAL wants them the other way.
    for (std::size_t k = 1; k + 1 < face.size(); ++k) mesh.add_face(face[0], face[k + 1], face[k]);
  }
  return mesh;
}

// Also the recorded status texts: kept from run to run, the record would grow without end and
// its copying be timed with the merge.
void FreshStore() {
  DestroyStore();
  ResetMemory();
  CreateStore();
  ResetRecordedServices();
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_Merge(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  const int roleA = c.op == kIntersection ? kRoleAntiMatter : kRoleMatter;
  const int roleB = c.op == kUnion ? kRoleMatter : kRoleAntiMatter;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    FreshStore();
    int a = MakeSolid(c.a), b = MakeSolid(c.b);
    Mesh ma = TriangulatedMesh(a), mb = TriangulatedMesh(b), out;
    int result = -1;
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MergeObjects(a, roleA, b, roleB, false, "Merging", result));
    auto middle = std::chrono::steady_clock::now();
    bool ok = c.op == kUnion          ? PMP::corefine_and_compute_union(ma, mb, out)
              : c.op == kIntersection ? PMP::corefine_and_compute_intersection(ma, mb, out)
                                      : PMP::corefine_and_compute_difference(ma, mb, out);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    ours += Seconds(middle - start);
    theirs += Seconds(end - middle);
    state.SetIterationTime(Seconds(middle - start));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["volmar_ms"] = 1000 * ours / n;
  state.counters["cgal_ms"] = 1000 * theirs / n;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_Merge)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volmar
