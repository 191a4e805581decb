// The PostScript and EPS writers: the prolog and page set-up byte for byte, the polygon
// lines against what the painter paints, the DOS EPS container, the settings put back after
// every job, and the files read by Ghostscript where the machine has it.
#include "output/postscript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "output/output_fixture.h"
#include "platform/recording_surface.h"
#include "store/primitives.h"
#include "support/render_fixture.h"

namespace volmar {
namespace {

// The prolog as the program's PostScript files carry it, lines ended by "\n" here.
constexpr const char* kGoldenProlog = R"(/KstDict 100 dict def KstDict begin
 /SaveGraphics { /Stuff save def } bind def
 /RestoreGraphics { Stuff restore } bind def
 /_m {moveto} def
 /_l {lineto} def
 /mat1 matrix def
 /ppi 72 def
 /assign { exch def} def
 /x0 0 def /y0 0 def /x1 0 def /y1 0 def
 /hypotenuse { dup mul exch dup mul add sqrt } def
 /Resolution 300 def
 /DeviceRes ppi 0 mat1 defaultmatrix dtransform hypotenuse def
 /PW Resolution DeviceRes div def
 /PR 0 def /PG 0 def /PB 0 def
 /inch {ppi mul} def
 /xP 8.5 inch def /yP 11 inch def
 /xM .25 inch def /yM .125 inch def
 /Sm {
 xM xM add yP yM yM add sub translate
 ppi Resolution div dup neg scale } def
 /SetCurMat {
 mat1 defaultmatrix setmatrix
 Sm } def
 /SMet {
 /Resolution exch def
 /yP exch Resolution div inch def
 /xP exch Resolution div inch def
 /yM exch Resolution div inch def
 /xM exch Resolution div inch def
 SetCurMat } def
 /ClipRect {
 2 {.5 add 4 1 roll} repeat
 2 {.5 sub 4 1 roll} repeat
 /y1 exch def /x1 exch def
 /y0 exch def /x0 exch def
 newpath
 x0 y0 _m x1 y0 _l x1 y1 _l x0 y1 _l
 closepath
 clip } def
 /GB { BR BG BB setrgbcolor } def
 /_b 1 def /_p 0 def
 /BR 0 def /BG 0 def /BB 0 def
 /_F {
 _b 0 eq { GB eofill 0 0 0 setrgbcolor } if
 _b 1 eq {} if
 _b 2 eq {} if } def
 /PenColor { PR PG PB setrgbcolor } def
 /Frame { _p 0 ge _p 5 lt and
 { PenColor stroke 0 0 0 setrgbcolor }
 { newpath } ifelse } def
 /_R { SaveGraphics
 /y1 assign /x1 assign
 /y0 assign /x0 assign
 newpath
 x0 y0 _m x0 y1 _l x1 y1 _l x1 y0 _l
 closepath
 gsave _F grestore Frame
 RestoreGraphics
 0 0 0 setrgbcolor } bind def
 /_S { /_b exch def
 _b 0 eq {
 /BB exch 255 div def
 /BG exch 255 div def
 /BR exch 255 div def
 0 0 0 setrgbcolor } if    } def
 /Gap { Resolution 0.0825 mul PW mul cvi } def
/Dot { Resolution 0.020 mul PW mul cvi } def
 /Dash { Resolution 0.125 mul PW mul cvi } def
 /_SP {    /PB exch 255 div def
 /PG exch 255 div def
 /PR exch 255 div def
 /PW exch def
 /_p exch def
 _p 0 ge { _p 0 eq { [] 0 setdash } if
 _p 1 eq { [Dash Gap] 0 setdash } if
 _p 2 eq { [Dot Gap] 0 setdash } if
 _p 3 eq { [Dash Gap Dot Gap] 0 setdash } if
 _p 4 eq { [Dash Gap Dot Gap Dot Gap] 0 setdash } if } if
 PW setlinewidth } bind def
 /SF { newpath _m } def
 /_eoF {   _b 0 eq { GB eofill 0 0 0 setrgbcolor } if
 _b 1 eq {} if _b 2 eq {} if } def
 /_P { { _l } repeat
 closepath gsave _F grestore Frame } def
 /_M { { _l } repeat Frame } def
 /_N {  dup /y0 exch def 1 add /y1 exch def
 dup /x0 exch def 1 add /x1 exch def
 x0 y0 _m x1 y1 _l Frame} def
 /eject { showpage SetCurMat PW setlinewidth } def
)";

// Lets expected texts be written with "\n" and compared with files that end lines in CR LF. The
// input must hold no CR LF yet, since a second CR would be put in front of its LF.
std::string Crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string AsText(const MemoryStream& f) { return std::string(f.Bytes().begin(), f.Bytes().end()); }

// A white 24 x 10 preview with a black block.
class PreviewPixels final : public PixelSource {
 public:
  int Width() const override { return 24; }
  int Height() const override { return 10; }
  // The block covers x 4 to 11 and y 2 to 5, so it touches no edge of the picture.
  Colour PixelAt(int x, int y) const override { return x >= 4 && x < 12 && y >= 2 && y < 6 ? kBlack : kWhite; }
};

class PostScriptTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    job.page = SquarePage();
  }

  // A cube turned so that three of its faces look at the camera.

  // The body lines between the outline pen and the end of the picture section.
  static std::string Body(const std::string& file, const char* end) {
    // The background pen is set before the clip, so the first _SP after " ClipRect" is the outline
    // pen. The blank in the search text matters: the prolog defines "/ClipRect", which would
    // otherwise be found first.
    std::size_t pen = file.find("_SP\r\n", file.find(" ClipRect"));
    // Skips the five characters of "_SP\r\n", so the body starts at the first line after the pen.
    std::size_t from = pen + 5;
    return file.substr(from, file.find(end, from) - from);
  }

  PostScriptJob job;
};

