// Primitive builders: exact points, vertex orders and the octahedron subdivision of spheres.
#include "store/primitives.h"

#include <cstdint>
#include <vector>

#include "kernel/fixed.h"
#include "resources/strings.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"
#include "services/program_services.h"

namespace volmar {
namespace {

void Status(const char* text) { Services().showStatus(kStatusLine, text); }

// One object under construction. The reservation made first covers every append, but a
// point append keeps a little more slack than the reservation counts, so every result is
// still checked and a failure takes back all that was built.
struct Builder {
  std::uint16_t firstPoint = PointCount();
  int firstPolygon = LastItemId() + 1;
  bool failed = false;

  void Check(int result) { failed = failed || result != 0; }

  std::int16_t Point(const Vec3& p) {
    Check(AppendPoint(p));
    return Cut16(PointCount() - 1);
  }
  // Cube and wedge points are stored with x and y swapped: (x, y, z) becomes (y, -x, z).
  void PointSwapped(std::int16_t x, std::int16_t y, std::int16_t z) { Point({y, Cut16(-x), z}); }

  void Polygon(std::initializer_list<int> offsets) {
    std::vector<std::int16_t> v;
    for (int o : offsets) v.push_back(Cut16(firstPoint + o));
    Check(AppendPolygon(v.data(), static_cast<std::uint32_t>(2 * v.size())));
  }

  int Finish(const char* title) { return FinishObject(firstPoint, firstPolygon, title, failed); }
};

// Scales a point onto the sphere of radius 3000.
Vec3 OnSphere(const Vec3& p) {
  LongVec3 v{p.x, p.y, p.z};
  Vec3 unit;
  NormaliseTo10000(v, unit);
  return {Cut16(unit.x * 3000 / 10000), Cut16(unit.y * 3000 / 10000), Cut16(unit.z * 3000 / 10000)};
}

// The points one subdivision pass may find again, by value: the last point from before the
// pass and every point the pass appends. Each keeps the first index it was seen at, which is
// the index a search through the points from that last one on would find first.
class PassPoints {
 public:
  PassPoints(std::uint16_t search, std::size_t triangles) {
    // Each triangle adds at most three points.
    std::size_t size = 16;
    while (size < 2 * (3 * triangles + 1)) size *= 2;
    slots_.assign(size, Slot{});
    FindOrAdd(GetModelPoint(search), [search] { return static_cast<std::int16_t>(search); });
  }

  // The index of an equal point, or of a newly appended one.
  std::int16_t FindOrAddPoint(Builder& build, const Vec3& p) {
    return FindOrAdd(p, [&] { return build.Point(p); });
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  struct Slot {
    std::uint64_t key = kEmpty;
    std::int16_t index = 0;
  };

  // Open addressing in a table kept at most half full, so every probe ends at an empty slot.
  template <typename Add>
  std::int16_t FindOrAdd(const Vec3& p, Add add) {
    std::uint64_t key = std::uint64_t{static_cast<std::uint16_t>(p.x)} |
                        std::uint64_t{static_cast<std::uint16_t>(p.y)} << 16 |
                        std::uint64_t{static_cast<std::uint16_t>(p.z)} << 32;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.key == key) return slot.index;
      if (slot.key == kEmpty) {
        slot = {key, add()};
        return slot.index;
      }
    }
  }
  std::vector<Slot> slots_;
};

Vec3 Midpoint(std::int16_t a, std::int16_t b) {
  Vec3 pa = GetModelPoint(static_cast<std::uint16_t>(a)), pb = GetModelPoint(static_cast<std::uint16_t>(b)), m;
  for (int i = 0; i < 3; ++i) m[i] = static_cast<std::int16_t>(Cut16(pa[i] + pb[i]) >> 1);
  return OnSphere(m);
}

void SubdivideTriangle(Builder& build, int polygon, PassPoints& points) {
  std::int16_t v0 = PolygonVertex(polygon, 0), v1 = PolygonVertex(polygon, 1), v2 = PolygonVertex(polygon, 2);
  std::int16_t m01 = points.FindOrAddPoint(build, Midpoint(v0, v1));
  std::int16_t m12 = points.FindOrAddPoint(build, Midpoint(v2, v1));
  std::int16_t m02 = points.FindOrAddPoint(build, Midpoint(v0, v2));
  const std::int16_t triangles[3][3] = {{m02, m12, v2}, {m01, m12, m02}, {m01, v1, m12}};
  for (const auto& t : triangles) build.Check(AppendPolygon(t, 6));
  SetItemWord(polygon, 1, m01);
  SetItemWord(polygon, 2, m02);
}

}  // namespace

