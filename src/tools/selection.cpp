// Picking, clicking, the rubber band, the inverted selection marks and moving the selection
// by dragging its outline across the axis views.
#include "tools/selection.h"

#include <algorithm>

#include "kernel/fixed.h"
#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/painter.h"
#include "store/placement.h"
#include "store/scene.h"
#include "tools/tool_state.h"
#include "views/scene_area.h"
#include "services/program_services.h"

namespace volmar {
namespace {

// Keeps the selection and its inverted marks in step, and runs the two drags that a press can
// start. PressOnObjects picks an object and starts a move, or starts a rubber band where nothing
// was hit; the drag and release functions then work on the state left in ToolState. A released
// move is only pending: its outline stays on screen and the objects keep their transforms until
// ApplyPendingMove writes them or EndPendingMove drops it. Marks, outlines and band are all drawn
// by inversion, so each one has to be drawn again unchanged to be erased.
constexpr int kFamilies[3] = {kViewFront, kViewTop, kViewLeft};

bool OneView() { return Layout().oneView; }
int CurrentFamily() { return ViewFamily(Views().currentView); }

Rect AreaRect() {
  const ViewState& v = Views();
  return {v.drawingTopLeft.x, v.drawingTopLeft.y, v.drawingBottomRight.x, v.drawingBottomRight.y};
}
std::int32_t AreaWidth() { return std::max(Views().drawingBottomRight.x - Views().drawingTopLeft.x, 1); }
std::int32_t AreaHeight() { return std::max(Views().drawingTopLeft.y - Views().drawingBottomRight.y, 1); }

// The corner of the drawing area that a family's quadrant shares with it.
Point OuterEdge(int family) {
  const ViewState& v = Views();
  switch (family) {
    case kViewFront: return {v.drawingBottomRight.x, v.drawingBottomRight.y};
    case kViewTop: return {v.drawingBottomRight.x, v.drawingTopLeft.y};
    default: return {v.drawingTopLeft.x, v.drawingBottomRight.y};
  }
}

// Returns the midpoint between full and e, with any odd unit rounded towards e on either side: 3
// and 10 give 7, 17 and 10 give 13.
std::int32_t HalfTowards(std::int32_t full, std::int32_t e) {
  return full <= e ? e - (e - full) / 2 : (full - e) / 2 + e;
}

// Which families' pictures can show marks in the layout now.
bool FamilyShown(int i) {
  // marked is set once HighlightSelection has gone over a family's picture. Inverting a picture
  // before that would put it out of step, because the later pass marks every selected object
  // anyway.
  if (!Tool().marked[i]) return false;
  return !OneView() || FamilyIndex(Views().currentView) == i;
}

const Region* FamilyRegion(FootprintHandle h, int family) { return RegionFromHandle(GetRegion(h, family)); }

void MarkObject(Surface& surface, FootprintHandle h, int family) {
  // When the service reports that it drew a merge mark, that mark takes the place of the inverted
  // region.
  if (Services().drawMergeMark(surface, FootprintObject(h), family)) return;
  if (const Region* r = FamilyRegion(h, family)) surface.InvertRegion(*r);
}

// Inverting twice restores the picture, so the same call marks and un-marks.
void InvertMarks(FootprintHandle h) {
  Surface* surface = SceneSurface();
  if (!surface) return;
  for (int i = 0; i < 3; ++i)
    if (FamilyShown(i)) MarkObject(*surface, h, kFamilies[i]);
}

// A move region where it is drawn: offset by the move, halved in a quadrant.
Region ShownMoveRegion(const MoveRegion& m) {
  Region r = m.base;
  // dx and dy are in full-size units, so a move of 40 shifts the outline by 20 in a quadrant.
  if (OneView()) r.Offset(m.dx, m.dy);
  else r.Offset(m.dx / 2, m.dy / 2);
  return r;
}

void InvertMoveRegions() {
  Surface* surface = SceneSurface();
  if (!surface) return;
  for (const MoveRegion& m : Tool().moveRegions)
    if (m.exists) surface->InvertRegion(ShownMoveRegion(m));
}

// Gathers the selected objects' regions into one outline for each family on show and draws it at
// zero offset. exists is set even if the union stays empty, which tells DragMove that the outlines
// have been built.
void BuildMoveRegions() {
  ToolState& t = Tool();
  for (int i = 0; i < 3; ++i) {
    MoveRegion& m = t.moveRegions[i];
    m = MoveRegion{};
    if (!FamilyShown(i)) continue;
    m.exists = true;
    for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h))
      if (IsSelected(h))
        if (const Region* r = FamilyRegion(h, kFamilies[i])) m.base.Union(*r);
  }
  t.moveRegionsShown = true;
  InvertMoveRegions();
}

