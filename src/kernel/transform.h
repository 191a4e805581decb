// The 13-word placement record: a 3x3 matrix at unit scale, a translation and a percent
// scale word that divides. Compose(A, B) applies A first, then B.
#pragma once

#include <cstdint>

#include "kernel/fixed.h"

namespace volmar {

struct Transform {
  std::int16_t m[9] = {10000, 0, 0, 0, 10000, 0, 0, 0, 10000};
  std::int16_t t[3] = {0, 0, 0};
  std::int16_t s = 100;
  friend bool operator==(const Transform&, const Transform&) = default;
};

constexpr int kTransformWords = 13;
constexpr int kTransformBytes = 26;

void SetIdentity(Transform& t);
bool IsIdentity(const Transform& t);
// Copies the 13 words in and out of store memory (little-endian words, as in the store).
void LoadTransform(Transform& t, const std::uint8_t* address);
void StoreTransform(const Transform& t, std::uint8_t* address);

void RotationAbout(Transform& out, std::int16_t degrees, int axis);
void Translation(Transform& out, std::int16_t x, std::int16_t y, std::int16_t z);
void Scaling(Transform& out, std::int16_t px, std::int16_t py, std::int16_t pz);
void Compose(Transform a, Transform b, Transform& out);
void ApplyTransform(const Vec3& p, const Transform& t, Vec3& out);
void RotationAboutPoint(Transform& out, std::int16_t ax, std::int16_t ay, std::int16_t az,
                        std::int16_t cx, std::int16_t cy, std::int16_t cz);
void ScalingAboutPoint(Transform& out, std::int16_t px, std::int16_t py, std::int16_t pz,
                       std::int16_t cx, std::int16_t cy, std::int16_t cz);

}  // namespace volmar
