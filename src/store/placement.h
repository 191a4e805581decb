// Object placement: committing and baking transforms, Ctrl-Home and unsharing clones,
// bounds and centres, and the four depth-sorted polygon orderings of a polygon list.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/fixed.h"
#include "store/heap.h"

namespace volmar {

// A polygon's box (PolygonBounds), once it is known.
struct PolygonBox {
  Vec3 lo, hi;
  bool known = false;
};

// The sorting direction of ordering k: (1, -1 if bit 1 of k, -1 if bit 0 of k).
Vec3 OrderingDirection(int k);

void CommitPendingTransforms();
void BakeTransform(int objectId);
// Ctrl-Home: a clone gets its own geometry, the placement is baked into the points and the
// orderings sorted again. Without `allOrderings` only ordering 0 is: a merge walks only that
// one, and sorts the others when it gives up (SortPolygonOrders(list, 1, 3)). With `boxes`,
// the boxes of the homed polygons are kept there, by polygon id.
int HomeObject(int objectId, bool allOrderings = true, std::vector<PolygonBox>* boxes = nullptr);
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
// With `boxes` (by polygon id), a polygon's box known there is taken as it is, and one found is
// kept there: for a caller that knows which polygons kept their corners.
void SortPolygonOrders(int listId, int first = 0, int last = 3, std::vector<PolygonBox>* boxes = nullptr);
// Sorts `count` item ids stored as little-endian words at `ids` by their entries' keys,
// largest first, with the quicksort whose tie order drawing relies on.
void SortIdsByKey(std::uint8_t* ids, std::int32_t count);

}  // namespace volmar
