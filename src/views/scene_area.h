// The scene area's layouts: one view filling the drawing area, or four quadrants with their
// name, policy and zoom label boxes; painting them and choosing the view.
#pragma once

#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Quadrants of the four-view layout, each showing the camera or one member of a family.
enum Quadrant : int { kQuadCamera = 0, kQuadLeftRight = 1, kQuadTopBottom = 2, kQuadFrontBack = 3 };
enum RedrawPolicyId : int { kPolicyAuto = 1, kPolicyHand = 2 };
constexpr int kOneViewCommand = 501;
constexpr int kFourViewCommand = 502;

struct LayoutState {
  bool oneView = true;
  int familyChoice[4] = {0, 510, 508, 506};  // per quadrant; the camera quadrant has none
  int redrawPolicy[4] = {kPolicyHand, kPolicyHand, kPolicyHand, kPolicyHand};
  bool paintedThisPass[4] = {};
  bool labelDirty[4] = {};
  bool viewChanged = false;  // the current view changed in the action being painted
  bool superCameraShowing = false;  // the full-screen Super Camera window is up
};
LayoutState& Layout();
void ResetLayout();

// The anisotropic mapping that makes the client rectangle 1200 x 1200 units, y upward.
void SetSceneMapping(Surface& surface, const Rect& client);
// After the scene area changed size: mapping, drawing area and camera base rectangle.
void SceneAreaResized(Surface& surface, const Rect& client);

int QuadrantOfView(int view);
// The quadrant's area and its three label boxes, in logical units (top > bottom).
Rect QuadrantRect(int quadrant);
Rect NameBox(int quadrant);
Rect PolicyBox(int quadrant);
Rect ZoomBox(int quadrant);
// The view a quadrant shows: the camera or its family's chosen member.
int QuadrantView(int quadrant);

void PaintSceneArea(Surface& surface, const Rect& client);
void PaintOneView(Surface& surface);
void PaintFourView(Surface& surface, bool force);
void DrawLabels(Surface& surface, int quadrant, bool force);

}  // namespace volmar
