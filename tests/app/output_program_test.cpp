// The output commands in the running program on the headless host: each dialog's fields,
// buttons and messages, each file job's file read back by the program that reads it, and
// printing to a PDF file with its abort dialog.
#include <gtest/gtest.h>

#include "program_fixture.h"

#include <QImage>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/file_dialogs.h"
#include "kernel/bytes.h"
#include "platform/clipboard.h"
#include "output/output_settings.h"
#include "platform/printer.h"
#include "platform/qt/qt_printer.h"
#include "resources/output_dialogs.h"
#include "shell/windows.h"

namespace volmar {
namespace {

// Per process, so that test runs side by side keep to their own files.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "volmar-output-" + std::to_string(::getpid()) + "-" + name;
}

// A file that cannot be opened gives an empty vector, so callers must check the size before
// reading at fixed offsets.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Zero means success; for commands joined with &&, it means that every one of them succeeded.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Searches from the newest entry back, so a dialog shown several times gives its last showing, and
// one never shown gives null. The pointer leads into the log itself: fetch it again after another
// dialog has been shown.
const ShownDialog* LastShown(std::string_view name) {
  const std::vector<ShownDialog>& log = ShownDialogs();
  for (auto it = log.rbegin(); it != log.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// Gives every test a scene with one cube and output settings at their defaults. Scripts for
// dialogs have to be queued before Choose, because the command runs its dialogs from them.
class OutputProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ResetOutputSettings();
    Choose(kCmdCube);
  }
  void TearDown() override {
    // The printer host outlives the test object, so it is emptied here; otherwise a printer set by
    // one test would still be there for the next.
    SetPrinterHost(PrinterHost{});
    ProgramTest::TearDown();
  }
  // Answers the save dialog with the path.
  static void SaveAs(const std::string& path) {
    // With any older file gone, whatever is found at the path afterwards was written by the job
    // under test.
    std::remove(path.c_str());
    QueueDialogScript("DLGFNSAVEAS", {TypeAction(kFileDialogName, path), ClickAction(kFileDialogOk)});
  }
};

// ---- Dialog 7's fields ----

TEST_F(OutputProgramTest, PostScriptDialogFieldsAreReadClampedAndConverted) {
  // The actions are played in order, then each control listed in shown must hold exactly the given
  // text.
  struct Case {
    const char* what;
    std::vector<DialogAction> actions;
    std::vector<std::pair<int, std::string>> shown;
  };
  // A quarter inch is 0.25 x 25.4 = 6.35 mm, or 0.25 x 6 = 1.50 picas. Each change of unit cuts
  // the value to two decimals: 10.00 mm is 0.3937 inch, kept as 0.39, which is 9.906 mm and shows
  // as 9.90. With the aspect held at 1.00 to 2.00, a height of 4.00 brings the width to 2.00.
  const Case cases[] = {
      {"opening", {}, {{kPostScriptCopies, "1"}, {kPostScriptFromTop, "0.25"}, {kPostScriptContrast, "50"},
                       {kPostScriptShadeRange, "1000"}}},
      {"clamped", {TypeAction(kPostScriptCopies, "150"), TypeAction(kPostScriptContrast, "120"),
                   TypeAction(kPostScriptShadeRange, "5000"), TypeAction(kPostScriptFromLeft, "abc"),
                   ClickAction(kPostScriptUpdate)},
       {{kPostScriptCopies, "99"}, {kPostScriptContrast, "100"}, {kPostScriptShadeRange, "1000"},
        {kPostScriptFromLeft, "0.00"}}},
      {"empty copies", {TypeAction(kPostScriptCopies, ""), ClickAction(kPostScriptUpdate)}, {{kPostScriptCopies, "1"}}},
      {"millimetres", {ClickAction(kPostScriptMillimeters)}, {{kPostScriptFromTop, "6.35"}}},
      {"picas", {ClickAction(kPostScriptPicas)}, {{kPostScriptFromTop, "1.50"}}},
      {"millimetres and back, truncated",
       {ClickAction(kPostScriptMillimeters), TypeAction(kPostScriptFromTop, "10.00"), ClickAction(kPostScriptUpdate),
        ClickAction(kPostScriptInches), ClickAction(kPostScriptMillimeters)},
       {{kPostScriptFromTop, "9.90"}}},
      {"hold aspect", {ClickAction(kPostScriptHoldAspect), TypeAction(kPostScriptWidth, "1.00"),
                       TypeAction(kPostScriptHeight, "2.00"), ClickAction(kPostScriptUpdate),
                       TypeAction(kPostScriptHeight, "4.00"), ClickAction(kPostScriptUpdate)},
       {{kPostScriptWidth, "2.00"}, {kPostScriptHeight, "4.00"}}},
  };
  for (const Case& c : cases) {
    // Units and sizes belong to the shared output settings, so each case starts again from the
    // defaults its expected texts assume.
    ResetOutputSettings();
    std::vector<DialogAction> actions = c.actions;
    // Every case ends in Cancel, so the dialog closes without starting an output job, and the
    // texts are then read from the log.
    actions.push_back(ClickAction(kPostScriptCancel));
    QueueDialogScript("PRINTPOST", actions);
    Choose(kCmdPrintPostScript);
    const ShownDialog* d = LastShown("PRINTPOST");
    ASSERT_NE(d, nullptr) << c.what;
    EXPECT_TRUE(d->problems.empty()) << c.what << ": " << (d->problems.empty() ? "" : d->problems[0]);
    for (const auto& [id, text] : c.shown) EXPECT_EQ(d->Text(id), text) << c.what << ", control " << id;
  }
}

TEST_F(OutputProgramTest, PostScriptDialogChoicesAndTheDefaultSizePerOrientation) {
  QueueDialogScript("PRINTPOST", {ClickAction(kPostScriptIllustrator), ClickAction(kPostScriptLandscape),
                                  ClickAction(kPostScriptCancel)});
  Choose(kCmdPrintPostScript);
  const ShownDialog* d = LastShown("PRINTPOST");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Control(kPostScriptSaveEps)->checked) << "Illustrator selects Save EPS";
  EXPECT_FALSE(d->Control(kPostScriptPrint)->checked);
  // Only the order of the two sizes is checked, so neither the unit nor the rounding matters.
  const double w = std::stod(d->Text(kPostScriptWidth)), h = std::stod(d->Text(kPostScriptHeight));
  EXPECT_GT(h, w) << "the 800 x 536 scene area turned for landscape is taller than wide";
  // Print clears both check boxes again.
  QueueDialogScript("PRINTPOST", {ClickAction(kPostScriptPrint), ClickAction(kPostScriptCancel)});
  Choose(kCmdPrintPostScript);
  // The second showing is a new log entry, so the old pointer would not show what Print changed.
  d = LastShown("PRINTPOST");
  EXPECT_FALSE(d->Control(kPostScriptIllustrator)->checked);
  EXPECT_FALSE(d->Control(kPostScriptWithTiff)->checked);
}

