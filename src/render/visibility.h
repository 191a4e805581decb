// Visibility of a frame: the facing test that decides whether a polygon is seen from its
// front side.
#pragma once

#include "kernel/fixed.h"

namespace volmar {

// The unit normal x1000 of the plane through p0, p1, p2 from (p0 - p1) x (p2 - p1);
// (0, 0, 0) when the three points are collinear.
Vec3 FacingNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);

// Whether the side with that normal is turned toward the eye: toward -z without
// perspective, toward the eye at z = -2L (seen from p1) with it. Reads the view state.
bool FacesViewer(const Vec3& p1, const Vec3& normal);

// The test on a polygon's first three vertices in the view points (view space, before
// projection); `normal` receives the unit normal x1000 of a polygon that faces the viewer
// (of one that does not, it may be left 0). A polygon of fewer than three vertices, or with
// collinear ones, never faces the viewer.
bool FacesViewer(int polygonId, Vec3& normal);

}  // namespace volmar
