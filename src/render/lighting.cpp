// The light table and its presets, the shade of a polygon under the lights, and the mapping
// of a shade and a polygon's colour to the colour that is painted.
#include "render/lighting.h"

#include <algorithm>

#include "render/visibility.h"
#include "store/heap.h"
#include "services/program_services.h"

namespace volmar {

namespace {

constexpr LightSource kDefaultSlots[kMaxLightSources] = {
    {-577, -577, -577, 0, 0}, {577, -577, -577, 0, 0}, {-577, 577, -577, 0, 0}, {577, 577, -577, 0, 0},
    {0, -1000, 0, 0, 0},      {-1000, 0, 0, 0, 0},     {1000, 0, 0, 0, 0},      {0, 0, -1000, 0, 0},
};

constexpr LightPreset kPresets[kLightPresetCount] = {
    {kLightNormal, "Normal", 0, 2, {{-577, -577, -577, 1200, 0}, {0, 0, -1000, 800, 0}}},
    {kLightTwilight, "Twilight", 0, 2, {{577, 577, -577, 1200, 0}, {0, 707, -707, 800, 0}}},
    {kLightSingleSource, "Single Source", 0, 1, {{-577, -577, -577, 1800, 0}}},
    {kLightOverhead, "Overhead", 0, 1, {{-707, 0, -707, 2000, 0}}},
    {kLightFlat, "Flat", 41, 4,
     {{-577, -577, -577, 360, 0}, {-618, 504, -602, 360, 0}, {468, 501, -727, 360, 0}, {472, -633, -649, 360, 0}}},
    {kLightSilhouette, "Silhouette", 1, 4,
     {{-472, -536, 699, 1880, 0}, {488, -521, 700, 1800, 0}, {505, 505, 700, 1870, 0}, {-486, 503, 714, 1870, 0}}},
    {kLightOpposing, "Opposing", 1, 2, {{-727, -663, -117, 1880, 0}, {517, 826, -226, 1800, 0}}},
    // Flat's four directions, bright enough to wash every light polygon out to white.
    {kLightWireFrame, "Wire Frame", 5000, 4,
     {{-577, -577, -577, 3000, 0}, {-618, 504, -602, 3000, 0}, {468, 501, -727, 3000, 0}, {472, -633, -649, 3000, 0}}},
    {kLightAmbientOnly, "Ambient Only", 1010, 0, {}},
};

LightTable TableOf(const LightPreset& p) {
  LightTable t;
  t.ambient = p.ambient;
  t.count = p.count;
  for (int i = 0; i < kMaxLightSources; ++i) t.sources[i] = i < p.count ? p.sources[i] : kDefaultSlots[i];
  return t;
}

LightTable gLights = TableOf(kPresets[0]);

// What one source adds before the intensity: the diffuse term, or for a focused source only
// its highlight, narrowed by squaring as often as focus and gloss both allow.
std::int32_t SourceTerm(const LightSource& src, const Vec3& n, int gloss) {
  std::int32_t d = Dot32(Vec3{src.dx, src.dy, src.dz}, n) / 1000;
  if (d <= 0) return 0;
  if (src.focus == 0) return d;
  // The viewer-facing component of the light's mirror reflection, x1000.
  std::int32_t s = Add32(Mul32(-d, n.z) / 500, src.dz);
  if (s < 0) s = 0;
  if (gloss == 0) return s / 4;
  for (int k = std::min<int>(src.focus, gloss); k > 0; --k) s = Mul32(s, s) / 1000;
  return s;
}

}  // namespace

LightTable& Lights() { return gLights; }

const LightPreset* FindLightPreset(int menuId) {
  if (menuId < kFirstLightPreset || menuId > kLastLightPreset) return nullptr;
  return &kPresets[menuId - kFirstLightPreset];
}

LightSource DefaultLightSlot(int slot) {
  return slot >= 0 && slot < kMaxLightSources ? kDefaultSlots[slot] : LightSource{};
}

bool LoadLightPreset(int menuId) {
  const LightPreset* p = FindLightPreset(menuId);
  if (p == nullptr) return false;
  gLights = TableOf(*p);
  return true;
}

void ResetLighting() { LoadLightPreset(kLightNormal); }

void UncheckLightPresets() {
  for (int id = kFirstLightPreset; id <= kLastLightPreset; ++id) Services().checkMenuItem(id, false);
}

void ApplyLightPreset(int menuId) {
  if (FindLightPreset(menuId) == nullptr) return;
  UncheckLightPresets();
  LoadLightPreset(menuId);
  Services().checkMenuItem(menuId, true);
  if (menuId == kLightWireFrame) Services().selectFrame(kThinFrameCommand);
  Services().repaintStrips();
  Services().invalidateView(false);
}

std::int32_t Lightness(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

std::int32_t PolygonLightness(int polygonId) {
  ItemEntry e = ReadEntry(polygonId);
  return Lightness(e.red, e.green, e.blue);
}

std::int32_t ComputeShade(const LightTable& lights, const Vec3& normal, int gloss, std::int32_t lightness) {
  std::int32_t sum = lights.ambient;
  const int count = std::clamp<int>(lights.count, 0, kMaxLightSources);
  for (int i = 0; i < count; ++i) {
    const LightSource& src = lights.sources[i];
    sum = Add32(sum, Mul32(src.intensity, SourceTerm(src, normal, gloss)) / 1000);
  }
  sum = Mul32(sum, lightness) / 255;
  return std::clamp<std::int32_t>(sum, 0, 1000);
}

std::int16_t ShadePolygon(int polygonId) {
  Vec3 normal;
  std::int16_t shade = -1;
  if (FacesViewer(polygonId, normal)) {
    int gloss = KindByte(polygonId) >> 4;
    shade = static_cast<std::int16_t>(ComputeShade(gLights, normal, gloss, PolygonLightness(polygonId)));
  }
  SetItemKey(polygonId, shade);
  return shade;
}

namespace {

// A colour at full intensity and the lightness l (and shade t) at which it is painted
// unchanged. Kept for the last colour shaded: an object's polygons come one after another in
// its one colour, and this takes four of the five divisions of a shade.
struct FullIntensity {
  std::uint8_t r = 0, g = 0, b = 0;
  std::int32_t mx = 0, c[3] = {}, l = 0, t = 0;
};

const FullIntensity& FullIntensityOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  thread_local FullIntensity last;  // black, as computed below
  if (last.r == r && last.g == g && last.b == b) return last;
  FullIntensity f{r, g, b, std::max({r, g, b})};
  if (f.mx != 0) {
    const std::int32_t mn = std::min({r, g, b});
    f.c[0] = r * 255 / f.mx;
    f.c[1] = g * 255 / f.mx;
    f.c[2] = b * 255 / f.mx;
    f.l = (mn * 255 / f.mx + 255) / 2;
    f.t = f.l * 1000 / 255;
  }
  last = f;
  return last;
}

}  // namespace

PaintColour ShadeToColour(std::int32_t s, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const FullIntensity& f = FullIntensityOf(r, g, b);
  if (f.mx == 0) return PaintColour{};
  std::int32_t c[3] = {f.c[0], f.c[1], f.c[2]};
  const std::int32_t l = f.l;
  if (f.t > s) {
    if (l == 0) return PaintColour{};
    std::int32_t k = Mul32(s, 255) / l;
    for (std::int32_t& v : c) v = Mul32(v, k) / 1000;
  } else {
    if (l == 255) return PaintColour{255, 255, 255};
    std::int32_t k = Mul32(1000 - s, 255) / (255 - l);
    for (std::int32_t& v : c) v = 255 - Mul32(255 - v, k) / 1000;
  }
  // Shades outside 0..1000 would leave the byte range; keep what the screen can show.
  auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp<std::int32_t>(v, 0, 255)); };
  return PaintColour{byte(c[0]), byte(c[1]), byte(c[2])};
}

}  // namespace volmar
