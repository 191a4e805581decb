// The tools' state, their reset, and the small services every tool file shares.
#include "tools/tool_state.h"

#include <algorithm>

#include "kernel/view_ids.h"
#include "render/camera.h"
#include "platform/window.h"
#include "tools/view_window_layout.h"
#include "views/scene_area.h"
#include "services/program_services.h"

namespace volmar {

// Keeps one ToolState shared by the mouse tools, created on the first call, and converts mouse
// positions between the view window and the scene area inside it. The conversions build on one
// another: a point is first moved by the scene area's origin into the wanted window's client
// pixels, then scaled to logical units. Where a window does not exist, the laid-out geometry or a
// small fixed rectangle stands in for its client area.
ToolState& Tool() {
  static ToolState state;
  return state;
}

void ResetTools() {
  ToolState& t = Tool();
  const WindowHandle frame = t.frameWindow, view = t.viewWindow, scene = t.sceneArea, super = t.superCamera;
  // Assigning a fresh ToolState also clears the handles, so they are copied out first. A new field
  // that must survive a reset needs the same treatment.
  t = ToolState{};
  t.frameWindow = frame;
  t.viewWindow = view;
  t.sceneArea = scene;
  t.superCamera = super;
}

void ToolStatus(const char* text) { Services().showStatus(kStatusLine, text); }
void ToolStatusLeft(const char* text) { Services().showStatus(kStatusLeft, text); }
void ToolStatusRight(const char* text) { Services().showStatus(kStatusRight, text); }

void ToolCursor(const char* name) {
  SetCursor(name);
}

void ToolInvalidate(bool force) { Services().invalidateView(force); }

int CurrentDragMode() { return Tool().dragMode; }

Rect SceneClient() {
  if (IsWindow(Tool().sceneArea)) return GetClientRect(Tool().sceneArea);
  // One pixel rather than an empty rectangle keeps the mapping extents non-zero; InSceneArea then
  // accepts just the point (0, 0).
  return {0, 0, 1, 1};
}

Surface* SceneSurface() {
  Surface* s = WindowSurface(Tool().sceneArea);
  if (s) SetSceneMapping(*s, SceneClient());
  return s;
}

Surface* ViewSurface() {
  Surface* s = WindowSurface(Tool().viewWindow);
  if (s) {
    // Without a window the client takes the full logical size, which makes the mapping one to one.
    Rect client = IsWindow(Tool().viewWindow)
                      ? GetClientRect(Tool().viewWindow)
                      : Rect{0, 0, ViewWindow().metrics.fullWidth, ViewWindow().metrics.fullHeight};
    SetViewWindowMapping(*s, client);
  }
  return s;
}

int FamilyIndex(int view) {
  // The index also selects the entry in moveRegions and marked, so the order here must match
  // theirs; test for -1 before indexing.
  switch (ViewFamily(view)) {
    case kViewFront: return 0;
    case kViewTop: return 1;
    case kViewLeft: return 2;
    default: return -1;
  }
}

namespace {

// Where the scene area sits in the view window's client pixels.
Point SceneOrigin() {
  if (IsWindow(Tool().sceneArea)) {
    Rect r = GetWindowPlacement(Tool().sceneArea);
    return {r.left, r.top};
  }
  return {ViewWindow().sceneArea.left, ViewWindow().sceneArea.top};
}

Rect ViewClient() {
  if (IsWindow(Tool().viewWindow)) return GetClientRect(Tool().viewWindow);
  return {0, 0, ViewWindow().metrics.fullWidth, ViewWindow().metrics.fullHeight};
}

}  // namespace

Point ViewClientPoint(WindowHandle window, Point p) {
  // A zero handle equals sceneArea while no scene area exists, hence the second test: such a point
  // counts as a view window point.
  if (window != Tool().sceneArea || window == 0) return p;
  const Point o = SceneOrigin();
  return {p.x + o.x, p.y + o.y};
}

Point ViewLogicalPoint(WindowHandle window, Point p) {
  const Point c = ViewClientPoint(window, p);
  const Rect client = ViewClient();
  const ViewWindowMetrics& m = ViewWindow().metrics;
  // A collapsed client area would otherwise divide by zero below.
  const std::int32_t cw = std::max(client.right - client.left, 1), ch = std::max(client.bottom - client.top, 1);
  // Multiplying in 64 bits before dividing avoids overflow and keeps precision: x 160 in a client
  // 320 wide becomes 160 * 640 / 320 = 320.
  return {static_cast<std::int32_t>(std::int64_t{c.x} * m.fullWidth / cw),
          static_cast<std::int32_t>(std::int64_t{c.y} * m.fullHeight / ch)};
}

Point ViewLogicalToClient(Point logical) {
  const Rect client = ViewClient();
  const ViewWindowMetrics& m = ViewWindow().metrics;
  const std::int32_t cw = client.right - client.left, ch = client.bottom - client.top;
  // Division truncates, so a round trip can lose a unit: at half size logical 321 becomes pixel
  // 160, which converts back to 320.
  return {static_cast<std::int32_t>(std::int64_t{logical.x} * cw / std::max(m.fullWidth, 1)),
          static_cast<std::int32_t>(std::int64_t{logical.y} * ch / std::max(m.fullHeight, 1))};
}

Point SceneClientPoint(WindowHandle window, Point p) {
  if (window == Tool().sceneArea && window != 0) return p;
  const Point o = SceneOrigin();
  // With the default layout the origin is (68, 33), so view window point (100, 50) becomes (32,
  // 17).
  return {p.x - o.x, p.y - o.y};
}

Point SceneLogicalPoint(WindowHandle window, Point p) {
  return DeviceToScene(SceneMappingFor(SceneClient()), SceneClientPoint(window, p));
}

bool InSceneArea(WindowHandle window, Point p) {
  const Point s = SceneClientPoint(window, p);
  const Rect c = SceneClient();
  return s.x >= c.left && s.x < c.right && s.y >= c.top && s.y < c.bottom;
}

}  // namespace volmar
