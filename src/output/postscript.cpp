// The PostScript and EPS writers: the prolog, the page set-up, the picture section drawn by
// the painter through its output, the trailer, and the DOS EPS container.
#include "output/text_output.h"
#include "output/postscript.h"
#include "output/output_changes.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "kernel/transform.h"
#include "kernel/view_ids.h"
#include "platform/recording_surface.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "render/painter.h"
#include "store/heap.h"
#include "store/scene.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// Writes a picture as PostScript text by letting the scene painter draw and turning each polygon
// or point it reports into operators that this prolog defines. WritePostScriptFile wraps the
// picture in a printable page, while WriteEpsFile adds the EPS comments and, if asked, a binary
// header and a TIFF preview. Both reach the painter through DrawOutputPicture, which changes the
// drawing settings, writes the set-up, draws, and has OutputChanges undo the changes. The text
// goes through the shared gWriter, so one job runs at a time, and its failure state stops the
// drawing and decides the result. LayoutPage computes where the scene and its clip area lie.
constexpr const char* kProlog[kPrologLines] = {
    "/KstDict 100 dict def KstDict begin",
    " /SaveGraphics { /Stuff save def } bind def",
    " /RestoreGraphics { Stuff restore } bind def",
    " /_m {moveto} def",
    " /_l {lineto} def",
    " /mat1 matrix def",
    " /ppi 72 def",
    " /assign { exch def} def",
    " /x0 0 def /y0 0 def /x1 0 def /y1 0 def",
    " /hypotenuse { dup mul exch dup mul add sqrt } def",
    " /Resolution 300 def",
    " /DeviceRes ppi 0 mat1 defaultmatrix dtransform hypotenuse def",
    " /PW Resolution DeviceRes div def",
    " /PR 0 def /PG 0 def /PB 0 def",
    " /inch {ppi mul} def",
    " /xP 8.5 inch def /yP 11 inch def",
    " /xM .25 inch def /yM .125 inch def",
    " /Sm {",
    " xM xM add yP yM yM add sub translate",
    " ppi Resolution div dup neg scale } def",
    " /SetCurMat {",
    " mat1 defaultmatrix setmatrix",
    " Sm } def",
    " /SMet {",
    " /Resolution exch def",
    " /yP exch Resolution div inch def",
    " /xP exch Resolution div inch def",
    " /yM exch Resolution div inch def",
    " /xM exch Resolution div inch def",
    " SetCurMat } def",
    " /ClipRect {",
    " 2 {.5 add 4 1 roll} repeat",
    " 2 {.5 sub 4 1 roll} repeat",
    " /y1 exch def /x1 exch def",
    " /y0 exch def /x0 exch def",
    " newpath",
    " x0 y0 _m x1 y0 _l x1 y1 _l x0 y1 _l",
    " closepath",
    " clip } def",
    " /GB { BR BG BB setrgbcolor } def",
    " /_b 1 def /_p 0 def",
    " /BR 0 def /BG 0 def /BB 0 def",
    " /_F {",
    " _b 0 eq { GB eofill 0 0 0 setrgbcolor } if",
    " _b 1 eq {} if",
    " _b 2 eq {} if } def",
    " /PenColor { PR PG PB setrgbcolor } def",
    " /Frame { _p 0 ge _p 5 lt and",
    " { PenColor stroke 0 0 0 setrgbcolor }",
    " { newpath } ifelse } def",
    " /_R { SaveGraphics",
    " /y1 assign /x1 assign",
    " /y0 assign /x0 assign",
    " newpath",
    " x0 y0 _m x0 y1 _l x1 y1 _l x1 y0 _l",
    " closepath",
    " gsave _F grestore Frame",
    " RestoreGraphics",
    " 0 0 0 setrgbcolor } bind def",
    " /_S { /_b exch def",
    " _b 0 eq {",
    " /BB exch 255 div def",
    " /BG exch 255 div def",
    " /BR exch 255 div def",
    " 0 0 0 setrgbcolor } if    } def",
    " /Gap { Resolution 0.0825 mul PW mul cvi } def",
    "/Dot { Resolution 0.020 mul PW mul cvi } def",
    " /Dash { Resolution 0.125 mul PW mul cvi } def",
    " /_SP {    /PB exch 255 div def",
    " /PG exch 255 div def",
    " /PR exch 255 div def",
    " /PW exch def",
    " /_p exch def",
    " _p 0 ge { _p 0 eq { [] 0 setdash } if",
    " _p 1 eq { [Dash Gap] 0 setdash } if",
    " _p 2 eq { [Dot Gap] 0 setdash } if",
    " _p 3 eq { [Dash Gap Dot Gap] 0 setdash } if",
    " _p 4 eq { [Dash Gap Dot Gap Dot Gap] 0 setdash } if } if",
    " PW setlinewidth } bind def",
    " /SF { newpath _m } def",
    " /_eoF {   _b 0 eq { GB eofill 0 0 0 setrgbcolor } if",
    " _b 1 eq {} if _b 2 eq {} if } def",
    " /_P { { _l } repeat",
    " closepath gsave _F grestore Frame } def",
    " /_M { { _l } repeat Frame } def",
    " /_N {  dup /y0 exch def 1 add /y1 exch def",
    " dup /x0 exch def 1 add /x1 exch def",
    " x0 y0 _m x1 y1 _l Frame} def",
    " /eject { showpage SetCurMat PW setlinewidth } def",
};

