// Control-key shortcuts, the arrow keys passed on to the view window, and the accelerator
// step of the message loop.
#include "shell/keyboard.h"

#include "modelling/align.h"
#include "modelling/merge.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "resources/accelerators.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/shell_state.h"

namespace volmar {
namespace {

// Through the frame window's procedure when it exists, so the command runs with the store
// locked like any other; straight to the dispatcher before (and in tests).
void SendCommand(int command) {
  WindowHandle frame = ShellWindows().frame;
  if (frame != 0 && IsWindow(frame)) SendMessage(frame, kCommand, static_cast<std::uintptr_t>(command), 0);
  else DispatchCommand(frame, command);
}

}  // namespace

bool TranslateCtrlKey(int key) {
  int command = CtrlShortcutCommand(key, IsKeyDown(kKeyControl), Alignment().groupSet);
  if (command == 0) return false;
  // These reach their commands whatever the menu says; the handlers refuse what they must.
  DispatchCommand(ShellWindows().frame, command);
  return true;
}

bool ForwardArrowKey(std::uint32_t message, int key, std::intptr_t lParam) {
  if (TranslateCtrlKey(key)) return true;
  WindowHandle view = ShellWindows().viewWin;
  if (!IsArrowKey(key) || view == 0) return false;
  return PostMessage(view, message, static_cast<std::uintptr_t>(key), lParam);
}

bool TranslateAccelerator(const Message& message) {
  const int code = static_cast<int>(message.wParam);
  const bool alt = IsKeyDown(kKeyAlt);
  int command = 0;
  // Key-downs match the virtual-key entries and the characters the hosts post for them the
  // character entries, so that one key press gives at most one command.
  if (message.message == kKeyDown)
    command = AcceleratorCommandForKey(code, IsKeyDown(kKeyControl), IsKeyDown(kKeyShift), alt);
  else if (message.message == kChar) command = AcceleratorCommandForCharacter(code, alt);
  if (command == 0) return false;
  if (!IsGrayed(ProgramMenu(), command)) SendCommand(command);
  return true;
}

}  // namespace volmar
