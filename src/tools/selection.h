// Selecting objects in the axis views: picking, clicking and Shift-clicking, the rubber band,
// Select All, the inverted marks, and moving the selection by dragging its outline.
#pragma once

#include "platform/region.h"
#include "platform/surface.h"
#include "store/footprint.h"

namespace volmar {

// The object under a point of the scene area (logical units) in the current view's family:
// selected objects first, then the one painted last.
FootprintHandle Pick(Point logical);
// A press in an axis view inside the drawing area (after the four-view click handling).
void PressOnObjects(Point logical);
// Selects an unselected object; deselects a selected one only with shift.
void ToggleObject(FootprintHandle f, bool shift);
void SelectAll();    // Edit > Select All, axis views only
void DeselectAll();  // also drops a pending move and the align group
// Un-marks and forgets a pending move without applying it.
void EndPendingMove();
// Folds the pending move into the selected objects as one translation and redraws.
void ApplyPendingMove();
bool AnySelected();

// The mouse after PressOnObjects started a move (tool 13) or a rubber band (tool 14).
void DragMove(Point logical);
void ReleaseMove(Point logical);
void DragBand(Point logical);
void ReleaseBand(Point logical);

// The painter's hook: after an axis view of a family was drawn, mark its selected objects
// again (and a pending move's outline).
void HighlightSelection(Surface& surface, int family);
// Erases a selected object's marks, before it is let go or kept unmarked in merge mode.
void EraseSelectionMark(int objectId);
// Called before the scene area is painted as a whole: no family shows marks until its view
// has been drawn again.
void BeginSceneAreaPaint();

// Four-view quadrant points and full-size drawing-area points, for the current view.
Point ToFullArea(Point quadrant);
Point FromFullArea(Point full);

}  // namespace volmar