// ---- Every file job, read back ----

TEST_F(OutputProgramTest, EveryFileJobWritesAFileItsReaderAccepts) {
  struct Job {
    const char* name;
    int command;
    const char* dialog;  // the output dialog before the save dialog, if any
    std::vector<DialogAction> actions;
    const char* file;
    std::string check;  // a reader run on the file (%s), or empty for our own check
  };
  // The nullpage device interprets the whole file but draws nothing, so the exit status tells
  // whether the PostScript ran without error. NOPAUSE and BATCH keep Ghostscript from waiting for
  // a key or staying at its prompt.
  const std::string gs = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage ";
  // For the files with a TIFF preview, epstool checks the file and takes the preview out beside
  // it, and tiffinfo then reads that preview. The screen choices are reached by offset from
  // kPatternsHercules: 1 for the CGA job, 2 for the EGA job.
  const Job jobs[] = {
      {"PostScript", kCmdPrintPostScript, "PRINTPOST", {ClickAction(kPostScriptSavePs)}, "a.ps", gs + "%s"},
      {"EPS", kCmdPrintPostScript, "PRINTPOST", {ClickAction(kPostScriptSaveEps)}, "b.eps", gs + "-dEPSCrop %s"},
      {"EPS with TIFF", kCmdPrintPostScript, "PRINTPOST", {ClickAction(kPostScriptWithTiff)}, "c.eps",
       "epstool --test-eps %s && epstool --extract-preview %s %s.tif && tiffinfo %s.tif"},
      {"Illustrator", kCmdPrintPostScript, "PRINTPOST", {ClickAction(kPostScriptIllustrator)}, "d.eps",
       gs + "-dEPSCrop %s"},
      {"Illustrator with TIFF", kCmdPrintPostScript, "PRINTPOST",
       {ClickAction(kPostScriptIllustrator), ClickAction(kPostScriptWithTiff)}, "e.eps",
       "epstool --test-eps %s && epstool --extract-preview %s %s.tif && tiffinfo %s.tif"},
      {"PCX EGA with palette", kCmdPrintPatterns, "PRINTPAT",
       {ClickAction(kPatternsDraft), ClickAction(kPatternsHercules + 2), ClickAction(kPatternsPalette)}, "f.pcx",
       "pcxtoppm %s"},
      {"PCX Windows, Final", kCmdPrintPatterns, "PRINTPAT", {ClickAction(kPatternsWindows)}, "g.pcx", "pcxtoppm %s"},
      {"PCX CGA, Super", kCmdPrintPatterns, "PRINTPAT", {ClickAction(kPatternsSuper), ClickAction(kPatternsHercules + 1)},
       "h.pcx", "pcxtoppm %s"},
      {"MSP", kCmdPrintPatterns, "PRINTPAT", {ClickAction(kPatternsDraft), ClickAction(kPatternsMsp)}, "i.msp", ""},
      {"Metafile", kCmdSavePict, "SAVEAPICT", {}, "j.wmf", "wmf2svg -o %s.svg %s"},
      {"PIC", kCmdSavePict, "SAVEAPICT", {ClickAction(kPictPic)}, "k.pic", ""},
      {"TIFF", kCmdSaveTiff, nullptr, {}, "l.tif", "tiffinfo %s"},
  };
  for (const Job& job : jobs) {
    ResetOutputSettings();
    const std::string path = TempPath(job.file);
    if (job.dialog) {
      std::vector<DialogAction> actions = job.actions;
      // Control 1 accepts each of the output dialogs, after which the command goes on to the save
      // dialog.
      actions.push_back(ClickAction(1));
      QueueDialogScript(job.dialog, actions);
    }
    SaveAs(path);
    ResetMessageBoxes();
    Choose(job.command);
    // The streamed text is evaluated only when the expectation fails, and then there is at least
    // one box, so index 0 is valid.
    EXPECT_TRUE(ShownMessageBoxes().empty()) << job.name << ": " << ShownMessageBoxes()[0].text;
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    // This also guards the fixed offsets read below, the highest of which is byte 25 in the MSP
    // branch.
    ASSERT_GT(bytes.size(), 64u) << job.name << ": the file was written";
    if (!job.check.empty()) {
      std::string command = job.check;
      // Each pass searches from the start again, so the loop ends only because the path itself
      // holds no "%s". "%s.tif" becomes the path with .tif added.
      for (std::size_t at; (at = command.find("%s")) != std::string::npos;) command.replace(at, 2, path);
      EXPECT_EQ(Shell(command), 0) << job.name << ": " << command;
    } else if (std::string(job.file).ends_with(".msp")) {
      const int w = GetLE16(&bytes[4]), h = GetLE16(&bytes[6]);
      std::uint16_t sum = 0;
      // The checksum is the exclusive or of the header's first twelve 16-bit words, bytes 0 to 23;
      // the word at byte 24 stores it.
      for (int i = 0; i < 24; i += 2) sum = static_cast<std::uint16_t>(sum ^ GetLEU16(&bytes[i]));
      EXPECT_EQ(GetLEU16(&bytes[24]), sum) << "MSP checksum";
      // The rows are uncompressed, one bit a pixel, after a 32-byte header: 640 x 200 would give
      // 32 + 80 x 200 = 16032 bytes.
      EXPECT_EQ(bytes.size(), 32u + static_cast<std::size_t>(w / 8) * h) << "MSP header and rows";
    } else {
      // Walks the PIC records by their lengths. A record normally starts with a length byte and a
      // type byte; polygons counts those of type 7, and type 254 ends the file.
      std::size_t at = 0, polygons = 0;
      bool points = false, ended = false;
      while (at + 2 <= bytes.size() && !ended) {
        std::size_t length = bytes[at], head = 2;
        // Right after a type 7 record, a length byte of 255 means that the real length follows in
        // four bytes. The head is then 1 + 4 + 1 = 6 bytes, with the type still its last byte.
        if (points && length == 255) {
          length = GetLEU32(&bytes[at + 1]);
          head = 6;
        }
        const std::uint8_t type = bytes[at + head - 1];
        ended = type == 254;
        polygons += type == 7;
        // Set anew for each record, so the long form is accepted only directly after a type 7
        // record.
        points = type == 7;
        at += head + length;
      }
      // A wrong length anywhere leads the walk astray, and bytes left after the end record or a
      // length running past the file leave at different from the size.
      EXPECT_TRUE(ended && at == bytes.size()) << "PIC records up to the end record";
      EXPECT_GT(polygons, 0u);
    }
    std::remove(path.c_str());
  }
  EXPECT_EQ(Views().currentView, kViewCamera);
  EXPECT_TRUE(IsWindowVisible(ShellWindows().viewWin)) << "Final and Super give the view window back";
}

