// Transform constructors, composition and application, in exact 32-bit integer arithmetic.
#include "kernel/transform.h"

#include "kernel/bytes.h"

namespace volmar {

// Builds placement records, chains them and applies them to points. A record maps p to (M p + t) *
// 100 / s, with M in rows at 10000 = 1, so the scale word divides the translation too. The
// constructors start from the identity and fill in their own words; the two about-a-point builders
// chain them through Compose. Results are built in a local before being assigned, so Compose and
// ApplyTransform may write over their inputs.
void SetIdentity(Transform& t) { t = Transform{}; }

bool IsIdentity(const Transform& t) { return t == Transform{}; }

// The layout is nine matrix words at byte 0, three translation words at 18 and the scale word at
// 24; StoreTransform must match it.
void LoadTransform(Transform& t, const std::uint8_t* a) {
  for (int i = 0; i < 9; ++i) t.m[i] = GetLE16(a + 2 * i);
  for (int i = 0; i < 3; ++i) t.t[i] = GetLE16(a + 18 + 2 * i);
  t.s = GetLE16(a + 24);
}

void StoreTransform(const Transform& t, std::uint8_t* a) {
  for (int i = 0; i < 9; ++i) PutLE16(a + 2 * i, t.m[i]);
  for (int i = 0; i < 3; ++i) PutLE16(a + 18 + 2 * i, t.t[i]);
  PutLE16(a + 24, t.s);
}

// A positive angle about axis 2 takes (10, 0, 0) at 90 degrees to (0, -10, 0). An axis outside
// 0..2 leaves the identity.
void RotationAbout(Transform& out, std::int16_t degrees, int axis) {
  SetIdentity(out);
  std::int16_t c = Cos10k(degrees), s = Sin10k(degrees);
  std::int16_t ns = Cut16(-s);
  switch (axis) {
    case 0: out.m[4] = c; out.m[8] = c; out.m[5] = s; out.m[7] = ns; break;
    case 1: out.m[0] = c; out.m[8] = c; out.m[6] = s; out.m[2] = ns; break;
    case 2: out.m[4] = c; out.m[0] = c; out.m[1] = s; out.m[3] = ns; break;
    default: break;
  }
}

void Translation(Transform& out, std::int16_t x, std::int16_t y, std::int16_t z) {
  SetIdentity(out);
  out.t[0] = x;
  out.t[1] = y;
  out.t[2] = z;
}

// The largest factor goes into the dividing scale word and the matrix holds the ratios to it, so
// no entry exceeds 10000. Factors 200, 100, 100 give a diagonal of 10000, 5000, 5000 and s = 50.
void Scaling(Transform& out, std::int16_t px, std::int16_t py, std::int16_t pz) {
  SetIdentity(out);
  std::int32_t d = px;
  if (py > d) d = py;
  if (pz > d) d = pz;
  if (d <= 0) return;  // factors below 1 are refused by the callers; keep the identity
  out.m[0] = Cut16(std::int32_t{px} * kUnit / d);
  out.m[4] = Cut16(std::int32_t{py} * kUnit / d);
  out.m[8] = Cut16(std::int32_t{pz} * kUnit / d);
  out.s = Cut16(static_cast<std::int16_t>(kUnit / d));
}

void Compose(Transform a, Transform b, Transform& out) {
  Transform r;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      std::int32_t sum = Add32(Add32(std::int32_t{b.m[j * 3]} * a.m[i], std::int32_t{b.m[j * 3 + 1]} * a.m[3 + i]),
                               std::int32_t{b.m[j * 3 + 2]} * a.m[6 + i]);
      r.m[j * 3 + i] = Cut16(sum / kUnit);
    }
    std::int32_t sum = Add32(Add32(std::int32_t{b.m[j * 3]} * a.t[0], std::int32_t{b.m[j * 3 + 1]} * a.t[1]),
                             std::int32_t{b.m[j * 3 + 2]} * a.t[2]);
    // a's scale word has not yet divided when b's translation joins, so that translation is
    // multiplied by a.s / 100 first.
    sum = Add32(sum, Mul32(std::int32_t{b.t[j]} * a.s, 100));
    r.t[j] = Cut16(sum / kUnit);
  }
  r.s = Cut16(std::int32_t{a.s} * b.s / 100);
  out = r;
}

void ApplyTransform(const Vec3& p, const Transform& t, Vec3& out) {
  Vec3 r;
  for (int i = 0; i < 3; ++i) {
    std::int32_t sum = Add32(Add32(std::int32_t{t.m[i * 3]} * p.x, std::int32_t{t.m[i * 3 + 1]} * p.y),
                             std::int32_t{t.m[i * 3 + 2]} * p.z);
    // Both terms are brought to 100 times a unit before s divides: p = 10, t = 3 and s = 50 give
    // 1300 / 50 = 26.
    sum = Add32(sum / 100, 100 * std::int32_t{t.t[i]});
    r[i] = Cut16(Div32(sum, t.s));
  }
  out = r;
}

void RotationAboutPoint(Transform& out, std::int16_t ax, std::int16_t ay, std::int16_t az,
                        std::int16_t cx, std::int16_t cy, std::int16_t cz) {
  Transform q, step;
  Translation(q, Cut16(-cx), Cut16(-cy), Cut16(-cz));
  const std::int16_t angles[3] = {ax, ay, az};
  // Rotations do not commute, so the order x, y, z is part of the result. Skipping a zero angle
  // only saves composing an identity.
  for (int axis = 0; axis < 3; ++axis) {
    if (angles[axis] == 0) continue;
    RotationAbout(step, angles[axis], axis);
    Compose(q, step, q);
  }
  Translation(step, cx, cy, cz);
  Compose(q, step, out);
}

// Moves the centre to the origin, scales and moves back: with centre 10 and 200 percent, 15 goes
// to 20.
void ScalingAboutPoint(Transform& out, std::int16_t px, std::int16_t py, std::int16_t pz,
                       std::int16_t cx, std::int16_t cy, std::int16_t cz) {
  Transform to, scale, back, tmp;
  Translation(to, Cut16(-cx), Cut16(-cy), Cut16(-cz));
  Scaling(scale, px, py, pz);
  Translation(back, cx, cy, cz);
  Compose(to, scale, tmp);
  Compose(tmp, back, out);
}

}  // namespace volmar
