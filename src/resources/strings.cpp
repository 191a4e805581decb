// The string table: the texts by number with the buffer each is loaded into, the 3-D text
// character-file names, and the "%%" substitution of the message templates.
#include "resources/strings.h"

#include <algorithm>
#include <array>

namespace volmar {
namespace {

// Answers requests for the program's texts by number. LoadString first tests for the numbers of
// the character-file names, which are computed from a character code, and otherwise searches the
// sorted table through Find; StringText and StringBufferLength build on the same two sources. An
// unknown number gives an empty text and a buffer length of 0 instead of an error.
// FormatMessageText stands apart from the lookup: it takes a text already fetched and puts values
// in place of its "%%" marks. The tables are constant and nothing here changes after compilation,
// so the functions share no mutable state.
struct StringEntry {
  int id;
  std::string_view text;
  int buffer;
};

// The four one-letter helpers differ only in the buffer length they record with the text: short,
// file, caption or help. They keep each row of the table to a number and a text, and the letter in
// front shows the size at a glance. None of them compares the text with the length, so whoever
// lengthens a text has to check that its class still fits.
constexpr StringEntry S(int id, std::string_view text) { return {id, text, kShortStringLength}; }
constexpr StringEntry F(int id, std::string_view text) { return {id, text, kFileStringLength}; }
constexpr StringEntry C(int id, std::string_view text) { return {id, text, kCaptionStringLength}; }
constexpr StringEntry H(int id, std::string_view text) { return {id, text, kHelpStringLength}; }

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
    S(kStrHelpMenu, "&Help"),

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
    F(kStrMeshScaled, "%% scaled to %% % to fit the universe"),
    F(kStrMeshRead, "%% read: %% points, %% polygons"),
    F(kStrSavingEps, "Saving EPS File"),
    F(kStrSavingMsp, "Saving .MSP file"),
    F(kStrSavingPcx, "Saving .PCX File"),
    F(kStrPcxSaved, ".PCX File Saved"),
    F(kStrPcxNotSaved, ".PCX File NOT Saved"),
    F(kStrSavingTiff, "Saving TIFF File"),
    F(kStrWritingPic, "Writing .PIC File"),
    S(kStrClipboardSet, "Clipboard Set"),
    F(kStrSelectObjectsFirst, "Select objects in an axis view first"),
    F(kStrMirrorNeedsAxisView, "Can't Mirror in the Camera view"),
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
    S(kStrPrintDialogTitle, "Print"),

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
    C(kStrMeshNoFaceLeft, "no face with an area is left once its points are rounded to model units"),
    F(kStrMeshAtLine, "line %%: %%"),
    F(kStrMeshAtTriangle, "triangle %%: %%"),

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

