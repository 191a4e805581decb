// Command dispatch: every menu command number, from the menu, the accelerators, the
// control-key shortcuts or code, goes through DispatchCommand to its handler; plus the
// commands of the Edit, Draw and Move menus that belong to no other subsystem.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace volmar {

// Samples Ctrl and Shift, records the command, runs its handler, then forgets Ctrl.
// Numbers that name no command (917 and 918 among them) do nothing. True when a handler
// ran (it may still have refused in the current state); false for such numbers.
bool DispatchCommand(WindowHandle window, int command);

// Inverts the flag and makes the check mark of the command being run match it.
void ToggleOption(bool& flag);

// Draw > No Frame .. Frame Thick (607..610); the Outline check mark remembers whether the
// frame is drawn in the outline colour (positive setting) or in the object's shade.
void SelectFrame(int command);
// Draw > Shade (612) or Outline (613).
void SelectOutlineOrShade(int command);
// Draw > Solid Shading, Lines Only, Points Only (615..617), with the frame each keeps.
void SelectDrawMode(int command);

// Edit > Undo: every record B back to the identity and the camera zoom to the checkpoint.
void UndoMoves();
// Edit > Select All (not in the Camera view).
void SelectAllCommand();
// Create > Cube, Wedge, Sphere 1..4 (306..311).
void CreatePrimitive(int command);
// Edit > Remove as Shift+Del and Backspace do it.
void RemoveSelection();

// The second half of File > New: an empty scene with the start-up camera, lights, colours
// and frame.
void ResetScene();
// The save question on closing; false keeps the program running.
bool QueryCloseScene();

}  // namespace volmar
