// The facing test of a polygon in view space.
#include "render/visibility.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "render/camera.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

namespace {

// The smallest k for which v >> k (an arithmetic shift) lies within -10000 ... 10000.
int ShiftToFit(std::int32_t v) {
  int k = std::max(0, static_cast<int>(std::bit_width(static_cast<std::uint32_t>(std::abs(v)))) - 14);
  while ((v >> k) > 10000 || (v >> k) < -10000) ++k;
  return k;
}

// (p0 - p1) x (p2 - p1), halved until no component exceeds 10000: one shift by as many
// places as halving one at a time would take, so the squares of the three fit 32 bits.
LongVec3 FacingCross(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 u, v;
  Sub3(p0, p1, u);
  Sub3(p2, p1, v);
  LongVec3 n;
  Cross32(u, v, n);  // scales u and v down to 10000 first
  const int shift = std::max({ShiftToFit(n.x), ShiftToFit(n.y), ShiftToFit(n.z)});
  for (int i = 0; i < 3; ++i) n[i] >>= shift;
  return n;
}

// False when the polygon with the (unnormalised) cross product n cannot pass the facing test,
// decided without the square root: each component of the unit normal N = n x 1000 / len is
// truncated by less than 1, and len is at most |n.x| + |n.y| + |n.z|. True means "maybe".
bool MayFaceViewer(const Vec3& p1, const LongVec3& n) {
  const ViewState& vs = Views();
  if (!vs.perspective) return n.z < 0;  // N.z has the sign of n.z, or is 0
  const std::int64_t e[3] = {p1.x / 2, p1.y / 2, Add32(p1.z / 2, vs.eyeDistance)};
  const std::int64_t spread = std::llabs(e[0]) + std::llabs(e[1]) + std::llabs(e[2]);
  // Beyond this the 32-bit dot product of the full test may wrap: leave it to that test.
  if (spread * 1000 >= (std::int64_t{1} << 31)) return true;
  const std::int64_t length = std::llabs(n.x) + std::llabs(n.y) + std::llabs(n.z);
  const std::int64_t dot = e[0] * n.x + e[1] * n.y + e[2] * n.z;
  // E . N >= (1000 / len) (E . n) - spread > 0 when this holds.
  return length != 0 && 1000 * dot < spread * length;
}

}  // namespace

Vec3 FacingNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  Vec3 out;
  NormaliseTo1000(FacingCross(p0, p1, p2), out);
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
  LongVec3 n = FacingCross(p0, p1, p2);
  // Half the polygons of a frame face away: most are known to without the square root.
  if (!MayFaceViewer(p1, n)) return false;
  NormaliseTo1000(n, normal);
  if (normal == Vec3{}) return false;
  return FacesViewer(p1, normal);
}

}  // namespace volmar
