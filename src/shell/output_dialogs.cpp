// File > Print\Save Patterns, Print\Save PostScript and Save PICT: their dialogs, the
// output file jobs they start through the save dialog, the capture arrangements of the
// raster files, and printing with its abort dialog.
#include "shell/output_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "colour/colour_box.h"
#include "files/file_commands.h"
#include "files/file_dialogs.h"
#include "files/stream.h"
#include "kernel/view_ids.h"
#include "output/illustrator.h"
#include "output/metafile.h"
#include "output/output_changes.h"
#include "output/output_settings.h"
#include "output/pic.h"
#include "output/postscript.h"
#include "output/print_page.h"
#include "output/raster_files.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "resources/commands.h"
#include "resources/output_dialogs.h"
#include "resources/strings.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "shell/windows.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {
namespace {

// ---- What every job reads ----

DeviceCaps ScreenCaps() {
  Surface* s = WindowSurface(ShellWindows().sceneArea);
  // Without a surface all the capabilities are zero; SceneAreaMm and PicJobForCurrentView test for
  // that before they divide.
  return s ? s->Caps() : DeviceCaps{};
}

// The scene area's client size in millimetres of the screen.
PictureSize SceneAreaMm() {
  const Rect client = GetClientRect(ShellWindows().sceneArea);
  const DeviceCaps c = ScreenCaps();
  if (c.horzRes <= 0 || c.vertRes <= 0) return {};
  // Multiplying before dividing keeps the loss under a millimetre: 800 pixels on a screen 1600
  // pixels and 400 mm wide give 800 * 400 / 1600 = 200 mm.
  return PictureSize{client.right * c.horzSize / c.horzRes, client.bottom * c.vertSize / c.vertRes};
}

// Opening a dialog reads the configured printer's page (and forgets the device again).
void ReadPrinterPage() {
  SetWaitCursor();
  OutputSettings& s = Output();
  // The printer is held only for this if and its else, so it is released before the dialog is
  // used.
  if (std::unique_ptr<PrintJob> printer = OpenPrinter()) {
    const DeviceCaps c = printer->Caps();
    s.printerCaps = PrinterCaps{Cut16(c.horzRes), Cut16(c.vertRes), Cut16(c.horzSize), Cut16(c.vertSize)};
    s.pageWidthMm = Cut16(c.horzSize);
    s.pageHeightMm = Cut16(c.vertSize);
  } else {
    // With no printer the capabilities are zeroed, but the page size is still filled from the
    // default paper because DefaultSizeInUnit works from it.
    s.printerCaps = PrinterCaps{};
    const PaperSize paper = DefaultPaper();
    const PictureSize page = PostScriptPrintableMm(paper.widthHundredthsInch, paper.heightHundredthsInch);
    s.pageWidthMm = Cut16(page.width);
    s.pageHeightMm = Cut16(page.height);
  }
  SetArrowCursor();
}

// The default size for an orientation, in hundredths of the current unit.
PictureSize DefaultSizeInUnit(bool landscape) {
  const OutputSettings& s = Output();
  const PictureSize area = SceneAreaMm();
  // The result is in inches whatever unit is current, so both sides are converted before anyone
  // shows or stores them.
  PictureSize inches = DefaultPictureSize(area.width, area.height, s.pageWidthMm, s.pageHeightMm, landscape);
  return PictureSize{ConvertLength(inches.width, LengthUnit::kInches, s.unit),
                     ConvertLength(inches.height, LengthUnit::kInches, s.unit)};
}

// The picture's page request from the settings: sizes in hundredths of a millimetre.
PageRequest RequestFromSettings(SizeMode mode, bool landscape, std::int32_t width, std::int32_t height) {
  const OutputSettings& s = Output();
  const PictureSize area = SceneAreaMm();
  PageRequest r;
  // Width and height must arrive already in hundredths of a millimetre, while the two offsets are
  // still in the current unit and are converted here.
  r.width = width;
  r.height = height;
  r.fromTop = LengthInHundredthsMm(s.fromTop, s.unit);
  r.fromLeft = LengthInHundredthsMm(s.fromLeft, s.unit);
  r.windowWidthMm = area.width;
  r.windowHeightMm = area.height;
  r.sizeMode = mode;
  r.landscape = landscape;
  TakeViewShown(r);
  return r;
}

std::string LastPart(const std::string& path) {
  // Either kind of slash ends a folder name, so "a\b/c.x" gives "c.x"; a path without one comes
  // back whole, and one ending in a slash gives an empty string.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Output file jobs ----




PostScriptJob PostScriptJobFromSettings(const std::string& title) {
  const OutputSettings& s = Output();
  PostScriptJob job;
  // The camera is fixed here because PrintPostScript has made it the only view shown before any of
  // these jobs runs.
  job.view = kViewCamera;
  job.page = RequestFromSettings(SizeMode::kDialog, s.landscape, LengthInHundredthsMm(s.width, s.unit),
                                 LengthInHundredthsMm(s.height, s.unit));
  job.landscape = s.landscape;
  job.copies = s.copies;
  job.shadeRange = s.shadeRange;
  job.contrast = s.contrast;
  job.frameThinner = s.frameThinner;
  job.title = title;
  job.withTiff = s.epsWithTiff;
  return job;
}

// The preview pass of an EPS file: the colour box hidden and the scene area repainted, its
// pixels inside the preview rectangle.
int WriteEpsWithPreview(FileStream& file, PostScriptJob job, bool illustrator) {
  // Declared outside the block because job.preview points into it, and it has to live until the
  // writer at the end has read the pixels.
  std::optional<SurfacePixels> preview;
  if (job.withTiff) {
    HideColourBox();
    WindowHandle area = ShellWindows().sceneArea;
    RepaintForCapture(area);
    if (Surface* surface = WindowSurface(area)) {
      // The preview gets its own copy of the page with zero offsets, so the real output still uses
      // the offsets kept in job.page.
      PageRequest pass = job.page;
      pass.previewPass = true;
      pass.fromTop = pass.fromLeft = 0;
      const PageLayout layout = LayoutPage(pass, illustrator ? kIllustratorPageModel : kPostScriptPageModel);
      preview.emplace(*surface, TiffPreviewRect(GetClientRect(area), layout, Views().cameraRect, job.landscape));
      job.preview = &*preview;
    }
  }
  return illustrator ? WriteIllustratorFile(file, job) : WriteEpsFile(file, job);
}

void SaveVectorPostScript() {
  const OutputSettings& s = Output();
  // Print never gets here, as PrintPostScript sends it to PrintView. The dialog clears
  // illustratorFormat when plain PostScript is chosen, so that flag matters only for EPS.
  if (s.printChoice == PrintChoice::kSavePostScript) {
    // The job is built inside the writer, after the save dialog has closed, because its title is
    // the name chosen there.
    RunOutputFileJob(kStrSavePostScriptFile, kStrPatternPs, [](FileStream& f, const SaveDialogRequest& r) {
      return WritePostScriptFile(f, PostScriptJobFromSettings(r.name));
    });
  } else if (s.illustratorFormat) {
    RunOutputFileJob(kStrSaveIllustratorFile, kStrPatternEps, [](FileStream& f, const SaveDialogRequest& r) {
      return WriteEpsWithPreview(f, PostScriptJobFromSettings(r.name), true);
    });
  } else {
    RunOutputFileJob(kStrSaveEpsFile, kStrPatternEps, [](FileStream& f, const SaveDialogRequest& r) {
      return WriteEpsWithPreview(f, PostScriptJobFromSettings(r.name), false);
    });
  }
}

// ---- MSP and PCX: the window read and its arrangement ----

// Final and Super read the Super Camera window; Super turns and zooms the scene for a
// landscape picture. Everything is put back when this goes.
class CaptureArrangement {
 public:
  // The view is copied before anything below changes it; the destructor writes this copy back.
  CaptureArrangement(SizeMode mode, bool msp) : mode_(mode), view_(Views()) {
    if (mode == SizeMode::kDraft) {
      window_ = ShellWindows().sceneArea;
      RepaintForCapture(window_);
      // Draft changes nothing in the view, so read_ stays empty, ReadRect measures the window
      // itself and the destructor returns early.
      return;
    }
    window_ = ShellWindows().super;
    EnterSuperCamera();
    const Rect client = GetClientRect(window_);
    if (mode == SizeMode::kSuper) {
      turned_.emplace();
      turned_->TurnForLandscape();
      const std::int32_t small = std::min(client.right, client.bottom), large = std::max(client.right, client.bottom);
      // The short side as a percentage of the long one, 100 for an empty window. A 640 by 480
      // window gives 75, and the zoom below is then 100 - 37 = 63 for MSP and 62 for PCX.
      const std::int32_t r = large > 0 ? small * 100 / large : 100;
      ZoomCamera((msp ? 100 : 99) - r / 2);
      // The pan turns with the camera.
      Views().panX = static_cast<std::int16_t>(-view_.panY);
      // Both values come from the saved copy because Views().panX has just been overwritten. A pan
      // of (30, 10) becomes (-10, 30).
      Views().panY = view_.panX;
      // The rectangle is derived from the zoom and the pan, so it is worked out only after both
      // have their new values.
      Views().cameraRect = CameraRectFor(Views().cameraBaseRect, Views().cameraZoom, Views().panX, Views().panY);
      if (client.right > client.bottom) {
        // A centred strip of full height: for a 640 by 480 window w is 640 * 480 / 640 = 480, so
        // columns 80 to 560 are read.
        const std::int32_t w = client.right * small / std::max(large, 1);
        read_ = Rect{(client.right - w) / 2, 0, (client.right - w) / 2 + w, client.bottom};
      } else {
        // The same for a tall window: 480 by 640 gives rows 80 to 560. An empty window also comes
        // this way, and the max keeps the divisor from being zero.
        const std::int32_t h = client.bottom * small / std::max(large, 1);
        read_ = Rect{0, (client.bottom - h) / 2, client.right, (client.bottom - h) / 2 + h};
      }
    }
    // The repaint comes after every change to the view, since the pixels are read from what the
    // window shows.
    RepaintForCapture(window_);
    // Only Super has set read_ by now; Final still has the empty rectangle and takes the whole
    // window.
    if (read_.right == 0) read_ = client;
  }
  ~CaptureArrangement() {
    if (mode_ == SizeMode::kDraft) return;
    // The turn ends before the saved view is written back, so the view finishes as the saved copy
    // whatever ending the turn does to it.
    turned_.reset();
    Views() = view_;
    ShowViewWindow();
    InvalidateView(true);
  }
  // A copy would put the view back a second time when it went.
  CaptureArrangement(const CaptureArrangement&) = delete;
  CaptureArrangement& operator=(const CaptureArrangement&) = delete;

  Surface* Source() const { return WindowSurface(window_); }
  Rect ReadRect() const { return mode_ == SizeMode::kDraft ? GetClientRect(window_) : read_; }

 private:
  SizeMode mode_;
  ViewState view_;
  WindowHandle window_ = 0;
  Rect read_{};
  std::optional<OutputChanges> turned_;
};

void SaveRaster(int choice) {
  const bool msp = choice == kRasterMsp;
  RunOutputFileJob(msp ? kStrSaveMspFile : kStrSavePcxFile, msp ? kStrPatternMsp : kStrPatternPcx,
                   [choice, msp](FileStream& f, const SaveDialogRequest&) {
                     const OutputSettings& s = Output();
                     // Built inside the writer, so the view is rearranged only after the save
                     // dialog has closed. It must outlive the write because the pixels come from
                     // its window, and its destructor restores the view on each return, the one
                     // without a surface included.
                     CaptureArrangement arrangement(s.sizeMode, msp);
                     Surface* surface = arrangement.Source();
                     if (!surface) return 0;
                     SurfacePixels pixels(*surface, arrangement.ReadRect());
                     if (msp) {
                       MspOptions o;
                       const Point aspect = DeviceAspect(surface->Caps());
                       o.screenAspectX = aspect.x;
                       o.screenAspectY = aspect.y;
                       // The printer's aspect and resolution are optional: without a printer
                       // o.printer stays as MspOptions leaves it, and the file is written all the
                       // same.
                       if (std::unique_ptr<PrintJob> printer = OpenPrinter()) {
                         const DeviceCaps c = printer->Caps();
                         const Point pa = DeviceAspect(c);
                         o.printer = MspPrinter{pa.x, pa.y, c.horzRes, c.vertRes};
                       }
                       return WriteMspFile(f, pixels, o);
                     }
                     return WritePcxFile(f, pixels, PcxOptions{choice, s.pcxPalette, 4});
                   });
}

// ---- Printing ----

struct PrintJobState {
  // Set by the abort dialog and by ShowPrintingError; once true, AbortTest stops handling messages
  // and keeps answering true until PrintView starts the next job.
  bool aborted = false;
  DialogHandle abortDialog = 0;
};
PrintJobState& Printing() {
  // One shared state, because neither the dialog procedure nor AbortTest is handed anything that
  // could carry the job.
  static PrintJobState state;
  return state;
}

std::intptr_t AbortDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  if (message == kInitDialog) return 1;
  // The command's id is not looked at: whatever command the dialog sends aborts the job.
  if (message == kCommand) {
    Printing().aborted = true;
    // PrintView disabled the frame for the length of the job; it is enabled before the dialog
    // ends, and PrintView enables it again when it finishes.
    EnableWindow(ShellWindows().frame, true);
    EndDialog(dialog, 0);
    return 1;
  }
  return 0;
}

// The abort procedure: the user's waiting actions on the abort dialog and the paints of
// the program's windows; true once the job is aborted.
bool AbortTest() {
  PrintJobState& p = Printing();
  if (p.abortDialog != 0 && !p.aborted) PumpModelessDialog(p.abortDialog);
  // Only paint messages are taken for the other windows, so they redraw during a long job while
  // their mouse, key and command messages wait in the queue.
  Message m;
  while (!p.aborted && PeekMessage(m, 0, kPaint, kPaint, true)) DispatchMessage(m);
  return p.aborted;
}

void ShowPrintingError(int code, const std::string& jobName) {
  const std::string_view text = PrintingErrorText(code);
  // The job counts as aborted even when the code has no text and no box is shown.
  Printing().aborted = true;
  if (!text.empty()) MessageBox(ShellWindows().frame, text, jobName, kMbOk | kMbIconExclamation);
}

// The job's name: the scene file's name up to its first ".".
std::string DocumentName() {
  std::string name = LastPart(SceneContext().displayName);
  // "house.v2.x" becomes "house"; a name that begins with a dot becomes empty and is replaced by
  // the untitled text below.
  if (std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name.empty() ? std::string(LoadString(kStrUntitled)) : name;
}

// The page's layout for the size mode, in the printer's device units.
PrintPageRequest PageFor(SizeMode mode, const DeviceCaps& printer) {
  OutputSettings& s = Output();
  PrintPageRequest r;
  r.sizeMode = mode;
  // Super is landscape in every case, the dialog mode follows the user's setting, and Draft and
  // Final are portrait.
  r.landscape = mode == SizeMode::kSuper || (mode == SizeMode::kDialog && s.landscape);
  r.view = Views().currentView;
  r.shadeRange = s.shadeRange;
  r.contrast = s.contrast;
  r.frameThinner = s.frameThinner;
  // Handed to the printing code so that it can ask between its steps whether the user has
  // cancelled.
  r.aborted = AbortTest;
  std::int32_t width = 0, height = 0;
  if (mode == SizeMode::kDraft) {
    const PictureSize area = SceneAreaMm();
    // From whole millimetres to hundredths: 200 mm becomes 20000.
    width = area.width * 100;
    height = area.height * 100;
  } else {
    // Final and Super replace the stored width and height with the default for their orientation;
    // the dialog mode keeps what the user entered. Both are in the current unit and are converted
    // below.
    if (mode != SizeMode::kDialog) {
      const PictureSize size = DefaultSizeInUnit(r.landscape);
      s.width = size.width;
      s.height = size.height;
    }
    width = LengthInHundredthsMm(s.width, s.unit);
    height = LengthInHundredthsMm(s.height, s.unit);
  }
  r.layout = LayoutPage(RequestFromSettings(mode, r.landscape, width, height), PrinterPageModel(printer));
  return r;
}

}  // namespace

void RepaintForCapture(WindowHandle window) {
  // The flag must cover the painting itself, so it is cleared only after UpdateWindow has painted
  // the window.
  Frame().outputActive = true;
  if (window == ShellWindows().sceneArea) InvalidateView(true);
  else InvalidateRect(window);
  Drawing().redrawPending = true;
  UpdateWindow(window);
  Frame().outputActive = false;
}

bool RunOutputFileJob(int titleId, int patternId, const FileWriter& writer) {
  FileStream file;
  SaveDialogRequest request;
  request.title = std::string(LoadString(titleId));
  request.pattern = std::string(LoadString(patternId));
  // Only Save TIFF asks for the tone and edge options, and SaveTiff reads them back from the
  // request.
  request.tiffOptions = titleId == kStrSaveTiffFile;
  request.file = &file;
  // On cancel the writer is not called and no file is removed.
  if (ShowSaveDialog(ShellWindows().frame, request) == kFileDialogCancelled) return false;
  int written = writer(file, request);
  // A failed close counts as a failed write, since the last data may not have reached the disk.
  // Closing also comes before the removal below.
  if (!file.Close()) written = 0;
  // Writers report success with exactly 1; after any other result the incomplete file is deleted.
  if (written != 1) std::remove(request.path.c_str());
  SetArrowCursor();
  return written == 1;
}

PicJob PicJobForCurrentView(const DeviceCaps& screen, const Rect& client) {
  PicJob job;
  const ViewState& v = Views();
  job.view = v.currentView;
  if (job.view == kViewCamera) job.viewRect = v.cameraBaseRect;
  else if (Layout().oneView) job.viewRect = Rect{v.drawingTopLeft.x, v.drawingTopLeft.y, v.drawingBottomRight.x, v.drawingBottomRight.y};
  else job.viewRect = QuadrantRect(QuadrantOfView(job.view));
  // The view's extent in hundredths of a millimetre of the screen.
  if (screen.horzRes > 0 && screen.vertRes > 0) {
    // The absolute values allow for corners stored in either order, and 64 bits keep the products
    // below from overflowing.
    const std::int64_t w = std::abs(job.viewRect.right - job.viewRect.left), h = std::abs(job.viewRect.top - job.viewRect.bottom);
    // A view kSceneUnits wide in an 800 pixel client, on a screen of 1600 pixels and 400 mm, gives
    // 800 * 400 * 100 / 1600 = 20000, that is 200 mm.
    job.extentX = static_cast<std::int32_t>(w * client.right / kSceneUnits * screen.horzSize * 100 / screen.horzRes);
    job.extentY = static_cast<std::int32_t>(h * client.bottom / kSceneUnits * screen.vertSize * 100 / screen.vertRes);
  }
  return job;
}

int PrintView(SizeMode mode) {
  PrintJobState& p = Printing();
  // Clears the aborted flag of the previous job; left set, it would make the first AbortTest stop
  // this one.
  p = PrintJobState{};
  const WindowHandle frame = ShellWindows().frame;
  const std::string name = DocumentName();
  // A local count, so whatever the set-up makes of it stays out of the stored settings.
  int copies = Output().copies;
  if (Printer().setUp && !Printer().setUp(frame, copies)) return 1;  // the user cancelled the set-up
  SetWaitCursor();
  std::unique_ptr<PrintJob> job = OpenPrinter();
  SetArrowCursor();
  if (!job) {
    ShowPrintingError(kNoPrinterDevice, name);
    return 0;
  }
  // With the frame disabled no other command can start during the job. The abort dialog is
  // modeless and gets its messages only when AbortTest pumps them.
  EnableWindow(frame, false);
  p.abortDialog = CreateModelessDialog(AbortDialogTemplate(), frame, AbortDialogProc);
  SetItemText(p.abortDialog, kAbortJobName, name);
  int result = job->StartDocument(name, copies);
  // No page is printed when the document could not be started or the user has already cancelled.
  if (result >= 0 && !AbortTest()) result = PrintBands(*job, PageFor(mode, job->Caps()));
  // A last look for a cancel made during the final band, while the job can still be aborted
  // instead of ended.
  if (result >= 0) AbortTest();
  const bool aborted = p.aborted || result < 0;
  if (aborted) job->AbortDocument();
  else result = job->EndDocument();
  DestroyModelessDialog(p.abortDialog);
  // Zeroed so that a later AbortTest does not pump a dialog that is gone.
  p.abortDialog = 0;
  EnableWindow(frame, true);
  // Negative results, including one from EndDocument, are reported once the frame is enabled
  // again; a cancel by the user leaves the result at zero or more and shows nothing.
  if (result < 0) ShowPrintingError(result, name);
  InvalidateView(true);
  UpdateWindow(ShellWindows().sceneArea);
  return 1;
}

namespace {

// ---- Print\Save Patterns (dialog 3) ----

std::intptr_t PatternsDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  OutputSettings& s = Output();
  if (message == kInitDialog) {
    ReadPrinterPage();
    // The shade range and copies are shared with the PostScript dialog, so they are set afresh
    // here, and each opening starts from Final and Print.
    s.shadeRange = 1000;
    s.copies = 1;
    s.sizeMode = SizeMode::kFinal;
    s.rasterChoice = kRasterPrint;
    s.pcxPalette = false;
    CheckRadioButton(dialog, kPatternsDraft, kPatternsSuper, kPatternsFinal);
    CheckRadioButton(dialog, kPatternsPrint, kPatternsWindows, kPatternsPrint);
    CheckButton(dialog, kPatternsPalette, false);
    return 1;
  }
  if (message != kCommand) return 0;
  const int id = static_cast<int>(wParam);
  if (id >= kPatternsDraft && id <= kPatternsSuper) {
    // The size buttons' ids must run in the order of SizeMode, as the distance from the first one
    // is used as the enum value.
    s.sizeMode = static_cast<SizeMode>(id - kPatternsDraft);
    CheckRadioButton(dialog, kPatternsDraft, kPatternsSuper, id);
  } else if (id == kPatternsPrint || (id >= kPatternsMsp && id <= kPatternsWindows)) {
    // The button's id itself is stored, so these ids must equal the kRaster values that
    // PrintPatterns and SaveRaster compare with.
    s.rasterChoice = id;
    CheckRadioButton(dialog, kPatternsPrint, kPatternsWindows, id);
  } else if (id == kPatternsPalette) {
    s.pcxPalette = IsButtonChecked(dialog, kPatternsPalette);
  } else if (id == kPatternsOk) {
    EndDialog(dialog, 1);
  } else if (id == kPatternsCancel || id == kIdCancel) {
    EndDialog(dialog, 0);
  }
  return 1;
}

}  // namespace

