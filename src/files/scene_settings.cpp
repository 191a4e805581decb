// The file code's hooks into the program and their defaults.
#include "files/scene_settings.h"
#include "files/file_messages.h"
#include "services/program_services.h"

namespace volmar {

FileHooks& FileShell() {
  static FileHooks hooks;
  return hooks;
}

int FileMessage(const char* text, const char* caption, int flags) {
  if (FileShell().messageBox) return FileShell().messageBox(text, caption, flags);
  switch (flags & 0x0F) {
    case kMbYesNoCancel: return kAnswerCancel;  // nobody to ask: keep what there is
    default: return kAnswerOk;
  }
}

int FileError(const char* text, const ByteStream* f) {
  FileMessage(WithReason(text, f ? f->Error() : 0).c_str(), msg::kFileError, kMbOk);
  return 0;
}

void FileStatus(const char* text) { Services().showStatus(kStatusLine, text != nullptr ? text : ""); }
void FileWait(bool on) { Services().setWaitCursor(on); }

}  // namespace volmar
