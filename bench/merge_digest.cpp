// A development program: merges a fixed table of cube, wedge and sphere pairs by every
// operation and placement, and prints one digest line per case (result, status texts, counts
// and a hash of the store's bytes, or with --geometry a hash of the result's placed faces), so
// that two builds' outputs can be compared line by line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/transform.h"
#include "modelling/merge.h"
#include "platform/memory.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "support/recording_services.h"

namespace volmar {
namespace {

enum Shape { kCube, kSmallCube, kWedge, kSphere2, kSphere3, kSphere4 };
const char* const kShapeNames[] = {"cube", "cube1500", "wedge", "sphere2", "sphere3", "sphere4"};

struct Placement {
  std::int16_t x, y, z;
  std::int16_t degrees;  // turned about `axis` first
  int axis;
};

const Placement kPlacements[] = {
    {0, 0, 0, 0, 0},         {1000, 0, 0, 0, 0},       {1500, 1500, 1500, 0, 0}, {2000, 0, 0, 0, 0},
    {-1300, 400, -600, 0, 0}, {4000, 0, 0, 0, 0},       {700, -300, 1100, 30, 2}, {300, 200, 100, 45, 0},
};

const MergeOperation kOperations[] = {MergeOperation::kUnion, MergeOperation::kSubtract, MergeOperation::kIntersect,
                                      MergeOperation::kEmboss, MergeOperation::kCtrlEmboss};
const char* const kOperationNames[] = {"union", "subtract", "intersect", "emboss", "ctrl-emboss"};

void MakeShape(Shape shape, const Placement& at) {
  if (shape == kCube || shape == kSmallCube) CreateCube();
  else if (shape == kWedge) CreateWedge();
  else CreateSphere(shape == kSphere2 ? 2 : shape == kSphere3 ? 3 : 4);
  int b = LastItemId();
  Transform s, r, t, sr, all;
  const std::int16_t scale = shape == kSmallCube ? 75 : 100;
  Scaling(s, scale, scale, scale);
  RotationAbout(r, at.degrees, at.axis);
  Translation(t, at.x, at.y, at.z);
  Compose(s, r, sr);
  Compose(sr, t, all);
  SetRecordTransform(ObjectRecordA(b), all);
  RefreshRecordCentres(b);
}

struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(const std::string& s) { Add(reinterpret_cast<const std::uint8_t*>(s.data()), s.size() + 1); }
};

// The used bytes of the store: the directory, the item data and the points.
std::uint64_t StoreHash() {
  Hash hash;
  const StoreState& st = Store();
  hash.Add(st.itemHeapBase, kHeapHeaderBytes + kEntryBytes * ItemCount());
  const std::uint32_t data = ItemEnd(LastItemId());
  hash.Add(st.itemHeapBase + st.itemHeapCapacity - data, data);
  hash.Add(st.modelPointsBase, 2);
  hash.Add(st.modelPointsBase + kPointTableHeaderBytes, kPointBytes * std::size_t{PointCount()});
  return hash.h;
}

// The result's geometry, whatever the ids and order of its points and polygons: per object in
// scene order, the sorted faces, each as its kind byte, colour and placed corners, turned to
// start at its least corner and keeping its turning direction.
std::uint64_t GeometryHash() {
  Hash hash;
  const std::uint32_t objects = ListCount(kSceneListId);
  for (std::uint32_t o = 0; o < objects; ++o) {
    const int object = ListId(kSceneListId, 0, o);
    const int list = ObjectList(object);
    Transform t;
    Compose(RecordTransform(ObjectRecordA(object)), RecordTransform(object), t);
    std::vector<std::vector<std::int16_t>> faces;
    for (std::uint32_t i = 0; i < ListCount(list); ++i) {
      const int p = ListId(list, 0, i);
      const ItemEntry e = ReadEntry(p);
      std::vector<Vec3> corners;
      for (std::uint32_t v = 0; v < PolygonVertexCount(p); ++v) {
        Vec3 q;
        ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(p, v))), t, q);
        corners.push_back(q);
      }
      auto less = [](const Vec3& a, const Vec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
      };
      std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end(), less), corners.end());
      std::vector<std::int16_t> face = {e.kindByte, e.red, e.green, e.blue};
      for (const Vec3& c : corners) face.insert(face.end(), {c.x, c.y, c.z});
      faces.push_back(std::move(face));
    }
    std::sort(faces.begin(), faces.end());
    hash.Add("object " + std::to_string(faces.size()));
    for (const auto& f : faces) {
      hash.Add(std::to_string(f.size()));
      hash.Add(reinterpret_cast<const std::uint8_t*>(f.data()), f.size() * sizeof f[0]);
    }
  }
  return hash.h;
}

std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n') c = '|';
  return s;
}

// The case's name, as its line begins.
std::string CaseName(Shape a, Shape b, const Placement& at, int op) {
  char name[120];
  std::snprintf(name, sizeof name, "%s %s %s (%d,%d,%d r%d/%d)", kShapeNames[a], kOperationNames[op], kShapeNames[b], at.x,
                at.y, at.z, at.degrees, at.axis);
  return name;
}

void RunCase(const std::string& name, Shape a, Shape b, const Placement& at, int op, bool geometry) {
  DestroyStore();
  ResetMemory();
  CreateStore();
  FootprintState() = {};
  ResetRecordedServices();
  MakeShape(a, Placement{0, 0, 0, 0, 0});
  MakeShape(b, at);
  std::string status;
  const int r = MergeNewestPair(kOperations[op], status);
  Hash texts;
  for (const auto& t : Recorded().statusLog) {
    texts.Add(std::to_string(t.area));
    texts.Add(t.text);
  }
  const int scene = static_cast<int>(ListCount(kSceneListId));
  int polygons = 0;
  if (scene > 0) {
    int object = ListId(kSceneListId, 0, static_cast<std::uint32_t>(scene - 1));
    polygons = static_cast<int>(ListCount(ObjectList(object)));
  }
  if (geometry) {
    std::printf("%s: r=%d status=\"%s\" objects=%d polygons=%d texts=%016llx geometry=%016llx\n", name.c_str(), r,
                OneLine(status).c_str(), scene, polygons, static_cast<unsigned long long>(texts.h),
                static_cast<unsigned long long>(GeometryHash()));
    return;
  }
  std::printf("%s: r=%d status=\"%s\" objects=%d polygons=%d items=%d points=%d texts=%016llx store=%016llx\n",
              name.c_str(), r, OneLine(status).c_str(), scene, polygons, int{ItemCount()}, int{PointCount()},
              static_cast<unsigned long long>(texts.h), static_cast<unsigned long long>(StoreHash()));
}

}  // namespace
}  // namespace volmar

// `--geometry` hashes the result's geometry instead of the store's bytes (for a change that may
// reorder points or polygons); another argument keeps only the cases whose names contain it.
int main(int argc, char** argv) {
  using namespace volmar;
  bool geometry = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--geometry") geometry = true;
    else only = argv[i];
  }
  const Shape first[] = {kCube, kWedge, kSphere3, kSphere4};
  const Shape second[] = {kSmallCube, kCube, kWedge, kSphere2, kSphere3, kSphere4};
  for (Shape a : first)
    for (Shape b : second)
      for (const Placement& at : kPlacements)
        for (int op = 0; op < 5; ++op) {
          std::string name = CaseName(a, b, at, op);
          if (name.find(only) != std::string::npos) RunCase(name, a, b, at, op, geometry);
        }
  DestroyStore();
  return 0;
}
