// libFuzzer target: the Macintosh solid file import and the merge that follows it.
#include "files/mac_file.h"
#include "fuzz_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volmar::FuzzOneFile(volmar::ReadMacSolidFile, data, size);
  return 0;
}