void DestroyMoveRegions() {
  ToolState& t = Tool();
  // Erasing needs the regions and their offsets, so it comes before they are cleared.
  if (t.moveRegionsShown) InvertMoveRegions();
  for (MoveRegion& m : t.moveRegions) m = MoveRegion{};
  t.moveRegionsShown = false;
}

bool InMoveRegions(Point p) {
  for (const MoveRegion& m : Tool().moveRegions)
    if (m.exists && ShownMoveRegion(m).Contains(p.x, p.y)) return true;
  return false;
}

void AfterSelectionChange() {
  Services().selectionChanged();
  if (AnySelected()) Services().colourBoxFollowSelection(true);
}

Rect ExtentToFull(const Rect& e) {
  if (OneView()) return e;
  const Point lo = ToFullArea({e.left, e.top}), hi = ToFullArea({e.right, e.bottom});
  return {lo.x, lo.y, hi.x, hi.y};
}

// Here y grows upwards, so the limit's bottom is the smaller value. If the selection is larger
// than the drawing area the limits cross, and the left and bottom ones win.
Point ClampToLimit(Point p) {
  const Rect& l = Tool().moveLimit;  // left, upper, right, lower
  p.x = std::max(l.left, std::min(p.x, l.right));
  p.y = std::max(l.bottom, std::min(p.y, l.top));
  return p;
}

// moveStart is the point at which the total move would be zero, the inverse of the sums in
// ReleaseMove. When a pending move is continued it is set back by the move so far: in Front, with
// my = 30 and a press at x = 100, it becomes 70, so a release at 110 gives a total of 40.
void StartMove(Point logical, bool continuing) {
  ToolState& t = Tool();
  t.activeTool = kToolMove;
  const Point p = ToFullArea(logical);
  t.moveLast = p;
  if (!continuing) t.mx = t.my = t.mz = 0;
  const int view = Views().currentView;
  Point s = p;
  switch (ViewFamily(view)) {
    case kViewFront:
      s.x = view == kViewBack ? p.x + t.my : p.x - t.my;
      s.y = p.y - t.mx;
      break;
    case kViewTop:
      s.x = p.x - t.my;
      s.y = view == kViewBottom ? p.y - t.mz : p.y + t.mz;
      break;
    default: {
      const std::int32_t across = t.mz * AreaWidth() / AreaHeight();
      s.x = view == kViewRight ? p.x + across : p.x - across;
      s.y = p.y - t.mx;
      break;
    }
  }
  t.moveStart = s;
  // Keep the selection's extent inside the drawing area; its top field is the lower edge.
  const Rect e = ExtentToFull(SelectedExtent(view));
  const Rect a = AreaRect();
  // The pointer may travel from moveStart as far as the selection's extent has room. An extent
  // whose left edge is 20 units inside the area lets the pointer go 20 to the left.
  t.moveLimit = {s.x + a.left - e.left, s.y + a.top - e.bottom, s.x + a.right - e.right, s.y + a.bottom - e.top};
}

