// The string table: every message, caption, status text and run-time label of the program,
// by number, and the "%%" substitution that the message templates use.
//
// Numbering: 400-419 the program name and message-box captions; 500 and 502 the system
// menu, 503 the menu that holds its items; 701-710 the view label boxes; 801-827 the colour box, the view window and the tools;
// 845, 890, 1089, 1090 menu texts swapped at run time; 1007-1008 the slider strips;
// 1050-1051 the titles dialog; 1114-1115 window titles; 1200-1299 status-line texts and the
// titles the store gives new items; 1300-1349 messages of modelling commands; 1350-1399
// output, printing and clipboard messages; 1400-1449 file messages, the "%%" templates and
// the mesh reader's reasons; 1450-1499 file dialog titles and file patterns; 1500-1549 the
// command-line texts of volmar and volmar-render; 23033-23126 the base names of the 3-D
// text character files (23000 + character code).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace volmar {

enum StringId : int {
  // Program name and message-box captions
  kStrProgramName = 400,  // "Volmar": frame caption, message caption, profile section
  kStrFileError = 401,
  kStrNotEnoughMemory = 402,  // a caption, and also the text of the fixing failure box
  kStrMemoryError = 403,
  kStrMergeError = 404,
  kStrAlignError = 405,
  kStrFixingError = 406,
  kStrFileInNewFormat = 407,
  kStrUnknownFileType = 408,
  kStrIncludeTextCaption = 409,
  kStrLoadFileCaption = 410,

  // System menu
  kStrAboutItem = 500,
  kStrPreferencesItem = 502,
  kStrHelpMenu = 503,  // the menu bar's menu of the system-menu items

  // View label boxes (one letter per line)
  kStrLabelFront = 701,
  kStrLabelBack = 702,
  kStrLabelTop = 703,
  kStrLabelBottom = 704,
  kStrLabelLeft = 705,
  kStrLabelRight = 706,
  kStrLabelCamera = 707,
  kStrLabelHand = 708,
  kStrLabelAuto = 709,
  kStrLabelZoom = 710,

  // Colour box: captions by target code (800 + code), row labels, buttons
  kStrNewObjectShade = 801,
  kStrSelectedObjectShade = 802,
  kStrBackgroundColor = 804,
  kStrOutlineColor = 806,
  kStrLightness = 810,
  kStrSaturation = 811,
  kStrHue = 812,
  kStrValue = 813,
  kStrRed = 814,
  kStrGreen = 815,
  kStrBlue = 816,
  kStrGloss = 817,
  kStrSetButton = 818,
  kStrResetButton = 819,

  // View window and tools
  kStrFullSizeView = 820,
  kStrResizeView = 821,
  kStrDegrees = 826,
  kStrPercent = 827,
  kStrAmbientLight = 1007,
  kStrPerspective = 1008,

  // Menu texts swapped at run time
  kStrIncludeBoth = 845,
  kStrNewSolid = 890,
  kStrCancelMerge = 1089,
  kStrEnterMerge = 1090,

  // Titles dialog and window titles
  kStrSceneTitle = 1050,
  kStrObjectTitle = 1051,
  kStrViewWindowTitle = 1114,
  kStrSceneAreaTitle = 1115,

