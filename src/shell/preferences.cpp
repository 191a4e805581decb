// Reading the preferences from the profile and applying them.
#include "shell/preferences.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "colour/colour_box.h"
#include "kernel/view_ids.h"
#include "platform/profile.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell/shell_state.h"
#include "shell/windows.h"

namespace volmar {
namespace {

// Turns the profile's text values into program state. ApplyPreferences reads the profile once and
// hands it to three helpers, which split their value into fields and compare only the first
// letters of each word, so a missing or unknown word falls back to a default. Colour settings go
// into Prefs() and the colour bars, view and layout are sent as commands to the frame window, and
// the reduced window goes into ViewWindowPlacement().
constexpr const char* kSection = "Volmar";

// A field starts with the word when its first n characters match, case aside.
bool StartsWith(const std::vector<std::string>& fields, std::size_t i, std::string_view word, std::size_t n = 3) {
  // A field shorter than n never matches, which also keeps the loop inside the field. The length
  // of word is not tested, so callers must pass at least n characters.
  if (i >= fields.size() || fields[i].size() < n) return false;
  for (std::size_t k = 0; k < n; ++k)
    if (std::tolower(static_cast<unsigned char>(fields[i][k])) != std::tolower(static_cast<unsigned char>(word[k])))
      return false;
  return true;
}

// Leading spaces are skipped and parsing stops at the first character that is no digit, so "
// 12abc" gives 12. A missing field or a number too large for 32 bits gives 0.
std::int32_t Number(const std::vector<std::string>& fields, std::size_t i) {
  if (i >= fields.size()) return 0;
  std::string_view f = fields[i];
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  std::int32_t v = 0;
  auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  return ec == std::errc() ? v : 0;  // unreadable numbers count as 0
}

void ApplyColourModel(const ProfileFile& profile) {
  std::vector<std::string> f = PreferenceFields(profile.Get(kSection, "Color Model/Resolution", "HLS"));
  Preferences& p = Prefs();
  p.colorModel = StartsWith(f, 0, "HSV") ? kModelHsv : StartsWith(f, 0, "RGB") ? kModelRgb : kModelHls;
  p.resolutionChoice = StartsWith(f, 1, "Med") ? kResolutionMedium : StartsWith(f, 1, "Hig") ? kResolutionHigh : kResolutionLow;
  SetBarResolution(BarResolutionOf(p.resolutionChoice));
}

void ApplyView(const ProfileFile& profile) {
  std::vector<std::string> f = PreferenceFields(profile.Get(kSection, "View", "Camera,One"));
  int view = StartsWith(f, 0, "Top") ? kViewTop : StartsWith(f, 0, "Fro") ? kViewFront : kViewCamera;
  int layout = StartsWith(f, 1, "Fou") ? kCmdFourView : kCmdOneView;
  WindowHandle frame = ShellWindows().frame;
  DispatchCommand(frame, view);
  DispatchCommand(frame, layout);
}

void ApplyViewSize(const ProfileFile& profile) {
  const ScreenMetrics& screen = Screen();
  std::optional<Rect> placement =
      ViewSizePlacement(profile.Get(kSection, "View Size", "Off,0,0,0,0"), screen.screenWidth, screen.screenHeight);
  ViewWindowMode& mode = ViewWindowPlacement();
  // When the value is off, only the flag changes; the earlier rectangle stays in mode.placement.
  mode.resizeViewMode = placement.has_value();
  if (placement) mode.placement = *placement;
  if (ShellWindows().viewWin) LayoutViewWindow();
}

}  // namespace

Preferences& Prefs() {
  static Preferences prefs;
  return prefs;
}

int BarResolutionOf(int choice) { return choice == kResolutionMedium ? 2 : choice == kResolutionHigh ? 4 : 1; }

std::vector<std::string> PreferenceFields(const std::string& value) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // The test includes start == size, so an empty value still gives one empty field and "Camera,"
  // gives "Camera" and "".
  while (start <= value.size()) {
    std::size_t comma = value.find(',', start);
    std::string field = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    fields.push_back(field.substr(0, 50));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

std::optional<Rect> ViewSizePlacement(const std::string& value, std::int32_t screenWidth, std::int32_t screenHeight) {
  std::vector<std::string> f = PreferenceFields(value);
  if (StartsWith(f, 0, "Off", 2)) return std::nullopt;
  std::int32_t x = Number(f, 1), y = Number(f, 2), w = Number(f, 3), h = Number(f, 4);
  if (w <= 0 || h <= 0) return std::nullopt;
  // Kept on the screen, whatever the profile says, so that no sum can overflow.
  w = std::min(w, std::max(screenWidth, 1));
  h = std::min(h, std::max(screenHeight, 1));
  // The size is cut first, because the room left for x and y depends on it. On a 640 by 480 screen
  // "On,600,-5,200,100" gives x 440 and y 0, hence the rectangle 440,0,640,100. The inner max
  // keeps the upper bound from falling below 0, which std::clamp requires.
  x = std::clamp(x, 0, std::max(screenWidth - w, 0));
  y = std::clamp(y, 0, std::max(screenHeight - h, 0));
  return Rect{x, y, x + w, y + h};
}

void ApplyPreferences() {
  ProfileFile profile = ProfileFile::Read();  // once for every key
  ApplyColourModel(profile);
  ApplyView(profile);
  ApplyViewSize(profile);
  // Written only when the association is absent, so a start changes nothing otherwise.
  if (profile.Get("extensions", "sol", "x").starts_with("x") && profile.Set("extensions", "sol", "brem.exe ^.sol"))
    profile.Write();
}

}  // namespace volmar
