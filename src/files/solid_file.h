// The native solid scene file (".SOL"): signature, offsets, lights, the raw points,
// directory and item data of the store, and the view settings.
#pragma once

#include <cstdint>

#include "files/scene_settings.h"
#include "files/stream.h"

namespace volmar {

constexpr std::uint32_t kSolidHeaderBytes = 44;
constexpr std::uint32_t kSolidLightBytes = 14;
constexpr std::uint32_t kSolidSettingsBytes = 30;
constexpr std::int16_t kNoAmbientLevel = 32767;  // stored and read unchanged

enum class FileClass { kSolid, kOutline1, kOutline2, kUnknown, kLaterVersion, kForeign, kUnreadable };

// Writes the whole store as it stands (after committing pending moves), what Edit > Remove
// took out included: Save lets go of that first (WriteSceneFile). 1 written, 0 failed with a
// message shown.
int WriteSolidFile(ByteStream& file);
// Looks at the first ten bytes; an unreadable start shows an empty "File Error" box.
FileClass ClassifyFile(ByteStream& file);
// Reads and checks the whole file, then appends its store (modes Both and Objects) and applies
// its lights (Both and Light) and view settings (Both). 1 done, 0 failed with a message shown
// and the store as it was. The caller merges with MergeLoadedStore.
int ReadSolidFile(ByteStream& file, IncludeMode mode);

// Level conversions between the light table and the file's 0..255 colour words.
std::int16_t AmbientToFile(std::int16_t ambient);
std::int16_t AmbientFromFile(std::int16_t r, std::int16_t g, std::int16_t b);
std::int16_t IntensityToFile(std::int16_t intensity);
std::int16_t IntensityFromFile(std::int16_t r, std::int16_t g, std::int16_t b);

// The frame code of a frame setting (magnitude 0..3, negative for Shade frames), and the
// setting and menu commands a stored code selects (magnitudes above 3 count as 3).
std::int16_t FrameCodeOf(std::int16_t frameSetting);
void ApplyFrameCode(std::int16_t code, SceneFileSettings& s);

}  // namespace volmar
