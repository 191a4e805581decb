// The colour models' integer conversions and the colour strips above the colour bars. The
// order of every product and quotient is the one the box has always used, so that the
// numbers shown match the colours painted exactly.
#include "colour/colour_models.h"

#include <algorithm>
#include <cstdio>

namespace volmar {
namespace {

// One channel of the HLS conversion, in hundredths.
int HlsChannel(int h, int m1, int m2) {
  // One turn either way is enough, because HlsToRgb passes a hue of 0..360 shifted by at most 120.
  // The channel then climbs from m1 to m2 over 60 degrees, stays there to 180, falls back by 240
  // and rests at m1. With m1 = 0 and m2 = 100, h = 30 gives 50.
  if (h > 360) h -= 360;
  if (h < 0) h += 360;
  if (h < 60) return m1 + h * (m2 - m1) / 60;
  if (h < 180) return m2;
  if (h < 240) return m1 + (240 - h) * (m2 - m1) / 60;
  return m1;
}

// Truncates: 50 becomes 127 and 100 becomes 255.
std::int16_t ToByte(int hundredths) { return static_cast<std::int16_t>(hundredths * 255 / 100); }

// The hue of a colour with mx > mn.
int HueOf(int red, int green, int blue, int mx, int mn) {
  int d = mx - mn;
  // Distances below the largest channel, scaled so that the largest gives 0 and the smallest 60.
  // The division needs mx > mn.
  int rc = (mx - red) * 60 / d, gc = (mx - green) * 60 / d, bc = (mx - blue) * 60 / d;
  int h = 0;
  if (red == mx)
    h = bc - gc;
  else if (green == mx)
    h = rc - bc + 120;
  else
    h = gc - rc + 240;
  // Only the red branch can go negative: 255, 0, 255 gives 0 - 60, which wraps to 300.
  return h < 0 ? h + 360 : h;
}

}  // namespace

RgbValue HlsToRgb(int hue, int lightness, int saturation) {
  // m2 is the highest channel level and m1 the lowest, mirrored about the lightness. Hue 240,
  // lightness 50, saturation 100 gives m2 = 100 and m1 = 0, hence pure blue. Saturation 0 makes
  // both equal the lightness, a grey.
  int m2 = lightness > 50 ? saturation + lightness - saturation * lightness / 100
                          : lightness * (saturation + 100) / 100;
  int m1 = 2 * lightness - m2;
  return {ToByte(HlsChannel(hue + 120, m1, m2)), ToByte(HlsChannel(hue, m1, m2)),
          ToByte(HlsChannel(hue - 120, m1, m2))};
}

RgbValue HsvToRgb(int hue, int saturation, int value) {
  // Left at 360, the hue would fall in sector 6, which the switch turns into black.
  if (hue == 360) hue = 0;
  // How far the hue is into its 60-degree sector, in hundredths. Hue 90 at full saturation and
  // value gives f = 50, p = 0 and q = 50, so sector 1 yields 127, 255, 0.
  int f = (hue % 60) * 100 / 60;
  int p = value * (100 - saturation) / 100;
  int q = value * ((10000 - saturation * f) / 100) / 100;
  int t = value * ((saturation * (f - 100) + 10000) / 100) / 100;
  int v = value, r = 0, g = 0, b = 0;
  switch (hue / 60) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
  }
  return {ToByte(r), ToByte(g), ToByte(b)};
}

HlsValue RgbToHls(int red, int green, int blue) {
  int mx = std::max({red, green, blue}), mn = std::min({red, green, blue});
  HlsValue out;
  out.lightness = static_cast<std::int16_t>(static_cast<std::int32_t>(mx + mn) * 100 / 510);
  // A grey has no hue, so it gets a fixed 180. Returning here also keeps zero out of the divisors
  // in s and HueOf.
  if (mx == mn) {
    out.saturation = 0;
    out.hue = 180;
    return out;
  }
  // The divisor is the widest spread possible at this lightness. For 255, 128, 128 the lightness
  // is 75, s is 510 - 383 = 127 and the saturation 100.
  int s = out.lightness > 50 ? 510 - (mx + mn) : mx + mn;
  out.saturation = static_cast<std::int16_t>((mx - mn) * 100 / s);
  out.hue = static_cast<std::int16_t>(HueOf(red, green, blue, mx, mn));
  return out;
}