constexpr const char* kManualFeed = " statusdict begin /manualfeed false def end";
constexpr const char* kJobTimeout = " statusdict begin 0 setjobtimeout end";
// Left open on purpose: WriteCopies adds the number and the closing words on the same line.
constexpr const char* kCopies = " userdict begin /#copies ";

// ---- The text stream ----

TextOutput gWriter;


// One line of numbers and an operator: "1 2 3  op" and CR LF.
class Line {
 public:
  Line& Num(std::int32_t v) {
    // The blank after each number separates it from the next one or from the operator.
    text_ += std::to_string(v);
    text_ += ' ';
    return *this;
  }
  Line& Rgb3(Colour c) { return Num(RedOf(c)).Num(GreenOf(c)).Num(BlueOf(c)); }
  Line& Rect4(const Rect& r) { return Num(r.left).Num(r.top).Num(r.right).Num(r.bottom); }
  void Op(const char* op) {
    gWriter.Text(text_ + op);
    // Emptied so that the same Line can build another line.
    text_.clear();
  }

 private:
  std::string text_;
};

void Op(const char* op) { Line().Op(op); }

void WriteProlog() {
  std::string all;
  // Joined into one text with its own line ends and written by a single Emit.
  for (const char* line : kProlog) (all += line) += "\r\n";
  gWriter.Emit(all);
}

// " userdict begin /#copies n  def end"
void WriteCopies(int copies) {
  gWriter.Emit(kCopies);
  Line().Num(copies).Op(" def end");
}

// ---- The polygon and point writers ----

bool IsSolid() { return Drawing().drawMode == kSolidShading; }

// Both path operators take points off the PostScript stack, so the outline is traced from the last
// point pushed back to the first. A solid triangle starts at p2, draws to p2, p1 and p0 and is
// closed by _P. A wire one pushes p0 again at the end and runs p0, p2, p1, p0 with a count of 4,
// since _M does not close the path.
bool WritePolygon(const Point* p, int n, Colour colour, const Extent&) {
  if (n <= 0) return true;  // the extent of a points-mode object carries no path
  gWriter.SeekEnd();
  const bool solid = IsSolid();
  const std::int16_t frame = Drawing().frameSetting;
  if (solid) Line().Rgb3(colour).Num(0).Op(" _S");
  // WritePictureSetUp leaves pen style 5 for these settings, which Frame does not stroke, so the
  // pen is switched on here with the polygon's own colour.
  if (frame < 0) Line().Num(0).Num(frame).Rgb3(colour).Op(" _SP");
  const Point start = solid ? p[n - 1] : p[0];
  Line().Num(start.x).Num(start.y).Op(" SF");
  Line path;
  for (int i = 0; i < n; ++i) path.Num(p[i].x).Num(p[i].y);
  if (solid) {
    path.Num(n).Op(" _P");
  } else {
    path.Num(p[0].x).Num(p[0].y).Num(n + 1).Op(" _M");
  }
  if (gWriter.Failed()) Frame().stopFrame = true;  // the rest of the scene is not drawn
  return !gWriter.Failed();
}

// A point becomes a short diagonal: 12 20 _N runs from 12, 20 to 13, 21. There is no result to
// return, so a failure shows only through stopFrame and the writer's state.
void WritePoint(Point p) {
  if (gWriter.Failed()) return;
  gWriter.SeekEnd();
  Line().Num(p.x).Num(p.y).Op(" SF");
  Line().Num(p.x).Num(p.y).Op(" _N");
  if (gWriter.Failed()) Frame().stopFrame = true;
}

