// Installed outline fonts as the host's font system has them: the families, and one
// character's outline flattened into closed contours. The Qt host installs the source.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace volmar {

// In the font's units at the size the source reads it: x to the right, y downward, the
// baseline at y = 0; curves already flattened finely (well below a unit).
struct GlyphOutline {
  std::vector<std::vector<std::array<double, 2>>> contours;
  double advance = 0;    // how far the pen moves after the character
  double capHeight = 0;  // the height of the font's capitals above the baseline
};

class OutlineFontSource {
 public:
  virtual ~OutlineFontSource() = default;
  virtual std::vector<std::string> Families() = 0;  // sorted, as the user knows them
  // False when the family is not installed or has no glyph for the character code.
  virtual bool Outline(const std::string& family, int code, GlyphOutline& out) = 0;
};

// The source in use (null when the host has none, as in the core's tests).
OutlineFontSource* OutlineFonts();
void SetOutlineFonts(OutlineFontSource* source);

}  // namespace volmar
