// Movable memory blocks addressed by handle, with nesting lock counts.
// A block that is not locked may move whenever it is reallocated or the heap is compacted.
#pragma once

#include <cstddef>
#include <cstdint>

namespace volmar {

using MemHandle = std::uint32_t;  // 0 is never a valid handle

// Allocates a movable block of the given size; 0 when refused (ceiling or failure countdown).
MemHandle AllocBlock(std::size_t bytes, bool zeroFill = false);
// Changes the size, keeping the contents up to the smaller size. A locked block cannot
// move, so growing a locked block fails. Returns false (block unchanged) when refused.
bool ReallocBlock(MemHandle h, std::size_t bytes);
void FreeBlock(MemHandle h);

// Lock counts nest; the address stays valid until the matching unlock.
std::uint8_t* LockBlock(MemHandle h);
void UnlockBlock(MemHandle h);
int BlockLockCount(MemHandle h);
std::size_t BlockSize(MemHandle h);

// Moves every unlocked block (in moving-memory builds), as the old global compaction did.
void CompactMemory();

// Total bytes of all live blocks.
std::size_t MemoryInUse();

// Test controls. A ceiling makes any allocation or growth fail once the total would exceed it
// (0 = no ceiling). A countdown makes the n-th allocation or growth from now fail (-1 = off).
void SetMemoryCeiling(std::size_t totalBytes);
void FailAllocationAfter(int n);
// Number of allocations and growths asked for so far (for walking a failure point).
long AllocationRequests();
// Frees every block and clears the test controls.
void ResetMemory();

// True when this build moves every unlocked block on reallocation and poisons old bytes.
bool MovingMemory();

}  // namespace volmar