// ---- The picture section ----

// Steps 1 to 3: the settings the picture is drawn with.
void AdjustForOutput(OutputChanges& changes, const PostScriptJob& job, const OutputPage& page) {
  DrawSettings& d = Drawing();
  if (job.shadeRange == 0) {
    changes.SelectWireFrame();
  } else if (job.shadeRange == 1 || job.shadeRange == 2) {
    // Ranges 1 and 2 draw fills without outlines, on black and on white.
    d.frameSetting = 0;
    d.backgroundColour = job.shadeRange == 1 ? kBlack : kWhite;
  } else if (d.drawMode == kSolidShading) {
    d.frameSetting = ScaleFrameWidthForTarget(d.frameSetting, page.frameDots, page.frameMm, job.frameThinner);
  }
  // Comes after the shade range choice, so a picture that is not solid gets white paper even with
  // range 1.
  if (d.drawMode != kSolidShading) {
    d.backgroundColour = kWhite;
    if (page.thickFrameUnlessSolid) d.frameSetting = 5;
  }
  // Turned last, so that wire frame lights chosen above are turned as well.
  if (job.landscape) changes.TurnForLandscape();
}

// Steps 4 to 7: background, clip and the outline pen.
void WritePictureSetUp(const PageLayout& layout) {
  const DrawSettings& d = Drawing();
  // Only the three colour bytes are compared and written.
  const Colour bg = d.backgroundColour & 0xFFFFFF;
  // White needs no paint: fill mode 1 makes _F do nothing, while mode 0 takes the three colour
  // numbers before it.
  if (bg == kWhite) Line().Num(1).Op(" _S");
  else Line().Rgb3(bg).Num(0).Op(" _S");
  Line().Num(0).Op(" setlinecap");
  Line().Num(1).Op(" setlinejoin");
  // Pen style 5 lies outside the 0 to 4 that Frame strokes, so the background rectangle gets no
  // outline.
  Line().Num(5).Num(4).Rgb3(bg).Op(" _SP");
  // ClipRect widens the area by half a unit on each side, so 10 20 110 220 clips at 9.5 19.5 110.5
  // 220.5.
  Line().Rect4(layout.imageArea).Op(" ClipRect");
  // _R does its own save and restore inside the page's. Because Stuff is defined after the inner
  // save, the inner restore brings the outer Stuff back.
  Line().Rect4(layout.imageArea).Op(" _R");
  Line().Num(1).Op(" setlinecap");
  Line().Num(1).Op(" setlinejoin");
  // Written after the background, since it replaces the pen used there. A width of 4 in black
  // gives 0 4 0 0 0, while a width of 0 or less gives style 5 and no stroke.
  Line().Num(d.frameSetting > 0 ? 0 : 5).Num(d.frameSetting).Rgb3(d.outlineColour).Op(" _SP");
}

// Step 8: the scene drawn into sceneRect with the polygons and points handed to the writers.
void DrawForOutput(const PostScriptJob& job, const PageLayout& layout, const OutputPage& page) {
  // Only a target for the painter to draw on; its contents are not used, as the output is taken
  // from the page's writer.
  RecordingSurface target;
  Mapping m;
  m.mode = MapMode::Anisotropic;
  m.windowOrg = {0, page.height};
  // The negative extent makes logical y run against the surface's y.
  m.windowExt = {page.width, -page.height};
  m.viewportExt = {target.Caps().horzRes, target.Caps().vertRes};
  target.SetMapping(m);
  FrameState& f = Frame();
  f.outputActive = true;
  f.quantisedPainting = true;
  // These painting values are left set here; the OutputChanges in DrawOutputPicture puts them
  // back.
  f.shadeRange = job.shadeRange;
  f.contrast = job.contrast;
  f.output = page.writer;
  if (job.view == kViewCamera) {
    PaintCameraView(target, layout.sceneRect);
  } else {
    Drawing().redrawPending = true;  // an output always draws its objects
    PaintAxisView(target, ViewFamily(job.view), layout.sceneRect, AxisViewTransform(job.view));
  }
}

class PostScriptPainting final : public PaintedOutput {
 public:
  bool polygonPainted(const Point* p, int n, Colour colour, const Extent& e) override {
    return WritePolygon(p, n, colour, e);
  }
  void pointPainted(Point p) override { WritePoint(p); }
};