int FinishObject(std::uint16_t firstPoint, int firstPolygon, const char* title, bool failed) {
  auto rollBack = [&] {
    SetPointCount(firstPoint);
    TruncateItems(firstPolygon);
    return kOutOfStoreMemory;
  };
  auto check = [&](int result) { failed = failed || result != 0; };
  int lastPolygon = LastItemId();
  std::uint32_t bytes = static_cast<std::uint32_t>(2 * (lastPolygon - firstPolygon + 1));
  MemHandle buffer = failed ? 0 : AllocBlock(bytes);
  if (buffer) {
    std::int16_t* ids = reinterpret_cast<std::int16_t*>(LockBlock(buffer));
    for (int id = firstPolygon; id <= lastPolygon; ++id) ids[id - firstPolygon] = static_cast<std::int16_t>(id);
    check(AppendText(title));
    check(AppendList(ids, bytes, kPolygonList, static_cast<std::int16_t>(firstPoint), Cut16(PointCount() - 1)));
    UnlockBlock(buffer);
    FreeBlock(buffer);
  }
  if (!buffer || failed) return rollBack();
  SortPolygonOrders(LastItemId());
  check(AppendObjectRecord());
  check(AppendObjectRecord());
  int recordB = LastItemId();
  check(failed ? kOutOfStoreMemory : AddToScene(recordB));
  if (failed) return rollBack();
  UpdateCentres(recordB);
  return 0;
}

int CreateCube() {
  if (ReserveSpace(302, 48) != 0) return kOutOfStoreMemory;
  Builder build;
  for (int x = -1; x <= 1; x += 2)
    for (int y = -1; y <= 1; y += 2)
      for (int z = -1; z <= 1; z += 2) build.PointSwapped(Cut16(2000 * x), Cut16(2000 * y), Cut16(2000 * z));
  build.Polygon({2, 3, 1, 0});
  build.Polygon({1, 5, 4, 0});
  build.Polygon({4, 6, 2, 0});
  build.Polygon({4, 5, 7, 6});
  build.Polygon({6, 7, 3, 2});
  build.Polygon({3, 7, 5, 1});
  return build.Finish(StringText(kStrPrimitiveCube));
}

int CreateWedge() {
  if (ReserveSpace(272, 36) != 0) return kOutOfStoreMemory;
  Builder build;
  for (int z = -1; z <= 1; z += 2)
    for (int x = -1; x <= 1; x += 2) build.PointSwapped(Cut16(2000 * x), -2000, Cut16(2000 * z));
  build.PointSwapped(1333, 2666, 0);
  build.PointSwapped(-1333, 2666, 0);
  build.Polygon({2, 3, 1, 0});
  build.Polygon({4, 1, 3});
  build.Polygon({4, 5, 0, 1});
  build.Polygon({5, 2, 0});
  build.Polygon({5, 4, 3, 2});
  return build.Finish(StringText(kStrPrimitiveWedge));
}

int CreateSphere(int level) {
  if (level < 1 || level > 4) return kOutOfStoreMemory;
  Status(StringText(kStrCreatingSphere));
  std::uint32_t n = 1u << (2 * (level + 1));
  int result = kOutOfStoreMemory;
  if (ReserveSpace(48 * n + 1000, 6 * n + 12) == 0) {
    Builder build;
    for (int x = -1; x <= 1; x += 2)
      for (int y = -1; y <= 1; y += 2) build.Point(OnSphere({Cut16(3000 * x), Cut16(3000 * y), 0}));
    build.Point({0, 0, -3000});
    build.Point({0, 0, 3000});
    const int octahedron[8][3] = {{3, 5, 1}, {1, 5, 0}, {0, 5, 2}, {2, 5, 3}, {3, 4, 2}, {2, 4, 0}, {1, 4, 3}, {0, 4, 1}};
    for (const auto& t : octahedron) build.Polygon({t[0], t[1], t[2]});
    for (int pass = 0; pass < level && !build.failed; ++pass) {
      int last = LastItemId();
      PassPoints points(static_cast<std::uint16_t>(PointCount() - 1), static_cast<std::size_t>(last - build.firstPolygon + 1));
      for (int polygon = build.firstPolygon; polygon <= last; ++polygon) SubdivideTriangle(build, polygon, points);
    }
    result = build.Finish(StringText(kStrPrimitiveSphere));
  }
  Status("");
  return result;
}

}  // namespace volmar
