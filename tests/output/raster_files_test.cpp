// The TIFF, PCX and MSP writers: their headers byte for byte, their pixels, and the files
// read back by the common image tools where the machine has them.
#include "output/raster_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "platform/qt/raster_surface.h"
#include "support/recording_services.h"

namespace volmar {
namespace {

// A picture held as a plain array of colours, white to start.
class TestPixels final : public PixelSource {
 public:
  TestPixels(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w * h), kWhite) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  // Reading outside the picture gives white, so a writer that goes past an edge gets blank paper
  // instead of a bad index.
  Colour PixelAt(int x, int y) const override {
    return x < 0 || y < 0 || x >= w_ || y >= h_ ? kWhite : pixels_[static_cast<std::size_t>(y * w_ + x)];
  }
  // x and y must lie inside the picture; only reads may go outside it.
  void Set(int x, int y, Colour c) { pixels_[static_cast<std::size_t>(y * w_ + x)] = c; }
  // x1 and y1 are not included: Fill(4, 4, 8, 6) sets columns 4 to 7 of rows 4 and 5.
  void Fill(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Set(x, y, c);
  }

 private:
  int w_, h_;
  std::vector<Colour> pixels_;
};

// The 16 x 9 test picture: a red band, a black block and a grey pixel on white.
TestPixels SmallPicture() {
  TestPixels p(16, 9);
  p.Fill(0, 0, 16, 2, Rgb(255, 0, 0));
  p.Fill(4, 4, 8, 6, kBlack);
  // The grey pixel lies in the ninth row. The TIFF tests expect a length of 8, so it never reaches
  // their strip, while the PCX header still counts nine rows.
  p.Set(15, 8, Rgb(128, 128, 128));
  return p;
}

struct MessageLog {
  // There is one list for the whole process, because Record is a static function with no object to
  // write to. SetUp empties it before each test.
  static std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
  }
  static int Record(std::string_view text, std::string_view caption, unsigned) {
    Shown().push_back(std::string(caption) + ": " + std::string(text));
    return 1;
  }
};

class RasterFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorded().messageBoxer = MessageLog::Record;
    MessageLog::Shown().clear();
  }
  // The recorder is taken out again so that it does not stay installed for tests of other
  // fixtures.
  void TearDown() override { Recorded().messageBoxer = nullptr; }
};

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return GetLEU16(&b[at]); }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) { return GetLEU32(&b[at]); }

// ---- TIFF ----

struct TiffEntry {
  // Tag and type take 2 bytes each in the file, count and value 4 each, which makes the 12-byte
  // step between directory entries.
  int tag, type;
  std::uint32_t count, value;
};

