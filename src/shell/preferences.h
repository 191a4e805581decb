// The preferences kept in the profile's "Volmar" section: colour model and bar resolution,
// the view and layout shown at start, and the reduced view window.
#pragma once

#include <string>
#include <vector>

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
int BarResolutionOf(int resolutionChoice);

}  // namespace volmar
