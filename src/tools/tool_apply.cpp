// Applying what a tool or command asks for: rotations and scales of the camera or the
// selected objects about the selection's centre, Home, and Repeat Last Move.
#include <algorithm>

#include "kernel/fixed.h"
#include "kernel/view_ids.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "services/program_services.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

bool CameraView() { return Views().currentView == kViewCamera; }

// The middle of the box around every vertex of the selected objects, as placed now.
Vec3 SelectionCentre() {
  Vec3 lo{32767, 32767, 32767}, hi{-32768, -32768, -32768};
  bool any = false;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    const int object = FootprintObject(f);
    Transform placed;
    Compose(RecordTransform(ObjectRecordA(object)), RecordTransform(object), placed);
    const int list = ObjectList(object);
    const std::int32_t first = static_cast<std::uint16_t>(ListFirstPoint(list));
    const std::int32_t last = static_cast<std::uint16_t>(ListLastPoint(list));
    for (std::int32_t i = first; i <= last && i < PointCount(); ++i) {
      Vec3 p;
      ApplyTransform(GetModelPoint(static_cast<std::uint16_t>(i)), placed, p);
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], p[c]);
        hi[c] = std::max(hi[c], p[c]);
      }
      any = true;
    }
  }
  if (!any) return Vec3{};
  return Vec3{Cut16((lo.x + hi.x) / 2), Cut16((lo.y + hi.y) / 2), Cut16((lo.z + hi.z) / 2)};
}

// Record B := record B followed by t, for every selected object.
void FollowSelected(const Transform& t) {
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    const int object = FootprintObject(f);
    Transform b = RecordTransform(object);
    Compose(b, t, b);
    SetRecordTransform(object, b);
    RefreshRecordCentres(object);
  }
}

}  // namespace

void ApplyRotation(std::int16_t a, std::int16_t b, std::int16_t c) {
  CommitPendingTransforms();
  Transform r;
  if (CameraView()) {
    RotationAboutPoint(r, a, b, c, 0, 0, 0);
    Transform scene = RecordTransform(kSceneRecordB);
    Compose(scene, r, scene);
    SetRecordTransform(kSceneRecordB, scene);
    return;
  }
  ToolCursor("wait");
  // The tool's axes are the screen's; bring them to the axes this view looks along.
  std::int16_t x = a, y = b, z = c;
  switch (Views().currentView) {
    case kViewBack: y = Cut16(-b); z = Cut16(-c); break;
    case kViewTop: x = c; z = Cut16(-a); break;
    case kViewBottom: x = Cut16(-c); z = a; break;
    case kViewLeft: y = c; z = Cut16(-b); break;
    case kViewRight: y = Cut16(-c); z = b; break;
    default: break;
  }
  const bool centred = Tool().centeredRotation;
  const Vec3 centre = centred ? SelectionCentre() : Vec3{};
  RotationAboutPoint(r, x, y, z, centre.x, centre.y, centre.z);
  FollowSelected(r);
  ToolCursor("arrow");
}

void ApplyScale(std::int16_t a, std::int16_t b, std::int16_t c) {
  ToolCursor("wait");
  CommitPendingTransforms();
  Transform s;
  if (CameraView()) {
    Scaling(s, a, b, c);
    SetRecordTransform(kSceneRecordB, s);
  } else {
    const Vec3 centre = SelectionCentre();
    switch (ViewFamily(Views().currentView)) {
      case kViewTop: std::swap(a, c); break;
      case kViewLeft: std::swap(b, c); break;
      default: break;
    }
    ScalingAboutPoint(s, a, b, c, centre.x, centre.y, centre.z);
    FollowSelected(s);
  }
  ToolCursor("arrow");
}

void Home(bool ctrl) {
  if (CameraView()) {
    if (!ctrl) {
      Transform identity;
      SetRecordTransform(kSceneRecordA, identity);
      SetRecordTransform(kSceneRecordB, identity);
      ResetCameraZoom();
    }
    RecentreCamera();
    ToolInvalidate(false);
    return;
  }
  EndPendingMove();
  bool reset = false;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    const int object = FootprintObject(f);
    if (ctrl) {
      ToolCursor("wait");
      HomeObject(object);
      ToolCursor("arrow");
      continue;
    }
    Transform identity;
    SetRecordTransform(object, identity);
    SetRecordTransform(ObjectRecordA(object), identity);
    RefreshRecordCentres(object);
    reset = true;
  }
  if (!reset) return;
  Services().setSceneModified(true);
  ToolInvalidate(true);
}

void RepeatLastMove() {
  const bool super = Layout().superCameraShowing;
  if (!CameraView() && !super) return;
  const Transform last = RecordTransform(kSceneRecordB);
  // Committing takes an undo checkpoint, which forgets the size factor: read it first.
  const std::int32_t factor = Views().lastSizeFactor;
  CommitPendingTransforms();
  SetRecordTransform(kSceneRecordB, last);
  ZoomCamera(factor);
  // Ctrl is part of the shortcut here, not the user's "no redraw": Auto Redraw alone decides.
  ToolInvalidate(Drawing().autoRedraw);
}

}  // namespace volmar