// The offsets follow from the layout: 8 bytes of header, 2 for the entry count, 20 entries of 12
// bytes up to 250, and 4 bytes for the next directory. So the texts start at 254, and a change in
// the number of entries moves everything behind them.
TEST_F(RasterFilesTest, TiffHeaderDirectoryAndTexts) {
  TestPixels p = SmallPicture();
  TiffOptions o;
  o.documentName = "Box";  // 3 characters: L1 = 4
  o.widthHundredthsInch = 50;
  o.heightHundredthsInch = 25;
  MemoryStream f;
  ASSERT_EQ(WriteTiffFile(f, p, o), 1);
  const auto& b = f.Bytes();
  const std::uint8_t start[10] = {'I', 'I', 42, 0, 8, 0, 0, 0, 20, 0};
  ASSERT_TRUE(std::equal(start, start + 10, b.begin()));
  // W = 16, R = 8; texts at 254, the maker 28 bytes from 258, rationals at 286 and 294.
  const TiffEntry expected[20] = {
      {255, 3, 1, 1},   {256, 3, 1, 16},   {257, 3, 1, 8},    {258, 3, 1, 4},   {259, 3, 1, 1},
      {262, 3, 1, 1},   {266, 3, 1, 1},    {269, 2, 4, 254},  {271, 2, 28, 258}, {273, 4, 1, 302},
      {274, 3, 1, 1},   {277, 3, 1, 1},    {278, 4, 1, 8},    {279, 4, 1, 64},  {280, 3, 1, 0},
      {281, 3, 1, 15},  {282, 5, 1, 286},  {283, 5, 1, 294},  {284, 3, 1, 1},   {296, 3, 1, 2},
  };
  for (int i = 0; i < 20; ++i) {
    std::size_t at = 10 + 12 * static_cast<std::size_t>(i);
    SCOPED_TRACE(expected[i].tag);
    EXPECT_EQ(U16(b, at), static_cast<std::uint32_t>(expected[i].tag));
    EXPECT_EQ(U16(b, at + 2), static_cast<std::uint32_t>(expected[i].type));
    EXPECT_EQ(U32(b, at + 4), expected[i].count);
    EXPECT_EQ(U32(b, at + 8), expected[i].value);
  }
  // A next-directory offset of 0 marks this directory as the last one.
  EXPECT_EQ(U32(b, 250), 0u);
  // The length 4 is given so that the closing zero is compared too; the bare literal would stop
  // before it.
  EXPECT_EQ(std::string(b.begin() + 254, b.begin() + 258), std::string("Box\0", 4));
  EXPECT_EQ(std::string(b.begin() + 258, b.begin() + 286), std::string("Tavrin Visual Systems, Inc.\0", 28));
  // Each resolution is a pair of numerator and denominator: 16 pixels on 50 hundredths of an inch
  // give 32 / 1, and 8 rows on 25 hundredths also give 32 / 1.
  EXPECT_EQ(U32(b, 286), 16u * 100 / 50);
  EXPECT_EQ(U32(b, 290), 1u);
  EXPECT_EQ(U32(b, 294), 8u * 100 / 25);
  EXPECT_EQ(U32(b, 298), 1u);
  // Two samples share a byte, so 16 x 8 pixels take 64 bytes. The strip runs from 302 to 366, and
  // four zero bytes end the file.
  ASSERT_EQ(b.size(), 302u + 64 + 4);
  EXPECT_EQ(U32(b, 366), 0u);
}

TEST_F(RasterFilesTest, TiffDocumentNameIsPaddedToEven) {
  // The stored length counts the closing zero and is then rounded up to even: "Abcd" needs 5 bytes
  // and gets 6, "Abcde" needs exactly 6.
  const std::pair<const char*, std::uint32_t> cases[] = {{"", 2}, {"Abc", 4}, {"Abcd", 6}, {"Abcde", 6}};
  for (auto [name, l1] : cases) {
    TiffOptions o;
    o.documentName = name;
    MemoryStream f;
    ASSERT_EQ(WriteTiffFile(f, SmallPicture(), o), 1);
    // Entries 7, 8 and 9 hold the name's length, the maker's offset and the strip's offset. For
    // "Abcd" they are 6, 260 and 304, as the strip follows both texts and 16 bytes of rationals.
    EXPECT_EQ(U32(f.Bytes(), 10 + 7 * 12 + 4), l1) << name;
    EXPECT_EQ(U32(f.Bytes(), 10 + 8 * 12 + 8), 254 + l1) << name;
    EXPECT_EQ(U32(f.Bytes(), 10 + 9 * 12 + 8), 270 + l1 + 28) << name;
  }
}

// The tone of every sample of the grey strip, row by row.
std::vector<int> TiffTones(const std::vector<std::uint8_t>& b) {
  // The strip's place and size come from the directory, entries 9 and 13, so this works for a
  // document name of any length.
  std::uint32_t at = U32(b, 10 + 9 * 12 + 8), n = U32(b, 10 + 13 * 12 + 8);
  std::vector<int> tones;
  for (std::uint32_t i = 0; i < n; ++i) {
    // The left pixel of each pair is in the high four bits.
    tones.push_back(b[at + i] >> 4);
    tones.push_back(b[at + i] & 15);
  }
  return tones;
}

TEST_F(RasterFilesTest, TiffPlainTonesPerPixel) {
  TestPixels p = SmallPicture();
  MemoryStream f;
  ASSERT_EQ(WriteTiffFile(f, p, TiffOptions{}), 1);
  std::vector<int> t = TiffTones(f.Bytes());
  ASSERT_EQ(t.size(), 16u * 8);
  EXPECT_EQ(t[0], 4);           // red: grey 77, a quarter 19
  // The index is row times width plus column, here row 4, column 4, the corner of the black block.
  EXPECT_EQ(t[4 * 16 + 4], 0);  // black
  EXPECT_EQ(t[3 * 16], 15);     // white
  // Black has grey value 1 rather than 0, and still ends up as tone 0 above.
  EXPECT_EQ(GreyValue(kBlack), 1);
  EXPECT_EQ(GreyValue(kWhite), 255);
}