// ---- Layout ----

TEST_F(PostScriptTest, PageLayoutCentresTheSquareOnTheRequestedArea) {
  PageLayout l = LayoutPage(SquarePage(), kPostScriptPageModel);
  // The same 100 mm are 1180 units across and 1196 down, because the two axes have slightly
  // different scales.
  EXPECT_EQ(l.imageArea, (Rect{74, 75, 1254, 1271}));  // 635 hundredths of a mm: 74 and 75 units
  EXPECT_EQ(l.sceneRect, (Rect{74, 75, 1254, 1271}));
  // A wide request: the square takes the larger ratio, 200 mm across, centred on the area
  // and clipped to it.
  PageRequest wide = SquarePage();
  wide.width = 20000;
  l = LayoutPage(wide, kPostScriptPageModel);
  EXPECT_EQ(l.imageArea, (Rect{74, 75, 74 + 2361, 1271}));
  // The scene must stay square on paper, so 200 mm across needs 2 * 1196 = 2392 units down.
  // Centred on the area's middle at 75 + 598 it runs from -523 to 1869, beyond the area above and
  // below, and clipping removes the rest.
  EXPECT_EQ(l.sceneRect, (Rect{74, 75 + 598 - 1196, 74 + 2360, 75 + 598 + 1196}));
  // Landscape puts the area against the right edge of the page.
  PageRequest turned = SquarePage();
  turned.landscape = true;
  turned.fromTop = turned.fromLeft = 0;
  l = LayoutPage(turned, kPostScriptPageModel);
  EXPECT_EQ(l.imageArea.right, kPostScriptPageWidth);
}

TEST_F(PostScriptTest, PreviewRectangleIsTheShareOfTheSceneAreaThePageShows) {
  const Rect client{0, 0, 640, 480}, camera{0, 0, 1200, 1200};
  EXPECT_EQ(TiffPreviewRect(client, LayoutPage(SquarePage(), kPostScriptPageModel), camera, false), client);
  // The wide request shows the whole width but only half of the square's height.
  PageRequest wide = SquarePage();
  wide.width = 20000;
  // The area shows 1196 of the scene's 2392 units of height, the middle half. Of 480 preview rows
  // that leaves 120 to 360.
  EXPECT_EQ(TiffPreviewRect(client, LayoutPage(wide, kPostScriptPageModel), camera, false), (Rect{0, 120, 640, 360}));
}

