// File > Include 3-D Text: the dialog that edits the text settings, and the builder that
// includes the letters (asking about missing ones) and shows what the layout returns.
#include <filesystem>
#include <string>

#include "files/file_dialogs.h"
#include "modelling/modelling_services.h"
#include "modelling/outline_letter.h"
#include "modelling/text3d.h"
#include "platform/message_box.h"
#include "platform/outline_fonts.h"
#include "render/draw_state.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "services/program_services.h"
#include "shell/modelling_dialogs.h"
#include "shell/remove_replace.h"
#include "shell/shell_state.h"
#include "store/scene.h"

namespace volmar {
namespace {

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

// Includes the characters one by one. False when the user gave up on a missing one, or the
// scene could take no more.
bool IncludeCharacters(const std::string& text) {
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharacterLength(text, i);
    const char c = n == 1 ? text[i] : '\x7f';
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
    std::string message = FormatMessageText(LoadString(kStrNoCharacterFile), text.substr(i, n));
    int answer = MessageBox(Owner(), message, LoadString(kStrIncludeTextCaption), kMbOkCancel | kMbIconQuestion);
    if (answer != kAnswerOk) return false;
    SetRedrawPending(true);
  }
  return true;
}

}  // namespace

TextBuildResult BuildText() {
  TextSettings& s = TextSettingsState();
  ModellingStatus(s.text.c_str());
  const std::uint32_t before = ListCount(kSceneListId);
  if (!IncludeCharacters(s.text)) return TextBuildResult::kStopped;
  switch (LayOutText(before)) {
    case TextLayout::kNoLetters:
      ShowModellingError(LoadString(kStrNoCharactersFound), LoadString(kStrIncludeTextCaption));
      return TextBuildResult::kRefused;
    case TextLayout::kOutOfUniverse:
      RemoveSelected();
      ShowModellingError(LoadString(kStrTextOutOfUniverse), LoadString(kStrIncludeTextCaption));
      ModellingInvalidate(true);
      return TextBuildResult::kRefused;
    case TextLayout::kNotCentred:
      ShowModellingError(LoadString(kStrCouldNotCenter), LoadString(kStrMemoryError));
      break;
    case TextLayout::kPlaced:
      break;
  }
  ModellingStatus(std::string(LoadString(kStrDone)).c_str());
  ModellingInvalidate(true);
  return TextBuildResult::kDone;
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

void Include3DText() {
  const DialogTemplate* dialog = FindDialogTemplate(kTextDialogNumber);
  if (!dialog) return;
  // Modal to the frame window, as the program's other dialogs: its menu bar waits too.
  while (DialogBox(*dialog, ShellWindows().frame, TextDialogProc) == 1) {
    if (BuildText() != TextBuildResult::kRefused) return;
  }
}

}  // namespace volmar
