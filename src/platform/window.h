// Windows with procedures, the one message queue, painting into each window's backing
// surface, timers on a clock the host advances, and the input state hosts keep up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// ---- Windows ------------------------------------------------------------------------------

struct WindowSpec {
  std::string className;
  std::string title;
  WindowProc procedure = nullptr;  // none: every message gets the default processing
  WindowHandle parent = 0;         // 0: a top-level window
  // The client area: in the parent's client pixels, or in screen pixels for a top-level
  // window. There is no frame or caption of ours around it; those are the host's.
  Rect rect;
  bool visible = false;
  int childId = 0;
  Brush background = kWhiteBrush;  // what BeginPaint erases with; the null brush: no erasing
  std::intptr_t createParam = 0;   // the create message's lParam
  // A child with a frame of its own (caption, system menu, sizable border): hosts show it as
  // a tool window over its parent's top-level window, and it stays above its siblings.
  bool ownFrame = false;
};

// Creates the window, sends it the create message, then size and move. Returns 0 when the
// parent is not a live window or the procedure answered the create message with -1.
WindowHandle CreateWindow(const WindowSpec& desc);
// Destroys the children first (each hears the destroy message), then the window. Its
// timers, queued messages, capture and focus go with it; the handle is never reused.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
bool HasOwnFrame(WindowHandle window);

// The client rectangle, always from (0, 0).
Rect GetClientRect(WindowHandle window);
// Where the client area sits: in the parent's client pixels (screen pixels at top level).
Rect GetWindowPlacement(WindowHandle window);
// Places the client area (as GetWindowPlacement gives it), then sends size and move. A new
// size gives the window a new, blank backing surface and invalidates it all.
bool MoveWindow(WindowHandle window, const Rect& placement);
// Returns whether the window was visible before. Showing invalidates the whole window.
bool ShowWindow(WindowHandle window, bool show);
bool IsWindowVisible(WindowHandle window);  // itself and all its ancestors shown
// Returns whether the window was enabled before. Hosts give no input to disabled windows.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);
// Puts the window above its siblings (the last child is the top one), though never above
// the siblings with frames of their own.
void BringWindowToTop(WindowHandle window);

WindowHandle GetParent(WindowHandle window);
// Bottom to top; with 0, the top-level windows.
std::vector<WindowHandle> GetChildren(WindowHandle window);
int GetChildId(WindowHandle window);
WindowHandle FindChild(WindowHandle parent, int childId);  // 0 when none has that id
std::string_view GetClassName(WindowHandle window);
std::string_view GetWindowTitle(WindowHandle window);
void SetWindowTitle(WindowHandle window, std::string_view title);
std::intptr_t GetWindowData(WindowHandle window);
void SetWindowData(WindowHandle window, std::intptr_t data);

Point ClientToScreen(WindowHandle window, Point p);
Point ScreenToClient(WindowHandle window, Point p);
// The client area in screen pixels.
Rect GetScreenRect(WindowHandle window);
// The deepest visible window under a screen point, the top one where siblings overlap.
WindowHandle WindowFromPoint(Point screen);

std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);

// ---- The message queue --------------------------------------------------------------------

// Appends to the queue; false for a handle that is not 0 and not a live window.
bool PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                 std::intptr_t lParam = 0);
// Calls the window's procedure at once and returns its answer; 0 for a dead window.
std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                          std::intptr_t lParam = 0);

// Filters: window 0 takes every window; first = last = 0 takes every message number,
// otherwise first <= message <= last. Order of service: queued messages first in first out,
// then the quit message, then a paint message for the first invalid visible window (parents
// before children, lower before upper). A paint message stays until the window is validated.
//
// GetMessage returns true with a message. It returns false with kQuit (wParam the code)
// once PostQuitMessage was called, and false with kNoMessage when nothing is waiting and the
// host's wait hook brought nothing (a headless host has nothing to wait for).
bool GetMessage(Message& out, WindowHandle window = 0, std::uint32_t first = 0,
                std::uint32_t last = 0);
// True with a message (a quit message too) when one matches; remove takes it off the queue.
bool PeekMessage(Message& out, WindowHandle window = 0, std::uint32_t first = 0,
                 std::uint32_t last = 0, bool remove = true);
// Takes the first queued message of that number for that window (0: any window) off the
// queue, leaving the others in order. This is how a long operation consumes one click.
bool RemoveMessage(WindowHandle window, std::uint32_t message, Message* removed = nullptr);
// A timer message with a callback goes to the callback, the rest to the window procedure.
// A paint handler that never called BeginPaint still leaves the window validated, so that
// a forgetful procedure cannot make the loop spin.
std::intptr_t DispatchMessage(const Message& message);
// Gets and dispatches until nothing is waiting or quit was posted; the number dispatched.
int DispatchPending();
int QueuedMessageCount();

// The quit flag stays set: every later GetMessage returns false with it, which is what ends
// a modal loop and the outer loop in turn.
void PostQuitMessage(int code);
bool QuitPosted();
int QuitCode();

// ---- Painting -----------------------------------------------------------------------------

using SurfaceFactory = std::unique_ptr<Surface> (*)(int width, int height);
// Windows created afterwards get a backing surface of their client size from it. Without a
// factory windows have none: paint messages still come, but BeginPaint hands out no surface.
void SetSurfaceFactory(SurfaceFactory factory);
// A surface of that size from the factory (for pictures that are not windows); nullptr
// without a factory.
std::unique_ptr<Surface> CreateSurface(int width, int height);

