// Input state: mouse capture, the cursor clip and position, the focus, which keys are down,
// the cursor shape, and the routing of host input into posted messages.
#include <algorithm>

#include "platform/window_state.h"

namespace volmar {
namespace {

// Input goes only to a window that is enabled together with all its ancestors.
bool AcceptsInput(WindowHandle window) {
  // Handle 0, which callers pass when no window is under the pointer or has the focus, finds no
  // record and is refused here. Otherwise the loop climbs the parent links, so one disabled
  // ancestor is enough to refuse, and it ends above the top-level window.
  const WindowRecord* w = FindWindow(window);
  if (!w) return false;
  for (; w; w = FindWindow(w->parent)) {
    if (!w->enabled) return false;
  }
  return true;
}

// Built from the tracked key state, not from the message being posted, so PostMouseInput must run
// TrackButtons first: a left press then carries kMouseKeyLeft and its release does not.
std::uintptr_t MouseKeys() {
  std::uintptr_t keys = 0;
  if (IsKeyDown(kKeyLeftButton)) keys |= kMouseKeyLeft;
  if (IsKeyDown(kKeyRightButton)) keys |= kMouseKeyRight;
  if (IsKeyDown(kKeyMiddleButton)) keys |= kMouseKeyMiddle;
  if (IsKeyDown(kKeyShift)) keys |= kMouseKeyShift;
  if (IsKeyDown(kKeyControl)) keys |= kMouseKeyControl;
  return keys;
}

// A left double click counts as a press, since the button is down until the next up message.
// Messages that are not listed, such as moves, leave the key state alone.
void TrackButtons(std::uint32_t message) {
  switch (message) {
    case kLeftButtonDown:
    case kLeftButtonDoubleClick:
    case kLeftButtonUp:
      SetKeyDown(kKeyLeftButton, message != kLeftButtonUp);
      break;
    case kRightButtonDown:
    case kRightButtonUp:
      SetKeyDown(kKeyRightButton, message == kRightButtonDown);
      break;
    case kMiddleButtonDown:
    case kMiddleButtonUp:
      SetKeyDown(kKeyMiddleButton, message == kMiddleButtonDown);
      break;
    default:
      break;
  }
}

// The position is stored before the hook runs, so a host that sets the same point again from
// inside the hook stops at the equality test instead of recursing.
void MoveCursor(Point p) {
  WindowsState& s = Windows();
  if (s.cursor == p) return;
  s.cursor = p;
  if (auto hook = s.hooks.onCursorMoved) hook(p);
}

}  // namespace

// The new owner is recorded before the old one is told, so a kCaptureChanged handler calling
// GetCapture already sees it; lParam carries the new owner, 0 on release. A dead handle changes
// nothing.
WindowHandle SetCapture(WindowHandle window) {
  WindowsState& s = Windows();
  WindowHandle previous = s.capture;
  if (window == previous || (window != 0 && !FindWindow(window))) return previous;
  s.capture = window;
  if (previous) SendMessage(previous, kCaptureChanged, 0, static_cast<std::intptr_t>(window));
  return previous;
}

void ReleaseCapture() { SetCapture(0); }
WindowHandle GetCapture() { return Windows().capture; }

void ClipCursor(std::optional<Rect> screen) {
  WindowsState& s = Windows();
  s.cursorClip = screen ? std::optional<Rect>(Normalised(*screen)) : std::nullopt;
  MoveCursor(ClampToCursorClip(s.cursor));
}

std::optional<Rect> GetCursorClip() { return Windows().cursorClip; }

Point ClampToCursorClip(Point p) {
  const std::optional<Rect>& clip = Windows().cursorClip;
  if (!clip) return p;
  // Right and bottom are excluded: a clip from 10 to 20 allows 10 to 19. With left and right both
  // 10 the upper bound would be 9, below the lower one, which std::clamp does not permit; the max
  // holds it at 10.
  p.x = std::clamp(p.x, clip->left, std::max(clip->left, clip->right - 1));
  p.y = std::clamp(p.y, clip->top, std::max(clip->top, clip->bottom - 1));
  return p;
}

void SetCursorPos(Point screen) { MoveCursor(ClampToCursorClip(screen)); }
void NoteCursorPos(Point screen) { Windows().cursor = screen; }
Point GetCursorPos() { return Windows().cursor; }

WindowHandle SetFocus(WindowHandle window) {
  WindowsState& s = Windows();
  WindowHandle previous = s.focus;
  if (window != 0 && !FindWindow(window)) return 0;
  if (window == previous) return previous;
  s.focus = window;
  if (previous) SendMessage(previous, kKillFocus, window);
  // The kill-focus handler may have moved the focus on already.
  if (window && s.focus == window) SendMessage(window, kSetFocus, previous);
  return previous;
}

WindowHandle GetFocus() { return Windows().focus; }

void SetKeyDown(int key, bool down) {
  // Keys form a set, so repeated downs from a held key are undone by a single up.
  if (down) {
    Windows().keysDown.insert(key);
  } else {
    Windows().keysDown.erase(key);
  }
}

bool IsKeyDown(int key) { return Windows().keysDown.count(key) != 0; }

void SetCursor(std::string_view name) {
  WindowsState& s = Windows();
  if (s.cursorName == name) return;
  s.cursorName = name;
  if (auto hook = s.hooks.onCursorChanged) hook(s.cursorName);
}

// The view points into the stored name, so copy it if it must outlast the next SetCursor.
std::string_view CurrentCursorName() { return Windows().cursorName; }

WindowHandle PostMouseInput(std::uint32_t message, Point screen) {
  Point p = ClampToCursorClip(screen);
  // The host has moved its pointer already; it hears about it only when the clip moved it.
  if (p == screen) {
    Windows().cursor = p;
  } else {
    MoveCursor(p);
  }
  TrackButtons(message);
  WindowHandle target = GetCapture() ? GetCapture() : WindowFromPoint(p);
  // By now the cursor and button state are updated, even if the window refuses the message.
  if (!AcceptsInput(target)) return 0;
  Point local = ScreenToClient(target, p);
  PostMessage(target, message, MouseKeys(), PackPoint(local.x, local.y));
  return target;
}

WindowHandle PostKeyInput(std::uint32_t message, int code) {
  if (message == kKeyDown) SetKeyDown(code, true);
  if (message == kKeyUp) SetKeyDown(code, false);
  WindowHandle target = GetFocus();
  if (!AcceptsInput(target)) return 0;
  PostMessage(target, message, static_cast<std::uintptr_t>(code));
  return target;
}

}  // namespace volmar
