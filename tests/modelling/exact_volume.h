// Reference volumes of boolean operations, computed apart from the merge: both solids are cut
// into tetrahedra from a centre that sees every face from inside, and each pair of
// tetrahedra is intersected by clipping one with the other's four planes (in double
// precision, far finer than any rounding to model units).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "merge_fixture.h"

namespace volmar {

using P3 = std::array<double, 3>;
using Polyhedron = std::vector<std::vector<P3>>;  // faces turned outward

inline P3 Minus(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline P3 CrossP(const P3& a, const P3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double DotP(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline double PolyhedronVolume(const Polyhedron& faces) {
  double v = 0;
  for (const auto& f : faces)
    for (std::size_t i = 1; i + 1 < f.size(); ++i) v += DotP(f[0], CrossP(f[i], f[i + 1]));
  return v / 6;
}

// Keeps the part of a convex polyhedron where n . x <= d. Corners within a hair of the plane
// count as on it; a polyhedron on one side of the plane is kept whole or dropped whole.
inline Polyhedron Clip(const Polyhedron& in, const P3& n, double d) {
  const double eps = 1e-6 * std::sqrt(DotP(n, n));
  bool anyInside = false, anyOutside = false;
  for (const auto& f : in)
    for (const P3& p : f) {
      anyInside |= DotP(n, p) - d < -eps;
      anyOutside |= DotP(n, p) - d > eps;
    }
  if (!anyOutside) return in;
  if (!anyInside) return {};
  Polyhedron out;
  std::vector<P3> cap;
  auto addToCap = [&cap](const P3& x) {
    for (const P3& c : cap)
      if (std::abs(c[0] - x[0]) + std::abs(c[1] - x[1]) + std::abs(c[2] - x[2]) < 1e-7) return;
    cap.push_back(x);
  };
  for (const auto& f : in) {
    std::vector<P3> kept;
    for (std::size_t i = 0; i < f.size(); ++i) {
      const P3 &a = f[i], &b = f[(i + 1) % f.size()];
      double da = DotP(n, a) - d, db = DotP(n, b) - d;
      if (da <= eps) kept.push_back(a);
      if (std::abs(da) <= eps) addToCap(a);
      if ((da < -eps && db > eps) || (da > eps && db < -eps)) {
        double t = da / (da - db);
        P3 x = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
        kept.push_back(x);
        addToCap(x);
      }
    }
    if (kept.size() >= 3) out.push_back(kept);
  }
  if (cap.size() >= 3) {
    P3 c = {0, 0, 0};
    for (const P3& p : cap)
      for (int k = 0; k < 3; ++k) c[k] += p[k] / double(cap.size());
    P3 e1 = Minus(cap[0], c);
    P3 e2 = CrossP(n, e1);
    std::sort(cap.begin(), cap.end(), [&](const P3& a, const P3& b) {
      return std::atan2(DotP(Minus(a, c), e2), DotP(Minus(a, c), e1)) <
             std::atan2(DotP(Minus(b, c), e2), DotP(Minus(b, c), e1));
    });
    out.push_back(cap);
  }
  return out;
}

struct Tetrahedron {
  P3 corner[4];
  P3 lo, hi;
};

// The cone of every face (fanned into triangles) from the centre.
inline std::vector<Tetrahedron> StarOf(const std::vector<Face>& faces, const P3& centre) {
  std::vector<Tetrahedron> tets;
  for (const Face& f : faces) {
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
      Tetrahedron t;
      t.corner[0] = centre;
      const Vec3* v[3] = {&f[0], &f[i], &f[i + 1]};
      for (int k = 0; k < 3; ++k) t.corner[k + 1] = {double(v[k]->x), double(v[k]->y), double(v[k]->z)};
      t.lo = t.hi = centre;
      for (const P3& p : t.corner)
        for (int k = 0; k < 3; ++k) {
          t.lo[k] = std::min(t.lo[k], p[k]);
          t.hi[k] = std::max(t.hi[k], p[k]);
        }
      tets.push_back(t);
    }
  }
  return tets;
}

// Signed: a cone of a face turned away from the centre counts negative, so that any closed
// surface whose faces all see the centre from inside adds up right.
inline Polyhedron TetFaces(const Tetrahedron& t, double& sign) {
  P3 n = CrossP(Minus(t.corner[2], t.corner[1]), Minus(t.corner[3], t.corner[1]));
  sign = DotP(n, Minus(t.corner[1], t.corner[0])) > 0 ? 1 : -1;
  const P3 &c = t.corner[0], &a = t.corner[1];
  const P3 &b = sign > 0 ? t.corner[2] : t.corner[3], &d = sign > 0 ? t.corner[3] : t.corner[2];
  return {{a, b, d}, {c, b, a}, {c, d, b}, {c, a, d}};
}

// Whether every corner of the tetrahedron lies beyond one face of the polyhedron (by more
// than a hair): then the two do not meet.
inline bool Separated(const Polyhedron& faces, const Tetrahedron& t) {
  for (const auto& f : faces) {
    P3 n = CrossP(Minus(f[1], f[0]), Minus(f[2], f[0]));
    const double d = DotP(n, f[0]), eps = 1e-6 * std::sqrt(DotP(n, n));
    bool allBeyond = true;
    for (const P3& p : t.corner) allBeyond = allBeyond && DotP(n, p) - d > eps;
    if (allBeyond) return true;
  }
  return false;
}

// The volume both closed surfaces enclose.
inline double CommonVolume(const std::vector<Face>& x, const P3& cx, const std::vector<Face>& y, const P3& cy) {
  std::vector<Tetrahedron> tx = StarOf(x, cx), ty = StarOf(y, cy);
  std::vector<Polyhedron> fy(ty.size());
  std::vector<double> sy(ty.size());
  for (std::size_t j = 0; j < ty.size(); ++j) fy[j] = TetFaces(ty[j], sy[j]);
  double v = 0;
  for (const Tetrahedron& a : tx) {
    double sa = 0;
    Polyhedron pa = TetFaces(a, sa);
    for (std::size_t j = 0; j < ty.size(); ++j) {
      const Tetrahedron& b = ty[j];
      bool apart = false;
      for (int k = 0; k < 3; ++k) apart |= a.hi[k] < b.lo[k] || b.hi[k] < a.lo[k];
      if (apart || Separated(pa, b) || Separated(fy[j], a)) continue;
      Polyhedron clipped = pa;
      for (const auto& f : fy[j]) {
        P3 n = CrossP(Minus(f[1], f[0]), Minus(f[2], f[0]));
        clipped = Clip(clipped, n, DotP(n, f[0]));
        if (clipped.empty()) break;
      }
      if (!clipped.empty()) v += sa * sy[j] * PolyhedronVolume(clipped);
    }
  }
  return v;
}

}  // namespace volmar