TEST_F(RasterFilesTest, TiffBlurAndSharpenEdges) {
  // Column 0 black, the rest white: the 4 x 4 box at (0, 0) averages 12, its middle part is white.
  struct Case {
    // With blur 2 the box holds one black and one white column: (1 + 255) / 2 = 128, which is tone
    // 8 of 16. Sharpening by 1 leaves the average of 12 alone, by 8 it lets the white middle win
    // with 15. With blur 1 the box is the black pixel itself, so sharpening has nothing to change.
    int blur, sharpen, tone;
  } cases[] = {{4, 0, 12}, {4, 1, 12}, {4, 8, 15}, {2, 0, 8}, {1, 8, 0}};
  TestPixels p(16, 8);
  p.Fill(0, 0, 1, 8, kBlack);
  for (const Case& c : cases) {
    TiffOptions o;
    o.blurTones = c.blur;
    o.sharpenEdges = c.sharpen;
    MemoryStream f;
    ASSERT_EQ(WriteTiffFile(f, p, o), 1);
    EXPECT_EQ(TiffTones(f.Bytes())[0], c.tone) << c.blur << " " << c.sharpen;
  }
}

// The picture has 17 rows so that the cut to 16 shows, and its one dark pixel is in the row that
// is cut off. The upright preview must therefore be all white, while the turned one brings that
// pixel to the front.
TEST_F(RasterFilesTest, TiffPreviewIsOneBitAndTurnsInLandscape) {
  TestPixels p(16, 17);
  p.Set(0, 16, Rgb(254, 255, 255));  // not pure white: black
  TiffOptions o;
  MemoryStream portrait;
  ASSERT_EQ(WriteTiffPreview(portrait, p, o), 1);
  const auto& b = portrait.Bytes();
  EXPECT_EQ(U32(b, 10 + 3 * 12 + 8), 1u);
  // One bit per pixel: 16 x 16 pixels make 32 bytes.
  EXPECT_EQ(U32(b, 10 + 13 * 12 + 8), 16u * 16 / 8);
  EXPECT_EQ(U32(b, 10 + 15 * 12 + 8), 1u);
  std::uint32_t strip = U32(b, 10 + 9 * 12 + 8);
  for (std::uint32_t i = 0; i < 32; ++i) EXPECT_EQ(b[strip + i], 0xFF);  // the last row is not written

  o.landscape = true;
  MemoryStream turned;
  ASSERT_EQ(WriteTiffPreview(turned, p, o), 1);
  const auto& t = turned.Bytes();
  EXPECT_EQ(U32(t, 10 + 1 * 12 + 8), 16u);  // the height, cut to 16
  EXPECT_EQ(U32(t, 10 + 2 * 12 + 8), 15u);  // the width less one
  strip = U32(t, 10 + 9 * 12 + 8);
  // A row of the turned preview is a column of the picture, so the dark pixel at (0, 16) becomes
  // the first bit, and a cleared bit is black.
  EXPECT_EQ(t[strip], 0x7F);  // column 0 from the bottom pixel up
  // Two bytes make a row, so this is the start of the second one, column 1 of the picture, which
  // is white.
  EXPECT_EQ(t[strip + 2], 0xFF);
}

// The offsets inside the TIFF count from its own first byte, not from the start of the stream. The
// strip is expected at 300 although 30 bytes stand in front, so the check copies the bytes from 30
// on before it reads the directory.
TEST_F(RasterFilesTest, TiffPreviewWritesFromTheCurrentPosition) {
  MemoryStream f;
  const std::uint8_t eps[30] = {};
  ASSERT_TRUE(f.Write(eps, 30));
  ASSERT_EQ(WriteTiffPreview(f, SmallPicture(), TiffOptions{}), 1);
  EXPECT_EQ(f.Bytes()[30], 'I');
  EXPECT_EQ(U32(std::vector<std::uint8_t>(f.Bytes().begin() + 30, f.Bytes().end()), 10 + 9 * 12 + 8), 270u + 2 + 28);
}

