// Object footprints: one small movable block per object, newest first, holding its
// selection, its matter flag and, per axis-view family, the region, draw index and extent
// it had when last drawn. Picking and every command on the selection walk this list.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "platform/region.h"

namespace volmar {

using FootprintHandle = std::uint16_t;  // a memory handle that fits the 16-bit links; 0 = none

struct FootprintList {
  FootprintHandle head = 0;
  int count = 0;
  bool selectNewestPending = false;
};
FootprintList& FootprintState();

FootprintHandle CreateFootprint(int objectId);
FootprintHandle DestroyFootprint(FootprintHandle h);
void DestroyAllFootprints();
void RebuildFootprints();
FootprintHandle FindFootprint(int objectId);
FootprintHandle FindByDrawIndex(int index, int view);

FootprintHandle NewerFootprint(FootprintHandle h);
FootprintHandle OlderFootprint(FootprintHandle h);
int FootprintObject(FootprintHandle h);
int IsSelected(FootprintHandle h);
int GetMatter(FootprintHandle h);
void SetSelected(FootprintHandle h, int selected);
void SetMatter(FootprintHandle h, int matter);
RegionHandle GetRegion(FootprintHandle h, int view);
int GetDrawIndex(FootprintHandle h, int view);
Rect GetExtent(FootprintHandle h, int view);

int StoreFootprintView(int objectId, int drawIndex, RegionHandle region, const Rect& extent, int family);
Rect SelectedExtent(int view);
Rect UnionRect(const Rect& a, const Rect& b);
void SelectNewestLater();
void SelectNewestNow();
// Clears every footprint's selection flag (the default when no shell hook is installed).
void ClearSelectionFlags();

}  // namespace volmar