void StartBand(Point logical) {
  ToolState& t = Tool();
  t.activeTool = kToolBand;
  // Ctrl at the press restricts the band to objects that lie wholly inside it; otherwise touching
  // is enough.
  t.bandInside = t.ctrlAtPress;
  t.bandRect = {logical.x, logical.y, logical.x, logical.y};
  Rect limit = OneView() ? AreaRect() : QuadrantRect(QuadrantOfView(Views().currentView));
  limit = Normalised(limit);
  t.bandLimit = {limit.left + 1, limit.top + 1, limit.right - 1, limit.bottom - 1};
  if (Surface* s = SceneSurface()) {
    Pen pen = s->SelectPen(kBlackPen);
    Brush brush = s->SelectBrush(kNullBrush);
    RasterOp rop = s->SetRasterOp(RasterOp::NotXorPen);
    s->Rectangle(t.bandRect);
    s->SetRasterOp(rop);
    s->SelectBrush(brush);
    s->SelectPen(pen);
  }
}

void DrawBand() {
  Surface* s = SceneSurface();
  if (!s) return;
  Pen pen = s->SelectPen(kBlackPen);
  Brush brush = s->SelectBrush(kNullBrush);
  RasterOp rop = s->SetRasterOp(RasterOp::NotXorPen);
  s->Rectangle(Tool().bandRect);
  s->SetRasterOp(rop);
  s->SelectBrush(brush);
  s->SelectPen(pen);
}

void EndMouseTool() {
  Tool().activeTool = kToolNone;
  if (GetCapture() == Tool().sceneArea) ReleaseCapture();
}

}  // namespace

Point ToFullArea(Point q) {
  if (OneView()) return q;
  const Point e = OuterEdge(CurrentFamily());
  // Doubles the distance from the shared corner, which itself stays put: with the corner at 100,
  // 60 becomes 20, and FromFullArea brings 20 back to exactly 60.
  return {2 * q.x - e.x, 2 * q.y - e.y};
}

Point FromFullArea(Point full) {
  if (OneView()) return full;
  const Point e = OuterEdge(CurrentFamily());
  return {HalfTowards(full.x, e.x), HalfTowards(full.y, e.y)};
}

bool AnySelected() {
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h))
    if (IsSelected(h)) return true;
  return false;
}

FootprintHandle Pick(Point p) {
  const int family = CurrentFamily();
  if (!family) return 0;
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h)) {
    const Region* r = IsSelected(h) ? FamilyRegion(h, family) : nullptr;
    if (r && r->Contains(p.x, p.y)) return h;
  }
  // Runs from the highest draw index down, so where pictures overlap the one drawn last is found
  // first.
  for (int i = FootprintState().count - 1; i >= 0; --i) {
    FootprintHandle h = FindByDrawIndex(i, family);
    const Region* r = h ? FamilyRegion(h, family) : nullptr;
    if (r && r->Contains(p.x, p.y)) return h;
  }
  return 0;
}

// The flag and the marks change together, which keeps the number of inversions right. A selected
// object pressed without shift is left alone, so the whole selection can be dragged by any of its
// members.
void ToggleObject(FootprintHandle f, bool shift) {
  if (!f) return;
  if (!IsSelected(f)) {
    SetSelected(f, 1);
    InvertMarks(f);
  } else if (shift) {
    SetSelected(f, 0);
    InvertMarks(f);
  }
}

void SelectAll() {
  if (!CurrentFamily()) return;
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h))
    if (!IsSelected(h)) ToggleObject(h, false);
  AfterSelectionChange();
}

void DeselectAll() {
  Services().cancelAlignGroup();
  EndPendingMove();
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h))
    if (IsSelected(h)) ToggleObject(h, true);
  Services().showSceneTitle();
  Services().colourBoxFollowSelection(false);
  Services().selectionChanged();
}

void EndPendingMove() {
  ToolState& t = Tool();
  if (!t.pendingMove) return;
  DestroyMoveRegions();
  t.pendingMove = false;
}

