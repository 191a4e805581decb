// Writing, classifying and reading native solid files.
#include "files/solid_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/file_messages.h"
#include "files/loaded_store.h"
#include "kernel/bytes.h"
#include "kernel/fixed.h"
#include "store/heap.h"
#include "store/placement.h"
#include "store/scene.h"

namespace volmar {

namespace {

// Turns the store and the scene settings into one run of bytes and back. Writing commits pending
// moves, works out the offsets from the store's counts, then sends header, lights, points,
// directory, item data and settings in that order. Reading checks the offsets and sizes, reads the
// blocks into a LoadedStore and validates it before the live store, lights or view are touched.
// Both directions must agree on the same byte positions.
constexpr char kSignature[] = "Kesta 0001";
constexpr std::uint32_t kPieceBytes = 4096;
constexpr std::uint32_t kMaxPointBytes = 393210;      // 65535 points
constexpr std::uint32_t kMinDirectoryBytes = 40;      // the four scene items
constexpr std::uint32_t kMaxDirectoryBytes = 655350;  // 65535 items
constexpr std::int16_t kFrameMagnitudes[4] = {0, 1, 3, 5};

// Writes n bytes from the store through the work buffer, a piece at a time.
bool WritePieces(ByteStream& f, const std::uint8_t* from, std::uint32_t n, std::vector<std::uint8_t>& buffer) {
  // For n = 10000 the pieces are 4096, 4096 and 1808 bytes; for n = 0 nothing is written and the
  // result is true.
  for (std::uint32_t done = 0; done < n;) {
    std::uint32_t k = std::min(n - done, kPieceBytes);
    std::memcpy(buffer.data(), from + done, k);
    if (!f.Write(buffer.data(), k)) return false;
    done += k;
  }
  return true;
}

// The directory as the file holds it: the entries without their scratch keys.
bool WriteDirectory(ByteStream& f, std::vector<std::uint8_t>& buffer) {
  const std::uint8_t* dir = Store().itemHeapBase + kHeapHeaderBytes;
  std::uint32_t n = ItemCount();
  // Whole entries per piece, so none is cut in two: at 10 bytes each, 409 entries fill 4090 bytes.
  constexpr std::uint32_t kPerPiece = kPieceBytes / kEntryBytes;
  for (std::uint32_t first = 0; first < n; first += kPerPiece) {
    std::uint32_t count = std::min(n - first, kPerPiece);
    std::memcpy(buffer.data(), dir + kEntryBytes * first, kEntryBytes * count);
    // The key is zeroed in the buffer's copy, so the store's own directory keeps its value.
    for (std::uint32_t i = 0; i < count; ++i) PutLE16(&buffer[kEntryBytes * i + 8], 0);
    if (!f.Write(buffer.data(), kEntryBytes * count)) return false;
  }
  return true;
}

std::vector<std::uint8_t> HeaderBytes(const SceneFileSettings& s, int lights) {
  // Each block starts where the one before it ends. With 2 lights the points start at 44 + 28 =
  // 72; 10 points of 6 bytes then put the directory at 132, and 4 entries of 10 bytes put the item
  // data at 172.
  std::uint32_t points = kSolidHeaderBytes + kSolidLightBytes * lights;
  std::uint32_t directory = points + kPointBytes * PointCount();
  std::uint32_t data = directory + kEntryBytes * ItemCount();
  std::uint32_t settings = data + ItemEnd(LastItemId());
  std::vector<std::uint8_t> h(points, 0);
  std::memcpy(h.data(), kSignature, 10);
  PutLEU32(&h[10], settings);
  PutLEU32(&h[14], static_cast<std::uint32_t>(s.eyeDistance));
  PutLEU32(&h[18], points);
  PutLEU32(&h[22], directory);
  PutLEU32(&h[26], data);
  PutLEU32(&h[30], settings + kSolidSettingsBytes);
  std::int16_t ambient = AmbientToFile(s.ambient);
  for (int c = 0; c < 3; ++c) PutLE16(&h[34 + 2 * c], ambient);
  PutLE16(&h[42], lights);
  for (int i = 0; i < lights; ++i) {
    std::uint8_t* r = &h[kSolidHeaderBytes + kSolidLightBytes * i];
    const FileLight& l = s.lights[i];
    std::int16_t level = IntensityToFile(l.intensity);
    const std::int16_t words[7] = {level, level, level, l.focus, l.dx, l.dy, l.dz};
    for (int w = 0; w < 7; ++w) PutLE16(r + 2 * w, words[w]);
  }
  return h;
}

void SettingsBytes(const SceneFileSettings& s, std::uint8_t* b) {
  // The caller's array arrives uninitialised; clearing it gives bytes 4-7, 10-11 and 16-19, which
  // no line below sets, a fixed value.
  std::memset(b, 0, kSolidSettingsBytes);
  PutLEU32(b, s.backgroundColour);
  PutLE16(b + 8, 3);
  PutLEU32(b + 12, s.outlineColour);
  PutLE16(b + 20, s.panX);
  PutLE16(b + 22, s.panY);
  PutLE16(b + 24, s.perspective);
  PutLE16(b + 26, FrameCodeOf(s.frameSetting));
  PutLE16(b + 28, s.zoom);
}

}  // namespace

std::int16_t AmbientToFile(std::int16_t ambient) {
  // Integer division truncates, so a round trip can lose a little: 1000 gives 127, which reads
  // back as 996. kNoAmbientLevel skips the scaling both ways.
  return ambient == kNoAmbientLevel ? ambient : Cut16(std::int32_t{ambient} * 255 / 2000);
}

std::int16_t AmbientFromFile(std::int16_t r, std::int16_t g, std::int16_t b) {
  // The marker is looked for in the first word alone; the other two are then ignored.
  if (r == kNoAmbientLevel) return r;
  std::int16_t level = static_cast<std::int16_t>(Cut16(r + g + b) / 3);
  return Cut16(std::int32_t{level} * 2000 / 255);
}

// Like the ambient scale but with 3000 as full level and no marker: 1500 gives 127 and comes back
// as 1494.
std::int16_t IntensityToFile(std::int16_t intensity) { return Cut16(std::int32_t{intensity} * 255 / 3000); }

std::int16_t IntensityFromFile(std::int16_t r, std::int16_t g, std::int16_t b) {
  std::int16_t level = static_cast<std::int16_t>(Cut16(r + g + b) / 3);
  return Cut16(std::int32_t{level} * 3000 / 255);
}

std::int16_t FrameCodeOf(std::int16_t frameSetting) {
  int mag = frameSetting < 0 ? -frameSetting : frameSetting;
  // Magnitudes between the known ones go to the next step up: 2 gives code 2, 4 gives 3, and so
  // does anything above 5.
  int m = mag == 0 ? 0 : mag <= 1 ? 1 : mag <= 3 ? 2 : 3;
  return static_cast<std::int16_t>(frameSetting < 0 ? -m : m);
}

void ApplyFrameCode(std::int16_t code, SceneFileSettings& s) {
  // Widening to int before negating keeps -32768 in range. Code -2 gives m = 2: command 609, style
  // 612 and setting -3.
  int m = std::min(code < 0 ? -int{code} : int{code}, 3);
  s.frameCommand = static_cast<std::int16_t>(607 + m);
  s.frameStyleCommand = code < 0 ? 612 : 613;
  s.frameSetting = static_cast<std::int16_t>(code < 0 ? -kFrameMagnitudes[m] : kFrameMagnitudes[m]);
}

int WriteSolidFile(ByteStream& f) {
  CommitPendingTransforms();
  SceneFileSettings s;
  Services().captureSceneSettings(s);
  std::vector<std::uint8_t> buffer(kPieceBytes);
  if (!f.Seek(0)) return FileError(msg::kFileDoesNotExist, &f);
  int lights = std::clamp<int>(s.lightCount, 0, 8);
  std::vector<std::uint8_t> header = HeaderBytes(s, lights);
  std::uint8_t settings[kSolidSettingsBytes];
  SettingsBytes(s, settings);
  // The order has to match the offsets in the header, and the chain stops at the first failed
  // write.
  bool ok = f.Write(header.data(), header.size()) &&
            WritePieces(f, Store().modelPointsBase + kPointTableHeaderBytes, kPointBytes * PointCount(), buffer) &&
            WriteDirectory(f, buffer) && WritePieces(f, ItemData(LastItemId()), ItemEnd(LastItemId()), buffer) &&
            f.Write(settings, kSolidSettingsBytes);
  return ok ? 1 : FileError(msg::kCouldNotWrite, &f);
}

FileClass ClassifyFile(ByteStream& f) {
  std::uint8_t sig[10];
  if (!f.Seek(0) || !ReadExact(f, sig, 10)) {
    FileError(msg::kCouldNotRead, &f);  // shorter than the signature, or unreadable
    return FileClass::kUnreadable;
  }
  if (std::memcmp(sig, "Kesta", 5) != 0) return FileClass::kForeign;
  // Tested before the kind of file, so "Kesta 1002" counts as a later version, not as an outline
  // file.
  if (sig[9] != '1') return FileClass::kLaterVersion;
  switch (sig[6]) {
    case '0': return FileClass::kSolid;
    case '1': return FileClass::kOutline1;
    case '2': return FileClass::kOutline2;
    default: return FileClass::kUnknown;
  }
}

namespace {

// eyeDistance comes last here though the file holds it second; ReadSolidFile fills the struct by
// position, so the member order matters.
struct SolidOffsets {
  std::uint32_t settings, points, directory, data, size;
  std::int32_t eyeDistance;
};

bool ValidOffsets(const SolidOffsets& o) {
  // Ordering is checked first so that the unsigned subtractions below cannot wrap. No points at
  // all is accepted, but fewer than 40 directory bytes are not.
  if (!(o.points <= o.directory && o.directory <= o.data && o.data <= o.settings && o.settings <= o.size)) return false;
  std::uint32_t pointBytes = o.directory - o.points, dirBytes = o.data - o.directory;
  return pointBytes <= kMaxPointBytes && pointBytes % kPointBytes == 0 && dirBytes >= kMinDirectoryBytes &&
         dirBytes <= kMaxDirectoryBytes && dirBytes % kEntryBytes == 0;
}

void DecodeLights(const std::uint8_t* header, const std::vector<std::uint8_t>& records, SceneFileSettings& s) {
  s.ambient = AmbientFromFile(GetLE16(header + 34), GetLE16(header + 36), GetLE16(header + 38));
  // ReadSolidFile has already limited this to 0..8 and sized the records from it, which keeps the
  // indexing below in range.
  s.lightCount = GetLE16(header + 42);
  for (int i = 0; i < 8; ++i) {
    FileLight& l = s.lights[i];
    if (i >= s.lightCount) {
      l.intensity = 0;  // the direction of an unused slot stays as it was
      continue;
    }
    const std::uint8_t* r = &records[kSolidLightBytes * i];
    l.intensity = IntensityFromFile(GetLE16(r), GetLE16(r + 2), GetLE16(r + 4));
    l.focus = GetLE16(r + 6);
    l.dx = GetLE16(r + 8);
    l.dy = GetLE16(r + 10);
    l.dz = GetLE16(r + 12);
  }
}

void DecodeView(const std::uint8_t* b, std::int32_t eyeDistance, SceneFileSettings& s) {
  s.eyeDistance = eyeDistance;
  s.backgroundColour = GetLEU32(b);
  s.outlineColour = GetLEU32(b + 12);
  s.panX = GetLE16(b + 20);
  s.panY = GetLE16(b + 22);
  s.perspective = GetLE16(b + 24);
  ApplyFrameCode(GetLE16(b + 26), s);
  s.zoom = GetLE16(b + 28);
}

}  // namespace

int ReadSolidFile(ByteStream& f, IncludeMode mode) {
  std::vector<std::uint8_t> header;
  if (const char* e = ReadBlock(f, 0, header, kSolidHeaderBytes)) return FileError(e, &f);
  SolidOffsets o{GetLEU32(&header[10]), GetLEU32(&header[18]), GetLEU32(&header[22]),
                 GetLEU32(&header[26]), GetLEU32(&header[30]), static_cast<std::int32_t>(GetLEU32(&header[14]))};
  std::int16_t lights = GetLE16(&header[42]);
  // The light count and the points offset must agree: 2 lights demand an offset of 72, so the
  // records and the points meet without a gap.
  if (!ValidOffsets(o) || lights < 0 || lights > 8 || o.points != kSolidHeaderBytes + kSolidLightBytes * lights)
    return FileError(msg::kNotValid);
  // Nothing is read that the store could not hold.
  if (!ItemHeapCouldHold((o.data - o.directory) / kEntryBytes, o.settings - o.data)) {
    FileMessage(msg::kCannotLoad, msg::kNotEnoughMemory, kMbOk);
    return 0;
  }
  // Nothing is sized beyond what the file holds: a file too short for its own offsets
  // cannot be read.
  if (std::uint64_t{o.settings} + kSolidSettingsBytes > f.Size()) return FileError(msg::kCouldNotRead, &f);

  std::vector<std::uint8_t> records, settings;
  LoadedStore loaded;
  const char* e = ReadBlock(f, kSolidHeaderBytes, records, kSolidLightBytes * lights);
  if (!e) e = ReadBlock(f, o.points, loaded.points, o.directory - o.points);
  if (!e) e = ReadBlock(f, o.directory, loaded.directory, o.data - o.directory);
  if (!e) e = ReadBlock(f, o.data, loaded.data, o.settings - o.data);
  if (!e) e = ReadBlock(f, o.settings, settings, kSolidSettingsBytes);
  if (e) return FileError(e, &f);
  if (!ValidLoadedStore(loaded)) return FileError(msg::kNotValid);
  if (mode == IncludeMode::kCheck) return 1;

  // The append comes before lights and view, so a store that cannot take the data leaves those
  // unchanged too.
  if (mode != IncludeMode::kLight && AppendLoadedStore(loaded) != 0) {
    FileMessage(msg::kCannotLoad, msg::kNotEnoughMemory, kMbOk);
    return 0;
  }
  SceneFileSettings s;
  // Starting from the current scene keeps what the file does not set, such as the directions of
  // unused lights.
  Services().captureSceneSettings(s);
  if (mode != IncludeMode::kObjects) {
    DecodeLights(header.data(), records, s);
    Services().applySceneLights(s);
  }
  if (mode == IncludeMode::kBoth) {
    DecodeView(settings.data(), o.eyeDistance, s);
    Services().applySceneView(s);
  }
  return 1;
}

}  // namespace volmar
