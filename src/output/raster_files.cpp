// The TIFF, PCX and MSP writers: headers built byte by byte in little-endian order, image
// rows read back from the picture's pixels.
#include "output/raster_files.h"

#include <algorithm>
#include <array>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "platform/message_box.h"
#include "store/scene.h"

namespace volmar {

// The area is normalised so its left top corner is the origin for PixelAt. The surface's mapping
// is saved before the default one replaces it and comes back in the destructor, so the surface has
// to outlive this object.
SurfacePixels::SurfacePixels(Surface& surface, const Rect& area)
    : surface_(surface), area_(Normalised(area)), saved_(surface.GetMapping()) {
  surface_.SetMapping(Mapping{});
}

SurfacePixels::~SurfacePixels() { surface_.SetMapping(saved_); }

// Coordinates count from the area's left top corner. Outside the area the answer is white, so a
// row reader may run past the right or bottom edge without checking.
Colour SurfacePixels::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kWhite;
  return surface_.GetPixel(area_.left + x, area_.top + y) & 0xFFFFFF;
}

namespace {

bool WriteBytes(ByteStream& f, const std::vector<std::uint8_t>& bytes) { return f.Write(bytes.data(), bytes.size()); }

// The mask is repeated for sources other than SurfacePixels: PlaneBit compares the whole value
// with kBlack, so a stray high byte would turn a black pixel into a set one.
Colour Pixel(const PixelSource& p, int x, int y) { return p.PixelAt(x, y) & 0xFFFFFF; }

// One row of the monochrome copy, n bytes, most significant bit first, 1 = white.
void ReadMonochromeRow(const PixelSource& p, int y, std::uint8_t* to, int n) {
  for (int i = 0; i < n; ++i) {
    int byte = 0;
    // Shifting left each time leaves the first of the eight pixels in bit 7. MonochromeBit must
    // give 0 or 1, or it would disturb its neighbours.
    for (int b = 0; b < 8; ++b) byte = (byte << 1) | MonochromeBit(Pixel(p, 8 * i + b, y));
    to[i] = static_cast<std::uint8_t>(byte);
  }
}

// ---- TIFF ----

constexpr const char* kTiffMaker = "Tavrin Visual Systems, Inc.";
constexpr std::uint32_t kTiffTextsAt = 254;  // 8 header bytes, 2 + 20 x 12 directory, 4 next
// Indexed by a mean grey divided by 4, so greys of 0 .. 255 give 0 .. 63, and the result fits the
// 4 bits of a TIFF pixel. A mean of 128 takes entry 32, tone 8.
constexpr std::array<std::uint8_t, 64> kToneOfQuarterGrey = {
    0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7,
    8, 8, 8, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 14, 15, 15, 15, 15, 15};

struct TiffShape {
  std::uint32_t width = 0, rows = 0;
  int bits = 4;
};

// Writes one 12-byte directory entry and moves p on to the next, so the calls must run in file
// order. For a type 5 entry the value is the offset of the number, not the number itself.
void PutEntry(std::uint8_t*& p, int tag, int type, std::uint32_t count, std::uint32_t value) {
  PutLE16(p, tag);
  PutLE16(p + 2, type);
  PutLEU32(p + 4, count);
  PutLEU32(p + 8, value);  // a 16-bit value sits in the low half, little-endian
  p += 12;
}

// Whole pixels per inch, rounded down: 640 pixels over 800 hundredths of an inch give 80. A size
// of 0 or less counts as 1, which avoids a division by zero.
std::uint32_t Resolution(std::uint32_t pixels, std::int32_t hundredthsInch) {
  return pixels * 100 / static_cast<std::uint32_t>(std::max<std::int32_t>(hundredthsInch, 1));
}

// Header, directory, the two texts and the two resolutions: everything before the strip.
std::vector<std::uint8_t> TiffHeader(const TiffShape& s, const TiffOptions& o) {
  std::uint32_t l1 = static_cast<std::uint32_t>(o.documentName.size()) + 1;
  // The length with its terminator is rounded up to even, so the next text starts on an even
  // offset: a 6-character name takes 8 bytes.
  l1 += l1 & 1;
  // No rounding here, because the 27 characters and their terminator make 28. A text with an even
  // number of characters would push the resolutions and the strip to odd offsets.
  std::uint32_t l2 = static_cast<std::uint32_t>(std::char_traits<char>::length(kTiffMaker)) + 1;
  // The zero fill supplies the text terminators, the padding and the next-directory offset. The
  // last 16 bytes hold the two resolutions, 8 bytes each.
  std::vector<std::uint8_t> h(kTiffTextsAt + l1 + l2 + 16, 0);
  h[0] = 'I';
  h[1] = 'I';
  PutLE16(&h[2], 42);
  PutLEU32(&h[4], 8);
  // The count must match the PutEntry calls below and the 20 in kTiffTextsAt; one more entry moves
  // every later offset by 12. TIFF wants the entries in ascending tag order.
  PutLE16(&h[8], 20);
  std::uint8_t* e = &h[10];
  bool grey = s.bits == 4;
  // Two pixels to a byte in grey, eight in monochrome. The division is exact because WriteTiff
  // cuts the width to a multiple of 16.
  std::uint32_t strip = s.width * s.rows / (grey ? 2 : 8);
  PutEntry(e, 255, 3, 1, 1);
  PutEntry(e, 256, 3, 1, s.width);
  PutEntry(e, 257, 3, 1, s.rows);
  PutEntry(e, 258, 3, 1, static_cast<std::uint32_t>(s.bits));
  PutEntry(e, 259, 3, 1, 1);
  // Photometric 1 means that 0 is black, which fits both the 1 = white bits and the grey tones
  // where 15 is white.
  PutEntry(e, 262, 3, 1, 1);
  PutEntry(e, 266, 3, 1, 1);
  PutEntry(e, 269, 2, l1, kTiffTextsAt);
  PutEntry(e, 271, 2, l2, kTiffTextsAt + l1);
  // The strip starts right behind the header, at h.size(). Offsets count from the first header
  // byte, so the image must be written directly after it.
  PutEntry(e, 273, 4, 1, kTiffTextsAt + 16 + l1 + l2);
  PutEntry(e, 274, 3, 1, 1);
  PutEntry(e, 277, 3, 1, 1);
  PutEntry(e, 278, 4, 1, s.rows);
  PutEntry(e, 279, 4, 1, strip);
  PutEntry(e, 280, 3, 1, 0);
  PutEntry(e, 281, 3, 1, grey ? 15 : 1);
  PutEntry(e, 282, 5, 1, kTiffTextsAt + l1 + l2);
  PutEntry(e, 283, 5, 1, kTiffTextsAt + 8 + l1 + l2);
  PutEntry(e, 284, 3, 1, 1);
  // Unit 2 is the inch, matching what Resolution computes.
  PutEntry(e, 296, 3, 1, 2);
  // The 4-byte 0 after the directory is already there.
  std::copy(o.documentName.begin(), o.documentName.end(), h.begin() + kTiffTextsAt);
  std::uint8_t* maker = &h[kTiffTextsAt + l1];
  std::copy(kTiffMaker, kTiffMaker + l2 - 1, maker);
  std::uint8_t* res = &h[kTiffTextsAt + l1 + l2];
  // Each resolution is a fraction, numerator first, with 1 as the denominator.
  PutLEU32(res, Resolution(s.width, o.widthHundredthsInch));
  PutLEU32(res + 4, 1);
  PutLEU32(res + 8, Resolution(s.rows, o.heightHundredthsInch));
  PutLEU32(res + 12, 1);
  return h;
}

// The grey tones of one output row from a window of box rows. `sums` is the window's 2-D
// prefix sum of grey values: sums[r][x] covers rows 0..r-1 and columns 0..x-1.
class GreyBox {
 public:
  GreyBox(int width, int blur, int sharpen) : width_(width), blur_(blur), sharpen_(sharpen) {
    // One extra row and column stay 0 for good, so Sum needs no special case at the top or left
    // edge.
    sums_.assign(static_cast<std::size_t>(blur + 1) * (width + 1), 0);
  }

