// 3-D text's settings and geometry: one character file included per letter, and the letters
// laid out as a line (File > Include 3-D Text runs them with its dialog).
#pragma once

#include <cstdint>
#include <string>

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

// The bytes of the character of a UTF-8 text that starts at byte i: its whole sequence, or
// one byte where the text is no sound UTF-8.
std::size_t CharacterLength(const std::string& text, std::size_t i);
// The text one byte per character, as the letters are made from it: a character beyond
// ASCII becomes the one code 127, which, as every code above 126, takes the file of "~".
std::string TextCharacters(const std::string& text);

// Lays the letters included from scene-list position `first` on out as one line of
// TextSettingsState()'s text: selected, stretched, slanted, scaled (an automatic scale is kept
// in the settings), placed side by side and centred. kNoLetters when none was included;
// kOutOfUniverse when a manual scale does not fit: nothing is placed, the letters are left
// selected for the caller to remove (Edit > Replace brings them back) and the redraw is left
// pending; kNotCentred when the letters are placed
// but there was no memory to centre them.
enum class TextLayout { kPlaced, kNoLetters, kOutOfUniverse, kNotCentred };
TextLayout LayOutText(std::uint32_t first);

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
