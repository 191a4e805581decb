// The Illustrator writer: the header, procset and setup byte for byte, the colours, the
// polygons against what the painter paints, the settings put back after every job, and the
// file read by Ghostscript where the machine has it.
#include "output/illustrator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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

// Puts a CR before each LF so that expected text can be written with plain newlines. Text that
// already holds CR LF must be joined on outside the call, as it would get a second CR.
std::string Crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The text after the DOS EPS header.
std::string Body(const MemoryStream& f) {
  const std::vector<std::uint8_t>& b = f.Bytes();
  // A file shorter than the DOS header gives an empty string, because the iterator range would
  // otherwise start past the end of the bytes.
  return b.size() < kDosEpsHeaderBytes ? std::string() : std::string(b.begin() + kDosEpsHeaderBytes, b.end());
}

// Joins the procset pieces the way they must appear in the file: a piece flagged as running on
// gets no CR LF, so the next piece continues the same line.
std::string ProcSetText() {
  std::string all;
  for (int i = 0; i < IllustratorProcSetPieces(); ++i) {
    all += IllustratorProcSetPiece(i);
    if (!IllustratorPieceRunsOn(i)) all += "\r\n";
  }
  return all;
}

class IllustratorTest : public OutputTest {
 protected:
  // A fixed page, title and date make the output repeatable, which the byte-for-byte comparison
  // depends on.
  void SetUp() override {
    OutputTest::SetUp();
    job.page = SquarePage();
    job.title = "CUBE.EPS";
    job.creationDate = "Tue Jan 01 00:00:00 1970";
  }

  // The lines the painter's polygons and points became, between the set-up and the trailer.
  static std::string Picture(const std::string& t, const std::string& setUpEnd) {
    // The search starts at the %%Note line, so an equal pen string further up cannot match. If
    // either text is absent the result is a marker that no expected picture equals.
    std::size_t from = t.find(setUpEnd, t.find("%%Note:\r\n"));
    if (from == std::string::npos) return "<no set-up>";
    from += setUpEnd.size();
    return t.substr(from, t.find(" U\r\n%%Trailer", from) - from);
  }

  PostScriptJob job;
};

TEST_F(IllustratorTest, NumbersAndColours) {
  // The input is a whole number of hundredths. The small and negative values check the padding and
  // the sign: 5 needs a zero on both sides of the point, and -1205 must split into -12 and 05.
  EXPECT_EQ(FormatHundredths(12340), "123.40");
  EXPECT_EQ(FormatHundredths(7000), "70.00");
  EXPECT_EQ(FormatHundredths(5), "0.05");
  EXPECT_EQ(FormatHundredths(-1205), "-12.05");
  // Black is what the largest component lacks of 255, and each ink is the largest component less
  // its own, also over 255. For (127, 64, 0) black is 128/255 = 0.502, magenta 63/255 = 0.247 and
  // yellow 127/255 = 0.498.
  struct Case {
    Colour colour;
    const char* cmyk;
  } cases[] = {
      {kBlack, "0.000 0.000 0.000 1.000 "},      {kWhite, "0.000 0.000 0.000 0.000 "},
      {Rgb(255, 0, 0), "0.000 1.000 1.000 0.000 "}, {Rgb(128, 128, 128), "0.000 0.000 0.000 0.498 "},
      {Rgb(0, 128, 255), "1.000 0.498 0.000 0.000 "}, {Rgb(127, 64, 0), "0.000 0.247 0.498 0.502 "},
  };
  for (const Case& c : cases) EXPECT_EQ(IllustratorCmyk(c.colour), c.cmyk) << std::hex << c.colour;
}