  // Takes at most blur rows, the number the constructor made room for. With fewer, the old sums
  // further down stay in place but are not read, since Tone keeps within rows_.
  void Load(const std::vector<std::vector<int>>& greyRows) {
    rows_ = static_cast<int>(greyRows.size());
    for (int r = 0; r < rows_; ++r) {
      std::int32_t line = 0;
      for (int x = 0; x < width_; ++x) {
        line += greyRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
        // The row's running total plus the sum above. Rows {1, 2} and {3, 4} give 3 at (1, 2) and
        // 10 at (2, 2).
        At(r + 1, x + 1) = At(r, x + 1) + line;
      }
    }
  }

  // The box starts at pixel x and reaches right and down rather than being centred. It shrinks at
  // the right and bottom edges, and the divisors shrink with it, so the edges do not darken.
  int Tone(int x) const {
    int cols = std::min(blur_, width_ - x);
    if (cols <= 0 || rows_ <= 0) return 15;  // past the picture: white
    // Below 4 rows or columns a quarter step would be 0 and the sub-boxes would coincide, so a
    // blur under 4 leaves sharpening without effect.
    if (sharpen_ > 0 && rows_ >= 4 && cols >= 4) {
      int h = rows_ / 2, w = cols / 2;
      int lo = 255, hi = 0;
      // Nine overlapping half-size boxes are averaged; the spread between the darkest and the
      // lightest shows whether an edge crosses the box.
      for (int r0 : {0, rows_ / 4, rows_ / 2}) {
        for (int c0 : {0, cols / 4, cols / 2}) {
          int average = Sum(r0, x + c0, h, w) / (h * w);
          lo = std::min(lo, average);
          hi = std::max(hi, average);
        }
      }
      // On an edge the middle half-size box alone decides, divided evenly by 16 instead of through
      // the table. With sharpen 4 the limit is 128: averages of 20 and 200 exceed it, and a middle
      // average of 150 gives tone 9. Sharpen 8 lowers the limit to 0.
      if (hi - lo > (8 - sharpen_) * 32) return Sum(rows_ / 4, x + cols / 4, h, w) / (h * w) / 16;
    }
    // The 4 in the divisor turns the mean straight into a table index: a 2 x 2 box with sum 400
    // gives 400 / 16 = 25, tone 5.
    return kToneOfQuarterGrey[static_cast<std::size_t>(Sum(0, x, rows_, cols) / (4 * rows_ * cols))];
  }

