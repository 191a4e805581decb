// The modelling commands that open dialogs or tell of a failure: Set Align Group, Do Align
// with the Align Objects dialog, Center Vertical, Center Horizontal, Execute Merge and Emboss
// (modelling_dialogs.cpp); Include 3-D Text with its dialog and builder (text_dialog.cpp).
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

// Merge > Execute Merge (false) and Emboss (true): the merge, "Couldn't Complete Merge" when
// it failed, merge mode left and the result selected.
void ExecuteMerge(bool emboss);

// File > Include 3-D Text (105): the dialog and the builder, back to the dialog after "No
// Characters Found!" and after a manual scale that does not fit.
void Include3DText();

// The builder alone, for the text and settings of TextSettingsState(), with its messages:
// built, stopped by the user or by a full scene (the letters included so far stay, unplaced),
// or refused ("No Characters Found!", a manual scale that does not fit) with the scene as it
// was. volmar-render --text runs it too.
enum class TextBuildResult { kDone, kStopped, kRefused };
TextBuildResult BuildText();

// STR3DDLG, the dialog procedure of the Include 3-D Text dialog; OK stores the fields in
// TextSettingsState() and ends with 1, Cancel (or OK with no text) ends with 0.
std::intptr_t TextDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

}  // namespace volmar
