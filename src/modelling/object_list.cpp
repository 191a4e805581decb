// Object lists in a movable block; the count word and the ids are little-endian.
#include "modelling/object_list.h"

#include "kernel/bytes.h"
#include "store/footprint.h"
#include "store/heap.h"

namespace volmar {
namespace {

// Keeps object ids in a memory block, the count in word 0 and id i in word 1 + i, while the
// capacity stays outside it in the list's room. Word and SetWord lock the block for a single
// access, so neither holds a pointer when AppendToObjectList enlarges it. CollectSelected fills a
// new list by walking the footprint chain from its head.
std::size_t BytesFor(int ids) { return 2 + 2 * static_cast<std::size_t>(ids); }

int Word(const ObjectIdList& list, int w) {
  std::uint8_t* p = LockBlock(list.handle);
  int v = p ? GetLEU16(p + 2 * w) : 0;
  UnlockBlock(list.handle);
  return v;
}

void SetWord(const ObjectIdList& list, int w, int value) {
  std::uint8_t* p = LockBlock(list.handle);
  if (p) PutLE16(p + 2 * w, value);
  UnlockBlock(list.handle);
}

}  // namespace

int CreateObjectList(ObjectIdList& list, int room) {
  list.handle = AllocBlock(BytesFor(room), true);
  list.room = list.handle ? room : 0;
  return list.handle ? 0 : kOutOfStoreMemory;
}

int AppendToObjectList(ObjectIdList& list, int objectId) {
  if (list.handle == 0) return kOutOfStoreMemory;
  int n = ObjectListCount(list);
  if (n >= list.room) {
    // Grow by the first size again: lists rarely get that long.
    int step = list.room > 0 ? list.room : 1000;
    // The step equals the present room, so the list doubles: 50, 100, 200. A list with room 0 goes
    // to 1000.
    if (!ReallocBlock(list.handle, BytesFor(list.room + step))) return kOutOfStoreMemory;
    list.room += step;
  }
  SetWord(list, 1 + n, objectId);
  // Raised last, so the count covers only ids already written.
  SetWord(list, 0, n + 1);
  return 0;
}

int ObjectListCount(const ObjectIdList& list) { return list.handle ? Word(list, 0) : 0; }

// Ids are read unsigned, so one above 32767 stays positive.
int ObjectListId(const ObjectIdList& list, int index) { return Word(list, 1 + index); }

void FreeObjectList(ObjectIdList& list) {
  if (list.handle) FreeBlock(list.handle);
  list = ObjectIdList{};
}

int CollectSelected(ObjectIdList& list, int room) {
  if (CreateObjectList(list, room) != 0) return kOutOfStoreMemory;
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    if (AppendToObjectList(list, FootprintObject(f)) != 0) {
      FreeObjectList(list);
      return kOutOfStoreMemory;
    }
  }
  return 0;
}

}  // namespace volmar
