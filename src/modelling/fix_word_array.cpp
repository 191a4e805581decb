// Growable word arrays in movable global blocks.
#include "modelling/fix_word_array.h"

#include "store/heap.h"

namespace volmar {
namespace {

constexpr std::uint32_t kGrowthWords = 50;

std::uint32_t BlockBytes(std::uint32_t words) { return 2 * (words ? words : 1); }

}  // namespace

int CreateWordArray(WordArray& a, std::uint32_t capacity) {
  a = WordArray{};
  MemHandle h = AllocBlock(BlockBytes(capacity));
  if (!h) return kOutOfStoreMemory;
  a.handle = h;
  a.capacity = capacity;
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
  if (!a.handle) return kOutOfStoreMemory;
  if (a.count == a.capacity) {
    // The other work arrays stay locked, so only this block may move; the store is let go
    // as well so that the platform can shuffle it out of the way.
    UnlockBlock(a.handle);
    UnlockStore();
    bool grown = ReallocBlock(a.handle, BlockBytes(a.capacity + kGrowthWords));
    LockStore();
    a.base = LockBlock(a.handle);
    if (!grown) return kOutOfStoreMemory;
    a.capacity += kGrowthWords;
  }
  SetWordAt(a, a.count++, word);
  return 0;
}

}  // namespace volmar