 private:
  std::int32_t& At(int r, int x) { return sums_[static_cast<std::size_t>(r) * (width_ + 1) + x]; }
  std::int32_t At(int r, int x) const { return sums_[static_cast<std::size_t>(r) * (width_ + 1) + x]; }
  std::int32_t Sum(int r, int x, int h, int w) const {
    // The top left part is subtracted twice and so added back once. In the example at Load the
    // last cell is 10 - 3 - 4 + 1 = 4.
    return At(r + h, x + w) - At(r, x + w) - At(r + h, x) + At(r, x);
  }

  int width_, blur_, sharpen_, rows_ = 0;
  std::vector<std::int32_t> sums_;
};

std::vector<int> GreyRow(const PixelSource& p, int y) {
  std::vector<int> row(static_cast<std::size_t>(std::max(p.Width(), 0)));
  for (int x = 0; x < p.Width(); ++x) row[static_cast<std::size_t>(x)] = GreyValue(Pixel(p, x, y));
  return row;
}

bool WriteGreyImage(ByteStream& f, const PixelSource& p, const TiffShape& s, int blur, int sharpen) {
  GreyBox box(p.Width(), blur, sharpen);
  std::vector<std::vector<int>> window;  // rows y .. y + blur - 1 that exist
  std::vector<std::uint8_t> out(s.width / 2);
  for (int y = 0; y < static_cast<int>(s.rows); ++y) {
    if (y == 0) {
      for (int r = y; r < std::min(y + blur, p.Height()); ++r) window.push_back(GreyRow(p, r));
    } else {
      // The window moves down one row, so each picture row is read only once. It is never empty
      // here, because s.rows is less than the picture's height.
      window.erase(window.begin());
      if (y + blur - 1 < p.Height()) window.push_back(GreyRow(p, y + blur - 1));
    }
    box.Load(window);
    for (std::uint32_t x = 0; x < s.width; x += 2) {  // W is a multiple of 16
      int left = box.Tone(static_cast<int>(x)), right = box.Tone(static_cast<int>(x) + 1);
      // The left pixel goes into the high half of the byte.
      out[x / 2] = static_cast<std::uint8_t>((left << 4) | right);
    }
    if (!WriteBytes(f, out)) return false;
  }
  return true;
}

bool WritePreviewImage(ByteStream& f, const PixelSource& p, const TiffShape& s, bool landscape) {
  std::vector<std::uint8_t> out(s.width / 8);
  for (std::uint32_t row = 0; row < s.rows; ++row) {
    if (!landscape) {
      ReadMonochromeRow(p, static_cast<int>(row), out.data(), static_cast<int>(out.size()));
    } else {
      // Column `row` from the bottom pixel upward, so the preview turns like the print.
      std::fill(out.begin(), out.end(), 0);
      for (std::uint32_t j = 0; j < s.width; ++j) {
        // With a height of 410 the preview is 400 wide: j = 0 reads y = 409 and j = 399 reads y =
        // 10, so the cut falls on the top ten rows.
        int bit = MonochromeBit(Pixel(p, static_cast<int>(row), p.Height() - 1 - static_cast<int>(j)));
        out[j / 8] = static_cast<std::uint8_t>(out[j / 8] | (bit << (7 - j % 8)));
      }
    }
    if (!WriteBytes(f, out)) return false;
  }
  return true;
}

// Rounds down to a multiple of 16, 650 to 640, so that rows fill whole bytes at either depth; zero
// or less gives 0.
std::uint32_t Down16(int v) { return v > 0 ? static_cast<std::uint32_t>(v - v % 16) : 0; }
std::uint32_t LessOne(int v) { return v > 1 ? static_cast<std::uint32_t>(v - 1) : 0; }

int WriteTiff(ByteStream& f, const PixelSource& p, const TiffOptions& o, int bits) {
  FileWaitCursor wait;
  TiffShape s;
  s.bits = bits;
  // Only the monochrome preview turns; the grey picture ignores the landscape option. A turned
  // preview swaps the source's width and height here and in WritePreviewImage, and the two must
  // agree.
  bool turned = bits == 1 && o.landscape;
  s.width = Down16(turned ? p.Height() : p.Width());
  s.rows = LessOne(turned ? p.Width() : p.Height());
  if (!WriteBytes(f, TiffHeader(s, o))) return FileError(msg::kCouldNotWrite);
  FileStatus(StringText(kStrSavingTiff));
  // A blur of at least 1 keeps the window from being empty, and sharpen at most 8 keeps the edge
  // limit from going negative.
  bool ok = bits == 4 ? WriteGreyImage(f, p, s, std::clamp(o.blurTones, 1, 10), std::clamp(o.sharpenEdges, 0, 8))
                      : WritePreviewImage(f, p, s, turned);
  // These four bytes follow the strip and are not counted in its length in the directory.
  const std::uint8_t end[4] = {0, 0, 0, 0};
  if (!ok || !f.Write(end, 4)) return FileError(msg::kCouldNotWrite);
  return 1;
}

// ---- PCX ----

using Palette = std::array<std::uint8_t, 48>;

Palette StandardPalette() {
  static constexpr std::uint8_t kStandard[48] = {0,   0,   0,   0,   0,   170, 0,   170, 0,   0,   170, 170, 170, 0,  0,   170,
                                                 0,   170, 170, 170, 0,   170, 170, 170, 85,  85,  85,  85,  85,  255, 85, 255,
                                                 85,  85,  255, 255, 255, 85,  85,  255, 85,  255, 255, 255, 85,  255, 255, 255};
  Palette p;
  std::copy(std::begin(kStandard), std::end(kStandard), p.begin());
  return p;
}

Palette PaletteFor(int mode, int planes) {
  Palette p = StandardPalette();
  if (mode == kPcxEgaMono) {
    // Only the first two entries change, to black and white; the others keep the standard colours.
    for (int i = 0; i < 3; ++i) {
      p[static_cast<std::size_t>(i)] = 0;
      p[static_cast<std::size_t>(3 + i)] = 255;
    }
  } else if (mode == kPcxHercules) {
    for (std::size_t i = 0; i < 48; ++i) p[i] = i < 3 ? 0 : 255;
  } else if (mode == kPcxCga || (mode == kPcxWindows && planes == 1)) {
    for (std::size_t e = 0; e < 16; ++e) {
      p[3 * e] = e % 2 == 0 ? 255 : 0;
      p[3 * e + 1] = 1;
      p[3 * e + 2] = 0;
    }
  }
  return p;
}

std::vector<std::uint8_t> PcxHeader(const PcxLayout& l, const PcxOptions& o) {
  std::vector<std::uint8_t> h(128, 0);
  h[0] = 10;
  // Only the version byte depends on withPalette; the palette bytes are filled in either way.
  h[1] = o.withPalette ? 5 : 3;
  h[2] = 1;
  h[3] = 1;
  // The corners are inclusive, so a width of 640 is stored as 639; the left and top corner stays
  // 0.
  PutLE16(&h[8], l.width - 1);
  PutLE16(&h[10], l.height - 1);
  PutLE16(&h[12], l.width);
  PutLE16(&h[14], l.height);
  Palette palette = PaletteFor(o.mode, l.planes);
  std::copy(palette.begin(), palette.end(), h.begin() + 16);
  h[65] = static_cast<std::uint8_t>(l.planes);
  // Bytes in one plane row. It must equal the size of the buffer WritePcxFile encodes, 90 for a
  // width of 720.
  PutLE16(&h[66], (l.width + 7) / 8);
  return h;
}

// The bit of a pixel in one plane: 0 blue, 1 green, 2 red, 3 intensity; -1 the single plane.
int PlaneBit(Colour c, int plane) {
  switch (plane) {
    case 0: return BlueOf(c) != 0;
    case 1: return GreenOf(c) != 0;
    case 2: return RedOf(c) != 0;
    case 3: return 1;
    default: return c != kBlack;
  }
}

// Encodes the plane rows of client row y (or, past the picture, rows of 1 bits).
void EncodePcxLine(const PixelSource& p, int y, const PcxLayout& l, std::vector<std::uint8_t>& plane,
                   std::vector<std::uint8_t>& out) {
  int read = y < p.Height() ? std::min(l.width, p.Width()) : 0;
  for (int k = 0; k < l.planes; ++k) {
    // The row starts as all ones and only clear bits are written, so columns right of the picture
    // and the padding bits stay 1.
    std::fill(plane.begin(), plane.end(), 0xFF);
    for (int x = 0; x < read; ++x) {
      if (!PlaneBit(Pixel(p, x, y), l.planes == 1 ? -1 : k)) {
        plane[static_cast<std::size_t>(x / 8)] = static_cast<std::uint8_t>(plane[static_cast<std::size_t>(x / 8)] & ~(0x80 >> (x % 8)));
      }
    }
    // Each plane row is encoded by itself, so no run crosses into the next plane or line.
    EncodePcxRow(plane.data(), plane.size(), out);
  }
}

// ---- MSP ----

std::vector<std::uint8_t> MspHeader(const MspOptions& o, Point size) {
  MspPrinter printer = o.printer.value_or(MspPrinter{2, 3, 592, 403});
  std::int32_t words[16] = {0x6144, 0x4D6E, size.x, size.y, o.screenAspectX, o.screenAspectY, printer.aspectX, printer.aspectY,
                            printer.width, printer.height, 0, 0, 0, 0, 0, 0};
  // The checksum is the exclusive or of the 12 words before it, so the first 13 words together
  // give 0. It has to run after those words are final.
  for (int i = 0; i < 12; ++i) words[12] ^= words[i] & 0xFFFF;
  std::vector<std::uint8_t> h(32);
  for (int i = 0; i < 16; ++i) PutLE16(&h[static_cast<std::size_t>(2 * i)], words[i]);
  return h;
}

}  // namespace

