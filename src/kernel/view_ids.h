// The seven views, numbered as their View menu commands, and the three axis-view families.
#pragma once

namespace volmar {

enum ViewId : int {
  kViewCamera = 505,
  kViewFront = 506,
  kViewBack = 507,
  kViewTop = 508,
  kViewBottom = 509,
  kViewLeft = 510,
  kViewRight = 511,
};

// The family of an axis view is named by its first view: Front/Back 506, Top/Bottom 508,
// Left/Right 510. The camera and unknown views have no family (0).
constexpr int ViewFamily(int view) {
  if (view == kViewFront || view == kViewBack) return kViewFront;
  if (view == kViewTop || view == kViewBottom) return kViewTop;
  if (view == kViewLeft || view == kViewRight) return kViewLeft;
  return 0;
}

}  // namespace volmar
