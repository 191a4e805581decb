// The texts and captions of the scene files' messages, as the string table holds them.
#pragma once

namespace volmar::msg {

constexpr const char* kFileError = "File Error";
constexpr const char* kNotEnoughMemory = "Not enough memory";
constexpr const char* kProduct = "Volmar";

constexpr const char* kFileDoesNotExist = "File does not exist";
constexpr const char* kCouldNotRead = "Could not read file";
constexpr const char* kCouldNotWrite = "Could not write file";
constexpr const char* kLaterVersion = "Later Version of Program Required";
constexpr const char* kFileInNewFormat = "File in new format";
constexpr const char* kNotValidBrem = "Not a Valid Brem file";
constexpr const char* kCannotLoad = "Cannot load file";
constexpr const char* kNotValid = "Not a valid file";
constexpr const char* kNoMemoryForPoints = "Not enough memory for points";
constexpr const char* kUnknownType = "Unknown File Type";
constexpr const char* kLoadAsMac = "Load as a Kesta/Mac 1.0 Solid File?";

constexpr const char* kNotValidMesh = "Not a mesh Volmar can read: %%";
constexpr const char* kMeshTooBig = "The mesh is larger than the scene can hold; nothing was added.";
constexpr const char* kLoadingMesh = "Loading Mesh";
constexpr const char* kLoadingSolid = "Loading Solid File";
constexpr const char* kLoadingMac = "Loading Mac Solid";
constexpr const char* kAdjusting = "Adjusting objects...";
constexpr const char* kBadAdjustment = "Bad Adjustment";
constexpr const char* kFileWasRead = "File was read...";
constexpr const char* kFileSaved = "File Saved";
constexpr const char* kFileReverted = "File Reverted";

constexpr const char* kNotValidName = "%% is not a valid filename.";
constexpr const char* kLoadFile = "Load File";
constexpr const char* kHasChanged = "%% has changed.  Save current changes?";
constexpr const char* kRevertTo = "Revert to saved version of %%?";
constexpr const char* kCouldntSave = "Couldn't save file";
constexpr const char* kSaveElsewhere = "Save File to another disk now.";
constexpr const char* kCouldntRevert = "Couldn't Revert";
constexpr const char* kSaveSolidTitle = "Save Solid Object File";
constexpr const char* kSaveTitlesTitle = "Save Scene and Object Titles";
constexpr const char* kExportMeshTitle = "Export Mesh";

}  // namespace volmar::msg
