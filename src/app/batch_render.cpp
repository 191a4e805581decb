// Running the headless renderer: a fresh program state, the scene steps, the settings, one
// paint of the scene area into a raster image, and the files asked for.
#include "app/batch_render.h"

#include <fcntl.h>

#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/file_commands.h"
#include "files/mesh_file.h"
#include "files/scene_settings.h"
#include "files/solid_file.h"
#include "kernel/transform.h"
#include "modelling/align.h"
#include "modelling/block_font.h"
#include "modelling/outline_letter.h"
#include "modelling/fix_hidden.h"
#include "modelling/merge.h"
#include "modelling/text3d.h"
#include "platform/file_names.h"
#include "platform/message_box.h"
#include "kernel/view_ids.h"
#include "output/illustrator.h"
#include "output/mesh_files.h"
#include "output/output_settings.h"
#include "output/print_page.h"
#include "output/metafile.h"
#include "output/pic.h"
#include "output/postscript.h"
#include "output/raster_files.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/raster_surface.h"
#include "platform/qt/svg_surface.h"
#include "resources/strings.h"
#include "shell/modelling_dialogs.h"
#include "shell/output_dialogs.h"
#include "platform/region.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

void ResetProgram() {
  ResetMessageBoxes();
  ResetShellState();
  DestroyAllFootprints();
  DestroyStore();
  ResetRegions();
  ResetViewState();
  ResetLighting();
  ResetDrawing();
  ResetLayout();
  NewObjectShade() = Shade{};
  ResetTextSettings();
}

// The text dialog's fields as the command line gives them.
void ApplyTextSettings(const BatchOptions& o) {
  TextSettings& t = TextSettingsState();
  const BatchTextSettings& b = o.textSettings;
  t.fontFolder = o.textFontFolder;
  auto word = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
  if (b.scale) {
    t.autoScale = *b.scale == 0;
    if (*b.scale != 0) t.scale = word(*b.scale);
  }
  if (b.letter) t.letterSpacing = word(*b.letter);
  if (b.word) t.wordSpacing = word(*b.word);
  if (b.depth) t.depth = word(*b.depth);
  if (b.width) t.width = word(*b.width);
  if (b.italic) {
    t.italic = *b.italic != BatchTextSettings::kItalicOff;
    if (t.italic) t.italicAngle = word(*b.italic);
  }
  t.slantAngle = t.italic ? t.italicAngle : std::int16_t{0};
}

// Builds a line of 3-D text as Include 3-D Text would, its messages on standard error. A
// refusal or a stop is the run's error.
bool BuildTextStep(const std::string& text, std::string& error) {
  ResetMessageBoxes();
  TextSettingsState().text = text;
  const TextBuildResult result = BuildText();
  for (const ShownMessageBox& box : ShownMessageBoxes()) {
    std::string text = box.text;
    for (char& ch : text) ch = ch == '\n' ? ' ' : ch;
    std::fprintf(stderr, "%s\n", FormatMessageText(LoadString(kStrRenderMessage), box.caption + ": " + text).c_str());
  }
  if (result == TextBuildResult::kDone) return true;
  error = FormatMessageText(LoadString(kStrTextNotBuilt), text);
  return false;
}

// The program's own messages of a failed load or save, for the command line.
std::string ShownMessages() {
  std::string text;
  for (const ShownMessageBox& box : ShownMessageBoxes()) {
    if (!text.empty()) text += "; ";
    text += box.caption.empty() ? box.text : box.caption + ": " + box.text;
  }
  return text;
}

// "could not write PATH", with the program's messages about it when asked and there are any.
std::string CouldNotWrite(const std::string& path, bool withMessages) {
  std::string error = FormatMessageText(LoadString(kStrCouldNotWritePath), path);
  if (withMessages && !ShownMessageBoxes().empty()) error += ": " + ShownMessages();
  return error;
}