void PrintPatterns() {
  if (DialogBox(PatternsDialogTemplate(), ShellWindows().frame, PatternsDialogProc) != 1) return;
  const OutputSettings& s = Output();
  if (s.rasterChoice == kRasterPrint) PrintView(s.sizeMode);
  else SaveRaster(s.rasterChoice);
}

namespace {

// ---- Print\Save PostScript (dialog 7) ----

struct PostScriptDialogState {
  FieldPassMemory memory;
  // Set by Update; from then on a change of orientation leaves the width and height alone instead
  // of showing the default size.
  bool sizeSetByUser = false;
};

void FieldPass(DialogHandle dialog, PostScriptDialogState& st) {
  // The texts are passed by position, so their order must match the members of PostScriptFields.
  // All seven are read, run through the pass and written back, so the user sees what the pass made
  // of them.
  PostScriptFields f{GetItemText(dialog, kPostScriptCopies),   GetItemText(dialog, kPostScriptFromTop),
                     GetItemText(dialog, kPostScriptFromLeft), GetItemText(dialog, kPostScriptWidth),
                     GetItemText(dialog, kPostScriptHeight),   GetItemText(dialog, kPostScriptContrast),
                     GetItemText(dialog, kPostScriptShadeRange)};
  RunFieldPass(f, Output(), st.memory);
  SetItemText(dialog, kPostScriptCopies, f.copies);
  SetItemText(dialog, kPostScriptFromTop, f.fromTop);
  SetItemText(dialog, kPostScriptFromLeft, f.fromLeft);
  SetItemText(dialog, kPostScriptWidth, f.width);
  SetItemText(dialog, kPostScriptHeight, f.height);
  SetItemText(dialog, kPostScriptContrast, f.contrast);
  SetItemText(dialog, kPostScriptShadeRange, f.shadeRange);
}

void ShowChoice(DialogHandle dialog) {
  const OutputSettings& s = Output();
  // The buttons are redrawn from the settings, so a handler changes the settings first and then
  // calls this.
  const int choice = s.printChoice == PrintChoice::kPrint            ? kPostScriptPrint
                     : s.printChoice == PrintChoice::kSavePostScript ? kPostScriptSavePs
                                                                     : kPostScriptSaveEps;
  CheckRadioButton(dialog, kPostScriptPrint, kPostScriptSaveEps, choice);
  CheckButton(dialog, kPostScriptWithTiff, s.epsWithTiff);
  CheckButton(dialog, kPostScriptIllustrator, s.illustratorFormat);
}

// The default size of the orientation, shown in the current unit.
void ShowDefaultSize(DialogHandle dialog, PostScriptDialogState& st) {
  const PictureSize size = DefaultSizeInUnit(Output().landscape);
  SetItemText(dialog, kPostScriptWidth, FormatHundredths(size.width));
  SetItemText(dialog, kPostScriptHeight, FormatHundredths(size.height));
  st.memory.previousWidth = st.memory.previousHeight = 0;  // a new size, not an edit
  FieldPass(dialog, st);
}

std::intptr_t PostScriptDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  OutputSettings& s = Output();
  auto* st = reinterpret_cast<PostScriptDialogState*>(GetDialogData(dialog));
  if (message == kInitDialog) {
    // At this message the state arrives in lParam and is stored with the dialog; later messages
    // fetch it from there.
    st = reinterpret_cast<PostScriptDialogState*>(lParam);
    SetDialogData(dialog, lParam);
    ReadPrinterPage();
    ShowChoice(dialog);
    CheckRadioButton(dialog, kPostScriptInches, kPostScriptPicas, kPostScriptInches + static_cast<int>(s.unit));
    CheckRadioButton(dialog, kPostScriptPortrait, kPostScriptLandscape,
                     s.landscape ? kPostScriptLandscape : kPostScriptPortrait);
    CheckButton(dialog, kPostScriptHoldAspect, s.holdAspect);
    CheckButton(dialog, kPostScriptFrameThinner, s.frameThinner);
    SetItemText(dialog, kPostScriptCopies, std::to_string(s.copies));
    SetItemText(dialog, kPostScriptFromTop, "0.25");
    SetItemText(dialog, kPostScriptFromLeft, "0.25");
    SetItemText(dialog, kPostScriptContrast, "50");
    SetItemText(dialog, kPostScriptShadeRange, "1000");
    // The texts so far are inches; the pass shows them in the current unit.
    const PictureSize inches = DefaultPictureSize(SceneAreaMm().width, SceneAreaMm().height, s.pageWidthMm,
                                                  s.pageHeightMm, s.landscape);
    SetItemText(dialog, kPostScriptWidth, FormatHundredths(inches.width));
    SetItemText(dialog, kPostScriptHeight, FormatHundredths(inches.height));
    // Tells the pass which unit the texts are in, so it has to be set before the pass runs: 0.25
    // inch is 6.35 in millimetres.
    st->memory.shownUnit = LengthUnit::kInches;
    FieldPass(dialog, *st);
    return 1;
  }
  // A command that comes before the state has been stored finds a null pointer and is left
  // unhandled.
  if (message != kCommand || !st) return 0;
  if (lParam == kEditChanged) return 1;  // the pass runs when the user acts, not per key
  const int id = static_cast<int>(wParam);
  switch (id) {
    case kPostScriptPrint:
    case kPostScriptSavePs:
      s.printChoice = id == kPostScriptPrint ? PrintChoice::kPrint : PrintChoice::kSavePostScript;
      // Both options belong to EPS files, so the other two choices clear them.
      s.epsWithTiff = s.illustratorFormat = false;
      ShowChoice(dialog);
      break;
    case kPostScriptSaveEps:
      s.printChoice = PrintChoice::kSaveEps;
      ShowChoice(dialog);
      break;
    case kPostScriptWithTiff:
    case kPostScriptIllustrator:
      (id == kPostScriptWithTiff ? s.epsWithTiff : s.illustratorFormat) ^= true;
      // Touching either option, even to clear it, moves the choice to EPS.
      s.printChoice = PrintChoice::kSaveEps;
      ShowChoice(dialog);
      break;
    case kPostScriptInches:
    case kPostScriptMillimeters:
    case kPostScriptPicas:
      // The unit changes before the pass while the memory still holds the one shown, which lets
      // the pass tell that the texts need converting.
      s.unit = static_cast<LengthUnit>(id - kPostScriptInches);
      CheckRadioButton(dialog, kPostScriptInches, kPostScriptPicas, id);
      FieldPass(dialog, *st);
      break;
    case kPostScriptPortrait:
    case kPostScriptLandscape:
      // A click on the orientation already set must not replace the width and height.
      if (s.landscape != (id == kPostScriptLandscape)) {
        s.landscape = id == kPostScriptLandscape;
        if (!st->sizeSetByUser) ShowDefaultSize(dialog, *st);
      }
      CheckRadioButton(dialog, kPostScriptPortrait, kPostScriptLandscape, id);
      break;
    case kPostScriptHoldAspect: s.holdAspect = IsButtonChecked(dialog, id); break;
    case kPostScriptFrameThinner: s.frameThinner = IsButtonChecked(dialog, id); break;
    case kPostScriptUpdate:
      FieldPass(dialog, *st);
      st->sizeSetByUser = true;
      break;
    case kPostScriptOk:
      // Takes in edits made since the last Update before the dialog ends.
      FieldPass(dialog, *st);
      EndDialog(dialog, 1);
      break;
    case kPostScriptCancel: EndDialog(dialog, 0); break;
    default: break;
  }
  return 1;
}

}  // namespace

