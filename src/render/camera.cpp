// View transforms, camera zoom and pan, the scene area's mapping and drawing area, and the
// transform and projection of the point tables.
#include "render/camera.h"

#include <algorithm>

#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

namespace {

ViewState gViews;

// (v - fromOrg) * toExt / fromExt + toOrg; the product is wide enough never to wrap.
std::int32_t MapAxis(std::int32_t v, std::int32_t fromOrg, std::int32_t fromExt, std::int32_t toOrg,
                     std::int32_t toExt) {
  if (fromExt == 0) return toOrg;
  std::int64_t scaled = (std::int64_t{v} - fromOrg) * toExt / fromExt;
  return static_cast<std::int32_t>(scaled + toOrg);
}

// The point count of first..last as the 16-bit loop counted it: last = first - 1 is empty.
std::uint16_t RangeCount(std::int16_t first, std::int16_t last) {
  return static_cast<std::uint16_t>(last - first + 1);
}

}  // namespace

ViewState& Views() { return gViews; }

void ResetViewState() { gViews = ViewState{}; }

SceneMapping SceneMappingFor(const Rect& client) {
  SceneMapping m;
  m.viewportOrg = Point{client.left, client.top};
  m.viewportExt = Point{client.right, client.bottom};
  return m;
}

Point SceneToDevice(const SceneMapping& m, Point p) {
  return Point{MapAxis(p.x, m.windowOrg.x, m.windowExt.x, m.viewportOrg.x, m.viewportExt.x),
               MapAxis(p.y, m.windowOrg.y, m.windowExt.y, m.viewportOrg.y, m.viewportExt.y)};
}

Point DeviceToScene(const SceneMapping& m, Point p) {
  return Point{MapAxis(p.x, m.viewportOrg.x, m.viewportExt.x, m.windowOrg.x, m.windowExt.x),
               MapAxis(p.y, m.viewportOrg.y, m.viewportExt.y, m.windowOrg.y, m.windowExt.y)};
}

void TakeCameraCheckpoint() {
  gViews.checkpoint.zoom = gViews.cameraZoom;
  gViews.checkpoint.rect = gViews.cameraRect;
  gViews.lastSizeFactor = 100;
}

void RestoreCameraCheckpoint() {
  gViews.cameraZoom = gViews.checkpoint.zoom;
  gViews.cameraRect = gViews.checkpoint.rect;
}

// ---- View transforms ----

Transform AxisViewTransform(int viewId) {
  std::int16_t ax = 0, ay = 0;
  switch (viewId) {
    case kViewBack: ax = 180; break;
    case kViewTop: ay = 90; break;
    case kViewBottom: ay = -90; break;
    case kViewLeft: ax = -90; break;
    case kViewRight: ax = 90; break;
    default: return Transform{};  // Front (and anything else) looks straight down z
  }
  Transform t;
  RotationAboutPoint(t, ax, ay, 0, 0, 0, 0);
  return t;
}

Transform CameraTransform() {
  Transform t;
  Compose(RecordTransform(kSceneRecordA), RecordTransform(kSceneRecordB), t);
  return t;
}

Transform ViewTransform(int viewId) {
  return viewId == kViewCamera ? CameraTransform() : AxisViewTransform(viewId);
}

// The nesting matters for the rounding: B with V first, then A in front of that.
Transform FullTransform(const Transform& a, const Transform& b, const Transform& view) {
  Transform bv, out;
  Compose(b, view, bv);
  Compose(a, bv, out);
  return out;
}

Transform ObjectFullTransform(int objectId, const Transform& view) {
  return FullTransform(RecordTransform(ObjectRecordA(objectId)), RecordTransform(objectId), view);
}

// ---- Points ----

void TransformPoints(std::int16_t first, std::int16_t last, const Transform& t) {
  std::uint16_t i = static_cast<std::uint16_t>(first);
  for (std::uint16_t n = RangeCount(first, last); n > 0; --n, ++i) {
    Vec3 v;
    ApplyTransform(GetModelPoint(i), t, v);
    SetViewPoint(i, v);
  }
}