bool LoadScene(const std::string& name, std::string& error) {
  ResetMessageBoxes();
  // The name as the program completes it: "ship" is ship.sol.
  const std::string full = WithDefaultExtension(name, SceneContext().pattern);
  FileStream probe;
  if (!probe.OpenForReading(full)) {
    error = FormatMessageText(LoadString(kStrCannotOpenPath), {full, ReasonText(probe.Error())});
    return false;
  }
  probe.Close();
  const bool loaded = IsMeshFileName(full) ? ImportMeshFile(ResolveExisting(full).value_or(full)) == 1
                                           : LoadFileByName(name, IncludeMode::kBoth) == 1;
  if (loaded) return true;
  error = FormatMessageText(LoadString(kStrCannotLoadPath), {full, ShownMessages()});
  return false;
}

bool SaveSceneFile(const std::string& name, std::string& error) {
  ResetMessageBoxes();
  std::optional<std::string> path = ResolveForWriting(name);
  int reason = path ? 0 : ENOENT;  // a folder on the way is missing
  if (path && WriteFileSafely(*path, WriteSceneFile, &reason) == 1) return true;
  error = FormatMessageText(LoadString(kStrCannotSavePath),
                            {name, ShownMessageBoxes().empty() ? std::string(std::strerror(reason)) : ShownMessages()});
  return false;
}

int CreatePrimitive(const std::string& name) {
  if (name == "cube") return CreateCube();
  if (name == "wedge") return CreateWedge();
  return CreateSphere(name.back() - '0');
}

// A further record pair on the newest object's polygon list, placed where that object is.
bool AddClone() {
  int original = LastItemId();
  if (ReserveSpace(2 * (kObjectRecordBytes + kEntryBytes) + 8, 0) != 0) return false;
  int list = ObjectList(original);
  Transform placed = RecordTransform(ObjectRecordA(original));
  AppendObjectRecord();
  SetRecordLink(LastItemId(), static_cast<std::int16_t>(list));
  SetRecordTransform(LastItemId(), placed);
  AppendObjectRecord();
  if (AddToScene(LastItemId()) != 0) return false;
  RefreshRecordCentres(LastItemId());
  return true;
}

// Whether a move, turn or size step keeps every point of the newest object in the
// universe, worked out in floating point from where the points are now (the placement's
// 16-bit words would wrap round for points far beyond it and could land inside again).
bool StepStaysInUniverse(const BatchStep& step, int b, const Vec3& centre) {
  const int a = ObjectRecordA(b), list = RecordLink(a);
  Transform placement, turn;
  Compose(RecordTransform(a), RecordTransform(b), placement);
  const auto& v = step.values;
  RotationAboutPoint(turn, Cut16(v[0]), Cut16(v[1]), Cut16(v[2]), 0, 0, 0);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    const int polygon = ListId(list, 0, i);
    for (std::uint32_t k = 0; k < PolygonVertexCount(polygon); ++k) {
      Vec3 p;
      ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, k))), placement, p);
      for (int axis = 0; axis < 3; ++axis) {
        double q = p[axis];
        if (step.kind == BatchStep::kMove) {
          q += v[axis];
        } else if (step.kind == BatchStep::kScale) {
          q = centre[axis] + (p[axis] - centre[axis]) * v[0] / 100.0;
        } else {
          q = centre[axis];
          for (int j = 0; j < 3; ++j) q += turn.m[3 * axis + j] * double(p[j] - centre[j]) / kUnit;
        }
        if (std::fabs(q) > kUniverseHalf) return false;
      }
    }
  }
  return true;
}

