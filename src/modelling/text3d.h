// File > Include 3-D Text: the text settings, the dialog that edits them, and the builder
// that includes one character file per letter and lays the letters out as a line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace volmar {

constexpr int kCommandIncludeText = 105;
constexpr int kMaxTextLength = 59;
// The gaps between letters and between words at 100 % spacing, width and scale.
constexpr std::int32_t kStandardLetterGap = 640;
constexpr std::int32_t kStandardWordGap = 1920;
// The width of the universe along the line of text.
constexpr std::int32_t kUniverseWidth = 32000;

// Kept between uses of the dialog for the whole run, never saved.
struct TextSettings {
  std::string text;
  bool autoScale = true;
  std::int16_t scale = 100;          // percent, 10..150 (also receives the automatic result)
  std::int16_t letterSpacing = 100;  // percent of the letter gap, -800..1000
  std::int16_t wordSpacing = 100;    // percent of the word gap, 0..1000
  std::int16_t depth = 100;          // percent, 1..800
  std::int16_t width = 100;          // percent, 10..1000
  bool italic = false;
  std::int16_t italicAngle = 20;     // degrees, -45..45
  std::int16_t slantAngle = 0;       // italicAngle when italic is on, else 0
  std::string fontFolder;            // the character files' folder; empty: the current folder
  std::string fontFamily;            // the installed outline font whose letters are there, or empty
};
TextSettings& TextSettingsState();
void ResetTextSettings();

// Command 105: the dialog and the builder, back to the dialog after "No Characters Found!"
// and after a manual scale that does not fit.
void Include3DText();

// The builder alone, for the text and settings of TextSettingsState(): built, stopped by the
// user or by a full scene (the letters included so far stay, unplaced), or refused ("No
// Characters Found!", a manual scale that does not fit) with the scene as it was.
enum class TextBuildResult { kDone, kStopped, kRefused };
TextBuildResult BuildText();

// STR3DDLG, the dialog procedure of the Include 3-D Text dialog; OK stores the fields in
// TextSettingsState() and ends with 1, Cancel (or OK with no text) ends with 0.
std::intptr_t TextDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

// Includes the character file of c from the font folder, trying the other case's file for a
// letter; failing both, the same from the fonts installed with the program
// (InstalledFontFolder). A file that is there but finds no room in the scene ends the search.
enum class CharacterLoad { kIncluded, kMissing, kSceneFull };
CharacterLoad LoadCharacterFile(char c);

// The automatic scale in percent for a line of total width w (letters at 100 %), n letters
// with letter amount la and b blanks with word amount wa; capped at 100 for a depth above
// 100 and kept within 1..150.
std::int16_t AutomaticTextScale(std::int32_t w, int n, int b, std::int32_t la, std::int32_t wa, std::int16_t depth);

}  // namespace volmar