TEST_F(RasterFilesTest, TiffPictureSizeFromScreenMillimetres) {
  DeviceCaps screen{1024, 768, 270, 203};
  // The millimetres are cut to whole numbers before they become hundredths of an inch, and the
  // order matters: 400 * 203 / 768 gives 105, then 105000 / 254 gives 413, while a single division
  // at the end would give 416.
  Point size = TiffPictureSize(screen, 600, 400);
  EXPECT_EQ(size.x, (600 * 270 / 1024) * 100 * 10 / 254);
  EXPECT_EQ(size.y, (400 * 203 / 768) * 100 * 10 / 254);
}

// ---- PCX ----

TEST_F(RasterFilesTest, PcxRunLengthEncoding) {
  struct Case {
    std::vector<std::uint8_t> row, encoded;
  };
  // A count has six bits, so a run ends at 63 and 100 equal bytes become runs of 63 and 37. A byte
  // from 0xC0 up would itself look like a count, so even a single one gets the prefix 0xC1, while
  // 0xBF can stand alone.
  std::vector<std::uint8_t> hundred(100, 0x55);
  const Case cases[] = {
      {hundred, {0xC0 + 63, 0x55, 0xC0 + 37, 0x55}},
      {{0x12}, {0x12}},
      {{0xC5}, {0xC1, 0xC5}},
      {{0xBF, 0xC0, 0x07, 0x07}, {0xBF, 0xC1, 0xC0, 0xC2, 0x07}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    EncodePcxRow(c.row.data(), c.row.size(), out);
    EXPECT_EQ(out, c.encoded);
  }
}

TEST_F(RasterFilesTest, PcxHeaderForFourPlanes) {
  TestPixels p = SmallPicture();
  // The second option is true here and the version byte is 5; PcxModesAndPalettes passes false and
  // expects 3.
  PcxOptions o{kPcxWindows, true, 4};
  MemoryStream f;
  ASSERT_EQ(WritePcxFile(f, p, o), 1);
  const auto& b = f.Bytes();
  // The right and bottom edges are the last pixel, not the size: 15 and 8 for a picture of 16 x 9,
  // whose size follows in the last two words.
  const std::uint8_t start[16] = {10, 5, 1, 1, 0, 0, 0, 0, 15, 0, 8, 0, 16, 0, 9, 0};
  EXPECT_TRUE(std::equal(start, start + 16, b.begin()));
  const std::uint8_t standard[48] = {0,  0,   0,  0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
                                     0,  170, 170, 170, 0,  170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
                                     85, 85,  255, 255, 255, 85, 85,  255, 85, 255, 255, 255, 85,  255, 255, 255};
  EXPECT_TRUE(std::equal(standard, standard + 48, b.begin() + 16));
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 4);
  EXPECT_EQ(U16(b, 66), 2u);
  for (int i = 68; i < 128; ++i) EXPECT_EQ(b[static_cast<std::size_t>(i)], 0) << i;
  // Row 0 is red: blue and green planes 0 (a run of 2 zeros), red and intensity all 1.
  const std::uint8_t row0[8] = {0xC2, 0x00, 0xC2, 0x00, 0xC2, 0xFF, 0xC2, 0xFF};
  EXPECT_TRUE(std::equal(row0, row0 + 8, b.begin() + 128));
}

TEST_F(RasterFilesTest, PcxModesAndPalettes) {
  struct Case {
    PcxOptions options;
    int width, height, planes;
    std::uint8_t entry0[3], entry1[3], entry15[3];
  } cases[] = {
      {{kPcxHercules, false, 1}, 720, 348, 1, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}},
      {{kPcxCga, false, 1}, 640, 200, 1, {255, 1, 0}, {0, 1, 0}, {0, 1, 0}},
      {{kPcxEgaMono, false, 1}, 640, 350, 1, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}},
      {{kPcxEgaLow, false, 1}, 640, 200, 4, {0, 0, 0}, {0, 0, 170}, {255, 255, 255}},
      {{kPcxEgaHigh, false, 1}, 640, 350, 4, {0, 0, 0}, {0, 0, 170}, {255, 255, 255}},
      {{kPcxWindows, false, 1}, 16, 9, 1, {255, 1, 0}, {0, 1, 0}, {0, 1, 0}},
  };
  // The named screen modes fix the size whatever the picture measures, and only kPcxWindows takes
  // the picture's own 16 x 9. The two colour EGA modes write four planes although the options ask
  // for one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.mode);
    MemoryStream f;
    ASSERT_EQ(WritePcxFile(f, SmallPicture(), c.options), 1);
    const auto& b = f.Bytes();
    EXPECT_EQ(b[1], 3);
    EXPECT_EQ(U16(b, 12), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(U16(b, 14), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(b[65], c.planes);
    EXPECT_EQ(U16(b, 66), static_cast<std::uint32_t>((c.width + 7) / 8));
    EXPECT_TRUE(std::equal(c.entry0, c.entry0 + 3, b.begin() + 16));
    // The palette starts at byte 16 with 3 bytes per entry, so entry 1 is at 19 and entry 15 at
    // 61.
    EXPECT_TRUE(std::equal(c.entry1, c.entry1 + 3, b.begin() + 19));
    EXPECT_TRUE(std::equal(c.entry15, c.entry15 + 3, b.begin() + 61));
  }
}