bool PostScriptFailed() { return gWriter.Failed(); }

// Supplies the PostScript parts of the shared drawing sequence: the set-up, the receiver of
// polygons and points, and the failure test.
void WritePictureSection(const PostScriptJob& job, const PageLayout& layout) {
  OutputPage page;
  page.setUp = WritePictureSetUp;
  // Holds no state of its own, so one instance serves each job.
  static PostScriptPainting writer;
  page.writer = &writer;
  page.failed = PostScriptFailed;
  DrawOutputPicture(job, layout, page);
}

// The writer state for one job, cleared on every way out; the wait cursor likewise.
class WriterSession {
 public:
  explicit WriterSession(ByteStream& file) {
    gWriter.Begin(file);
    FileWait(true);
  }
  ~WriterSession() {
    gWriter.End();
    FileWait(false);
  }
  WriterSession(const WriterSession&) = delete;
  WriterSession& operator=(const WriterSession&) = delete;
  // Has to be read before the destructor ends the writer; a return statement does that.
  int Result() const { return gWriter.Failed() ? 0 : 1; }
};

// Sets the dialog's size mode and orientation on a copy of the page request, so the job stays as
// the caller gave it.
PageLayout LayoutFor(const PostScriptJob& job, bool withPosition) {
  PageRequest r = job.page;
  r.sizeMode = SizeMode::kDialog;
  r.landscape = job.landscape;
  // An EPS picture is placed by the document that includes it, so the dialog's offsets are left
  // out.
  if (!withPosition) r.fromTop = r.fromLeft = 0;
  return LayoutPage(r, kPostScriptPageModel);
}

// ---- EPS ----

constexpr const char* kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Keeps the last two digits only: 7 gives "07" and 107 would give "07" too.
std::string TwoDigits(int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); }

void WriteEpsComments(const PostScriptJob& job, const Rect& box) {
  gWriter.Text("%!PS-Adobe-2.0 EPSF-1.2");
  gWriter.Text("%%Creator:Volmar-Version-1.0");
  gWriter.Text("%%Title:" + job.title);
  // A blank before CR LF keeps the line as long as an LF CR LF ending would be, and a lone
  // CR would end the comments for readers of the header.
  gWriter.Text("%%CreationDate:" + (job.creationDate.empty() ? CreationDateNow() : job.creationDate) + " ");
  // The box keeps the layout's y-down order, so top is the smaller number and serves as the lower
  // y.
  gWriter.Text("%%BoundingBox:" + std::to_string(box.left) + " " + std::to_string(box.top) + " " + std::to_string(box.right) +
       " " + std::to_string(box.bottom));
  gWriter.Text("%%EndComments");
}

void WriteEpsPostScript(const PostScriptJob& job, const PageLayout& layout) {
  const Rect box = EpsBoundingBox(layout.imageArea);
  WriteEpsComments(job, box);
  WriteProlog();
  // The picture's y-down coordinates mapped into the bounding box.
  Op(" /SetCurMat {");
  // Replaces the prolog's SetCurMat, so it must follow the prolog and precede SMet, which calls
  // it. Unlike the first one it does not reset to the default matrix, so the placing done by an
  // including document survives. With a box from 0 to 360 at 300 units an inch, y 0 lands at 360
  // and y 1500 at 0.
  Line().Num(0).Num(box.top + box.bottom).Op(" translate ppi Resolution div dup neg scale } def");
  // The operands are x margin, y margin, page width, page height and resolution; the margins are 0
  // because the box already fixes the position.
  Line().Num(0).Num(0).Num(kPostScriptPageWidth).Num(kPostScriptPageHeight).Num(kPostScriptResolution).Op(" SMet");
  WritePictureSection(job, layout);
  gWriter.SeekEnd();
  gWriter.Text("%%Trailer");
  // Closes the dictionary that the first prolog line began.
  Op(" end");
}

// A white picture, for a preview that nobody painted.
class BlankPixels final : public PixelSource {
 public:
  int Width() const override { return 8; }
  int Height() const override { return 8; }
  Colour PixelAt(int, int) const override { return kWhite; }
};

