// The keys the shell turns into commands: the control-key shortcuts, the arrow keys that go
// on to the view window, and the accelerator table step of the message loop.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace volmar {

// Ctrl+0, 1, 2, 3, 4, 9 and Ctrl+B: dispatched at once; true when the key was one of them.
bool TranslateCtrlKey(int key);
// The control-key shortcuts first; otherwise the four arrow keys are posted on to the view
// window unchanged. True when the key was taken.
bool ForwardArrowKey(std::uint32_t message, int key, std::intptr_t lParam);
// A key-down or character message that the accelerator table knows becomes that command for
// the frame window, unless its menu item is grayed (then the key does nothing). True when
// the message was taken and must not be dispatched further.
bool TranslateAccelerator(const Message& message);

}  // namespace volmar
