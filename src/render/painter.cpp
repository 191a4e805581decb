// The frame painter: views, per-object pipelines of the three draw modes, the polygon
// painter (plain and quantised), picking regions and extents, and the grid.
#include "render/painter.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "kernel/view_ids.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/scene.h"
#include "resources/strings.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// The program-wide vertex array of the polygon being painted.
std::vector<Point>& PolygonPoints() {
  // FetchVertices refills this one array for each polygon, and the fill, the polyline and the
  // extent hand-over read it, so its contents last only until the next fetch.
  static std::vector<Point> points;
  return points;
}

}  // namespace

// A click that interrupts drawing; while an output runs, only the printer's abort runs.
bool DrawingInterrupted() {
  FrameState& f = Frame();
  if (f.outputActive) {
    if (f.printerJobRunning && f.output != nullptr) f.output->printerAbort();
    return false;
  }
  return CheckUserAbort() != 0;
}

namespace {

// Merges the polygon extent into the object's and hands it to an active output.
bool HandOverExtent(const Colour colour) {
  FrameState& f = Frame();
  // Needs FetchVertices to have run for the same polygon. The merge comes before the early return,
  // so the object's extent also grows when no writer is listening.
  f.objectExtent.Add(f.polygonExtent);
  if (!f.outputActive || f.output == nullptr) return true;
  const std::vector<Point>& pts = PolygonPoints();
  return f.output->polygonPainted(pts.data(), static_cast<int>(pts.size()), colour, f.polygonExtent);
}

void AddRect(RegionHandle region, const Extent& e) {
  // Adds the polygon's bounding box, not its outline, so a region built this way is a union of
  // rectangles. A handle without a region is passed over.
  if (Region* r = MutableRegionFromHandle(region)) r->Union(Rect{e.minX, e.minY, e.maxX, e.maxY});
}

RegionHandle ExtentRegion() { return CreateRegionHandle(Region(Frame().objectExtent.AsRect())); }

// Reads a polygon's projected vertices into the vertex array, tracking the polygon extent.
void FetchVertices(int polygon) {
  std::vector<Point>& pts = PolygonPoints();
  pts.clear();
  Frame().polygonExtent.Reset();
  for (std::uint32_t v = 0; v < PolygonVertexCount(polygon); ++v) {
    // Words 0 and 1 are logical coordinates only once ProjectPoints has run over the list; before
    // that they are view-space values.
    Vec3 p = GetViewPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, v)));
    pts.push_back({p.x, p.y});
    Frame().polygonExtent.Add(p.x, p.y);
  }
}

Colour AsColour(const PaintColour& c) { return Rgb(c.red, c.green, c.blue); }

Colour PolygonColour(int polygon) {
  ItemEntry e = ReadEntry(polygon);
  return Rgb(e.red, e.green, e.blue);
}

Colour PaintedColour(int polygon, std::int16_t shade) {
  // ShadeToColour gives black for shade 0 as well; returning here saves reading the entry.
  if (shade == 0) return kBlack;
  ItemEntry e = ReadEntry(polygon);
  return AsColour(ShadeToColour(shade, e.red, e.green, e.blue));
}

Colour QuantisedColour(int polygon, std::int16_t shade) {
  const int n = Frame().shadeRange;
  // The counts 1, 2 and 0 must be dealt with before the tone formula below, which divides by n -
  // 1.
  if (n == 1) return kWhite;
  if (n == 2) return kBlack;
  if (n == 0) return PaintedColour(polygon, shade);
  if (shade == 0) return kBlack;
  std::int32_t s = ContrastCurve(shade, Frame().contrast);
  // Rounds down to one of n evenly spaced tones. With n = 4 and s = 600, 599 * 4 / 1000 is 2 and
  // the tone is 2000 / 3 = 666. The s - 1 keeps 1000 in the top step: 999 * 4 / 1000 is 3, giving
  // 1000, where a plain s would give a fifth step.
  s = (((s - 1) * n) / 1000) * 1000 / (n - 1);
  ItemEntry e = ReadEntry(polygon);
  return AsColour(ShadeToColour(s, e.red, e.green, e.blue));
}

