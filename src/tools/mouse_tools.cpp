// The icon tools: the order a mouse message is offered in, pressing, tracking and releasing
// a tool, its value from the mouse position, its feedback figure and status text.
#include "tools/mouse_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "resources/strings.h"
#include "services/program_services.h"
#include "store/placement.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "tools/view_window_layout.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {
namespace {

// Turns left-button presses, drags and releases into rotations, scalings, zooms, moves and band
// selections. DispatchMouse offers a message to the camera pan, then the sliders, then ToolMouse,
// which passes it to ToolPress, a tracking function or ToolRelease. An icon tool starts in
// StartTool, follows the mouse in TrackTool and takes effect only in EndIconTool. They share
// ToolState: its tracking flag decides whether moves and releases are taken. The feedback figure
// is erased by drawing it again, so the state it is drawn from must not change between a draw and
// its erase.
bool IsButtonDown(std::uint32_t m) { return m == kLeftButtonDown || m == kLeftButtonDoubleClick; }

Rect AreaRect() {
  const ViewState& v = Views();
  return {v.drawingTopLeft.x, v.drawingTopLeft.y, v.drawingBottomRight.x, v.drawingBottomRight.y};
}

bool MovesWithX(int tool) { return tool == 1 || tool == 2 || tool == 7 || tool == 8; }
bool MovesWithY(int tool) { return tool >= 3 && tool <= 6; }
// A range test, so it relies on the tool constants being consecutive; Redraw and Home are handled
// apart from these tools.
bool IsIconTool(int tool) { return tool >= kToolRotLeft && tool <= kToolRevolve; }

// The mouse point mapped from XL..XR and YT..YB onto the scene area's 0..1200 (y upward).
Point SceneFromTrack(Point v) {
  // Multiplying before dividing keeps the integer precision. With xl 0, xr 600, yt 0 and yb 400,
  // the point (150, 100) becomes (300, 900).
  const ViewWindowGeometry& g = ViewWindow();
  return {(v.x - g.xl) * kSceneUnits / (g.xr - g.xl), kSceneUnits - (v.y - g.yt) * kSceneUnits / (g.yb - g.yt)};
}

// The square the size tool shows for a mouse point: the drawing area with the margins the
// point's distance from the scene area's edges makes.
Rect SizeSquareAt(Point v) {
  // ComputeDrawingArea changes the shared corners that AreaRect reads, so each call alters the
  // live drawing area until RestoreDrawingArea recomputes it when the tool ends.
  const ViewWindowGeometry& g = ViewWindow();
  // Gives the distance to the nearer edge, from 1 to 600: 900 becomes 300, and a point beyond
  // either edge becomes 1.
  auto fold = [](std::int32_t m) {
    m = std::clamp(m, 1, kSceneUnits - 1);
    return m > 600 ? kSceneUnits - m : m;
  };
  const std::int32_t mx = fold((v.x - g.xl) * kSceneUnits / (g.xr - g.xl));
  const std::int32_t my = fold((v.y - g.yt) * kSceneUnits / (g.yb - g.yt));
  Surface* s = SceneSurface();
  const Rect client = SceneClient();
  // my is measured down from the top edge, where the margin point's y of 1200 is no margin.
  ComputeDrawingArea(SceneMappingFor(client), Point{mx, kSceneUnits - my}, client, s ? s->Caps() : DeviceCaps{});
  return AreaRect();
}

void RestoreDrawingArea() {
  Surface* s = SceneSurface();
  const Rect client = SceneClient();
  ComputeDrawingArea(SceneMappingFor(client), Point{100, kSceneUnits}, client, s ? s->Caps() : DeviceCaps{});
}

void Line(Surface& s, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  s.MoveTo(x0, y0);
  s.LineTo(x1, y1);
}

// Height of a half ellipse 200 units high above the point that value (0 to 180) marks along span.
// With a span of 1200, 90 gives 200, 135 gives d = 300 and so 173, and both ends give 0. The max
// keeps rounding from passing a negative number to the square root.
std::int32_t ArcHeight(std::int32_t value, std::int32_t span) {
  if (span <= 0) return 0;
  const double d = static_cast<double>((value - 90) * span / 180);
  const double q = 1.0 - (d / (span / 2.0)) * (d / (span / 2.0));
  return static_cast<std::int32_t>(200.0 * std::sqrt(std::max(q, 0.0)));
}

// Every figure is drawn so that drawing it twice restores the picture.
void DrawFigureOn(Surface& s) {
  const ToolState& t = Tool();
  const std::int32_t v = t.toolValue;
  const Rect a = AreaRect();
  const std::int32_t x0 = a.left, y0 = a.top, x1 = a.right, y1 = a.bottom;
  switch (t.activeTool) {
    case kToolRotLeft:
    case kToolRotRight: {
      s.Arc({x0, 800, x1, 400}, {x0, 600}, {x1, 600});
      const std::int32_t x = v * kSceneUnits / 180;
      Line(s, x, y0, x, y1);
      Line(s, 600, 600, t.activeTool == kToolRotRight ? x0 : x1, 600);
      Line(s, 600, 600, x, 600 - ArcHeight(v, x1 - x0));
      break;
    }
    case kToolRotUp:
    case kToolRotDown: {
      s.Arc({400, y0, 800, y1}, {600, y1}, {600, y0});
      std::int32_t y = v * kSceneUnits / 180;
      if (t.activeTool == kToolRotDown) y = kSceneUnits - y;
      Line(s, x0, y, x1, y);
      Line(s, 600, 600, 600, t.activeTool == kToolRotUp ? y1 : y0);
      Line(s, 600, 600, 600 + ArcHeight(v, y0 - y1), y);
      break;
    }
    case kToolStVert:
    case kToolSqVert: {
      // The limits keep the moving lines off the fixed ones at 301 and 899, since two lines on the
      // same place would cancel out in this raster mode. A squeeze of 50 is drawn as 52, at 288; a
      // stretch of 100 is drawn as 103, at 909.
      const std::int32_t y = t.activeTool == kToolSqVert ? std::max((100 - std::max(v, 52)) * 300 / 50, 1)
                                                          : (std::max(v, 103) - 100) * 300 / 100 + 900;
      for (std::int32_t yy : {301, 899, y, kSceneUnits - y}) Line(s, x0, yy, x1, yy);
      break;
    }
    case kToolStHoriz:
    case kToolSqHoriz: {
      const std::int32_t x = t.activeTool == kToolSqHoriz ? std::max((100 - std::max(v, 52)) * 300 / 50, 1)
                                                           : (std::max(v, 101) - 100) * 300 / 100 + 900;
      for (std::int32_t xx : {301, 899, x, kSceneUnits - x}) Line(s, xx, y0, xx, y1);
      break;
    }
    case kToolSize: {
      // The reference square is filled and the current one only outlined, so the two can be told
      // apart where they overlap.
      Brush old = s.SelectBrush(kBlackBrush);
      s.Rectangle(t.sizeReference);
      s.SelectBrush(kNullBrush);
      s.Rectangle(t.sizeSquare);
      s.SelectBrush(old);
      break;
    }
    case kToolRevolve: {
      s.Ellipse(a);
      const Point end = SceneFromTrack(t.lastMouse);
      Line(s, 600, 600, end.x, end.y);
      break;
    }
    default: break;
  }
}

void DrawFigure() {
  Surface* s = SceneSurface();
  if (!s) return;
  Pen pen = s->SelectPen(kBlackPen);
  Brush brush = s->SelectBrush(kNullBrush);
  // With a black pen or brush this mode inverts the pixels beneath, which is why a second
  // identical drawing removes the figure.
  RasterOp rop = s->SetRasterOp(RasterOp::NotXorPen);
  DrawFigureOn(*s);
  s->SetRasterOp(rop);
  s->SelectBrush(brush);
  s->SelectPen(pen);
}

void InvertIcon(int tool) {
  // Called once when the tool starts and once when it ends; the second inversion restores the
  // icon.
  if (Surface* s = ViewSurface()) s->InvertRect(IconToolRect(tool));
}

void ShowValue() {
  const ToolState& t = Tool();
  // Rotate left counts down from 180 at the right edge, so a value of 120 is shown as -60. Rotate
  // up is shown negative as well.
  std::int32_t shown = t.toolValue;
  if (t.activeTool == kToolRotLeft) shown -= 180;
  if (t.activeTool == kToolRotUp) shown = -shown;
  char text[16];
  std::snprintf(text, sizeof text, "%4d", static_cast<int>(shown));
  ToolStatusLeft(text);
  const bool degrees = t.activeTool <= kToolRotDown || t.activeTool == kToolRevolve;
  ToolStatusRight(std::string(LoadString(degrees ? kStrDegrees : kStrPercent)).c_str());
}

void StartTool(int tool, Point v) {
  ToolState& t = Tool();
  t.activeTool = tool;
  t.lastMouse = v;
  // 180 is the neutral value of rotate left, so a click without movement turns nothing. The other
  // rotations and the stretch and squeeze tools start from the 0 that ToolRelease leaves, which
  // ApplyTool also takes as neutral.
  if (tool == kToolRotLeft) t.toolValue = 180;
  else if (tool == kToolSize) t.toolValue = 200;
  if (tool == kToolRevolve) t.revolveArmed = true;
  if (tool == kToolSize) {
    const ViewWindowGeometry& g = ViewWindow();
    // The square for a point a quarter of the way in stands for 100 percent. sizeS0 is its half
    // width measured from the centre at 600, and TrackTool divides by it.
    t.sizeReference = SizeSquareAt({g.xl + (g.xr - g.xl) / 4, g.yt + (g.yb - g.yt) / 4});
    t.sizeS0 = 600 - t.sizeReference.left;
    t.sizeSquare = SizeSquareAt(v);
  }
  InvertIcon(tool);
  ToolCursor(FindIconTool(tool)->cursor);
  DrawFigure();
  ShowValue();
}

void TrackTool(Point v) {
  ToolState& t = Tool();
  const int tool = t.activeTool;
  // Must come before toolValue, sizeSquare or lastMouse changes, or the old figure would stay on
  // the screen.
  DrawFigure();  // erase
  const bool changed = (MovesWithX(tool) && v.x != t.lastMouse.x) || (MovesWithY(tool) && v.y != t.lastMouse.y) ||
                       ((tool == kToolSize || tool == kToolRevolve) && !(v == t.lastMouse));
  if (changed) {
    if (tool == kToolSize) {
      t.sizeSquare = SizeSquareAt(v);
      // With a reference left of 300, sizeS0 is 300: a square starting at 450 gives 50 percent and
      // one starting at 0 gives 200.
      t.toolValue = t.sizeS0 == 0 ? 100 : (600 - t.sizeSquare.left) * 100 / t.sizeS0;
    } else if (tool == kToolRevolve) {
      // Until the second press there is no start angle, so the line follows the mouse but the
      // value stays as it was.
      if (!t.revolveIdle) {
        std::int32_t value = static_cast<std::int32_t>((RevolveAngle(v) - t.revolveStart) * 180.0 / std::numbers::pi);
        // Brings the turn back into -180 to 180 when the mouse crosses the place where the angle
        // jumps. From 170 to -170 degrees the difference is -340, which becomes 20.
        if (value > 180) value -= 360;
        if (value < -180) value += 360;
        t.toolValue = value;
      }
    } else {
      t.toolValue = ToolValueAt(tool, v);
    }
  }
  t.lastMouse = v;
  DrawFigure();
  ShowValue();
}

// The tool's result; false when the value is the neutral one.
bool ApplyTool(int tool, std::int32_t v) {
  const std::int16_t value = static_cast<std::int16_t>(v);
  // Rejects 100, which changes nothing, and the 0 of a stretch or squeeze tool that was pressed
  // but not moved.
  const bool scale = v > 1 && v != 100;
  switch (tool) {
    case kToolRotLeft: if (v == 180) return false; ApplyRotation(static_cast<std::int16_t>(180 - v), 0, 0); return true;
    case kToolRotRight: if (v == 0) return false; ApplyRotation(static_cast<std::int16_t>(-v), 0, 0); return true;
    case kToolRotUp: if (v == 0) return false; ApplyRotation(0, static_cast<std::int16_t>(-v), 0); return true;
    case kToolRotDown: if (v == 0) return false; ApplyRotation(0, value, 0); return true;
    case kToolRevolve: if (v == 0) return false; ApplyRotation(0, 0, value); return true;
    case kToolStVert:
    case kToolSqVert: if (!scale) return false; ApplyScale(value, 100, 100); return true;
    case kToolStHoriz:
    case kToolSqHoriz: if (!scale) return false; ApplyScale(100, value, 100); return true;
    case kToolSize:
      if (!scale) return false;
      if (Views().currentView == kViewCamera) {
        CommitPendingTransforms();
        ZoomCamera(v);
      } else {
        ApplyScale(value, value, value);
      }
      return true;
    default: return false;
  }
}

void EndIconTool() {
  ToolState& t = Tool();
  const int tool = t.activeTool;
  // Erased while activeTool, toolValue and the drawing area still match the last draw; only then
  // may the area be restored and the result applied.
  DrawFigure();  // erase
  InvertIcon(tool);
  if (tool == kToolSize) RestoreDrawingArea();
  const bool applied = ApplyTool(tool, t.toolValue);
  if (tool == kToolRevolve) {
    t.revolveArmed = false;
    t.revolveIdle = true;
  }
  if (applied) ToolInvalidate(false);
  t.activeTool = kToolNone;
}

// Views are paired as even and following odd number, so 2 and 3 lead to each other.
int OtherMember(int view) { return view % 2 == 0 ? view + 1 : view - 1; }

// A press in the margin of an axis view in the one-view layout: its label boxes.
void PressOnLabels(Point p) {
  // The boxes are taken at the camera quadrant's place, but the redraw policy that is switched
  // belongs to the quadrant of the view now shown.
  const int quadrant = QuadrantOfView(Views().currentView);
  if (InsideRect(ZoomBox(kQuadCamera), p)) {
    EndPendingMove();
    SetLayout(kFourViewCommand);
    ToolInvalidate(true);
  } else if (InsideRect(NameBox(kQuadCamera), p)) {
    SelectView(OtherMember(Views().currentView));
    ToolInvalidate(true);
  } else if (InsideRect(PolicyBox(kQuadCamera), p)) {
    int& policy = Layout().redrawPolicy[quadrant];
    policy = policy == kPolicyAuto ? kPolicyHand : kPolicyAuto;
    Layout().labelDirty[quadrant] = true;
    ToolInvalidate(false);
  } else {
    DeselectAll();
  }
}

void PressInScene(Point p) {
  ToolState& t = Tool();
  if (Layout().oneView) {
    if (Views().currentView == kViewCamera) {
      t.tracking = false;  // the camera pan's
      return;
    }
    if (!InsideRect(AreaRect(), p)) PressOnLabels(p);
    else PressOnObjects(p);
    return;
  }
  if (ClickInViews(p)) ToolInvalidate(true);
  // Read after ClickInViews, so that a click which changed the view or the layout is judged by the
  // new state.
  const int view = Views().currentView;
  if (Layout().oneView || view == kViewCamera) return;
  if (InsideRect(QuadrantRect(QuadrantOfView(view)), p)) PressOnObjects(p);
}

bool ToolPress(WindowHandle window, std::uintptr_t keys, Point position) {
  ToolState& t = Tool();
  const ViewWindowGeometry& g = ViewWindow();
  const Point v = ViewLogicalPoint(window, position);
  const bool inScene = InSceneArea(window, position);
  // Returns before tracking is set, so ToolMouse does not take the release that follows.
  if (!inScene && InsideRect(g.statusLine, v)) {
    Services().postTitlesDialog();
    return true;
  }
  t.shiftAtPress = (keys & kMouseKeyShift) != 0;
  t.ctrlAtPress = (keys & kMouseKeyControl) != 0;
  t.tracking = true;
  if (t.revolveArmed) {
    // The second press of the revolve tool starts the turn, wherever it is.
    DrawFigure();
    // From here RevolveAngle differences count as the turn, and the next release ends the tool
    // instead of being kept as the arming one.
    t.revolveIdle = false;
    t.revolveStart = RevolveAngle(v);
    t.lastMouse = v;
    DrawFigure();
    return true;
  }
  if (inScene) {
    PressInScene(SceneLogicalPoint(window, position));
    return true;
  }
  // Capture keeps moves and the release coming to the view window during the drag, and the clip
  // holds the pointer inside it. ToolRelease undoes both.
  if (IsWindow(t.viewWindow)) {
    ClipCursor(GetScreenRect(t.viewWindow));
    SetCapture(t.viewWindow);
  }
  ToolStatus("");
  const IconTool* icon = IconToolAt(v);
  if (icon && IsIconTool(icon->tool)) StartTool(icon->tool, v);
  else if (icon) t.activeTool = icon->tool;  // Redraw and Home wait for the release
  else DeselectAll();
  return true;
}

bool ToolRelease(WindowHandle window, Point position) {
  ToolState& t = Tool();
  t.tracking = false;
  // Leaving here keeps the figure, the active tool, the capture and the cursor clip for the second
  // press. Tracking is already off, so moves in between are ignored.
  if (t.revolveArmed && t.revolveIdle) return true;  // the arming press: keep everything
  const int tool = t.activeTool;
  if (tool == kToolMove || tool == kToolBand) {
    const Point p = SceneLogicalPoint(window, position);
    if (tool == kToolMove) ReleaseMove(p);
    else ReleaseBand(p);
  } else {
    if (GetCapture()) ReleaseCapture();
    ClipCursor(std::nullopt);
    if (IsIconTool(tool)) {
      EndIconTool();
    } else if (tool == kToolRedraw) {
      EndPendingMove();
      ToolInvalidate(true);
    } else if (tool == kToolHome) {
      Home(t.ctrlAtPress);
    }
  }
  t.activeTool = kToolNone;
  ToolCursor("arrow");
  // The next tool that sets no value of its own in StartTool depends on starting from 0.
  t.toolValue = 0;
  return true;
}

}  // namespace

