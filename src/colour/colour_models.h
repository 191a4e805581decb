// The three colour models of the colour box (HLS, HSV, RGB), their integer conversions, the
// fraction texts of lightness, saturation and value, and the colours along a colour strip.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace volmar {

enum ColourModel : int { kHls = 1, kHsv = 2, kRgb = 3 };

struct RgbValue {
  std::int16_t red = 0, green = 0, blue = 0;
  friend bool operator==(const RgbValue&, const RgbValue&) = default;
};
struct HlsValue {
  std::int16_t hue = 0, lightness = 0, saturation = 0;  // 0..360, 0..100, 0..100
  friend bool operator==(const HlsValue&, const HlsValue&) = default;
};
struct HsvValue {
  std::int16_t hue = 0, saturation = 0, value = 0;  // 0..360, 0..100, 0..100
  friend bool operator==(const HsvValue&, const HsvValue&) = default;
};

RgbValue HlsToRgb(int hue, int lightness, int saturation);
RgbValue HsvToRgb(int hue, int saturation, int value);
HlsValue RgbToHls(int red, int green, int blue);
HsvValue RgbToHsv(int red, int green, int blue);

inline Colour ToColour(const RgbValue& c) {
  return Rgb(static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green), static_cast<std::uint8_t>(c.blue));
}
inline RgbValue FromColour(Colour c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }

// Hundredths as the box shows them: "1.00", " .50", " .05".
std::string FractionText(int hundredths);
// Right-aligned in `width` characters.
std::string PaddedNumber(int value, int width);

// Bands per strip for a bar resolution of 1, 2 or 4.
struct StripBands {
  int fraction = 25;  // lightness, saturation, value
  int hue = 30;
  int rgb = 32;
};
StripBands BandsFor(int resolution);
// The number of bands of a colour row (0..2) in a model.
int BandCount(const StripBands& bands, int model, int row);
// The colour of band i of a colour row's strip: its quantity at step x i, the others fixed.
Colour StripColour(int model, int row, int band, const StripBands& bands);
// Fills the strip rectangle band by band and frames it in black.
void DrawColourStrip(Surface& s, const Rect& strip, int model, int row, const StripBands& bands);

}  // namespace volmar
