// The Direct Light Sources and Background dialog templates. The diagrams, the intensity
// strip, the background sample and the outline line are user-drawn controls.
#include "resources/colour_dialogs.h"

namespace volmar {
namespace {

using enum ControlKind;

// Buttons are 10 high at a pitch of 11, leaving one unit between them. For i = 7 the top is 12 +
// 77 = 89 and the bottom 99, still inside the Source box, which ends at 106.
constexpr DialogRect SourceButton(int i) { return {162, 12 + 11 * i, 54, 10}; }

// The source buttons take consecutive ids from kLightSource1, so source i (0 to 7) is control 5 +
// i. Order matters as well: kGroup on "Source 1" opens one radio set and kGroup on "Show One
// Source" closes it and opens the next, so a button moved across that point would join the other
// set. The user-drawn areas take their rectangles from the header constants, which keeps the
// layout in one place.
constexpr ControlTemplate kLightControls[] = {
    {kUnnamedControl, StaticText, "Front", {10, 8, 70, 9}, kAlignCentre},
    {kUnnamedControl, StaticText, "Back", {83, 8, 70, 9}, kAlignCentre},
    {kUnnamedControl, GroupBox, "Source", {158, 2, 62, 104}, 0},
    {kLightSource1 + 0, RadioButton, "Source 1", SourceButton(0), kTabStop | kGroup},
    {kLightSource1 + 1, RadioButton, "Source 2", SourceButton(1), 0},
    {kLightSource1 + 2, RadioButton, "Source 3", SourceButton(2), 0},
    {kLightSource1 + 3, RadioButton, "Source 4", SourceButton(3), 0},
    {kLightSource1 + 4, RadioButton, "Source 5", SourceButton(4), 0},
    {kLightSource1 + 5, RadioButton, "Source 6", SourceButton(5), 0},
    {kLightSource1 + 6, RadioButton, "Source 7", SourceButton(6), 0},
    {kLightSource1 + 7, RadioButton, "Source 8", SourceButton(7), 0},
    {kLightShowOne, RadioButton, "Show One Source", {10, 98, 72, 10}, kTabStop | kGroup},
    {kLightShowAll, RadioButton, "Show All Sources", {83, 98, 72, 10}, 0},
    {kUnnamedControl, StaticText, "Intensity", {27, 110, 60, 8}, 0},
    {kLightIntensityBar, ScrollBar, "", {27, 129, 128, 9}, kHorizontalScroll | kTabStop | kGroup},
    {kLightIntensityText, StaticText, "", {158, 129, 24, 9}, kAlignRight},
    {kUnnamedControl, StaticText, "Focus", {4, 143, 22, 8}, 0},
    {kLightFocusBar, ScrollBar, "", {27, 142, 128, 9}, kHorizontalScroll | kTabStop | kGroup},
    {kLightFocusText, StaticText, "", {158, 142, 24, 9}, kAlignRight},
    {kLightOk, DefaultButton, "OK", {60, 158, 40, 14}, kTabStop | kGroup},
    {kLightCancel, Button, "Cancel", {120, 158, 40, 14}, kTabStop},
    {kLightFrontArea, UserDrawn, "", kFrontDiagram, 0},
    {kLightBackArea, UserDrawn, "", kBackDiagram, 0},
    {kLightStripArea, UserDrawn, "", kIntensityStrip, 0},
};

// The lowest controls, OK and Cancel, end at 158 + 14 = 172, which leaves 6 units below them in
// the height of 178. A control added underneath needs a taller rectangle here.
constexpr DialogTemplate kLightDialog = {
    "LIGHTDLG", kLightDialogNumber, "Direct Light Sources", {20, 20, 224, 178},
    kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible, kLightControls,
};

// Two radio sets, background and outline, each start at a button with kGroup; the check box's
// kGroup ends the second. The sample spans x 51 to 106 and y 21 to 61, so it fits between the
// radio buttons, which end at 48, and the right edge of the Background box at 110. The outline
// line starts at y = 65, just below the Outline box, which ends at 62. OK is the only closing
// button in this template.
constexpr ControlTemplate kBackgroundControls[] = {
    {kUnnamedControl, GroupBox, "Background", {4, 4, 106, 62}, 0},
    {kBackgroundWhite, RadioButton, "White", {8, 16, 40, 10}, kTabStop | kGroup},
    {kBackgroundBlack, RadioButton, "Black", {8, 30, 40, 10}, 0},
    {kBackgroundColour, RadioButton, "Color", {8, 44, 40, 10}, 0},
    {kUnnamedControl, GroupBox, "Outline", {110, 4, 68, 58}, 0},
    {kOutlineBlack, RadioButton, "Black Outline", {114, 16, 62, 10}, kTabStop | kGroup},
    {kOutlineWhite, RadioButton, "White Outline", {114, 30, 62, 10}, 0},
    {kOutlineColour, RadioButton, "Color Outline", {114, 44, 62, 10}, 0},
    {kGridAndAxesBox, CheckBox, "Grid and Axes", {8, 72, 80, 10}, kTabStop | kGroup},
    {kSetBackgroundColour, Button, "Set Background Color", {4, 88, 88, 14}, kTabStop | kGroup},
    {kSetOutlineColour, Button, "Set Outline Color", {96, 88, 82, 14}, kTabStop},
    {kBackgroundOk, DefaultButton, "OK", {70, 108, 40, 14}, kTabStop | kGroup},
    {kBackgroundSampleArea, UserDrawn, "", kBackgroundSample, 0},
    {kOutlineLineArea, UserDrawn, "", kOutlineLine, 0},
};

// The width of 182 leaves 4 units to the right of the Outline box and of the Set Outline Color
// button, which both end at 178.
constexpr DialogTemplate kBackgroundDialog = {
    "BACKGROUNDDLG", kBackgroundDialogNumber, "Background", {20, 20, 182, 128},
    kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible, kBackgroundControls,
};

}  // namespace

// The reference is to a namespace-scope constant, so a caller may keep its address for the whole
// run, as the registry in dialogs.cpp does.
const DialogTemplate& LightDialogTemplate() { return kLightDialog; }
const DialogTemplate& BackgroundDialogTemplate() { return kBackgroundDialog; }

}  // namespace volmar
