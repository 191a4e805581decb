// Painting the scene area in one view or four views, with the quadrants' label boxes.
#include "views/scene_area.h"

#include <optional>

#include "kernel/view_ids.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "resources/strings.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// Paints the scene as one large view or as four quadrants with label boxes in the margins.
// PaintSceneArea handles a full paint: it sets the mapping, hands over to PaintOneView or to the
// labels and PaintFourView, and then clears the pending redraw. Quadrants and boxes are computed
// from the drawing-area corners in Views(), while LayoutState holds the chosen views, the policies
// and what the current pass has painted. View changes call DrawLabels and PaintFourView directly,
// and must reset the pass flags themselves.
void Status(std::string_view text) { Services().showStatus(kStatusLine, text); }

Point AreaTopLeft() { return Views().drawingTopLeft; }
Point AreaBottomRight() { return Views().drawingBottomRight; }
Rect DrawingAreaRect() { return {AreaTopLeft().x, AreaTopLeft().y, AreaBottomRight().x, AreaBottomRight().y}; }
std::int32_t CentreX() { return (AreaTopLeft().x + AreaBottomRight().x) / 2; }
std::int32_t CentreY() { return (AreaTopLeft().y + AreaBottomRight().y) / 2; }
// The policy and zoom boxes split a quadrant's height in half, wherever the drawing area
// sits: in a scene area taller than wide its bottom is well above 0.
std::int32_t QuadrantMiddle(const Rect& r) { return r.bottom + (r.top - r.bottom) / 2; }

int NameString(int view) {
  switch (view) {
    case kViewFront: return kStrLabelFront;
    case kViewBack: return kStrLabelBack;
    case kViewTop: return kStrLabelTop;
    case kViewBottom: return kStrLabelBottom;
    case kViewLeft: return kStrLabelLeft;
    case kViewRight: return kStrLabelRight;
    default: return kStrLabelCamera;
  }
}

// A label box: black frame, white inside, one letter per line from 5 units in, 15 down.
void DrawBox(Surface& surface, const Rect& box, int stringId) {
  Pen oldPen = surface.SelectPen(kBlackPen);
  Brush oldBrush = surface.SelectBrush(kWhiteBrush);
  surface.Rectangle(box);
  surface.SelectPen(oldPen);
  surface.SelectBrush(oldBrush);
  // Transparent text keeps the white fill visible behind the letters.
  BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
  surface.DrawText(LoadString(stringId), Rect{box.left + 5, box.top - 15, box.right, box.bottom}, TextAlign::Left);
  surface.SetBackgroundMode(oldMode);
}

// Inverted boxes mark the current view. A second call undoes the first, so it must run once per
// change of state or per fresh drawing.
void InvertBoxes(Surface& surface, int quadrant) {
  surface.InvertRect(NameBox(quadrant));
  surface.InvertRect(PolicyBox(quadrant));
  surface.InvertRect(ZoomBox(quadrant));
}

// Position and policy come from separate quadrants because one-view mode draws the boxes in the
// camera's place but shows the policy of the view's own quadrant.
void DrawBoxes(Surface& surface, int labelQuadrant, int view, int policyQuadrant) {
  DrawBox(surface, NameBox(labelQuadrant), NameString(view));
  DrawBox(surface, PolicyBox(labelQuadrant),
          Layout().redrawPolicy[policyQuadrant] == kPolicyAuto ? kStrLabelAuto : kStrLabelHand);
  DrawBox(surface, ZoomBox(labelQuadrant), kStrLabelZoom);
}

Brush ViewBrush() {
  return Drawing().drawMode == kSolidShading ? SolidBrush(Drawing().backgroundColour) : kWhiteBrush;
}

// The quadrant drawn as a framed rectangle, with the grid over it when asked for.
void PaintQuadrantFrame(Surface& surface, const Rect& r, bool grid) {
  Pen oldPen = surface.SelectPen(kBlackPen);
  Brush oldBrush = surface.SelectBrush(ViewBrush());
  surface.Rectangle(r);
  surface.SelectPen(oldPen);
  surface.SelectBrush(oldBrush);
  // The grid follows the filled rectangle, which would cover it.
  if (grid && Drawing().gridAndAxes) DrawGridAndAxes(surface, r);
}

