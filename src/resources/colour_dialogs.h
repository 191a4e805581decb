// The templates of the Direct Light Sources dialog (5) and the Background dialog (11), and
// their control ids.
#pragma once

#include "platform/dialog_template.h"

namespace volmar {

constexpr int kLightDialogNumber = 5;
constexpr int kBackgroundDialogNumber = 11;

enum LightDialogControl : int {
  kLightOk = 1,
  kLightSource1 = 5,  // radio buttons 5..12: "Source 1" .. "Source 8"
  kLightSource8 = 12,
  kLightIntensityText = 33,
  kLightFocusText = 35,
  kLightIntensityBar = 36,  // 0..100, intensity / 30
  kLightFocusBar = 37,      // 0..7
  kLightShowOne = 41,
  kLightShowAll = 42,
  kLightFrontArea = 50,  // the user-drawn diagrams and strip
  kLightBackArea = 51,
  kLightStripArea = 52,
  kLightCancel = 99,
};

enum BackgroundDialogControl : int {
  kBackgroundOk = 1,
  kSetBackgroundColour = 3,
  kSetOutlineColour = 4,
  kBackgroundWhite = 10,
  kBackgroundBlack = 11,
  kBackgroundColour = 12,
  kGridAndAxesBox = 13,
  kOutlineBlack = 20,
  kOutlineWhite = 21,
  kOutlineColour = 22,
  kBackgroundSampleArea = 30,  // the user-drawn sample and outline line
  kOutlineLineArea = 31,
};

// Where the light dialog draws, in dialog units: the two sphere diagrams and the strip above
// the Intensity bar; the Background dialog's colour sample and outline line.
inline constexpr DialogRect kFrontDiagram{10, 20, 70, 70};
inline constexpr DialogRect kBackDiagram{83, 20, 70, 70};
inline constexpr DialogRect kIntensityStrip{27, 119, 128, 9};
inline constexpr DialogRect kBackgroundSample{51, 21, 55, 40};
inline constexpr DialogRect kOutlineLine{110, 65, 64, 2};  // the line runs along y = 66

const DialogTemplate& LightDialogTemplate();       // "LIGHTDLG"
const DialogTemplate& BackgroundDialogTemplate();  // "BACKGROUNDDLG"

}  // namespace volmar
