// The program's dialog templates and their registry. The template records themselves belong
// to the dialog host (platform/dialog_template.h), which builds any dialog from one.
#pragma once

#include <span>
#include <string_view>

#include "platform/dialog_template.h"

namespace volmar {

// Every template, the about box first.
std::span<const DialogTemplate* const> DialogTemplates();
// By procedure name (exact) or by number; nullptr when there is none.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const DialogTemplate* FindDialogTemplate(int number);
// The control with this id in a template, or nullptr.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);

// Control ids of the about box.
enum AboutControl : int {
  kAboutOk = 1,
  kAboutPoints = 202,
  kAboutPolygons = 203,
  kAboutObjects = 204,
  kAboutClones = 205,
};

// The file open (32) and save (33) dialogs.
constexpr int kOpenDialogNumber = 32;
constexpr int kSaveDialogNumber = 33;

// Control ids of both dialogs (the list is the open dialog's, 17 to 20 the save dialog's).
enum FileDialogControl : int {
  kFileDialogOk = 1,  // Open / Save
  kFileDialogName = 10,
  kFileDialogList = 11,
  kFileDialogFolder = 12,
  kFileDialogTitle = 14,
  kFileDialogBlurTones = 17,
  kFileDialogSharpenEdges = 18,
  kFileDialogBlurLabel = 19,
  kFileDialogSharpenLabel = 20,
  kFileDialogCancel = 99,  // reads "Directory" when the 3-D font directory is chosen
};

// The Preferences dialog.
constexpr int kPreferencesDialogNumber = 14;
// The controls of the Preferences dialog (dialog 14).
enum PreferencesControl : int {
  kPrefOk = 1,
  kPrefHls = 10,  // colour model radio buttons 10..12
  kPrefHsv = 11,
  kPrefRgb = 12,
  kPrefLow = 15,  // bar resolution radio buttons 15..17, the ResolutionId values
  kPrefMedium = 16,
  kPrefHigh = 17,
  kPrefSaveView = 23,  // "Save Current:" check boxes
  kPrefSaveWindow = 24,
  kPrefSaveColour = 25,
  kPrefReset = 30,  // Reset All Settings to Preferences
  kPrefCancel = 99,
};

// The scene and object titles dialog.
constexpr int kTitlesDialogNumber = 18;
// The titles dialog (dialog 18).
enum TitlesControl : int {
  kTitlesOk = 1,
  kTitlesHeading = 14,    // "Scene Title" or "Object Title"
  kTitlesFirstLine = 20,  // the edits 20..24, one per line
  kTitlesCancel = 99,
};

// The Align Objects dialog: four groups of three radio buttons, each group's buttons in
// the order top (left), centre, bottom (right).
constexpr int kAlignDialogNumber = 12;
enum AlignDialogControl : int {
  kAlignOk = 1,
  kAlignStationaryTop = 10,   // 10..12 stationary vertical
  kAlignMobileTop = 13,       // 13..15 mobile vertical
  kAlignStationaryLeft = 16,  // 16..18 stationary horizontal
  kAlignMobileLeft = 19,      // 19..21 mobile horizontal
  kAlignCancel = 99,
};

// The Include 3-D Text dialog (dialog 20).
constexpr int kTextDialogNumber = 20;
enum TextDialogControl : int {
  kTextOk = 1,
  kTextCancel = 2,
  kTextString = 200,
  kTextScale = 201,          // the manual scale in percent
  kTextLetterSpacing = 203,  // signed
  kTextWordSpacing = 204,
  kTextDepth = 205,
  kTextItalic = 206,         // "Italicize font using"
  kTextFontDirectory = 207,  // "Font Directory..."
  kTextWidth = 208,
  kTextDirectory = 209,      // shows the current directory
  kTextItalicAngle = 210,    // signed degrees
  kTextAutomatic = 211,      // radio buttons 211 "Automatic" and 212 "Manual:"
  kTextManual = 212,
  kTextFontFamily = 213,     // the installed outline fonts, after the character files' entry
};

}  // namespace volmar
