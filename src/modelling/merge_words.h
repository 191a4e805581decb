// Word lists of the merge: small growable arrays of 16-bit words in their own memory block
// (a count, a capacity, then the words), used for crossing points, edges and ray hits.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/memory.h"

namespace volmar {

struct WordList {
  MemHandle handle = 0;
};

// Each returns 0, or 100 when the block cannot be had or grown (the list is then as it was).
int CreateWordList(WordList& list);
int PushWord(WordList& list, int word);
int PushPair(WordList& list, int first, int second);
void FreeWordList(WordList& list);

int WordCount(const WordList& list);
std::int16_t WordAt(const WordList& list, int i);
void SetWordAt(const WordList& list, int i, int word);
inline int PairCount(const WordList& list) { return WordCount(list) / 2; }
inline std::int16_t PairFirst(const WordList& list, int i) { return WordAt(list, 2 * i); }
inline std::int16_t PairSecond(const WordList& list, int i) { return WordAt(list, 2 * i + 1); }
void SwapPairs(const WordList& list, int i, int j);

// Sorts the pairs lo..hi by key(i) of pair i, ascending: quicksort with the middle element
// as pivot. Ties may end in any order.
template <typename Key>
void SortPairs(const WordList& list, int lo, int hi, Key&& key) {
  while (lo < hi) {
    std::int32_t pivot = key((lo + hi) / 2);
    int i = lo, j = hi;
    while (i <= j) {
      while (key(i) < pivot) ++i;
      while (key(j) > pivot) --j;
      if (i <= j) SwapPairs(list, i++, j--);
    }
    // Recurse into the smaller side, loop on the larger: the depth stays small.
    if (j - lo < hi - i) {
      SortPairs(list, lo, j, key);
      lo = i;
    } else {
      SortPairs(list, i, hi, key);
      hi = j;
    }
  }
}

// Frees a word list when it goes out of scope, on every return path.
class WordListGuard {
 public:
  explicit WordListGuard(WordList& list) : list_(list) {}
  ~WordListGuard() { FreeWordList(list_); }
  WordListGuard(const WordListGuard&) = delete;
  WordListGuard& operator=(const WordListGuard&) = delete;

 private:
  WordList& list_;
};

}  // namespace volmar
