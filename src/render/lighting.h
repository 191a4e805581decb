// The scene's lighting (ambient light and up to eight direct sources, the nine presets of
// the Light menu), the shade of a polygon and the colour a shade is painted in.
#pragma once

#include <cstdint>

#include "kernel/fixed.h"

namespace volmar {

constexpr int kMaxLightSources = 8;

// Directions point toward the light in view space (x down, y right, z away from the
// viewer), as unit vectors x1000; they stay fixed to the viewer.
struct LightSource {
  std::int16_t dx = 0, dy = 0, dz = 0;
  std::int16_t intensity = 0;  // 1000 = full strength, 0 = off
  std::int16_t focus = 0;      // 0 = diffuse; 1..15 = a highlight sharpened up to the gloss
  friend bool operator==(const LightSource&, const LightSource&) = default;
};

// Saved with a scene as 42 words: ambient, count and all eight sources.
struct LightTable {
  std::int16_t ambient = 0;
  std::int16_t count = 0;  // sources 0 .. count - 1 are lit
  LightSource sources[kMaxLightSources];
  friend bool operator==(const LightTable&, const LightTable&) = default;
};
LightTable& Lights();

// The Light menu's presets, numbered as their commands.
enum LightPresetId : int {
  kLightNormal = 403,
  kLightTwilight = 404,
  kLightSingleSource = 405,
  kLightOverhead = 406,
  kLightFlat = 407,
  kLightSilhouette = 408,
  kLightOpposing = 409,
  kLightWireFrame = 410,
  kLightAmbientOnly = 411,
};
constexpr int kFirstLightPreset = kLightNormal;
constexpr int kLastLightPreset = kLightAmbientOnly;
constexpr int kLightPresetCount = kLastLightPreset - kFirstLightPreset + 1;
constexpr int kMaxPresetSources = 4;
constexpr int kThinFrameCommand = 608;

struct LightPreset {
  int menuId = 0;
  const char* name = "";
  std::int16_t ambient = 0;
  std::int16_t count = 0;
  LightSource sources[kMaxPresetSources];
};
// Null for a number that is no preset.
const LightPreset* FindLightPreset(int menuId);
// Where unused slots point (with intensity 0 and focus 0).
LightSource DefaultLightSlot(int slot);

// Loads a preset into the light table only; false for a number that is no preset.
bool LoadLightPreset(int menuId);
// Normal: the lighting of start-up and of a new scene.
void ResetLighting();

// The Light menu command: the preset's item becomes the only one checked.
void ApplyLightPreset(int menuId);
// After the light dialog or a light file no preset is checked.
void UncheckLightPresets();

// (max + min) / 2 of the three colour bytes: 0..255.
std::int32_t Lightness(std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::int32_t PolygonLightness(int polygonId);

// The shade 0..1000 of a facing polygon with unit normal x1000, gloss 0..15 and lightness.
std::int32_t ComputeShade(const LightTable& lights, const Vec3& normal, int gloss, std::int32_t lightness);
// Writes -1 (faces away) or the shade into the polygon's key and returns it; the polygon's
// points must be in view space.
std::int16_t ShadePolygon(int polygonId);

struct PaintColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const PaintColour&, const PaintColour&) = default;
};
// Keeps hue and saturation of (r, g, b) and lets the lightness follow the shade: 0 black,
// 1000 white.
PaintColour ShadeToColour(std::int32_t shade, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace volmar
