// What a scene file holds besides the store (lights and view settings), and the hooks
// through which the file code reaches the rest of the program.
#pragma once

#include "files/stream.h"

#include "platform/message_box.h"

#include <cstdint>
#include <string>

#include "services/program_services.h"

namespace volmar {

// kCheck reads and checks a whole file as Both would, and applies nothing of it.
enum class IncludeMode { kBoth, kObjects, kLight, kCheck };

// Whether a Macintosh file of unknown type is to be loaded, once the user was asked.
enum class UnknownTypeAnswer { kNotAsked, kLoad, kCancel };

struct FileLight {
  std::int16_t dx = 0, dy = 0, dz = 0, intensity = 0, focus = 0;
};

struct SceneFileSettings {
  std::int32_t eyeDistance = 0;
  std::int16_t ambient = 0;
  std::int16_t lightCount = 0;
  FileLight lights[8];
  std::uint32_t backgroundColour = 0;  // red in the low byte, then green, then blue
  std::uint32_t outlineColour = 0;
  std::int16_t panX = 0, panY = 0;
  std::int16_t perspective = 0;   // 1 on, 0 off
  std::int16_t frameSetting = 0;  // 0, ±1, ±3, ±5; negative for Shade frames
  // Camera zoom in percent. 0 when the file stores none (Macintosh files): then the camera
  // zoom is not touched by applyViewSettings and the reader calls resetCameraZoom after it.
  std::int32_t zoom = 100;
  // Filled by the readers for applyViewSettings, ignored by the writer: the frame command
  // (607 No Frame .. 610 Frame Thick) to apply first, then the frame style (612 Shade,
  // 613 Outline), exactly as the menu would.
  std::int16_t frameCommand = 607;
  std::int16_t frameStyleCommand = 613;
};

// Message boxes use the platform's flags and answers (platform/message_box.h) and the
// program's beep (kMbBeepFirst); the file code's boxes are owned by the window with the focus
// unless they ask for the frame window.
constexpr int kMbOwnerFrame = 0x2000;

// Messages, status and the wait cursor through the program services.
int FileMessage(const char* text, const char* caption, int flags);
// A "File Error" box with the text and the stream's system reason, if it has one; returns 0.
int FileError(const char* text, const ByteStream* f = nullptr);
void FileStatus(const char* text);
void FileWait(bool on);

// The wait cursor for the length of a job, taken off again on every way out.
class FileWaitCursor {
 public:
  FileWaitCursor() { FileWait(true); }
  ~FileWaitCursor() { FileWait(false); }
  FileWaitCursor(const FileWaitCursor&) = delete;
  FileWaitCursor& operator=(const FileWaitCursor&) = delete;
};

}  // namespace volmar
