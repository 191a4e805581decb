// The seven views and the camera: view transforms, zoom and pan, the logical space of the
// scene area, and the point operations that take model points to view space and onto a view.
#pragma once

#include <cstdint>

#include "kernel/transform.h"
#include "kernel/view_ids.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// The universe is -16000 .. +16000 on every view axis; its x and y fill a view rectangle.
constexpr std::int32_t kUniverseHalf = 16000;
// The scene area is 1200 x 1200 logical units, y growing upward.
constexpr std::int32_t kSceneUnits = 1200;
constexpr std::int32_t kMaxCameraZoom = 10000;
constexpr std::int32_t kNewSceneEyeDistance = 20000;


// The anisotropic window/viewport mapping of the scene area, in plain numbers, so that the
// camera arithmetic works without a surface. device = (logical - windowOrg) * viewportExt /
// windowExt + viewportOrg, per axis, truncating toward zero.
struct SceneMapping {
  Point windowOrg{0, kSceneUnits};
  Point windowExt{kSceneUnits, -kSceneUnits};
  Point viewportOrg{0, 0};
  Point viewportExt{1, 1};
};

// What SetSceneMapping selects for a client rectangle in device units: the whole client area
// is 1200 x 1200 logical units with (0, 0) at the bottom-left.
SceneMapping SceneMappingFor(const Rect& client);
Point SceneToDevice(const SceneMapping& m, Point logical);
Point DeviceToScene(const SceneMapping& m, Point device);

// The camera's zoom and rectangle as the last undo checkpoint left them.
struct CameraCheckpoint {
  std::int32_t zoom = 100;
  Rect rect{};
};

struct ViewState {
  int currentView = kViewCamera;    // the view commands and mouse tools act on
  bool perspective = true;          // perspective projection of the camera view
  std::int32_t eyeDistance = kNewSceneEyeDistance;  // L: the eye is at view-space z = -2L
  std::int32_t cameraZoom = 100;    // percent, at most 10000
  std::int16_t panX = 0, panY = 0;  // offset of the camera picture from the centre, logical units
  Rect cameraBaseRect{};            // the camera's universe at zoom 100 without pan
  Rect cameraRect{};                // where the camera's universe goes in the one-view layout
  Point drawingTopLeft{}, drawingBottomRight{};  // the square area the views are laid out in
  std::int32_t lastSizeFactor = 100;  // what Repeat Last Move zooms the camera by again
  CameraCheckpoint checkpoint;
};
ViewState& Views();
void ResetViewState();

// Remembers zoom and camera rectangle for Undo; the repeatable size factor becomes 100.
void TakeCameraCheckpoint();
// Undo's half of the camera: zoom and rectangle as the last checkpoint had them.
void RestoreCameraCheckpoint();

// Front is the identity; the other axis views turn about the origin.
Transform AxisViewTransform(int viewId);
// Scene record A followed by scene record B (items 2 and 3).
Transform CameraTransform();
// The camera transform for the camera view, the axis transform for the others.
Transform ViewTransform(int viewId);
// Record A, then record B, then the view: built as A composed with (B composed with V).
Transform FullTransform(const Transform& a, const Transform& b, const Transform& view);
Transform ObjectFullTransform(int objectId, const Transform& view);

// Model points first..last (inclusive, counted as an unsigned 16-bit range) through t into
// the same indices of the view points.
void TransformPoints(std::int16_t first, std::int16_t last, const Transform& t);

// Per-object constants of the perspective mapping into one rectangle.
struct PerspectiveFactors {
  std::int32_t kh = 0, kv = 0;  // (r - l) * L / 16000 and (b - t) * L / 16000
  std::int16_t ch = 0, cv = 0;  // centre of the rectangle
  std::int32_t eyeDistance = kNewSceneEyeDistance;
};
PerspectiveFactors PerspectiveFactorsFor(const Rect& rect, std::int32_t eyeDistance);

// One view-space point to logical coordinates (x = horizontal, y = vertical), in 16 bits as
// the point tables hold them; a point beyond that range is held at its end, on its own side.
Point ProjectPointOrtho(const Vec3& p, const Rect& rect);
Point ProjectPointPersp(const Vec3& p, const PerspectiveFactors& f);

// Projects the view points of a polygon list's range in place into rect: words 0 and 1
// become the horizontal and vertical coordinate, word 2 keeps the depth. Perspective when
// the view state says so.
void ProjectPoints(const Rect& rect, int listId);
void ProjectPointRange(const Rect& rect, std::int16_t first, std::int16_t last);

// The largest physically square area centred in the client rectangle (device units) inside
// the margin point (logical units, converted with `mapping`); left as it was when nothing
// remains. Stored in Views().drawingTopLeft/BottomRight in logical units.
void ComputeDrawingArea(const SceneMapping& mapping, Point margin, const Rect& client, const DeviceCaps& caps);

// The camera's physically square universe for a client rectangle (device units); then the
// camera rectangle at the current zoom and pan, and an undo checkpoint.
Rect CameraBaseRectFor(const Rect& client, const DeviceCaps& caps);
void ComputeCameraBaseRect(const Rect& client, const DeviceCaps& caps);

void ZoomCamera(std::int32_t percent);
void RecentreCamera();
void ResetCameraZoom();
void PanCamera(std::int16_t dx, std::int16_t dy);
// The camera rectangle for a base rectangle, zoom and pan.
Rect CameraRectFor(const Rect& base, std::int32_t zoom, std::int16_t panX, std::int16_t panY);

}  // namespace volmar