void PrintPostScript() {
  // The dialog keeps a pointer to this local, which is valid because DialogBox returns only after
  // the dialog has ended.
  PostScriptDialogState state;
  if (DialogBox(PostScriptDialogTemplate(), ShellWindows().frame, PostScriptDialogProc,
                reinterpret_cast<std::intptr_t>(&state)) != 1) {
    return;
  }
  // Every output of this dialog shows the camera view alone.
  const int view = Views().currentView;
  const bool oneView = Layout().oneView;
  const bool changed = view != kViewCamera || !oneView;
  if (changed) {
    SetLayout(kCmdOneView);
    SelectView(kViewCamera);
    InvalidateView(true);
    // Painted at once, so the window shows the camera view before the output starts.
    UpdateWindow(ShellWindows().sceneArea);
  }
  if (Output().printChoice == PrintChoice::kPrint) PrintView(SizeMode::kDialog);
  else SaveVectorPostScript();
  if (changed) {
    // The layout goes back first and the view is then selected within it, in the same order as
    // above.
    SetLayout(oneView ? kCmdOneView : kCmdFourView);
    SelectView(view);
    InvalidateView(true);
  }
}

namespace {

// ---- Save PICT (dialog 6) ----

std::intptr_t PictDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  if (message == kInitDialog) {
    CheckRadioButton(dialog, kPictMetafile, kPictPic, kPictMetafile);
    return 1;
  }
  if (message != kCommand) return 0;
  const int id = static_cast<int>(wParam);
  // The choice lives only in the buttons until OK, which ends the dialog with the checked button's
  // id; Cancel ends it with 0, which SavePict turns away.
  if (id == kPictMetafile || id == kPictPic) CheckRadioButton(dialog, kPictMetafile, kPictPic, id);
  else if (id == kPictOk) EndDialog(dialog, IsButtonChecked(dialog, kPictPic) ? kPictPic : kPictMetafile);
  else if (id == kPictCancel) EndDialog(dialog, 0);
  return 1;
}

