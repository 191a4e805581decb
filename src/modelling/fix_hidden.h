// Fix Hidden Surfaces (811): an object's polygons as a binary space partitioning tree built
// once in model space, so that drawing paints them back to front from any eye position;
// unfixing turns the tree back into the four sorted orderings.
#pragma once

#include <cstdint>

#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Result of fixing and unfixing: 0, or kOutOfStoreMemory.
//
// Builds the tree of an object (its record B) in its polygon list, which becomes a
// FixedPolygonList: polygons that cross a splitter's plane are replaced by their pieces,
// degenerate ones are dropped, every polygon left gets gloss 0. A fixed object is left alone
// ("Already Fixed"). The view points are given up while it runs and are made again before
// it returns; a failure gives back whatever memory the store grew by meanwhile, so that they
// find room (only if the platform refused even that would viewPointsReleased stay set). On
// failure the object keeps its polygons, orderings and kind bytes exactly (its points may
// have been gathered to the end of the point tables).
int FixObject(int objectId);
// Back to a PolygonList with four sorted orderings of the tree's polygons; 0 for an object
// that is not fixed. On failure the object stays fixed.
int UnfixObject(int objectId);

// "Fixed" or "Not Fixed" for each selected object; the last one stays in the status line.
void ShowFixedState();
// Fixes (true) or unfixes every selected object, welds the points of the selection after a
// successful fix and redraws: 0, or kOutOfStoreMemory (no redraw) when any object failed,
// after every one was tried.
int FixSelected(bool fix);

// The painter of a FixedPolygonList whose points have been shaded and projected: walks the
// tree from the eye and paints the polygons that face it back to front. Returns the picking
// region when extents are being collected (else 0). The painter reaches it through ProgramServices::paintFixedObject.
RegionHandle PaintFixedObject(Surface& surface, int listId);

// Word offsets of the three arrays of a FixedPolygonList of n nodes.
constexpr std::uint32_t kFixedSplitterWord = 6;
inline std::uint32_t FixedBehindWord(std::uint32_t n) { return 6 + n; }
inline std::uint32_t FixedInFrontWord(std::uint32_t n) { return 6 + 2 * n; }

}  // namespace volmar