// rect in client pixels, none for the whole client area; clipped to the client area.
// erase asks BeginPaint to fill the invalid part with the window's background brush.
void InvalidateRect(WindowHandle window, std::optional<Rect> rect = std::nullopt,
                    bool erase = true);
void ValidateRect(WindowHandle window, std::optional<Rect> rect = std::nullopt);
// The bounds of the pending update region; empty when the window is valid.
Rect GetUpdateRect(WindowHandle window);
// Sends the paint message now if the window is visible and invalid.
void UpdateWindow(WindowHandle window);

struct PaintInfo {
  Surface* surface = nullptr;  // the backing surface, clipped to the update region
  Rect invalid;                // bounds of what was invalid, in client pixels
  bool erased = false;         // the background brush was painted over it
};
// Hands out the backing surface clipped to the update region (erased first if any
// invalidation asked for it) and validates the window. The surface keeps its mapping and
// drawing state from one paint to the next, like a window's own drawing context.
PaintInfo BeginPaint(WindowHandle window);
// Lifts the clip and tells the host the pixels changed.
void EndPaint(WindowHandle window, const PaintInfo& paint);
// The backing surface for drawing outside a paint (xor feedback, status texts); nullptr for
// no surface. The host is told the pixels changed, since the caller is about to draw, and
// again after each PumpHostInput until the program next waits for input.
Surface* WindowSurface(WindowHandle window);
// The backing surface as it stands, for a host to show. Unlike WindowSurface it tells the
// host nothing, since looking at the pixels changes none; nullptr for no surface.
const Surface* BackingSurface(WindowHandle window);

// ---- Timers and the clock -----------------------------------------------------------------

using TimerProc = void (*)(WindowHandle window, std::uint32_t message, std::uintptr_t id,
                           std::uint32_t time);
// Arms (or re-arms) timer id of the window, due every ms milliseconds of the platform clock.
// window 0 needs a callback. Returns id, or 0 when refused (dead window, id 0).
std::uintptr_t SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t ms,
                        TimerProc callback = nullptr);
// Also takes the timer's queued message off the queue.
bool KillTimer(WindowHandle window, std::uintptr_t id);
// Milliseconds since the platform started, as the host advanced them.
std::uint32_t ClockMs();
// Moves the clock on and posts a timer message for every timer that fell due, at most one
// waiting per timer however many periods passed.
void AdvanceClock(std::uint32_t ms);

// ---- Input state --------------------------------------------------------------------------

// While a window holds the capture, hosts give it every mouse message, in its coordinates.
// Each returns the previous owner; the one losing the capture gets kCaptureChanged.
WindowHandle SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle GetCapture();

// A screen rectangle the cursor is kept in (right and bottom excluded); none: anywhere.
void ClipCursor(std::optional<Rect> screen);
std::optional<Rect> GetCursorClip();
// The screen point moved into the clip rectangle.
Point ClampToCursorClip(Point screen);
void SetCursorPos(Point screen);  // clamped; the host moves the real pointer
// A host tells where its real pointer is, outside our windows too; nothing is moved or posted.
void NoteCursorPos(Point screen);
Point GetCursorPos();

// Returns the previous focus. The window losing it gets kKillFocus, the new one kSetFocus.
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetFocus();

// Key state by the key codes of platform/keys.h, kept up to date by the hosts.
void SetKeyDown(int key, bool down);
bool IsKeyDown(int key);

// Cursor names: "arrow", "wait", and the program's own ("CVFIST", ...). Hosts show it.
void SetCursor(std::string_view name);
std::string_view CurrentCursorName();

// What both hosts do with real (or scripted) input. A mouse position in screen pixels is
// clamped to the cursor clip, becomes the cursor position, and goes to the capture owner or
// else the window under it, in that window's client pixels, with the key flags of the moment
// (button messages update the button's key state first). Nothing is posted to a disabled
// window. Returns the window posted to, or 0.
WindowHandle PostMouseInput(std::uint32_t message, Point screen);
// Key down and up update the key state; all three go to the focus window. Returns it, or 0.
WindowHandle PostKeyInput(std::uint32_t message, int code);

// ---- Hosts --------------------------------------------------------------------------------

enum class WindowChange : std::uint8_t { Created, Destroyed, Placement, Visibility, Enabled, Title, Order };

// The platform calling back its host: what the host hears and provides (the headless host
// leaves every one empty).
struct WindowHostCallbacks {
  void (*onWindowChanged)(WindowHandle, WindowChange) = nullptr;
  void (*onWindowPixelsChanged)(WindowHandle) = nullptr;
  void (*onCursorChanged)(std::string_view name) = nullptr;
  void (*onCursorMoved)(Point screen) = nullptr;
  // GetMessage found nothing: wait for real input (posting it) and return true, or return
  // false when nothing can come.
  bool (*waitForInput)() = nullptr;
  // A long operation is about to look for a click: move input that is waiting into the queue.
  void (*pumpInput)() = nullptr;
};
void SetWindowHostCallbacks(const WindowHostCallbacks& hooks);
// Calls the host's pumpInput callback, if any, unless the program is painting from inside the
// host's own painting (a dialog's user-drawn items): running the host's event loop from there
// would deliver timers, input and paints into the paint that is under way.
void PumpHostInput();
// Holds the host's pump off while it lives.
class HostPaintInProgress {
 public:
  HostPaintInProgress();
  ~HostPaintInProgress();
  HostPaintInProgress(const HostPaintInProgress&) = delete;
  HostPaintInProgress& operator=(const HostPaintInProgress&) = delete;
};

// Drops every window, message, timer and input state, the surface factory, the host hooks
// and the message boxes' state, without sending anything; tests start clean with it.
void ResetWindows();

}  // namespace volmar
