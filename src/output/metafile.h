// The metafile picture: the current view recorded into a memory metafile of a 5000-unit
// square, and the placeable metafile file (.WMF) that carries it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "files/stream.h"
#include "platform/surface.h"

namespace volmar {

constexpr std::int32_t kMetafileUnits = 5000;  // 5 inches at 1000 units per inch
constexpr std::uint32_t kPlaceableHeaderBytes = 22;
constexpr std::uint32_t kMetafileSizeLimit = 40000;  // the estimate above which we refuse
constexpr std::uint32_t kMetafileFileLimit = 160000;

// What the recording needs to know about the scene area and the screen.
struct MetafileRequest {
  std::int32_t clientWidth = 0, clientHeight = 0;  // the scene area, pixels
  DeviceCaps screen;
  bool landscape = false;  // the output settings' orientation turns the camera pan
};

// 6 bytes per model point plus the item data: what a metafile of the scene may come to.
std::uint32_t MetafileSizeEstimate();

// The current view recorded as a metafile (header, records, end record), or nothing after
// "MetaFile too large to save". The caller sets Frame().metafileRecording around it (the
// file writer and the clipboard copy do), so the painter puts back null pens and brushes.
std::optional<std::vector<std::uint8_t>> RecordMetafile(const MetafileRequest& request);

// The 22-byte placeable header for a picture of the 5000-unit square, with its checksum.
void EncodePlaceableHeader(std::uint8_t out[kPlaceableHeaderBytes]);

// The "Save PICT..." metafile writer: placeable header and metafile. 1 written; 0 after its
// message ("MetaFile too large to save", or "Could not write file"). Settings are put back.
int WriteMetafile(ByteStream& file, const MetafileRequest& request);

}  // namespace volmar
