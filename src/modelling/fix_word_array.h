// Growable arrays of 16-bit words in movable global blocks: the work arrays of hidden-surface
// fixing and the node stack of the partition-tree painter.
#pragma once

#include <cstdint>

#include "kernel/bytes.h"
#include "platform/memory.h"

namespace volmar {

// Kept locked from creation to freeing; only growth lets go of the block for a moment.
struct WordArray {
  std::uint32_t count = 0;     // words in use
  std::uint32_t capacity = 0;  // words the block holds
  MemHandle handle = 0;
  std::uint8_t* base = nullptr;
};

// 0, or kOutOfStoreMemory when the block cannot be had (the array is then left empty).
int CreateWordArray(WordArray& a, std::uint32_t capacity);
void FreeWordArray(WordArray& a);
// Appends one word; a full array grows by 50 words, with the scene store unlocked while its
// block is reallocated. 0, or kOutOfStoreMemory with the array unchanged.
int AppendWord(WordArray& a, std::int32_t word);

inline int WordAt(const WordArray& a, std::uint32_t i) { return GetLEU16(a.base + 2 * i); }
inline std::int16_t SignedWordAt(const WordArray& a, std::uint32_t i) { return GetLE16(a.base + 2 * i); }
inline void SetWordAt(WordArray& a, std::uint32_t i, std::int32_t word) { PutLE16(a.base + 2 * i, word); }

}  // namespace volmar
