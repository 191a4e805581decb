// The program's windows: the frame window, the view window with its tools and status line,
// the scene area, and the full-screen Super Camera; their procedures and placement.
#pragma once

#include <cstdint>

#include "platform/messages.h"
#include "platform/region.h"

namespace volmar {

// Read once at start-up from the host.
struct ScreenMetrics {
  std::int32_t screenWidth = 640, screenHeight = 480;
  std::int32_t fullClientWidth = 640, fullClientHeight = 440;  // a maximised frame's client area
  std::int32_t iconWidth = 32, iconHeight = 32;
  std::int32_t captionHeight = 20;
  std::int32_t frameBorder = 4;
  std::int32_t maxCharWidth = 8;
  std::int32_t menuHeight = 20;
  // The system font: its pixel height as surfaces select it, its average character width
  // and its line height.
  std::int32_t fontPixelHeight = 13;
  std::int32_t averageCharWidth = 8;
  std::int32_t charHeight = 16;
  // A horizontal scroll bar: its arrow buttons' width, its height, its smallest thumb.
  std::int32_t scrollArrowWidth = 16, scrollBarHeight = 16, scrollThumbWidth = 16;
};
ScreenMetrics& Screen();

// The user message that opens the titles dialog.
constexpr std::uint32_t kTitlesDialogMessage = kUserMessage + 3;
// The colour box's message to the view window: red, green, blue and gloss bytes in lParam.
constexpr std::uint32_t kApplyShadeMessage = kUserMessage + 2;

std::intptr_t FrameWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);
std::intptr_t ViewWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
std::intptr_t SceneAreaProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);
std::intptr_t SuperWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam);

// Creates the four windows (the frame hidden, the full-screen window hidden); false when
// one cannot be made.
bool CreateProgramWindows(const Rect& frameRect);

// Re-places the view window in the frame (full size, or reduced in Resize View mode).
void LayoutViewWindow();
// Shows the view window again, closing the Super Camera first when it shows.
void ShowViewWindow();
void EnterSuperCamera();

// Resize View mode and the reduced window's place (x, y, width, height; width 0 = unset).
struct ViewWindowMode {
  bool resizeViewMode = false;
  Rect placement{0, 0, 0, 0};
  bool frameIconic = false;
};
ViewWindowMode& ViewWindowPlacement();

// What the windows hand to subsystems that plug in later.
struct WindowHooks {
  void (*afterScenePaint)() = nullptr;  // auto-rotate re-arms its timer
  bool (*autoRotating)() = nullptr;
  void (*stopAutoRotate)() = nullptr;   // restores the camera
  void (*aboutBox)() = nullptr;
  bool (*preferencesDialog)() = nullptr;  // true: apply the preferences again
  void (*titlesDialog)() = nullptr;
  void (*hideColourBox)() = nullptr;
};
WindowHooks& WindowShell();

// The poll of long drawing: a pending left press on the view window (which also ends the
// frame) or on the scene area is consumed.
int PollUserAbort();

}  // namespace volmar
