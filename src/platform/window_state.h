// The windows layer's process-wide state, shared by window.cpp, message_queue.cpp and
// window_input.cpp; nothing outside the platform folder includes it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/window.h"

namespace volmar {

struct WindowRecord {
  bool live = false;
  std::string className;
  std::string title;
  WindowProc procedure = nullptr;
  WindowHandle parent = 0;
  std::vector<WindowHandle> children;  // bottom to top
  Rect placement;                      // client area in the parent's (or screen) pixels
  bool visible = false;
  bool enabled = true;
  int childId = 0;
  std::intptr_t data = 0;
  Brush background = kWhiteBrush;
  std::unique_ptr<Surface> surface;
  Region update;  // client pixels still to paint
  bool erase = false;
  bool painted = false;  // BeginPaint was called during the current paint dispatch
  bool drawnDirectly = false;  // its surface was handed out since the program last waited
  bool destroying = false;
  bool ownFrame = false;
};

struct TimerRecord {
  WindowHandle window = 0;
  std::uintptr_t id = 0;
  std::uint32_t interval = 1;
  TimerProc callback = nullptr;
  std::uint64_t due = 0;
  bool queued = false;  // its message is waiting; no second one is posted
};

struct WindowsState {
  std::vector<WindowRecord> windows;   // handle h is windows[h - 1]
  std::vector<WindowHandle> topLevel;  // bottom to top
  std::deque<Message> queue;
  std::vector<TimerRecord> timers;
  std::uint64_t clock = 0;
  bool quit = false;
  int quitCode = 0;
  WindowHandle capture = 0;
  WindowHandle focus = 0;
  std::optional<Rect> cursorClip;
  Point cursor;
  std::set<int> keysDown;
  std::string cursorName = "arrow";
  SurfaceFactory factory = nullptr;
  WindowHostCallbacks hooks;
  // Surfaces replaced by a resize. Code that was drawing on one when the host pumped input
  // (a long paint polling for a click) still holds it, so it lives until the next
  // GetMessage, when every such caller has returned.
  std::vector<std::unique_ptr<Surface>> retiredSurfaces;
};

WindowsState& Windows();
// The live window behind a handle, or nullptr. The pointer is good only until the next
// window is created, so it is never kept across a call that may send a message.
WindowRecord* FindWindow(WindowHandle window);
void NotifyWindowChanged(WindowHandle window, WindowChange change);
void NotifyPixelsChanged(WindowHandle window);
// Queue housekeeping the window code needs.
void ForgetQueuedMessages(WindowHandle window);
void KillWindowTimers(WindowHandle window);
// The first window (top-level order, parents first) that is visible and invalid and passes
// the filter; 0 when none.
WindowHandle FirstWindowToPaint(WindowHandle filter);
// Sends the paint message and validates the window if the procedure did not paint.
std::intptr_t DeliverPaint(WindowHandle window);

}  // namespace volmar
