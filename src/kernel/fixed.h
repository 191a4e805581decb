// Integer number conventions, the sine and square-root tables, and the small vector library.
// Unit scale: 10000 = 1.0; percent scale: 100 = 1.0; every division truncates toward zero.
#pragma once

#include <cstdint>

namespace volmar {

constexpr std::int32_t kUnit = 10000;
constexpr std::int32_t kPercent = 100;

struct Vec3 {
  std::int16_t x = 0, y = 0, z = 0;
  std::int16_t& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  std::int16_t operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct LongVec3 {
  std::int32_t x = 0, y = 0, z = 0;
  std::int32_t& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  std::int32_t operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  friend bool operator==(const LongVec3&, const LongVec3&) = default;
};

// The low 16 bits of a wider value, as the 16-bit machine stored it.
constexpr std::int16_t Cut16(std::int64_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }
// A wider value held at the nearest end of the signed 16-bit range.
constexpr std::int16_t Clamp16(std::int64_t v) {
  return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}
// The low 32 bits of a wider value (32-bit wrap-around of products and sums).
constexpr std::int32_t Cut32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xFFFFFFFF)); }
// 32-bit product and sum with the machine's wrap-around instead of undefined overflow.
constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b) { return Cut32(std::int64_t{a} * b); }
constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) { return Cut32(std::int64_t{a} + b); }
// Truncating 32-bit division; a zero divisor gives 0 instead of a trap.
constexpr std::int32_t Div32(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Cut32(-std::int64_t{a});
  return a / b;
}

extern const std::int16_t kSineTable[91];
extern const std::int16_t kSqrtSeed[258];

std::int16_t Sin10k(std::int16_t degrees);
std::int16_t Cos10k(std::int16_t degrees);

std::int32_t Isqrt16(std::int16_t v);
std::int32_t Isqrt32(std::int32_t v);

std::int32_t Dot32(const Vec3& a, const Vec3& b);
std::int32_t LengthSquared32(const Vec3& a);
void Sub3(const Vec3& a, const Vec3& b, Vec3& out);

void FitTo10000(Vec3& v);
void Cross32(Vec3& a, Vec3& b, LongVec3& out);
void Cross16(const Vec3& a, const Vec3& b, Vec3& out);

void NormaliseTo1000(const LongVec3& v, Vec3& out);
void NormaliseTo10000(LongVec3& v, Vec3& out);

}  // namespace volmar
