// The dialog templates and their registry, the about box first.
#include "resources/dialogs.h"

#include "resources/colour_dialogs.h"
#include "resources/output_dialogs.h"

#include <array>

namespace volmar {
namespace {

using enum ControlKind;

// The tables built with std::array leave its element type and count to be deduced, which bare
// braced lists do not allow; this function gives each element the type ControlTemplate. Controls
// with no special style can leave out the last argument. Tables declared as plain ControlTemplate
// arrays name their type and use braces directly.
constexpr ControlTemplate Ctl(int id, ControlKind kind, std::string_view text, DialogRect rect,
                              std::uint32_t style = 0) {
  return {id, kind, text, rect, style};
}

// About box (dialog 1): the name and version between two program icons, then the four
// scene counts, right-aligned, each before its label.
constexpr std::array kAboutControls = {
    Ctl(kUnnamedControl, Icon, "kesta", {8, 8, 0, 0}),
    Ctl(kUnnamedControl, Icon, "kesta", {126, 8, 0, 0}),
    Ctl(kUnnamedControl, StaticText, "Volmar", {32, 10, 88, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "Version   1.3", {32, 22, 88, 10}, kAlignCentre),
    Ctl(kAboutObjects, StaticText, "", {20, 44, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Objects", {66, 44, 60, 8}),
    Ctl(kAboutClones, StaticText, "", {20, 54, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Clones", {66, 54, 60, 8}),
    Ctl(kAboutPoints, StaticText, "", {20, 64, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Points", {66, 64, 60, 8}),
    Ctl(kAboutPolygons, StaticText, "", {20, 74, 40, 8}, kAlignRight),
    Ctl(kUnnamedControl, StaticText, "Polygons", {66, 74, 60, 8}),
    Ctl(kAboutOk, DefaultButton, "Ok", {58, 88, 36, 14}, kTabStop | kGroup),
};

// The style has no kDialogCaption, so the name and version are shown by controls inside the box.
// The second icon starts at x = 126 in a width of 152, which leaves 26 units for it.
constexpr DialogTemplate kAbout = {
    "ABOUT", 1, "", {20, 20, 152, 108}, kDialogPopup | kDialogModalFrame | kDialogVisible, kAboutControls,
};

// The title is the menu command's text, so its '&' underlines the letter as in the menu.
constexpr std::array kOpenControls = {
    Ctl(kFileDialogTitle, StaticText, "", {4, 4, 140, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "File name:", {4, 19, 40, 8}, kAlignRight),
    Ctl(kFileDialogName, Edit, "", {48, 17, 96, 12}, kBorder | kTabStop | kAutoScroll | kGroup),
    Ctl(kFileDialogFolder, StaticText, "", {4, 33, 140, 8}, kNoPrefix),
    Ctl(kFileDialogList, ListBox, "", {4, 44, 84, 48}, kBorder | kVerticalScroll | kNotify | kTabStop | kGroup),
    Ctl(kFileDialogOk, DefaultButton, "Open", {98, 48, 44, 14}, kTabStop | kGroup),
    Ctl(kFileDialogCancel, Button, "Cancel", {98, 68, 44, 14}, kTabStop),
};

// Without kDialogCaption, the heading is the kFileDialogTitle control. The folder line has
// kNoPrefix, so an '&' in a path is shown as typed, while the title leaves it out on purpose to
// get the underlined letter. The list ends at 44 + 48 = 92, 4 units above the bottom edge.
constexpr DialogTemplate kOpenTemplate = {
    "DLGFNOPEN", kOpenDialogNumber, "", {20, 20, 148, 96}, kDialogPopup | kDialogModalFrame | kDialogVisible,
    kOpenControls,
};

// Blur Tones and Sharpen Edges belong to TIFF output; the procedure shows them for it only.
constexpr std::array kSaveControls = {
    Ctl(kFileDialogTitle, StaticText, "", {4, 4, 192, 10}, kAlignCentre),
    Ctl(kUnnamedControl, StaticText, "Save file as:", {4, 18, 56, 8}),
    Ctl(kFileDialogFolder, StaticText, "", {60, 18, 136, 8}, kAlignRight | kNoPrefix),
    Ctl(kFileDialogName, Edit, "", {4, 30, 192, 12}, kBorder | kTabStop | kAutoScroll | kGroup),
    Ctl(kFileDialogBlurLabel, StaticText, "Blur Tones", {4, 50, 56, 8}, kHidden),
    Ctl(kFileDialogBlurTones, Edit, "", {62, 48, 24, 12}, kBorder | kTabStop | kHidden),
    Ctl(kFileDialogSharpenLabel, StaticText, "Sharpen Edges", {4, 66, 56, 8}, kHidden),
    Ctl(kFileDialogSharpenEdges, Edit, "", {62, 64, 24, 12}, kBorder | kTabStop | kHidden),
    Ctl(kFileDialogOk, DefaultButton, "Save", {110, 62, 40, 14}, kTabStop | kGroup),
    Ctl(kFileDialogCancel, Button, "Cancel", {156, 62, 40, 14}, kTabStop),
};

// This template shares its kFileDialog ids with the Open template, so code for the title, name,
// folder, OK and Cancel can serve both, but a control must be looked up in the template that is in
// use. The two labels and two edits for the TIFF settings start with kHidden and have to be shown
// one by one. They fill x 4 to 86, clear of the buttons that start at 110, so nothing has to move
// when they appear.
constexpr DialogTemplate kSaveTemplate = {
    "DLGFNSAVEAS", kSaveDialogNumber, "", {20, 20, 200, 82}, kDialogPopup | kDialogModalFrame | kDialogVisible,
    kSaveControls,
};

// Preferences (dialog 14).
constexpr ControlTemplate kPreferencesControls[] = {
    {kUnnamedControl, GroupBox, "Color Model:", {6, 4, 136, 48}, 0},
    {kPrefHls, RadioButton, " HLS - Hue Lightness Saturation", {12, 14, 126, 10}, kTabStop | kGroup},
    {kPrefHsv, RadioButton, " HSV - Hue Saturation Value", {12, 25, 126, 10}, 0},
    {kPrefRgb, RadioButton, " RGB - Red Green Blue", {12, 36, 126, 10}, 0},
    {kUnnamedControl, GroupBox, "Color Scroll Bar Display:", {6, 56, 136, 48}, 0},
    {kPrefLow, RadioButton, " Low Resolution", {12, 66, 126, 10}, kTabStop | kGroup},
    {kPrefMedium, RadioButton, " Medium Resolution", {12, 77, 126, 10}, 0},
    {kPrefHigh, RadioButton, " High Resolution", {12, 88, 126, 10}, 0},
    {kUnnamedControl, GroupBox, "Save Current:", {148, 4, 116, 48}, 0},
    {kPrefSaveView, CheckBox, " View", {154, 14, 106, 10}, kTabStop | kGroup},
    {kPrefSaveWindow, CheckBox, " Window Sizes/Placements", {154, 25, 106, 10}, kTabStop},
    {kPrefSaveColour, CheckBox, " Color Model/Resolution", {154, 36, 106, 10}, kTabStop},
    {kPrefReset, Button, "Reset All Settings to Preferences", {6, 110, 136, 14}, kTabStop | kGroup},
    {kPrefCancel, Button, "Cancel", {148, 110, 56, 14}, kTabStop},
    {kPrefOk, DefaultButton, "Ok", {208, 110, 56, 14}, kTabStop},
};

// The colour model and scroll bar choices are separate radio sets because kPrefHls and kPrefLow
// each carry kGroup; without it on kPrefLow the six buttons would form one set and only one could
// stay selected. The three check boxes are independent, so each has its own kTabStop. The right
// column ends at 148 + 116 = 264, 6 units inside the width of 270.
constexpr DialogTemplate kPreferencesDialog = {
    "PREFDLG", kPreferencesDialogNumber, "Preferences", {20, 20, 270, 130},
    kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible, kPreferencesControls,
};

// Scene and object titles (dialog 18): a heading and one edit per line.
constexpr DialogRect EditLine(int i) { return {4, 16 + 12 * i, 212, 12}; }

// The edits have consecutive ids, so line i (0 to 4) is control kTitlesFirstLine + i. EditLine
// puts their tops at 16, 28, 40, 52 and 64; the pitch equals the height, so the boxes touch and
// the last ends at 76, just above the buttons at 80. A sixth line would end at 88 and run into the
// buttons, so they and the dialog's height would have to move with it.
constexpr ControlTemplate kTitlesControls[] = {
    {kTitlesHeading, StaticText, "", {4, 4, 212, 8}, kAlignCentre},
    {kTitlesFirstLine + 0, Edit, "", EditLine(0), kBorder | kTabStop | kAutoScroll | kGroup},
    {kTitlesFirstLine + 1, Edit, "", EditLine(1), kBorder | kTabStop | kAutoScroll},
    {kTitlesFirstLine + 2, Edit, "", EditLine(2), kBorder | kTabStop | kAutoScroll},
    {kTitlesFirstLine + 3, Edit, "", EditLine(3), kBorder | kTabStop | kAutoScroll},
    {kTitlesFirstLine + 4, Edit, "", EditLine(4), kBorder | kTabStop | kAutoScroll},
    {kTitlesOk, DefaultButton, "OK", {54, 80, 40, 14}, kTabStop | kGroup},
    {kTitlesCancel, Button, "Cancel", {126, 80, 40, 14}, kTabStop},
};

// There is no caption in the style, so the kTitlesHeading control acts as the title. The buttons
// end at 80 + 14 = 94, within the height of 98.
constexpr DialogTemplate kTitlesDialog = {
    "OBJTITLEDLG", kTitlesDialogNumber, "", {20, 20, 220, 98}, kDialogPopup | kDialogModalFrame | kDialogVisible, kTitlesControls,
};

// Align Objects (dialog 12): the stationary group's choices on the left, the mobile group's on
// the right, vertical above horizontal.
constexpr DialogRect Row(int column, int row) { return {12 + 96 * column, 26 + 11 * row, 80, 10}; }
// Same columns as Row, 50 units lower, for the Horizontal boxes. Lower(1, 2) is {108, 98, 80, 10}:
// it ends at y = 108, inside the box that runs from 64 to 112. Both helpers take column 0 for the
// stationary group and 1 for the mobile one, with rows 0 to 2.
constexpr DialogRect Lower(int column, int row) { return {12 + 96 * column, 76 + 11 * row, 80, 10}; }

// Four independent radio sets, each opened by kGroup on its first button and holding three
// consecutive ids, so a choice can be read as an offset of 0, 1 or 2 from the first id. The offset
// means the same on both sides: 0 is top or left, 1 the centre, 2 bottom or right. The buttons of
// a set must stay next to each other in this list, since a set runs from one kGroup to the next.
constexpr ControlTemplate kAlignControls[] = {
    {kUnnamedControl, StaticText, "Stationary Group", {6, 4, 90, 8}, kAlignCentre},
    {kUnnamedControl, StaticText, "Mobile Group", {102, 4, 90, 8}, kAlignCentre},
    {kUnnamedControl, GroupBox, "Vertical", {6, 14, 90, 48}, 0},
    {kAlignStationaryTop, RadioButton, "Top", Row(0, 0), kTabStop | kGroup},
    {kAlignStationaryTop + 1, RadioButton, "T/B Center", Row(0, 1), 0},
    {kAlignStationaryTop + 2, RadioButton, "Bottom", Row(0, 2), 0},
    {kUnnamedControl, GroupBox, "Vertical", {102, 14, 90, 48}, 0},
    {kAlignMobileTop, RadioButton, "Top", Row(1, 0), kTabStop | kGroup},
    {kAlignMobileTop + 1, RadioButton, "T/B Center", Row(1, 1), 0},
    {kAlignMobileTop + 2, RadioButton, "Bottom", Row(1, 2), 0},
    {kUnnamedControl, GroupBox, "Horizontal", {6, 64, 90, 48}, 0},
    {kAlignStationaryLeft, RadioButton, "Left", Lower(0, 0), kTabStop | kGroup},
    {kAlignStationaryLeft + 1, RadioButton, "L/R Center", Lower(0, 1), 0},
    {kAlignStationaryLeft + 2, RadioButton, "Right", Lower(0, 2), 0},
    {kUnnamedControl, GroupBox, "Horizontal", {102, 64, 90, 48}, 0},
    {kAlignMobileLeft, RadioButton, "Left", Lower(1, 0), kTabStop | kGroup},
    {kAlignMobileLeft + 1, RadioButton, "L/R Center", Lower(1, 1), 0},
    {kAlignMobileLeft + 2, RadioButton, "Right", Lower(1, 2), 0},
    {kAlignCancel, Button, "Cancel", {46, 118, 48, 14}, kTabStop | kGroup},
    {kAlignOk, DefaultButton, "OK", {104, 118, 48, 14}, kTabStop},
};

// The right-hand boxes end at 102 + 90 = 192 and the buttons at 118 + 14 = 132, so both edges keep
// a margin of 6 units.
constexpr DialogTemplate kAlignDialog = {
    "ALIGNDLG", kAlignDialogNumber, "Align Objects", {20, 20, 198, 138},
    kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible, kAlignControls,
};

// Include 3-D Text (dialog 20): the text, the scale choice, spacing, depth, width and slant,
// and the font directory with the button that changes it.
constexpr ControlTemplate kTextControls[] = {
    {kUnnamedControl, StaticText, "Text:", {6, 8, 30, 8}, 0},
    {kTextString, Edit, "", {38, 6, 200, 12}, kBorder | kTabStop | kAutoScroll | kGroup},
    {kUnnamedControl, GroupBox, "Scale", {6, 24, 110, 40}, 0},
    {kTextAutomatic, RadioButton, "Automatic", {12, 34, 80, 10}, kTabStop | kGroup},
    {kTextManual, RadioButton, "Manual:", {12, 48, 44, 10}, 0},
    {kTextScale, Edit, "", {58, 47, 30, 12}, kBorder | kTabStop},
    {kUnnamedControl, StaticText, "%", {90, 49, 10, 8}, 0},
    {kUnnamedControl, StaticText, "Letter Spacing:", {124, 26, 70, 8}, kAlignRight},
    {kTextLetterSpacing, Edit, "", {198, 24, 30, 12}, kBorder | kTabStop | kGroup},
    {kUnnamedControl, StaticText, "Word Spacing:", {124, 40, 70, 8}, kAlignRight},
    {kTextWordSpacing, Edit, "", {198, 38, 30, 12}, kBorder | kTabStop},
    {kUnnamedControl, StaticText, "Character Depth:", {124, 54, 70, 8}, kAlignRight},
    {kTextDepth, Edit, "", {198, 52, 30, 12}, kBorder | kTabStop},
    {kUnnamedControl, StaticText, "Character Width:", {124, 68, 70, 8}, kAlignRight},
    {kTextWidth, Edit, "", {198, 66, 30, 12}, kBorder | kTabStop},
    {kTextItalic, CheckBox, "Italicize font using", {12, 70, 84, 10}, kTabStop | kGroup},
    {kTextItalicAngle, Edit, "", {12, 82, 24, 12}, kBorder | kTabStop},
    {kUnnamedControl, StaticText, "degrees", {40, 84, 40, 8}, 0},
    {kTextFontDirectory, Button, "Font Directory...", {6, 102, 70, 14}, kTabStop | kGroup},
    {kTextDirectory, StaticText, "", {80, 105, 158, 8}, kNoPrefix},
    {kUnnamedControl, StaticText, "Font:", {6, 122, 30, 8}, 0},
    {kTextFontFamily, ComboBox, "", {38, 120, 200, 80}, kTabStop | kGroup},
    {kTextCancel, Button, "Cancel", {128, 140, 50, 14}, kTabStop | kGroup},
    {kTextOk, DefaultButton, "OK", {188, 140, 50, 14}, kTabStop},
};

// The font combo box is 80 units high from y = 120 and so reaches y = 200, beyond the dialog's
// height of 160. In Windows dialog templates the height of a drop-down combo box includes its
// list, so this figure sets the room for the open list and need not fit the dialog. The directory
// text has kNoPrefix so that an '&' in a path is shown and not turned into an underline.
constexpr DialogTemplate kTextDialog = {
    "STR3DDLG", kTextDialogNumber, "Include 3-D Text", {20, 20, 244, 160},
    kDialogPopup | kDialogModalFrame | kDialogCaption | kDialogSystemMenu | kDialogVisible, kTextControls,
};

// The colour and output dialogs keep their templates in colour_dialogs.cpp and
// output_dialogs.cpp; their addresses are
// constants, so this table is complete before any code runs.
const std::array<const DialogTemplate*, 13> kTemplates = {
    &kAbout,          &kPreferencesDialog,     &kTitlesDialog,           &kOpenTemplate,
    &kSaveTemplate,   &kAlignDialog,           &LightDialogTemplate(),   &BackgroundDialogTemplate(),
    &kTextDialog,     &PatternsDialogTemplate(), &PictDialogTemplate(),  &PostScriptDialogTemplate(),
    &AbortDialogTemplate()};

}  // namespace

// The templates come in the order of the table, which follows neither name nor number; code that
// needs a certain dialog should use one of the lookups and not an index.
std::span<const DialogTemplate* const> DialogTemplates() { return kTemplates; }

// The names are compared exactly, including case: "LIGHTDLG" finds the light dialog and "LightDlg"
// finds nothing. Should two templates share a name, the earlier one in the table wins.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
  // The entries are dereferenced without a null test, so the array's size must match its list of
  // addresses. With a size of 14 and 13 addresses the last pointer would be null and a failed
  // search would reach it.
  for (const DialogTemplate* d : kTemplates)
    if (d->name == name) return d;
  // An unknown name is an ordinary result, so the caller has to test the pointer before using it.
  return nullptr;
}

// Finds a template by its dialog number, not by its place in the table: 5 gives the light dialog,
// although that stands seventh. Numbers have gaps and must be unique, because the search stops at
// the first match.
const DialogTemplate* FindDialogTemplate(int number) {
  for (const DialogTemplate* d : kTemplates)
    if (d->number == number) return d;
  return nullptr;
}

// The search covers one dialog because ids repeat between dialogs: 1 is OK in both the light and
// the background dialog. The result points at the entry inside the template's own control list,
// not at a copy.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
  // Labels and group boxes share this id, so a search for it would return whichever comes first,
  // such as the "Front" label in the light dialog.
  if (id == kUnnamedControl) return nullptr;
  for (const ControlTemplate& c : dialog.controls)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace volmar