TEST_F(OutputProgramTest, SavePictRefusesPointsOnly) {
  Choose(kCmdPointsOnly);
  QueueDialogScript("SAVEAPICT", {ClickAction(kPictOk)});
  ResetMessageBoxes();
  Choose(kCmdSavePict);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Cannot save a PICT of Points");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "");
  // The refusal has to come before the save dialog, so the user never names a file that will not
  // be written.
  EXPECT_EQ(LastShown("DLGFNSAVEAS"), nullptr) << "no file is asked for";
}

TEST_F(OutputProgramTest, CopyPutsTheMetafileBesideTheBitmap) {
  Choose(kCmdCopy);
  const ClipboardPicture& p = LastClipboardPicture();
  EXPECT_TRUE(p.HasBitmap());
  // A placeable metafile opens with a 22-byte header, so anything longer has content after it.
  ASSERT_GT(p.metafile.size(), 22u);
  EXPECT_EQ(GetLEU32(p.metafile.data()), 0x9AC6CDD7u) << "a placeable metafile";
  // wmf2svg reads from a file, so the clipboard's bytes are written out first.
  const std::string path = TempPath("clip.wmf");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(p.metafile.data()),
                                              static_cast<std::streamsize>(p.metafile.size()));
  EXPECT_EQ(Shell("wmf2svg -o " + path + ".svg " + path), 0) << "libwmf reads it";
  std::remove(path.c_str());
  std::remove((path + ".svg").c_str());
  EXPECT_EQ(Status(), "Clipboard Set");
}

