// File streams on disk: sizes beyond 32 bits.
#include "files/stream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "file_fixture.h"

namespace volmar {
namespace {

TEST(FileStreamTest, SizeOfASparseFileBeyondFourGiBIsWhole) {
  TempDir dir;
  const std::string path = dir / "BIG.SOL";
  const std::uint64_t size = (std::uint64_t{5} << 30) + 3;
  int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
  close(fd);
  FileStream f;
  ASSERT_TRUE(f.OpenForReading(path));
  EXPECT_EQ(f.Size(), size);
  EXPECT_EQ(f.Tell(), 0u);  // asking for the size does not move the stream
}

}  // namespace
}  // namespace volmar
