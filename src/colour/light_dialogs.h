// The Direct Light Sources dialog (LIGHTDLG), which edits the light table's directions,
// intensities and focus, and the Background dialog (BACKGROUNDDLG), which chooses the
// background and outline colours and the grid.
#pragma once

#include <cstdint>

#include "kernel/fixed.h"
#include "platform/dialog.h"
#include "render/lighting.h"

namespace volmar {

struct LightDialogState {
  int source = 1;       // 1..8
  int showMode = 42;    // 41 one source shown, 42 all
  LightTable copy;      // what Cancel puts back
  std::int16_t savedIntensity[kMaxLightSources] = {};  // the others' while one is shown
  bool ctrlHeld = false, shiftHeld = false;  // at the time the command was chosen
  // The temporary sphere the diagrams show, kept out of the scene list; the store's item
  // and point counts from before it, which closing returns to.
  bool hasPreview = false;
  int previewObject = 0;
  std::uint16_t itemCount = 0, pointCount = 0;
};
LightDialogState& LightDialog();

// The light dialog with the keys held when "Custom Lighting..." was chosen; afterwards no
// lighting preset is checked and the view is redrawn (without forcing). Returns the result.
int RunLightDialog(const DialogTemplate& dialog, WindowHandle owner, bool ctrlHeld, bool shiftHeld);
std::intptr_t LightDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

// A click at p (pixels) in a diagram square: the unit direction x1000 it gives, as stored
// into a source (the back square's with y and z negated).
Vec3 DirectionFromClick(const Rect& square, Point p, bool back);

// The Background dialog's radio button choices.
struct BackgroundChoices {
  int background = 10;  // 10 White, 11 Black, 12 Color
  int outline = 20;     // 20 Black Outline, 21 White Outline, 22 Color Outline
};
BackgroundChoices& BackgroundChoice();
// File > New: "White" and "Black Outline" again.
void ResetBackgroundChoices();

int RunBackgroundDialog(const DialogTemplate& dialog, WindowHandle owner);
std::intptr_t BackgroundDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam);

}  // namespace volmar
