// The shell's process-wide state, the program's menu state and the main window handles.
#include "shell/shell_state.h"
#include "modelling/align.h"
#include "modelling/merge.h"
#include "tools/tool_state.h"

namespace volmar {

ShellState& Shell() {
  static ShellState state;
  return state;
}

MenuState& ProgramMenu() {
  static MenuState menu = InitialMenuState();
  return menu;
}

ShellWindowHandles& ShellWindows() {
  static ShellWindowHandles handles;
  return handles;
}

void ResetShellState() {
  Shell() = ShellState{};
  ResetTools();  // the drag mode and centred rotation of the Move menu
  MergeMenu() = MergeSession{};
  ResetAlignment();
  ResetMenuState(ProgramMenu());
}

}  // namespace volmar
