// The PIC writer: the opening records, the polygon records the painter hands over while
// the view repaints, and the end record, all little-endian.
#include "output/pic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "platform/message_box.h"
#include "platform/recording_surface.h"
#include "render/camera.h"
#include "render/painter.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {

// The file being written and how the view maps into the PIC square.
struct PicWriter {
  // Null outside a job, which makes Put write nothing.
  ByteStream* file = nullptr;
  // Stays set once a write fails, so the message appears once and later records are dropped.
  bool failed = false;
  // Left, bottom, width and height of the view rectangle; a zero width or height makes
  // WritePicPolygon skip its polygons.
  std::int32_t ox = 0, oy = 0, sx = 0, sy = 0;
  // The fill of the latest solid polygon, which polygon records of other draw modes repeat.
  Colour lastFill = 0;
};
// Shared by the record writers and the painter's hook, so only one PIC file can be written at a
// time.
PicWriter gPic;

bool Put(const std::uint8_t* bytes, std::size_t n) {
  if (gPic.failed || gPic.file == nullptr) return false;
  if (!gPic.file->Write(bytes, n)) {
    gPic.failed = true;
    FileMessage(msg::kCouldNotWrite, msg::kFileError, kMbOk);
  }
  return !gPic.failed;
}

// One record: length byte, type byte, data.
void PutRecord(std::uint8_t type, const std::vector<std::uint8_t>& data) {
  // The length is a single byte, so data must stay below 255 bytes; WritePicPolygon builds its own
  // long form for more.
  std::vector<std::uint8_t> r{static_cast<std::uint8_t>(data.size()), type};
  r.insert(r.end(), data.begin(), data.end());
  Put(r.data(), r.size());
}

std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> out(2 * words.size());
  std::size_t at = 0;
  for (std::int32_t w : words) {
    PutLE16(out.data() + at, w);
    at += 2;
  }
  return out;
}

void PutColour(std::uint8_t* p, Colour c) {
  p[0] = RedOf(c);
  p[1] = GreenOf(c);
  p[2] = BlueOf(c);
  p[3] = 0;
}

// Counted from the scene lists before painting, so it can differ from the number of polygon
// records that follow, for instance where WritePicPolygon skips a flat one.
std::int32_t PolygonsInScene() {
  std::int32_t sum = 0;
  for (std::uint32_t i = 0; i < ListCount(kSceneListId); ++i) {
    const int object = ListId(kSceneListId, 0, i);
    if (KindByte(object) == kObjectRecord) sum += ListCount(ObjectList(object));
  }
  return sum;
}

void WriteOpening(const PicJob& job) {
  PutRecord(255, {1});
  PutRecord(3, Words({6, 1}));
  std::vector<std::uint8_t> colour(4);
  PutColour(colour.data(), Drawing().backgroundColour);
  PutRecord(1, colour);
  std::vector<std::uint8_t> font(32, 0);
  std::memcpy(font.data(), "System", 6);
  PutRecord(2, font);
  PutRecord(10, Words({0}));
  std::vector<std::uint8_t> settings(22);
  EncodePicSettings(job, settings.data());
  PutRecord(15, settings);
  PutRecord(14, Words({0, 0, kPicUnits, kPicUnits}));
  PutRecord(16, Words({0}));
  PutRecord(5, Words({0, PolygonsInScene()}));
  PutRecord(9, {0, 0, 0, 0});
  PutRecord(17, Words({1}));
}

// With left 100 and width 1000, a px of 350 gives 250 * 3840 / 1000 = 960.
std::int32_t PicX(std::int32_t px) { return (px - gPic.ox) * kPicUnits / gPic.sx; }
// Flipped, because the view's y grows upwards: with bottom 0 and height 1000, a py of 250 gives
// 2880.
std::int32_t PicY(std::int32_t py) { return (gPic.sy - py + gPic.oy) * kPicUnits / gPic.sy; }

// The frame flags and hooks the job changes, back on every way out; the status line too.
class PicSession {
 public:
  PicSession(ByteStream& file, const PicJob& job) : frame_(Frame()) {
    gPic = PicWriter{&file, false, 0, 0, 0, 0, 0};
    const Rect& r = job.viewRect;
    gPic.ox = r.left;
    gPic.oy = r.bottom;
    gPic.sx = r.right - r.left;
    // Top minus bottom is the positive height here, as y grows upwards.
    gPic.sy = r.top - r.bottom;
    FileStatus(StringText(kStrWritingPic));
  }
  ~PicSession() {
    RestoreOutputFlags(frame_);
    // Also drops the pointer to the caller's stream, which may not outlive the job.
    gPic = PicWriter{};
    FileStatus("");
  }
  PicSession(const PicSession&) = delete;
  PicSession& operator=(const PicSession&) = delete;

 private:
  FrameState frame_;
};

void PaintView(const PicJob& job) {
  if (job.repaint) {
    job.repaint();
    return;
  }
  // What lands on this surface is discarded; the file gets its polygons through the hook.
  RecordingSurface target;
  const bool redrawPending = Drawing().redrawPending;
  Drawing().redrawPending = true;  // a forced redraw
  if (job.view == kViewCamera) PaintCameraView(target, Views().cameraRect);
  else PaintAxisView(target, ViewFamily(job.view), job.viewRect, AxisViewTransform(job.view));
  Drawing().redrawPending = redrawPending;
}

}  // namespace

