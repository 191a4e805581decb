// Lining a group of objects up with another group, or centring the selection in the universe,
// as the current view shows them (the geometry of Move > Set Align Group, Do Align, Center
// Vertical and Center Horizontal). Both leave a pending translation in each moved object's
// record B.
#pragma once

#include <cstdint>

#include "modelling/object_list.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// The menu items whose availability the align group decides.
constexpr int kSetAlignGroupItem = 707;
constexpr int kDoAlignItem = 708;

// The four choices of the Align Objects dialog, each top (left), centre or bottom (right) as
// 0, 1, 2; a group's partner is the index with the low bit flipped.
enum AlignChoice : int { kStationaryVertical = 0, kMobileVertical = 1, kStationaryHorizontal = 2, kMobileHorizontal = 3 };
constexpr int kNoChoice = -1;

// Room of the align group's and the moved objects' lists (it grows by as much).
constexpr int kAlignListRoom = 1000;
// MoveToAlignGroup's refusal: the moved group would leave the universe.
constexpr int kAlignOutOfUniverse = 1;

struct AlignState {
  bool groupSet = false;
  ObjectIdList stationary;
  // The group's outline in universe units: horizontal and vertical ranges as seen in the view
  // it was set in.
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  int choice[4] = {kNoChoice, kNoChoice, kNoChoice, kNoChoice};
};
AlignState& Alignment();
// Drops the group without drawing (File > New, tests).
void ResetAlignment();

// The selected objects become the align group: deselected, their outline drawn and the menu
// items switched. 0, also with nothing selected (then there is no group), or
// kOutOfStoreMemory (no group).
int MakeAlignGroup();
// Moves the mobile group onto the align group by the choices in Alignment(): 0, or
// kAlignOutOfUniverse with nothing moved (the group stays set).
int MoveToAlignGroup(const ObjectIdList& mobile);
// Ends the group after an align (the wait cursor off, the view redrawn).
void EndAlignGroup();
// Centres the selection across the view (horizontal) or down it; 0, or kOutOfStoreMemory
// with nothing moved. 3-D text uses it too.
int CenterSelection(bool horizontal);
// Called by every change of the selection: erases the outline and ends the group, if any.
void CancelAlignGroup();
// Paints the group's outline when a group is set (the scene area's paint calls it last).
void DrawAlignGroupMarker(Surface& surface);
// The outline in the scene area's logical units, for the current layout and view.
Rect AlignGroupRect();

// The smallest and largest coordinate on a world axis (0 x, 1 y, 2 z) of the vertices of an
// object's polygons under its full placement (record A, then record B), widening min and max.
void ObjectExtent(int objectId, int axis, std::int16_t& min, std::int16_t& max);
// The same over a list, starting from 32767 and -32767.
void GroupExtents(const ObjectIdList& list, int axis, std::int16_t& min, std::int16_t& max);

// A group's ranges down and across the screen of a view (the camera uses the front view's).
struct ScreenRanges {
  std::int16_t verticalMin = 0, verticalMax = 0, horizontalMin = 0, horizontalMax = 0;
};
ScreenRanges ScreenExtents(const ObjectIdList& list, int view);

// How far to move the mobile group on a world axis so that its reference (0 low edge,
// 1 centre, 2 high edge) meets the stationary group's line (0 two units below its low edge,
// 1 its centre, 2 two units beyond its high edge). outOfUniverse is set when the moved group
// would leave -16000..16000.
std::int16_t AlignOffset(int axis, const ObjectIdList& stationary, int stationaryChoice, const ObjectIdList& mobile,
                         int mobileChoice, bool& outOfUniverse);
// Every selected object's record B becomes this translation; its centres follow.
void TranslateSelection(std::int16_t dx, std::int16_t dy, std::int16_t dz);

}  // namespace volmar