// ---- Printing ----

// A printer job that counts its bands, around the PDF printer.
struct CountingJob final : PrintJob {
  std::unique_ptr<PrintJob> inner;
  // Static, because the job is owned and destroyed by the code that prints, while the test reads
  // the count afterwards.
  static inline int bands = 0;
  DeviceCaps Caps() const override { return inner->Caps(); }
  int StartDocument(std::string_view name, int copies) override { return inner->StartDocument(name, copies); }
  int NextBand(Rect& band, Surface*& surface) override {
    const int r = inner->NextBand(band, surface);
    // The rectangle is filled in by the inner call, so it can be judged only after it. An empty
    // one carries no part of the page and is not counted.
    if (band.bottom > band.top) ++bands;
    return r;
  }
  int EndDocument() override { return inner->EndDocument(); }
  void AbortDocument() override { inner->AbortDocument(); }
};

// Prints through the real PDF printer, wrapped in a CountingJob, to a file private to this
// process. Tests can then look at both the finished page and the number of bands it took.
class PrintingTest : public OutputProgramTest {
 protected:
  void SetUp() override {
    OutputProgramTest::SetUp();
    std::remove(pdf.c_str());
    // Paper sizes are in hundredths of an inch: 850 by 1100 is 8.5 x 11 inches.
    ConfigurePdfPrinter(pdf, PaperSize{850, 1100});
    CountingJob::bands = 0;
    // The host is given a function, not a job, so each print command opens a fresh job with the
    // printer configured at that moment.
    SetPrinterHost(PrinterHost{[]() -> std::unique_ptr<PrintJob> {
                                 auto job = std::make_unique<CountingJob>();
                                 job->inner = OpenQtPrintJob(ConfiguredPrinter());
                                 return job;
                               },
                               nullptr, PaperSize{850, 1100}});
  }
  // The PDF's page rasterised at 30 dots per inch, or an empty image.
  QImage Page() {
    const std::string png = TempPath("page.png");
    // If there is no PDF or Ghostscript cannot read it, the result is a null image, which the
    // callers test for before measuring anything.
    if (Shell("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r30 -sOutputFile=" + png + " " + pdf) != 0) return {};
    QImage image(QString::fromStdString(png));
    std::remove(png.c_str());
    return image;
  }
  std::string pdf = TempPath("print.pdf");
};

