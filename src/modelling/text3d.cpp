// 3-D text's geometry: the character file of each letter included, and the letters scaled to
// fit the universe (or by hand), stretched, slanted, set side by side and centred.
#include "modelling/text3d.h"

#include <cmath>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "files/loaded_store.h"
#include "kernel/fixed.h"
#include "kernel/transform.h"
#include "modelling/align.h"
#include "modelling/modelling_services.h"
#include "platform/install_paths.h"
#include "render/draw_state.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {
namespace {

// One letter of the line: the object and its y range as included.
struct LayoutEntry {
  int object = 0;
  std::int16_t minimum = 32767, maximum = -32767;
};

void Transformed(int object, const Transform& t) {
  SetRecordTransform(object, t);
  CommitPendingTransforms();
}

// Selects the objects from scene-list position `first` on and notes their y ranges.
std::vector<LayoutEntry> SelectNewLetters(std::uint32_t first) {
  std::vector<LayoutEntry> table;
  for (std::uint32_t i = first; i < ListCount(kSceneListId); ++i) {
    LayoutEntry e;
    e.object = ListId(kSceneListId, 0, i);
    FootprintHandle h = FindFootprint(e.object);
    if (!h) h = CreateFootprint(e.object);
    SetSelected(h, 1);
    table.push_back(e);
  }
  return table;
}

// Stretches and slants one letter, and notes its y range as it now stands: italic letters are
// set side by side by their slanted extents.
void ShapeLetter(LayoutEntry& e, std::int32_t shear) {
  const TextSettings& s = TextSettingsState();
  Transform t;
  if (s.width != 100) {
    Scaling(t, 100, s.width, 100);
    Transformed(e.object, t);
  }
  if (s.slantAngle != 0) {
    SetIdentity(t);
    t.m[3] = Cut16(shear);  // row 1, column 0: y' = y + shear * x / 10000
    Transformed(e.object, t);
  }
  ObjectExtent(e.object, 1, e.minimum, e.maximum);
}

// A shaped letter's width along the line at the given scale.
std::int64_t LetterWidth(const LayoutEntry& e, std::int32_t scale) {
  return (std::int64_t{e.maximum} - e.minimum) * scale / 100;
}

// The pen position of each letter from the left edge of the universe: the line starts with a
// word amount, each blank adds one, each letter its width and a letter amount.
std::vector<std::int64_t> PenPositions(const std::vector<LayoutEntry>& table, const std::string& text,
                                       std::int32_t scale, std::int32_t la, std::int32_t wa) {
  std::vector<std::int64_t> pens;
  std::int64_t x = wa;
  std::size_t i = 0;
  for (const LayoutEntry& e : table) {
    while (i < text.size() && text[i] == ' ') {
      ++i;
      x += wa;
    }
    ++i;
    pens.push_back(x);
    x += LetterWidth(e, scale) + la;
  }
  return pens;
}

// Whether every letter lies inside the universe's width, spacing and all.
bool LineFitsUniverse(const std::vector<LayoutEntry>& table, const std::vector<std::int64_t>& pens,
                      std::int32_t scale) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (pens[k] < 0 || pens[k] + LetterWidth(table[k], scale) > kUniverseWidth) return false;
  }
  return true;
}

// Sizes one shaped letter and places its left edge at pen position x.
void PlaceLetter(const LayoutEntry& e, std::int32_t x) {
  const TextSettings& s = TextSettingsState();
  Transform t;
  Scaling(t, s.scale, s.scale, Cut16(std::int32_t{s.scale} * s.depth / 100));
  Transformed(e.object, t);
  HomeObject(e.object);
  Translation(t, 0, Cut16(x - 16000 - std::int32_t{e.minimum} * s.scale / 100), 0);
  Transformed(e.object, t);
  HomeObject(e.object);
}

}  // namespace

