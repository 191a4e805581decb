// The output settings record, the length units and number texts of the output dialogs,
// the default picture size, the PostScript dialog's field pass and the printing messages.
#include "output/output_settings.h"

#include <algorithm>
#include <cstdlib>

#include "resources/strings.h"

namespace volmar {

// Holds the one settings record of the output dialogs and does the arithmetic on their fields.
// Lengths are integers in hundredths of a unit, and conversions truncate. RunFieldPass ties the
// parts together: it parses the typed texts, clamps them, applies the held aspect and a unit
// change, then formats the results back into the fields. Its memory argument must be kept from one
// pass to the next, because comparing with the previous size is how it tells which side was
// edited.
OutputSettings& Output() {
  static OutputSettings settings;
  return settings;
}

void ResetOutputSettings() { Output() = OutputSettings{}; }

std::int32_t ConvertLength(std::int32_t v, LengthUnit from, LengthUnit to) {
  using enum LengthUnit;
  // Returning early also keeps the value exact, as a trip through another unit would truncate it.
  if (from == to) return v;
  if (from == kInches) return to == kMillimeters ? InchToMm(v) : InchToPica(v);
  if (from == kMillimeters) return to == kInches ? MmToInch(v) : MmToPica(v);
  return to == kInches ? PicaToInch(v) : PicaToMm(v);
}

std::int32_t LengthInHundredthsMm(std::int32_t v, LengthUnit unit) {
  return ConvertLength(v, unit, LengthUnit::kMillimeters);
}

std::string FormatHundredths(std::int32_t v) {
  // Widened first, because the magnitude of the lowest 32-bit value does not fit in 32 bits.
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(v));
  // The sign is put in separately, since -5 has a whole part of 0 and must still read "-0.05".
  std::string out = v < 0 ? "-" : "";
  out += std::to_string(a / 100);
  out += '.';
  out += static_cast<char>('0' + a / 10 % 10);
  out += static_cast<char>('0' + a % 10);
  return out;
}

std::optional<std::int32_t> ParseHundredths(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  // A leading point is accepted, so ".5" gives 50, but a sign is not.
  if (!digit(i) && !(i < text.size() && text[i] == '.')) return std::nullopt;
  std::int64_t whole = 0;
  for (; digit(i); ++i) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > 21474836) return std::nullopt;  // beyond what the 32-bit field holds
  }
  std::int32_t decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int taken = 0;
    for (; digit(i); ++i) {
      if (taken < 2) decimals = decimals * 10 + (text[i] - '0');
      ++taken;
    }
    if (taken == 1) decimals *= 10;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != text.size()) return std::nullopt;
  return static_cast<std::int32_t>(whole * 100 + decimals);
}

PictureSize DefaultPictureSize(std::int32_t windowWidthMm, std::int32_t windowHeightMm, std::int32_t pageWidthMm,
                               std::int32_t pageHeightMm, bool landscape) {
  std::int32_t w = windowWidthMm, h = windowHeightMm;
  if (landscape) std::swap(w, h);
  // No window area gives a zero size and keeps the divisions below from dividing by zero.
  if (w <= 0 || h <= 0) return {};
  const std::int32_t usableW = pageWidthMm * 100 - 635, usableH = pageHeightMm * 100 - 635;
  PictureSize s;
  // The side with the smaller scale limits the picture. A 200 x 150 window on a 209 x 274 page has
  // 20265 x 26765 usable, quotients 101 and 178, so the width is filled and the height is 15198,
  // which makes 797 x 598 hundredths of an inch.
  if (usableH / h <= usableW / w) {
    s.height = usableH;
    s.width = usableH * w / h;
  } else {
    s.width = usableW;
    s.height = usableW * h / w;
  }
  return PictureSize{MmToInch(s.width), MmToInch(s.height)};
}

// Paper of 850 x 1100 gives 198 x 261, both truncated.
PictureSize PostScriptPrintableMm(int w, int h) {
  // 2 x 105 / 300 inch = 70 hundredths, the larger margin, taken off both ways.
  return PictureSize{(w - 70) * 254 / 1000, (h - 70) * 254 / 1000};
}

namespace {

// Decimal digits of a count field; empty or not a number reads as 0.
std::int32_t ReadInteger(const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return 0;
  // Clamped while still a long, so that the narrowing cannot change the value.
  return static_cast<std::int32_t>(std::clamp<long>(v, -100000, 100000));
}

std::int32_t ReadLength(const std::string& text) { return ParseHundredths(text).value_or(0); }

}  // namespace

// The typed lengths are still in memory.shownUnit even when settings.unit has already changed, so
// the aspect is applied first and the conversion comes after it.
void RunFieldPass(PostScriptFields& f, OutputSettings& s, FieldPassMemory& m) {
  const std::int32_t copies = ReadInteger(f.copies);
  s.copies = static_cast<std::int16_t>(copies <= 0 ? 1 : std::min(copies, 99));
  s.fromTop = ReadLength(f.fromTop);
  s.fromLeft = ReadLength(f.fromLeft);
  s.width = ReadLength(f.width);
  s.height = ReadLength(f.height);
  s.contrast = static_cast<std::int16_t>(std::clamp(ReadInteger(f.contrast), 0, 100));
  s.shadeRange = static_cast<std::int16_t>(std::clamp(ReadInteger(f.shadeRange), 0, 1000));
  // The side that still equals its previous value is the one recomputed. From 400 x 300 with the
  // height typed as 600, the width becomes 600 * 400 / 300 = 800. If both sides were edited, both
  // stand.
  if (s.holdAspect && m.previousWidth != 0 && m.previousHeight != 0) {
    if (s.width == m.previousWidth) {
      s.width = static_cast<std::int32_t>(std::int64_t{s.height} * m.previousWidth / m.previousHeight);
    } else if (s.height == m.previousHeight) {
      s.height = static_cast<std::int32_t>(std::int64_t{s.width} * m.previousHeight / m.previousWidth);
    }
  }
  m.previousWidth = s.width;
  m.previousHeight = s.height;
  if (m.shownUnit != s.unit) {
    // The remembered size is converted along with the settings, or the next pass would take the
    // unit change for an edit.
    for (std::int32_t* v : {&s.fromTop, &s.fromLeft, &s.width, &s.height}) *v = ConvertLength(*v, m.shownUnit, s.unit);
    m.previousWidth = s.width;
    m.previousHeight = s.height;
    m.shownUnit = s.unit;
  }
  f.copies = std::to_string(s.copies);
  f.fromTop = FormatHundredths(s.fromTop);
  f.fromLeft = FormatHundredths(s.fromLeft);
  f.width = FormatHundredths(s.width);
  f.height = FormatHundredths(s.height);
  f.contrast = std::to_string(s.contrast);
  f.shadeRange = std::to_string(s.shadeRange);
}

std::string_view PrintingErrorText(int code) {
  switch (code) {
    case kNoPrinterDevice: return LoadString(kStrNoPrinterInstalled);
    case -5: return LoadString(kStrNoMemoryToPrint);
    case -4: return LoadString(kStrNoDiskToPrint);
    case -3:
    case -2:
    case 0: return {};
    // Positive codes without a case of their own end here too.
    default: return LoadString(kStrCannotPrint);
  }
}

}  // namespace volmar
