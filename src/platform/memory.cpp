// Movable memory blocks: a handle table over heap allocations, with lock counts, a test
// ceiling and a failure countdown. In moving-memory builds unlocked blocks always move.
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace volmar {
namespace {

// Hands out numbered handles instead of addresses, so storage can move while its owner keeps the
// same handle. Operations on an existing block look it up through Find, and requests for more
// bytes must pass Permit before they reach the heap. LockBlock gives out the address and pins the
// block, since ReallocBlock and CompactMemory leave locked storage where it is. The table, the
// byte total and the test controls live in one State(), which ResetMemory clears.
constexpr std::uint8_t kPoison = 0xDD;

struct Block {
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
  int locks = 0;
  bool live = false;
};

struct MemoryState {
  std::vector<Block> blocks;  // handle h is blocks[h - 1]
  std::vector<MemHandle> freeHandles;
  std::size_t inUse = 0;
  std::size_t ceiling = 0;
  int failCountdown = -1;
  long requests = 0;
};

MemoryState& State() {
  static MemoryState state;
  return state;
}

Block* Find(MemHandle h) {
  MemoryState& s = State();
  // Handle 0, a number beyond the table and a freed slot all end as null, so callers need a single
  // check.
  if (h == 0 || h > s.blocks.size()) return nullptr;
  Block& b = s.blocks[h - 1];
  return b.live ? &b : nullptr;
}

// One allocation request: false when the test controls refuse `extra` more bytes.
bool Permit(std::size_t extra) {
  MemoryState& s = State();
  ++s.requests;
  if (s.failCountdown >= 0) {
    // The countdown stays at 0 once it gets there: set to 2, it lets two requests through and
    // refuses the following ones until it is set again.
    if (s.failCountdown == 0) return false;
    --s.failCountdown;
  }
  return s.ceiling == 0 || s.inUse + extra <= s.ceiling;
}

std::uint8_t* RawAlloc(std::size_t bytes) {
  // malloc(0) may return null, which would look like a failed allocation, so an empty block takes
  // one byte.
  return static_cast<std::uint8_t*>(std::malloc(bytes == 0 ? 1 : bytes));
}

void RawFree(std::uint8_t* p, std::size_t size) {
  if (MovingMemory() && p) std::memset(p, kPoison, size == 0 ? 1 : size);
  std::free(p);
}

// Moves a block to fresh storage of newSize bytes; the old bytes are poisoned.
bool MoveBlock(Block& b, std::size_t newSize) {
  std::uint8_t* fresh = RawAlloc(newSize);
  if (!fresh) return false;
  std::memcpy(fresh, b.data, b.size < newSize ? b.size : newSize);
  RawFree(b.data, b.size);
  b.data = fresh;
  return true;
}

}  // namespace

bool MovingMemory() {
#if defined(VOLMAR_MOVING_MEMORY)
  return true;
#else
  return false;
#endif
}

MemHandle AllocBlock(std::size_t bytes, bool zeroFill) {
  if (!Permit(bytes)) return 0;
  std::uint8_t* p = RawAlloc(bytes);
  if (!p) return 0;
  if (zeroFill) std::memset(p, 0, bytes);
  MemoryState& s = State();
  MemHandle h;
  if (!s.freeHandles.empty()) {
    h = s.freeHandles.back();
    s.freeHandles.pop_back();
  } else {
    s.blocks.push_back({});
    h = static_cast<MemHandle>(s.blocks.size());
  }
  s.blocks[h - 1] = Block{p, bytes, 0, true};
  s.inUse += bytes;
  return h;
}

bool ReallocBlock(MemHandle h, std::size_t bytes) {
  Block* b = Find(h);
  if (!b) return false;
  MemoryState& s = State();
  if (bytes > b->size) {
    // Growth is charged by the difference: going from 100 to 150 bytes asks Permit for 50.
    // Shrinking makes no request.
    if (b->locks > 0 || !Permit(bytes - b->size)) return false;
  }
  // In ordinary builds a shrinking unlocked block keeps its storage and just records the smaller
  // size; a moving build copies it even when the size stays the same.
  if (b->locks == 0 && (MovingMemory() || bytes > b->size)) {
    if (MovingMemory()) {
      if (!MoveBlock(*b, bytes)) return false;
    } else {
      void* p = std::realloc(b->data, bytes == 0 ? 1 : bytes);
      if (!p) return false;
      b->data = static_cast<std::uint8_t*>(p);
    }
  } else if (MovingMemory() && bytes < b->size) {
    // Shrinking a locked block in place: the cut-off tail is no longer the caller's.
    std::memset(b->data + bytes, kPoison, b->size - bytes);
  }
  s.inUse = s.inUse - b->size + bytes;
  b->size = bytes;
  return true;
}

void FreeBlock(MemHandle h) {
  Block* b = Find(h);
  if (!b) return;
  MemoryState& s = State();
  s.inUse -= b->size;
  RawFree(b->data, b->size);
  *b = Block{};
  // The last handle freed is the first reused, so the next successful AllocBlock returns this same
  // number.
  s.freeHandles.push_back(h);
}

std::uint8_t* LockBlock(MemHandle h) {
  Block* b = Find(h);
  if (!b) return nullptr;
  ++b->locks;
  return b->data;
}

void UnlockBlock(MemHandle h) {
  Block* b = Find(h);
  if (b && b->locks > 0) --b->locks;
}

int BlockLockCount(MemHandle h) {
  Block* b = Find(h);
  return b ? b->locks : 0;
}

std::size_t BlockSize(MemHandle h) {
  Block* b = Find(h);
  return b ? b->size : 0;
}

void CompactMemory() {
  if (!MovingMemory()) return;
  for (Block& b : State().blocks) {
    // A failed move leaves the block at its old address with its contents intact, so the result
    // can be ignored.
    if (b.live && b.locks == 0) MoveBlock(b, b.size);
  }
}

std::size_t MemoryInUse() { return State().inUse; }

void SetMemoryCeiling(std::size_t totalBytes) { State().ceiling = totalBytes; }

void FailAllocationAfter(int n) { State().failCountdown = n; }

long AllocationRequests() { return State().requests; }

void ResetMemory() {
  MemoryState& s = State();
  for (Block& b : s.blocks) {
    if (b.live) RawFree(b.data, b.size);
  }
  s = MemoryState{};
}

}  // namespace volmar