// Fills six leading bytes and eight 16-bit words, 22 bytes in all.
void EncodePicSettings(const PicJob& job, std::uint8_t out[22]) {
  std::fill(out, out + 22, std::uint8_t{0});
  if (job.view == kViewCamera) {
    out[1] = 1;
    const std::vector<std::uint8_t> w = Words({480, 3840, 30, 1, 480, 480, 4800, 30});
    std::copy(w.begin(), w.end(), out + 6);
    return;
  }
  out[0] = out[1] = out[4] = 1;
  // The division comes first, so only whole multiples of 6350 count. An extent of 12700 x 60000
  // gives per 20000, b 3, g 1280 and w 200; an extentX below 6350 gives per 0 and b 1.
  const std::int32_t per = job.extentX / 6350 * 100 * 100;
  const std::int32_t b = std::max<std::int32_t>(per == 0 ? 1 : job.extentY / per, 1);
  const std::int32_t g = kPicUnits / b;
  const std::int32_t w = job.extentY / (5 * b) * 5 / 100;
  const std::vector<std::uint8_t> words = Words({g, 3840, g / 5, w, g, g, 4800, g / 5});
  std::copy(words.begin(), words.end(), out + 6);
}

// Writes two records per polygon: a 55-byte one with style, bounds and colours, then the points
// relative to the top left corner of those bounds. Skipped polygons return true, so that painting
// goes on.
bool WritePicPolygon(const Point* p, int n, Colour colour, const Extent&) {
  if (n <= 0 || gPic.sx == 0 || gPic.sy == 0) return true;
  std::int32_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, p[i].x);
    maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  if (minX == maxX || minY == maxY) return true;  // a line has nothing to fill or outline
  const DrawSettings& d = Drawing();
  const bool solid = d.drawMode == kSolidShading;
  const Colour pen = d.frameSetting < 0 ? colour : d.outlineColour;
  int style = 0;
  // In solid mode the widths 0, 1, 3 and 5 give the styles 5, 0, 8 and 16.
  if (solid) style = d.frameSetting == 0 ? 5 : 8 * (std::abs(d.frameSetting) / 2);
  if (solid) gPic.lastFill = colour;
  // The largest view y gives the smallest PIC y, so x0, y0 is the top left corner and the offsets
  // below are not negative.
  const std::int32_t x0 = PicX(minX), x1 = PicX(maxX), y0 = PicY(maxY), y1 = PicY(minY);

  std::vector<std::uint8_t> h(2 + 55, 0);
  h[0] = 55;
  h[1] = 7;
  std::uint8_t* b = h.data() + 2;
  b[0] = 1;
  b[1] = static_cast<std::uint8_t>(style);
  PutLE16(b + 2, x0);
  PutLE16(b + 4, y0);
  PutLE16(b + 6, x0);
  PutLE16(b + 8, y0);
  PutLE16(b + 10, x1);
  PutLE16(b + 12, y1);
  PutColour(b + 20, pen);
  b[34] = solid ? 64 : 0;
  PutColour(b + 35, gPic.lastFill);
  PutLE16(b + 41, n);

  std::vector<std::uint8_t> r;
  const std::uint32_t length = 4 * static_cast<std::uint32_t>(n);
  // 63 points take 252 bytes and fit the length byte; 64 take 256, so the byte becomes 255 and a
  // 32-bit length follows.
  if (n < 64) {
    r.push_back(static_cast<std::uint8_t>(length));
  } else {
    r.resize(5);
    r[0] = 255;
    PutLEU32(r.data() + 1, length);
  }
  r.push_back(6);
  const std::size_t at = r.size();
  r.resize(at + length);
  for (int i = 0; i < n; ++i) {
    PutLE16(r.data() + at + 4 * i, PicX(p[i].x) - x0);
    PutLE16(r.data() + at + 4 * i + 2, PicY(p[i].y) - y0);
  }
  if (Put(h.data(), h.size())) Put(r.data(), r.size());
  if (gPic.failed) Frame().stopFrame = true;  // the rest of the scene is not drawn
  return !gPic.failed;
}

// The painted polygons become polygon records.
class PicOutput final : public PaintedOutput {
 public:
  bool polygonPainted(const Point* p, int n, Colour colour, const Extent& e) override {
    return WritePicPolygon(p, n, colour, e);
  }
};

int WritePicFile(ByteStream& file, const PicJob& job) {
  PicSession session(file, job);
  WriteOpening(job);
  if (!gPic.failed) {
    FrameState& f = Frame();
    // The hook is on only while the view is painted, after the opening records are out.
    f.outputActive = true;
    static PicOutput writer;
    f.output = &writer;
    PaintView(job);
    f.outputActive = false;
    f.output = nullptr;
  }
  PutRecord(254, {});
  // Evaluated before the session's destructor clears gPic, so the failure is still readable.
  return gPic.failed ? 0 : 1;
}

}  // namespace volmar