Point TiffPictureSize(const DeviceCaps& screen, int clientWidth, int clientHeight) {
  auto side = [](std::int32_t pixels, std::int32_t mm, std::int32_t res) {
    // Whole millimetres come first, then hundredths of an inch: 640 pixels on a screen of 1280
    // dots and 320 mm are 160 mm, 16000 hundredths, and 629 in the result. An unknown resolution
    // gives 0.
    std::int32_t hundredthsMm = (res > 0 ? pixels * mm / res : 0) * 100;
    return hundredthsMm * 10 / 254;
  };
  return Point{side(clientWidth, screen.horzSize, screen.horzRes), side(clientHeight, screen.vertSize, screen.vertRes)};
}

int WriteTiffFile(ByteStream& file, const PixelSource& pixels, const TiffOptions& options) {
  if (!file.Seek(0)) return FileError(msg::kFileDoesNotExist);
  return WriteTiff(file, pixels, options, 4);
}

int WriteTiffPreview(ByteStream& file, const PixelSource& pixels, const TiffOptions& options) {
  // There is no seek, unlike in WriteTiffFile: the preview goes where the stream stands, so it can
  // follow other data.
  return WriteTiff(file, pixels, options, 1);
}

PcxLayout PcxLayoutFor(const PcxOptions& o, int sourceWidth, int sourceHeight) {
  // The named modes have a fixed size whatever the source. EncodePcxLine cuts a larger picture at
  // the right and bottom and fills up a smaller one with 1 bits.
  switch (o.mode) {
    case kPcxHercules: return {720, 348, 1};
    case kPcxCga: return {640, 200, 1};
    case kPcxEgaMono: return {640, 350, 1};
    case kPcxEgaLow: return {640, 200, 4};
    case kPcxEgaHigh: return {640, 350, 4};
    default: return {sourceWidth, sourceHeight, o.displayPlanes == 1 ? 1 : 4};
  }
}