void AppendPreview(const PostScriptJob& job, const PageLayout& layout) {
  // The TIFF bytes go straight to the file, so the position must be at its end first.
  gWriter.SeekEnd();
  if (gWriter.Failed()) return;
  TiffOptions o;
  o.documentName = SceneTitleFirstLine();
  // At 300 units an inch, 1500 units make 500 hundredths.
  o.widthHundredthsInch = (layout.imageArea.right - layout.imageArea.left) * 100 / kPostScriptResolution;
  o.heightHundredthsInch = (layout.imageArea.bottom - layout.imageArea.top) * 100 / kPostScriptResolution;
  o.landscape = job.landscape;
  BlankPixels blank;
  // The preview writer shows its own message when it fails.
  if (WriteTiffPreview(*gWriter.File(), job.preview ? *job.preview : blank, o) != 1) gWriter.MarkFailed();
}

}  // namespace

// The order matters: changes is built first so that it saves the untouched state, and the set-up
// runs after the adjustment because it writes the adjusted background and outline width. A failed
// set-up skips the drawing, and the destructor still restores.
void DrawOutputPicture(const PostScriptJob& job, const PageLayout& layout, const OutputPage& page) {
  OutputChanges changes;
  AdjustForOutput(changes, job, page);
  if (page.setUp) page.setUp(layout);
  if (page.failed == nullptr || !page.failed()) DrawForOutput(job, layout, page);
}

// An index outside the prolog gives an empty text.
const char* PrologLine(int i) { return i >= 0 && i < kPrologLines ? kProlog[i] : ""; }

// Computes a square for the whole drawing, scales it by the camera zoom, shifts it by the pan, and
// centres the square on the requested area. sceneRect is the result and may reach beyond
// imageArea, the part that is shown.
PageLayout LayoutPage(const PageRequest& q, const PageModel& m) {
  std::int32_t w = q.windowWidthMm, h = q.windowHeightMm;
  std::int32_t top = q.fromTop, left = q.fromLeft;
  if (q.landscape) {
    std::swap(w, h);
    top = q.fromLeft;
    // The quarter turn makes the distance from the top a distance from the right edge. It is
    // negative here because the shift at the end first moves the area against that edge.
    left = -q.fromTop;
  }
  // An empty window gives an empty layout and keeps the divisions below from dividing by zero.
  if (w <= 0 || h <= 0) return {};
  const bool larger = q.sizeMode != SizeMode::kDraft || q.cameraView;
  const std::int32_t u = larger ? std::max(w, h) : std::min(w, h);
  const std::int32_t rw = q.width / w, rh = q.height / h;
  // The side with the larger quotient sets the scale. A 200 x 150 window and a 10000 x 9000 area
  // give 50 and 60, so the height decides, and with u 200 the square's side is 9000 * 200 / 150 =
  // 12000.
  const std::int32_t g = rw <= rh ? q.height * u / h : q.width * u / w;
  const std::int32_t sw = g * m.hNum / m.hDen, sh = g * m.vNum / m.vDen;
  const std::int32_t baseW = q.cameraBaseRect.right - q.cameraBaseRect.left;
  const std::int32_t baseH = q.cameraBaseRect.bottom - q.cameraBaseRect.top;
  // Zoom in percent of the base rectangle: a camera 6000 wide over a base of 5000 gives 120. A
  // preview pass or an empty base counts as 100.
  const std::int32_t z = q.previewPass || baseW == 0 ? 100 : (q.cameraRect.right - q.cameraRect.left) * 100 / baseW;
  // Half sides, hence 200 instead of 100.
  const std::int32_t hw = sw * z / 200, hh = sh * z / 200;
  std::int32_t dx = 0, dy = 0;
  if (!q.previewPass && baseW != 0 && baseH != 0) {
    if (q.landscape) {
      // In landscape the pan turns with the picture: the vertical pan moves it sideways with its
      // sign reversed, and the horizontal pan moves it down the page.
      dx = -(sw * q.panY) / baseH;
      dy = sh * q.panX / baseW;
    } else {
      dx = sw * q.panX / baseW;
      dy = sh * q.panY / baseH;
    }
  }
  PageLayout l;
  l.sceneRect = Rect{sw / 2 + dx - hw, sh / 2 + dy - hh, sw / 2 + hw + dx, sh / 2 + hh + dy};
  if (q.sizeMode == SizeMode::kDialog) {
    left = left * m.hNum / m.hDen;
    top = top * m.vNum / m.vDen;
  } else {
    // Other size modes ignore the offsets, including the swapped ones set above.
    left = top = 0;
  }
  const std::int32_t f = q.width * m.hNum / m.hDen, gg = q.height * m.vNum / m.vDen;
  // The drawing square (not the zoomed picture inside it) is centred on the requested area,
  // so that a zoomed or panned camera view sits where the screen shows it.
  const std::int32_t mx = left + f / 2 - sw / 2;
  const std::int32_t my = top + gg / 2 - sh / 2;
  l.sceneRect = Rect{l.sceneRect.left + mx, l.sceneRect.top + my, l.sceneRect.right + mx, l.sceneRect.bottom + my};
  l.imageArea = Rect{left, top, left + f, top + gg};
  if (q.landscape) {
    // Puts the right edge of the area at pageWidth + left, which is the page width less the scaled
    // distance from the top.
    const std::int32_t shift = m.pageWidth - f;
    l.sceneRect.left += shift;
    l.sceneRect.right += shift;
    l.imageArea.left += shift;
    l.imageArea.right += shift;
  }
  return l;
}