TEST_F(IllustratorTest, EmptySceneFileIsExact) {
  MemoryStream f;
  ASSERT_EQ(WriteIllustratorFile(f, job), 1);
  // The position is honoured: 635 hundredths of a mm are 180 units; the 100 mm square is
  // 2837 x 2842 units.
  const PageLayout l = LayoutPage(job.page, kIllustratorPageModel);
  ASSERT_EQ(l.imageArea, (Rect{180, 180, 3017, 3022}));
  // The bounding box is the image area in whole units, measured from the bottom of a page 7560
  // tenths high, with fractions cut off: 3017 gives 301, and 7560 - 3022 = 4538 gives 453.
  const std::string head =
      "%!PS-Adobe-2.0 EPSF-1.2 \r\n"
      "%%Creator: Adobe Illustrator(TM) 1.1\r\n"
      "%%For: Kesta Version 1.2\r\n"
      "%%Title: CUBE.EPS\r\n"
      "%%CreationDate: Tue Jan 01 00:00:00 1970 \r\n"  // a blank before CR LF: the byte count of LF CR LF, read by DSC readers
      "%%BoundingBox:18 453 301 738\r\n"
      "%%TemplateBox:18 453 301 738\r\n"
      "%%EndComments\r\n";
  // A white background still sets its fill colour after %%Note, but no rectangle path follows it.
  // Compare the coloured background test, where the path stands between the two J lines.
  const std::string rest = Crlf(
      "%%BeginSetup\n"
      "Adobe_Illustrator_1.1 begin\n"
      " n\n"
      "%%EndSetup\n"
      " u\n"
      "0  i\n"
      "[]0  d\n"
      "%%Note:\n"
      "0.000 0.000 0.000 0.000  k\n"
      "0  J\n"
      "1  M\n"
      "0  w\n"
      "1  J\n"
      "1  j\n"
      "0.000  w\n"
      "0.000 0.000 0.000 1.000  K\n"
      " U\n"
      "%%Trailer\n"
      " _E\n"
      "end\n");
  EXPECT_EQ(Body(f), head + ProcSetText() + rest);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(IllustratorTest, ProcSetIsFramedAsAProcSet) {
  const std::string p = ProcSetText();
  EXPECT_EQ(p.substr(0, 43), "%%BeginProcSet:Adobe_Illustrator_1.1 0 0 \r\n");
  EXPECT_EQ(p.substr(p.size() - 28), "%%EndProcSet \r\n%%EndProlog\r\n");
  for (int i = 0; i < IllustratorProcSetPieces(); ++i) {
    // The limit applies to the piece alone, without the CR LF that ProcSetText adds.
    EXPECT_LE(std::string(IllustratorProcSetPiece(i)).size(), 63u) << i;
  }
}

TEST_F(IllustratorTest, HeaderAlwaysAndPreviewWhenAsked) {
  for (bool withTiff : {false, true}) {
    SCOPED_TRACE(withTiff);
    job.withTiff = withTiff;
    MemoryStream f;
    ASSERT_EQ(WriteIllustratorFile(f, job), 1);
    const std::vector<std::uint8_t>& b = f.Bytes();
    ASSERT_GT(b.size(), 30u);
    const std::uint8_t magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
    EXPECT_TRUE(std::equal(magic, magic + 4, b.begin()));
    // The header fields are little-endian: the PostScript start at byte 4 and its length at 8, the
    // TIFF start at 20 and its length at 24. The size check above keeps these reads inside the
    // buffer.
    const std::uint32_t psLength = GetLEU32(&b[8]), tiffStart = GetLEU32(&b[20]), tiffLength = GetLEU32(&b[24]);
    EXPECT_EQ(GetLEU32(&b[4]), 30u);
    if (withTiff) {
      // The preview follows the PostScript without a gap and runs to the end of the file.
      EXPECT_EQ(tiffStart, 30 + psLength);
      EXPECT_EQ(tiffStart + tiffLength, b.size());
    } else {
      EXPECT_EQ(30 + psLength, b.size());
      EXPECT_EQ(tiffStart, 0u);
    }
    // Cutting by the stored length keeps preview bytes out of the text, so the trailer check also
    // proves that the length is right.
    const std::string ps(b.begin() + 30, b.begin() + 30 + psLength);
    EXPECT_EQ(ps.substr(ps.size() - 25), " U\r\n%%Trailer\r\n _E\r\nend\r\n");
  }
}

TEST_F(IllustratorTest, ColouredBackgroundIsAFilledRectangle) {
  Drawing().backgroundColour = Rgb(255, 0, 0);
  MemoryStream f;
  ASSERT_EQ(WriteIllustratorFile(f, job), 1);
  // The rectangle is the image area in hundredths with y turned over, so its top edge 180 becomes
  // 738.00. The first corner is repeated to close the path before the fill, and no stroke is made.
  const std::string expected = Crlf(
      "%%Note:\n"
      "0.000 1.000 1.000 0.000  k\n"
      "0  J\n"
      "1  M\n"
      "0  w\n"
      "18.00 453.80  m\n"
      "301.70 453.80  L\n"
      "301.70 738.00  L\n"
      "18.00 738.00  L\n"
      "18.00 453.80  L\n"
      " f\n"
      "1  J\n");
  EXPECT_NE(Body(f).find(expected), std::string::npos);
}

// What the painter paints for the same page and settings, written as the expected lines.
std::string ExpectedPicture(const Rect& sceneRect, int shadeRange) {
  RecordingSurface s;
  FrameState& f = Frame();
  f.outputActive = f.quantisedPainting = f.printerJobRunning = true;  // the quantised painter paints too
  f.shadeRange = shadeRange;
  f.contrast = 50;
  PaintCameraView(s, sceneRect);
  // Clears the frame state set above, so that the writer called next does not inherit an active
  // output job.
  Frame() = FrameState{};
  const bool solid = Drawing().drawMode == kSolidShading;
  const std::int16_t frame = Drawing().frameSetting;
  auto at = [](Point p) {
    // Surface points are in tenths of a unit with y running down, while the file has hundredths
    // with y running up. Hence the factor of 10 and the subtraction from the page height.
    return FormatHundredths(p.x * 10) + " " + FormatHundredths((kIllustratorPageHeight - p.y) * 10) + " ";
  };
  std::string out;
  for (const DrawCall& c : s.Calls()) {
    const std::vector<Point>& p = c.points;
    if (c.kind == CallKind::Polygon && solid) {
      const std::string cmyk = IllustratorCmyk(c.brush.colour);
      out += cmyk + " k\r\n";
      // A negative frame setting strokes the outline in the face's own colour, so the stroke
      // colour has to be written again for each polygon.
      if (frame < 0) out += cmyk + " K\r\n";
      // The path starts at the last corner and then draws to all of them, which closes it: A, B, C
      // is written as move to C, then lines to A, B and C.
      out += at(p.back()) + " m\r\n";
      for (const Point& q : p) out += at(q) + " l\r\n";
      // Any frame, negative ones included, fills and strokes the path with b; without a frame f
      // only fills it.
      out += frame != 0 ? " b\r\n" : " f\r\n";
    } else if (c.kind == CallKind::Polyline && !solid) {  // the closed outline: its first point again at the end
      out += at(p[0]) + " m\r\n";
      for (const Point& q : p) out += at(q) + " l\r\n";
      out += " s\r\n";
    } else if (c.kind == CallKind::SetPixel) {
      // A point becomes a diagonal stroke one unit long, in whole units. The pixel (1234, 2345) is
      // cut to 123 and 234, giving a line from 123 522 to 124 523.
      const std::int32_t x = p[0].x / 10, y = p[0].y / 10;
      out += std::to_string(x) + " " + std::to_string(756 - y) + "  m\r\n";
      out += std::to_string(x + 1) + " " + std::to_string(757 - y) + "  l\r\n F\r\n";
    }
  }
  return out;
}

TEST_F(IllustratorTest, CubePolygonsAsPathLines) {
  // The painter is given frameOnPage while the writer is given frame, because the writer converts
  // the setting to page dots itself. One dot is 0.24 units wide, so 9 dots are written as 2.160.
  struct Case {
    int drawMode;
    std::int16_t frame, frameOnPage;
    const char* pen;  // the outline pen's width and colour as written
  } cases[] = {
      {kSolidShading, 0, 0, "0.000  w\r\n0.000 0.000 0.000 1.000  K\r\n"},
      {kSolidShading, 3, 9, "2.160  w\r\n0.000 0.000 0.000 1.000  K\r\n"},  // a medium frame: 9 dots
      {kSolidShading, -1, -1, "-0.240  w\r\n0.000 0.000 0.000 1.000  K\r\n"},
      {kLinesOnly, 0, 0, "0.240  w\r\n0.000 0.000 0.000 1.000  K\r\n"},
      {kPointsOnly, 0, 0, "0.240  w\r\n0.000 0.000 0.000 1.000  K\r\n0.000 0.000 0.000 1.000  k\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawMode << " frame " << c.frame);
    ResetDrawing();
    // Each case gets a new store, otherwise the cubes of earlier cases would be painted as well.
    DestroyStore();
    ASSERT_EQ(CreateStore(), 0);
    MakeTurnedCube();
    const PageLayout layout = LayoutPage(job.page, kIllustratorPageModel);
    Drawing().drawMode = c.drawMode;
    Drawing().frameSetting = c.frameOnPage;
    const std::string expected = ExpectedPicture(layout.sceneRect, job.shadeRange);
    ASSERT_FALSE(expected.empty());
    // The expected picture has to be painted before this, since the painter reads the same setting
    // that the writer is now to convert.
    Drawing().frameSetting = c.frame;
    MemoryStream f;
    ASSERT_EQ(WriteIllustratorFile(f, job), 1);
    // The pen lines end the set-up, so they mark where the picture starts. Points also need a fill
    // colour there.
    EXPECT_EQ(Picture(Body(f), c.pen), expected);
    EXPECT_EQ(Drawing().frameSetting, c.frame);
  }
}

// ---- Settings and failures ----

TEST_F(IllustratorTest, EverySettingIsRestoredAlsoAfterAFailedWrite) {
  // Unusual values are set throughout, so that a job which put back defaults instead of the
  // caller's settings would show up.
  MakeTurnedCube();
  LoadLightPreset(kLightTwilight);
  Drawing().frameSetting = 5;
  Drawing().backgroundColour = Rgb(1, 2, 3);
  Frame().shadeRange = 9;
  Frame().contrast = 11;
  const Settings before = Capture();
  job.landscape = true;
  for (int shadeRange : {0, 1, 1000}) {
    job.shadeRange = shadeRange;
    // A complete write comes first because the last two failure positions are counted back from
    // the full size, which may change with the shade range.
    MemoryStream probe;
    ASSERT_EQ(WriteIllustratorFile(probe, job), 1);
    ExpectSame(Capture(), before);
    const long size = static_cast<long>(probe.Size());
    // The DOS header, the comments, the procset, among the polygons, in the trailer.
    for (long failAt : {0L, 40L, 700L, size - 600, size - 5}) {
      SCOPED_TRACE(testing::Message() << "shade range " << shadeRange << ", writes fail after " << failAt << " of "
                                      << size);
      // The messages are emptied for each attempt, so the check below proves that one failed write
      // reports exactly once.
      Shown().clear();
      MemoryStream f;
      f.failWritesAfter = failAt;
      EXPECT_EQ(WriteIllustratorFile(f, job), 0);
      ExpectSame(Capture(), before);
      EXPECT_EQ(Shown(), std::vector<std::string>{"File Error: Could not write file"});
    }
  }
}

TEST_F(IllustratorTest, AFailedSeekIsReported) {
  NoSeekStream f;
  EXPECT_EQ(WriteIllustratorFile(f, job), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"File Error: File does not exist"});
  // The early exit must also leave the output state off, or later painting would still be treated
  // as part of a job.
  EXPECT_FALSE(Frame().outputActive);
}

// ---- Ghostscript ----

// The procset defines every operator the picture uses, so the file prints on its own.
TEST_F(IllustratorTest, GhostscriptReadsTheFiles) {
  if (!HaveGhostscript()) GTEST_SKIP() << "gs is not installed";
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("volmar-ai-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  MakeTurnedCube();
  // A background other than white makes Ghostscript run the rectangle path too.
  Drawing().backgroundColour = Rgb(0, 0, 80);
  struct Case {
    const char* name;
    int drawMode;
    std::int16_t frame;
    bool withTiff;
  } cases[] = {{"solid.ai", kSolidShading, 0, false}, {"framed.ai", kSolidShading, -3, true},
               {"lines.ai", kLinesOnly, 3, false},    {"points.ai", kPointsOnly, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing().drawMode = c.drawMode;
    Drawing().frameSetting = c.frame;
    job.withTiff = c.withTiff;
    MemoryStream f;
    ASSERT_EQ(WriteIllustratorFile(f, job), 1);
    const std::filesystem::path path = dir / c.name;
    SaveStream(f, path);
    // The nullpage device interprets the whole file but produces no pages. Error output is merged
    // into the pipe so that the emptiness check below sees it.
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + path.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // The pipe is read to its end before closing, so Ghostscript cannot block on a full pipe. Both
    // a failing exit status and any printed text fail the case.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_EQ(output, "");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volmar
