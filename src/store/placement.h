// Object placement: committing and baking transforms, Ctrl-Home and unsharing clones,
// bounds and centres, and the four depth-sorted polygon orderings of a polygon list.
#pragma once

#include <cstdint>

#include "kernel/fixed.h"
#include "store/heap.h"

namespace volmar {

// The sorting direction of ordering k: (1, -1 if bit 1 of k, -1 if bit 0 of k).
Vec3 OrderingDirection(int k);

void CommitPendingTransforms();
void BakeTransform(int objectId);
// Ctrl-Home: a clone gets its own geometry, the placement is baked into the points and the
// orderings sorted again. Without `allOrderings` only ordering 0 is: a merge walks only that
// one, and sorts the others when it gives up (SortPolygonOrders(list, 1, 3)).
int HomeObject(int objectId, bool allOrderings = true);
int IsClone(int objectId);
int UnshareClone(int objectId);
int DuplicateItem(int id);

void PolygonBounds(int polygonId, Vec3& min, Vec3& max);
Vec3 PolygonCentre(int polygonId);
void ObjectBounds(int listId, Vec3& min, Vec3& max);
Vec3 ObjectCentre(int listId);
void UpdateCentres(int objectId);
void RefreshRecordCentres(int objectId);

void ComputeDepthKeys(int listId, int k);
// Sorts orderings first..last by their directions' keys; the keys of the last stay in the items.
void SortPolygonOrders(int listId, int first = 0, int last = 3);
// Sorts `count` item ids stored as little-endian words at `ids` by their entries' keys,
// largest first, with the quicksort whose tie order drawing relies on.
void SortIdsByKey(std::uint8_t* ids, std::int32_t count);

}  // namespace volmar
