// The file code's messages and status through the program services.
#include "files/scene_settings.h"
#include "files/file_messages.h"
#include "services/program_services.h"

namespace volmar {

// Passes boxes, status text and the wait cursor to the program services; the error box returns 0
// so a reader can fail in one statement.
int FileMessage(const char* text, const char* caption, int flags) {
  unsigned f = static_cast<unsigned>(flags) & ~static_cast<unsigned>(kMbOwnerFrame);
  // Without the frame flag, which is stripped above, the focus window becomes the owner.
  if ((flags & kMbOwnerFrame) == 0) f |= kMbOwnerFocus;
  return Services().messageBox(text != nullptr ? text : "", caption != nullptr ? caption : "", f);
}

int FileError(const char* text, const ByteStream* f) {
  FileMessage(WithReason(text, f ? f->Error() : 0).c_str(), msg::kFileError, kMbOk);
  return 0;
}

void FileStatus(const char* text) { Services().showStatus(kStatusLine, text != nullptr ? text : ""); }
void FileWait(bool on) { Services().setWaitCursor(on); }

}  // namespace volmar
