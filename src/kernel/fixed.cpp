// Sine and square-root tables, integer square roots, dot and cross products, normalisations.
#include "kernel/fixed.h"

#include <cmath>
#include <cstdlib>

namespace volmar {

// Entry d is round(sin(d degrees) * 10000).
const std::int16_t kSineTable[91] = {
  0, 175, 349, 523, 698, 872, 1045, 1219, 1392, 1564, 1736, 1908, 2079, 2250, 2419, 2588, 2756,
  2924, 3090, 3256, 3420, 3584, 3746, 3907, 4067, 4226, 4384, 4540, 4695, 4848, 5000, 5150,
  5299, 5446, 5592, 5736, 5878, 6018, 6157, 6293, 6428, 6561, 6691, 6820, 6947, 7071, 7193,
  7314, 7431, 7547, 7660, 7771, 7880, 7986, 8090, 8192, 8290, 8387, 8480, 8572, 8660, 8746,
  8829, 8910, 8988, 9063, 9135, 9205, 9272, 9336, 9397, 9455, 9511, 9563, 9613, 9659, 9703,
  9744, 9781, 9816, 9848, 9877, 9903, 9925, 9945, 9962, 9976, 9986, 9994, 9998, 10000,
};

// Entry c is floor(sqrt(c * 2^19)) for c = 1..256; entry 0 is 1 and entry 257 saturates.
const std::int16_t kSqrtSeed[258] = {
  1, 724, 1024, 1254, 1448, 1619, 1773, 1915, 2048, 2172, 2289, 2401, 2508, 2610, 2709, 2804,
  2896, 2985, 3072, 3156, 3238, 3318, 3396, 3472, 3547, 3620, 3692, 3762, 3831, 3899, 3965,
  4031, 4096, 4159, 4222, 4283, 4344, 4404, 4463, 4521, 4579, 4636, 4692, 4748, 4802, 4857,
  4910, 4964, 5016, 5068, 5120, 5170, 5221, 5271, 5320, 5369, 5418, 5466, 5514, 5561, 5608,
  5655, 5701, 5747, 5792, 5837, 5882, 5926, 5970, 6014, 6058, 6101, 6144, 6186, 6228, 6270,
  6312, 6353, 6394, 6435, 6476, 6516, 6556, 6596, 6636, 6675, 6714, 6753, 6792, 6830, 6869,
  6907, 6945, 6982, 7020, 7057, 7094, 7131, 7168, 7204, 7240, 7276, 7312, 7348, 7384, 7419,
  7454, 7489, 7524, 7559, 7594, 7628, 7662, 7697, 7731, 7764, 7798, 7832, 7865, 7898, 7931,
  7964, 7997, 8030, 8062, 8095, 8127, 8159, 8192, 8223, 8255, 8287, 8319, 8350, 8381, 8413,
  8444, 8475, 8505, 8536, 8567, 8597, 8628, 8658, 8688, 8719, 8749, 8778, 8808, 8838, 8868,
  8897, 8927, 8956, 8985, 9014, 9043, 9072, 9101, 9130, 9158, 9187, 9216, 9244, 9272, 9300,
  9329, 9357, 9385, 9413, 9440, 9468, 9496, 9523, 9551, 9578, 9605, 9633, 9660, 9687, 9714,
  9741, 9768, 9795, 9821, 9848, 9875, 9901, 9928, 9954, 9980, 10006, 10033, 10059, 10085,
  10111, 10137, 10162, 10188, 10214, 10240, 10265, 10291, 10316, 10341, 10367, 10392, 10417,
  10442, 10467, 10492, 10517, 10542, 10567, 10592, 10617, 10641, 10666, 10690, 10715, 10739,
  10764, 10788, 10812, 10836, 10861, 10885, 10909, 10933, 10957, 10981, 11005, 11028, 11052,
  11076, 11099, 11123, 11147, 11170, 11193, 11217, 11240, 11264, 11287, 11310, 11333, 11356,
  11379, 11402, 11425, 11448, 11471, 11494, 11517, 11539, 11562, 11585, 32767,
};

namespace {
std::int32_t Abs32(std::int32_t v) { return v < 0 ? -v : v; }
}  // namespace

// Brings the angle into 0..359, adding a turn because % keeps the sign of a negative one, then
// mirrors it onto the table's 0..90. For 210 it looks up 360 - 210 = 150, mirrored to entry 30,
// and returns -5000.
std::int16_t Sin10k(std::int16_t degrees) {
  int a = degrees % 360;
  if (a < 0) a += 360;
  auto quarter = [](int q) { return kSineTable[q <= 90 ? q : 180 - q]; };
  if (a <= 180) return quarter(a);
  return static_cast<std::int16_t>(-quarter(360 - a));
}

// The sum fits 16 bits for degrees up to 32677, the range in which the shift by a quarter turn is
// exact.
std::int16_t Cos10k(std::int16_t degrees) { return Sin10k(Cut16(degrees + 90)); }

// Bisection keeping lo^2 <= v < hi^2, so the result is floor(sqrt(v)) for 0..32761.
std::int32_t Isqrt16(std::int16_t v) {
  // 182 squared is 33124, above the largest 16-bit value, so the upper bound holds from the start.
  // A negative v moves only hi, and the result is 0.
  std::int32_t lo = 0, hi = 182;
  do {
    std::int32_t mid = (lo + hi) >> 1;
    if (mid * mid > v) hi = mid; else lo = mid;
  } while (hi - lo > 1);
  return lo;
}

// floor(sqrt(v)), saturating at 32766 from 32767^2 up as the seed table's last bracket does.
// The bracketed bisection over the seed table gives the same values; a floating-point
// estimate corrected to the exact integer root is several times faster per polygon.
std::int32_t Isqrt32(std::int32_t v) {
  // 32761 is 181 squared and fits the 16-bit argument; negative values, such as a wrapped sum of
  // squares, count as 0.
  if (v <= 32761) return v < 0 ? 0 : Isqrt16(static_cast<std::int16_t>(v));
  if (v >= 32767 * 32767) return 32766;
  // The double estimate may land on either side of the root, so the two loops step it down or up
  // until r^2 <= v < (r + 1)^2.
  std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return static_cast<std::int32_t>(r);
}

// One product is at most 2^30 and fits, but three together may not, so the sums wrap: three
// components of 30000 give a squared length of -1594967296, not 2700000000.
std::int32_t Dot32(const Vec3& a, const Vec3& b) {
  return Add32(Add32(std::int32_t{a.x} * b.x, std::int32_t{a.y} * b.y), std::int32_t{a.z} * b.z);
}

std::int32_t LengthSquared32(const Vec3& a) { return Dot32(a, a); }

// The differences are worked out before out is assigned, so out may be a or b. They wrap at 16
// bits: 30000 - (-30000) becomes -5536.
void Sub3(const Vec3& a, const Vec3& b, Vec3& out) {
  out = {Cut16(a.x - b.x), Cut16(a.y - b.y), Cut16(a.z - b.z)};
}

// Shrinks all components by one ratio, so the direction stays the same but for truncation: (20000,
// -10000, 5) becomes (10000, -5000, 2). Vectors already within 10000 are left alone, not enlarged.
void FitTo10000(Vec3& v) {
  std::int32_t m = Abs32(v.x);
  if (Abs32(v.y) > m) m = Abs32(v.y);
  if (Abs32(v.z) > m) m = Abs32(v.z);
  if (m <= kUnit) return;
  for (int i = 0; i < 3; ++i) v[i] = Cut16(std::int32_t{v[i]} * kUnit / m);
}

// Scales a and b in place, so callers that still need the original vectors must pass copies. With
// components within 10000 each difference of products is at most 200000000 and fits 32 bits.
void Cross32(Vec3& a, Vec3& b, LongVec3& out) {
  FitTo10000(a);
  FitTo10000(b);
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    out[i] = std::int32_t{a[j]} * b[k] - std::int32_t{a[k]} * b[j];
  }
}