// Decodes a PCX file's image into its plane rows (for the tests only).
std::vector<std::vector<std::uint8_t>> DecodePcx(const std::vector<std::uint8_t>& b) {
  // The header stores the last row, hence the 1 added. Each picture row gives one decoded row per
  // plane, in file order.
  std::size_t perLine = U16(b, 66), lines = (U16(b, 10) + 1) * std::size_t{b[65]};
  std::vector<std::vector<std::uint8_t>> rows;
  std::size_t at = 128;
  for (std::size_t r = 0; r < lines; ++r) {
    std::vector<std::uint8_t> row;
    // Each row is filled until it has the bytes per line from the header, and the read position
    // carries on into the next row. If the data ends early the row stays short, and a comparison
    // with a full row fails.
    while (row.size() < perLine && at < b.size()) {
      std::uint8_t v = b[at++];
      std::size_t n = 1;
      // The low six bits are the count and the next byte is the value, so 0xC2 0xFF adds two bytes
      // of 0xFF. Any lower byte stands for itself once.
      if (v >= 0xC0) {
        n = v - 0xC0u;
        v = b[at++];
      }
      row.insert(row.end(), n, v);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(RasterFilesTest, PcxNarrowWindowIsPaddedAndWideOneCut) {
  // One plane: any colour that is not pure black is 1.
  TestPixels narrow(10, 3);
  narrow.Set(0, 0, kBlack);
  // Almost black is still 1, so this pixel leaves the second byte at 0xFF, as the padding to its
  // right does.
  narrow.Set(9, 0, Rgb(0, 0, 1));
  MemoryStream f;
  ASSERT_EQ(WritePcxFile(f, narrow, PcxOptions{kPcxCga, false, 1}), 1);
  auto rows = DecodePcx(f.Bytes());
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[0][0], 0x7F);
  EXPECT_EQ(rows[0][1], 0xFF);
  // Row 1 is inside the picture, row 3 is the first below it and row 199 is the last of the
  // screen; all must be 80 white bytes.
  for (std::size_t r : {std::size_t{1}, std::size_t{3}, std::size_t{199}}) EXPECT_EQ(rows[r], std::vector<std::uint8_t>(80, 0xFF));

  TestPixels wide(700, 400);
  // The black area starts at the last pixel that fits on 640 x 200. Pixel 639 is the lowest bit of
  // byte 79, so a cut picture gives 0xFE there, and a scaled one would not.
  wide.Fill(639, 199, 700, 400, kBlack);
  MemoryStream g;
  ASSERT_EQ(WritePcxFile(g, wide, PcxOptions{kPcxCga, false, 1}), 1);
  rows = DecodePcx(g.Bytes());
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[199][79], 0xFE);
  EXPECT_EQ(rows[198][79], 0xFF);
}

// ---- MSP ----

TEST_F(RasterFilesTest, MspImageSizeHalvesLargePages) {
  EXPECT_EQ(MspImageSize(592, 403), (Point{592, 403}));
  // Two halvings of 2400 x 3150 give 600 x 787, and going down to multiples of 16 gives 592 x 784.
  // The size above is small enough to stay as it is, even though 403 is no multiple of 16.
  EXPECT_EQ(MspImageSize(2400, 3150), (Point{592, 784}));
}

TEST_F(RasterFilesTest, MspHeaderWithoutAndWithPrinter) {
  struct Case {
    std::optional<MspPrinter> printer;
    std::uint16_t words[10];
  } cases[] = {
      {std::nullopt, {0x6144, 0x4D6E, 592, 403, 26, 27, 2, 3, 592, 403}},
      {MspPrinter{8, 8, 2400, 3150}, {0x6144, 0x4D6E, 592, 784, 26, 27, 8, 8, 2400, 3150}},
  };
  for (const Case& c : cases) {
    MspOptions o;
    o.screenAspectX = 26;
    o.screenAspectY = 27;
    o.printer = c.printer;
    MemoryStream f;
    ASSERT_EQ(WriteMspFile(f, SmallPicture(), o), 1);
    const auto& b = f.Bytes();
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DanM");
    std::uint32_t check = 0;
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(U16(b, 2 * static_cast<std::size_t>(i)), c.words[i]) << i;
      // The checksum is the exclusive or of the ten words. The two words after them are zero and
      // would not change it.
      check ^= c.words[i];
    }
    EXPECT_EQ(U16(b, 20), 0u);
    EXPECT_EQ(U16(b, 22), 0u);
    EXPECT_EQ(U16(b, 24), check);
    for (std::size_t at = 26; at < 32; ++at) EXPECT_EQ(b[at], 0);
    // One bit per pixel: a width of 592 takes 74 bytes per row, after 32 bytes of header.
    EXPECT_EQ(b.size(), 32u + c.words[2] / 8 * std::size_t{c.words[3]});
  }
}

