// The Illustrator 1.1 writer: header comments, the procset, the setup, the picture drawn by
// the painter through its output as path operators, and the trailer.
#include "output/text_output.h"
#include "output/illustrator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "render/draw_state.h"

namespace volmar {
namespace {

// The procset that defines Illustrator's operators for a PostScript printer: colours are
// kept as CMYK until a path is painted, groups and the end routine do nothing.
constexpr const char* kProcSet[] = {
    "%%BeginProcSet:Adobe_Illustrator_1.1 0 0 ",
    "% Illustrator 1.1 path and paint operators",
    "/Adobe_Illustrator_1.1 40 dict def",
    "Adobe_Illustrator_1.1 begin",
    "/_fc [0 0 0 1] def /_sc [0 0 0 1] def",
    "/_cmyk { aload pop setcmykcolor } bind def",
    "/d /setdash load def /i /setflat load def",
    "/j /setlinejoin load def /J /setlinecap load def",
    "/M /setmiterlimit load def /w /setlinewidth load def",
    "/k { 4 array astore /_fc exch def } bind def",
    "/K { 4 array astore /_sc exch def } bind def",
    "/m /moveto load def /l /lineto load def /L /lineto load def",
    "/_f { gsave _fc _cmyk fill grestore } bind def",
    "/_s { gsave _sc _cmyk stroke grestore } bind def",
    "/n /newpath load def ",
    "/F { _f newpath } bind def /f { closepath F } bind def",
    "/S { _s newpath } bind def /s { closepath S } bind def",
    "/B { _f S } bind def /b { closepath B } bind def",
    "/u {} def /U {} def /_E {} def",
    "end",
    "%%EndProcSet ",
    "%%EndProlog",
};
constexpr int kProcSetPieces = static_cast<int>(sizeof kProcSet / sizeof kProcSet[0]);
// The pieces that continue on the line of the next one.
constexpr int kRunOn[] = {14};

// ---- The text stream ----

TextOutput gAi;


std::string Fraction(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
  return buffer;
}

// One line of numbers, each with its space, and an operator: "1.00 2.00  m" and CR LF.
class Line {
 public:
  Line& Raw(const std::string& number) {
    (text_ += number) += ' ';
    return *this;
  }
  Line& Int(std::int32_t v) { return Raw(std::to_string(v)); }
  Line& X(std::int32_t x) { return Raw(FormatHundredths(x * 10)); }
  Line& Y(std::int32_t y) { return Raw(FormatHundredths((kIllustratorPageHeight - y) * 10)); }
  Line& At(Point p) { return X(p.x).Y(p.y); }
  Line& Cmyk(Colour c) {
    text_ += IllustratorCmyk(c);
    return *this;
  }
  void Op(const char* op) {
    gAi.Text(text_ + op);
    text_.clear();
  }