// Restores what a polygon's own brush and pen replaced (null ones while recording a metafile).
void RestoreBrushAndPen(Surface& surface, const Brush& brush, const Pen* pen) {
  bool recording = Frame().metafileRecording;
  surface.SelectBrush(recording ? kNullBrush : brush);
  if (pen) surface.SelectPen(recording ? kNullPen : *pen);
}

// One polygon filled in its colour, edged in it too when frames take each polygon's own.
void FillPolygon(Surface& surface, Colour c, bool edgeInOwnColour) {
  Brush oldBrush = surface.SelectBrush(SolidBrush(c));
  Pen oldPen;
  // PaintObjectSolid asks for own-colour edges only when the setting is negative, so the negation
  // yields the width: -3 gives a pen 3 wide.
  if (edgeInOwnColour) oldPen = surface.SelectPen(SolidPen(c, -Drawing().frameSetting));
  surface.Polygon(PolygonPoints());
  RestoreBrushAndPen(surface, oldBrush, edgeInOwnColour ? &oldPen : nullptr);
}

// Transforms, shades, projects and paints one object in solid shading.
RegionHandle PaintObjectSolid(Surface& surface, int objectId, const Transform& view, const Rect& rect) {
  const DrawSettings& d = Drawing();
  std::optional<Pen> oldPen;
  // An outline pen or the null pen serves the whole object. For a negative setting oldPen stays
  // empty, because FillPolygon then selects and restores a pen for each polygon.
  if (d.frameSetting > 0) oldPen = surface.SelectPen(SolidPen(d.outlineColour, d.frameSetting));
  else if (d.frameSetting == 0) oldPen = surface.SelectPen(kNullPen);

  RegionHandle region = 0;
  Transform t = ObjectFullTransform(objectId, view);
  int list = ObjectList(objectId);
  std::uint32_t n = ListCount(list);
  // Each stage runs only if the one before was not interrupted. There is no early return, so the
  // pen is put back at the end on every path.
  bool ok = !DrawingInterrupted();
  if (ok) {
    TransformPoints(ListFirstPoint(list), ListLastPoint(list), t);
    ok = !DrawingInterrupted();
  }
  if (ok) {
    // Shading has to come between transforming and projecting: ShadePolygon needs view-space
    // points, and ProjectPoints overwrites their x and y in place.
    for (std::uint32_t i = 0; i < n; ++i) ShadePolygon(ListId(list, 0, i));
    ok = !DrawingInterrupted();
  }
  if (ok) {
    ProjectPoints(rect, list);
    ok = !DrawingInterrupted();
  }
  if (ok) {
    if (KindOf(list) == kFixedPolygonList) {
      region = Services().paintFixedObject(surface, list);
    } else {
      // The octant picks one of four stored orderings and its direction, so no polygon sort is
      // needed here. Octant 5, for example, reads ordering 7 - 5 = 2 from its last id backwards.
      region = PaintPolygons(n, surface, list, OrderingCursorFor(list, OctantOf(t)), d.frameSetting < 0, 0);
    }
    // In this mode one rectangle around the whole object replaces the region gathered polygon by
    // polygon.
    if (d.drawModeShift && Frame().collectExtents) {
      DeleteRegionHandle(region);
      region = ExtentRegion();
    }
  }
  if (oldPen) surface.SelectPen(Frame().metafileRecording ? kNullPen : *oldPen);
  return region;
}

