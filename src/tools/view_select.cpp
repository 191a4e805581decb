// Choosing views and layouts, and the clicks into the four-view layout.
#include "tools/view_select.h"

#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "services/program_services.h"
#include "tools/selection.h"
#include "tools/tool_state.h"
#include "views/scene_area.h"

namespace volmar {
namespace {

// Switches the current view or the layout after a menu command or a click, keeping the menu marks,
// the label boxes and the selection in step. Both routes record the choice in Layout() and Views()
// first and paint afterwards, because painting reads the choice back from there. In four-view mode
// RepaintFourView paints at once; in one-view mode the return value tells the caller whether to
// redraw. A pass starts with the painted flags cleared.
void CheckItem(int id, bool checked) { Services().checkMenuItem(id, checked); }

// The other member of a view's family: Front <-> Back, Top <-> Bottom, Left <-> Right.
int OtherMember(int view) { return view % 2 == 0 ? view + 1 : view - 1; }

bool Inside(const Rect& r, Point p) {
  // Scene rectangles have top above bottom in value, so they are put in order before the half-open
  // test.
  Rect n = Normalised(r);
  return p.x >= n.left && p.x < n.right && p.y >= n.top && p.y < n.bottom;
}

// A view selection is a pass of its own: what an earlier paint drew does not count.
void BeginSelectionPass() {
  for (bool& p : Layout().paintedThisPass) p = false;
}

// Repaints what a four-view change needs: the dirty labels and the current quadrant.
void RepaintFourView(int previousView) {
  Rect client;
  Surface* surface = Services().sceneAreaSurface(client);
  LayoutState& l = Layout();
  // Without this the camera quadrant shows a status message instead of its picture.
  Drawing().redrawPending = true;
  if (surface) {
    SetSceneMapping(*surface, client);
    // Inverting a second time restores the old quadrant's boxes. This must precede DrawLabels:
    // going from Front to Back, both share a quadrant, and the fresh labels would otherwise be
    // inverted twice.
    if (previousView != Views().currentView) {
      int q = QuadrantOfView(previousView);
      surface->InvertRect(NameBox(q));
      surface->InvertRect(PolicyBox(q));
      surface->InvertRect(ZoomBox(q));
    }
    for (int q = 0; q < 4; ++q) DrawLabels(*surface, q, false);
    // Makes PaintFourView invert the boxes of the newly current quadrant.
    l.viewChanged = previousView != Views().currentView;
    PaintFourView(*surface, false);
    l.viewChanged = false;
  }
  for (bool& d : l.labelDirty) d = false;
  for (bool& p : l.paintedThisPass) p = false;
}

}  // namespace

bool SelectView(int view) {
  const int previous = Views().currentView;
  LayoutState& l = Layout();
  BeginSelectionPass();
  // Unchecking first leaves the item checked when the same view is chosen again.
  CheckItem(previous, false);
  CheckItem(view, true);
  Views().currentView = view;
  if (view != kViewCamera) {
    int q = QuadrantOfView(view);
    l.familyChoice[q] = view;
    if (view != previous) l.labelDirty[q] = true;
    else l.paintedThisPass[q] = true;
  } else {
    DeselectAll();
    Services().showSceneTitle();
  }
  EndPendingMove();
  if (l.oneView) {
    Services().showViewWindow();
    Services().refreshMenus();
    return view != previous;
  }
  RepaintFourView(previous);
  Services().refreshMenus();
  return false;
}

bool SetLayout(int command) {
  bool one = command == kOneViewCommand;
  // An unchanged layout returns before the align group or a pending move is touched.
  if (one == Layout().oneView) return false;
  Services().cancelAlignGroup();
  EndPendingMove();
  Layout().oneView = one;
  CheckItem(kOneViewCommand, one);
  CheckItem(kFourViewCommand, !one);
  return true;
}

bool ClickInViews(Point p) {
  LayoutState& l = Layout();
  const int previous = Views().currentView;
  BeginSelectionPass();
  int clicked = -1;
  for (int q = 0; q < 4 && clicked < 0; ++q) {
    if (Inside(ZoomBox(q), p)) {
      // The layout changes first so that SelectView sees one-view mode and leaves painting to the
      // caller. Separate variables make sure both calls run; a direct || would skip SelectView
      // once the layout had changed.
      const bool layoutChanged = SetLayout(kOneViewCommand);
      const bool viewChanged = SelectView(QuadrantView(q));
      return layoutChanged || viewChanged;
    }
    // The camera has no partner view, so its name box falls through to the last branch and simply
    // selects it.
    if (Inside(NameBox(q), p) && q != kQuadCamera) {
      l.familyChoice[q] = OtherMember(l.familyChoice[q]);
      l.labelDirty[q] = true;
      clicked = q;
    } else if (Inside(PolicyBox(q), p)) {
      l.redrawPolicy[q] = l.redrawPolicy[q] == kPolicyAuto ? kPolicyHand : kPolicyAuto;
      l.labelDirty[q] = true;
      clicked = q;
    } else if (Inside(QuadrantRect(q), p) || Inside(NameBox(q), p)) {
      clicked = q;
    }
  }
  if (clicked < 0) {
    DeselectAll();
    return false;
  }
  // Read after the loop, so a click on the name box selects the flipped view: Top becomes Bottom.
  Views().currentView = QuadrantView(clicked);
  if (Views().currentView != previous) {
    CheckItem(previous, false);
    CheckItem(Views().currentView, true);
    if (Views().currentView == kViewCamera) DeselectAll();
  }
  RepaintFourView(previous);
  if (IsWindow(Tool().viewWindow)) SetFocus(Tool().viewWindow);
  return false;
}

}  // namespace volmar
