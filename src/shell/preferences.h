// The preferences kept in the profile's "Volmar" section: colour model and bar resolution,
// the view and layout shown at start, and the reduced view window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/region.h"

namespace volmar {

enum ColorModelId : int { kModelHls = 1, kModelHsv = 2, kModelRgb = 3 };
enum ResolutionId : int { kResolutionLow = 15, kResolutionMedium = 16, kResolutionHigh = 17 };

struct Preferences {
  int colorModel = kModelHls;
  int resolutionChoice = kResolutionLow;
};
Preferences& Prefs();

// The comma-separated fields of a value, each cut to 50 characters.
std::vector<std::string> PreferenceFields(const std::string& value);
// Reads the profile and applies it: colour model, view and layout, reduced view window, and
// the "sol" association when it is missing.
void ApplyPreferences();
// The reduced view window a "View Size" value asks for, kept on a screen of that size;
// nothing when the value leaves the reduced view off.
std::optional<Rect> ViewSizePlacement(const std::string& value, std::int32_t screenWidth, std::int32_t screenHeight);
int BarResolutionOf(int resolutionChoice);

}  // namespace volmar