    H(kStrRenderUsage,
      "usage: volmar-render [options] [scene.sol ...]\n"
      "\n"
      "Builds a scene and writes the picture the scene area would show.\n"
      "Scene files are loaded in order, each as Include Both; a loaded scene keeps its\n"
      "own lights, perspective, background, frame and zoom unless an option sets them.\n"
      "\n"
      "Scene:\n"
      "  --create cube|wedge|sphere1|sphere2|sphere3|sphere4   add a primitive (repeatable)\n"
      "  --clone               add a clone of the newest object (sharing its geometry)\n"
      "  --move X,Y,Z          move the newest object (model units)\n"
      "  --rotate AX,AY,AZ     turn the newest object about its centre (degrees)\n"
      "  --scale PERCENT       size the newest object about its centre\n"
      "  --shade R,G,B[,GLOSS] colour of objects created after this option\n"
      "  --camera AX,AY,AZ     turn the camera (degrees)\n"
      "  --zoom PERCENT        camera magnification (default 100)\n"
      "  --merge union|subtract|intersect|emboss|ctrl-emboss\n"
      "                        merge the two newest objects as Execute Merge does, the older\n"
      "                        one matter (subtract: older - newer; emboss: the newer into the\n"
      "                        older); the status text goes to standard error (repeatable)\n"
      "  --fix                 Fix Hidden Surfaces on every object\n"
      "\n"
      "Drawing:\n"
      "  --view camera|front|back|top|bottom|left|right   (default camera)\n"
      "  --layout one|four     one view or four views (default one)\n"
      "  --mode solid|lines|points                        (default solid)\n"
      "  --light normal|twilight|single|overhead|flat|silhouette|opposing|wireframe|ambient\n"
      "  --frame none|thin|medium|thick   polygon edges (default none)\n"
      "  --frame-colour outline|shade     edges in the outline colour or each polygon's own\n"
      "  --perspective on|off  (default on)\n"
      "  --background R,G,B    (default 255,255,255)\n"
      "  --grid                draw grid and axes\n"
      "  --size WxH            client size of the scene area in pixels (default 640x480)\n"
      "\n"
      "Output:\n"
      "  -o FILE               write the picture; the extension picks the format\n"
      "                        (.png, .svg, .tif/.tiff grey TIFF, .pcx, .msp, .ps, .eps, .ai, .wmf, .pic),\n"
      "                        the page printed to a PDF file (.pdf),\n"
      "                        or the scene's surfaces as a mesh (.stl binary, .obj, .off)\n"
      "  --tiff-preview        add the TIFF preview to .eps and .ai output\n"
      "  --page WxH            paper size in inches, e.g. 8.5x11 (default: the locale's,\n"
      "                        Letter or A4)\n"
      "  --save FILE.SOL       save the scene\n"
      "  --write-font DIR      write the 3-D text character files of the block font to DIR\n"
      "  --font FAMILY         with --write-font: the letters of an installed outline font\n"
      "\n"
      "3-D text (as File > Include 3-D Text; its messages go to standard error):\n"
      "  --text STRING         build a line of letters, at most 59 characters (repeatable)\n"
      "  --font-dir DIR        the folder of the character files (default: the current\n"
      "                        folder), then the fonts installed with the program\n"
      "  --text-settings KEY=VALUE[,...]   the dialog's fields: scale=auto|10..150,\n"
      "                        letter=-800..1000, word=0..1000, depth=1..800,\n"
      "                        width=10..1000, italic=off|-45..45 (held within the ranges)\n"
      "  --help                this text\n"
      "  --version             the program's version\n"),
    H(kStrProgramUsage,
      "usage: volmar [scene.sol]\n"
      "\n"
      "The interactive 3-D solid modeller. A scene file given here is opened at start-up;\n"
      "a .off, .obj or .stl mesh is imported as File > Import Mesh... does.\n"
      "\n"
      "  --help      this text\n"
      "  --version   the program's version\n"),
    F(kStrRenderVersion, "volmar-render %%"),
    F(kStrProgramVersion, "volmar %%"),
    F(kStrRenderMessage, "volmar-render: %%"),
    F(kStrNothingToWrite, "nothing to write: give -o FILE or --save FILE.SOL"),
    F(kStrMissingValue, "missing value after %%"),
    F(kStrBadValue, "bad value for %%: '%%'"),
    F(kStrUnknownOption, "unknown option %%"),
    F(kStrTextNotBuilt, "--text \"%%\" was not built"),
    F(kStrCannotOpenPath, "cannot open %%: %%"),
    F(kStrCannotLoadPath, "cannot load %%: %%"),
    F(kStrCannotSavePath, "cannot save %%: %%"),
    F(kStrCannotWritePath, "cannot write %%: %%"),
    F(kStrCouldNotWritePath, "could not write %%"),
    F(kStrCouldNotPrintTo, "could not print to %%"),
    H(kStrUnknownOutputKind,
      "only .png, .svg, .tif, .tiff, .pcx, .msp, .ps, .eps, .ai, .wmf, .pic and .pdf pictures and .stl, .obj "
      "and .off meshes are supported"),
    F(kStrMergeNeedsTwo, "--merge needs two objects made before it"),
    F(kStrCreateOutOfMemory, "Can't Create Primitive: not enough memory"),
    F(kStrCloneNeedsObject, "--clone needs an object made before it"),
    F(kStrNoMemoryForClone, "not enough memory for the clone"),
    C(kStrPlacingNeedsObject, "--move, --rotate and --scale need an object made before them"),
    F(kStrNoSuchFontFamily, "no installed font family is called '%%'"),
    C(kStrCannotWriteFontFiles, "could not write the character files to %%"),
    F(kStrNoMemoryForScene, "not enough memory for the scene"),
    C(kStrPlacingLeavesUniverse, "%% would put the newest object out of the universe (+/-16000)"),
};

// Checks neighbouring entries only, which is enough to prove the order of the whole table. It is
// constexpr so that the assertion below can run it during compilation.
constexpr bool Ascending() {
  // Starts at 1 because each step looks back at entry i - 1.
  for (std::size_t i = 1; i < kTable.size(); ++i)
    if (kTable[i - 1].id >= kTable[i].id) return false;
  return true;
}
// Find relies on a binary search, which could miss entries in an unsorted table without any sign
// of trouble. Since the check uses >=, a number entered twice stops the build as well: 5, 5 fails
// just as 6, 5 does. A new text therefore has to go in at the place its number demands.
static_assert(Ascending(), "the string table must be in ascending order of number");

// The codes are the printable ASCII characters without the space, which is 32 and has no file name
// here.
constexpr int kFirstCharacter = 33;
// Both ends count, so the name table below has 126 - 33 + 1 = 94 places. Its order must follow the
// character codes, because a name is found by position alone. A name too many fails to compile,
// but one too few would leave an empty name at the end.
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

// Returns the entry with exactly this number, or nullptr. The pointer leads into the constant
// table and stays valid for the whole run. Numbers of character files are not looked up here;
// callers test for those first.
const StringEntry* Find(int id) {
  // The search yields the first entry whose number is not below the wanted one, which need not be
  // a match. With entries 10, 20 and 30, a search for 15 stops at 20 and a search for 40 stops at
  // the end.
  const auto it = std::lower_bound(kTable.begin(), kTable.end(), id,
                                   [](const StringEntry& e, int wanted) { return e.id < wanted; });
  // The end must be ruled out before the entry is read, since there is nothing to read there. The
  // comparison of numbers then turns a near miss, such as 20 for 15, into nullptr.
  return it != kTable.end() && it->id == id ? &*it : nullptr;
}

// True for kStrCharacterFileBase + 33 to kStrCharacterFileBase + 126, both included. Only for such
// a number may the base be subtracted to get back a character code.
bool IsCharacterFileId(int id) {
  return id >= kStrCharacterFileBase + kFirstCharacter && id <= kStrCharacterFileBase + kLastCharacter;
}

}  // namespace