  // Status-line texts
  kStrRedrawingNotDone = 1200,
  kStrDoneBang = 1201,  // "Done!"
  kStrDone = 1202,      // "Done", the end of the 3-D text builder
  kStrCtrlHoming = 1203,
  kStrDuplicatingClone = 1204,
  kStrCreatingSphere = 1205,
  kStrMirroring = 1206,
  kStrUnionMerge = 1210,
  kStrSubtractionMerge = 1211,
  kStrIntersection = 1212,
  kStrEmboss = 1213,
  kStrCtrlEmboss = 1214,
  kStrNullMerge = 1215,
  kStrPolygonsNotDivided = 1216,
  kStrNoPolygonsDivided = 1217,
  kStrPolygonsDivided = 1218,
  kStrPreparingNewObject = 1219,
  kStrActivityLeft = 1220,   // "! "
  kStrActivityRight = 1221,  // " !"
  kStrPreparingPoints = 1222,
  kStrDetermining = 1223,
  kStrAveraging = 1224,
  kStrOptimizing = 1225,
  kStrFixing = 1230,
  kStrFixed = 1231,
  kStrNotFixed = 1232,
  kStrAlreadyFixed = 1233,
  kStrObjectUnfixed = 1234,
  kStrFindingSizes = 1240,
  kStrSizingAndPlacing = 1241,
  kStrCentering = 1242,
  kStrLoadingSolidFile = 1250,
  kStrLoadingMacSolid = 1251,
  kStrAdjustingObjects = 1252,
  kStrBadAdjustment = 1253,
  kStrFileWasRead = 1254,
  kStrFileSaved = 1255,
  kStrFileReverted = 1256,
  kStrLoadingMesh = 1257,
  kStrMeshScaled = 1258,  // "%%" = the file name, then the percentage
  kStrMeshRead = 1259,    // "%%" = the file name, the points, the polygons
  kStrSavingEps = 1260,
  kStrSavingMsp = 1261,
  kStrSavingPcx = 1262,
  kStrPcxSaved = 1263,
  kStrPcxNotSaved = 1264,
  kStrSavingTiff = 1265,
  kStrWritingPic = 1266,
  kStrClipboardSet = 1267,
  kStrSelectObjectsFirst = 1268,
  kStrMirrorNeedsAxisView = 1269,
  // Titles the store gives new items
  kStrUntitledScene = 1280,
  kStrPrimitiveCube = 1281,
  kStrPrimitiveWedge = 1282,
  kStrPrimitiveSphere = 1283,
  kStrCharacterTitle = 1284,  // "%%" = the character of a written character file
  kStrMeshTitle = 1285,       // "%%" = the file name of an imported mesh

  // Messages of modelling commands
  kStrCantCreatePrimitive = 1300,
  kStrCouldNotCtrlHome = 1301,
  kStrCouldntCompleteMerge = 1302,
  kStrCouldNotAlign = 1303,
  kStrAlignOutOfUniverse = 1304,
  kStrCouldNotCenter = 1305,
  kStrCouldNotClone = 1306,
  kStrCantMirror = 1307,
  kStrNoCharactersFound = 1308,
  kStrNoCharacterFile = 1309,  // "%%" = the character
  kStrTextOutOfUniverse = 1310,
  kStrTextSceneFull = 1311,
  kStrCharacterFilesEntry = 1312,  // the font box's first entry
  kStrCantMakeLetters = 1313,      // "%%" = the font family
  kStrMakingLetters = 1314,        // "%%" = the font family

  // Output, printing and clipboard messages
  kStrCannotSavePictOfPoints = 1350,
  kStrMetafileTooLarge = 1351,
  kStrBitmapNotCreated = 1352,
  kStrNoMemoryToClip = 1353,
  kStrCheckPrinterSetup = 1354,
  kStrNoMemoryToPrint = 1355,
  kStrNoDiskToPrint = 1356,
  kStrCannotPrint = 1357,
  kStrNoPrinterInstalled = 1358,  // the missing printer, said for this system
  kStrPrintDialogTitle = 1359,

  // File messages
  kStrFileDoesNotExist = 1400,
  kStrCouldNotReadFile = 1401,
  kStrCouldNotWriteFile = 1402,
  kStrNotAValidFile = 1403,
  kStrCannotLoadFile = 1404,  // a message, and also a caption
  kStrLaterVersionRequired = 1405,
  kStrNotAValidBremFile = 1406,
  kStrLoadAsKestaMac = 1407,
  kStrNoMemoryForPoints = 1408,
  kStrCouldntSaveFile = 1409,
  kStrSaveToAnotherDisk = 1410,
  kStrCouldntRevert = 1411,
  kStrMeshTooLarge = 1412,
  // "%%" templates (the first "%%" becomes the file name)
  kStrInvalidFilename = 1420,
  kStrReplaceExisting = 1421,
  kStrHasChanged = 1422,
  kStrErrorOpening = 1423,
  kStrErrorCreating = 1424,
  kStrRevertToSaved = 1425,
  kStrNotAReadableMesh = 1426,  // "%%" = the file name and the reason
  // Why a mesh file cannot be read (what follows the file name in the message above)
  kStrMeshBadNumber = 1430,
  kStrMeshBadIndex = 1431,
  kStrMeshNoOffHeader = 1432,
  kStrMeshCountsMissing = 1433,
  kStrMeshCountsNotNumbers = 1434,
  kStrMeshCountsTooLarge = 1435,
  kStrMeshEndsBeforeVertices = 1436,
  kStrMeshEndsBeforeFaces = 1437,
  kStrMeshBadVertexCount = 1438,
  kStrMeshFacetNoEnd = 1439,
  kStrMeshStlTooShort = 1440,
  kStrMeshTriangleCountTooLarge = 1441,
  kStrMeshUnknownKind = 1442,
  kStrMeshNoFaces = 1443,
  kStrMeshTooLargeFile = 1444,
  kStrMeshNoFaceLeft = 1445,
  kStrMeshAtLine = 1446,      // "%%" = the line, then the reason
  kStrMeshAtTriangle = 1447,  // "%%" = the triangle, then the reason

