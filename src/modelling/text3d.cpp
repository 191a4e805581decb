// The 3-D text dialog and builder: one character file per non-blank character, scaled to fit
// the universe (or by hand), stretched, slanted and set side by side, then centred.
#include "modelling/text3d.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/loaded_store.h"
#include "kernel/fixed.h"
#include "kernel/transform.h"
#include "modelling/align.h"
#include "modelling/modelling_hooks.h"
#include "modelling/outline_letter.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/outline_fonts.h"
#include "render/draw_state.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/placement.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// One letter of the line: the object and its y range as included.
struct LayoutEntry {
  int object = 0;
  std::int16_t minimum = 32767, maximum = -32767;
};

WindowHandle Owner() { return Services().dialogOwner(); }

void EnableViewWindow(bool on) { Services().enableViewWindow(on); }

void SetRedrawPending(bool on) { Drawing().redrawPending = on; }

void MarkSceneModified() {
  Services().setSceneModified(true);
}

std::int16_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
  return static_cast<std::int16_t>(v < low ? low : v > high ? high : v);
}

// A numeric field, or `fallback` when it holds no number.
std::int16_t ReadField(DialogHandle d, int id, bool isSigned, std::int32_t low, std::int32_t high, std::int32_t fallback) {
  bool ok = false;
  std::int32_t v = GetItemInt(d, id, &ok, isSigned);
  return Clamp(ok ? v : fallback, low, high);
}

void ShowDirectory(DialogHandle d) {
  const std::string& folder = TextSettingsState().fontFolder;
  SetItemText(d, kTextDirectory, folder.empty() ? CurrentFolderText() : folder);
}

// The font box: the character files of the folder first, then every installed family.
void FillFamilies(DialogHandle d) {
  ListReset(d, kTextFontFamily);
  ListAddString(d, kTextFontFamily, LoadString(kStrCharacterFilesEntry));
  if (OutlineFontSource* fonts = OutlineFonts())
    for (const std::string& family : fonts->Families()) ListAddString(d, kTextFontFamily, family);
  const std::string& chosen = TextSettingsState().fontFamily;
  int at = chosen.empty() ? -1 : ListFindString(d, kTextFontFamily, chosen);
  ListSetSelection(d, kTextFontFamily, at < 0 ? 0 : at);
}

// A family chosen in the font box: its letters are made once (wait cursor) and their folder
// becomes the font folder. The first entry leaves the folder as it is.
void ChooseFamily(DialogHandle d) {
  TextSettings& s = TextSettingsState();
  const int at = ListGetSelection(d, kTextFontFamily);
  if (at <= 0) {
    if (!s.fontFamily.empty()) s.fontFolder.clear();
    s.fontFamily.clear();
    ShowDirectory(d);
    return;
  }
  const std::string family = ListGetText(d, kTextFontFamily, at);
  std::string folder;
  ModellingStatus(FormatMessageText(LoadString(kStrMakingLetters), family).c_str());
  Services().setWaitCursor(true);
  const bool made = MakeOutlineFontFolder(family, folder);
  Services().setWaitCursor(false);
  ModellingStatus("");
  if (!made) {
    MessageBox(Owner(), FormatMessageText(LoadString(kStrCantMakeLetters), family), LoadString(kStrIncludeTextCaption), kMbOk | kMbIconExclamation);
    ListSetSelection(d, kTextFontFamily, 0);
    return;
  }
  s.fontFamily = family;
  s.fontFolder = folder;
  ShowDirectory(d);
}

void FillDialog(DialogHandle d) {
  const TextSettings& s = TextSettingsState();
  LimitItemText(d, kTextString, kMaxTextLength);
  SetItemText(d, kTextString, s.text);
  SetItemInt(d, kTextScale, s.scale);
  SetItemInt(d, kTextLetterSpacing, s.letterSpacing);
  SetItemInt(d, kTextWordSpacing, s.wordSpacing);
  SetItemInt(d, kTextDepth, s.depth);
  SetItemInt(d, kTextWidth, s.width);
  SetItemInt(d, kTextItalicAngle, s.italicAngle);
  CheckButton(d, kTextItalic, s.italic);
  CheckRadioButton(d, kTextAutomatic, kTextManual, s.autoScale ? kTextAutomatic : kTextManual);
  ShowDirectory(d);
  FillFamilies(d);
}