TEST_F(RasterFilesTest, MspRowsFromTheLeftOrCutInTheMiddle) {
  // 40 pixels wide: 5 bytes, one less as 40 is not a multiple of 16.
  TestPixels p(40, 2);
  // Only pure white sets a bit here, so a colour one step away is already black. This is the
  // opposite of the one-plane PCX, where only pure black clears it.
  p.Set(0, 0, Rgb(255, 255, 254));
  p.Set(31, 0, kBlack);
  p.Set(32, 0, kBlack);  // in the fifth byte, which is not read
  MemoryStream f;
  ASSERT_EQ(WriteMspFile(f, p, MspOptions{}), 1);
  const auto& b = f.Bytes();
  const std::uint8_t row0[6] = {0x7F, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(row0, row0 + 6, b.begin() + 32));
  // The image is 74 bytes wide, so this starts at its second row. That row and all rows below the
  // picture are white.
  for (std::size_t at = 32 + 74; at < b.size(); ++at) ASSERT_EQ(b[at], 0xFF) << at;

  // 112 pixels (14 bytes) into a 64-pixel (8-byte) file: 3 bytes cut on the left.
  TestPixels wide(112, 1);
  wide.Set(24, 0, kBlack);
  MemoryStream g;
  // 14 bytes into 8 leaves 6 over, half of them on each side, so the row starts at byte 3, pixel
  // 24. The width 112 is a multiple of 16 and loses no byte first.
  ASSERT_EQ(WriteMspFile(g, wide, MspOptions{26, 26, MspPrinter{1, 1, 64, 16}}), 1);
  EXPECT_EQ(g.Bytes().size(), 32u + 8 * 16);
  EXPECT_EQ(g.Bytes()[32], 0x7F);
}

// ---- Failures ----

TEST_F(RasterFilesTest, FailedWritesReturnZeroWithAMessage) {
  for (int writer = 0; writer < 3; ++writer) {
    // A limit of 0 fails the very first write, while the larger ones let some output through
    // before the failure.
    for (long after : {0L, 40L, 300L}) {
      MessageLog::Shown().clear();
      MemoryStream f;
      f.failWritesAfter = after;
      TestPixels p = SmallPicture();
      int result = writer == 0   ? WriteTiffFile(f, p, TiffOptions{})
                   : writer == 1 ? WritePcxFile(f, p, PcxOptions{kPcxEgaHigh, false, 4})
                                 : WriteMspFile(f, p, MspOptions{});
      EXPECT_EQ(result, 0) << writer << " " << after;
      // The whole list is compared, so a writer that reported the same failure twice would not
      // pass.
      EXPECT_EQ(MessageLog::Shown(), std::vector<std::string>{"File Error: Could not write file"});
    }
  }
}