TEST_F(PostScriptTest, FrameWidthForThePostScriptPage) {
  struct Case {
    std::int16_t frame;
    bool thinner;
    std::int16_t width;
  } cases[] = {{1, false, 4}, {3, false, 9}, {5, false, 18}, {5, true, 1}, {0, false, 0}, {-3, false, -3}};
  // The page is 2550 units for 216 mm. Widths 4, 9 and 18 for frames 1, 3 and 5 grow about as 1 :
  // 2 : 4, not with the setting's number. The thinner choice brings 5 down to 1, and zero and
  // negative frames, which are not plain widths, pass unchanged.
  for (const Case& c : cases) EXPECT_EQ(ScaleFrameWidthForTarget(c.frame, 2550, 216, c.thinner), c.width) << c.frame;
}

// ---- PostScript file ----

TEST_F(PostScriptTest, EmptySceneFileIsExact) {
  MemoryStream f;
  ASSERT_EQ(WritePostScriptFile(f, job), 1);
  // The operands can be read from the prolog. SMet takes left and top margin, page width and
  // height, and resolution. _SP takes pen style, width and colour, and Frame strokes styles 0 to
  // 4, so style 5 draws no outline. "1  _S" selects a brush that fills nothing, which is enough
  // for a white background on white paper.
  const std::string expected = Crlf(std::string("%!PS-Adobe-2.0\n") + kGoldenProlog +
                                    " initclip\n"
                                    "90 105 2550 3350 300  SMet\n"
                                    " SaveGraphics\n"
                                    " statusdict begin /manualfeed false def end\n"
                                    " statusdict begin 0 setjobtimeout end\n"
                                    " userdict begin /#copies 1  def end\n"
                                    "1  _S\n"
                                    "0  setlinecap\n"
                                    "1  setlinejoin\n"
                                    "5 4 255 255 255  _SP\n"
                                    "74 75 1254 1271  ClipRect\n"
                                    "74 75 1254 1271  _R\n"
                                    "1  setlinecap\n"
                                    "1  setlinejoin\n"
                                    "5 0 0 0 0  _SP\n"
                                    " eject\n"
                                    " RestoreGraphics\n"
                                    " SaveGraphics\n"
                                    " statusdict begin /manualfeed false def end\n"
                                    " statusdict begin 0 setjobtimeout end\n"
                                    " userdict begin /#copies 1  def end\n"
                                    " RestoreGraphics\n"
                                    " end\n");
  EXPECT_EQ(AsText(f), expected);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PostScriptTest, BackgroundAndCopies) {
  Drawing().backgroundColour = Rgb(10, 20, 30);
  job.copies = 3;
  MemoryStream f;
  ASSERT_EQ(WritePostScriptFile(f, job), 1);
  const std::string t = AsText(f);
  // A coloured background needs a real fill: three components and style 0 before _S. The pen of
  // the page rectangle takes the same colour but has style 5 and strokes nothing.
  EXPECT_NE(t.find("\r\n10 20 30 0  _S\r\n0  setlinecap\r\n1  setlinejoin\r\n5 4 10 20 30  _SP\r\n"), std::string::npos);
  EXPECT_NE(t.find(" userdict begin /#copies 3  def end\r\n"), std::string::npos);
  // The trailer always asks for one copy.
  EXPECT_NE(t.find(" eject\r\n RestoreGraphics\r\n SaveGraphics\r\n statusdict begin /manualfeed false def end\r\n"
                   " statusdict begin 0 setjobtimeout end\r\n userdict begin /#copies 1  def end\r\n"),
            std::string::npos);
}

