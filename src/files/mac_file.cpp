// Importing Macintosh solid files: big-endian header, points, item table and data, lights
// and view settings, converted to the native layout and checked before anything is appended.
#include "files/mac_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "files/file_messages.h"
#include "files/loaded_store.h"
#include "kernel/bytes.h"
#include "kernel/fixed.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {

namespace {

// Turns a big-endian solid file into a LoadedStore and, depending on the mode, appends it and
// applies its lights and view. ReadMacSolidFile drives everything: it finds the header, reads the
// blocks, swaps the points, lets ConvertItems build the directory, and has ValidLoadedStore judge
// the result. The scene is touched only after that check, the append coming before the settings,
// so a failed append leaves lights and view alone.
constexpr std::uint32_t kMacHeaderBytes = 60;  // seven fields and four light records
constexpr std::uint32_t kMacSettingsBytes = 28;
constexpr std::uint32_t kMacRecordBytes = 8;
constexpr std::int16_t kFrameMagnitudes[4] = {0, 1, 3, 5};

struct MacHeader {
  std::int16_t perspective;
  // Block starts, counted without the MacBinary wrapper: points run from p to t, the item table
  // from t to e, item data from e to s, and view settings follow at s.
  std::uint32_t p, t, e, s;
  std::int64_t records;  // m
};

// The native offsets the header stands for must not decrease.
bool ValidHeader(const MacHeader& h) {
  std::int64_t m = h.records;
  // The 2 * m is the growth of the directory: ConvertItems writes ten bytes per entry where the
  // table has eight.
  const std::int64_t native[5] = {h.p + 38, h.t + 38, h.e + 2 * m + 38, 2 * m + h.s + 38, 2 * m + h.s + 68};
  for (int i = 1; i < 5; ++i)
    if (native[i] < native[i - 1]) return false;
  // At least four records must exist for the scene items; ConvertItems also relies on this when it
  // looks at table[4].
  return h.t - h.p <= 393210 && (h.t - h.p) % kPointBytes == 0 && m >= 4 && m <= 65535;
}

void SwapWords(std::uint8_t* p, std::uint32_t words) {
  for (std::uint32_t i = 0; i < words; ++i) std::swap(p[2 * i], p[2 * i + 1]);
}

// An object record: link and centre, the matrix with rows and columns exchanged, then the
// translation and scale, all to little-endian.
void ConvertRecord(std::uint8_t* p) {
  SwapWords(p, 17);
  // The copy is needed because exchanging rows and columns in place would overwrite elements not
  // yet moved: the word at m + 2 goes to p + 14.
  std::uint8_t m[18];
  std::memcpy(m, p + 8, 18);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) std::memcpy(p + 8 + 2 * (c * 3 + r), m + 2 * (r * 3 + c), 2);
}

// Builds the native directory and converts the item data in place. False when the table
// does not describe the data.
bool ConvertItems(const std::vector<std::uint8_t>& table, LoadedStore& out) {
  std::uint32_t m = static_cast<std::uint32_t>(table.size() / kMacRecordBytes);
  bool sized = table[4] == kText;  // a table that starts with a title counts sizes, not ends
  std::uint32_t dataBytes = static_cast<std::uint32_t>(out.data.size());
  out.directory.assign(kEntryBytes * m, 0);
  std::uint32_t prev = 0, running = 0;
  for (std::uint32_t k = 0; k < m; ++k) {
    const std::uint8_t* r = &table[kMacRecordBytes * k];
    std::uint16_t size = static_cast<std::uint16_t>(GetBE16(r + 6));
    // At most 65535 records of at most 65535 bytes each keep the running sum within 32 bits.
    running += size;
    std::uint32_t end = sized ? running : GetBEU32(r);
    if (end < prev || end > dataBytes) return false;
    std::uint8_t* e = &out.directory[kEntryBytes * k];
    PutLEU32(e, end);
    e[4] = r[4];
    e[5] = e[6] = e[7] = r[5];
    PutLE16(e + 8, size);
    std::uint32_t bytes = end - prev;
    // Data lies last item first, so ends count back from the block's end: with 100 bytes and ends
    // 10 and 30, item 0 is at 90..99 and item 1 at 70..89.
    std::uint8_t* d = out.data.data() + dataBytes - end;
    if (r[4] == kObjectRecord && bytes == kObjectRecordBytes)
      ConvertRecord(d);
    else if (r[4] != kText && r[4] != kDeletedByte)
      SwapWords(d, bytes / 2);
    prev = end;
  }
  // The items must use up the data exactly; leftover bytes mean failure.
  return prev == dataBytes;
}

void DecodeLights(const std::uint8_t* h, SceneFileSettings& s) {
  // Multiplied in 32 bits, since five times a 16-bit value may not fit in 16.
  s.ambient = Cut16(std::int32_t{GetBE16(h + 24)} * 5);
  s.lightCount = GetBE16(h + 26);
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t* r = h + 28 + 8 * i;
    s.lights[i] = {GetBE16(r), GetBE16(r + 2), GetBE16(r + 4), Cut16(std::int32_t{GetBE16(r + 6)} * 10), 0};
  }
}

