// The Preferences dialog: the colour model and bar resolution for this run, and saving the
// ticked groups (view, view window, colour model) to the profile.
#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace volmar {


std::intptr_t PreferencesDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam);
// Runs the dialog over the frame window. True only for Reset All Settings to Preferences:
// the caller then runs ApplyPreferences.
bool RunPreferencesDialog();

}  // namespace volmar
