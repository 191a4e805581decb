// Word lists of the merge in movable blocks: word 0 the count in use, word 1 the capacity.
#include "modelling/merge_words.h"

#include "kernel/bytes.h"
#include "store/heap.h"

namespace volmar {
namespace {

// Keeps a growable array of 16-bit words in a memory block that is locked only for the length of
// one read or write. HeaderWord, SetHeaderWord and WordAt each take and release the lock
// themselves, so no pointer into the block is held across a ReallocBlock. The pushes need a list
// from CreateWordList; they write the data first and raise the count last.
constexpr int kFirstCapacity = 18;
constexpr int kGrowStep = 20;

std::size_t BytesFor(int words) { return 4 + 2 * static_cast<std::size_t>(words); }

// w counts from the start of the block, so list word i is at w = 2 + i.
int HeaderWord(const WordList& list, int w) {
  std::uint8_t* p = LockBlock(list.handle);
  int v = p ? GetLEU16(p + 2 * w) : 0;
  UnlockBlock(list.handle);
  return v;
}

void SetHeaderWord(const WordList& list, int w, int value) {
  std::uint8_t* p = LockBlock(list.handle);
  if (p) PutLE16(p + 2 * w, value);
  UnlockBlock(list.handle);
}

}  // namespace

int CreateWordList(WordList& list) {
  list.handle = AllocBlock(BytesFor(kFirstCapacity), true);
  if (list.handle == 0) return kOutOfStoreMemory;
  SetHeaderWord(list, 1, kFirstCapacity);
  return 0;
}

int PushWord(WordList& list, int word) {
  if (list.handle == 0) return kOutOfStoreMemory;
  int n = HeaderWord(list, 0), capacity = HeaderWord(list, 1);
  if (n >= capacity) {
    // The capacity word changes only after the block has grown, so a failure leaves the header
    // true.
    if (!ReallocBlock(list.handle, BytesFor(capacity + kGrowStep))) return kOutOfStoreMemory;
    SetHeaderWord(list, 1, capacity + kGrowStep);
  }
  SetHeaderWord(list, 2 + n, word);
  SetHeaderWord(list, 0, n + 1);
  return 0;
}

int PushPair(WordList& list, int first, int second) {
  // Both words or neither: grow for the pair before writing its first word.
  if (list.handle == 0) return kOutOfStoreMemory;
  int n = HeaderWord(list, 0), capacity = HeaderWord(list, 1);
  // With 17 words in use and a capacity of 18, 19 > 18 grows the block to 38 words.
  if (n + 2 > capacity) {
    if (!ReallocBlock(list.handle, BytesFor(capacity + kGrowStep))) return kOutOfStoreMemory;
    SetHeaderWord(list, 1, capacity + kGrowStep);
  }
  SetHeaderWord(list, 2 + n, first);
  SetHeaderWord(list, 3 + n, second);
  SetHeaderWord(list, 0, n + 2);
  return 0;
}

void FreeWordList(WordList& list) {
  if (list.handle) FreeBlock(list.handle);
  // The zero handle makes a second free do nothing and a later push fail.
  list = WordList{};
}

int WordCount(const WordList& list) { return list.handle ? HeaderWord(list, 0) : 0; }

// Reads signed, unlike HeaderWord: a word stored as 65535 comes back as -1.
std::int16_t WordAt(const WordList& list, int i) {
  std::uint8_t* p = LockBlock(list.handle);
  std::int16_t v = p ? GetLE16(p + 4 + 2 * i) : 0;
  UnlockBlock(list.handle);
  return v;
}

void SetWordAt(const WordList& list, int i, int word) { SetHeaderWord(list, 2 + i, word); }

void SwapPairs(const WordList& list, int i, int j) {
  if (i == j) return;
  for (int w = 0; w < 2; ++w) {
    std::int16_t a = WordAt(list, 2 * i + w), b = WordAt(list, 2 * j + w);
    SetWordAt(list, 2 * i + w, b);
    SetWordAt(list, 2 * j + w, a);
  }
}

}  // namespace volmar
