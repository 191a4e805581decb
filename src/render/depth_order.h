// Depth order of a frame: the octant of an object's transform, which stored polygon ordering
// it paints in, and the far-to-near sort of the scene's objects.
#pragma once

#include <cstdint>

#include "kernel/transform.h"

namespace volmar {

int OctantOf(const Transform& t);

// Where the painter starts in a polygon list and which way it steps.
struct OrderingCursor {
  std::uint32_t firstWord = 0;  // word offset of the first id to paint in the list item
  bool forward = true;
};
OrderingCursor OrderingCursorFor(int listId, int octant);

void SortSceneByDepth(const Transform& view);

}  // namespace volmar
