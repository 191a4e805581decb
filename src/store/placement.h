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
int HomeObject(int objectId);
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
void SortPolygonOrders(int listId);
// Sorts `count` item ids stored as little-endian words at `ids` by their entries' keys,
// largest first, with the quicksort whose tie order drawing relies on.
void SortIdsByKey(std::uint8_t* ids, std::int32_t count);

}  // namespace volmar
