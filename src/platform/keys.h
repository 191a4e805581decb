// The program's own key codes. Each host translates its real keys into these before they
// reach the accelerators, the control-key shortcuts and the tools.
#pragma once

namespace volmar {

// Letters and digits carry their upper-case character code, so 'A' + i and '0' + i work;
// every other key lies above the character range.
enum Key : int {
  kKeyNone = 0,
  kKeyLeftButton = 0x01, kKeyRightButton = 0x02, kKeyMiddleButton = 0x04,  // mouse buttons, for the key state
  kKey0 = '0', kKey1, kKey2, kKey3, kKey4, kKey5, kKey6, kKey7, kKey8, kKey9,
  kKeyA = 'A', kKeyB, kKeyC, kKeyD, kKeyE, kKeyF, kKeyG, kKeyH, kKeyI, kKeyJ, kKeyK, kKeyL, kKeyM,
  kKeyN, kKeyO, kKeyP, kKeyQ, kKeyR, kKeyS, kKeyT, kKeyU, kKeyV, kKeyW, kKeyX, kKeyY, kKeyZ,
  kKeyF1 = 0x100, kKeyF2, kKeyF3, kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10, kKeyF11,
  kKeyF12,
  kKeyArrowLeft = 0x120, kKeyArrowUp, kKeyArrowRight, kKeyArrowDown,
  kKeyHome, kKeyEnd, kKeyPageUp, kKeyPageDown, kKeyInsert, kKeyDelete,
  kKeyEnter, kKeyBackspace, kKeyEscape, kKeyTab, kKeySpace,
  kKeyShift, kKeyControl, kKeyAlt,
};

constexpr bool IsLetterKey(int key) { return key >= kKeyA && key <= kKeyZ; }
constexpr bool IsDigitKey(int key) { return key >= kKey0 && key <= kKey9; }
constexpr bool IsArrowKey(int key) { return key >= kKeyArrowLeft && key <= kKeyArrowDown; }
// Shift, Ctrl and Alt: keys that only change what another key or a click means.
constexpr bool IsModifierKey(int key) { return key == kKeyShift || key == kKeyControl || key == kKeyAlt; }

// The character code a key produces with the given modifiers (Ctrl+letter gives 1..26,
// Enter 13 and Ctrl+Enter 10, Backspace 8 and Ctrl+Backspace 127, as on the old keyboard
// driver), or 0 when it produces none. Alt keys produce no ordinary character.
int KeyCharacter(int key, bool ctrl, bool shift, bool alt);

}  // namespace volmar
