// The accelerator table KESTA and the control-key shortcuts, as data, with their lookups.
#pragma once

#include <span>

#include "platform/keys.h"

namespace volmar {

// A virtual-key entry matches a key with exactly its modifiers; a character entry matches
// the character code a key press produces, so character 13 fires for Ctrl+M and for Enter
// alike, and character 8 for Ctrl+H and for Backspace.
enum class AcceleratorKind : unsigned char { VirtualKey, Character };

struct Accelerator {
  AcceleratorKind kind;
  int code;  // a Key for virtual-key entries, a character code for character entries
  bool ctrl, shift, alt;
  int command;
};

std::span<const Accelerator> AcceleratorTable();

// The command of the first entry that the key press matches (virtual-key entries first,
// as the key-down comes before its character), or 0. The table holds 917 and 918, which
// no command answers; they are returned like any other number.
int AcceleratorCommand(int key, bool ctrl, bool shift, bool alt);
// The virtual-key entries alone: what a key-down message matches, its character coming
// as a message of its own.
int AcceleratorCommandForKey(int key, bool ctrl, bool shift, bool alt);

// The same for a character the host already has in hand (an Alt character matches nothing).
int AcceleratorCommandForCharacter(int character, bool alt);

// The control-key shortcuts that the frame, view and full-screen windows handle before the
// accelerators: Ctrl+0, 1, 2, 3, 4, 9 and Ctrl+B. Ctrl+B means Do Align once an align
// group is set and Set Align Group before. 0 when the key is none of them or Ctrl is up.
struct CtrlShortcut {
  int key;
  int command;
};
std::span<const CtrlShortcut> CtrlShortcutTable();
int CtrlShortcutCommand(int key, bool ctrl, bool alignGroupSet);

}  // namespace volmar