HsvValue RgbToHsv(int red, int green, int blue) {
  int mx = std::max({red, green, blue}), mn = std::min({red, green, blue});
  HsvValue out;
  out.value = static_cast<std::int16_t>(mx * 100 / 255);
  // Black would divide by zero. A saturation above 0 also proves mx > mn, as HueOf requires.
  out.saturation = static_cast<std::int16_t>(mx == 0 ? 0 : (mx - mn) * 100 / mx);
  // A saturation that truncates to 0 counts as grey even when the channels differ.
  out.hue = static_cast<std::int16_t>(out.saturation == 0 ? 180 : HueOf(red, green, blue, mx, mn));
  return out;
}

// The result has four characters whatever the input: values above 100 show as "1.00" and negative
// ones as " .00".
std::string FractionText(int hundredths) {
  char text[16];
  if (hundredths >= 100)
    std::snprintf(text, sizeof text, "1.00");
  else if (hundredths >= 10)
    std::snprintf(text, sizeof text, " .%d", hundredths);
  else
    std::snprintf(text, sizeof text, " .0%d", std::max(hundredths, 0));
  return text;
}

std::string PaddedNumber(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

StripBands BandsFor(int resolution) {
  // Only 1, 2 and 4 come from the preferences; anything else is taken as the nearest.
  int r = resolution >= 4 ? 4 : resolution >= 2 ? 2 : 1;
  // Higher resolutions divide by less: r = 2 gives 50, 60 and 64 bands, r = 4 gives 100, 120 and
  // 128. These counts divide 100, 360 and 256 exactly or nearly so, and StripColour takes its step
  // from them.
  return {100 / (4 / r), 360 / (12 / r), 256 / (8 / r)};
}

// Row 2 is the hue in both HLS and HSV; their other two rows share the fraction count.
int BandCount(const StripBands& bands, int model, int row) {
  if (model == kRgb) return bands.rgb;
  return row == 2 ? bands.hue : bands.fraction;
}

Colour StripColour(int model, int row, int band, const StripBands& bands) {
  if (model == kRgb) {
    int v = 256 / bands.rgb * band;
    int c[3] = {0, 0, 0};
    c[row] = std::min(v, 255);
    return Rgb(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]));
  }
  // The step times the band gives the band's lower edge, so 25 bands run 0, 4 and so on to 96, and
  // 30 hue bands end at 348. The lightness, value and saturation strips below are shown in blue,
  // hue 240.
  int q = row == 2 ? 360 / bands.hue * band : 100 / bands.fraction * band;
  if (model == kHsv) {
    if (row == 0) return ToColour(HsvToRgb(240, 100, q));
    if (row == 1) return ToColour(HsvToRgb(240, q, 100));
    return ToColour(HsvToRgb(q, 100, 100));
  }
  if (row == 0) return ToColour(HlsToRgb(240, q, 100));
  if (row == 1) return ToColour(HlsToRgb(240, 50, q));
  return ToColour(HlsToRgb(q, 50, 100));
}

void DrawColourStrip(Surface& s, const Rect& strip, int model, int row, const StripBands& bands) {
  int n = BandCount(bands, model, row);
  int width = strip.right - strip.left;
  int x = strip.left;
  for (int i = 0; i < n; ++i) {
    // Measuring from the strip's left edge instead of adding band widths spreads the rounding and
    // makes the last band end exactly at the right edge. With 101 pixels and 25 bands, the first
    // ends at 4 and the last at 101.
    int end = strip.left + (i + 1) * width / n;
    s.FillRect(Rect{x, strip.top, end, strip.bottom}, SolidBrush(StripColour(model, row, i, bands)));
    x = end;
  }
  // The frame comes after the bands so that they cannot cover it, and the null brush keeps the
  // rectangle from filling over them. The caller's pen and brush are put back afterwards.
  Pen pen = s.SelectPen(kBlackPen);
  Brush brush = s.SelectBrush(kNullBrush);
  s.Rectangle(strip);
  s.SelectBrush(brush);
  s.SelectPen(pen);
}

}  // namespace volmar