void ApplyPendingMove() {
  ToolState& t = Tool();
  // Has to come first: the loop below replaces each object's record with the move instead of
  // composing the two.
  CommitPendingTransforms();
  const std::int32_t w = AreaWidth(), h = AreaHeight();
  Transform move;
  // Drawing units become model units by taking the area's width or height as 32000. With a width
  // of 800, my = 40 gives 1600; with a height of 600, mx = 30 gives -1600.
  Translation(move, Cut16(-t.mx * 32000 / h), Cut16(t.my * 32000 / w), Cut16(-t.mz * 32000 / h));
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    SetRecordTransform(FootprintObject(f), move);
    RefreshRecordCentres(FootprintObject(f));
  }
  DestroyMoveRegions();
  EndMouseTool();
  ToolInvalidate(true);
  t.pendingMove = false;
}

void PressOnObjects(Point p) {
  ToolState& t = Tool();
  if (IsWindow(t.sceneArea)) SetCapture(t.sceneArea);
  // With a move pending, a press on its outline continues it, a press where there is no object
  // applies it, and a press on an object elsewhere drops it and then counts as an ordinary click.
  if (t.pendingMove) {
    if (InMoveRegions(p)) {
      StartMove(p, true);
      return;
    }
    if (!Pick(p)) {
      ApplyPendingMove();
      return;
    }
    EndPendingMove();
  }
  FootprintHandle f = Pick(p);
  if (!f) {
    StartBand(p);
  } else {
    ToggleObject(f, t.shiftAtPress);
    if (!t.shiftAtPress) StartMove(p, false);
  }
  AfterSelectionChange();
}

void DragMove(Point logical) {
  ToolState& t = Tool();
  if (!t.moveRegions[0].exists && !t.moveRegions[1].exists && !t.moveRegions[2].exists) BuildMoveRegions();
  // BuildMoveRegions has already drawn the outlines, so this erases them on the first call too.
  InvertMoveRegions();  // erase
  const Point p = ClampToLimit(ToFullArea(logical));
  std::int32_t dx = p.x - t.moveLast.x, dy = p.y - t.moveLast.y;
  if (CurrentDragMode() == kHorizontalDrag) dy = 0;
  if (CurrentDragMode() == kVerticalDrag) dx = 0;
  const std::int32_t w = AreaWidth(), h = AreaHeight();
  Point o[3];  // Front/Back, Top/Bottom, Left/Right
  const int view = Views().currentView;
  switch (ViewFamily(view)) {
    case kViewFront: o[0] = {dx, dy}; o[1] = {dx, 0}; o[2] = {0, dy}; break;
    // Depth runs vertically in this picture but horizontally in the side one, so it is rescaled by
    // the area's proportions: at 800 by 600, a dy of 30 becomes 40 there.
    case kViewTop: o[0] = {dx, 0}; o[1] = {dx, dy}; o[2] = {dy * w / h, 0}; break;
    default: o[0] = {0, dy}; o[1] = {0, -dx * h / w}; o[2] = {dx, dy}; break;
  }
  const LayoutState& l = Layout();
  const int side = l.familyChoice[kQuadLeftRight], top = l.familyChoice[kQuadTopBottom],
            front = l.familyChoice[kQuadFrontBack];
  // The offsets above fit Top paired with Right and Bottom paired with Left, where depth has the
  // same sense in both pictures. The other pairings, and Back, mirror an axis and need the sign
  // turned.
  if ((view == kViewBottom && side == kViewRight) || (view == kViewTop && side == kViewLeft)) o[2].x = -o[2].x;
  if ((view == kViewRight && top == kViewTop) || (view == kViewLeft && top == kViewBottom)) o[1].y = -o[1].y;
  if (view == kViewBack) o[1].x = -o[1].x;
  if ((view == kViewTop || view == kViewBottom) && front == kViewBack) o[0].x = -o[0].x;
  for (int i = 0; i < 3; ++i) {
    t.moveRegions[i].dx += o[i].x;
    t.moveRegions[i].dy += o[i].y;
  }
  InvertMoveRegions();  // show
  t.moveLast = p;
}