// Skips shading and the facing test, so polygons turned away from the viewer are drawn too. The
// caller owns the returned region; 0 means there is none.
RegionHandle PaintObjectLines(Surface& surface, int objectId, const Transform& view, const Rect& rect) {
  const DrawSettings& d = Drawing();
  FrameState& f = Frame();
  Transform t = ObjectFullTransform(objectId, view);
  int list = ObjectList(objectId);
  if (DrawingInterrupted()) return 0;
  TransformPoints(ListFirstPoint(list), ListLastPoint(list), t);
  if (DrawingInterrupted()) return 0;
  ProjectPoints(rect, list);
  if (DrawingInterrupted()) return 0;
  RegionHandle region = f.collectExtents && !d.drawModeShift ? CreateRegionHandle(Region()) : 0;
  // The test comes before the decrement, so the unsigned index visits 0 last and an empty list
  // runs no pass.
  for (std::uint32_t i = ListCount(list); i-- > 0;) {
    int polygon = ListId(list, 0, i);
    Colour c = d.frameSetting >= 0 ? d.outlineColour : PolygonColour(polygon);
    Pen oldPen = surface.SelectPen(SolidPen(c, 1));
    FetchVertices(polygon);
    std::vector<Point>& pts = PolygonPoints();
    // A polyline does not close itself, so the first vertex is repeated: a triangle is drawn from
    // four points. It is removed again before HandOverExtent, so that a writer receives each
    // vertex once.
    if (!pts.empty()) pts.push_back(pts.front());
    surface.Polyline(pts);
    if (!pts.empty()) pts.pop_back();
    surface.SelectPen(f.metafileRecording ? kNullPen : oldPen);
    if (f.collectExtents) {
      if (region) AddRect(region, f.polygonExtent);
      if (!HandOverExtent(c)) {
        DeleteRegionHandle(region);
        return 0;
      }
    }
    // An interruption returns the region gathered so far, whereas a writer's refusal above deletes
    // it and returns 0.
    if (DrawingInterrupted()) return region;
  }
  if (d.drawModeShift && f.collectExtents) {
    DeleteRegionHandle(region);
    region = ExtentRegion();
  }
  return region;
}

RegionHandle PaintObjectPoints(Surface& surface, int objectId, const Transform& view, const Rect& rect) {
  FrameState& f = Frame();
  Transform t = ObjectFullTransform(objectId, view);
  int list = ObjectList(objectId);
  const bool perspective = Views().perspective;
  PerspectiveFactors factors = PerspectiveFactorsFor(rect, Views().eyeDistance);
  Extent spanned;
  // Point numbers are unsigned 16-bit values held in signed words: a stored -25536 means 40000.
  // The 32-bit counter lets the loop pass 65535 and end instead of wrapping.
  std::uint32_t first = static_cast<std::uint16_t>(ListFirstPoint(list));
  std::uint32_t last = static_cast<std::uint16_t>(ListLastPoint(list));
  for (std::uint32_t i = first; i <= last; ++i) {
    // Checks at point numbers divisible by 256, not at every 256th point of the object, so a short
    // range may hold no check at all.
    if ((i & 0xFF) == 0 && DrawingInterrupted()) return 0;
    Vec3 p;
    // Transforms and projects each point in locals, so the stored view points are neither needed
    // nor changed.
    ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(i)), t, p);
    Point q = perspective ? ProjectPointPersp(p, factors) : ProjectPointOrtho(p, rect);
    surface.SetPixel(q.x, q.y, kBlack);
    spanned.Add(q.x, q.y);
    if (f.outputActive && f.output != nullptr) f.output->pointPainted(q);
  }
  if (perspective || !f.collectExtents) return 0;
  f.polygonExtent = spanned;
  // The emptied array makes the hand-over a polygon of zero points that carries only the extent,
  // since the points themselves already went out through pointPainted.
  PolygonPoints().clear();
  if (!HandOverExtent(kBlack)) return 0;
  return CreateRegionHandle(Region(spanned.AsRect()));
}

}  // namespace