TEST_F(RasterFilesTest, StatusLineAndWaitCursor) {
  // The status lines are compared as one list over both saves, so lines left by earlier tests must
  // go first.
  ResetRecordedServices();
  MemoryStream f;
  ASSERT_EQ(WritePcxFile(f, SmallPicture(), PcxOptions{}), 1);
  MemoryStream g;
  g.failWritesAfter = 0;
  ASSERT_EQ(WritePcxFile(g, SmallPicture(), PcxOptions{}), 0);
  EXPECT_EQ(Recorded().status[kStatusLine],
            (std::vector<std::string>{"Saving .PCX File", ".PCX File Saved", "Saving .PCX File", ".PCX File NOT Saved"}));
  // Depth 0 after one good and one failed save shows that the wait cursor is also put back on the
  // error path.
  EXPECT_EQ(Recorded().WaitDepth(), 0);
}

// ---- A painted raster surface, and the common readers ----

bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// Returns what the command writes to standard output, or an empty string when it cannot be
// started. Callers add 2>&1 when they also want the tool's messages.
std::string RunTool(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// ImageMagick's converter: "magick" in version 7, "convert" before.
std::string ImageConverter() {
  if (HaveTool("magick")) return "magick";
  // The older tool set needs both programs, since the PCX test calls identify by its own name. An
  // empty result makes the tests skip.
  return HaveTool("convert") && HaveTool("identify") ? "convert" : "";
}

class ReaderTest : public RasterFilesTest {
 protected:
  void SetUp() override {
    RasterFilesTest::SetUp();
    // The process number in the name keeps test runs at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("volmar-raster-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The picture is painted before the mapping changes, so these rectangles are in pixels. Row 20
    // is left white on purpose for the checks at the bottom edge.
    surface_.FillRect(Rect{0, 0, 24, 10}, SolidBrush(Rgb(255, 0, 0)));
    surface_.FillRect(Rect{8, 10, 16, 20}, kBlackBrush);
    surface_.FillRect(Rect{24, 0, 32, 20}, SolidBrush(Rgb(0, 0, 255)));
    // A mapping the picture was painted with; the pixel source must read device pixels.
    surface_.SetMapMode(MapMode::Anisotropic);
    surface_.SetWindowExt(1200, 1200);
    surface_.SetViewportExt(32, -21);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    RasterFilesTest::TearDown();
  }
  // The options travel as a plain pointer so that one function serves all three writers. The
  // pointer must be to the type that the chosen wrapper casts it to.
  std::string Save(const std::string& name, int (*writer)(ByteStream&, const PixelSource&, const void*), const void* o) {
    std::string path = (dir_ / name).string();
    MemoryStream f;
    SurfacePixels pixels(surface_, Rect{0, 0, surface_.Width(), surface_.Height()});
    EXPECT_EQ(writer(f, pixels, o), 1);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a tool opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.Bytes().data()), static_cast<std::streamsize>(f.Bytes().size()));
    return path;
  }

  std::filesystem::path dir_;
  RasterSurface surface_{32, 21};
};

int Tiff(ByteStream& f, const PixelSource& p, const void* o) { return WriteTiffFile(f, p, *static_cast<const TiffOptions*>(o)); }
int Pcx(ByteStream& f, const PixelSource& p, const void* o) { return WritePcxFile(f, p, *static_cast<const PcxOptions*>(o)); }
int Msp(ByteStream& f, const PixelSource& p, const void* o) { return WriteMspFile(f, p, *static_cast<const MspOptions*>(o)); }

