// The metafile surface: drawing calls and the state they need written as little-endian
// metafile records, with the object slots a metafile player keeps for pens and brushes.
#include "output/metafile_surface.h"

#include <algorithm>

#include "kernel/bytes.h"

namespace volmar {
namespace {

constexpr std::int32_t kMapText = 1, kMapAnisotropic = 8;
constexpr std::int32_t kPenSolid = 0, kPenNull = 5;
constexpr std::int32_t kBrushSolid = 0, kBrushNull = 1;
constexpr std::int32_t kAlternate = 1, kTransparent = 1, kOpaque = 2;

std::int32_t RopCode(RasterOp op) {
  switch (op) {
    case RasterOp::Not: return 6;
    case RasterOp::XorPen: return 7;
    case RasterOp::NotXorPen: return 10;
    default: return 13;  // copy pen
  }
}

std::int32_t Low(Colour c) { return static_cast<std::int32_t>(c & 0xFFFF); }
std::int32_t High(Colour c) { return static_cast<std::int32_t>((c >> 16) & 0xFF); }

bool SameWindow(const Mapping& a, const Mapping& b) {
  return a.mode == b.mode && a.windowOrg == b.windowOrg && a.windowExt == b.windowExt;
}

}  // namespace

MetafileSurface::MetafileSurface(std::int32_t units, std::int32_t millimetres)
    : units_(units), millimetres_(millimetres) {
  Mapping m;
  m.mode = MapMode::Anisotropic;
  m.windowExt = m.viewportExt = Point{units, units};
  SetMapping(m);
}

DeviceCaps MetafileSurface::Caps() const { return DeviceCaps{units_, units_, millimetres_, millimetres_}; }

void MetafileSurface::Record(std::uint16_t function, std::initializer_list<std::int32_t> words) {
  const std::uint32_t size = 3 + static_cast<std::uint32_t>(words.size());
  const std::size_t at = records_.size();
  records_.resize(at + 2 * size);
  std::uint8_t* p = records_.data() + at;
  PutLEU32(p, size);
  PutLE16(p + 4, function);
  p += 6;
  for (std::int32_t w : words) {
    PutLE16(p, w);
    p += 2;
  }
  maxRecordWords_ = std::max(maxRecordWords_, size);
}

void MetafileSurface::RecordPoints(std::uint16_t function, std::span<const Point> points) {
  const std::uint32_t size = 4 + 2 * static_cast<std::uint32_t>(points.size());
  const std::size_t at = records_.size();
  records_.resize(at + 2 * size);
  std::uint8_t* p = records_.data() + at;
  PutLEU32(p, size);
  PutLE16(p + 4, function);
  PutLE16(p + 6, static_cast<std::int32_t>(points.size()));
  p += 8;
  for (const Point& q : points) {
    PutLE16(p, q.x);
    PutLE16(p + 2, q.y);
    p += 4;
  }
  maxRecordWords_ = std::max(maxRecordWords_, size);
}

void MetafileSurface::RecordMapping() {
  const Mapping& m = GetMapping();
  Record(kMetaSetMapMode, {m.mode == MapMode::Anisotropic ? kMapAnisotropic : kMapText});
  // The window calls take y before x, as all metafile points outside point arrays do.
  Record(kMetaSetWindowOrg, {m.windowOrg.y, m.windowOrg.x});
  Record(kMetaSetWindowExt, {m.windowExt.y, m.windowExt.x});
  if (!recordedMapping_) {
    // Once, the fill rule and text settings the surface works with.
    Record(kMetaSetPolyFillMode, {kAlternate});
    Record(kMetaSetBkMode, {GetBackgroundMode() == BackgroundMode::Opaque ? kOpaque : kTransparent});
  }
  recordedMapping_ = m;
}

int MetafileSurface::NewObjectSlot() {
  auto free = std::find(slotsInUse_.begin(), slotsInUse_.end(), false);
  if (free == slotsInUse_.end()) {
    slotsInUse_.push_back(true);
    return static_cast<int>(slotsInUse_.size()) - 1;
  }
  *free = true;
  return static_cast<int>(free - slotsInUse_.begin());
}

// Selects the object just created in newSlot, then deletes the one it replaces; a player
// must never be left with a deleted object selected.
void MetafileSurface::Replace(int& slot, int newSlot) {
  Record(kMetaSelectObject, {newSlot});
  if (slot >= 0) {
    Record(kMetaDeleteObject, {slot});
    slotsInUse_[static_cast<std::size_t>(slot)] = false;
  }
  slot = newSlot;
}

void MetafileSurface::SyncPen(const Pen& pen) {
  if (pen == recordedPen_) return;
  const int slot = NewObjectSlot();
  const bool null = pen.style == PenStyle::Null;
  Record(kMetaCreatePenIndirect, {null ? kPenNull : kPenSolid, null ? 0 : pen.width, 0, Low(pen.colour), High(pen.colour)});
  Replace(penSlot_, slot);
  recordedPen_ = pen;
}

void MetafileSurface::SyncBrush(const Brush& brush) {
  if (brush == recordedBrush_) return;
  const int slot = NewObjectSlot();
  const bool null = brush.style == BrushStyle::Null;
  Record(kMetaCreateBrushIndirect, {null ? kBrushNull : kBrushSolid, Low(brush.colour), High(brush.colour), 0});
  Replace(brushSlot_, slot);
  recordedBrush_ = brush;
}

void MetafileSurface::Sync() {
  if (!recordedMapping_ || !SameWindow(*recordedMapping_, GetMapping())) RecordMapping();
  if (CurrentRasterOp() != recordedRop_) {
    Record(kMetaSetRop2, {RopCode(CurrentRasterOp())});
    recordedRop_ = CurrentRasterOp();
  }
  SyncPen(CurrentPen());
  SyncBrush(CurrentBrush());
}

std::vector<std::uint8_t> MetafileSurface::Bytes() const {
  std::vector<std::uint8_t> out(kMetaHeaderBytes + records_.size() + 6);
  std::uint8_t* h = out.data();
  PutLE16(h, 1);            // a memory metafile
  PutLE16(h + 2, 9);        // header words
  PutLE16(h + 4, 0x0300);   // the version readers expect
  PutLEU32(h + 6, static_cast<std::uint32_t>(out.size() / 2));
  PutLE16(h + 10, static_cast<std::int32_t>(slotsInUse_.size()));
  PutLEU32(h + 12, maxRecordWords_);
  PutLE16(h + 16, 0);
  std::copy(records_.begin(), records_.end(), out.begin() + kMetaHeaderBytes);
  std::uint8_t* end = out.data() + out.size() - 6;
  PutLEU32(end, 3);
  PutLE16(end + 4, kMetaEof);
  return out;
}

void MetafileSurface::Polygon(std::span<const Point> points) {
  Sync();
  RecordPoints(kMetaPolygon, points);
}

void MetafileSurface::Polyline(std::span<const Point> points) {
  Sync();
  RecordPoints(kMetaPolyline, points);
  recordedPosition_.reset();
}

void MetafileSurface::SetPixel(std::int32_t x, std::int32_t y, Colour c) {
  if (!recordedMapping_ || !SameWindow(*recordedMapping_, GetMapping())) RecordMapping();
  Record(kMetaSetPixel, {Low(c), High(c), y, x});
}

void MetafileSurface::Rectangle(const Rect& r) {
  Sync();
  Record(kMetaRectangle, {r.bottom, r.right, r.top, r.left});
}

// A rectangle with no pen leaves out its right and bottom edge, as a fill does; the far
// sides are moved out by one so that the filled area is the rectangle's.
void MetafileSurface::FillRect(const Rect& r, const Brush& brush) {
  const Pen oldPen = SelectPen(kNullPen);
  const Brush oldBrush = SelectBrush(brush);
  Sync();
  Record(kMetaRectangle, {std::max(r.top, r.bottom) + 1, std::max(r.left, r.right) + 1, std::min(r.top, r.bottom),
                          std::min(r.left, r.right)});
  SelectPen(oldPen);
  SelectBrush(oldBrush);
}

void MetafileSurface::FillRegion(const Region& region, const Brush& brush) {
  for (const Rect& r : region.DisjointRects()) FillRect(r, brush);
}

void MetafileSurface::Ellipse(const Rect& b) {
  Sync();
  Record(kMetaEllipse, {b.bottom, b.right, b.top, b.left});
}

void MetafileSurface::Arc(const Rect& b, Point start, Point end) {
  Sync();
  Record(kMetaArc, {end.y, end.x, start.y, start.x, b.bottom, b.right, b.top, b.left});
}

void MetafileSurface::Line(Point from, Point to) {
  Sync();
  if (recordedPosition_ != from) Record(kMetaMoveTo, {from.y, from.x});
  Record(kMetaLineTo, {to.y, to.x});
  recordedPosition_ = to;
}

// Only narrowing can be recorded without saving the whole state; the outputs set one clip
// rectangle and keep it to the end.
void MetafileSurface::ClipChanged() {
  const Region* clip = DeviceClip();
  if (clip == nullptr) return;
  if (!recordedMapping_ || !SameWindow(*recordedMapping_, GetMapping())) RecordMapping();
  const Rect b = clip->Bounds();
  const Point a = DeviceToLogical(Point{b.left, b.top}), z = DeviceToLogical(Point{b.right, b.bottom});
  Record(kMetaIntersectClipRect, {std::max(a.y, z.y), std::max(a.x, z.x), std::min(a.y, z.y), std::min(a.x, z.x)});
}

}  // namespace volmar