RegionHandle PaintPolygons(std::uint32_t count, Surface& surface, int listId, OrderingCursor cursor,
                           bool edgeInOwnColour, RegionHandle region) {
  FrameState& f = Frame();
  // A region the caller passes in is extended instead of replaced. A list with a single polygon
  // gets no region of its own.
  if (f.collectExtents && !Drawing().drawModeShift && count > 1 && region == 0) region = CreateRegionHandle(Region());
  // The quantised painter of file outputs and Dialog-size printing has tones of its own,
  // paints only for a printer job (writers take the polygons from the extent hand-over)
  // and is never interrupted.
  const bool quantised = f.quantisedPainting;
  std::uint32_t painted = 0;
  std::uint32_t w = cursor.firstWord;
  // Adding -1 to the unsigned word offset steps it back by one; the loop ends by count, not by the
  // offset.
  for (std::uint32_t i = 0; i < count; ++i, w += cursor.forward ? 1 : -1) {
    int polygon = ItemIndexWord(listId, w);
    std::int16_t shade = ItemKey(polygon);
    // The keys must come from ShadePolygon under the current view. -1 marks a polygon facing away,
    // which is neither painted nor added to the extents.
    if (shade == -1) continue;
    Colour c = quantised ? QuantisedColour(polygon, shade) : PaintedColour(polygon, shade);
    FetchVertices(polygon);
    if (!quantised || f.printerJobRunning) FillPolygon(surface, c, edgeInOwnColour);
    if (region) AddRect(region, f.polygonExtent);
    if (f.collectExtents && !HandOverExtent(c)) {
      DeleteRegionHandle(region);
      return 0;
    }
    // Counts only polygons that were painted, so skipped ones do not bring the next check nearer.
    if (!quantised && ++painted % 50 == 0 && DrawingInterrupted()) return region;
  }
  return region;
}

RegionHandle PaintObject(Surface& surface, int objectId, const Transform& view, const Rect& rect) {
  switch (Drawing().drawMode) {
    case kLinesOnly: return PaintObjectLines(surface, objectId, view, rect);
    case kPointsOnly: return PaintObjectPoints(surface, objectId, view, rect);
    // Any mode other than lines or points is painted as solid shading.
    default: return PaintObjectSolid(surface, objectId, view, rect);
  }
}

void PaintCameraView(Surface& surface, const Rect& rect) {
  FrameState& f = Frame();
  bool savedCollect = f.collectExtents;
  // The camera view gathers extents only for a running output and keeps no footprints, which is
  // why each returned region is deleted at once.
  f.collectExtents = f.outputActive;
  f.stopFrame = false;
  Transform camera = CameraTransform();
  // Only solid shading covers what lies behind, so only it needs the far-to-near order.
  if (Drawing().drawMode == kSolidShading) SortSceneByDepth(camera);
  for (std::uint32_t i = 0; i < ListCount(kSceneListId) && !f.stopFrame; ++i) {
    int object = ListId(kSceneListId, 0, i);
    if (KindByte(object) != kObjectRecord) continue;
    f.objectExtent.Reset();
    f.polygonExtent.Reset();
    DeleteRegionHandle(PaintObject(surface, object, camera, rect));
  }
  f.collectExtents = savedCollect;
}

void PaintAxisView(Surface& surface, int family, const Rect& rect, const Transform& view) {
  if (!Drawing().redrawPending) {
    Services().showStatus(kStatusLine, LoadString(kStrRedrawingNotDone));
    return;
  }
  FrameState& f = Frame();
  bool savedPerspective = Views().perspective;
  // Must precede the sort, which takes its depth key from this flag, and the painting, which takes
  // its projection from it. The saved value returns after the loop.
  Views().perspective = false;
  if (Drawing().drawMode == kSolidShading) SortSceneByDepth(view);
  bool savedCollect = f.collectExtents;
  f.collectExtents = true;
  f.stopFrame = false;
  int sequence = 0;
  for (std::uint32_t i = 0; i < ListCount(kSceneListId) && !f.stopFrame; ++i) {
    int object = ListId(kSceneListId, 0, i);
    if (KindByte(object) != kObjectRecord) continue;
    f.objectExtent.Reset();
    f.polygonExtent.Reset();
    RegionHandle region = PaintObject(surface, object, view, rect);
    // The sequence number counts painted object records in painting order, leaving out other scene
    // items. The region is passed on here, not deleted as in the camera view.
    StoreFootprintView(object, sequence++, region, f.objectExtent.AsRect(), family);
  }
  f.collectExtents = savedCollect;
  Views().perspective = savedPerspective;
  SelectNewestNow();
  Services().highlightSelection(surface, family);
}

