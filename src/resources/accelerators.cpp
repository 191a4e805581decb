// The accelerator table KESTA and the control-key shortcuts of the frame window.
#include "resources/accelerators.h"

#include <array>

#include "resources/commands.h"

namespace volmar {
namespace {

using enum AcceleratorKind;

// The modifiers are stored as the exact state to match, in the order Ctrl, Shift, Alt: (false,
// false, true) asks for Alt alone, so Ctrl+Alt with the same key does not match.
constexpr Accelerator VKey(int key, bool ctrl, bool shift, bool alt, int command) {
  return {VirtualKey, key, ctrl, shift, alt, command};
}
// The code is the ASCII control character, which for Ctrl with a letter is its place in the
// alphabet: Ctrl+C gives 3, Ctrl+Z gives 26. The three false modifiers are fillers that the
// character lookup does not compare.
constexpr Accelerator Chr(int character, int command) {
  return {Character, character, false, false, false, command};
}

// Ctrl+U and Ctrl+J (917, 918) name no command; they stay in the table so that the two
// characters are swallowed rather than typed into the view window.
constexpr std::array kKesta = {
    VKey(kKeyBackspace, false, false, true, kCmdUndo),
    VKey(kKeyInsert, true, false, false, kCmdCopy),
    VKey(kKeyInsert, false, true, false, kCmdReplace),
    VKey(kKeyDelete, false, true, false, kCmdRemove),
    Chr(26, kCmdUndo),
    Chr(3, kCmdCopy),
    Chr(15, kCmdObjectShade),
    Chr(4, kCmdClone),
    Chr(13, kCmdMirror),
    Chr(1, kCmdCamera),
    Chr(23, kCmdFront),
    Chr(18, kCmdBack),
    Chr(19, kCmdBottom),
    Chr(17, kCmdLeft),
    Chr(5, kCmdRight),
    Chr(6, kCmdFreeDrag),
    Chr(8, kCmdHorizontalDrag),
    Chr(7, kCmdVerticalDrag),
    Chr(21, 917),
    Chr(10, 918),
};

// Ctrl+B is listed as Set Align Group only; CtrlShortcutCommand swaps in Do Align when a group is
// set. Its character, 2, has no entry in kKesta.
constexpr std::array<CtrlShortcut, 7> kCtrlShortcuts = {{
    {kKey0, kCmdRepeatLastMove},
    {kKey1, kCmdOneView},
    {kKey2, kCmdTop},
    {kKey3, kCmdSuperCamera},
    {kKey4, kCmdFourView},
    {kKey9, kCmdAutoRotate},
    {kKeyB, kCmdSetAlignGroup},
}};

}  // namespace

std::span<const Accelerator> AcceleratorTable() { return kKesta; }

int AcceleratorCommandForCharacter(int character, bool alt) {
  // The loop compares only kind and code, so a character typed with Alt has to be turned away
  // here.
  if (alt || character == 0) return 0;
  for (const Accelerator& a : kKesta)
    if (a.kind == Character && a.code == character) return a.command;
  return 0;
}

// All three modifiers must agree: Shift+Insert gives kCmdReplace and Ctrl+Insert kCmdCopy, but
// Ctrl+Shift+Insert gives 0.
int AcceleratorCommandForKey(int key, bool ctrl, bool shift, bool alt) {
  for (const Accelerator& a : kKesta)
    if (a.kind == VirtualKey && a.code == key && a.ctrl == ctrl && a.shift == shift && a.alt == alt)
      return a.command;
  return 0;
}

int AcceleratorCommand(int key, bool ctrl, bool shift, bool alt) {
  // A result of 0 means no match and falls through to the character lookup, so no entry may use 0
  // as its command.
  if (int command = AcceleratorCommandForKey(key, ctrl, shift, alt)) return command;
  return AcceleratorCommandForCharacter(KeyCharacter(key, ctrl, shift, alt), alt);
}

std::span<const CtrlShortcut> CtrlShortcutTable() { return kCtrlShortcuts; }

int CtrlShortcutCommand(int key, bool ctrl, bool alignGroupSet) {
  if (!ctrl) return 0;
  for (const CtrlShortcut& s : kCtrlShortcuts) {
    if (s.key != key) continue;
    // With Ctrl+B the table's command is kCmdSetAlignGroup (707); once a group is set the answer
    // becomes kCmdDoAlign (708).
    if (s.command == kCmdSetAlignGroup && alignGroupSet) return kCmdDoAlign;
    return s.command;
  }
  return 0;
}

}  // namespace volmar