// What the painter paints for the same page, written as the PostScript lines expected.
std::string ExpectedBody(const Rect& sceneRect, int shadeRange, int contrast) {
  // Runs the painter on a recording surface with the settings a job would use, then turns each
  // call into operator lines. It ends with ResetDrawing, so a caller has to set its drawing mode
  // again before the real job.
  RecordingSurface s;
  FrameState& f = Frame();
  f.outputActive = f.quantisedPainting = f.printerJobRunning = true;  // the quantised painter paints too
  f.shadeRange = shadeRange;
  f.contrast = contrast;
  PaintCameraView(s, sceneRect);
  ResetDrawing();
  std::string out;
  // Each number brings its own blank and the operators start with another, which gives the double
  // blanks seen in the files.
  auto num = [&out](std::int32_t v) { out += std::to_string(v) + " "; };
  for (const DrawCall& c : s.Calls()) {
    const std::vector<Point>& p = c.points;
    if (c.kind == CallKind::Polygon) {
      // The fourth number is the brush style, 0 for a solid fill.
      num(RedOf(c.brush.colour)), num(GreenOf(c.brush.colour)), num(BlueOf(c.brush.colour)), num(0);
      out += " _S\r\n";
      // _P takes its points from the top of the operand stack, so the path runs backwards. For
      // points p0, p1, p2 it starts at p2, draws to p2, p1 and p0, and is then closed. That is why
      // the start is the last point while the list keeps the painter's order.
      num(p.back().x), num(p.back().y);
      out += " SF\r\n";
      for (const Point& q : p) num(q.x), num(q.y);
      num(static_cast<std::int32_t>(p.size()));
      out += " _P\r\n";
    } else if (c.kind == CallKind::Polyline) {  // the closed outline: its first point again at the end
      num(p[0].x), num(p[0].y);
      out += " SF\r\n";
      for (const Point& q : p) num(q.x), num(q.y);
      // The count includes the repeated point, because _M, unlike _P, does not close the path.
      num(static_cast<std::int32_t>(p.size()));
      out += " _M\r\n";
    } else if (c.kind == CallKind::SetPixel) {
      // PostScript has no pixel call here; _N draws a line from the point to the one a unit
      // further in both directions.
      num(p[0].x), num(p[0].y);
      out += " SF\r\n";
      num(p[0].x), num(p[0].y);
      out += " _N\r\n";
    }
  }
  return out;
}

struct BodyCase {
  int drawMode;
  int shadeRange;
  const char* pageStart;  // background and outline pen as written
};

TEST_F(PostScriptTest, CubePolygonsAsOperatorLines) {
  // Shade range 1 is the odd one out: its page starts with a black fill, while the others leave
  // the paper white and select the empty brush.
  const BodyCase cases[] = {
      {kSolidShading, 1000, "1  _S"},  {kSolidShading, 7, "1  _S"}, {kSolidShading, 1, "0 0 0 0  _S"},
      {kSolidShading, 2, "1  _S"},     {kLinesOnly, 1000, "1  _S"}, {kPointsOnly, 1000, "1  _S"},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawMode << " N=" << c.shadeRange);
    ResetDrawing();
    // A fresh store for each case, otherwise the cubes of earlier cases would be painted as well.
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    MakeTurnedCube();
    job.shadeRange = c.shadeRange;
    job.contrast = 60;
    // The expected lines use the same layout as the writer, so what is compared is the painting
    // and the number format.
    const PageLayout layout = LayoutPage(job.page, kPostScriptPageModel);
    Drawing().drawMode = c.drawMode;
    const std::string expected = ExpectedBody(layout.sceneRect, c.shadeRange, 60);
    // Set a second time because ExpectedBody has reset the drawing settings since.
    Drawing().drawMode = c.drawMode;
    MemoryStream f;
    ASSERT_EQ(WritePostScriptFile(f, job), 1);
    const std::string t = AsText(f);
    EXPECT_NE(t.find(std::string("\r\n") + c.pageStart + "\r\n0  setlinecap\r\n"), std::string::npos);
    // Lines and points are drawn with the thick outline pen; solid shading has no frame here.
    const char* pen = c.drawMode == kSolidShading ? "\r\n5 0 0 0 0  _SP\r\n" : "\r\n0 5 0 0 0  _SP\r\n";
    // Pen style 5 with width 0 strokes nothing, while style 0 with width 5 is a solid line. The
    // body checked below starts behind this pen line.
    EXPECT_NE(t.find(pen), std::string::npos);
    // Guards against a view that shows nothing, where two empty bodies would count as equal.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Body(t, " eject"), expected);
  }
}

TEST_F(PostScriptTest, ShadeRangeOneIsWhitePolygonsOnBlack) {
  MakeTurnedCube();
  job.shadeRange = 1;
  MemoryStream f;
  ASSERT_EQ(WritePostScriptFile(f, job), 1);
  const std::string body = Body(AsText(f), " eject");
  EXPECT_NE(body.find("255 255 255 0  _S\r\n"), std::string::npos);
  // The body begins after the outline pen, so any further _SP would be a pen set for a single
  // polygon.
  EXPECT_EQ(body.find("_SP"), std::string::npos);  // no frames
}