 private:
  std::string text_;
};
void Op(const char* op) { Line().Op(op); }

bool IsSolid() { return Drawing().drawMode == kSolidShading; }

// ---- The polygon and point writers ----

bool WritePolygon(const Point* p, int n, Colour colour, const Extent&) {
  if (n <= 0) return true;  // the extent of a points-mode object carries no path
  gAi.SeekEnd();
  const bool solid = IsSolid();
  const std::int16_t frame = Drawing().frameSetting;
  if (solid) Line().Cmyk(colour).Op(" k");
  if (frame < 0) Line().Cmyk(colour).Op(" K");
  Line().At(solid ? p[n - 1] : p[0]).Op(" m");
  for (int i = 0; i < n; ++i) Line().At(p[i]).Op(" l");
  if (!solid) {
    Line().At(p[0]).Op(" l");
    Op(" s");
  } else {
    Op(frame != 0 ? " b" : " f");
  }
  if (gAi.Failed()) Frame().stopFrame = true;  // the rest of the scene is not drawn
  return !gAi.Failed();
}

// A point is a one-point line filled, in whole points.
void WritePoint(Point p) {
  if (gAi.Failed()) return;
  gAi.SeekEnd();
  const std::int32_t x = p.x / 10, y = p.y / 10;
  Line().Int(x).Int(756 - y).Op(" m");
  Line().Int(x + 1).Int(757 - y).Op(" l");
  Op(" F");
  if (gAi.Failed()) Frame().stopFrame = true;
}

// ---- The sections ----

void WriteHeader(const PostScriptJob& job, const Rect& a) {
  const std::string box = std::to_string(a.left / 10) + " " + std::to_string((kIllustratorPageHeight - a.bottom) / 10) +
                          " " + std::to_string(a.right / 10) + " " +
                          std::to_string((kIllustratorPageHeight - a.top) / 10);
  gAi.Text("%!PS-Adobe-2.0 EPSF-1.2 ");
  gAi.Text("%%Creator: Adobe Illustrator(TM) 1.1");
  gAi.Text("%%For: Kesta Version 1.2");
  gAi.Text("%%Title: " + job.title);
  gAi.Text("%%CreationDate: " + (job.creationDate.empty() ? CreationDateNow() : job.creationDate) + " ");
  gAi.Text("%%BoundingBox:" + box);
  gAi.Text("%%TemplateBox:" + box);
  gAi.Text("%%EndComments");
}

void WriteProcSet() {
  std::string all;
  for (int i = 0; i < kProcSetPieces; ++i) {
    all += kProcSet[i];
    if (!IllustratorPieceRunsOn(i)) all += "\r\n";
  }
  gAi.Emit(all);
}

void WriteSetup() {
  gAi.SeekEnd();
  gAi.Text("%%BeginSetup");
  gAi.Text("Adobe_Illustrator_1.1 begin");
  Op(" n");
  gAi.Text("%%EndSetup");
  Op(" u");  // the whole picture is one group
  Line().Int(0).Op(" i");
  Line().Raw("[]0").Op(" d");
  gAi.Text("%%Note:");
}

// Background, cap, join and the outline pen, once the settings are adjusted for the output.
void WritePictureSetUp(const PageLayout& layout) {
  const DrawSettings& d = Drawing();
  const Colour bg = d.backgroundColour & 0xFFFFFF;
  Line().Cmyk(bg).Op(" k");
  Line().Int(0).Op(" J");
  Line().Int(1).Op(" M");
  Line().Int(0).Op(" w");
  if (bg != kWhite) {
    const Rect& a = layout.imageArea;
    Line().X(a.left).Y(a.bottom).Op(" m");
    Line().X(a.right).Y(a.bottom).Op(" L");
    Line().X(a.right).Y(a.top).Op(" L");
    Line().X(a.left).Y(a.top).Op(" L");
    Line().X(a.left).Y(a.bottom).Op(" L");
    Op(" f");
  }
  Line().Int(1).Op(" J");
  Line().Int(1).Op(" j");
  const float width = IsSolid() ? static_cast<float>(d.frameSetting) * 72.0f / 300.0f : 0.24f;
  Line().Raw(Fraction(width)).Op(" w");
  Line().Cmyk(d.outlineColour & 0xFFFFFF).Op(" K");
  if (d.drawMode == kPointsOnly) Line().Raw("0.000").Raw("0.000").Raw("0.000").Raw("1.000").Op(" k");
}

bool IllustratorFailed() { return gAi.Failed(); }

class IllustratorPainting final : public PaintedOutput {
 public:
  bool polygonPainted(const Point* p, int n, Colour colour, const Extent& e) override {
    return WritePolygon(p, n, colour, e);
  }
  void pointPainted(Point p) override { WritePoint(p); }
};

void WritePicture(const PostScriptJob& job, const PageLayout& layout) {
  OutputPage page;
  page.width = kIllustratorPageWidth;
  page.height = kIllustratorPageHeight;
  // 25500 dots across 2030 mm: thin, medium and thick frames become 4, 9 and 19.
  page.frameDots = 25500;
  page.frameMm = 2030;
  page.thickFrameUnlessSolid = false;
  page.setUp = WritePictureSetUp;
  static IllustratorPainting writer;
  page.writer = &writer;
  page.failed = IllustratorFailed;
  DrawOutputPicture(job, layout, page);
}

void WriteTrailer() {
  gAi.SeekEnd();
  Op(" U");
  gAi.Text("%%Trailer");
  Op(" _E");
  gAi.Text("end");
}

// The writer state for one body, cleared on every way out.
class Session {
 public:
  explicit Session(ByteStream& file) { gAi.Begin(file); }
  ~Session() { gAi.End(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  int Result() const { return gAi.Failed() ? 0 : 1; }
};

}  // namespace

int IllustratorProcSetPieces() { return kProcSetPieces; }
const char* IllustratorProcSetPiece(int i) { return i >= 0 && i < kProcSetPieces ? kProcSet[i] : ""; }
bool IllustratorPieceRunsOn(int i) { return std::find(std::begin(kRunOn), std::end(kRunOn), i) != std::end(kRunOn); }

std::string IllustratorCmyk(Colour colour) {
  const int c0 = 255 - RedOf(colour), m0 = 255 - GreenOf(colour), y0 = 255 - BlueOf(colour);
  const int k = std::min({c0, m0, y0});
  const float cyan = static_cast<float>(std::max(c0 - k, 0)) / 255.0f;
  const float magenta = static_cast<float>(std::max(m0 - k, 0)) / 255.0f;
  const float yellow = static_cast<float>(std::max(y0 - k, 0)) / 255.0f;
  const float black = static_cast<float>(k) / 255.0f;
  return Fraction(cyan) + " " + Fraction(magenta) + " " + Fraction(yellow) + " " + Fraction(black) + " ";
}

int WriteIllustratorBody(ByteStream& file, const PostScriptJob& job) {
  PageRequest request = job.page;
  request.sizeMode = SizeMode::kDialog;
  request.landscape = job.landscape;
  const PageLayout layout = LayoutPage(request, kIllustratorPageModel);  // the position is honoured
  Session session(file);
  WriteHeader(job, layout.imageArea);
  WriteProcSet();
  WriteSetup();
  if (!gAi.Failed()) WritePicture(job, layout);
  WriteTrailer();
  return session.Result();
}

int WriteIllustratorFile(ByteStream& file, const PostScriptJob& job) {
  PostScriptJob ai = job;
  ai.body = WriteIllustratorBody;
  return WriteEpsFile(file, ai);
}

}  // namespace volmar
