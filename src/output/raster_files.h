// The raster file writers: grey-scale TIFF (and the 1-bit TIFF preview of EPS files), PC
// Paintbrush PCX and Microsoft Paint MSP, all made from pixels read back from a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/stream.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Where a writer reads its picture: the colours of a width x height block of device pixels,
// (0, 0) at the top left. Pixels outside the block read as white.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Colour PixelAt(int x, int y) const = 0;
};

// The device pixels of a rectangle of a surface (a window's backing surface, a capture
// bitmap). The surface's mapping is set to text mode with zero origins while this lives, so
// that GetPixel reads device pixels, and put back afterwards.
class SurfacePixels final : public PixelSource {
 public:
  SurfacePixels(Surface& surface, const Rect& area);
  ~SurfacePixels() override;
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;

  int Width() const override { return area_.right - area_.left; }
  int Height() const override { return area_.bottom - area_.top; }
  Colour PixelAt(int x, int y) const override;

 private:
  Surface& surface_;
  Rect area_;
  Mapping saved_;
};

// The monochrome copy of the bitmap readers: pure white is 1 (white), every other colour 0.
constexpr int MonochromeBit(Colour c) { return (c & 0xFFFFFF) == kWhite ? 1 : 0; }
// A pixel's grey value, 1 for black to 255 for white, each term truncated.
constexpr int GreyValue(Colour c) { return BlueOf(c) * 11 / 100 + GreenOf(c) * 59 / 100 + RedOf(c) * 30 / 100 + 1; }

// ---- TIFF ----

struct TiffOptions {
  std::string documentName;  // the first line of the scene title
  int blurTones = 1;         // box side, 1..10 (clamped)
  int sharpenEdges = 0;      // 0..8 (clamped); 0 is off
  // The picture's size in hundredths of an inch, from which the resolutions follow (0 is
  // taken as 1). For a landscape preview, the size of the turned picture as the file holds it.
  std::int32_t widthHundredthsInch = 100;
  std::int32_t heightHundredthsInch = 100;
  bool landscape = false;  // preview only: the picture is read by columns and turned
};

// The screen size of a client area in hundredths of an inch (pixels x millimetres / pixels,
// x 100, then millimetres to inches), from the screen's device capabilities.
Point TiffPictureSize(const DeviceCaps& screen, int clientWidth, int clientHeight);

// The "Save TIFF" picture: a 16-tone grey TIFF from the start of the file. W is the source
// width rounded down to 16, R its height - 1. 1 written, 0 failed with a message shown.
int WriteTiffFile(ByteStream& file, const PixelSource& pixels, const TiffOptions& options);
// The 1-bit preview inside an EPS file, written from the stream's current position; its
// offsets count from there. blurTones and sharpenEdges are not used.
int WriteTiffPreview(ByteStream& file, const PixelSource& pixels, const TiffOptions& options);

// ---- PCX ----

// The PCX modes, by the radio button ids of the Print\Save Patterns dialog.
enum PcxMode : int {
  kPcxHercules = 106,
  kPcxCga = 107,
  kPcxEgaHigh = 108,
  kPcxEgaLow = 109,
  kPcxEgaMono = 110,
  kPcxWindows = 111,
};

struct PcxOptions {
  int mode = kPcxWindows;
  bool withPalette = false;  // "Save file with color palette": version 5, else 3
  int displayPlanes = 1;     // colour planes of the display, for the "Windows" mode
};

// Header width, height and planes of a mode for a source of that size.
struct PcxLayout {
  int width = 0, height = 0, planes = 1;
};
PcxLayout PcxLayoutFor(const PcxOptions& options, int sourceWidth, int sourceHeight);

// Run-length encodes one plane row onto the end of `to`.
void EncodePcxRow(const std::uint8_t* row, std::size_t n, std::vector<std::uint8_t>& to);

// 1 written, 0 failed with a message shown; the status line tells which.
int WritePcxFile(ByteStream& file, const PixelSource& pixels, const PcxOptions& options);

// ---- MSP ----

// The printer's capabilities that the MSP header records.
struct MspPrinter {
  int aspectX = 0, aspectY = 0;
  int width = 0, height = 0;  // HORZRES, VERTRES
};

struct MspOptions {
  int screenAspectX = 26, screenAspectY = 26;  // ASPECTX, ASPECTY of the window's device
  std::optional<MspPrinter> printer;           // none: 2 x 3 aspect, 592 x 403
};

// ASPECTX and ASPECTY of a device: a pixel's width and height in hundredths of a millimetre.
Point DeviceAspect(const DeviceCaps& caps);
// The image size: the printer's page halved (and cut to multiples of 16) until it holds
// fewer than 65536 bytes.
Point MspImageSize(int printerWidth, int printerHeight);

// 1 written, 0 failed with a message shown.
int WriteMspFile(ByteStream& file, const PixelSource& pixels, const MspOptions& options);

// The scene title's first line, the TIFF document name.
std::string SceneTitleFirstLine();

}  // namespace volmar