void PaintCameraQuadrant(Surface& surface, const Rect& q) {
  // The camera picture is drawn on request; otherwise a message reports that it was not redrawn.
  if (!Drawing().redrawPending) {
    Status(LoadString(kStrRedrawingNotDone));
    return;
  }
  // Four views ignore the camera pan.
  std::int32_t cx = (q.left + q.right) / 2, cy = (q.top + q.bottom) / 2;
  // Dividing by 200 takes half the width and the zoom percentage in one step: a quadrant 400 wide
  // gives 200 at zoom 100, an exact fit, and 300 at zoom 150.
  std::int32_t hw = (q.right - q.left) * Views().cameraZoom / 200;
  std::int32_t hh = (q.top - q.bottom) * Views().cameraZoom / 200;
  std::optional<Region> clip = surface.SaveClip();
  // Above zoom 100 the picture is larger than its quadrant and would spill over its neighbours
  // without this clip. The caller's clip is put back afterwards.
  surface.IntersectClipRect(q);
  PaintCameraView(surface, Rect{cx - hw, cy + hh, cx + hw, cy - hh});
  surface.RestoreClip(clip);
}

}  // namespace

LayoutState& Layout() {
  static LayoutState state;
  return state;
}

void ResetLayout() { Layout() = LayoutState{}; }

void SetSceneMapping(Surface& surface, const Rect& client) {
  SceneMapping m = SceneMappingFor(client);
  surface.SetMapping(Mapping{MapMode::Anisotropic, m.windowOrg, m.windowExt, m.viewportOrg, m.viewportExt});
}

void SceneAreaResized(Surface& surface, const Rect& client) {
  SetSceneMapping(surface, client);
  ComputeDrawingArea(SceneMappingFor(client), Point{100, kSceneUnits}, client, surface.Caps());
  ComputeCameraBaseRect(client, surface.Caps());
}

int QuadrantOfView(int view) {
  switch (ViewFamily(view)) {
    case kViewLeft: return kQuadLeftRight;
    case kViewTop: return kQuadTopBottom;
    case kViewFront: return kQuadFrontBack;
    // Anything outside the three axis families counts as the camera.
    default: return kQuadCamera;
  }
}

// The camera quadrant has a single view; the others show whichever family member was chosen last,
// so familyChoice must be updated before painting.
int QuadrantView(int quadrant) { return quadrant == kQuadCamera ? kViewCamera : Layout().familyChoice[quadrant]; }

Rect QuadrantRect(int quadrant) {
  const std::int32_t x0 = AreaTopLeft().x, y0 = AreaTopLeft().y, x1 = AreaBottomRight().x, y1 = AreaBottomRight().y;
  // Neighbouring quadrants share these centre lines. Since y grows upward, corners (100, 1000) and
  // (900, 200) give a centre of (500, 600) and a camera quadrant of 100, 1000, 500, 600.
  const std::int32_t cx = CentreX(), cy = CentreY();
  switch (quadrant) {
    case kQuadCamera: return {x0, y0, cx, cy};
    case kQuadLeftRight: return {x0, cy, cx, y1};
    case kQuadTopBottom: return {cx, y0, x1, cy};
    default: return {cx, cy, x1, y1};
  }
}

// Boxes sit in the margin: left of the left quadrants, right of the right ones. The upper
// quadrants span cy .. y0, the lower ones y1 .. cy; the policy box is the upper half.
Rect NameBox(int q) {
  const Rect r = QuadrantRect(q);
  bool left = q == kQuadCamera || q == kQuadLeftRight;
  // The name box is the left one of its pair on both sides: it spans x0 - 100 to x0 - 50 on the
  // left, and x1 to x1 + 50 on the right, with the policy and zoom boxes in the next 50 units.
  std::int32_t x = left ? AreaTopLeft().x - 100 : AreaBottomRight().x;
  return {x, r.top, x + 50, r.bottom};
}

Rect PolicyBox(int q) {
  const Rect r = QuadrantRect(q);
  bool left = q == kQuadCamera || q == kQuadLeftRight;
  std::int32_t x = left ? AreaTopLeft().x - 50 : AreaBottomRight().x + 50;
  return {x, r.top, x + 50, QuadrantMiddle(r)};
}

Rect ZoomBox(int q) {
  const Rect r = QuadrantRect(q);
  bool left = q == kQuadCamera || q == kQuadLeftRight;
  std::int32_t x = left ? AreaTopLeft().x - 50 : AreaBottomRight().x + 50;
  // Starts at the edge where the policy box ends: for a quadrant from 1000 down to 600 that is
  // 800.
  return {x, QuadrantMiddle(r), x + 50, r.bottom};
}