TEST_F(ReaderTest, SurfacePixelsReadDevicePixelsAndPutTheMappingBack) {
  {
    // The positions count from the corner (8, 5): (0, 5) is pixel (8, 10) of the surface, in the
    // black block, and (16, 15) is (24, 20), just below the blue band.
    SurfacePixels pixels(surface_, Rect{8, 5, 32, 21});
    EXPECT_EQ(pixels.Width(), 24);
    EXPECT_EQ(pixels.Height(), 16);
    EXPECT_EQ(pixels.PixelAt(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(pixels.PixelAt(0, 5), kBlack);
    EXPECT_EQ(pixels.PixelAt(16, 14), Rgb(0, 0, 255));
    EXPECT_EQ(pixels.PixelAt(16, 15), kWhite);
    EXPECT_EQ(pixels.PixelAt(24, 0), kWhite);
    EXPECT_EQ(surface_.GetMapMode(), MapMode::Text);
  }
  // The inner block has ended and with it the pixel source, whose end must bring back the mapping
  // set in SetUp.
  EXPECT_EQ(surface_.GetMapMode(), MapMode::Anisotropic);
  EXPECT_EQ(surface_.GetMapping().viewportExt, (Point{32, -21}));
}

TEST_F(ReaderTest, TiffToolsAcceptTheGreyTiff) {
  if (!HaveTool("tiffinfo")) GTEST_SKIP() << "tiffinfo is not installed";
  TiffOptions o;
  o.documentName = "Scene";
  std::string path = Save("grey.tif", Tiff, &o);
  std::string info = RunTool("tiffinfo " + path + " 2>&1");
  // The surface has 21 rows, and the TIFF holds 20.
  EXPECT_NE(info.find("Image Width: 32 Image Length: 20"), std::string::npos) << info;
  EXPECT_NE(info.find("Bits/Sample: 4"), std::string::npos) << info;
  EXPECT_NE(info.find("min-is-black"), std::string::npos) << info;
  EXPECT_NE(info.find("Tavrin Visual Systems, Inc."), std::string::npos) << info;
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
}

TEST_F(ReaderTest, ImageMagickReadsTheGreyTiffPixels) {
  std::string im = ImageConverter();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  TiffOptions o;
  o.documentName = "Scene";
  std::string path = Save("grey.tif", Tiff, &o);
  // The output is raw, one byte per pixel, so error text is dropped rather than mixed into it.
  std::string grey = RunTool(im + " " + path + " -depth 8 gray:- 2>/dev/null");
  ASSERT_EQ(grey.size(), 32u * 20);
  auto at = [&](int x, int y) { return static_cast<unsigned char>(grey[static_cast<std::size_t>(y * 32 + x)]); };
  // The reader spreads tones 0 to 15 over 0 to 255, a step of 17, so tone 4 comes back as 68.
  EXPECT_EQ(at(0, 0), 4 * 17);  // red: tone 4
  EXPECT_EQ(at(8, 10), 0);      // black
  EXPECT_EQ(at(0, 15), 255);    // white
}

TEST_F(ReaderTest, ImageMagickReadsThePcx) {
  std::string im = ImageConverter();
  if (im.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  PcxOptions o{kPcxWindows, true, 4};
  std::string path = Save("picture.pcx", Pcx, &o);
  EXPECT_NE(RunTool((im == "magick" ? "magick identify " : "identify ") + path + " 2>&1").find("PCX 32x21"), std::string::npos);
  std::string rgb = RunTool(im + " " + path + " -depth 8 rgb:- 2>/dev/null");
  ASSERT_EQ(rgb.size(), 32u * 21 * 3);
  auto at = [&](int x, int y) {
    const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (y * 32 + x);
    return Rgb(p[0], p[1], p[2]);
  };
  // The intensity plane is always set: the bright half of the standard table.
  EXPECT_EQ(at(0, 0), Rgb(255, 85, 85));
  // Black comes back as dark grey for the same reason.
  EXPECT_EQ(at(8, 10), Rgb(85, 85, 85));
  EXPECT_EQ(at(24, 0), Rgb(85, 85, 255));
  // Row 20 can be read here because the PCX keeps all 21 rows.
  EXPECT_EQ(at(0, 20), kWhite);
}

TEST_F(ReaderTest, MspFromThePaintedSurface) {
  MspOptions o{26, 26, MspPrinter{1, 1, 32, 24}};
  std::string path = Save("picture.msp", Msp, &o);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(b.size(), 32u + 4 * 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Each row has 4 bytes with the left pixel in the highest bit: x = 10, y = 1 is byte 37,
      // shifted right by 5.
      int bit = (b[32 + static_cast<std::size_t>(y * 4 + x / 8)] >> (7 - x % 8)) & 1;
      // Rows 21 to 23 lie below the surface and must be white; testing y first keeps the image
      // from being read there. The mask leaves out the alpha byte.
      int expected = y >= 21 || (surface_.Image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
      ASSERT_EQ(bit, expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace volmar
