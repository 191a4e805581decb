// Editing the scene structure: list editing, moving and purging an object's points,
// reversing polygons, deleting objects, taking objects out of the scene and putting them
// back (the store's part of Edit > Remove / Replace) and the scene statistics.
#pragma once

#include <cstdint>
#include <vector>

#include "store/heap.h"

namespace volmar {

// List editing. The scene-list operations act on all four orderings of item 1; the others,
// unless said otherwise, on ordering 0 only, and are meant for lists that hold one ordering
// (merging collapses its two lists first). The growing ones return 0 or kOutOfStoreMemory
// and leave the store unchanged on failure; shrinking cannot fail.
void RemoveFromScene(int objectId);
void CollapseOrders(int listId);
int ExpandOrders(int listId);
void DropPolygonsOfKind(int listId, int kind);
void DropIdsFrom(int listId, int firstId);
int AppendIdRange(int listId, int first, int last);
int AppendIds(int listId, const std::vector<std::int16_t>& ids);
int AppendListTo(int sourceListId, int targetListId);
// kind 0..15 replaces the kind nibble; any other value is stored as the whole byte (-1 = deleted).
void SetPolygonKinds(int listId, int kind);
void SetObjectShade(int listId, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t gloss);
void CopyShadeToKinds(int listId, int sourceListId);

// Points and polygons.
void GatherObjectPoints(int listId);
void PurgeUnusedPoints(int listId, int firstPoint);
void OffsetPolygonIndices(int polygonId, int delta);
void ReversePolygon(int polygonId);
void ReverseAllPolygons(int listId);

// Removal. DeleteObjectItems only marks; the caller compacts.
void DeleteObjectItems(int objectId);
// After a merge: deletes an object left without polygons (and compacts, true), else
// refreshes its centres (false).
bool DeleteIfEmpty(int objectId);

// What TakeOutSelected did to the scene.
struct TakeOutResult {
  bool changed = false;          // objects were taken out or deleted: the footprints are stale
  bool removedSelected = false;  // a selected object was taken out (never in merge mode)
  bool deleted = false;          // the previous take-out's objects are gone, the store compacted
};
// The store's part of Edit > Remove. The objects the previous take-out left are deleted for
// good (the store compacted, so the objects after them are renumbered); then the selected
// objects (their footprints say which) are taken out: they stay in the scene list with the
// kind kRemovedObject. In merge mode the selection stays and every other object with a
// footprint is taken out instead.
TakeOutResult TakeOutSelected(bool mergeMode);
// The store's part of Edit > Replace: every object taken out is back in the scene; returns
// them in scene order.
std::vector<int> PutBackRemoved();

// Counts for the about box.
struct SceneStats {
  int objects = 0, clones = 0, points = 0, polygons = 0;
};
SceneStats SceneStatistics();

}  // namespace volmar