void ReadDialog(DialogHandle d) {
  TextSettings& s = TextSettingsState();
  s.text = GetItemText(d, kTextString);
  s.italic = IsButtonChecked(d, kTextItalic);
  s.italicAngle = ReadField(d, kTextItalicAngle, true, -45, 45, 0);
  s.slantAngle = s.italic ? s.italicAngle : std::int16_t{0};
  s.autoScale = IsButtonChecked(d, kTextAutomatic);
  if (!s.autoScale) {
    bool ok = false;
    std::int32_t v = GetItemInt(d, kTextScale, &ok, false);
    // A manual scale that is no number leaves the choice to the automatic one.
    if (ok) s.scale = Clamp(v, 10, 150);
    else s.autoScale = true;
  }
  s.letterSpacing = ReadField(d, kTextLetterSpacing, true, -800, 1000, 100);
  s.wordSpacing = ReadField(d, kTextWordSpacing, false, 0, 1000, 100);
  s.depth = ReadField(d, kTextDepth, false, 1, 800, 100);
  s.width = ReadField(d, kTextWidth, false, 10, 1000, 100);
}

// The open dialog, started in the font folder, only serves to move to another folder; a file
// it opens is of no interest. The folder it ends in becomes the font folder, and the file
// dialogs go back to their own.
void ChooseFontDirectory(DialogHandle d) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dialogsFolder = fs::current_path(ec);
  TextSettings& s = TextSettingsState();
  if (!s.fontFolder.empty()) fs::current_path(s.fontFolder, ec);
  OpenDialogRequest request;
  request.title = std::string(LoadString(kStrSelectFontDirectory));
  request.fontDirectory = true;
  FileStream file;
  if (ShowOpenDialog(Owner(), request, &file) == 2) file.Close();
  const fs::path chosen = fs::current_path(ec);
  if (!ec) s.fontFolder = chosen.string();
  if (!dialogsFolder.empty()) fs::current_path(dialogsFolder, ec);
  ShowDirectory(d);
}

void EndTextDialog(DialogHandle d, int result) {
  EnableViewWindow(true);
  EndDialog(d, result);
}

void Transformed(int object, const Transform& t) {
  SetRecordTransform(object, t);
  CommitPendingTransforms();
}