std::int32_t ToolValueAt(int tool, Point v) {
  const ViewWindowGeometry& g = ViewWindow();
  // Outside the track the value stays at the nearer end, which also avoids results beyond the
  // tool's range. On a track from 0 to 400, position 100 gives 45 for rotate right or down, 135
  // for rotate up, 125 for a stretch and 62 for a squeeze, whose 12.5 is cut to 12.
  const std::int32_t x = v.x, y = v.y, xl = g.xl, xr = g.xr, yt = g.yt, yb = g.yb;
  switch (tool) {
    case kToolRotLeft:
    case kToolRotRight: return x < xl ? 0 : x > xr ? 180 : (x - xl) * 180 / (xr - xl);
    case kToolRotUp: return y < yt ? 180 : y > yb ? 0 : 180 - (y - yt) * 180 / (yb - yt);
    case kToolRotDown: return y < yt ? 0 : y > yb ? 180 : (y - yt) * 180 / (yb - yt);
    case kToolStVert: return y < yt ? 100 : y > yb ? 200 : (y - yt) * 100 / (yb - yt) + 100;
    case kToolSqVert: return y < yt ? 50 : y > yb ? 100 : (y - yt) * 50 / (yb - yt) + 50;
    case kToolStHoriz: return x < xl ? 100 : x > xr ? 200 : (x - xl) * 100 / (xr - xl) + 100;
    case kToolSqHoriz: return x < xl ? 50 : x > xr ? 100 : (x - xl) * 50 / (xr - xl) + 50;
    default: return 0;
  }
}

