// The output dialogs' templates: sizes and raster choices, the picture file kind, the
// PostScript page settings, and the box shown while a page goes to the printer.
#include "resources/output_dialogs.h"

namespace volmar {
namespace {

using enum ControlKind;
// Lays out four dialogs as constant tables. Each array of controls is followed by the
// DialogTemplate that takes it in, together with the dialog's name, number, caption, rectangle and
// style, and the functions at the end hand out references to these templates. Rectangles read
// left, top, width, height. A run of radio buttons is marked by kTabStop and kGroup on its first
// button only, so a button put in front of a run must take over both flags.
constexpr std::uint32_t kRadio = kAutoCheck;
constexpr std::uint32_t kField = kBorder | kTabStop | kAutoScroll;
// Shared by the three settings dialogs; the abort box spells out its own style without
// kDialogModalFrame.
constexpr std::uint32_t kModal = kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible;

// The output choice is one run of eight buttons, from "Print scene" to "Windows". The Paintbrush
// caption among them carries no kGroup and so does not split it. The PCX ids are consecutive:
// kPatternsHercules + 4 is 110, and kPatternsWindows follows at 111.
constexpr ControlTemplate kPatternsControls[] = {
    {kUnnamedControl, GroupBox, "Size", {6, 4, 96, 48}, 0},
    {kPatternsDraft, RadioButton, "Draft", {12, 14, 84, 10}, kRadio | kTabStop | kGroup},
    {kPatternsFinal, RadioButton, "Final", {12, 25, 84, 10}, kRadio},
    {kPatternsSuper, RadioButton, "Super (Landscape)", {12, 36, 84, 10}, kRadio},
    {kUnnamedControl, GroupBox, "Output", {108, 4, 110, 122}, 0},
    {kPatternsPrint, RadioButton, "Print scene", {114, 14, 100, 10}, kRadio | kTabStop | kGroup},
    {kPatternsMsp, RadioButton, "Microsoft Paint (.MSP)", {114, 25, 100, 10}, kRadio},
    {kUnnamedControl, StaticText, "PC Paintbrush (.PCX):", {114, 38, 100, 8}, 0},
    {kPatternsHercules, RadioButton, "Hercules", {120, 48, 94, 10}, kRadio},
    {kPatternsHercules + 1, RadioButton, "CGA", {120, 59, 94, 10}, kRadio},
    {kPatternsHercules + 2, RadioButton, "EGA High Res.", {120, 70, 94, 10}, kRadio},
    {kPatternsHercules + 3, RadioButton, "EGA Low Res.", {120, 81, 94, 10}, kRadio},
    {kPatternsHercules + 4, RadioButton, "EGA", {120, 92, 94, 10}, kRadio},
    {kPatternsWindows, RadioButton, "Windows", {120, 103, 94, 10}, kRadio},
    {kPatternsPalette, CheckBox, "Save file with color palette", {6, 132, 140, 10}, kAutoCheck | kTabStop | kGroup},
    {kPatternsOk, DefaultButton, "OK", {6, 60, 44, 14}, kTabStop | kGroup},
    {kPatternsCancel, Button, "Cancel", {56, 60, 44, 14}, kTabStop},
};

// The doubled backslash is a C++ escape; the caption shows one.
constexpr DialogTemplate kPatternsDialog = {
    "PRINTPAT", kPatternsDialogNumber, "Print\\Save Patterns", {20, 20, 224, 148}, kModal, kPatternsControls,
};

constexpr ControlTemplate kPictControls[] = {
    {kPictMetafile, RadioButton, "Windows MetaFile  (.WMF)", {8, 8, 120, 10}, kRadio | kTabStop | kGroup},
    {kPictPic, RadioButton, "Micrografx .PIC", {8, 20, 120, 10}, kRadio},
    {kPictOk, DefaultButton, "OK", {22, 38, 44, 14}, kTabStop | kGroup},
    {kPictCancel, Button, "Cancel", {74, 38, 44, 14}, kTabStop},
};

constexpr DialogTemplate kPictDialog = {
    "SAVEAPICT", kPictDialogNumber, "Save PICT", {20, 20, 140, 58}, kModal, kPictControls,
};

// The rows follow the layout, not the ids. The first three radio buttons are 21, 23 and 24, with
// the Copies field holding 22, so they can't be handled as a plain id range. Only "Hold Aspect
// Ratio" and "Frame Thinner" among the check boxes have kAutoCheck. Page labels end at 92 + 50 =
// 142, four units before their fields at 146, and sit two units lower than the fields.
constexpr ControlTemplate kPostScriptControls[] = {
    {kPostScriptPrint, RadioButton, "Print", {8, 6, 60, 10}, kRadio | kTabStop | kGroup},
    {kPostScriptSavePs, RadioButton, "Save PostScript File", {8, 18, 100, 10}, kRadio},
    {kPostScriptSaveEps, RadioButton, "Save EPS:", {8, 30, 50, 10}, kRadio},
    {kPostScriptWithTiff, CheckBox, "with TIFF", {60, 30, 50, 10}, kTabStop | kGroup},
    {kPostScriptIllustrator, CheckBox, "Illustrator 1.1 Format", {20, 42, 100, 10}, kTabStop},
    {kUnnamedControl, StaticText, "Copies", {130, 8, 30, 8}, 0},
    {kPostScriptCopies, Edit, "", {164, 6, 24, 12}, kField | kGroup},
    {kUnnamedControl, GroupBox, "Units", {6, 56, 80, 48}, 0},
    {kPostScriptInches, RadioButton, "Inches", {12, 66, 70, 10}, kRadio | kTabStop | kGroup},
    {kPostScriptMillimeters, RadioButton, "Millimeters", {12, 77, 70, 10}, kRadio},
    {kPostScriptPicas, RadioButton, "Picas", {12, 88, 70, 10}, kRadio},
    {kUnnamedControl, StaticText, "From Top", {92, 60, 50, 8}, kAlignRight},
    {kPostScriptFromTop, Edit, "", {146, 58, 42, 12}, kField | kGroup},
    {kUnnamedControl, StaticText, "From Left", {92, 74, 50, 8}, kAlignRight},
    {kPostScriptFromLeft, Edit, "", {146, 72, 42, 12}, kField},
    {kUnnamedControl, StaticText, "Width", {92, 88, 50, 8}, kAlignRight},
    {kPostScriptWidth, Edit, "", {146, 86, 42, 12}, kField},
    {kUnnamedControl, StaticText, "Height", {92, 102, 50, 8}, kAlignRight},
    {kPostScriptHeight, Edit, "", {146, 100, 42, 12}, kField},
    {kUnnamedControl, GroupBox, "Orientation", {6, 108, 80, 36}, 0},
    {kPostScriptPortrait, RadioButton, "Portrait", {12, 118, 70, 10}, kRadio | kTabStop | kGroup},
    {kPostScriptLandscape, RadioButton, "Landscape", {12, 129, 70, 10}, kRadio},
    {kPostScriptHoldAspect, CheckBox, "Hold Aspect Ratio", {92, 118, 96, 10}, kAutoCheck | kTabStop | kGroup},
    {kPostScriptFrameThinner, CheckBox, "Frame Thinner", {92, 130, 96, 10}, kAutoCheck | kTabStop},
    {kUnnamedControl, StaticText, "Contrast:", {6, 152, 50, 8}, kAlignRight},
    {kPostScriptContrast, Edit, "", {60, 150, 30, 12}, kField | kGroup},
    {kUnnamedControl, StaticText, "Shade Range:", {96, 152, 56, 8}, kAlignRight},
    {kPostScriptShadeRange, Edit, "", {156, 150, 32, 12}, kField},
    {kPostScriptUpdate, Button, "Update", {196, 58, 44, 14}, kTabStop | kGroup},
    {kPostScriptOk, DefaultButton, "OK", {196, 6, 44, 14}, kTabStop | kGroup},
    {kPostScriptCancel, Button, "Cancel", {196, 24, 44, 14}, kTabStop},
};

// The height leaves 8 units below the last row of fields, which ends at 150 + 12 = 162; a further
// row needs a taller dialog.
constexpr DialogTemplate kPostScriptDialog = {
    "PRINTPOST", kPostScriptDialogNumber, "Print\\Save PostScript", {20, 20, 246, 170}, kModal, kPostScriptControls,
};

// The three lines read as one sentence around the job name, which is empty here and has its own id
// so that it can be filled in. kNoPrefix keeps an '&' in that name from being taken as a mnemonic
// mark. The button is centred: 44 + 40 + 44 = 128, the dialog's width.
constexpr ControlTemplate kAbortControls[] = {
    {kUnnamedControl, StaticText, "Sending", {4, 6, 120, 8}, kAlignCentre},
    {kAbortJobName, StaticText, "", {4, 16, 120, 8}, kAlignCentre | kNoPrefix},
    {kUnnamedControl, StaticText, "to print spooler.", {4, 26, 120, 8}, kAlignCentre},
    {kAbortCancel, DefaultButton, "Cancel", {44, 40, 40, 14}, kTabStop | kGroup},
};

constexpr DialogTemplate kAbortDialog = {
    "DLGFNABORT", kAbortDialogNumber, "Volmar", {40, 40, 128, 60},
    kDialogPopup | kDialogCaption | kDialogSystemMenu | kDialogVisible, kAbortControls,
};

}  // namespace

// The tables are local to this source, so these four functions are the way to them from elsewhere.
// The references stay valid for the whole run.
const DialogTemplate& PatternsDialogTemplate() { return kPatternsDialog; }
const DialogTemplate& PictDialogTemplate() { return kPictDialog; }
const DialogTemplate& PostScriptDialogTemplate() { return kPostScriptDialog; }
const DialogTemplate& AbortDialogTemplate() { return kAbortDialog; }

}  // namespace volmar