// Folds a move of the newest object into its accumulated placement; a step that would put
// any of its points out of the universe is refused with the placement kept as it was.
bool PlaceNewest(const BatchStep& step, std::string& error) {
  int b = LastItemId();
  int a = ObjectRecordA(b);
  Vec3 c = RecordCentre(a);
  const auto& v = step.values;
  const Transform before = RecordTransform(a);
  bool inside = StepStaysInUniverse(step, b, c);
  if (inside) {
    Transform move;
    if (step.kind == BatchStep::kMove) Translation(move, Cut16(v[0]), Cut16(v[1]), Cut16(v[2]));
    else if (step.kind == BatchStep::kRotate) RotationAboutPoint(move, Cut16(v[0]), Cut16(v[1]), Cut16(v[2]), c.x, c.y, c.z);
    else ScalingAboutPoint(move, Cut16(v[0]), Cut16(v[0]), Cut16(v[0]), c.x, c.y, c.z);
    Transform placed;
    Compose(before, move, placed);
    SetRecordTransform(a, placed);
    // The placement's own whole-number steps may reach a little further than the exact ones.
    for (int axis = 0; axis < 3; ++axis) {
      std::int16_t min = 32767, max = -32767;
      ObjectExtent(b, axis, min, max);
      inside = inside && min >= -kUniverseHalf && max <= kUniverseHalf;
    }
  }
  if (!inside) {
    SetRecordTransform(a, before);
    const char* const names[] = {"--move ", "--rotate ", "--scale "};
    std::string option = names[step.kind - BatchStep::kMove] + std::to_string(v[0]);
    if (step.kind != BatchStep::kScale) option += "," + std::to_string(v[1]) + "," + std::to_string(v[2]);
    error = FormatMessageText(LoadString(kStrPlacingLeavesUniverse), option);
    return false;
  }
  RefreshRecordCentres(b);
  return true;
}

bool MergeNewest(const std::string& operation, std::string& error) {
  const std::pair<const char*, MergeOperation> kOperations[] = {{"union", MergeOperation::kUnion},
                                                               {"subtract", MergeOperation::kSubtract},
                                                               {"intersect", MergeOperation::kIntersect},
                                                               {"emboss", MergeOperation::kEmboss},
                                                               {"ctrl-emboss", MergeOperation::kCtrlEmboss}};
  MergeOperation op = MergeOperation::kUnion;
  for (const auto& [name, value] : kOperations)
    if (operation == name) op = value;
  std::string status;
  int r = MergeNewestPair(op, status);
  if (!status.empty()) std::fprintf(stderr, "%s\n", status.c_str());
  if (r == -1) error = StringText(kStrMergeNeedsTwo);
  else if (r != 0) error = std::string(LoadString(kStrCouldntCompleteMerge));
  return r == 0;
}

// Fix Hidden Surfaces on every object, welding each fixed object's points as the command does.
bool FixEveryObject(std::string& error) {
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    int object = ListId(kSceneListId, 0, i);
    if (KindOf(object) != kObjectRecord) continue;
    if (FixObject(object) != 0) {
      error = std::string(LoadString(kStrNotEnoughMemory));
      return false;
    }
    WeldPoints(object, 1);
  }
  return true;
}

bool WriteMeshFile(const std::string& path, MeshFormat format, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  FileStream file;
  bool written = fd >= 0 && file.AdoptForWriting(fd) && WriteMesh(file, format);
  if (file.Close() && written) return true;
  std::remove(path.c_str());
  error = CouldNotWrite(path, false);
  return false;
}

bool RunSteps(const BatchOptions& o, std::string& error) {
  for (const BatchStep& step : o.steps) {
    switch (step.kind) {
      case BatchStep::kLoad:
        if (!LoadScene(step.name, error)) return false;
        break;
      case BatchStep::kCreate:
        if (CreatePrimitive(step.name) != 0) {
          error = StringText(kStrCreateOutOfMemory);
          return false;
        }
        break;
      case BatchStep::kClone:
        if (ListCount(kSceneListId) == 0 || !AddClone()) {
          error = StringText(ListCount(kSceneListId) == 0 ? kStrCloneNeedsObject : kStrNoMemoryForClone);
          return false;
        }
        break;
      case BatchStep::kText:
        if (!BuildTextStep(step.name, error)) return false;
        break;
      case BatchStep::kMerge:
        if (!MergeNewest(step.name, error)) return false;
        break;
      case BatchStep::kFix:
        if (!FixEveryObject(error)) return false;
        break;
      case BatchStep::kShade:
        NewObjectShade() = Shade{static_cast<std::uint8_t>(step.values[0]), static_cast<std::uint8_t>(step.values[1]),
                                 static_cast<std::uint8_t>(step.values[2]), static_cast<std::uint8_t>(step.values[3])};
        break;
      default:
        if (ListCount(kSceneListId) == 0) {
          error = StringText(kStrPlacingNeedsObject);
          return false;
        }
        if (!PlaceNewest(step, error)) return false;
        break;
    }
  }
  return true;
}

