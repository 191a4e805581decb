// The string table: the texts by number with the buffer each is loaded into, the 3-D text
// character-file names, and the "%%" substitution of the message templates.
#include "resources/strings.h"

#include <algorithm>
#include <array>

namespace volmar {
namespace {

struct StringEntry {
  int id;
  std::string_view text;
  int buffer;
};

constexpr StringEntry S(int id, std::string_view text) { return {id, text, kShortStringLength}; }
constexpr StringEntry F(int id, std::string_view text) { return {id, text, kFileStringLength}; }
constexpr StringEntry C(int id, std::string_view text) { return {id, text, kCaptionStringLength}; }

// In ascending order of number. A few messages that are not about files are too long for
// a short buffer; they get the file-sized one (and the text-builder warning the caption-
// sized one) rather than being cut.
constexpr std::array kTable = {
    C(kStrProgramName, "Volmar"),
    S(kStrFileError, "File Error"),
    S(kStrNotEnoughMemory, "Not enough memory"),
    S(kStrMemoryError, "Memory Error"),
    S(kStrMergeError, "Merge Error"),
    S(kStrAlignError, "Align Error"),
    S(kStrFixingError, "Fixing Error"),
    F(kStrFileInNewFormat, "File in new format"),
    F(kStrUnknownFileType, "Unknown File Type"),
    S(kStrIncludeTextCaption, "Include 3-D Text"),
    F(kStrLoadFileCaption, "Load File"),

    S(kStrAboutItem, "About Volmar..."),
    S(kStrPreferencesItem, "Volmar Preferences..."),

    S(kStrLabelFront, "F \nR \nO \nN \nT "),
    S(kStrLabelBack, "B \nA \nC \nK "),
    S(kStrLabelTop, "T \nO \nP "),
    S(kStrLabelBottom, "B \nO \nT \nT \nO \nM "),
    S(kStrLabelLeft, "L \nE \nF \nT "),
    S(kStrLabelRight, "R \nI \nG \nH \nT "),
    S(kStrLabelCamera, "C \nA \nM \nE \nR \nA "),
    S(kStrLabelHand, "H \nA \nN \nD "),
    S(kStrLabelAuto, "A \nU \nT \nO "),
    S(kStrLabelZoom, "Z \nO \nO \nM "),

    S(kStrNewObjectShade, "New Object Shade"),
    S(kStrSelectedObjectShade, "Selected Object Shade"),
    S(kStrBackgroundColor, "Background Color"),
    S(kStrOutlineColor, "Outline Color"),
    S(kStrLightness, "Lightness"),
    S(kStrSaturation, "Saturation"),
    S(kStrHue, "Hue"),
    S(kStrValue, "Value"),
    S(kStrRed, "Red"),
    S(kStrGreen, "Green"),
    S(kStrBlue, "Blue"),
    S(kStrGloss, "Gloss"),
    S(kStrSetButton, "Set"),
    S(kStrResetButton, "Reset"),
    S(kStrFullSizeView, "Full Si&ze View"),
    S(kStrResizeView, "Resi&ze View"),
    S(kStrDegrees, " Degrees"),
    S(kStrPercent, " Percent"),
    S(kStrIncludeBoth, "Include &Both..."),
    S(kStrNewSolid, "&New Solid"),

    S(kStrAmbientLight, "Ambient Light"),
    S(kStrPerspective, "Perspective"),
    S(kStrSceneTitle, "Scene Title"),
    S(kStrObjectTitle, "Object Title"),
    S(kStrCancelMerge, "&Cancel Merge"),
    S(kStrEnterMerge, "&Enter Merge"),
    S(kStrViewWindowTitle, "View Window"),
    S(kStrSceneAreaTitle, "ViewSubWin"),

    S(kStrRedrawingNotDone, "Redrawing not done"),
    S(kStrDoneBang, "Done!"),
    S(kStrDone, "Done"),
    S(kStrCtrlHoming, "Ctrl-Homing"),
    S(kStrDuplicatingClone, "Duplicating Clone"),
    S(kStrCreatingSphere, "Creating Sphere"),
    S(kStrMirroring, "Mirroring"),
    S(kStrUnionMerge, "Union Merge"),
    S(kStrSubtractionMerge, "Subtraction Merge"),
    S(kStrIntersection, "Intersection"),
    S(kStrEmboss, "Emboss"),
    S(kStrCtrlEmboss, "Ctrl-Emboss"),
    S(kStrNullMerge, "Null Merge"),
    S(kStrPolygonsNotDivided, "Polygons Not Divided"),
    S(kStrNoPolygonsDivided, "No Polygons Divided"),
    S(kStrPolygonsDivided, "Polygons Divided"),
    S(kStrPreparingNewObject, "Preparing New Object"),
    S(kStrActivityLeft, "! "),
    S(kStrActivityRight, " !"),
    S(kStrPreparingPoints, "Preparing Points"),
    S(kStrDetermining, "Determining"),
    S(kStrAveraging, "Averaging"),
    S(kStrOptimizing, "Optimizing"),
    S(kStrFixing, "Fixing"),
    S(kStrFixed, "Fixed"),
    S(kStrNotFixed, "Not Fixed"),
    S(kStrAlreadyFixed, "Already Fixed"),
    S(kStrObjectUnfixed, "Object Unfixed"),
    S(kStrFindingSizes, "Finding Sizes"),
    S(kStrSizingAndPlacing, "Sizing and Placing"),
    S(kStrCentering, "Centering"),
    F(kStrLoadingSolidFile, "Loading Solid File"),
    F(kStrLoadingMacSolid, "Loading Mac Solid"),
    F(kStrAdjustingObjects, "Adjusting objects..."),
    F(kStrBadAdjustment, "Bad Adjustment"),
    F(kStrFileWasRead, "File was read..."),
    F(kStrFileSaved, "File Saved"),
    F(kStrFileReverted, "File Reverted"),
    F(kStrLoadingMesh, "Loading Mesh"),
    F(kStrSavingEps, "Saving EPS File"),
    F(kStrSavingMsp, "Saving .MSP file"),
    F(kStrSavingPcx, "Saving .PCX File"),
    F(kStrPcxSaved, ".PCX File Saved"),
    F(kStrPcxNotSaved, ".PCX File NOT Saved"),
    F(kStrSavingTiff, "Saving TIFF File"),
    F(kStrWritingPic, "Writing .PIC File"),
    S(kStrClipboardSet, "Clipboard Set"),
    F(kStrUntitledScene, "Whole Scene: Untitled"),
    F(kStrPrimitiveCube, "Primitive: Cube"),
    F(kStrPrimitiveWedge, "Primitive: Wedge"),
    F(kStrPrimitiveSphere, "Primitive: Sphere"),
    F(kStrCharacterTitle, "Character: %%"),
    F(kStrMeshTitle, "Mesh: %%"),

    S(kStrCantCreatePrimitive, "Can't Create Primitive"),
    S(kStrCouldNotCtrlHome, "Could not Ctrl-Home"),
    S(kStrCouldntCompleteMerge, "Couldn't Complete Merge"),
    S(kStrCouldNotAlign, "Could not do Alignment"),
    F(kStrAlignOutOfUniverse, "Align would move object out of universe"),
    S(kStrCouldNotCenter, "Could not do Centering"),
    S(kStrCouldNotClone, "Could Not Clone"),
    S(kStrCantMirror, "Can't Mirror"),
    S(kStrNoCharactersFound, "No Characters Found!"),
    F(kStrNoCharacterFile, "Can't find character file for %%   Continue?"),
    C(kStrTextOutOfUniverse, "Aborting!\nScaling places text out of the universe.\nUse Automatic Scaling."),
    F(kStrTextSceneFull, "The scene is full: no more letters fit in it."),
    F(kStrCharacterFilesEntry, "Character files in the font folder"),
    F(kStrCantMakeLetters, "Can't make the letters of %%"),
    F(kStrMakingLetters, "Making the letters of %%"),

    F(kStrCannotSavePictOfPoints, "Cannot save a PICT of Points"),
    F(kStrMetafileTooLarge, "MetaFile too large to save"),
    S(kStrBitmapNotCreated, "Bitmap not created"),
    F(kStrNoMemoryToClip, "Not enough memory to Clip"),
    F(kStrCheckPrinterSetup, "Check Printer Setup in Control Panel"),
    F(kStrNoMemoryToPrint, "Not enough memory to print."),
    F(kStrNoDiskToPrint, "Not enough disk space to print."),
    S(kStrCannotPrint, "Cannot print."),
    C(kStrNoPrinterInstalled, "No printer is installed: print to a PDF file, or add a printer to the system."),

    F(kStrFileDoesNotExist, "File does not exist"),
    F(kStrCouldNotReadFile, "Could not read file"),
    F(kStrCouldNotWriteFile, "Could not write file"),
    F(kStrNotAValidFile, "Not a valid file"),
    F(kStrCannotLoadFile, "Cannot load file"),
    F(kStrLaterVersionRequired, "Later Version of Program Required"),
    F(kStrNotAValidBremFile, "Not a Valid Brem file"),
    F(kStrLoadAsKestaMac, "Load as a Kesta/Mac 1.0 Solid File?"),
    F(kStrNoMemoryForPoints, "Not enough memory for points"),
    F(kStrCouldntSaveFile, "Couldn't save file"),
    F(kStrSaveToAnotherDisk, "Save File to another disk now."),
    F(kStrCouldntRevert, "Couldn't Revert"),
    C(kStrMeshTooLarge, "The mesh is larger than the scene can hold; nothing was added."),
    F(kStrInvalidFilename, "%% is not a valid filename."),
    F(kStrReplaceExisting, "Replace existing %%?"),
    F(kStrHasChanged, "%% has changed.  Save current changes?"),
    F(kStrErrorOpening, "Error opening %%"),
    F(kStrErrorCreating, "Error creating %%"),
    F(kStrRevertToSaved, "Revert to saved version of %%?"),
    F(kStrNotAReadableMesh, "Not a mesh Volmar can read: %%"),
    F(kStrMeshBadNumber, "a coordinate is not a finite number within 1e9"),
    F(kStrMeshBadIndex, "a face uses a vertex that is not there"),
    F(kStrMeshNoOffHeader, "it does not begin with OFF"),
    F(kStrMeshCountsMissing, "the counts are missing"),
    F(kStrMeshCountsNotNumbers, "the counts are not numbers"),
    F(kStrMeshCountsTooLarge, "its counts are larger than the file"),
    F(kStrMeshEndsBeforeVertices, "the file ends before its vertices"),
    F(kStrMeshEndsBeforeFaces, "the file ends before its faces"),
    F(kStrMeshBadVertexCount, "a face's vertex count is not a number"),
    F(kStrMeshFacetNoEnd, "the last facet has no end"),
    F(kStrMeshStlTooShort, "it is too short for an STL file"),
    F(kStrMeshTriangleCountTooLarge, "its triangle count is larger than the file"),
    F(kStrMeshUnknownKind, "only .off, .obj and .stl meshes can be read"),
    F(kStrMeshNoFaces, "it has no faces"),
    F(kStrMeshTooLargeFile, "it is larger than 256 MB"),
    C(kStrMeshNoFaceLeft, "no face is left once its points are rounded to model units"),

    F(kStrSelectFontDirectory, "Select 3-D Font Directory"),
    F(kStrDirectoryButton, "Directory"),
    F(kStrSaveSolidObjectFile, "Save Solid Object File"),
    F(kStrSaveSceneTitles, "Save Scene and Object Titles"),
    F(kStrExportMesh, "Export Mesh"),
    F(kStrSavePostScriptFile, "Save PostScript File"),
    F(kStrSaveEpsFile, "Save EPS File"),
    F(kStrSaveIllustratorFile, "Save Illustrator 1.1 File"),
    F(kStrSaveMspFile, "Save Microsoft Paint File"),
    F(kStrSavePcxFile, "Save PC Paintbrush File"),
    F(kStrSaveTiffFile, "Save TIFF File"),
    F(kStrSaveMetafile, "Save Windows MetaFile"),
    F(kStrSavePicFile, "Save Micrografx Pict File"),
    F(kStrPatternSol, "*.SOL"),
    F(kStrPatternTxt, "*.TXT"),
    F(kStrPatternPs, "*.PS"),
    F(kStrPatternEps, "*.EPS"),
    F(kStrPatternMsp, "*.MSP"),
    F(kStrPatternPcx, "*.PCX"),
    F(kStrPatternTif, "*.TIF"),
    F(kStrPatternWmf, "*.WMF"),
    F(kStrPatternPic, "*.PIC"),
    F(kStrUntitled, "untitled"),
};

constexpr bool Ascending() {
  for (std::size_t i = 1; i < kTable.size(); ++i)
    if (kTable[i - 1].id >= kTable[i].id) return false;
  return true;
}
static_assert(Ascending(), "the string table must be in ascending order of number");

constexpr int kFirstCharacter = 33;
constexpr int kLastCharacter = 126;

// The base names of the character files, for codes 33 ('!') to 126 ('~').
constexpr std::array<std::string_view, kLastCharacter - kFirstCharacter + 1> kCharacterFiles = {
    "EXCLAMAT", "QUOTES",   "POUND",    "$",        "%",        "AMPERSAN", "APOSTROP", "(",
    ")",        "ASTERISK", "PLUS",     "COMMA",    "DASH",     "PERIOD",   "SLASH",    "0",
    "1",        "2",        "3",        "4",        "5",        "6",        "7",        "8",
    "9",        "COLON",    "SEMICOLN", "L_ANGLE",  "EQUAL",    "R_ANGLE",  "QUESTION", "AT_SIGN",
    "UP_A",     "UP_B",     "UP_C",     "UP_D",     "UP_E",     "UP_F",     "UP_G",     "UP_H",
    "UP_I",     "UP_J",     "UP_K",     "UP_L",     "UP_M",     "UP_N",     "UP_O",     "UP_P",
    "UP_Q",     "UP_R",     "UP_S",     "UP_T",     "UP_U",     "UP_V",     "UP_W",     "UP_X",
    "UP_Y",     "UP_Z",     "L_BRACK",  "BK_SLASH", "R_BRACK",  "CIRCUMFL", "UNDRSCOR", "BK_APOST",
    "LO_A",     "LO_B",     "LO_C",     "LO_D",     "LO_E",     "LO_F",     "LO_G",     "LO_H",
    "LO_I",     "LO_J",     "LO_K",     "LO_L",     "LO_M",     "LO_N",     "LO_O",     "LO_P",
    "LO_Q",     "LO_R",     "LO_S",     "LO_T",     "LO_U",     "LO_V",     "LO_W",     "LO_X",
    "LO_Y",     "LO_Z",     "{",        "VERT_BAR", "}",        "TILDE",
};

const StringEntry* Find(int id) {
  const auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                                   [](const StringEntry& e, int wanted) { return e.id < wanted; });
  return it != kTable.end() && it->id == id ? &*it : nullptr;
}

bool IsCharacterFileId(int id) {
  return id >= kStrCharacterFileBase + kFirstCharacter && id <= kStrCharacterFileBase + kLastCharacter;
}

}  // namespace