double RevolveAngle(Point v) {
  // Measures the angle about the middle of the view window, in radians: 0 straight up, about pi/2
  // to the right, pi straight down and about -pi/2 to the left. The horizontal part is scaled by
  // the drawing area's height over its width, with the width held to at least 1 to avoid dividing
  // by zero.
  const ViewWindowMetrics& m = ViewWindow().metrics;
  const Rect a = AreaRect();
  const double aw = std::max(a.right - a.left, 1), ah = std::abs(a.top - a.bottom);
  const double u = (v.x - m.fullWidth / 2) / static_cast<double>(m.fullWidth) * ah / aw;
  double w = (v.y - m.fullHeight / 2) / static_cast<double>(m.fullHeight);
  // Keeps both arguments of atan2 from being zero; the exact centre then counts as straight down.
  if (w == 0.0) w = 0.001;
  const double phi = std::atan2(u, w);
  return phi >= 0 ? std::numbers::pi - phi : -std::numbers::pi - phi;
}

bool ToolMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position) {
  ToolState& t = Tool();
  if (IsButtonDown(message)) {
    // A further press during a drag is swallowed, so it cannot start a second tool over the first.
    if (t.tracking) return true;
    return ToolPress(window, keys, position);
  }
  if (message == kLeftButtonUp) {
    if (!t.tracking) return false;
    return ToolRelease(window, position);
  }
  if (message != kMouseMove || !t.tracking) return false;
  if (t.activeTool == kToolMove) DragMove(SceneLogicalPoint(window, position));
  else if (t.activeTool == kToolBand) DragBand(SceneLogicalPoint(window, position));
  else if (IsIconTool(t.activeTool)) TrackTool(ViewLogicalPoint(window, position));
  return true;
}

bool DispatchMouse(WindowHandle window, std::uint32_t message, std::uintptr_t keys, Point position) {
  if (message < kMouseFirst || message > kMouseLast) return false;
  // The order matters: the first handler that returns true keeps the message from the later ones.
  // PressInScene relies on this when it leaves one-view camera presses to the pan.
  if (CameraPanMouse(window, message, keys, position)) return true;
  if (SliderMouse(window, message, keys, position)) return true;
  return ToolMouse(window, message, keys, position);
}

}  // namespace volmar