// The settings the command line gives; the others stay as a loaded scene (or a fresh
// program) has them.
void ApplySettings(const BatchOptions& o) {
  if (o.perspectiveGiven) Views().perspective = o.perspective;
  Views().currentView = o.view;
  Layout().oneView = o.layout == kOneViewCommand;
  if (o.lightGiven) LoadLightPreset(o.lightPreset);
  DrawSettings& d = Drawing();
  d.drawMode = o.drawMode;
  d.gridAndAxes = o.grid;
  if (o.backgroundGiven)
    d.backgroundColour = Rgb(static_cast<std::uint8_t>(o.background[0]), static_cast<std::uint8_t>(o.background[1]),
                             static_cast<std::uint8_t>(o.background[2]));
  // Wire Frame lighting and Lines Only come with the thin frame, as from the menus.
  const bool thinFrame = (o.lightGiven && o.lightPreset == kLightWireFrame) || o.drawMode == kLinesOnly;
  std::int16_t magnitude = static_cast<std::int16_t>(std::abs(d.frameSetting));
  if (o.frameGiven) magnitude = static_cast<std::int16_t>(o.frame == 0 ? 0 : 2 * o.frame - 1);
  else if (thinFrame) magnitude = 1;
  const bool ownColour = o.frameColourGiven ? o.frameInOwnColour : d.frameSetting < 0;
  d.frameSetting = ownColour ? static_cast<std::int16_t>(-magnitude) : magnitude;
  const auto& r = o.cameraRotation;
  if (r[0] || r[1] || r[2]) {
    Transform turn, camera;
    RotationAboutPoint(turn, Cut16(r[0]), Cut16(r[1]), Cut16(r[2]), 0, 0, 0);
    Compose(RecordTransform(kSceneRecordA), turn, camera);
    SetRecordTransform(kSceneRecordA, camera);
  }
}

std::string LastPart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A TIFF, PCX or MSP file of the painted picture, as the save commands would write it from
// the scene area: grey TIFF without blur or sharpening, "Windows" PCX in four planes, MSP
// without a printer.
int WriteRasterPicture(RasterSurface& surface, const std::string& path, const std::string& ext) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  FileStream file;
  if (fd < 0 || !file.AdoptForWriting(fd)) return 0;  // a refused descriptor is closed there
  SurfacePixels pixels(surface, Rect{0, 0, surface.Width(), surface.Height()});
  int written = 0;
  if (ext == ".pcx") {
    written = WritePcxFile(file, pixels, PcxOptions{kPcxWindows, false, 4});
  } else if (ext == ".msp") {
    Point aspect = DeviceAspect(surface.Caps());
    written = WriteMspFile(file, pixels, MspOptions{aspect.x, aspect.y, std::nullopt});
  } else {
    TiffOptions o;
    o.documentName = SceneTitleFirstLine();
    Point size = TiffPictureSize(surface.Caps(), surface.Width(), surface.Height());
    o.widthHundredthsInch = size.x;
    o.heightHundredthsInch = size.y;
    written = WriteTiffFile(file, pixels, o);
  }
  return file.Close() ? written : 0;
}

// The paper asked for, else the locale's.
PaperSize BatchPaper(const BatchOptions& o) {
  if (o.pageWidth > 0 && o.pageHeight > 0) return PaperSize{o.pageWidth, o.pageHeight};
  return LocalePaperSize();
}

// The scene area's client size in millimetres of its screen.
PictureSize SurfaceMm(const RasterSurface& surface) {
  const DeviceCaps caps = surface.Caps();
  if (caps.horzRes <= 0 || caps.vertRes <= 0) return {};
  return PictureSize{surface.Width() * caps.horzSize / caps.horzRes, surface.Height() * caps.vertSize / caps.vertRes};
}