// Turns the screen widths 1, 3 and 5 into dots of the target; other values, 0 and negative ones
// included, come back unchanged.
std::int16_t ScaleFrameWidthForTarget(std::int16_t frame, std::int32_t hres, std::int32_t hsizeMm, bool frameThinner) {
  std::int32_t divisor = 0;
  switch (frame) {
    case 1: divisor = 252; break;
    case 3: divisor = 126; break;
    case 5: divisor = 63; break;
    default: return frame;
  }
  // One divisor for all three widths, so the choice between them no longer matters.
  if (frameThinner) divisor = 1181;
  if (hsizeMm <= 0) return frame;
  // Dots per 100 mm. 2400 dots on 203 mm give 1182, so the widths 1, 3 and 5 become 4, 9 and 18,
  // or 1 with frameThinner.
  const std::int32_t d = hres * 100 / hsizeMm;
  return static_cast<std::int16_t>(std::max<std::int32_t>(d / divisor, 1));
}

void TakeViewShown(PageRequest& request) {
  const ViewState& v = Views();
  request.cameraView = v.currentView == kViewCamera;
  request.cameraRect = v.cameraRect;
  request.cameraBaseRect = v.cameraBaseRect;
  request.panX = v.panX;
  request.panY = v.panY;
}

// Finds the centred part of the client area that the page's image area shows. With a full scene
// 3000 wide, an image area 1500 wide and a client 600 wide, the result is 300 wide.
Rect TiffPreviewRect(const Rect& client, const PageLayout& l, const Rect& cameraRect, bool landscape) {
  const std::int32_t camW = std::abs(cameraRect.right - cameraRect.left), camH = std::abs(cameraRect.bottom - cameraRect.top);
  const std::int32_t across = landscape ? camH : camW, down = landscape ? camW : camH;
  if (across == 0 || down == 0) return client;
  // The scene rectangle covers only the camera's span, so it is scaled up to the full kSceneUnits
  // square.
  const std::int32_t sizeX = std::abs(l.sceneRect.right - l.sceneRect.left) * kSceneUnits / across;
  const std::int32_t sizeY = std::abs(l.sceneRect.bottom - l.sceneRect.top) * kSceneUnits / down;
  const std::int32_t imageW = std::abs(l.imageArea.right - l.imageArea.left);
  const std::int32_t imageH = std::abs(l.imageArea.bottom - l.imageArea.top);
  const std::int32_t clientW = client.right - client.left, clientH = client.bottom - client.top;
  const std::int32_t w = imageW >= sizeX || sizeX == 0 ? clientW : clientW * imageW / sizeX;
  const std::int32_t h = imageH >= sizeY || sizeY == 0 ? clientH : clientH * imageH / sizeY;
  const std::int32_t cx = (client.left + client.right) / 2, cy = (client.top + client.bottom) / 2;
  // The far edges are the near edges plus the size, which keeps an odd width exact after the
  // halving.
  return Rect{cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
}

// Converts to points, 72 an inch, truncating: 1500 at a resolution of 300 becomes 360.
Rect EpsBoundingBox(const Rect& a) {
  return Rect{a.left * 72 / kPostScriptResolution, a.top * 72 / kPostScriptResolution,
              a.right * 72 / kPostScriptResolution, a.bottom * 72 / kPostScriptResolution};
}

std::string CreationDateNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // Built from fixed English names, so the program's locale does not affect the text.
  return std::string(kDays[t.tm_wday % 7]) + " " + kMonths[t.tm_mon % 12] + " " + TwoDigits(t.tm_mday) + " " +
         TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec) + " " +
         std::to_string(t.tm_year + 1900);
}