// The camera rectangle of a high zoom is far wider than 16 bits, so products here are taken
// in 64 bits, and a point beyond the 16-bit range is held at its end, on its own side.
PerspectiveFactors PerspectiveFactorsFor(const Rect& rect, std::int32_t eyeDistance) {
  PerspectiveFactors f;
  f.kh = Cut32(std::int64_t{rect.right - rect.left} * eyeDistance / kUniverseHalf);
  f.kv = Cut32(std::int64_t{rect.bottom - rect.top} * eyeDistance / kUniverseHalf);
  // The centre is taken in 16 bits, as the rectangle's words are.
  f.ch = Cut16(Cut16(rect.left + rect.right) / 2);
  f.cv = Cut16(Cut16(rect.top + rect.bottom) / 2);
  f.eyeDistance = eyeDistance;
  return f;
}

Point ProjectPointOrtho(const Vec3& p, const Rect& r) {
  std::int64_t h = r.left + std::int64_t{r.right - r.left} * (p.y + kUniverseHalf) / (2 * kUniverseHalf);
  std::int64_t v = r.top + std::int64_t{r.bottom - r.top} * (p.x + kUniverseHalf) / (2 * kUniverseHalf);
  return Point{Clamp16(h), Clamp16(v)};
}

// At or behind the eye plane the denominator is 1: such a point lands far off the rectangle
// on the side of its sign instead of failing.
Point ProjectPointPersp(const Vec3& p, const PerspectiveFactors& f) {
  std::int32_t d = Add32(p.z, Mul32(2, f.eyeDistance));
  if (d <= 0) d = 1;
  std::int64_t h = f.ch + std::int64_t{f.kh} * p.y / d;
  std::int64_t v = f.cv + std::int64_t{f.kv} * p.x / d;
  return Point{Clamp16(h), Clamp16(v)};
}

void ProjectPointRange(const Rect& rect, std::int16_t first, std::int16_t last) {
  const bool persp = gViews.perspective;
  const PerspectiveFactors f = PerspectiveFactorsFor(rect, gViews.eyeDistance);
  std::uint16_t i = static_cast<std::uint16_t>(first);
  for (std::uint16_t n = RangeCount(first, last); n > 0; --n, ++i) {
    Vec3 v = GetViewPoint(i);
    Point q = persp ? ProjectPointPersp(v, f) : ProjectPointOrtho(v, rect);
    SetViewPoint(i, Vec3{Cut16(q.x), Cut16(q.y), v.z});
  }
}

void ProjectPoints(const Rect& rect, int listId) {
  ProjectPointRange(rect, ListFirstPoint(listId), ListLastPoint(listId));
}

// ---- Drawing area ----

namespace {

// Offsets of the physically square part of a w x h device area (steps 4 to 6): the corner
// relative to (l, t) and the square's size, in device units.
void SquareInside(double w, double h, const DeviceCaps& c, Point& offset, Point& size) {
  double wmm = c.horzSize * w / c.horzRes;
  double hmm = c.vertSize * h / c.vertRes;
  double ph = c.horzRes * 100.0 / c.horzSize;
  double pv = c.vertRes * 100.0 / c.vertSize;
  double s = std::min(wmm, hmm);
  offset = Point{0, 0};
  if (wmm > hmm) offset.x = static_cast<std::int32_t>((wmm - hmm) / 2 * ph / 100);
  if (hmm > wmm) offset.y = static_cast<std::int32_t>((hmm - wmm) / 2 * pv / 100);
  size = Point{static_cast<std::int32_t>(s * ph / 100), static_cast<std::int32_t>(s * pv / 100)};
}

}  // namespace

