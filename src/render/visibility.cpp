// The facing test of a polygon in view space.
#include "render/visibility.h"

#include <algorithm>

#include "render/camera.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

Vec3 FacingNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 u, v;
  Sub3(p0, p1, u);
  Sub3(p2, p1, v);
  LongVec3 n;
  Cross32(u, v, n);  // scales u and v down to 10000 first
  // Halving by shifts until the squares of the three components fit 32 bits.
  auto largest = [&n] {
    std::int32_t m = 0;
    for (int i = 0; i < 3; ++i) m = std::max(m, n[i] < 0 ? -n[i] : n[i]);
    return m;
  };
  while (largest() > 10000) {
    for (int i = 0; i < 3; ++i) n[i] >>= 1;
  }
  Vec3 out;
  NormaliseTo1000(n, out);
  return out;
}

bool FacesViewer(const Vec3& p1, const Vec3& normal) {
  const ViewState& vs = Views();
  if (!vs.perspective) return normal.z < 0;
  // Half the vector from the eye at (0, 0, -2L) to p1.
  std::int32_t ex = p1.x / 2, ey = p1.y / 2, ez = Add32(p1.z / 2, vs.eyeDistance);
  std::int32_t dot = Add32(Add32(Mul32(ex, normal.x), Mul32(ey, normal.y)), Mul32(ez, normal.z));
  return dot < 0;
}

bool FacesViewer(int polygonId, Vec3& normal) {
  normal = Vec3{};
  if (PolygonVertexCount(polygonId) < 3) return false;
  Vec3 p0 = GetViewPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, 0)));
  Vec3 p1 = GetViewPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, 1)));
  Vec3 p2 = GetViewPoint(static_cast<std::uint16_t>(PolygonVertex(polygonId, 2)));
  normal = FacingNormal(p0, p1, p2);
  if (normal == Vec3{}) return false;
  return FacesViewer(p1, normal);
}

}  // namespace volmar