std::string_view CharacterFileName(int c) {
  c = std::clamp(c, kFirstCharacter, kLastCharacter);
  return kCharacterFiles[static_cast<std::size_t>(c - kFirstCharacter)];
}

std::string_view LoadString(int id) {
  if (IsCharacterFileId(id)) return CharacterFileName(id - kStrCharacterFileBase);
  const StringEntry* e = Find(id);
  return e != nullptr ? e->text : std::string_view();
}

const char* StringText(int id) {
  const std::string_view text = LoadString(id);
  return text.empty() ? "" : text.data();
}

int StringBufferLength(int id) {
  if (IsCharacterFileId(id)) return kFileStringLength;
  const StringEntry* e = Find(id);
  return e != nullptr ? e->buffer : 0;
}

std::vector<int> StringIds() {
  std::vector<int> ids;
  ids.reserve(kTable.size() + kCharacterFiles.size());
  for (const StringEntry& e : kTable) ids.push_back(e.id);
  for (int c = kFirstCharacter; c <= kLastCharacter; ++c) ids.push_back(kStrCharacterFileBase + c);
  return ids;
}

std::string FormatMessageText(std::string_view text, std::string_view name) {
  const std::size_t at = text.find("%%");
  std::string out(text.substr(0, at));
  if (at == std::string_view::npos) return out;
  out += name;
  out += text.substr(at + 2);
  return out;
}

std::string FormatMessageText(std::string_view text, char character) {
  return FormatMessageText(text, std::string_view(&character, 1));
}

}  // namespace volmar