// Works on copies because Cross32 changes its arguments. The result keeps the direction but has no
// fixed length: (10000, 0, 0) and (0, 10000, 0) give z = 100000000, halved 14 times to 6103.
void Cross16(const Vec3& a, const Vec3& b, Vec3& out) {
  Vec3 fa = a, fb = b;
  LongVec3 w;
  Cross32(fa, fb, w);
  std::int32_t m = Abs32(w.x);
  if (Abs32(w.y) > m) m = Abs32(w.y);
  if (Abs32(w.z) > m) m = Abs32(w.z);
  int n = 0;
  while (m > kUnit) {
    m >>= 1;
    ++n;
  }
  // Every component is halved equally often to keep the proportions. Division truncates toward
  // zero for both signs, whereas a right shift would take -3 to -2.
  for (int t = 0; t < n; ++t) {
    for (int i = 0; i < 3; ++i) w[i] /= 2;
  }
  for (int i = 0; i < 3; ++i) out[i] = Cut16(w[i]);
}

// Gives length 1000, truncated: (3, 4, 0) has length 5 and becomes (600, 800, 0). The length is
// exact to the integer while the sum of squares stays below 32767^2, where Isqrt32 saturates;
// components up to 18000 keep to that.
void NormaliseTo1000(const LongVec3& v, Vec3& out) {
  std::int32_t sum = Add32(Add32(Mul32(v.x, v.x), Mul32(v.y, v.y)), Mul32(v.z, v.z));
  std::int32_t len = Isqrt32(sum);
  // A zero length would be a division by zero, so the result is the zero vector.
  if (len == 0) {
    out = {};
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = Cut16(Mul32(v[i], 1000) / len);
}

// Halves v in place, so the caller's vector may come back smaller.
void NormaliseTo10000(LongVec3& v, Vec3& out) {
  // Three squares of 18000 sum to 972000000, which neither overflows 32 bits nor reaches the
  // saturation of Isqrt32. Halving drops small parts: (36000, 0, 3) becomes (18000, 0, 1) and
  // yields (10000, 0, 0).
  while (Abs32(v.x) > 18000 || Abs32(v.y) > 18000 || Abs32(v.z) > 18000) {
    for (int i = 0; i < 3; ++i) v[i] /= 2;
  }
  std::int32_t len = Isqrt32(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len == 0) {
    out = {};
    return;
  }
  // The floored length is never below the largest component's magnitude, so each result lies
  // within -10000..10000.
  for (int i = 0; i < 3; ++i) out[i] = Cut16(v[i] * kUnit / len);
}

}  // namespace volmar
