// Aligning one group of objects to another and centring the selection, as the current view
// shows them; the align group's outline in the scene area.
#include "modelling/align.h"

#include "kernel/fixed.h"
#include "kernel/transform.h"
#include "modelling/modelling_services.h"
#include "render/camera.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"
#include "services/program_services.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

void EndPendingMove() { Services().endPendingMove(); }

void GroupChanged(bool set) {
  Alignment().groupSet = set;
  ModellingEnableItem(kSetAlignGroupItem, !set);
  ModellingEnableItem(kDoAlignItem, set);
}

std::int16_t Half(std::int16_t a, std::int16_t b) { return Cut16(Cut16(a + b) / 2); }

// The world translation for a vertical and a horizontal screen offset: the top and bottom
// views show z vertically, the side views show it horizontally.
void TranslateForView(int view, std::int16_t dv, std::int16_t dh) {
  if (view == kViewTop || view == kViewBottom) TranslateSelection(0, dh, dv);
  else if (view == kViewLeft || view == kViewRight) TranslateSelection(dv, 0, dh);
  else TranslateSelection(dv, dh, 0);
}

// Universe units to the full drawing area, as the axis views project them.
std::int32_t ToArea(std::int16_t p, std::int32_t from, std::int32_t to) {
  return from + (to - from) * (std::int32_t{p} + kUniverseHalf) / (2 * kUniverseHalf);
}

// A full-area point to the current view's quadrant of the four-view layout, halving its
// distance from the corner the quadrant shares with the drawing area.
std::int32_t HalfTowards(std::int32_t full, std::int32_t e) {
  return full <= e ? e - (e - full) / 2 : (full - e) / 2 + e;
}

Point QuadrantCorner(int view) {
  const ViewState& v = Views();
  switch (ViewFamily(view)) {
    case kViewFront: return {v.drawingBottomRight.x, v.drawingBottomRight.y};
    case kViewTop: return {v.drawingBottomRight.x, v.drawingTopLeft.y};
    case kViewLeft: return {v.drawingTopLeft.x, v.drawingBottomRight.y};
    default: return {v.drawingTopLeft.x, v.drawingTopLeft.y};  // the camera's, upper left
  }
}

void OutlineGroup(Surface& surface, RasterOp op) {
  Pen pen = surface.SelectPen(kBlackPen);
  Brush brush = surface.SelectBrush(kNullBrush);
  RasterOp old = surface.SetRasterOp(op);
  surface.Rectangle(AlignGroupRect());
  surface.SetRasterOp(old);
  surface.SelectBrush(brush);
  surface.SelectPen(pen);
}

Surface* SceneSurface() { return ModellingSceneSurface(); }

// Left and right (or top and bottom) swap when the view shows the axis reversed.
void Mirror(int& stationary, int& mobile) {
  if (stationary == kNoChoice) return;
  stationary = 2 - stationary;
  if (mobile != kNoChoice) mobile = 2 - mobile;
}

// The offset on one axis for one pair of choices; false when it would leave the universe.
bool OffsetFor(int axis, int stationaryChoice, int mobileChoice, const ObjectIdList& mobile, std::int16_t& d) {
  d = 0;
  if (stationaryChoice == kNoChoice || mobileChoice == kNoChoice) return true;
  bool out = false;
  d = AlignOffset(axis, Alignment().stationary, stationaryChoice, mobile, mobileChoice, out);
  return !out;
}

}  // namespace

int MoveToAlignGroup(const ObjectIdList& mobile) {
  const AlignState& s = Alignment();
  int sv = s.choice[kStationaryVertical], mv = s.choice[kMobileVertical];
  int sh = s.choice[kStationaryHorizontal], mh = s.choice[kMobileHorizontal];
  int av = 0, ah = 1;
  const int view = Views().currentView;
  switch (view) {
    case kViewBack: Mirror(sh, mh); break;
    case kViewTop: Mirror(sv, mv); av = 2; break;
    case kViewBottom: av = 2; break;
    case kViewLeft: Mirror(sh, mh); ah = 2; break;
    case kViewRight: ah = 2; break;
    default: break;
  }
  std::int16_t dv = 0, dh = 0;
  if (!OffsetFor(av, sv, mv, mobile, dv) || !OffsetFor(ah, sh, mh, mobile, dh)) return kAlignOutOfUniverse;
  CommitPendingTransforms();
  TranslateForView(view, dv, dh);
  return 0;
}

