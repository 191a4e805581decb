// The characters that keys produce, for the accelerator entries that match a character.
#include "platform/keys.h"

namespace volmar {

int KeyCharacter(int key, bool ctrl, bool shift, bool alt) {
  if (alt) return 0;
  if (IsLetterKey(key)) {
    if (ctrl) return key - kKeyA + 1;
    return shift ? key : key - kKeyA + 'a';
  }
  if (IsDigitKey(key)) {
    if (ctrl) return 0;
    return shift ? ")!@#$%^&*("[key - kKey0] : key;
  }
  switch (key) {
    case kKeyEnter: return ctrl ? 10 : 13;
    case kKeyBackspace: return ctrl ? 127 : 8;
    case kKeyEscape: return 27;
    case kKeyTab: return ctrl ? 0 : 9;
    case kKeySpace: return 32;
    default: return 0;
  }
}

}  // namespace volmar
