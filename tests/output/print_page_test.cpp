// One printed page on a recording printer: its bands, clip, background and Draft outline,
// the shade range rules of the Dialog size, the abort procedure, and every setting put back.
#include "output/print_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "output/output_fixture.h"
#include "platform/recording_surface.h"
#include "support/render_fixture.h"

namespace volmar {
namespace {

// A printer of 1000 x 1300 pixels on 100 x 130 mm, in bands of 400 rows, each band drawn on
// a recording surface of its own.
class RecordingPrinter final : public PrintJob {
 public:
  DeviceCaps Caps() const override { return DeviceCaps{1000, 1300, 100, 130}; }
  int StartDocument(std::string_view, int) override { return kPrintOk; }
  // The page is asked for band by band: tops 0, 400, 800 and 1200, then 1600, which is past row
  // 1300 and gives the empty rectangle with a null surface that ends the page.
  int NextBand(Rect& band, Surface*& surface) override {
    if (failAt >= 0 && static_cast<int>(bands.size()) == failAt) return kPrintOutOfDisk;
    const int top = static_cast<int>(bands.size()) * 400;
    if (top >= 1300) {
      band = Rect{};
      surface = nullptr;
      return kPrintOk;
    }
    band = Rect{0, top, 1000, std::min(top + 400, 1300)};
    bands.push_back(std::make_unique<RecordingSurface>());
    bands.back()->SetCaps(Caps());
    surface = bands.back().get();
    return kPrintOk;
  }
  int EndDocument() override { return kPrintOk; }
  void AbortDocument() override {}

  // The surfaces stay here after printing for the tests to read. Each is its own allocation, so a
  // pointer already handed out stays valid when the vector grows.
  std::vector<std::unique_ptr<RecordingSurface>> bands;
  // Number of bands handed out before NextBand answers kPrintOutOfDisk: with 1 the first band
  // succeeds and the second request fails. A negative value turns this off.
  int failAt = -1;
};

class PrintPageTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeTurnedCube();
    request.sizeMode = SizeMode::kDialog;
    // Rows 100 to 700 meet the bands that start at 0 and 400, but not those that start at 800 and
    // 1200.
    request.layout.imageArea = Rect{100, 100, 900, 700};
    request.layout.sceneRect = Rect{100, 0, 900, 800};
    Views().cameraBaseRect = Views().cameraRect = Rect{0, 1200, 1200, 0};
  }
  static int Count(const RecordingSurface& s, CallKind kind) {
    int n = 0;
    for (const DrawCall& c : s.Calls()) n += c.kind == kind;
    return n;
  }
  RecordingPrinter printer;
  PrintPageRequest request;
};

TEST_F(PrintPageTest, BandsThatMeetTheImageAreaGetItsBackgroundAndTheScene) {
  Drawing().backgroundColour = Rgb(10, 20, 30);
  const Settings before = Capture();
  ASSERT_EQ(PrintBands(printer, request), kPrintOk);
  ASSERT_EQ(printer.bands.size(), 4u) << "1300 rows in bands of 400, and the empty band";
  for (int i = 0; i < 2; ++i) {
    const RecordingSurface& band = *printer.bands[static_cast<std::size_t>(i)];
    ASSERT_FALSE(band.Calls().empty()) << i;
    EXPECT_EQ(band.Calls()[0].kind, CallKind::Clip) << "clipped to the image area within the band";
    // Band 0 gives rows 100 to 400. Band 1 gives rows 400 to 700 of the page, which become 0 to
    // 300 once its top is taken off.
    Rect clip = Intersection(request.layout.imageArea, Rect{0, 400 * i, 1000, 400 * i + 400});
    clip.top -= 400 * i;  // in the band's own pixels
    clip.bottom -= 400 * i;
    EXPECT_EQ(band.Calls()[0].region.Bounds(), clip);
    EXPECT_EQ(band.Calls()[1].kind, CallKind::FillRect);
    EXPECT_EQ(band.Calls()[1].fill.colour, Rgb(10, 20, 30));
    EXPECT_GT(Count(band, CallKind::Polygon), 0) << "the cube in band " << i;
  }
  EXPECT_TRUE(printer.bands[3]->Calls().empty()) << "the band below the image area is skipped";
  ExpectSame(before, Capture());
}

TEST_F(PrintPageTest, ShadeRangeRulesAndTheDraftOutline) {
  struct Case {
    SizeMode mode;
    int shadeRange;
    bool filled;  // the background is painted (it is not white)
    Colour fill;
    bool outlined;
  };
  // In kDialog a range of 1 turns the background black and 2 leaves it out, while 1000 keeps the
  // drawing's colour. The kFinal row shows that range 1 has no such effect there, and kDraft
  // differs by its one rectangle.
  const Case cases[] = {
      {SizeMode::kDialog, 1, true, kBlack, false},   {SizeMode::kDialog, 2, false, 0, false},
      {SizeMode::kDialog, 1000, true, Rgb(9, 9, 9), false}, {SizeMode::kFinal, 1, true, Rgb(9, 9, 9), false},
      {SizeMode::kDraft, 1000, true, Rgb(9, 9, 9), true},
  };
  for (const Case& c : cases) {
    Drawing().backgroundColour = Rgb(9, 9, 9);
    const Settings before = Capture();
    // Each case needs a fresh printer: a used one already holds four bands and would report the
    // end of the page at once.
    RecordingPrinter p;
    request.sizeMode = c.mode;
    request.shadeRange = c.shadeRange;
    ASSERT_EQ(PrintBands(p, request), kPrintOk);
    const RecordingSurface& band = *p.bands[0];
    // The count is tested first, so the second call is looked at only when something was filled.
    EXPECT_EQ(Count(band, CallKind::FillRect) > 0 && band.Calls()[1].fill.colour == c.fill, c.filled)
        << static_cast<int>(c.mode) << "/" << c.shadeRange;
    EXPECT_EQ(Count(band, CallKind::Rectangle), c.outlined ? 1 : 0) << static_cast<int>(c.mode);
    ExpectSame(before, Capture());
  }
}

TEST_F(PrintPageTest, ShadeRangeZeroPrintsWithWireFrameLightsAndPutsThemBack) {
  const LightTable before = Lights();
  request.shadeRange = 0;
  LightTable during;
  static LightTable* seen = nullptr;
  seen = &during;
  // The lambda captures nothing and reaches the local table through the static pointer. Returning
  // false lets the page go on.
  request.aborted = [] {
    *seen = Lights();
    return false;
  };
  ASSERT_EQ(PrintBands(printer, request), kPrintOk);
  LoadLightPreset(kLightWireFrame);
  const LightTable wire = Lights();
  Lights() = before;
  EXPECT_TRUE(during == wire) << "the Wire Frame lights while the page prints";
  EXPECT_TRUE(Lights() == before);
}

TEST_F(PrintPageTest, TheAbortProcedureAndPrinterErrorsStopThePage) {
  static int polls = 0;
  // A static keeps its value when the test is repeated in one process, so the count starts again
  // here.
  polls = 0;
  request.aborted = [] { return ++polls >= 2; };
  EXPECT_EQ(PrintBands(printer, request), kPrintUserAbort);
  EXPECT_EQ(printer.bands.size(), 2u) << "nothing after the band that saw the abort";
  RecordingPrinter failing;
  failing.failAt = 1;
  // The old procedure has already counted to 2 and would abort this page at its first poll, hiding
  // the disk error.
  request.aborted = nullptr;
  EXPECT_EQ(PrintBands(failing, request), kPrintOutOfDisk);
}

}  // namespace
}  // namespace volmar
