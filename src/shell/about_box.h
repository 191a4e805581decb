// The about box: the program's name and version and the four counts of the current scene,
// shown as the start-up title and from the system menu.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace volmar {

std::intptr_t AboutDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);
// Shows the about box (dialog 1) modally over the frame window until a button ends it.
void ShowAboutBox();

}  // namespace volmar
