// Merging two objects by a boolean operation on their surfaces (union, subtraction,
// intersection, emboss), welding coincident points, and the Merge menu commands.
#pragma once

#include <string>
#include <string_view>

#include "platform/surface.h"

namespace volmar {

// Roles handed to MergeObjects.
constexpr int kRoleMatter = 2;
constexpr int kRoleEmbossing = 1;  // the anti-matter object of an Emboss
constexpr int kRoleAntiMatter = 0;

// Results besides 0 and kOutOfStoreMemory (100).
constexpr int kPieceLimitError = 101;  // a piece would have more than 140 vertices

// Replaces objects a and b (record B ids) by one object carrying b's records. Returns 0 with
// the result's id in `result`, or an error with `result` -1: then both objects are as
// before, except that they have been brought home (placements baked into their points).
int MergeObjects(int a, int roleA, int b, int roleB, bool ctrl, std::string_view statusText, int& result);

// What the command line asks of the two newest objects: union, subtraction (older - newer),
// intersection, and emboss or Ctrl-emboss of the newer into the older.
enum class MergeOperation { kUnion, kSubtract, kIntersect, kEmboss, kCtrlEmboss };
// Merges the two newest objects of the scene as Execute Merge does (both unfixed first, the
// older one matter, an empty result deleted). `status` gets the status text, then "Null
// Merge" when nothing is left. 0, or the error (then both objects stay, brought home); -1
// when the scene has fewer than two objects.
int MergeNewestPair(MergeOperation op, std::string& status);

// Merges points of an object that lie strictly within `tolerance` of each other on every
// axis (1: identical points); returns how many were removed.
int WeldPoints(int objectId, int tolerance);

// The Merge menu's session: merge mode, whether exactly one of the two merge objects is
// anti-matter (which enables Emboss), and the Divide Polygons option.
struct MergeSession {
  bool mode = false;
  bool embossParity = false;
  bool dividePolygons = true;
};
MergeSession& MergeMenu();

// Merge menu: Enter / Cancel Merge, Set Matter (true) / Set Anti-Matter (false).
void EnterOrCancelMerge();
void SetMergeRole(bool matter);
// Execute Merge (emboss false) and Emboss (true) without their message: the two merge
// objects (every footprint goes; a fixed one is unfixed first) merged by their roles, with
// Ctrl-Emboss for ctrl. 0 with the result's id in `result` (-1 when there were not two), or
// the error (then both objects stay, brought home). EndMerge then leaves merge mode, drops an
// empty result and selects the one left.
int MergeSelectedPair(bool emboss, bool ctrl, int& result);
void EndMerge(int result);
// The mark of a selected object in merge mode, in one axis-view family: filled black and
// framed white for matter, filled white and framed black for anti-matter.
void DrawMergeMark(Surface& surface, int objectId, int family);

}  // namespace volmar
