// The program's windows: the frame window, the view window with its tools and status line,
// the scene area, and the full-screen Super Camera; their procedures and placement.
#pragma once

#include <cstdint>
#include <string_view>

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
// Writes a status text into its rectangle of the view window (area: a StatusArea); without
// a view window nothing is drawn.
void DrawStatus(int area, std::string_view text);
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

// The poll of long drawing: a pending left press on the view window (which also ends the
// frame) or on the scene area is consumed.
int PollUserAbort();

}  // namespace volmar
