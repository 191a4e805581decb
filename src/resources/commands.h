// The menu command numbers. Every user command reaches the dispatcher as one of these,
// from the menu, the accelerators, the control-key shortcuts or a command posted by code.
#pragma once

namespace volmar {

enum Command : int {
  // File
  kCmdNew = 101,
  kCmdIncludeBoth = 102,
  kCmdIncludeObjects = 103,
  kCmdIncludeLight = 104,
  kCmdIncludeText = 105,
  kCmdImportMesh = 106,
  kCmdSave = 107,
  kCmdSaveAs = 108,
  kCmdRevert = 110,
  kCmdPrintPatterns = 112,
  kCmdPrintPostScript = 113,
  kCmdSaveTiff = 114,
  kCmdSavePict = 115,
  kCmdSaveTitles = 116,
  kCmdExportMesh = 117,
  kCmdExit = 118,
  // Edit
  kCmdUndo = 201,
  kCmdCopy = 203,
  kCmdRemove = 205,
  kCmdReplace = 206,
  kCmdSelectAll = 208,
  // Create
  kCmdObjectShade = 301,
  kCmdClone = 303,
  kCmdMirror = 304,
  kCmdCube = 306,
  kCmdWedge = 307,
  kCmdSphere1 = 308,
  kCmdSphere2 = 309,
  kCmdSphere3 = 310,
  kCmdSphere4 = 311,
  // Light
  kCmdCustomLighting = 401,
  kCmdLightNormal = 403,
  kCmdLightTwilight = 404,
  kCmdLightSingleSource = 405,
  kCmdLightOverhead = 406,
  kCmdLightFlat = 407,
  kCmdLightSilhouette = 408,
  kCmdLightOpposing = 409,
  kCmdLightWireFrame = 410,
  kCmdLightAmbientOnly = 411,
  // View (505..511 equal the view ids of kernel/view_ids.h)
  kCmdOneView = 501,
  kCmdFourView = 502,
  kCmdSuperCamera = 503,
  kCmdCamera = 505,
  kCmdFront = 506,
  kCmdBack = 507,
  kCmdTop = 508,
  kCmdBottom = 509,
  kCmdLeft = 510,
  kCmdRight = 511,
  kCmdResizeView = 513,
  // Draw
  kCmdAutoRedraw = 601,
  kCmdPerspective = 603,
  kCmdBackground = 605,
  kCmdNoFrame = 607,
  kCmdFrameThin = 608,
  kCmdFrameMedium = 609,
  kCmdFrameThick = 610,
  kCmdShade = 612,
  kCmdOutline = 613,
  kCmdSolidShading = 615,
  kCmdLinesOnly = 616,
  kCmdPointsOnly = 617,
  // Move
  kCmdFreeDrag = 701,
  kCmdHorizontalDrag = 702,
  kCmdVerticalDrag = 703,
  kCmdCenteredRotation = 705,
  kCmdSetAlignGroup = 707,
  kCmdDoAlign = 708,
  kCmdCenterVertical = 709,
  kCmdCenterHorizontal = 710,
  kCmdRepeatLastMove = 712,
  kCmdAutoRotate = 713,
  // Merge
  kCmdEnterMerge = 801,  // reads Cancel Merge while merge mode is on
  kCmdSetMatter = 803,
  kCmdSetAntiMatter = 804,
  kCmdExecuteMerge = 806,
  kCmdEmboss = 807,
  kCmdDividePolygons = 809,
  kCmdFixHiddenSurfaces = 811,
  // The frame window's system menu
  kCmdAbout = 500,        // shares its number with no menu-bar item
  kCmdPreferences = 502,  // system-menu only; the same number as Four View on the menu bar
  kCmdSystemSeparator = 999,
};

}  // namespace volmar
