// The texts and captions of the scene files' messages by short name, each the string table's
// text of its number (the table holds the words; these are names for the file code).
#pragma once

#include "resources/strings.h"

namespace volmar::msg {

// Being inline, each name is one pointer shared by the whole program, not a copy per source file.
// They are plain C strings, so == between them compares addresses, not words. The file dialogs use
// this one as the caption when a file cannot be opened for reading.
inline const char* const kFileError = StringText(kStrFileError);
inline const char* const kNotEnoughMemory = StringText(kStrNotEnoughMemory);
// Caption of the save dialog's messages and of the invalid-name message in both dialogs.
inline const char* const kProduct = StringText(kStrProgramName);

// The open dialog shows this for a missing file, a folder and a file that will not open alike.
inline const char* const kFileDoesNotExist = StringText(kStrFileDoesNotExist);
inline const char* const kCouldNotRead = StringText(kStrCouldNotReadFile);
inline const char* const kCouldNotWrite = StringText(kStrCouldNotWriteFile);
inline const char* const kLaterVersion = StringText(kStrLaterVersionRequired);
inline const char* const kFileInNewFormat = StringText(kStrFileInNewFormat);
inline const char* const kNotValidBrem = StringText(kStrNotAValidBremFile);
inline const char* const kCannotLoad = StringText(kStrCannotLoadFile);
inline const char* const kNotValid = StringText(kStrNotAValidFile);
inline const char* const kNoMemoryForPoints = StringText(kStrNoMemoryForPoints);
inline const char* const kUnknownType = StringText(kStrUnknownFileType);
inline const char* const kLoadAsMac = StringText(kStrLoadAsKestaMac);

inline const char* const kNotValidMesh = StringText(kStrNotAReadableMesh);
inline const char* const kMeshTooBig = StringText(kStrMeshTooLarge);
inline const char* const kLoadingMesh = StringText(kStrLoadingMesh);
inline const char* const kLoadingSolid = StringText(kStrLoadingSolidFile);
inline const char* const kLoadingMac = StringText(kStrLoadingMacSolid);
inline const char* const kAdjusting = StringText(kStrAdjustingObjects);
inline const char* const kBadAdjustment = StringText(kStrBadAdjustment);
inline const char* const kFileWasRead = StringText(kStrFileWasRead);
inline const char* const kFileSaved = StringText(kStrFileSaved);
inline const char* const kFileReverted = StringText(kStrFileReverted);

// The dialogs pass this text through FillName with the completed name, so "SHIP" is reported with
// its extension.
inline const char* const kNotValidName = StringText(kStrInvalidFilename);
inline const char* const kLoadFile = StringText(kStrLoadFileCaption);
inline const char* const kHasChanged = StringText(kStrHasChanged);
inline const char* const kRevertTo = StringText(kStrRevertToSaved);
inline const char* const kCouldntSave = StringText(kStrCouldntSaveFile);
inline const char* const kSaveElsewhere = StringText(kStrSaveToAnotherDisk);
inline const char* const kCouldntRevert = StringText(kStrCouldntRevert);
// Shown with Yes and No buttons, so the text has to read as a question that Yes answers by
// replacing the file.
inline const char* const kReplaceExisting = StringText(kStrReplaceExisting);
// SaveTyped picks this text when the file was already there and the next one when it was new; both
// go through FillName.
inline const char* const kErrorOpening = StringText(kStrErrorOpening);
inline const char* const kErrorCreating = StringText(kStrErrorCreating);
inline const char* const kSaveSolidTitle = StringText(kStrSaveSolidObjectFile);
inline const char* const kSaveTitlesTitle = StringText(kStrSaveSceneTitles);
inline const char* const kExportMeshTitle = StringText(kStrExportMesh);
// For a font directory request this replaces the request's own title, and the text below relabels
// the Cancel button.
inline const char* const kFontDirectoryTitle = StringText(kStrSelectFontDirectory);
inline const char* const kDirectoryButton = StringText(kStrDirectoryButton);
// ChooseSaveName falls back on this when given no pattern. Its extension is then added to names
// typed without a dot, so it must stay a file pattern, not a description.
inline const char* const kPatternSol = StringText(kStrPatternSol);
inline const char* const kPatternTxt = StringText(kStrPatternTxt);
inline const char* const kUntitled = StringText(kStrUntitled);

}  // namespace volmar::msg
