// The clipboard: what a copy hands over (a monochrome bitmap and, when there is one, a
// metafile picture), and the host that takes it.
#pragma once

#include <cstdint>
#include <vector>

namespace volmar {

struct ClipboardPicture {
  int width = 0, height = 0;
  std::vector<bool> bitmap;             // width x height, rows from the top; true = white
  // A placeable metafile (its header, then the records), offered as image/x-wmf; empty
  // when there is none.
  std::vector<std::uint8_t> metafile;
  bool HasBitmap() const { return width > 0 && height > 0; }
};

// The host puts the picture on the system clipboard; false when the clipboard could not be
// opened. Without a host the last picture is only kept (headless runs and tests read it).
using ClipboardHandler = bool (*)(const ClipboardPicture& picture);
void SetClipboardHandler(ClipboardHandler handler);
bool SetClipboardPicture(const ClipboardPicture& picture);
const ClipboardPicture& LastClipboardPicture();
void ResetClipboard();

}  // namespace volmar