void EndAlignGroup() {
  GroupChanged(false);
  FreeObjectList(Alignment().stationary);
  ModellingWaitCursor(false);
  ModellingInvalidate(true);
}

AlignState& Alignment() {
  static AlignState state;
  return state;
}

void ResetAlignment() {
  FreeObjectList(Alignment().stationary);
  Alignment() = AlignState{};
}

void ObjectExtent(int objectId, int axis, std::int16_t& min, std::int16_t& max) {
  int a = ObjectRecordA(objectId);
  int list = RecordLink(a);
  Transform placement;
  Compose(RecordTransform(a), RecordTransform(objectId), placement);
  for (std::uint32_t i = 0; i < ListCount(list); ++i) {
    int polygon = ListId(list, 0, i);
    for (std::uint32_t v = 0; v < PolygonVertexCount(polygon); ++v) {
      Vec3 p;
      ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(PolygonVertex(polygon, v))), placement, p);
      if (p[axis] < min) min = p[axis];
      if (p[axis] > max) max = p[axis];
    }
  }
}

void GroupExtents(const ObjectIdList& list, int axis, std::int16_t& min, std::int16_t& max) {
  min = 32767;
  max = -32767;
  for (int i = 0; i < ObjectListCount(list); ++i) ObjectExtent(ObjectListId(list, i), axis, min, max);
}

ScreenRanges ScreenExtents(const ObjectIdList& list, int view) {
  std::int16_t lo[3], hi[3];
  for (int axis = 0; axis < 3; ++axis) GroupExtents(list, axis, lo[axis], hi[axis]);
  ScreenRanges r{lo[0], hi[0], lo[1], hi[1]};
  switch (view) {
    case kViewBack: r.horizontalMin = Cut16(-hi[1]); r.horizontalMax = Cut16(-lo[1]); break;
    case kViewTop: r.verticalMin = Cut16(-hi[2]); r.verticalMax = Cut16(-lo[2]); break;
    case kViewBottom: r.verticalMin = lo[2]; r.verticalMax = hi[2]; break;
    case kViewLeft: r.horizontalMin = Cut16(-hi[2]); r.horizontalMax = Cut16(-lo[2]); break;
    case kViewRight: r.horizontalMin = lo[2]; r.horizontalMax = hi[2]; break;
    default: break;
  }
  return r;
}

std::int16_t AlignOffset(int axis, const ObjectIdList& stationary, int stationaryChoice, const ObjectIdList& mobile,
                         int mobileChoice, bool& outOfUniverse) {
  std::int16_t smin, smax, mmin, mmax;
  GroupExtents(stationary, axis, smin, smax);
  GroupExtents(mobile, axis, mmin, mmax);
  // Edges are met two units apart, so that stacked groups do not touch.
  std::int16_t line = stationaryChoice == 0 ? Cut16(smin - 2) : stationaryChoice == 1 ? Half(smin, smax) : Cut16(smax + 2);
  std::int16_t reference = mobileChoice == 0 ? mmin : mobileChoice == 1 ? Half(mmin, mmax) : mmax;
  std::int16_t offset = Cut16(line - reference);
  outOfUniverse = Cut16(mmin + offset) < -kUniverseHalf || Cut16(mmax + offset) > kUniverseHalf;
  return offset;
}

void TranslateSelection(std::int16_t dx, std::int16_t dy, std::int16_t dz) {
  Transform move;
  Translation(move, dx, dy, dz);
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    SetRecordTransform(FootprintObject(f), move);
    RefreshRecordCentres(FootprintObject(f));
  }
}

