// The colour models' conversions, value texts and strip band counts.
#include "colour/colour_models.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// Hue is in degrees and the other two components are in percent. Channels are cut to whole
// numbers, not rounded: half strength is 127.5 and comes out as 127.
TEST(ColourModels, ModelToRgb) {
  struct Case {
    const char* what;
    RgbValue got, want;
  };
  // A hue of 360 is taken as 0, but a larger one is not wrapped: 420 gives black, where 420 - 360
  // = 60 would give yellow.
  const Case cases[] = {
      {"HLS red", HlsToRgb(0, 50, 100), {255, 0, 0}},
      {"HLS blue", HlsToRgb(240, 50, 100), {0, 0, 255}},
      {"HLS green", HlsToRgb(120, 50, 100), {0, 255, 0}},
      {"HLS full lightness, any hue", HlsToRgb(77, 100, 30), {255, 255, 255}},
      {"HLS no lightness", HlsToRgb(200, 0, 100), {0, 0, 0}},
      {"HLS grey", HlsToRgb(180, 50, 0), {127, 127, 127}},
      {"HLS light blue, L above 50", HlsToRgb(240, 75, 100), {127, 127, 255}},
      {"HSV red", HsvToRgb(0, 100, 100), {255, 0, 0}},
      {"HSV 360 is 0", HsvToRgb(360, 100, 100), {255, 0, 0}},
      {"HSV yellow", HsvToRgb(60, 100, 100), {255, 255, 0}},
      {"HSV blue", HsvToRgb(240, 100, 100), {0, 0, 255}},
      {"HSV grey", HsvToRgb(0, 0, 50), {127, 127, 127}},
      {"HSV beyond 360", HsvToRgb(420, 100, 100), {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(ColourModels, RgbToModel) {
  struct Case {
    int r, g, b;
    HlsValue hls;
    HsvValue hsv;
  };
  // Percentages truncate too, so a round trip can lose one: 50 gives 127, and 127 / 255 = 49.8
  // comes back as 49. Greys have no hue and report 180. In the last row the HSV saturation is 1 /
  // 255, which is 0 percent, while HLS divides the same 1 by 510 - 509 and gets 100.
  const Case cases[] = {
      {255, 0, 0, {0, 50, 100}, {0, 100, 100}},
      {0, 0, 255, {240, 50, 100}, {240, 100, 100}},
      {0, 255, 0, {120, 50, 100}, {120, 100, 100}},
      {255, 0, 255, {300, 50, 100}, {300, 100, 100}},  // a negative hue is raised by 360
      {255, 255, 255, {180, 100, 0}, {180, 0, 100}},
      {0, 0, 0, {180, 0, 0}, {180, 0, 0}},
      {127, 127, 127, {180, 49, 0}, {180, 0, 49}},
      {127, 127, 255, {240, 74, 100}, {240, 50, 100}},
      // The channels differ but the saturation truncates to 0: grey to HSV, not to HLS.
      {255, 255, 254, {60, 99, 100}, {180, 0, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToHls(c.r, c.g, c.b), c.hls) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(RgbToHsv(c.r, c.g, c.b), c.hsv) << c.r << "," << c.g << "," << c.b;
  }
}

// FractionText takes hundredths and puts a blank where a leading 0 would stand, which keeps these
// texts four characters wide.
TEST(ColourModels, ValueTexts) {
  EXPECT_EQ(FractionText(100), "1.00");
  EXPECT_EQ(FractionText(50), " .50");
  EXPECT_EQ(FractionText(10), " .10");
  EXPECT_EQ(FractionText(5), " .05");
  EXPECT_EQ(FractionText(0), " .00");
  EXPECT_EQ(PaddedNumber(7, 4), "   7");
  EXPECT_EQ(PaddedNumber(360, 4), " 360");
  EXPECT_EQ(PaddedNumber(3, 2), " 3");
}

TEST(ColourModels, StripBands) {
  struct Case {
    int resolution, fraction, hue, rgb;
  };
  // Each count is its Low value times the resolution: 4 * 25 = 100.
  const Case cases[] = {{1, 25, 30, 32}, {2, 50, 60, 64}, {4, 100, 120, 128}};
  for (const Case& c : cases) {
    StripBands b = BandsFor(c.resolution);
    EXPECT_EQ(b.fraction, c.fraction);
    EXPECT_EQ(b.hue, c.hue);
    EXPECT_EQ(b.rgb, c.rgb);
  }
  StripBands low = BandsFor(1);
  // The last argument picks the strip, not in the order of the model's letters: in HLS strip 0 is
  // lightness and strip 2 is hue.
  EXPECT_EQ(BandCount(low, kHls, 2), 30);
  EXPECT_EQ(BandCount(low, kHsv, 0), 25);
  EXPECT_EQ(BandCount(low, kRgb, 2), 32);
  // Each RGB ramp spans its channel in steps of 8 at Low resolution.
  EXPECT_EQ(StripColour(kRgb, 1, 31, low), Rgb(0, 248, 0));
  EXPECT_EQ(StripColour(kHls, 2, 0, low), Rgb(255, 0, 0));    // hue 0 at L 50, S 100
  EXPECT_EQ(StripColour(kHls, 0, 0, low), Rgb(0, 0, 0));      // lightness 0
  EXPECT_EQ(StripColour(kHsv, 1, 0, low), Rgb(255, 255, 255));  // saturation 0 at V 100
}

}  // namespace
}  // namespace volmar
