// What every file fuzz target checks: a file the reader accepted must make a store that the
// writer saves as a file the reader accepts again, in a scene of its own and in a full one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/loaded_store.h"
#include "files/solid_file.h"
#include "files/stream.h"
#include "platform/memory.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "support/recording_services.h"

namespace volmar {

using FuzzReader = int (*)(ByteStream& file, IncludeMode mode);

inline void Require(bool ok) {
  if (!ok) std::abort();
}

inline int LoadAndMerge(FuzzReader read, const std::vector<std::uint8_t>& bytes, IncludeMode mode) {
  MemoryStream in(bytes);
  if (read(in, mode) != 1) return 0;
  Require(MergeLoadedStore(mode == IncludeMode::kBoth) == 0);
  return 1;
}

inline void FuzzOneFile(FuzzReader read, const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  ResetRecordedServices();  // what the last input asked is not kept
  ResetMemory();
  Require(CreateStore() == 0);
  if (LoadAndMerge(read, bytes, IncludeMode::kBoth)) {
    // Again beside what is there: every id and point index is relocated. (It may not fit
    // twice into one scene; that is refused, not a finding.)
    Require(CreateCube() == 0);
    LoadAndMerge(read, bytes, IncludeMode::kObjects);
    MemoryStream out;
    Require(WriteSolidFile(out) == 1);
    DestroyStore();
    Require(CreateStore() == 0);
    Require(LoadAndMerge(ReadSolidFile, out.Bytes(), IncludeMode::kBoth) == 1);
  }
  DestroyStore();
  ResetMemory();
}

}  // namespace volmar
