// Recording the view into a metafile surface and writing the placeable metafile file.
#include "output/metafile.h"

#include "files/file_messages.h"
#include "files/scene_settings.h"
#include "kernel/bytes.h"
#include "kernel/view_ids.h"
#include "output/metafile_surface.h"
#include "output/postscript.h"
#include "platform/message_box.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "store/heap.h"

namespace volmar {
namespace {

// The frame flags, frame value and redraw flag a recording changes, back on every way out.
class RecordingChanges {
 public:
  // Takes its copies on construction, so it must exist before the first of these settings is
  // changed.
  RecordingChanges() : frame_(Frame()), frameSetting_(Drawing().frameSetting), redrawPending_(Drawing().redrawPending) {}
  ~RecordingChanges() {
    RestoreOutputFlags(frame_);
    Drawing().frameSetting = frameSetting_;
    Drawing().redrawPending = redrawPending_;
  }
  RecordingChanges(const RecordingChanges&) = delete;
  RecordingChanges& operator=(const RecordingChanges&) = delete;

 private:
  FrameState frame_;
  std::int16_t frameSetting_;
  bool redrawPending_;
};

// The camera's square in metafile units: zoomed like the camera rectangle, moved by the pan.
Rect SceneSquare(bool landscape) {
  const ViewState& v = Views();
  const Rect& b = v.cameraBaseRect;
  const std::int32_t baseW = b.right - b.left, baseH = b.bottom - b.top;
  // Zoom in percent, 100 when the base rectangle has no width. Half the side is then z * 25: at
  // 100 the square is 0 to 5000, at 200 it is -2500 to 7500 and reaches beyond the picture.
  const std::int32_t z = baseW == 0 ? 100 : (v.cameraRect.right - v.cameraRect.left) * 100 / baseW;
  const std::int32_t h = z * kMetafileUnits / 200;
  std::int32_t dx = 0, dy = 0;
  if (baseW != 0 && baseH != 0) {
    if (landscape) {
      // In landscape the pan is turned a quarter: vertical pan moves the square sideways with its
      // sign changed, and horizontal pan moves it down.
      dx = -(v.panY * kMetafileUnits) / baseH;
      dy = v.panX * kMetafileUnits / baseW;
    } else {
      dx = v.panX * kMetafileUnits / baseW;
      dy = v.panY * kMetafileUnits / baseH;
    }
  }
  const std::int32_t c = kMetafileUnits / 2;
  return Rect{c + dx - h, c + dy - h, c + h + dx, c + h + dy};
}

// Steps 4 and 5: the background brush, the background rectangle and the clip of the part
// of the square that the scene area's shape covers.
void RecordBackground(MetafileSurface& target, std::int32_t width, std::int32_t height) {
  target.SelectPen(kNullPen);
  // The top byte is masked off so that the comparison with white sees only the colour. White gets
  // the null brush, which leaves the background unpainted.
  const Colour bg = Drawing().backgroundColour & 0xFFFFFF;
  target.SelectBrush(bg == kWhite ? kNullBrush : SolidBrush(bg));
  Rect area;
  if (height >= width) {
    // The area keeps the scene's proportions, centred in the square: 100 wide by 200 high gives a
    // margin of 1250 and an area from 1250 to 3750.
    const std::int32_t m = (kMetafileUnits - width * kMetafileUnits / height) / 2;
    area = Rect{m, 0, kMetafileUnits - m, kMetafileUnits};
  } else {
    const std::int32_t m = (kMetafileUnits - height * kMetafileUnits / width) / 2;
    area = Rect{0, m, kMetafileUnits, kMetafileUnits - m};
  }
  // Only solid shading paints the background, but the clip is set in every draw mode.
  if (Drawing().drawMode == kSolidShading) target.Rectangle(area);
  target.SetClipRect(area);
  target.SelectBrush(kNullBrush);
}

void DrawView(MetafileSurface& target, const Rect& square) {
  const int view = Views().currentView;
  if (view == kViewCamera) {
    PaintCameraView(target, square);
  } else {
    // Left set here; the RecordingChanges object in RecordMetafile puts the old value back.
    Drawing().redrawPending = true;  // an output always draws its objects
    PaintAxisView(target, ViewFamily(view), square, AxisViewTransform(view));
  }
}

}  // namespace

std::uint32_t MetafileSizeEstimate() {
  const std::uint16_t items = ItemCount();
  // Without items there is no last item to ask for its end, so only the points count. 1000 points
  // and items ending at 10000 give 16000.
  return 6u * PointCount() + (items == 0 ? 0u : ItemEnd(items - 1));
}

std::optional<std::vector<std::uint8_t>> RecordMetafile(const MetafileRequest& request) {
  // Refused before any drawing setting is changed, so this way out has nothing to restore. An
  // estimate of exactly the limit still passes.
  if (MetafileSizeEstimate() > kMetafileSizeLimit) {
    FileMessage(StringText(kStrMetafileTooLarge), "", kMbOk | kMbIconError);
    FileWait(false);
    return std::nullopt;
  }
  const DeviceCaps& s = request.screen;
  // Pixels to millimetres by the screen's own ratio: 640 pixels on a screen 1280 pixels and 320 mm
  // wide give 160. A missing resolution gives 0, and then neither background nor clip is recorded.
  const std::int32_t widthMm = s.horzRes > 0 ? request.clientWidth * s.horzSize / s.horzRes : 0;
  const std::int32_t heightMm = s.vertRes > 0 ? request.clientHeight * s.vertSize / s.vertRes : 0;

  MetafileSurface target(kMetafileUnits);
  // The mapping comes first so that a player reads the coordinates after it in units of the 5000
  // square.
  target.RecordMapping();
  if (widthMm > 0 && heightMm > 0) RecordBackground(target, widthMm, heightMm);

  RecordingChanges changes;
  FrameState& f = Frame();
  f.outputActive = true;
  f.output = nullptr;
  Drawing().frameSetting = ScaleFrameWidthForTarget(Drawing().frameSetting, kMetafileUnits, s.horzSize, false);
  DrawView(target, SceneSquare(request.landscape));
  return target.Bytes();
}

void EncodePlaceableHeader(std::uint8_t out[kPlaceableHeaderBytes]) {
  const std::uint8_t key[4] = {0xD7, 0xCD, 0xC6, 0x9A};
  for (int i = 0; i < 4; ++i) out[i] = key[i];
  PutLE16(out + 4, 0);
  PutLE16(out + 6, 0);
  PutLE16(out + 8, 0);
  PutLE16(out + 10, kMetafileUnits);
  PutLE16(out + 12, kMetafileUnits);
  PutLE16(out + 14, 1000);
  PutLEU32(out + 16, 0);
  // The checksum is the exclusive or of the ten 16-bit words before it, so it must come after
  // every other field is filled in.
  std::uint16_t sum = 0;
  for (int i = 0; i < 20; i += 2) sum = static_cast<std::uint16_t>(sum ^ GetLEU16(out + i));
  PutLE16(out + 20, sum);
}

int WriteMetafile(ByteStream& file, const MetafileRequest& request) {
  FileWaitCursor wait;
  std::optional<std::vector<std::uint8_t>> bytes;
  {
    // The earlier value is put back rather than false, and also when the recording is refused.
    const bool wasRecording = Frame().metafileRecording;
    Frame().metafileRecording = true;
    bytes = RecordMetafile(request);
    Frame().metafileRecording = wasRecording;
  }
  if (!bytes) return 0;
  std::uint8_t header[kPlaceableHeaderBytes];
  EncodePlaceableHeader(header);
  // The size is tested before the first write, so a recording over the limit puts nothing into the
  // file, not even the header.
  bool ok = bytes->size() <= kMetafileFileLimit && file.Write(header, kPlaceableHeaderBytes);
  // Written in blocks of 4096, so 10000 bytes go out as 4096, 4096 and 1808; the first failed
  // write ends the loop.
  for (std::size_t at = 0; ok && at < bytes->size(); at += 4096) {
    const std::size_t n = std::min<std::size_t>(4096, bytes->size() - at);
    ok = file.Write(bytes->data() + at, n);
  }
  if (!ok) FileMessage(msg::kCouldNotWrite, msg::kFileError, kMbOk);
  return ok ? 1 : 0;
}

}  // namespace volmar
