// The Preferences dialog: the colour model and bar resolution for this run, and saving the
// ticked groups (view, view window, colour model) to the profile.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace volmar {

// The controls of the Preferences dialog (dialog 14).
enum PreferencesControl : int {
  kPrefOk = 1,
  kPrefHls = 10,  // colour model radio buttons 10..12
  kPrefHsv = 11,
  kPrefRgb = 12,
  kPrefLow = 15,  // bar resolution radio buttons 15..17, the ResolutionId values
  kPrefMedium = 16,
  kPrefHigh = 17,
  kPrefSaveView = 23,  // "Save Current:" check boxes
  kPrefSaveWindow = 24,
  kPrefSaveColour = 25,
  kPrefReset = 30,  // Reset All Settings to Preferences
  kPrefCancel = 99,
};

const DialogTemplate& PreferencesDialogTemplate();
std::intptr_t PreferencesDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam);
// Runs the dialog over the frame window. True only for Reset All Settings to Preferences:
// the caller then runs ApplyPreferences.
bool RunPreferencesDialog();

}  // namespace volmar