void DecodeView(const std::uint8_t* b, std::int16_t perspective, SceneFileSettings& s) {
  // The header's value becomes the eye distance; s.perspective comes from the settings block
  // instead.
  s.eyeDistance = perspective;
  std::uint8_t grey = PatternGrey(b);
  s.backgroundColour = grey | (grey << 8) | (std::uint32_t{grey} << 16);
  grey = PatternGrey(b + 12);
  s.outlineColour = grey | (grey << 8) | (std::uint32_t{grey} << 16);
  // Vertical pan changes sign, horizontal does not: a stored 33 gives -100 here, and a stored 45
  // gives 100 below.
  s.panY = Cut16(-(std::int32_t{GetBE16(b + 20)} * 1200 / 396));
  s.panX = Cut16(std::int32_t{GetBE16(b + 22)} * 1200 / 540);
  s.perspective = GetBE16(b + 24);
  // The limit keeps f inside kFrameMagnitudes. With f = 3 and b[27] zero, the results are command
  // 610, style 612 and setting -5.
  int f = std::min<int>(b[26], 3);
  bool shade = b[27] == 0;
  s.frameCommand = static_cast<std::int16_t>(607 + f);
  s.frameStyleCommand = shade ? 612 : 613;
  s.frameSetting = static_cast<std::int16_t>(shade ? -kFrameMagnitudes[f] : kFrameMagnitudes[f]);
  s.zoom = 0;  // the Macintosh files keep no zoom
}

bool KnownType(const std::uint8_t* type) {
  return std::memcmp(type, "KW7S", 4) == 0 || std::memcmp(type, "SHAP", 4) == 0 || std::memcmp(type, "LATH", 4) == 0;
}

}  // namespace

std::uint8_t PatternGrey(const std::uint8_t pattern[8]) {
  int n = 0;
  for (int i = 0; i < 8; ++i) n += std::popcount(pattern[i]);
  // Integer steps cut to a whole percent first: 32 set bits give 50, then 127.
  return static_cast<std::uint8_t>((64 - n) * 100 / 64 * 255 / 100);
}

int ReadMacSolidFile(ByteStream& f, IncludeMode mode, UnknownTypeAnswer* answer) {
  std::vector<std::uint8_t> codes;
  if (const char* e = ReadBlock(f, 65, codes, 8)) return FileError(e, &f);
  // MacBinary keeps the type at byte 65 and the creator at 69; a matching creator moves every
  // later read past the wrapper.
  std::uint32_t b = std::memcmp(&codes[4], "KW7T", 4) == 0 ? kMacBinaryBytes : 0;
  if (!KnownType(codes.data())) {
    UnknownTypeAnswer asked = answer ? *answer : UnknownTypeAnswer::kNotAsked;
    if (asked == UnknownTypeAnswer::kNotAsked) {
      const int reply = FileMessage(msg::kLoadAsMac, msg::kUnknownType, kMbOkCancel | kMbIconError | kMbOwnerFrame);
      asked = reply == kAnswerCancel ? UnknownTypeAnswer::kCancel : UnknownTypeAnswer::kLoad;
      if (answer) *answer = asked;
    }
    if (asked == UnknownTypeAnswer::kCancel) return 0;
    FileStatus(msg::kLoadingSolid);
  }
  std::vector<std::uint8_t> header;
  if (const char* e = ReadBlock(f, b, header, kMacHeaderBytes)) return FileError(e, &f);
  MacHeader h{GetBE16(&header[4]), GetBEU32(&header[8]), GetBEU32(&header[12]), GetBEU32(&header[16]),
              GetBEU32(&header[20]), 0};
  // Signed 64-bit arithmetic makes a table that ends before it starts negative, which ValidHeader
  // refuses.
  h.records = (std::int64_t{h.e} - std::int64_t{h.t}) / 8;
  std::int16_t lights = GetBE16(&header[26]);
  if (!ValidHeader(h) || lights < 0 || lights > 8) return FileError(msg::kNotValid);
  // Nothing is read that the store could not hold.
  if (!ItemHeapCouldHold(static_cast<std::uint64_t>(h.records), h.s - h.e)) {
    FileMessage(msg::kCannotLoad, msg::kNotEnoughMemory, kMbOk);
    return 0;
  }
  const bool withView = mode == IncludeMode::kBoth || mode == IncludeMode::kCheck;
  // Summed in 64 bits so that a huge h.s cannot wrap round and pass the size test.
  std::uint64_t needed = std::uint64_t{b} + h.s + (withView ? kMacSettingsBytes : 0);
  if (needed > f.Size()) return FileError(msg::kCouldNotRead, &f);

  LoadedStore loaded;
  std::vector<std::uint8_t> table, settings;
  const char* e = ReadBlock(f, b + h.p, loaded.points, h.t - h.p);
  if (!e) e = ReadBlock(f, b + h.t, table, static_cast<std::uint32_t>(kMacRecordBytes * h.records));
  if (!e) e = ReadBlock(f, b + h.e, loaded.data, h.s - h.e);
  if (!e && withView) e = ReadBlock(f, b + h.s, settings, kMacSettingsBytes);
  if (e) return FileError(e, &f);
  SwapWords(loaded.points.data(), static_cast<std::uint32_t>(loaded.points.size() / 2));
  // Conversion must come first, because ValidLoadedStore expects the native layout.
  if (!ConvertItems(table, loaded) || !ValidLoadedStore(loaded)) return FileError(msg::kNotValid);
  if (mode == IncludeMode::kCheck) return 1;

  if (mode != IncludeMode::kLight && AppendLoadedStore(loaded) != 0) return FileError(msg::kNoMemoryForPoints);
  SceneFileSettings s;
  // Must precede the decoders, which set only their own fields and would otherwise risk being
  // overwritten.
  Services().captureSceneSettings(s);
  if (mode != IncludeMode::kObjects) {
    DecodeLights(header.data(), s);
    Services().applySceneLights(s);
  }
  if (mode == IncludeMode::kBoth) {
    DecodeView(settings.data(), h.perspective, s);
    Services().applySceneView(s);
    Services().resetCameraZoom();
  }
  return 1;
}

}  // namespace volmar
