// Dragging the camera picture in the one-view camera view, and the two slider strips of the
// view window: perspective distance on the left, ambient light on the right.
#include <algorithm>
#include <cstdio>
#include <string>

#include "kernel/fixed.h"
#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/lighting.h"
#include "resources/strings.h"
#include "tools/mouse_tools.h"
#include "tools/tool_state.h"
#include "tools/view_window_layout.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

// Two separate drags keep their progress in the shared ToolState, with panning and slider telling
// which one is running. In both, a press claims the drag and confines the cursor, each move erases
// and redraws an inverting shape, and button-up tidies the picture and frees the cursor. While a
// drag runs, its handler takes every message, even those it ignores. The pan changes the camera
// once, at release, whereas a slider writes its value on every move.
bool IsButtonDown(std::uint32_t m) { return m == kLeftButtonDown || m == kLeftButtonDoubleClick; }

// ---- Camera pan ---------------------------------------------------------------------------

void DrawPanLine() {
  Surface* s = SceneSurface();
  if (!s) return;
  const SceneMapping m = SceneMappingFor(SceneClient());
  const Point a = DeviceToScene(m, Tool().panStartDevice), b = DeviceToScene(m, Tool().panEndDevice);
  Pen pen = s->SelectPen(kBlackPen);
  // Not-xor with a black pen inverts the pixels under the line, so a second call with the same end
  // points removes it. The handler therefore calls this with the old panEndDevice before storing a
  // new one.
  RasterOp rop = s->SetRasterOp(RasterOp::NotXorPen);
  s->MoveTo(a.x, a.y);
  s->LineTo(b.x, b.y);
  s->SetRasterOp(rop);
  s->SelectPen(pen);
}

Point PanEnd(WindowHandle window, Point position) {
  Point end = SceneClientPoint(window, position);
  if (CurrentDragMode() == kHorizontalDrag) end.y = Tool().panStartDevice.y;
  if (CurrentDragMode() == kVerticalDrag) end.x = Tool().panStartDevice.x;
  return end;
}

// ---- Sliders ------------------------------------------------------------------------------

const Rect& StripRect(int slider) {
  return slider == kAmbientSlider ? ViewWindow().rightStrip : ViewWindow().leftStrip;
}

// knobY is the knob's centre in client pixels and is converted here to the strip's logical units.
// Xor drawing means a second call at the same knobY erases the knob, so a move has to erase before
// it changes knobY.
void DrawKnob() {
  Surface* s = ViewSurface();
  if (!s) return;
  const ToolState& t = Tool();
  const Rect& strip = StripRect(t.slider);
  const std::int32_t h = ViewWindow().metrics.iconHeight;
  const std::int32_t y = ViewLogicalPoint(t.viewWindow, {0, t.knobY}).y;
  Pen pen = s->SelectPen(kNullPen);
  Brush brush = s->SelectBrush(kWhiteBrush);
  RasterOp rop = s->SetRasterOp(RasterOp::XorPen);
  s->Rectangle({strip.left, y - h / 2, strip.right, y + h / 2});
  s->SetRasterOp(rop);
  s->SelectBrush(brush);
  s->SelectPen(pen);
}

// The lower bound is applied last, so a track with a negative range yields sliderTop.
std::int32_t ClampToTrack(std::int32_t y) {
  const ToolState& t = Tool();
  return std::max(t.sliderTop, std::min(y, t.sliderTop + t.sliderRange));
}

// With a range of 200 and the knob 50 below the top, perspective gets 50 * 16000 / 200 + 9000 =
// 13000 and shows 210; ambient gets 2000 - 500 = 1500 and shows .75. Raising the range to at least
// 1 prevents a division by zero on an empty track.
void SetSliderValue() {
  const ToolState& t = Tool();
  const std::int32_t along = t.knobY - t.sliderTop, r = std::max(t.sliderRange, 1);
  char text[16];
  if (t.slider == kPerspectiveSlider) {
    Views().eyeDistance = Mul32(along, 16000) / r + 9000;
    // With perspective off the text reads 0, though eyeDistance still follows the knob.
    const std::int32_t shown = Views().perspective ? (34000 - Views().eyeDistance) / 100 : 0;
    std::snprintf(text, sizeof text, "%3d", static_cast<int>(shown));
  } else {
    const std::int32_t ambient = 2000 - along * 2000 / r;
    Lights().ambient = static_cast<std::int16_t>(ambient);
    const std::int32_t v = std::max<std::int32_t>(ambient * 10 / 200, 0);
    if (v >= 100) std::snprintf(text, sizeof text, "1.00");
    else std::snprintf(text, sizeof text, v < 10 ? " .0%d" : " .%d", static_cast<int>(v));
  }
  ToolStatusLeft(text);
}