TEST_F(PostScriptTest, FrameInOwnColourPrecedesEachPath) {
  MakeTurnedCube();
  // A negative frame asks for outlines in each polygon's own colour, so the pen cannot be set once
  // for the page and has to be written before every path.
  Drawing().frameSetting = -3;
  MemoryStream f;
  ASSERT_EQ(WritePostScriptFile(f, job), 1);
  const std::string t = AsText(f);
  EXPECT_NE(t.find("\r\n5 -3 0 0 0  _SP\r\n"), std::string::npos);  // the outline pen strokes nothing
  const std::string body = Body(t, " eject");
  // Finds the first polygon's brush line, takes its colour and expects the pen line right after
  // it. A brush line "12 34 56 0  _S" must be followed by "0 -3 12 34 56  _SP".
  std::size_t fill = body.find(" _S\r\n");
  ASSERT_NE(fill, std::string::npos);
  // If the brush line is the body's first there is no line end before it, and the text is taken
  // from position 0.
  std::size_t lineStart = body.rfind("\r\n", fill);
  std::string rgb = body.substr(lineStart == std::string::npos ? 0 : lineStart + 2);
  rgb = rgb.substr(0, rgb.find(" 0  _S"));  // "R G B"
  EXPECT_EQ(body.substr(fill + 5, body.find("\r\n", fill + 5) - fill - 5), "0 -3 " + rgb + "  _SP");
}

// ---- EPS ----

TEST_F(PostScriptTest, EpsHeaderCommentsAndBoundingBox) {
  job.title = "CUBE.EPS";
  // Given by the test, as a date taken from the clock could not be compared byte for byte.
  job.creationDate = "Tue Jan 01 00:00:00 1970";
  MemoryStream f;
  ASSERT_EQ(WriteEpsFile(f, job), 1);
  const std::string t = AsText(f);
  // The position is ignored: 1180 x 1196 units from (0, 0) are 283 x 287 points.
  const std::string head =
      "%!PS-Adobe-2.0 EPSF-1.2\r\n"
      "%%Creator:Volmar-Version-1.0\r\n"
      "%%Title:CUBE.EPS\r\n"
      "%%CreationDate:Tue Jan 01 00:00:00 1970 \r\n"  // a blank before CR LF: the byte count of LF CR LF, read by DSC readers
      "%%BoundingBox:0 0 283 287\r\n"
      "%%EndComments\r\n";
  // The box comes from 1180 * 72 / 300 = 283.2 and 1196 * 72 / 300 = 287.04, both cut to whole
  // points.
  ASSERT_EQ(t.substr(0, head.size()), head);
  // SetCurMat is defined again after the prolog and before SMet, which calls it by name. The new
  // version moves the origin up 287 points and turns the y axis down, so unit (0, 0) is the top
  // left corner of the bounding box.
  const std::string afterProlog = Crlf(std::string(kGoldenProlog) +
                                       " /SetCurMat {\n"
                                       "0 287  translate ppi Resolution div dup neg scale } def\n"
                                       "0 0 2550 3350 300  SMet\n"
                                       "1  _S\n");
  EXPECT_EQ(t.substr(head.size(), afterProlog.size()), afterProlog);
  EXPECT_NE(t.find("\r\n0 0 1180 1196  ClipRect\r\n"), std::string::npos);
  // "%%Trailer\r\n" has 11 characters and " end\r\n" has 6, so nothing may follow them in the
  // file.
  EXPECT_EQ(t.substr(t.size() - 17), "%%Trailer\r\n end\r\n");
  // The picture is meant to be placed on another document's page, so it must not put out a page
  // itself.
  EXPECT_EQ(t.find("eject\r\n", head.size() + afterProlog.size()), std::string::npos);
}

TEST_F(PostScriptTest, CreationDateHasTheFixedForm) {
  const std::string d = CreationDateNow();
  // The text has the form of the fixed date in the test above. The value is the current time, so
  // the length and the places of separators are what can be checked.
  ASSERT_EQ(d.size(), 24u);
  EXPECT_EQ(d[3], ' ');
  EXPECT_EQ(d[13], ':');
  EXPECT_EQ(d[16], ':');
}

