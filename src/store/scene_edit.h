// Editing the scene structure: list editing, moving and purging an object's points,
// reversing polygons, deleting objects, Edit > Remove / Replace and the scene statistics.
#pragma once

#include <cstdint>

#include "store/heap.h"

namespace volmar {

// What an object's footprint says about it, as far as removing is concerned.
enum class Selection { kNoFootprint, kNotSelected, kSelected };

// What removing and replacing objects need from footprints, drawing and the shell, filled in
// by the shell. Every hook may stay empty: then nothing is selected, nothing has a footprint,
// merge mode is off and the rest does nothing.
struct SceneHooks {
  Selection (*selectionOf)(int objectId) = nullptr;
  void (*clearSelection)() = nullptr;
  void (*rebuildFootprints)() = nullptr;               // one footprint per object of kind 2
  void (*addSelectedFootprint)(int objectId) = nullptr;
  bool (*mergeMode)() = nullptr;
  void (*setReplaceEnabled)(bool enabled) = nullptr;   // the Replace menu item
  void (*updateCentres)(int objectId) = nullptr;        // the list's and both records' centres
};
SceneHooks& SceneShell();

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
void RemoveSelected();  // Edit > Remove, and the hiding that starts merge mode
void ReplaceRemoved();  // Edit > Replace, and the return from merge mode

// Counts for the about box.
struct SceneStats {
  int objects = 0, clones = 0, points = 0, polygons = 0;
};
SceneStats SceneStatistics();

}  // namespace volmar
