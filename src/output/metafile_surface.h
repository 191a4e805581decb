// A surface that records what is drawn on it as Windows metafile records, in logical units,
// into a byte buffer: the memory metafile of the picture outputs and the clipboard.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace volmar {

// Metafile function numbers (the low byte names the call, the high byte its word count).
enum MetaFunction : std::uint16_t {
  kMetaEof = 0x0000,
  kMetaSetBkMode = 0x0102,
  kMetaSetMapMode = 0x0103,
  kMetaSetRop2 = 0x0104,
  kMetaSetPolyFillMode = 0x0106,
  kMetaSetBkColor = 0x0201,
  kMetaSetTextColor = 0x0209,
  kMetaSetWindowOrg = 0x020B,
  kMetaSetWindowExt = 0x020C,
  kMetaLineTo = 0x0213,
  kMetaMoveTo = 0x0214,
  kMetaSelectObject = 0x012D,
  kMetaDeleteObject = 0x01F0,
  kMetaCreatePenIndirect = 0x02FA,
  kMetaCreateBrushIndirect = 0x02FC,
  kMetaPolygon = 0x0324,
  kMetaPolyline = 0x0325,
  kMetaIntersectClipRect = 0x0416,
  kMetaEllipse = 0x0418,
  kMetaRectangle = 0x041B,
  kMetaSetPixel = 0x041F,
  kMetaArc = 0x0817,
};

constexpr std::uint32_t kMetaHeaderBytes = 18;

// Pens, brushes and the mapping are plain state of the surface, so they are written when a
// drawing call first needs them: a changed pen becomes CreatePenIndirect, SelectObject and
// DeleteObject of the one it replaces. The device of the surface is its logical square
// itself (viewport = window), so clips and pen widths come out in logical units.
//
// Recorded: Polygon, Polyline, LineTo (as MoveTo/LineTo), SetPixel, Rectangle, FillRect and
// FillRegion (as rectangles with a null pen), Ellipse, Arc, raster operation, and a clip as
// IntersectClipRect of its bounds. Text, inversion and region frames are not recorded.
class MetafileSurface final : public Surface {
 public:
  // A logical square of `units` across; Caps() says it is units x units dots on `millimetres`.
  explicit MetafileSurface(std::int32_t units = 5000, std::int32_t millimetres = 127);

  DeviceCaps Caps() const override;
  // Writes the mapping in force (SetMapMode, SetWindowOrg, SetWindowExt) now.
  void RecordMapping();

  // The metafile so far: the 18-byte header, the records and the end record.
  std::vector<std::uint8_t> Bytes() const;
  // The records alone, without header and end record.
  const std::vector<std::uint8_t>& Records() const { return records_; }

  void Polygon(std::span<const Point> points) override;
  void Polyline(std::span<const Point> points) override;
  void SetPixel(std::int32_t x, std::int32_t y, Colour c) override;
  Colour GetPixel(std::int32_t, std::int32_t) const override { return kWhite; }
  void Rectangle(const Rect& r) override;
  void FillRect(const Rect& r, const Brush& brush) override;
  void Ellipse(const Rect& bounds) override;
  void Arc(const Rect& bounds, Point start, Point end) override;
  void DrawText(std::string_view, const Rect&, TextAlign) override {}
  void FillRegion(const Region& region, const Brush& brush) override;
  void FrameRegion(const Region&, const Brush&, std::int32_t, std::int32_t) override {}
  void InvertRegion(const Region&) override {}
  void InvertRect(const Rect&) override {}

 protected:
  void Line(Point from, Point to) override;
  void ClipChanged() override;

 private:
  void Record(std::uint16_t function, std::initializer_list<std::int32_t> words);
  void RecordPoints(std::uint16_t function, std::span<const Point> points);
  // Brings mapping, raster operation, pen and brush of the metafile up to the surface's.
  void Sync();
  void SyncPen(const Pen& pen);
  void SyncBrush(const Brush& brush);
  int NewObjectSlot();
  void Replace(int& slot, int newSlot);

  std::int32_t units_, millimetres_;
  std::vector<std::uint8_t> records_;
  std::uint32_t maxRecordWords_ = 3;  // the end record
  std::vector<bool> slotsInUse_;
  int penSlot_ = -1, brushSlot_ = -1;  // -1: the metafile's default pen and brush
  Pen recordedPen_ = kBlackPen;
  Brush recordedBrush_ = kWhiteBrush;
  RasterOp recordedRop_ = RasterOp::Copy;
  std::optional<Mapping> recordedMapping_;
  std::optional<Point> recordedPosition_;
};

}  // namespace volmar