// Appends to the output without clearing it, so the planes of a line can share one buffer. A run
// stops at 63, the most that fits the low six bits of a count byte.
void EncodePcxRow(const std::uint8_t* row, std::size_t n, std::vector<std::uint8_t>& to) {
  for (std::size_t i = 0; i < n;) {
    std::size_t run = 1;
    while (i + run < n && run < 63 && row[i + run] == row[i]) ++run;
    // A lone byte of 0xC0 or more also needs a count, or a reader would take it for one: 5, 5, 5,
    // 0xC8 becomes C3 05 C1 C8.
    if (run > 1 || row[i] >= 0xC0) to.push_back(static_cast<std::uint8_t>(0xC0 + run));
    to.push_back(row[i]);
    i += run;
  }
}

int WritePcxFile(ByteStream& file, const PixelSource& pixels, const PcxOptions& options) {
  FileStatus(StringText(kStrSavingPcx));
  FileWaitCursor wait;
  PcxLayout l = PcxLayoutFor(options, pixels.Width(), pixels.Height());
  bool ok = WriteBytes(file, PcxHeader(l, options));
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(std::max((l.width + 7) / 8, 0))), out;
  for (int y = 0; ok && y < l.height; ++y) {
    out.clear();
    EncodePcxLine(pixels, y, l, plane, out);
    ok = WriteBytes(file, out);
  }
  FileStatus(StringText(ok ? kStrPcxSaved : kStrPcxNotSaved));
  return ok ? 1 : FileError(msg::kCouldNotWrite);
}