void ComputeDrawingArea(const SceneMapping& mapping, Point margin, const Rect& client, const DeviceCaps& caps) {
  if (caps.horzRes <= 0 || caps.vertRes <= 0 || caps.horzSize <= 0 || caps.vertSize <= 0) return;
  Point dm = SceneToDevice(mapping, margin);
  std::int32_t l = client.left, t = client.top, r = client.right, b = client.bottom;
  std::int32_t m = std::min(r / 2 - 1, dm.x);
  l += m;
  r -= m;
  std::int32_t n = std::min(b / 2 - 1, dm.y);
  t += n;
  b -= n;
  if (r - l <= 0 || b - t <= 0) return;
  Point offset, size;
  SquareInside(r - l, b - t, caps, offset, size);
  Point p0{l + offset.x, t + offset.y};
  Point p1{p0.x + size.x, p0.y + size.y};
  gViews.drawingTopLeft = DeviceToScene(mapping, p0);
  gViews.drawingBottomRight = DeviceToScene(mapping, p1);
}

// ---- Camera rectangle, zoom and pan ----

Rect CameraBaseRectFor(const Rect& client, const DeviceCaps& caps) {
  std::int32_t w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 10 || h <= 10) return Rect{};
  std::int32_t wmm = Div32(Mul32(w, caps.horzSize), caps.horzRes);
  std::int32_t hmm = Div32(Mul32(h, caps.vertSize), caps.vertRes);
  // The longer physical side gets a band of k >= 1200 units, centred, reaching past the edges.
  if (wmm > hmm) {
    std::int32_t k = Mul32(kSceneUnits, Div32(Mul32(wmm, 1000), hmm)) / 1000;
    std::int32_t off = (kSceneUnits - k) / 2;
    return Rect{0, Cut16(off + k), kSceneUnits, Cut16(off)};
  }
  std::int32_t k = Mul32(kSceneUnits, Div32(Mul32(hmm, 1000), wmm)) / 1000;
  std::int32_t off = (kSceneUnits - k) / 2;
  return Rect{Cut16(off), kSceneUnits, Cut16(off + k), 0};
}

void ComputeCameraBaseRect(const Rect& client, const DeviceCaps& caps) {
  gViews.cameraBaseRect = CameraBaseRectFor(client, caps);
  gViews.cameraRect = gViews.cameraBaseRect;
  ZoomCamera(100);
  TakeCameraCheckpoint();
}

// The half-sizes reach 60000 units and more at the highest zoom: they stay 32-bit, since
// cutting them to 16 bits would turn the picture over.
Rect CameraRectFor(const Rect& base, std::int32_t zoom, std::int16_t panX, std::int16_t panY) {
  std::int32_t w = base.right - base.left, h = base.top - base.bottom;
  std::int32_t d = Mul32(h, zoom) / 200;
  std::int32_t e = Mul32(w, zoom) / 200;
  const std::int32_t c = kSceneUnits / 2;
  return Rect{c + panX - e, c + panY + d, c + panX + e, c + panY - d};
}

void ZoomCamera(std::int32_t percent) {
  gViews.lastSizeFactor = percent;
  gViews.cameraZoom = std::min(Mul32(gViews.cameraZoom, percent) / 100, kMaxCameraZoom);
  gViews.cameraRect = CameraRectFor(gViews.cameraBaseRect, gViews.cameraZoom, gViews.panX, gViews.panY);
}

void RecentreCamera() {
  gViews.panX = 0;
  gViews.panY = 0;
  ZoomCamera(100);
}

void ResetCameraZoom() {
  gViews.cameraZoom = 100;
  gViews.cameraRect = gViews.cameraBaseRect;
  TakeCameraCheckpoint();
}

void PanCamera(std::int16_t dx, std::int16_t dy) {
  TakeCameraCheckpoint();
  gViews.panX = Cut16(gViews.panX + dx);
  gViews.panY = Cut16(gViews.panY + dy);
  Rect& r = gViews.cameraRect;
  r = Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace volmar