TEST_F(PrintingTest, PrintScenePutsThePictureOnThePageWhereTheLayoutSaysAndAbortLeavesNothing) {
  QueueDialogScript("PRINTPAT", {ClickAction(kPatternsOk)});  // Final, Print scene
  // An empty script leaves the abort dialog alone, so the job runs to its end.
  QueueDialogScript("DLGFNABORT", {});
  Choose(kCmdPrintPatterns);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  const ShownDialog* abort = LastShown("DLGFNABORT");
  ASSERT_NE(abort, nullptr) << "the abort dialog was up";
  EXPECT_EQ(abort->Text(kAbortJobName), "untitled");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const QImage page = Page();
  ASSERT_FALSE(page.isNull()) << "Ghostscript reads the PDF";
  EXPECT_EQ(page.width(), 255);  // 8.5 x 11 inches at 30 dots per inch
  // The cube lies within the picture area: a quarter inch in, the scene area's proportions.
  int minX = page.width(), maxX = -1, minY = page.height(), maxY = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 250) {
        // The box starts inside out, with maxX at -1, so a blank page leaves it negative and the
        // assertion below catches it.
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0) << "the cube is printed";
  // A quarter inch at 30 dots per inch is 7.5 dots, taken as 7 to allow for a pixel shared with
  // the margin.
  EXPECT_GE(minX, 7);
  EXPECT_LE(maxX, 255 - 7);
  EXPECT_GE(minY, 7);
  const int area = (maxX - minX) * (maxY - minY);
  EXPECT_GT(area, 20 * 20) << "a picture, not a speck";
  // The complete run's count is the measure for the cancelled run below.
  const int fullBands = CountingJob::bands;
  EXPECT_GT(fullBands, 2) << "the page went in bands";

  // Cancel after two bands: the job stops there and leaves no file.
  std::remove(pdf.c_str());
  CountingJob::bands = 0;
  QueueDialogScript("PRINTPAT", {ClickAction(kPatternsOk)});
  // The waits let the job get under way before Cancel is clicked. The exact number of bands
  // printed by then is not fixed: at least one, and fewer than the full run.
  QueueDialogScript("DLGFNABORT", {WaitAction(), WaitAction(), WaitAction(), ClickAction(kAbortCancel)});
  Choose(kCmdPrintPatterns);
  EXPECT_GE(CountingJob::bands, 1);
  EXPECT_LT(CountingJob::bands, fullBands) << "no band after Cancel";
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part")) << "nothing half-written is left";
  EXPECT_TRUE(ShownMessageBoxes().empty()) << "an abort by the user says nothing";
  // A frame left disabled after the abort dialog would keep the user out of the program.
  EXPECT_TRUE(IsWindowEnabled(ShellWindows().frame));
}

