// The modelling commands that open dialogs or tell of a failure: Clone, Mirror Object, Set
// Align Group, Do Align with the Align Objects dialog, Center Vertical, Center Horizontal,
// Execute Merge, Emboss and Fix Hidden Surfaces (modelling_dialogs.cpp); Include 3-D Text with
// its dialog and builder (text_dialog.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialog.h"

namespace volmar {

// Beep, then a message box owned by the modelling commands' window (the scene area) with the
// exclamation (or stop) icon and an OK button.
void ShowModellingError(std::string_view text, std::string_view caption, bool stopIcon = false);

// Edit > Clone (303): CloneSelected, and "Could Not Clone" when that failed; its result.
int Clone();
// Edit > Mirror Object (304): MirrorSelected, "Could Not Clone" when the copies could not be
// made and "Can't mirror" for each copy left unreflected.
void MirrorSelection();

// Move menu commands (707, 708, 709, 710).
void SetAlignGroup();
void DoAlign();
void CenterVertical();
void CenterHorizontal();

// ALIGNDLG, the dialog procedure of the Align Objects dialog; the choices go to Alignment().
std::intptr_t AlignDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

// Fix Hidden Surfaces (811): Ctrl alone shows the fixed state, Ctrl+Shift unfixes, otherwise
// fixes; "Not enough memory" when any object failed.
void FixHiddenSurfaces(bool ctrl, bool shift);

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
