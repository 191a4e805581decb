// Movable blocks: locking, moving, contents kept on growth, and the test failure controls.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace volmar {
namespace {

// Blocks and failure controls are global, so every test starts from a reset state; a total of zero
// bytes in use then speaks for that test's blocks alone.
class Memory : public ::testing::Test {
 protected:
  void SetUp() override { ResetMemory(); }
  void TearDown() override { ResetMemory(); }
};

TEST_F(Memory, LocksNestAndContentsSurviveGrowth) {
  MemHandle h = AllocBlock(16, true);
  ASSERT_NE(h, 0u);
  std::uint8_t* p = LockBlock(h);
  // A second lock gives the same address but needs its own unlock: the count is now 2.
  EXPECT_EQ(LockBlock(h), p);
  EXPECT_EQ(BlockLockCount(h), 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
  std::memcpy(p, "0123456789abcdef", 16);
  EXPECT_FALSE(ReallocBlock(h, 32)) << "a locked block cannot grow";
  UnlockBlock(h);
  UnlockBlock(h);
  EXPECT_EQ(BlockLockCount(h), 0);
  ASSERT_TRUE(ReallocBlock(h, 4000));
  EXPECT_EQ(BlockSize(h), 4000u);
  // The block may have moved, so it is locked again for a new address instead of using `p`.
  EXPECT_EQ(std::memcmp(LockBlock(h), "0123456789abcdef", 16), 0);
  UnlockBlock(h);
  FreeBlock(h);
  EXPECT_EQ(MemoryInUse(), 0u);
}

TEST_F(Memory, UnlockedBlocksMoveInMovingBuilds) {
  if (!MovingMemory()) GTEST_SKIP() << "release build keeps blocks in place";
  MemHandle h = AllocBlock(8);
  std::uint8_t* before = LockBlock(h);
  std::memcpy(before, "abcdefgh", 8);
  UnlockBlock(h);
  // Even an unchanged size moves the block, which exposes pointers kept after an unlock.
  ASSERT_TRUE(ReallocBlock(h, 8));
  std::uint8_t* after = LockBlock(h);
  EXPECT_NE(after, before);
  EXPECT_EQ(std::memcmp(after, "abcdefgh", 8), 0);
  UnlockBlock(h);
  std::uint8_t* beforeCompact = LockBlock(h);
  UnlockBlock(h);
  CompactMemory();
  EXPECT_NE(LockBlock(h), beforeCompact);
  UnlockBlock(h);
}

TEST_F(Memory, CeilingAndCountdownRefuse) {
  SetMemoryCeiling(100);
  MemHandle a = AllocBlock(60);
  ASSERT_NE(a, 0u);
  // 60 + 41 = 101 exceeds the ceiling of 100. The refused growth below leaves the block at 60
  // bytes, and exactly 100 is allowed.
  EXPECT_EQ(AllocBlock(41), 0u);
  EXPECT_FALSE(ReallocBlock(a, 101));
  EXPECT_EQ(BlockSize(a), 60u);
  EXPECT_TRUE(ReallocBlock(a, 100));
  SetMemoryCeiling(0);
  // One allocation succeeds and the next is refused; -1 switches the countdown off.
  FailAllocationAfter(1);
  EXPECT_NE(AllocBlock(1), 0u);
  EXPECT_EQ(AllocBlock(1), 0u);
  FailAllocationAfter(-1);
  EXPECT_NE(AllocBlock(1), 0u);
}

TEST_F(Memory, BadHandlesAreHarmless) {
  EXPECT_EQ(LockBlock(0), nullptr);
  EXPECT_EQ(LockBlock(999), nullptr);
  EXPECT_FALSE(ReallocBlock(999, 10));
  FreeBlock(999);
  MemHandle h = AllocBlock(4);
  FreeBlock(h);
  EXPECT_EQ(LockBlock(h), nullptr) << "a freed handle is dead";
}

}  // namespace
}  // namespace volmar
