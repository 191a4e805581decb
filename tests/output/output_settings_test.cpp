// The output settings' number texts, unit conversions, default picture size and printing
// messages.
#include "output/output_settings.h"

#include <gtest/gtest.h>

namespace volmar {
namespace {

// Plain values go through the number texts, unit conversions, picture sizes and printing messages,
// and the results are compared with fixed numbers. Lengths are whole hundredths of a unit, and the
// cases pin down where digits are cut off: "2.345" reads as 234. Text that is empty, signed, not a
// number or too large for 32 bits gives no value.
TEST(OutputSettings, HundredthsAreReadAndWritten) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
  } reads[] = {{"0.25", 25}, {"1.5", 150}, {"3", 300}, {"2.345", 234}, {" \t.5", 50}, {"12.", 1200},
               {"", std::nullopt}, {"-1", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& r : reads) EXPECT_EQ(ParseHundredths(r.text), r.value) << '"' << r.text << '"';
  const struct {
    std::int32_t value;
    const char* text;
  } writes[] = {{25, "0.25"}, {-5, "-0.05"}, {1234, "12.34"}, {0, "0.00"}, {-1205, "-12.05"}, {100, "1.00"}};
  for (const auto& w : writes) EXPECT_EQ(FormatHundredths(w.value), w.text) << w.value;
}

TEST(OutputSettings, UnitsConvertWithTruncation) {
  using enum LengthUnit;
  EXPECT_EQ(ConvertLength(25, kInches, kMillimeters), 635);
  EXPECT_EQ(ConvertLength(25, kInches, kPicas), 150);
  EXPECT_EQ(ConvertLength(1000, kMillimeters, kInches), 39);
  // Metric lengths reach picas through truncated inches: 1000 becomes 39, and 39 * 6 is 234. A
  // direct conversion would give 236.
  EXPECT_EQ(ConvertLength(1000, kMillimeters, kPicas), 234);
  EXPECT_EQ(ConvertLength(151, kPicas, kInches), 25);
  EXPECT_EQ(ConvertLength(151, kPicas, kMillimeters), 635);
  EXPECT_EQ(ConvertLength(77, kPicas, kPicas), 77);
  EXPECT_EQ(LengthInHundredthsMm(100, kInches), 2540);
}

TEST(OutputSettings, DefaultSizeFillsThePageInTheWindowsProportions) {
  // A wide window on the page without a printer: the width is the limit.
  PictureSize s = DefaultPictureSize(200, 100, 209, 274, false);
  EXPECT_EQ(s.width, MmToInch(20900 - 635));
  // The width loses a margin of 635, leaving 20265, and the height follows the window's 2 : 1
  // shape: 20265 * 100 / 200 = 10132 before the change to inches.
  EXPECT_EQ(s.height, MmToInch((20900 - 635) * 100 / 200));
  // Turned for landscape it stands upright and the height is the limit.
  s = DefaultPictureSize(200, 100, 209, 274, true);
  EXPECT_EQ(s.height, MmToInch(27400 - 635));
  EXPECT_EQ(s.width, MmToInch((27400 - 635) * 100 / 200));
  EXPECT_EQ(DefaultPictureSize(0, 100, 209, 274, false).width, 0);
}

TEST(OutputSettings, ThePostScriptPageOfAPaperLeavesItsMargins) {
  // Paper sizes go in as hundredths of an inch and come out as millimetres; 850 is 216 mm.
  const PictureSize letter = PostScriptPrintableMm(850, 1100), a4 = PostScriptPrintableMm(827, 1169);
  EXPECT_LT(letter.width, 216 - 17);
  EXPECT_LT(a4.height, 297 - 17);
}

TEST(OutputSettings, PrintingMessages) {
  EXPECT_EQ(PrintingErrorText(kNoPrinterDevice),
            "No printer is installed: print to a PDF file, or add a printer to the system.");
  EXPECT_EQ(PrintingErrorText(-5), "Not enough memory to print.");
  EXPECT_EQ(PrintingErrorText(-4), "Not enough disk space to print.");
  for (int silent : {-3, -2, 0}) EXPECT_EQ(PrintingErrorText(silent), "") << silent;
  EXPECT_EQ(PrintingErrorText(-1), "Cannot print.");
  EXPECT_EQ(PrintingErrorText(-7), "Cannot print.");
}

}  // namespace
}  // namespace volmar