// The picture's request at the default size of a page (millimetres), as the output
// dialogs compute it on their first opening, a quarter inch from the top left.
PageRequest DefaultRequest(const RasterSurface& surface, PictureSize pageMm, SizeMode mode) {
  PageRequest page;
  const PictureSize area = SurfaceMm(surface);
  page.windowWidthMm = area.width;
  page.windowHeightMm = area.height;
  const PictureSize inches = DefaultPictureSize(area.width, area.height, pageMm.width, pageMm.height, false);
  // The dialog shows the size in inches and reads it back.
  page.width = InchToMm(inches.width);
  page.height = InchToMm(inches.height);
  page.fromTop = page.fromLeft = InchToMm(25);
  page.sizeMode = mode;
  TakeViewShown(page);
  return page;
}

// A PostScript, EPS or Illustrator file as the Print\Save PostScript dialog would write it
// on its first opening without a printer: the camera view, the default size on the page a
// PostScript printer prints of the paper, contrast 50 and shade range 1000; the TIFF
// preview read from the painted scene area.
int WritePostScriptPicture(RasterSurface& surface, const BatchOptions& o, const std::string& path,
                           const std::string& ext) {
  const PaperSize paper = BatchPaper(o);
  PostScriptJob job;
  job.page = DefaultRequest(surface, PostScriptPrintableMm(paper.widthHundredthsInch, paper.heightHundredthsInch),
                            SizeMode::kDialog);
  if (job.page.windowWidthMm <= 0 || job.page.windowHeightMm <= 0) return 0;
  job.title = LastPart(path);
  job.withTiff = o.tiffPreview && ext != ".ps";
  std::optional<SurfacePixels> preview;
  if (job.withTiff) {
    PageRequest pass = job.page;
    pass.previewPass = true;
    pass.fromTop = pass.fromLeft = 0;
    const Rect client{0, 0, surface.Width(), surface.Height()};
    const PageLayout layout = LayoutPage(pass, ext == ".ai" ? kIllustratorPageModel : kPostScriptPageModel);
    preview.emplace(surface, TiffPreviewRect(client, layout, Views().cameraRect, false));
    job.preview = &*preview;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  FileStream file;
  if (fd < 0 || !file.AdoptForWriting(fd)) return 0;
  int written = ext == ".ai"    ? WriteIllustratorFile(file, job)
                : ext == ".eps" ? WriteEpsFile(file, job)
                                : WritePostScriptFile(file, job);
  return file.Close() ? written : 0;
}

// .pdf: the page printed through the print path, in the Final size on the paper.
int PrintPdf(const RasterSurface& surface, const BatchOptions& o, const std::string& path) {
  ConfigurePdfPrinter(path, BatchPaper(o));
  std::unique_ptr<PrintJob> job = OpenQtPrintJob(ConfiguredPrinter());
  if (!job) return 0;
  const DeviceCaps caps = job->Caps();
  PrintPageRequest request;
  request.sizeMode = SizeMode::kFinal;
  request.view = Views().currentView;
  request.layout = LayoutPage(DefaultRequest(surface, PictureSize{caps.horzSize, caps.vertSize}, SizeMode::kFinal),
                              PrinterPageModel(caps));
  if (job->StartDocument(LastPart(path), 1) < 0) return 0;
  if (PrintBands(*job, request) < 0) {
    job->AbortDocument();
    return 0;
  }
  return job->EndDocument() < 0 ? 0 : 1;
}

// .wmf and .pic: the view the scene area shows, as "Save PICT..." writes it.
int WriteVectorPicture(const RasterSurface& surface, const std::string& path, const std::string& ext) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  FileStream file;
  if (fd < 0 || !file.AdoptForWriting(fd)) return 0;
  int written = 0;
  if (ext == ".wmf") {
    MetafileRequest request;
    request.clientWidth = surface.Width();
    request.clientHeight = surface.Height();
    request.screen = surface.Caps();
    written = WriteMetafile(file, request);
  } else {
    written = WritePicFile(file, PicJobForCurrentView(surface.Caps(), Rect{0, 0, surface.Width(), surface.Height()}));
  }
  return file.Close() ? written : 0;
}