void ReleaseMove(Point logical) {
  ToolState& t = Tool();
  const Point p = ClampToLimit(ToFullArea(logical));
  // The total is measured from moveStart and not added up from the drag steps, so rounding in the
  // outlines' offsets never reaches the objects.
  const std::int32_t ex = p.x - t.moveStart.x, ey = p.y - t.moveStart.y;
  const bool keepX = CurrentDragMode() == kVerticalDrag, keepY = CurrentDragMode() == kHorizontalDrag;
  const int view = Views().currentView;
  // Back mirrors the horizontal axis, Bottom and Right the depth; a component the drag mode
  // leaves alone keeps its value as it was.
  switch (ViewFamily(view)) {
    case kViewFront:
      if (!keepX) t.my = Cut16(view == kViewBack ? -ex : ex);
      if (!keepY) t.mx = Cut16(ey);
      break;
    case kViewTop:
      if (!keepX) t.my = Cut16(ex);
      if (!keepY) t.mz = Cut16(view == kViewBottom ? ey : -ey);
      break;
    default: {
      if (!keepY) t.mx = Cut16(ey);
      const std::int32_t depth = ex * AreaHeight() / AreaWidth();
      if (!keepX) t.mz = Cut16(view == kViewRight ? -depth : depth);
      break;
    }
  }
  // A press and release without movement leaves nothing pending, so its outlines are removed at
  // once.
  if (t.mx || t.my || t.mz) t.pendingMove = true;
  else DestroyMoveRegions();
  EndMouseTool();
  AfterSelectionChange();
}

void DragBand(Point logical) {
  ToolState& t = Tool();
  DrawBand();
  const Rect& l = t.bandLimit;
  // Only right and bottom follow the pointer; left and top stay at the press. The rectangle may
  // thus be reversed until ReleaseBand normalises it.
  t.bandRect.right = std::max(l.left, std::min(logical.x, l.right));
  t.bandRect.bottom = std::max(l.top, std::min(logical.y, l.bottom));
  DrawBand();
}

void ReleaseBand(Point) {
  ToolState& t = Tool();
  DrawBand();
  const Rect band = Normalised(t.bandRect);
  const int family = CurrentFamily();
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h)) {
    const Rect e = Normalised(GetExtent(h, family));
    const bool inside = e.left >= band.left && e.right <= band.right && e.top >= band.top && e.bottom <= band.bottom;
    // Shared edges count: a band ending at 50 meets an extent that starts at 50.
    const bool meets = e.left <= band.right && e.right >= band.left && e.top <= band.bottom && e.bottom >= band.top;
    if (!FamilyRegion(h, family)) continue;  // never drawn in this family
    if (t.bandInside ? inside : meets) ToggleObject(h, t.shiftAtPress);
  }
  EndMouseTool();
  AfterSelectionChange();
}

void HighlightSelection(Surface& surface, int family) {
  const int i = FamilyIndex(family);
  if (i < 0) return;
  ToolState& t = Tool();
  t.marked[i] = true;
  // Marks only the family just painted. InvertMarks would also invert the other pictures on show
  // and so wipe out their marks.
  for (FootprintHandle h = FootprintState().head; h; h = OlderFootprint(h))
    if (IsSelected(h)) MarkObject(surface, h, family);
  // A repainted quadrant lost the outline of a move in progress; show it again.
  if (t.moveRegionsShown && t.moveRegions[i].exists) surface.InvertRegion(ShownMoveRegion(t.moveRegions[i]));
}

void EraseSelectionMark(int objectId) {
  const FootprintHandle h = FindFootprint(objectId);
  // The object must still be selected and have its regions when this runs, since they are what
  // gets inverted back.
  if (h != 0 && IsSelected(h)) InvertMarks(h);
}

void BeginSceneAreaPaint() {
  for (bool& m : Tool().marked) m = false;
}

}  // namespace volmar
