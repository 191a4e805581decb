// Object lists: the ids (record B) of a set of objects in a movable memory block, a word
// count followed by the ids, created with room for a given number and enlarged as needed.
#pragma once

#include "platform/memory.h"

namespace volmar {

struct ObjectIdList {
  MemHandle handle = 0;
  int room = 0;  // ids the block holds now; also the step it grows by
};

// 0, or kOutOfStoreMemory (100) when the block cannot be had or enlarged; the list is then
// as it was (a failed creation leaves no block).
int CreateObjectList(ObjectIdList& list, int room);
int AppendToObjectList(ObjectIdList& list, int objectId);
int ObjectListCount(const ObjectIdList& list);
int ObjectListId(const ObjectIdList& list, int index);
void FreeObjectList(ObjectIdList& list);
// Every selected object in footprint order (newest first); 0 or 100. On failure the list is
// freed.
int CollectSelected(ObjectIdList& list, int room);

}  // namespace volmar
