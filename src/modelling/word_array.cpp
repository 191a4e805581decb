// Growable word arrays in movable blocks.
#include "modelling/word_array.h"

#include "store/heap.h"

namespace volmar {
namespace {

std::uint32_t BlockBytes(std::uint32_t words) { return 2 * (words ? words : 1); }

int Grow(WordArray& a, std::uint32_t needed) {
  if (a.count + needed <= a.capacity) return 0;
  std::uint32_t capacity = a.capacity;
  while (capacity < a.count + needed) capacity += a.growth ? a.growth : 1;
  // The other work arrays stay locked, so only this block may move; the store is let go
  // as well so that the platform can shuffle it out of the way.
  UnlockBlock(a.handle);
  UnlockStore();
  bool grown = ReallocBlock(a.handle, BlockBytes(capacity));
  LockStore();
  a.base = LockBlock(a.handle);
  if (!grown) return kOutOfStoreMemory;
  a.capacity = capacity;
  return 0;
}

}  // namespace

int CreateWordArray(WordArray& a, std::uint32_t capacity, std::uint32_t growth) {
  a = WordArray{};
  MemHandle h = AllocBlock(BlockBytes(capacity));
  if (!h) return kOutOfStoreMemory;
  a.handle = h;
  a.capacity = capacity;
  a.growth = growth;
  a.base = LockBlock(h);
  return 0;
}

void FreeWordArray(WordArray& a) {
  if (a.handle) {
    UnlockBlock(a.handle);
    FreeBlock(a.handle);
  }
  a = WordArray{};
}

int AppendWord(WordArray& a, std::int32_t word) {
  if (!a.handle || Grow(a, 1) != 0) return kOutOfStoreMemory;
  SetWordAt(a, a.count++, word);
  return 0;
}

int AppendPair(WordArray& a, std::int32_t first, std::int32_t second) {
  if (!a.handle || Grow(a, 2) != 0) return kOutOfStoreMemory;
  SetWordAt(a, a.count++, first);
  SetWordAt(a, a.count++, second);
  return 0;
}

}  // namespace volmar