  // File dialog titles and patterns
  kStrSelectFontDirectory = 1450,
  kStrDirectoryButton = 1451,
  kStrSaveSolidObjectFile = 1452,
  kStrSaveSceneTitles = 1453,
  kStrExportMesh = 1454,
  kStrSavePostScriptFile = 1460,
  kStrSaveEpsFile = 1461,
  kStrSaveIllustratorFile = 1462,
  kStrSaveMspFile = 1463,
  kStrSavePcxFile = 1464,
  kStrSaveTiffFile = 1465,
  kStrSaveMetafile = 1466,
  kStrSavePicFile = 1467,
  kStrPatternSol = 1480,
  kStrPatternTxt = 1481,
  kStrPatternPs = 1482,
  kStrPatternEps = 1483,
  kStrPatternMsp = 1484,
  kStrPatternPcx = 1485,
  kStrPatternTif = 1486,
  kStrPatternWmf = 1487,
  kStrPatternPic = 1488,
  kStrUntitled = 1489,

  // Command-line texts: help, version and the messages of volmar-render
  kStrRenderUsage = 1500,
  kStrProgramUsage = 1501,
  kStrRenderVersion = 1502,   // "%%" = the version
  kStrProgramVersion = 1503,  // "%%" = the version
  kStrRenderMessage = 1504,   // "%%" = the message, after the program's name
  kStrNothingToWrite = 1505,
  kStrMissingValue = 1506,     // "%%" = the option
  kStrBadValue = 1507,         // "%%" = the option, then the value
  kStrUnknownOption = 1508,    // "%%" = the option
  kStrTextNotBuilt = 1509,     // "%%" = the text
  kStrCannotOpenPath = 1510,   // "%%" = the file name, then the reason
  kStrCannotLoadPath = 1511,   // "%%" = the file name, then the reason
  kStrCannotSavePath = 1512,   // "%%" = the file name, then the reason
  kStrCannotWritePath = 1513,  // "%%" = the file name, then the reason
  kStrCouldNotWritePath = 1514,  // "%%" = the file name
  kStrCouldNotPrintTo = 1515,    // "%%" = the file name
  kStrUnknownOutputKind = 1516,  // the reason after kStrCannotWritePath
  kStrMergeNeedsTwo = 1517,
  kStrCreateOutOfMemory = 1518,
  kStrCloneNeedsObject = 1519,
  kStrNoMemoryForClone = 1520,
  kStrPlacingNeedsObject = 1521,
  kStrNoSuchFontFamily = 1522,      // "%%" = the family
  kStrCannotWriteFontFiles = 1523,  // "%%" = the folder
  kStrNoMemoryForScene = 1524,
  kStrPlacingLeavesUniverse = 1525,  // "%%" = the option and its value

  // 3-D text character files: 23000 + character code, 33..126
  kStrCharacterFileBase = 23000,
};

// Buffer sizes of the loaded strings, in characters without the terminator: most are
// short, file-related texts and long messages get the file size, the caption more, and the
// command-line help texts the most.
enum StringBuffer : int {
  kShortStringLength = 23,
  kFileStringLength = 50,
  kCaptionStringLength = 80,
  kHelpStringLength = 4000,  // the command-line help texts
};

// The text of a string, or an empty text when the table has no such number.
std::string_view LoadString(int id);
// The same text as a terminated C string (every text of the table is one), for callers that
// keep or pass plain C strings; "" for unknown numbers.
const char* StringText(int id);
// The buffer length a string is loaded into (0 for unknown numbers); no text of the table
// is longer than its buffer.
int StringBufferLength(int id);
// Every number of the table, ascending.
std::vector<int> StringIds();

// The base name of the character file of code c (33..126; codes of 32 or less read as 33,
// codes above 126 as 126), without the extension.
std::string_view CharacterFileName(int c);

// A message template with its first "%%" replaced by a file name or a character; a text
// without "%%" comes back unchanged.
std::string FormatMessageText(std::string_view text, std::string_view name);
std::string FormatMessageText(std::string_view text, char character);
// A template with its "%%" marks replaced by the values in order, in one pass (a value that
// holds "%%" is not looked into); marks beyond the values stay, values beyond the marks are
// dropped.
std::string FormatMessageText(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace volmar
