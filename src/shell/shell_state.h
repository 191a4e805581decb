// The shell's process-wide state: the command and option flags of the menus, the program's
// menu state, the handles of the main windows and the last texts of the status line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"
#include "resources/menu.h"
#include "services/program_services.h"  // StatusArea
#include "tools/tool_state.h"  // the drag modes

namespace volmar {

// The frame window's Solid Shading frame memory before anything was saved in it.
constexpr std::int16_t kNoSavedFrame = 32767;

// Auto Redraw and the pending redraw live with the other drawing settings (Drawing()),
// perspective and the current view with the camera (Views()).
struct ShellState {
  bool sceneModified = false;
  bool ctrlAtCommand = false;   // Ctrl was down when the current command began
  bool shiftAtCommand = false;  // Shift likewise; kept after the command for DrawModeShift
  int lastCommand = 0;          // the command being executed, for ToggleOption
  std::int16_t solidFrameSetting = kNoSavedFrame;  // saved on leaving Solid Shading for Lines
  std::int16_t linesFrameSetting = 1;              // saved on leaving Lines Only for Solid
  std::string statusText[3];  // the last text given to each StatusArea
};
ShellState& Shell();

// The menu bar's check marks, gray items and texts as the program keeps them.
MenuState& ProgramMenu();

// Filled in by start-up; 0 while a window does not exist (as in the tests).
struct ShellWindowHandles {
  WindowHandle frame = 0;      // Daddy, which owns the menu
  WindowHandle viewWin = 0;    // the view window around the scene area
  WindowHandle sceneArea = 0;  // ViewSubWin, where the scene is drawn
  WindowHandle super = 0;      // the full-screen Super Camera window
};
ShellWindowHandles& ShellWindows();

// Everything back to how the program starts: the state above and the menu's initial state.
// The window handles are left alone.
void ResetShellState();

}  // namespace volmar
