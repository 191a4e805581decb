// Handing pictures to the host's clipboard, or keeping them when there is no host.
#include "platform/clipboard.h"

namespace volmar {
namespace {

struct ClipboardState {
  ClipboardHandler handler = nullptr;
  ClipboardPicture last;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

}  // namespace

void SetClipboardHandler(ClipboardHandler handler) { State().handler = handler; }

bool SetClipboardPicture(const ClipboardPicture& picture) {
  State().last = picture;
  return State().handler ? State().handler(picture) : true;
}

const ClipboardPicture& LastClipboardPicture() { return State().last; }

void ResetClipboard() { State() = ClipboardState{}; }

}  // namespace volmar