TEST_F(PostScriptTest, DosEpsHeaderFramesPostScriptAndPreview) {
  MakeTurnedCube();
  PreviewPixels preview;
  job.withTiff = true;
  job.preview = &preview;
  MemoryStream f;
  ASSERT_EQ(WriteEpsFile(f, job), 1);
  const std::vector<std::uint8_t>& b = f.Bytes();
  ASSERT_GT(b.size(), 30u);
  // The header has these four bytes, then start and length pairs for the PostScript, a metafile
  // and the TIFF, and the checksum at offset 28. No metafile preview is written, so offsets 12 and
  // 16 hold zero.
  const std::uint8_t magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
  EXPECT_TRUE(std::equal(magic, magic + 4, b.begin()));
  const std::uint32_t psStart = GetLEU32(&b[4]), psLength = GetLEU32(&b[8]);
  const std::uint32_t tiffStart = GetLEU32(&b[20]), tiffLength = GetLEU32(&b[24]);
  EXPECT_EQ(psStart, 30u);
  EXPECT_EQ(GetLEU32(&b[12]), 0u);
  EXPECT_EQ(GetLEU32(&b[16]), 0u);
  // The parts lie without gaps: header, PostScript, preview, end of file. A wrong length would
  // make a reader cut the PostScript short or run into the preview.
  EXPECT_EQ(tiffStart, 30 + psLength);
  EXPECT_EQ(tiffStart + tiffLength, b.size());
  std::uint32_t sum = 0;
  // Fourteen words, everything before the checksum itself.
  for (int i = 0; i < 28; i += 2) sum ^= GetLEU16(&b[static_cast<std::size_t>(i)]);
  EXPECT_EQ(GetLEU16(&b[28]), sum);
  const std::string ps(b.begin() + psStart, b.begin() + tiffStart);
  EXPECT_EQ(ps.substr(0, 25), "%!PS-Adobe-2.0 EPSF-1.2\r\n");
  EXPECT_EQ(ps.substr(ps.size() - 17), "%%Trailer\r\n end\r\n");
  // "II" followed by 42 marks a little-endian TIFF.
  const std::uint8_t tiff[4] = {'I', 'I', 42, 0};
  EXPECT_TRUE(std::equal(tiff, tiff + 4, b.begin() + tiffStart));
}

TEST_F(PostScriptTest, EncodedHeaderChecksum) {
  std::uint8_t h[kDosEpsHeaderBytes];
  // The numbers need not fit together: 30 + 0x1234 is 0x1252, not 0x1266. The encoder stores what
  // it is given, and the zero upper halves of the fields do not change the sum.
  EncodeDosEpsHeader(DosEpsHeader{30, 0x1234, 0x1266, 0x10}, h);
  // 0xD0C5 ^ 0xC6D3 ^ 30 ^ 0x1234 ^ 0x1266 ^ 0x10
  EXPECT_EQ(GetLEU16(h + 28), 0xD0C5u ^ 0xC6D3u ^ 30u ^ 0x1234u ^ 0x1266u ^ 0x10u);
  EXPECT_EQ(GetLEU32(h + 20), 0x1266u);
}

TEST_F(PostScriptTest, PlainEpsHasNoHeader) {
  MemoryStream f;
  // Without a preview asked for, the file must start directly with the PostScript text.
  ASSERT_EQ(WriteEpsFile(f, job), 1);
  EXPECT_EQ(AsText(f).substr(0, 14), "%!PS-Adobe-2.0");
}

// ---- Settings and failures ----