void RepaintSceneArea() {
  InvalidateView(true);
  UpdateWindow(ShellWindows().sceneArea);
}

}  // namespace

void SavePict() {
  const int choice = DialogBox(PictDialogTemplate(), ShellWindows().frame, PictDialogProc);
  if (choice != kPictMetafile && choice != kPictPic) return;
  // Tested before either format is started, so the user is told before being asked for a file
  // name.
  if (Drawing().drawMode == kPointsOnly) {
    MessageBox(ShellWindows().frame, LoadString(kStrCannotSavePictOfPoints), "", kMbOk | kMbIconError);
    return;
  }
  if (choice == kPictMetafile) {
    RunOutputFileJob(kStrSaveMetafile, kStrPatternWmf, [](FileStream& f, const SaveDialogRequest&) {
      const Rect client = GetClientRect(ShellWindows().sceneArea);
      MetafileRequest request;
      request.clientWidth = client.right;
      request.clientHeight = client.bottom;
      request.screen = ScreenCaps();
      // The orientation is the shared setting that the PostScript dialog changes; the PICT dialog
      // has none of its own.
      request.landscape = Output().landscape;
      return WriteMetafile(f, request);
    });
    return;
  }
  RunOutputFileJob(kStrSavePicFile, kStrPatternPic, [](FileStream& f, const SaveDialogRequest&) {
    PicJob job = PicJobForCurrentView(ScreenCaps(), GetClientRect(ShellWindows().sceneArea));
    // The writer gets the repaint as a callback, so it can have the scene area drawn when it needs
    // it.
    job.repaint = RepaintSceneArea;
    return WritePicFile(f, job);
  });
}

}  // namespace volmar