TextLayout LayOutText(std::uint32_t first) {
  TextSettings& s = TextSettingsState();
  if (ListCount(kSceneListId) == first) return TextLayout::kNoLetters;
  const std::string characters = TextCharacters(s.text);
  int blanks = 0;
  for (char c : characters) blanks += c == ' ';
  std::vector<LayoutEntry> table = SelectNewLetters(first);
  const std::int32_t shear = (-std::int32_t{Sin10k(s.slantAngle)} * 10000) / Cos10k(s.slantAngle);

  ModellingStatus(std::string(LoadString(kStrFindingSizes)).c_str());
  std::int32_t w = 0;
  for (LayoutEntry& e : table) {
    ShapeLetter(e, shear);
    w += std::int32_t{e.maximum} - e.minimum;
  }
  std::int32_t la = ((std::int32_t{s.letterSpacing} * kStandardLetterGap) / 100) * s.width / 100;
  std::int32_t wa = ((std::int32_t{s.wordSpacing} * kStandardWordGap) / 100) * s.width / 100;

  if (s.autoScale) s.scale = AutomaticTextScale(w, static_cast<int>(table.size()), blanks, la, wa, s.depth);
  if (s.scale == 0) s.scale = 1;
  if (s.scale > 150) s.scale = 150;
  la = la * s.scale / 100;
  wa = wa * s.scale / 100;
  const std::vector<std::int64_t> pens = PenPositions(table, characters, s.scale, la, wa);
  // A manual scale must keep every letter, with its spacing, inside the universe.
  if (!s.autoScale && (w * s.scale / 100 > kUniverseWidth || !LineFitsUniverse(table, pens, s.scale))) {
    Drawing().redrawPending = false;
    return TextLayout::kOutOfUniverse;
  }

  CommitPendingTransforms();
  ModellingStatus(std::string(LoadString(kStrSizingAndPlacing)).c_str());
  for (std::size_t k = 0; k < table.size(); ++k) PlaceLetter(table[k], static_cast<std::int32_t>(pens[k]));

  ModellingStatus(std::string(LoadString(kStrCentering)).c_str());
  return CenterSelection(true) == 0 ? TextLayout::kPlaced : TextLayout::kNotCentred;
}

TextSettings& TextSettingsState() {
  static TextSettings settings;
  return settings;
}

void ResetTextSettings() { TextSettingsState() = {}; }

std::size_t CharacterLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t n = lead >= 0xF0 && lead <= 0xF7 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (n == 1 || lead > 0xF7 || i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

std::string TextCharacters(const std::string& text) {
  std::string out;
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharacterLength(text, i);
    out += n == 1 ? text[i] : '\x7f';
  }
  return out;
}

std::int16_t AutomaticTextScale(std::int32_t w, int n, int b, std::int32_t la, std::int32_t wa, std::int16_t depth) {
  const double total = w + (n + 1.0) * la + (b + 2.0) * wa;
  // A line that spacing has made no wider than nothing fits at any scale: take the largest.
  double scale = total > 0 ? std::trunc((32000.0 / total) * 100) : 150.0;
  if (scale > 150) scale = 150;
  if (depth > 100 && scale > 100) scale = 100;
  if (scale < 1) scale = 1;
  return static_cast<std::int16_t>(scale);
}

CharacterLoad LoadCharacterFile(char c) {
  int code = static_cast<unsigned char>(c);
  if (code <= 32) code = 33;
  if (code > 126) code = 126;
  int other = 0;
  if (code >= 'a' && code <= 'z') other = code - 32;
  else if (code >= 'A' && code <= 'Z') other = code + 32;
  // The font folder first, then the fonts installed with the program.
  std::string folders[] = {TextSettingsState().fontFolder, InstalledFontFolder()};
  for (const std::string& folder : folders) {
    if (&folder != &folders[0] && folder.empty()) continue;
    for (int k : {code, other}) {
      if (k == 0) continue;
      std::string name(CharacterFileName(k));
      ModellingStatus(name.c_str());
      LastLoad().noRoom = false;
      if (LoadFileByName(folder.empty() ? name : folder + "/" + name, IncludeMode::kObjects))
        return CharacterLoad::kIncluded;
      if (LastLoad().noRoom) return CharacterLoad::kSceneFull;
    }
  }
  return CharacterLoad::kMissing;
}

}  // namespace volmar