TEST_F(PostScriptTest, EverySettingIsRestoredAlsoAfterAFailedWrite) {
  MakeTurnedCube();
  LoadLightPreset(kLightTwilight);
  Drawing().frameSetting = -5;
  Drawing().backgroundColour = Rgb(1, 2, 3);
  Frame().shadeRange = 9;
  Frame().contrast = 11;
  // Taken after all the changes above, so a job that put back defaults instead of the caller's
  // values would be found out.
  const Settings before = Capture();
  job.landscape = true;
  auto write = [this](bool eps, MemoryStream& f) { return eps ? WriteEpsFile(f, job) : WritePostScriptFile(f, job); };
  // The three values take different ways through a job: 0 changes the frame, 1 swaps to white on
  // black, and 1000 shades normally. Each has its own settings to give back.
  for (int shadeRange : {0, 1, 1000}) {
    job.shadeRange = shadeRange;
    for (bool eps : {false, true}) {
      MemoryStream probe;
      ASSERT_EQ(write(eps, probe), 1);
      // A successful run gives the length first, because the places near the end depend on shade
      // range and file kind.
      const long size = static_cast<long>(probe.Size());
      // Before anything, in the prolog, among the polygons, in the trailer.
      for (long failAt : {-1L, 0L, 40L, size - 600, size - 5}) {
        SCOPED_TRACE(testing::Message() << (eps ? "EPS" : "PS") << ", shade range " << shadeRange << ", writes fail after "
                                        << failAt << " of " << size);
        Shown().clear();
        MemoryStream f;
        f.failWritesAfter = failAt;
        const int r = write(eps, f);
        // Compared before the result is looked at: the settings must be back whether the job
        // succeeded or not.
        ExpectSame(Capture(), before);
        if (failAt < 0) {
          EXPECT_EQ(r, 1);
          EXPECT_TRUE(Shown().empty());
        } else {
          EXPECT_EQ(r, 0);
          // Exactly one message, even though many writes may still have been due after the
          // failure.
          EXPECT_EQ(Shown(), std::vector<std::string>{"File Error: Could not write file"});
        }
      }
    }
  }
}

// Shade range 0 chooses the thin frame through the menu and gives the old frame's item back.
TEST_F(PostScriptTest, WireFrameShadeRangeUsesThinFrameAndGivesTheMenuBack) {
  MakeTurnedCube();
  Drawing().frameSetting = 3;
  const LightTable lights = Lights();
  job.shadeRange = 0;
  MemoryStream f;
  ASSERT_EQ(WritePostScriptFile(f, job), 1);
  // Rescaling keeps a thin frame of 1 for the page: 1180 dots per 100 mm / 252.
  EXPECT_NE(AsText(f).find("\r\n0 1 0 0 0  _SP\r\n"), std::string::npos);
  // 608 is the thin frame's item and 609 that of frame 3, set above. The order shows that the old
  // frame is chosen again after the job.
  EXPECT_EQ(Recorded().frames, (std::vector<int>{608, 609}));
  EXPECT_EQ(Drawing().frameSetting, 3);
  EXPECT_TRUE(Lights() == lights);
}

TEST_F(PostScriptTest, AFailedSeekIsReported) {
  // The writer seeks even when no preview is wanted, so the plain EPS job is enough to reach this
  // path.
  NoSeekStream f;
  EXPECT_EQ(WriteEpsFile(f, job), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"File Error: File does not exist"});
  // The job had to clear this flag on its way out, or later painting would still be taken for
  // output.
  EXPECT_FALSE(Frame().outputActive);
}

// ---- Ghostscript ----

TEST_F(PostScriptTest, GhostscriptReadsTheFiles) {
  if (!HaveGhostscript()) GTEST_SKIP() << "gs is not installed";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("volmar-ps-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  MakeTurnedCube();
  Drawing().frameSetting = -3;
  PreviewPixels preview;
  // The cases cover fills, lines and points as well as both file kinds, so that most drawing
  // operators of the prolog are run by a real interpreter.
  struct Case {
    const char* name;
    int drawMode;
    bool eps, withTiff;
  } cases[] = {{"solid.ps", kSolidShading, false, false}, {"lines.ps", kLinesOnly, false, false},
               {"points.eps", kPointsOnly, true, false},  {"solid.eps", kSolidShading, true, false},
               {"tiff.eps", kSolidShading, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing().drawMode = c.drawMode;
    job.withTiff = c.withTiff;
    job.preview = &preview;
    MemoryStream f;
    ASSERT_EQ(c.eps ? WriteEpsFile(f, job) : WritePostScriptFile(f, job), 1);
    const std::filesystem::path path = dir / c.name;
    SaveStream(f, path);
    // The nullpage device draws nothing but still runs the whole program, so a PostScript error
    // shows in the exit status. The quotes keep a path with blanks in one piece.
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + path.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volmar
