// The one growable array of 16-bit words of the modelling operations, in a movable block:
// the work arrays of hidden-surface fixing, the partition-tree painter's stack, and the
// crossing, edge and ray lists of merging and of the polygon cutter.
#pragma once

#include <cstdint>

#include "kernel/bytes.h"
#include "platform/memory.h"

namespace volmar {

// Kept locked from creation to freeing; only growth lets go of the block for a moment.
struct WordArray {
  std::uint32_t count = 0;     // words in use
  std::uint32_t capacity = 0;  // words the block holds
  std::uint32_t growth = 50;   // words added whenever it is full
  MemHandle handle = 0;
  std::uint8_t* base = nullptr;
};

// 0, or kOutOfStoreMemory when the block cannot be had (the array is then left empty).
int CreateWordArray(WordArray& a, std::uint32_t capacity, std::uint32_t growth = 50);
void FreeWordArray(WordArray& a);
// Appends one word; a full array grows by its growth step, with the scene store unlocked
// while its block is reallocated. 0, or kOutOfStoreMemory with the array unchanged.
int AppendWord(WordArray& a, std::int32_t word);
// Both words or neither.
int AppendPair(WordArray& a, std::int32_t first, std::int32_t second);

inline int WordAt(const WordArray& a, std::uint32_t i) { return GetLEU16(a.base + 2 * i); }
inline std::int16_t SignedWordAt(const WordArray& a, std::uint32_t i) { return GetLE16(a.base + 2 * i); }
inline void SetWordAt(WordArray& a, std::uint32_t i, std::int32_t word) { PutLE16(a.base + 2 * i, word); }
inline std::uint32_t PairCount(const WordArray& a) { return a.count / 2; }

// Frees an array when it goes out of scope, on every return path.
class WordArrayGuard {
 public:
  explicit WordArrayGuard(WordArray& a) : a_(a) {}
  ~WordArrayGuard() { FreeWordArray(a_); }
  WordArrayGuard(const WordArrayGuard&) = delete;
  WordArrayGuard& operator=(const WordArrayGuard&) = delete;

 private:
  WordArray& a_;
};

}  // namespace volmar