void DrawGridAndAxes(Surface& surface, const Rect& rect) {
  // Under NOT-XOR the black pen inverts what is beneath the axis lines, so they show on light and
  // dark alike.
  RasterOp oldRop = surface.SetRasterOp(RasterOp::NotXorPen);
  Pen oldPen = surface.SelectPen(kBlackPen);
  const std::int32_t x0 = rect.left, x1 = rect.right, y0 = rect.bottom, y1 = rect.top;
  const std::int32_t cy = (y0 + y1) / 2, cx = (x0 + x1) / 2;
  surface.MoveTo(x0, cy);
  surface.LineTo(x1, cy);
  surface.MoveTo(cx, y0);
  surface.LineTo(cx, y1);
  surface.SetPixel(cx, cy, kBlack);
  // Tenths of logical units: one step is the half-extent / 17.778.
  const std::int32_t a = std::abs(y1 - y0) * 10 / 2, b = a * 1000 / 17778;
  const std::int32_t c = std::abs(x1 - x0) * 10 / 2, d = c * 1000 / 17778;
  // A step of 0 would never advance the loop; it arises when the rectangle is at most 3 units
  // high. For a height of 1200, a is 6000 and b is 337, which gives 17 marks on each side.
  if (b > 0) {
    for (std::int32_t e = b; e < a; e += b) {
      // Dividing only when plotting keeps the fraction: steps of 337 land at 33, 67 and 101
      // instead of drifting with multiples of 33.
      surface.SetPixel(cx, cy + e / 10, kBlack);
      surface.SetPixel(cx, cy - e / 10, kBlack);
    }
  }
  if (b > 0 && d > 0) {
    int column = 1;
    for (std::int32_t e = d; e < c; e += d, ++column) {
      surface.SetPixel(cx + e / 10, cy, kBlack);
      surface.SetPixel(cx - e / 10, cy, kBlack);
      int row = 1;
      for (std::int32_t l = b; l < a; l += b, ++row) {
        // Points where column and row are both odd are left out: column 1 has no point in row 1
        // but has one in row 2.
        if (column % 2 == 1 && row % 2 == 1) continue;
        for (int sx : {1, -1})
          for (int sy : {1, -1}) surface.SetPixel(cx + sx * (e / 10), cy + sy * (l / 10), kBlack);
      }
    }
  }
  surface.SelectPen(oldPen);
  surface.SetRasterOp(oldRop);
}

std::int32_t ContrastCurve(std::int32_t s, std::int32_t contrast) {
  bool flip = s < 500;
  // The lower half is mirrored into the upper and back again, so 300 yields 1000 minus the result
  // for 700.
  if (flip) s = 1000 - s;
  // Contrast 50 gives a strength of 10, 100 gives 55 and 0 gives -35; the sign decides whether
  // shades move away from the middle or toward it.
  std::int32_t k = (contrast - 50) * 90 / 100 + 10;
  for (int i = 0; i < 3; ++i) {
    std::int32_t d = Sin10k(Cut16(s * 360 / -1000));
    // Shades 500 and 1000 become angles -180 and -360, where a sine is zero, so both ends of the
    // half stay put while those between shift.
    s = s + (d / 65) * k / 100;
  }
  return flip ? 1000 - s : s;
}

}  // namespace volmar
