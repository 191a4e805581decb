// The Macintosh solid file (big-endian, optionally inside a MacBinary wrapper), converted
// into the native store layout on import.
#pragma once

#include <cstdint>

#include "files/scene_settings.h"
#include "files/stream.h"

namespace volmar {

constexpr std::uint32_t kMacBinaryBytes = 128;

// Reads, converts and checks the whole file, then appends it like a native file (the caller
// merges). 1 done, 0 failed or cancelled at the unknown-type question, the store as it was.
// With an answer record the question is asked only while the record says it was not, and
// the answer is kept there: a file that is checked and then loaded is asked about once.
int ReadMacSolidFile(ByteStream& file, IncludeMode mode, UnknownTypeAnswer* answer = nullptr);

// The grey level (0..255) of an 8 x 8 pattern: white when empty, black when full.
std::uint8_t PatternGrey(const std::uint8_t pattern[8]);

}  // namespace volmar