Rect AlignGroupRect() {
  const ViewState& v = Views();
  const AlignState& s = Alignment();
  const std::int32_t x0 = v.drawingTopLeft.x, y0 = v.drawingTopLeft.y;
  const std::int32_t x1 = v.drawingBottomRight.x, y1 = v.drawingBottomRight.y;
  Rect r{ToArea(s.left, x0, x1), ToArea(s.top, y0, y1), ToArea(s.right, x0, x1), ToArea(s.bottom, y0, y1)};
  if (Layout().oneView) return r;
  const Point e = QuadrantCorner(v.currentView);
  return {HalfTowards(r.left, e.x), HalfTowards(r.top, e.y), HalfTowards(r.right, e.x), HalfTowards(r.bottom, e.y)};
}

void DrawAlignGroupMarker(Surface& surface) {
  if (Alignment().groupSet) OutlineGroup(surface, RasterOp::Copy);
}

int MakeAlignGroup() {
  // Ctrl+B means Do Align while a group is set; a new group replaces the old one anyway.
  CancelAlignGroup();
  ModellingWaitCursor(true);
  EndPendingMove();
  AlignState& s = Alignment();
  if (CreateObjectList(s.stationary, kAlignListRoom) != 0) {
    ModellingWaitCursor(false);
    return kOutOfStoreMemory;
  }
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    if (AppendToObjectList(s.stationary, FootprintObject(f)) != 0) {
      FreeObjectList(s.stationary);
      ModellingWaitCursor(false);
      return kOutOfStoreMemory;
    }
    Services().eraseSelectionMark(FootprintObject(f));
    SetSelected(f, 0);
  }
  if (ObjectListCount(s.stationary) == 0) {
    FreeObjectList(s.stationary);
    ModellingWaitCursor(false);
    return 0;
  }
  ScreenRanges r = ScreenExtents(s.stationary, Views().currentView);
  s.left = r.horizontalMin;
  s.top = r.verticalMin;
  s.right = r.horizontalMax;
  s.bottom = r.verticalMax;
  GroupChanged(true);
  if (Surface* surface = SceneSurface()) DrawAlignGroupMarker(*surface);
  ModellingWaitCursor(false);
  return 0;
}

int CenterSelection(bool horizontal) {
  CancelAlignGroup();
  EndPendingMove();
  CommitPendingTransforms();
  ModellingWaitCursor(true);
  ObjectIdList list;
  if (CollectSelected(list, kAlignListRoom) != 0) {
    ModellingWaitCursor(false);
    return kOutOfStoreMemory;
  }
  if (ObjectListCount(list) == 0) {
    FreeObjectList(list);
    ModellingWaitCursor(false);
    return 0;
  }
  const int view = Views().currentView;
  ScreenRanges r = ScreenExtents(list, view);
  FreeObjectList(list);
  // Back to world ranges: only the sum of each range matters from here on.
  if (view == kViewBack || view == kViewLeft) {
    r.horizontalMin = Cut16(-r.horizontalMin);
    r.horizontalMax = Cut16(-r.horizontalMax);
  } else if (view == kViewTop) {
    r.verticalMin = Cut16(-r.verticalMin);
    r.verticalMax = Cut16(-r.verticalMax);
  }
  std::int16_t dv = 0, dh = 0;
  if (horizontal) dh = Cut16(-Half(r.horizontalMin, r.horizontalMax));
  else dv = Cut16(-Half(r.verticalMin, r.verticalMax));
  TranslateForView(view, dv, dh);
  ModellingWaitCursor(false);
  ModellingInvalidate(true);
  return 0;
}

void CancelAlignGroup() {
  if (!Alignment().groupSet) return;
  // Drawing the black outline again with the inverted exclusive-or turns it white.
  if (Surface* surface = SceneSurface()) OutlineGroup(*surface, RasterOp::NotXorPen);
  GroupChanged(false);
  FreeObjectList(Alignment().stationary);
}

}  // namespace volmar
