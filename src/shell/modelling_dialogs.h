// The modelling commands that open dialogs or tell of a failure: Set Align Group, Do Align
// with the Align Objects dialog, Center Vertical and Center Horizontal.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace volmar {

// Move menu commands (707, 708, 709, 710).
void SetAlignGroup();
void DoAlign();
void CenterVertical();
void CenterHorizontal();

// ALIGNDLG, the dialog procedure of the Align Objects dialog; the choices go to Alignment().
std::intptr_t AlignDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

}  // namespace volmar