TEST_F(PrintingTest, SizeModesPlaceThePictureOnThePage) {
  // At 30 dots per inch: Final fills the width from the printable area's corner (a quarter
  // inch in), a quarter inch short of its right edge; Super turns the page and puts its
  // picture against the right edge; Draft frames the scene area's own size in black from
  // the corner.
  struct Case {
    const char* name;
    int mode;
    int minCentreX, maxCentreX;
    bool framed;
  };
  // The page is 255 dots wide, its middle at 127.5. Final's picture runs from about 7.5 to 240,
  // centre near 124, so 118 to 128 holds it; Super's must lie right of the middle. Draft accepts
  // any centre, as its frame is the real test.
  const Case cases[] = {{"Final", kPatternsFinal, 118, 128, false},
                        {"Super", kPatternsSuper, 129, 160, false},
                        {"Draft", kPatternsDraft, 0, 255, true}};
  for (const Case& c : cases) {
    // Otherwise a case that printed nothing would be measured on the page of the case before.
    std::remove(pdf.c_str());
    QueueDialogScript("PRINTPAT", {ClickAction(c.mode), ClickAction(kPatternsOk)});
    QueueDialogScript("DLGFNABORT", {});
    Choose(kCmdPrintPatterns);
    const QImage page = Page();
    ASSERT_FALSE(page.isNull()) << c.name;
    double sx = 0, n = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 200) sx += x, ++n;
    // An empty page would make the mean below a division by zero.
    ASSERT_GT(n, 0) << c.name;
    EXPECT_GE(sx / n, c.minCentreX) << c.name;
    EXPECT_LE(sx / n, c.maxCentreX) << c.name;
    // Draft's outline: the top edge of the scene area's 211 mm, a quarter inch down.
    int dark = 0;
    // The outline lies 7.5 dots down and may be rasterised into row 7 or row 8, so a column counts
    // if either is dark. The 200 columns looked at lie well within the outline's width.
    for (int x = 10; x < 10 + 200; ++x) dark += qGray(page.pixel(x, 8)) < 128 || qGray(page.pixel(x, 7)) < 128;
    // Tested both ways: more than 150 dark columns of the 200 are needed for Draft, and Final and
    // Super must stay at or below that.
    EXPECT_EQ(dark > 150, c.framed) << c.name << ": " << dark;
  }
  EXPECT_EQ(Views().currentView, kViewCamera);
  EXPECT_FALSE(Output().landscape) << "Super turns the page for its job only";
}

TEST_F(PrintingTest, WithoutAPrinterTheMessageSaysWhatToDo) {
  // Replaces the PDF printer that SetUp installed with a host that can open no job.
  SetPrinterHost(PrinterHost{});
  QueueDialogScript("PRINTPOST", {ClickAction(kPostScriptOk)});  // Print
  ResetMessageBoxes();
  Choose(kCmdPrintPostScript);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "No printer is installed: print to a PDF file, or add a printer to the system.");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "untitled");
  // The refusal must leave the frame usable too, just as a finished or cancelled job does.
  EXPECT_TRUE(IsWindowEnabled(ShellWindows().frame));
}

}  // namespace
}  // namespace volmar