// Includes the characters one by one. False when the user gave up on a missing one, or the
// scene could take no more.
bool IncludeCharacters(const std::string& text) {
  for (char c : text) {
    if (c == ' ') continue;
    const CharacterLoad loaded = LoadCharacterFile(c);
    if (loaded == CharacterLoad::kIncluded) {
      MarkSceneModified();
      continue;
    }
    if (loaded == CharacterLoad::kSceneFull) {
      SetRedrawPending(false);
      MessageBox(Owner(), LoadString(kStrTextSceneFull), LoadString(kStrIncludeTextCaption), kMbOk | kMbIconExclamation);
      SetRedrawPending(true);
      return false;
    }
    SetRedrawPending(false);
    std::string message = FormatMessageText(LoadString(kStrNoCharacterFile), c);
    int answer = MessageBox(Owner(), message, LoadString(kStrIncludeTextCaption), kMbOkCancel | kMbIconQuestion);
    if (answer != kAnswerOk) return false;
    SetRedrawPending(true);
  }
  return true;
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

TextBuildResult BuildText() {
  TextSettings& s = TextSettingsState();
  ModellingStatus(s.text.c_str());
  const std::uint32_t before = ListCount(kSceneListId);
  int blanks = 0;
  for (char c : s.text) blanks += c == ' ';
  if (!IncludeCharacters(s.text)) return TextBuildResult::kStopped;
  if (ListCount(kSceneListId) == before) {
    ModellingError(LoadString(kStrNoCharactersFound), LoadString(kStrIncludeTextCaption));
    return TextBuildResult::kRefused;
  }
  std::vector<LayoutEntry> table = SelectNewLetters(before);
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
  const std::vector<std::int64_t> pens = PenPositions(table, s.text, s.scale, la, wa);
  // A manual scale must keep every letter, with its spacing, inside the universe.
  if (!s.autoScale && (w * s.scale / 100 > kUniverseWidth || !LineFitsUniverse(table, pens, s.scale))) {
    SetRedrawPending(false);
    RemoveSelected();
    ModellingError(LoadString(kStrTextOutOfUniverse), LoadString(kStrIncludeTextCaption));
    ModellingInvalidate(true);
    return TextBuildResult::kRefused;
  }

  CommitPendingTransforms();
  ModellingStatus(std::string(LoadString(kStrSizingAndPlacing)).c_str());
  for (std::size_t k = 0; k < table.size(); ++k) PlaceLetter(table[k], static_cast<std::int32_t>(pens[k]));

  ModellingStatus(std::string(LoadString(kStrCentering)).c_str());
  if (CenterSelection(true) != 0) ModellingError(LoadString(kStrCouldNotCenter), LoadString(kStrMemoryError));
  ModellingStatus(std::string(LoadString(kStrDone)).c_str());
  ModellingInvalidate(true);
  return TextBuildResult::kDone;
}

TextSettings& TextSettingsState() {
  static TextSettings settings;
  return settings;
}

void ResetTextSettings() { TextSettingsState() = {}; }

std::int16_t AutomaticTextScale(std::int32_t w, int n, int b, std::int32_t la, std::int32_t wa, std::int16_t depth) {
  const double total = w + (n + 1.0) * la + (b + 2.0) * wa;
  // A line that spacing has made no wider than nothing fits at any scale: take the largest.
  double scale = total > 0 ? std::trunc((32000.0 / total) * 100) : 150.0;
  if (scale > 150) scale = 150;
  if (depth > 100 && scale > 100) scale = 100;
  if (scale < 1) scale = 1;
  return static_cast<std::int16_t>(scale);
}

std::intptr_t TextDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kInitDialog) {
    EnableViewWindow(false);
    FillDialog(dialog);
    return 1;
  }
  if (message != kCommand) return 0;
  switch (static_cast<int>(wParam)) {
    case kTextScale:
      CheckRadioButton(dialog, kTextAutomatic, kTextManual, kTextManual);
      return 1;
    case kTextAutomatic:
    case kTextManual:
      CheckRadioButton(dialog, kTextAutomatic, kTextManual, static_cast<int>(wParam));
      return 1;
    case kTextItalic:
      CheckButton(dialog, kTextItalic, !IsButtonChecked(dialog, kTextItalic));
      return 1;
    case kTextFontDirectory:
      ChooseFontDirectory(dialog);
      TextSettingsState().fontFamily.clear();
      ListSetSelection(dialog, kTextFontFamily, 0);
      return 1;
    case kTextFontFamily:
      if (lParam == kListSelectionChanged) ChooseFamily(dialog);
      return 1;
    case kTextOk:
      if (GetItemText(dialog, kTextString).empty()) {
        EndTextDialog(dialog, 0);
      } else {
        ReadDialog(dialog);
        EndTextDialog(dialog, 1);
      }
      return 1;
    case kTextCancel:
      EndTextDialog(dialog, 0);
      return 1;
    default:
      return 0;
  }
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

void Include3DText() {
  const DialogTemplate* dialog = FindDialogTemplate(kTextDialogNumber);
  if (!dialog) return;
  while (DialogBox(*dialog, Owner(), TextDialogProc) == 1) {
    if (BuildText() != TextBuildResult::kRefused) return;
  }
}

}  // namespace volmar