void DrawLabels(Surface& surface, int quadrant, bool force) {
  // Drawing the boxes removes any inversion, so the current quadrant has to be inverted again
  // afterwards; PaintFourView does this when forced or when the label is dirty.
  if (!force && !Layout().labelDirty[quadrant]) return;
  DrawBoxes(surface, quadrant, QuadrantView(quadrant), quadrant);
}

void PaintOneView(Surface& surface) {
  const int view = Views().currentView;
  if (view == kViewCamera) {
    const Rect square{0, kSceneUnits, kSceneUnits, 0};
    if (Drawing().drawMode == kSolidShading) surface.FillRect(square, SolidBrush(Drawing().backgroundColour));
    if (Drawing().gridAndAxes) DrawGridAndAxes(surface, square);
    if (Drawing().redrawPending) PaintCameraView(surface, Views().cameraRect);
    else Status(LoadString(kStrRedrawingNotDone));
    return;
  }
  bool savedPerspective = Views().perspective;
  // Axis views are painted without perspective. The setting is shared, so it must be restored
  // below; the camera branch returns before it is touched.
  Views().perspective = false;
  const Rect area = DrawingAreaRect();
  PaintQuadrantFrame(surface, area, true);
  const int quadrant = QuadrantOfView(view);
  // The single view borrows the camera quadrant's boxes, named after the view on show.
  DrawBoxes(surface, kQuadCamera, view, quadrant);
  InvertBoxes(surface, kQuadCamera);
  Layout().paintedThisPass[quadrant] = true;
  PaintAxisView(surface, ViewFamily(view), area, AxisViewTransform(view));
  Views().perspective = savedPerspective;
}

void PaintFourView(Surface& surface, bool force) {
  LayoutState& l = Layout();
  const int order[4] = {kQuadLeftRight, kQuadTopBottom, kQuadFrontBack, kQuadCamera};
  for (int q : order) {
    const bool current = QuadrantView(q) == Views().currentView;
    // This comes before the skip below because a quadrant already painted in this pass may still
    // have freshly drawn labels that need inverting.
    if (current && (l.viewChanged || force || l.labelDirty[q])) InvertBoxes(surface, q);
    // A quadrant is painted if it is current or on automatic redraw, and at most once per pass. A
    // quadrant set to manual keeps its old picture until it is selected.
    if (!(current || l.redrawPolicy[q] == kPolicyAuto) || l.paintedThisPass[q]) continue;
    l.paintedThisPass[q] = true;
    const Rect r = QuadrantRect(q);
    PaintQuadrantFrame(surface, r, q != kQuadCamera || Drawing().redrawPending);
    if (q == kQuadCamera) {
      PaintCameraQuadrant(surface, r);
    } else {
      int view = QuadrantView(q);
      PaintAxisView(surface, ViewFamily(view), r, AxisViewTransform(view));
    }
  }
}

void PaintSceneArea(Surface& surface, const Rect& client) {
  LayoutState& l = Layout();
  for (bool& p : l.paintedThisPass) p = false;
  Services().setWaitCursor(true);
  SetSceneMapping(surface, client);
  Pen oldPen = surface.SelectPen(kBlackPen);
  Brush oldBrush = surface.SelectBrush(kNullBrush);
  if (l.oneView) {
    PaintOneView(surface);
  } else {
    // Despite its name, grey receives the brush that was selected before, the null brush, which is
    // put back after the rectangle.
    Brush grey = surface.SelectBrush(kLightGreyBrush);
    // A full paint covers the whole drawing area, so quadrants skipped by their policy are left
    // light grey.
    surface.Rectangle(DrawingAreaRect());
    surface.SelectBrush(grey);
    // Forced labels come out uninverted; the forced PaintFourView then inverts those of the
    // current view.
    for (int q = 0; q < 4; ++q) DrawLabels(surface, q, true);
    PaintFourView(surface, true);
    for (bool& d : l.labelDirty) d = false;
  }
  // Painted after the views so that they do not cover it.
  Services().paintAlignMarker(surface);
  surface.SelectPen(oldPen);
  surface.SelectBrush(oldBrush);
  Services().setWaitCursor(false);
  // Cleared at the end because the camera painting above reads it. A later paint without a new
  // request shows the message instead of the camera picture.
  Drawing().redrawPending = false;
  l.viewChanged = false;
}

}  // namespace volmar
