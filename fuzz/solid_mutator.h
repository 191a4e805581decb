// Structure-aware mutation of native scene files for libFuzzer: a file is taken apart into
// its header and lights, points, items and view settings; kinds, counts, ids, sizes, items,
// points and lights are changed; and it is put together again with every offset, end offset
// and size consistent, so that the reader's deeper checks are reached.
#pragma once

#include <cstddef>
#include <cstdint>

namespace volmar {

// Mutates the file in data[0, size) in place; returns the new size (at most maxSize).
// Bytes that are no native file are left to libFuzzer's own byte mutations.
std::size_t MutateSolidFile(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

}  // namespace volmar
