// The file code's hooks into the program and their defaults.
#include "files/scene_settings.h"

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

void FileStatus(const char* text) {
  if (FileShell().showStatus) FileShell().showStatus(text);
}

void FileWait(bool on) {
  if (FileShell().setWaitCursor) FileShell().setWaitCursor(on);
}

}  // namespace volmar
