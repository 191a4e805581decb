// libFuzzer target: the native solid file reader and the merge that follows it, with a
// mutator that keeps the files' structure consistent.
#include "fuzz_oracle.h"
#include "solid_mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volmar::FuzzOneFile(volmar::ReadSolidFile, data, size);
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  return volmar::MutateSolidFile(data, size, maxSize, seed);
}
