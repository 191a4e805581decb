// PostScript and encapsulated PostScript output: the KstDict prolog, one line of operator
// calls per painted polygon, and the DOS EPS container with its optional TIFF preview.
#pragma once

#include <cstdint>
#include <string>

#include "files/stream.h"
#include "output/raster_files.h"
#include "platform/region.h"
#include "render/draw_state.h"

namespace volmar {

// The PostScript page: 1/300 inch units, 2550 across and 3350 down.
constexpr std::int32_t kPostScriptPageWidth = 2550;
constexpr std::int32_t kPostScriptPageHeight = 3350;
constexpr std::int32_t kPostScriptResolution = 300;
constexpr int kPrologLines = 89;
constexpr std::uint32_t kDosEpsHeaderBytes = 30;

// The prolog line i (0 .. 88), without its CR LF.
const char* PrologLine(int i);

// ---- Page layout ----

// Hundredths of a millimetre to target units, horizontally and vertically.
struct PageModel {
  std::int32_t hNum = 2550, hDen = 21600;
  std::int32_t vNum = 3350, vDen = 28000;
  std::int32_t pageWidth = kPostScriptPageWidth;  // in units, for landscape
};
constexpr PageModel kPostScriptPageModel{};

enum class SizeMode : int { kDraft = 0, kFinal = 1, kSuper = 2, kDialog = 3 };

// What a page layout is computed from. Lengths in hundredths of a millimetre.
struct PageRequest {
  std::int32_t width = 0, height = 0;      // requested picture size
  std::int32_t fromTop = 0, fromLeft = 0;  // its position on the page
  std::int32_t windowWidthMm = 0, windowHeightMm = 0;  // the scene area's client size in mm
  SizeMode sizeMode = SizeMode::kDialog;
  bool landscape = false;
  bool cameraView = true;    // the active view is the camera view
  bool previewPass = false;  // no zoom and no pan
  Rect cameraRect{}, cameraBaseRect{};
  std::int32_t panX = 0, panY = 0;
};

struct PageLayout {
  Rect sceneRect{};  // where the view's drawing square goes, target units, y down
  Rect imageArea{};  // the requested picture area: background, clip and bounding box
};

// The drawing square centred on the requested area, in the model's target units.
PageLayout LayoutPage(const PageRequest& request, const PageModel& model);
// Fills the request's view fields from the view shown: whether it is the camera view, the
// camera's rectangles and its pan.
void TakeViewShown(PageRequest& request);

// The frame width for a target of hres dots across hsizeMm millimetres; values other than
// 1, 3 and 5 are kept.
std::int16_t ScaleFrameWidthForTarget(std::int16_t frame, std::int32_t hres, std::int32_t hsizeMm, bool frameThinner);

// The part of the scene area's client rectangle that the EPS preview shows: all of it when
// the image area holds what the whole scene area stands for, else the matching share,
// centred. cameraRect is the camera's rectangle in the scene area's logical units.
Rect TiffPreviewRect(const Rect& client, const PageLayout& layout, const Rect& cameraRect, bool landscape);

// ---- The job ----

struct PostScriptJob;
// Writes the whole PostScript section of an Illustrator file; 1 or 0 (after its message).
using EpsBodyWriter = int (*)(ByteStream& file, const PostScriptJob& job);

struct PostScriptJob {
  int view = 505;            // the view drawn (dialog 7 always draws the camera view)
  // The picture's size and place; the writers lay it out with the PostScript page model in
  // the Dialog size mode, and the EPS writer puts it at (0, 0) whatever the position says.
  PageRequest page;
  bool landscape = false;
  int copies = 1;
  int shadeRange = 1000;     // N of the quantised painter
  int contrast = 50;         // C
  bool frameThinner = false;
  // EPS only.
  std::string title;         // written after %%Title:
  std::string creationDate;  // 24 characters; empty takes the local time now
  bool withTiff = false;     // a DOS EPS header and a monochrome TIFF preview
  // The preview picture, painted by the caller into the scene area without zoom or pan
  // (no PostScript is written while it paints); needed when withTiff is set.
  const PixelSource* preview = nullptr;
  // Set for Illustrator output: replaces the comments, prolog, picture and trailer, and the
  // DOS EPS header is always written.
  EpsBodyWriter body = nullptr;
};

// How a writer's picture section is drawn: the target page, the frame rescaling, its set-up
// lines and the writer that receives what the painter paints.
struct OutputPage {
  std::int32_t width = kPostScriptPageWidth, height = kPostScriptPageHeight;  // target units
  std::int32_t frameDots = kPostScriptPageWidth, frameMm = 216;  // frame widths are scaled for these
  bool thickFrameUnlessSolid = true;  // lines and points are drawn with the thick frame
  void (*setUp)(const PageLayout& layout) = nullptr;  // written once the settings are adjusted
  PaintedOutput* writer = nullptr;  // takes what the painter paints
  bool (*failed)() = nullptr;  // a write has failed: the scene is not drawn
};

// The job's picture drawn into layout.sceneRect with the shade range rule, the white
// background outside solid shading and the landscape turn applied; every setting it changes
// is back on return.
void DrawOutputPicture(const PostScriptJob& job, const PageLayout& layout, const OutputPage& page);

// The "Save PostScript File" and "Save EPS File" writers: the job's view drawn onto the
// file through the painter's output. 1 written; 0 after "Could not write file" or
// "File does not exist" was shown. Every setting the job changes is back on return.
int WritePostScriptFile(ByteStream& file, const PostScriptJob& job);
int WriteEpsFile(ByteStream& file, const PostScriptJob& job);

// The EPS bounding box of an image area: each side x 72 / 300, left, top, right, bottom.
Rect EpsBoundingBox(const Rect& imageArea);
// Www Mmm dd hh:mm:ss yyyy of the local time now.
std::string CreationDateNow();

// The 30-byte DOS EPS header with its checksum.
struct DosEpsHeader {
  std::uint32_t postScriptStart = kDosEpsHeaderBytes, postScriptLength = 0;
  std::uint32_t tiffStart = 0, tiffLength = 0;
};
void EncodeDosEpsHeader(const DosEpsHeader& h, std::uint8_t out[kDosEpsHeaderBytes]);

}  // namespace volmar
