// Command-line options of the headless renderer, parsed into a plain record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace volmar {

// One step of building the scene, done in command-line order.
struct BatchStep {
  enum Kind { kLoad, kCreate, kClone, kMove, kRotate, kScale, kShade, kText, kMerge, kFix } kind = kLoad;
  std::string name;                       // file to load, primitive name, 3-D text or merge operation
  std::array<std::int32_t, 4> values{};   // move x,y,z / rotate x,y,z / scale % / r,g,b,gloss
};

// The 3-D text dialog's fields that --text-settings gives, within the dialog's ranges.
struct BatchTextSettings {
  std::optional<std::int32_t> scale;  // 10..150; 0: automatic
  std::optional<std::int32_t> letter, word, depth, width;
  std::optional<std::int32_t> italic;  // the slant angle, -45..45; kItalicOff: upright
  static constexpr std::int32_t kItalicOff = -1000;
};

struct BatchOptions {
  std::vector<BatchStep> steps;
  int view = 505;
  int layout = 501;              // 501 one view, 502 four views
  int drawMode = 615;
  int lightPreset = 403;
  int frame = 0;                 // 0 none, 1 thin, 2 medium, 3 thick
  bool frameGiven = false;
  bool frameInOwnColour = false;
  bool frameColourGiven = false;
  bool perspective = true;
  bool grid = false;
  std::array<std::int32_t, 3> background{255, 255, 255};
  std::array<std::int32_t, 3> cameraRotation{0, 0, 0};
  std::int32_t zoom = 100;
  // Which settings the command line gave: only those override what a loaded scene brings.
  bool lightGiven = false, perspectiveGiven = false, backgroundGiven = false, zoomGiven = false;
  int width = 640, height = 480;
  std::string output;            // picture or mesh file; its extension picks the format
  bool tiffPreview = false;      // .eps and .ai get the TIFF preview
  // The paper in hundredths of an inch (printing to .pdf, and the page PostScript files are
  // sized for); 0 takes the locale's, Letter or A4.
  std::int32_t pageWidth = 0, pageHeight = 0;
  std::string save;              // scene file to save
  std::string fontDirectory;     // write the block font's character files there, and stop
  std::string fontFamily;        // with fontDirectory: an installed outline font instead
  std::string textFontFolder;    // --font-dir: the character files of --text
  BatchTextSettings textSettings;
  bool help = false;
  bool version = false;
};

// Parses argv[1..]; false with a message in `error` when an argument is not understood.
bool ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& out, std::string& error);
const char* BatchUsage();

}  // namespace volmar
