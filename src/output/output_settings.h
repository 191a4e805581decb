// The print and save settings of the output dialogs, kept for the run of the program, with
// the number texts of their fields, the length units and the default picture size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/postscript.h"

namespace volmar {

enum class PrintChoice : std::uint8_t { kPrint, kSavePostScript, kSaveEps };
enum class LengthUnit : std::uint8_t { kInches, kMillimeters, kPicas };

// What "Print scene" means among the pattern dialog's raster choices.
constexpr int kRasterPrint = 103;
constexpr int kRasterMsp = 105;

// HORZRES, VERTRES, HORZSIZE (mm) and VERTSIZE (mm) of a device.
struct PrinterCaps {
  std::int16_t horzRes = 0, vertRes = 0, horzSize = 0, vertSize = 0;
};

// The page size used without a printer, in millimetres.
constexpr std::int16_t kNoPrinterPageWidthMm = 209;
constexpr std::int16_t kNoPrinterPageHeightMm = 274;

struct OutputSettings {
  PrintChoice printChoice = PrintChoice::kPrint;
  bool epsWithTiff = false;
  bool illustratorFormat = false;
  bool landscape = false;
  LengthUnit unit = LengthUnit::kInches;
  // Hundredths of the current unit.
  std::int32_t fromTop = 25, fromLeft = 25, width = 0, height = 0;
  bool holdAspect = false;
  bool frameThinner = false;
  std::int16_t contrast = 0;    // 0..100
  std::int16_t shadeRange = 0;  // 0..1000
  std::int16_t copies = 1;      // 1..99
  SizeMode sizeMode = SizeMode::kFinal;
  int rasterChoice = kRasterPrint;  // 103 print, 105 MSP, 106..111 the PCX modes
  bool pcxPalette = false;
  PrinterCaps printerCaps;
  std::int16_t pageWidthMm = kNoPrinterPageWidthMm, pageHeightMm = kNoPrinterPageHeightMm;
};
OutputSettings& Output();
void ResetOutputSettings();

// ---- Units: 32-bit integer conversions of hundredths, truncated ----
constexpr std::int32_t MmToInch(std::int32_t v) { return v * 10 / 254; }
constexpr std::int32_t InchToMm(std::int32_t v) { return v * 254 / 10; }
constexpr std::int32_t InchToPica(std::int32_t v) { return v * 6; }
constexpr std::int32_t PicaToInch(std::int32_t v) { return v / 6; }
constexpr std::int32_t MmToPica(std::int32_t v) { return InchToPica(MmToInch(v)); }
constexpr std::int32_t PicaToMm(std::int32_t v) { return InchToMm(PicaToInch(v)); }
// A length from one unit into another (unchanged when they are the same).
std::int32_t ConvertLength(std::int32_t v, LengthUnit from, LengthUnit to);
// A length of the unit in hundredths of a millimetre.
std::int32_t LengthInHundredthsMm(std::int32_t v, LengthUnit unit);

// ---- Number texts ----
// v / 100, ".", |v mod 100| in two digits; "-" in front of any negative value.
std::string FormatHundredths(std::int32_t hundredths);
// Blanks and tabs, then digits with at most two decimals (more are ignored): "0.25" 25,
// "1.5" 150, "3" 300, "2.345" 234. Anything else: nothing.
std::optional<std::int32_t> ParseHundredths(std::string_view text);

// ---- The default picture size ----
struct PictureSize {
  std::int32_t width = 0, height = 0;
};
// The largest picture of the scene area's proportions that fits the page less a quarter
// inch each way, in hundredths of an inch; the window's sides are swapped in landscape.
PictureSize DefaultPictureSize(std::int32_t windowWidthMm, std::int32_t windowHeightMm, std::int32_t pageWidthMm,
                               std::int32_t pageHeightMm, bool landscape);

// The page a PostScript printer can print on a paper (hundredths of an inch), in
// millimetres: the paper less the PostScript page's margins (90 and 105 of 300 per inch)
// on each side.
PictureSize PostScriptPrintableMm(int paperWidthHundredthsInch, int paperHeightHundredthsInch);

// ---- The field pass of the PostScript dialog ----
// The dialog's fields as typed.
struct PostScriptFields {
  std::string copies, fromTop, fromLeft, width, height, contrast, shadeRange;
};
// What the pass keeps between runs: the previous size and the unit it was shown in.
struct FieldPassMemory {
  std::int32_t previousWidth = 0, previousHeight = 0;
  LengthUnit shownUnit = LengthUnit::kInches;
};
// Reads the fields into the settings (clamping, hold aspect, unit change) and writes the
// canonical texts back into the fields.
void RunFieldPass(PostScriptFields& fields, OutputSettings& settings, FieldPassMemory& memory);

// The printing error message of a code (1501 no printer device, -5, -4, other negative);
// empty for the codes that show none (-3, -2, 0).
std::string_view PrintingErrorText(int code);
constexpr int kNoPrinterDevice = 1501;

}  // namespace volmar