void EncodeDosEpsHeader(const DosEpsHeader& h, std::uint8_t out[kDosEpsHeaderBytes]) {
  out[0] = 0xC5;
  out[1] = 0xD0;
  out[2] = 0xD3;
  out[3] = 0xC6;
  PutLEU32(out + 4, h.postScriptStart);
  PutLEU32(out + 8, h.postScriptLength);
  PutLEU32(out + 12, 0);
  PutLEU32(out + 16, 0);
  PutLEU32(out + 20, h.tiffStart);
  PutLEU32(out + 24, h.tiffLength);
  std::uint16_t sum = 0;
  // The checksum combines the first 14 little-endian words by exclusive or, so the fields before
  // it must be complete.
  for (int i = 0; i < 28; i += 2) sum = static_cast<std::uint16_t>(sum ^ (out[i] | out[i + 1] << 8));
  PutLE16(out + 28, static_cast<std::int16_t>(sum));
}

int WritePostScriptFile(ByteStream& file, const PostScriptJob& job) {
  const PageLayout layout = LayoutFor(job, true);
  WriterSession session(file);
  gWriter.Text("%!PS-Adobe-2.0");
  WriteProlog();
  gWriter.SeekEnd();
  Op(" initclip");
  // The margins of 90 and 105 units shift the origin in from the paper's corner.
  Line().Num(90).Num(105).Num(kPostScriptPageWidth).Num(kPostScriptPageHeight).Num(kPostScriptResolution).Op(" SMet");
  // The copies count, clip and colours set from here on are undone by the matching
  // RestoreGraphics.
  Op(" SaveGraphics");
  Op(kManualFeed);
  Op(kJobTimeout);
  // Must stand before eject, because showpage reads the count.
  WriteCopies(job.copies);
  WritePictureSection(job, layout);
  gWriter.SeekEnd();
  Op(" eject");
  Op(" RestoreGraphics");
  Op(" SaveGraphics");
  Op(kManualFeed);
  Op(kJobTimeout);
  WriteCopies(1);
  Op(" RestoreGraphics");
  Op(" end");
  return session.Result();
}

// The header holds offsets known only at the end, so it is written once to reserve its room and
// again when the sizes are known. A body callback replaces the PostScript written here and brings
// the header with it.
int WriteEpsFile(ByteStream& file, const PostScriptJob& job) {
  WriterSession session(file);
  gWriter.SeekTo(0);
  if (!job.body) FileStatus(StringText(kStrSavingEps));
  const PageLayout layout = LayoutFor(job, false);
  const bool withHeader = job.withTiff || job.body != nullptr;
  DosEpsHeader header;
  std::uint8_t bytes[kDosEpsHeaderBytes];
  if (withHeader) {
    EncodeDosEpsHeader(header, bytes);
    if (!gWriter.Failed() && !file.Write(bytes, kDosEpsHeaderBytes)) gWriter.Fail(msg::kCouldNotWrite);
  }
  gWriter.SeekEnd();
  if (job.body) {
    if (!gWriter.Failed() && job.body(file, job) != 1) gWriter.MarkFailed();  // its message is shown
  } else {
    WriteEpsPostScript(job, layout);
  }
  // Nothing past this point makes sense for a broken file; the session still ends the writer.
  if (gWriter.Failed()) return 0;
  const std::uint32_t end = static_cast<std::uint32_t>(file.Size());
  // Meaningful only when the header was written, and used only then.
  header.postScriptLength = end - kDosEpsHeaderBytes;
  if (job.withTiff) {
    // The preview starts right where the PostScript ends, so this is taken before anything is
    // appended.
    header.tiffStart = end;
    AppendPreview(job, layout);
    header.tiffLength = static_cast<std::uint32_t>(file.Size()) - header.tiffStart;
  }
  if (withHeader) {
    EncodeDosEpsHeader(header, bytes);
    // Overwrites the reserved bytes in place; the header's length is fixed, so the PostScript
    // behind it does not move.
    gWriter.SeekTo(0);
    if (!gWriter.Failed() && !file.Write(bytes, kDosEpsHeaderBytes)) gWriter.Fail(msg::kCouldNotWrite);
  }
  return session.Result();
}

}  // namespace volmar