bool StartSlider(WindowHandle window, Point position) {
  ToolState& t = Tool();
  const ViewWindowGeometry& g = ViewWindow();
  const Point v = ViewLogicalPoint(window, position);
  int which = kNoSlider;
  if (InsideRect(g.rightStrip, v)) which = kAmbientSlider;
  else if (InsideRect(g.leftStrip, v)) which = kPerspectiveSlider;
  if (which == kNoSlider) return false;
  t.slider = which;
  ToolStatus("");
  ToolStatusRight(std::string(LoadString(which == kAmbientSlider ? kStrAmbientLight : kStrPerspective)).c_str());
  // The perspective track leaves room for the two icons at the ends of its strip.
  const Rect& strip = StripRect(which);
  const std::int32_t h = g.metrics.iconHeight;
  // The knob is one icon high and centred on knobY, so half an icon is the smallest inset that
  // keeps it inside the strip. At a height of 20 the insets are 10 for ambient and 30 for
  // perspective.
  const std::int32_t inset = which == kAmbientSlider ? h / 2 : 3 * h / 2;
  const Point top = ViewLogicalToClient({strip.left, strip.top + inset});
  const Point bottom = ViewLogicalToClient({strip.right, strip.bottom - inset});
  t.sliderTop = top.y;
  t.sliderRange = bottom.y - top.y - 1;
  const Point client = ViewClientPoint(window, position);
  t.knobY = ClampToTrack(client.y);
  if (IsWindow(t.viewWindow)) {
    const Point a = ClientToScreen(t.viewWindow, {top.x, top.y});
    const Point b = ClientToScreen(t.viewWindow, {bottom.x, bottom.y});
    ClipCursor(Rect{a.x, a.y, b.x, b.y});
    SetCursorPos(ClientToScreen(t.viewWindow, {client.x, t.knobY}));
  }
  DrawKnob();
  return true;
}

}  // namespace

bool CameraPanMouse(WindowHandle window, std::uint32_t message, std::uintptr_t, Point position) {
  ToolState& t = Tool();
  if (!t.panning) {
    if (!IsButtonDown(message) || t.tracking || t.revolveArmed || t.slider != kNoSlider) return false;
    if (!Layout().oneView || Views().currentView != kViewCamera || !InSceneArea(window, position)) return false;
    t.panning = true;
    t.panStartDevice = t.panEndDevice = SceneClientPoint(window, position);
    DrawPanLine();
    if (IsWindow(t.sceneArea)) {
      ClipCursor(GetScreenRect(t.sceneArea));
      SetCapture(t.sceneArea);
    }
    return true;
  }
  if (message == kMouseMove) {
    DrawPanLine();
    t.panEndDevice = PanEnd(window, position);
    DrawPanLine();
    return true;
  }
  if (message != kLeftButtonUp) return true;
  // Erases the line while panEndDevice still holds the point it was last drawn to.
  DrawPanLine();
  t.panEndDevice = PanEnd(window, position);
  t.panning = false;
  const SceneMapping m = SceneMappingFor(SceneClient());
  const Point a = DeviceToScene(m, t.panStartDevice), b = DeviceToScene(m, t.panEndDevice);
  const std::int32_t dx = CurrentDragMode() == kVerticalDrag ? 0 : b.x - a.x;
  const std::int32_t dy = CurrentDragMode() == kHorizontalDrag ? 0 : b.y - a.y;
  ClipCursor(std::nullopt);
  if (GetCapture() == t.sceneArea) ReleaseCapture();
  if (dx == 0 && dy == 0) return true;
  PanCamera(Cut16(dx), Cut16(dy));
  ToolInvalidate(false);
  return true;
}

bool SliderMouse(WindowHandle window, std::uint32_t message, std::uintptr_t, Point position) {
  ToolState& t = Tool();
  if (t.slider == kNoSlider) {
    if (!IsButtonDown(message) || t.tracking || t.revolveArmed) return false;
    if (InSceneArea(window, position)) return false;
    return StartSlider(window, position);
  }
  if (message == kMouseMove) {
    DrawKnob();
    t.knobY = ClampToTrack(ViewClientPoint(window, position).y);
    DrawKnob();
    SetSliderValue();
    return true;
  }
  if (message != kLeftButtonUp) return true;
  // Repainting the strip covers the inverted knob. t.slider chooses which strip to paint, so it
  // can only be cleared afterwards.
  if (Surface* s = ViewSurface()) {
    if (t.slider == kAmbientSlider) PaintAmbientStrip(*s);
    else PaintPerspectiveStrip(*s);
  }
  t.slider = kNoSlider;
  ClipCursor(std::nullopt);
  ToolInvalidate(false);
  return true;
}

}  // namespace volmar