// .svg: the scene area painted once more, into paths instead of pixels.
bool WriteSvgPicture(const RasterSurface& surface, const std::string& path) {
  SvgSurface svg(path, surface.Width(), surface.Height());
  Drawing().redrawPending = true;
  PaintSceneArea(svg, Rect{0, 0, surface.Width(), surface.Height()});
  return svg.Finish();
}

bool WritePicture(RasterSurface& surface, const BatchOptions& o, std::string& error) {
  const std::string& path = o.output;
  if (MeshFormat format; MeshFormatFor(path, format)) return WriteMeshFile(path, format, error);
  std::size_t dot = path.find_last_of('.');
  std::string ext = dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos ? "" : path.substr(dot);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == ".tif" || ext == ".tiff" || ext == ".pcx" || ext == ".msp") {
    ResetMessageBoxes();
    if (WriteRasterPicture(surface, path, ext) == 1) return true;
    std::remove(path.c_str());  // no half-written picture is left behind
    error = CouldNotWrite(path, true);
    return false;
  }
  if (ext == ".ps" || ext == ".eps" || ext == ".ai") {
    ResetMessageBoxes();
    if (WritePostScriptPicture(surface, o, path, ext) == 1) return true;
    std::remove(path.c_str());
    error = CouldNotWrite(path, true);
    return false;
  }
  if (ext == ".pdf") {
    if (PrintPdf(surface, o, path) == 1) return true;
    error = FormatMessageText(LoadString(kStrCouldNotPrintTo), path);
    return false;
  }
  if ((ext == ".wmf" || ext == ".pic") && Drawing().drawMode == kPointsOnly) {
    error = FormatMessageText(LoadString(kStrCannotWritePath), {path, LoadString(kStrCannotSavePictOfPoints)});
    return false;
  }
  if (ext == ".wmf" || ext == ".pic") {
    ResetMessageBoxes();
    if (WriteVectorPicture(surface, path, ext) == 1) return true;
    std::remove(path.c_str());
    error = CouldNotWrite(path, true);
    return false;
  }
  if (ext == ".svg") {
    if (WriteSvgPicture(surface, path)) return true;
    std::remove(path.c_str());
    error = CouldNotWrite(path, false);
    return false;
  }
  if (ext != ".png") {
    error = FormatMessageText(LoadString(kStrCannotWritePath), {path, LoadString(kStrUnknownOutputKind)});
    return false;
  }
  if (!surface.SavePng(path)) {
    error = CouldNotWrite(path, false);
    return false;
  }
  return true;
}

}  // namespace

int RunBatch(const BatchOptions& o, std::string& error) {
  ResetProgram();
  if (!o.fontDirectory.empty()) {
    InstallProgramServices();
    int failed = o.fontFamily.empty() ? WriteFontDirectory(o.fontDirectory) : WriteOutlineFont(o.fontDirectory, o.fontFamily);
    // The messages saying why go with the program's reset: read them first.
    const std::string why = ShownMessageBoxes().empty() ? std::string() : ": " + ShownMessages();
    ResetProgram();
    if (failed == -1)
      error = FormatMessageText(LoadString(kStrNoSuchFontFamily), o.fontFamily);
    else if (failed != 0)
      error = FormatMessageText(LoadString(kStrCannotWriteFontFiles), o.fontDirectory) + why;
    return failed != 0 ? 1 : 0;
  }
  InstallProgramServices();
  if (CreateStore() != 0) {
    error = StringText(kStrNoMemoryForScene);
    return 1;
  }
  int result = 0;
  ApplyTextSettings(o);
  if (!RunSteps(o, error)) {
    result = 1;
  } else {
    ApplySettings(o);
    RasterSurface surface(o.width, o.height);
    const Rect client{0, 0, o.width, o.height};
    SceneAreaResized(surface, client);
    if (o.zoomGiven) {
      Views().cameraZoom = 100;
      ZoomCamera(o.zoom);
    }
    Drawing().redrawPending = true;
    PaintSceneArea(surface, client);
    if (!o.save.empty() && !SaveSceneFile(o.save, error)) {
      result = 1;
    } else if (!o.output.empty() && !WritePicture(surface, o, error)) {
      result = 1;
    }
  }
  ResetProgram();
  return result;
}

}  // namespace volmar
