// The templates of the output dialogs: Print\Save Patterns (3), Save PICT (6),
// Print\Save PostScript (7) and the printing abort dialog (34), and their control ids.
#pragma once

#include "platform/dialog_template.h"

namespace volmar {

constexpr int kPatternsDialogNumber = 3;
constexpr int kPictDialogNumber = 6;
constexpr int kPostScriptDialogNumber = 7;
constexpr int kAbortDialogNumber = 34;

enum PatternsDialogControl : int {
  kPatternsOk = 1,
  kPatternsCancel = 99,
  kPatternsDraft = 100,  // 100..102: the size mode, id - 100
  kPatternsFinal = 101,
  kPatternsSuper = 102,
  kPatternsPrint = 103,  // "Print scene"
  kPatternsMsp = 105,
  kPatternsHercules = 106,  // 106..111: the PCX modes
  kPatternsWindows = 111,
  kPatternsPalette = 112,
};

enum PostScriptDialogControl : int {
  kPostScriptOk = 1,
  kPostScriptCancel = 2,
  kPostScriptPrint = 21,
  kPostScriptCopies = 22,
  kPostScriptSavePs = 23,
  kPostScriptSaveEps = 24,
  kPostScriptWithTiff = 25,
  kPostScriptIllustrator = 26,
  kPostScriptInches = 27,  // 27..29
  kPostScriptMillimeters = 28,
  kPostScriptPicas = 29,
  kPostScriptFromTop = 30,
  kPostScriptFromLeft = 31,
  kPostScriptWidth = 32,
  kPostScriptHeight = 33,
  kPostScriptPortrait = 34,
  kPostScriptLandscape = 35,
  kPostScriptHoldAspect = 36,
  kPostScriptFrameThinner = 37,
  kPostScriptContrast = 40,
  kPostScriptShadeRange = 42,
  kPostScriptUpdate = 43,
};

enum PictDialogControl : int {
  kPictOk = 1,
  kPictCancel = 2,
  kPictMetafile = 20,
  kPictPic = 21,
};

enum AbortDialogControl : int {
  kAbortCancel = 2,
  kAbortJobName = 13,
};

const DialogTemplate& PatternsDialogTemplate();
const DialogTemplate& PictDialogTemplate();
const DialogTemplate& PostScriptDialogTemplate();
const DialogTemplate& AbortDialogTemplate();

}  // namespace volmar