Point DeviceAspect(const DeviceCaps& caps) {
  // Hundredths of a millimetre per dot, 25 for 320 mm across 1280 dots, and at least 1 so that
  // neither side of the ratio is 0.
  auto side = [](std::int32_t mm, std::int32_t res) { return res > 0 ? std::max(mm * 100 / res, 1) : 1; };
  return Point{side(caps.horzSize, caps.horzRes), side(caps.vertSize, caps.vertRes)};
}

Point MspImageSize(int printerWidth, int printerHeight) {
  std::int32_t w = printerWidth, h = printerHeight;
  // Halves both sides until the bitmap is under 65536 bytes: 2400 x 3000 becomes 1200 x 1488 and
  // then 592 x 736, 54464 bytes. A size that fits at once is returned unrounded.
  while (w > 0 && h > 0 && w * h / 8 >= 65536) {
    w /= 2;
    w -= w % 16;
    h /= 2;
    h -= h % 16;
  }
  return Point{w, h};
}

int WriteMspFile(ByteStream& file, const PixelSource& pixels, const MspOptions& options) {
  FileStatus(StringText(kStrSavingMsp));
  FileWaitCursor wait;
  int clientWidth = pixels.Width();
  int readBytes = clientWidth / 8 - (clientWidth % 16 != 0 ? 1 : 0);
  // A width of 1 to 7 pixels gives -1 above, which would be a huge size for the vector.
  readBytes = std::max(readBytes, 0);
  // The same fallback as in MspHeader; the two must stay equal, or the header's printer size would
  // not belong to the image size.
  MspPrinter printer = options.printer.value_or(MspPrinter{2, 3, 592, 403});
  Point size = MspImageSize(printer.width, printer.height);
  if (!file.Seek(0)) return FileError(msg::kFileDoesNotExist);
  if (!WriteBytes(file, MspHeader(options, size))) return FileError(msg::kCouldNotWrite);
  int fileBytes = std::max(size.x / 8, 0);
  // A picture wider than the file loses the same amount on both sides: 100 bytes read into 74 skip
  // the first 13. A narrower one starts at the left edge, with white to its right.
  int cut = readBytes > fileBytes ? (readBytes - fileBytes) / 2 : 0;
  std::vector<std::uint8_t> read(static_cast<std::size_t>(readBytes)), row(static_cast<std::size_t>(fileBytes));
  for (int y = 0; y < size.y; ++y) {
    std::fill(row.begin(), row.end(), 0xFF);
    if (y < pixels.Height()) {
      ReadMonochromeRow(pixels, y, read.data(), readBytes);
      std::copy_n(read.begin() + cut, std::min(readBytes, fileBytes), row.begin());
    }
    if (!WriteBytes(file, row)) return FileError(msg::kCouldNotWrite);
  }
  return 1;
}

std::string SceneTitleFirstLine() {
  std::string title = TitleText(kSceneTitleId);
  // Without a terminator inside the text, find gives npos and substr keeps the whole title.
  return title.substr(0, title.find('\0'));
}

}  // namespace volmar
