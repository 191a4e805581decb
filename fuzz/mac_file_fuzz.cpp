// libFuzzer target: the Macintosh solid file import and the merge that follows it.
#include "files/mac_file.h"
#include "fuzz_oracle.h"

namespace {

int ReadMac(volmar::ByteStream& file, volmar::IncludeMode mode) { return volmar::ReadMacSolidFile(file, mode); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volmar::FuzzOneFile(ReadMac, data, size);
  return 0;
}
