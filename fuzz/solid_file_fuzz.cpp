// libFuzzer target: the native solid file reader and the merge that follows it.
#include "fuzz_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volmar::FuzzOneFile(volmar::ReadSolidFile, data, size);
  return 0;
}