// Accepts any int and always returns one of the 94 names. For 'A', code 65, the index is 65 - 33 =
// 32, which holds "UP_A".
std::string_view CharacterFileName(int c) {
  // Codes outside the range take the nearest end: a space (32) gives "EXCLAMAT" and 200 gives
  // "TILDE". A caller that wants to treat spaces or other characters differently must do so before
  // the call. Clamping first also keeps the subtraction below from going negative, which the cast
  // to an unsigned type would turn into a huge index.
  c = std::clamp(c, kFirstCharacter, kLastCharacter);
  return kCharacterFiles[static_cast<std::size_t>(c - kFirstCharacter)];
}

std::string_view LoadString(int id) {
  // This range is tested before the table, so a table entry numbered within it would never be
  // returned.
  if (IsCharacterFileId(id)) return CharacterFileName(id - kStrCharacterFileBase);
  const StringEntry* e = Find(id);
  // An empty view means that the number is unknown. The text comes back whole, whatever buffer
  // length is recorded for it.
  return e != nullptr ? e->text : std::string_view();
}

// Gives the same text as a C string. This works because the views in both tables cover entire
// string literals, so a terminating zero follows the last character. An entry made from part of a
// longer text would break this, as the caller would read on past its end.
const char* StringText(int id) {
  const std::string_view text = LoadString(id);
  // A default-constructed view has a null data pointer, so an unknown number is turned into "" and
  // the caller always gets a pointer it can read.
  return text.empty() ? "" : text.data();
}

// Reports the length recorded for a text without loading or cutting it. Character-file names have
// no entry of their own, so they are given the file-sized length here.
int StringBufferLength(int id) {
  if (IsCharacterFileId(id)) return kFileStringLength;
  const StringEntry* e = Find(id);
  // 0 marks an unknown number; a caller that allocates or copies by this length has to allow for
  // it.
  return e != nullptr ? e->buffer : 0;
}

// Lists the numbers LoadString has a text for: first those of the table in ascending order, then
// the 94 character-file numbers in the order of their codes. The list is built afresh for each
// call and belongs to the caller.
std::vector<int> StringIds() {
  std::vector<int> ids;
  ids.reserve(kTable.size() + kCharacterFiles.size());
  for (const StringEntry& e : kTable) ids.push_back(e.id);
  for (int c = kFirstCharacter; c <= kLastCharacter; ++c) ids.push_back(kStrCharacterFileBase + c);
  return ids;
}

// Replaces the "%%" marks from left to right, one value for each. "%% read: %% points, %%
// polygons" with "a.obj", "8" and "12" becomes "a.obj read: 8 points, 12 polygons". The order of
// the values is thus tied to the order of the marks, and rewording a message must not swap them.
std::string FormatMessageText(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  // The position in the template up to which it has been copied or replaced. Searching goes on
  // from here in the template, never in the result, so a file name that itself contains "%%" is
  // inserted unchanged and not filled in again.
  std::size_t from = 0;
  for (std::string_view value : values) {
    // Looks for the pair, so a lone percent sign is ordinary text: in "%% scaled to %% % to fit
    // the universe" the third one is kept and the message shows, for instance, "50 %".
    const std::size_t at = text.find("%%", from);
    // No mark is left, so the remaining values are dropped without notice.
    if (at == std::string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(value);
    // Steps over both characters of the mark.
    from = at + 2;
  }
  // Copies what follows the last replaced mark, or the whole text when nothing was replaced. If
  // there were fewer values than marks, the unused marks stay visible as "%%". A mark at the very
  // end leaves `from` equal to the text's size, for which substr gives an empty view.
  out.append(text.substr(from));
  return out;
}

// The braces select the list overload above; a plain `name` would make this function call itself
// without end.
std::string FormatMessageText(std::string_view text, std::string_view name) { return FormatMessageText(text, {name}); }

// Turns "Character: %%" and 'A' into "Character: A". A char does not convert to a string view,
// hence the separate overload.
std::string FormatMessageText(std::string_view text, char character) {
  // The length 1 has to be given because no terminating zero follows a single char. The view
  // refers to the parameter, which outlives the call, and the result holds its own copy.
  return FormatMessageText(text, std::string_view(&character, 1));
}

}  // namespace volmar
