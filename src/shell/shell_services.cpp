// Invalidating the scene view, the status line texts and the two cursors of long work.
#include "shell/shell_services.h"

#include <string>

#include "platform/window.h"
#include "render/draw_state.h"
#include "shell/windows.h"

namespace volmar {
namespace {

void ShowIn(int area, std::string_view text) {
  Shell().statusText[area] = std::string(text);
  DrawStatus(area, text);
}

}  // namespace

void InvalidateView(bool force) {
  // Ctrl while choosing a command is the user's way of saying "not now" to the redraw.
  if (!force && (!Drawing().autoRedraw || Shell().ctrlAtCommand)) return;
  Drawing().redrawPending = true;
  WindowHandle area = ShellWindows().sceneArea;
  if (area != 0 && IsWindow(area)) InvalidateRect(area, std::nullopt, true);
}

void ShowStatus(std::string_view text) { ShowIn(kStatusLine, text); }
void ShowStatusLeft(std::string_view text) { ShowIn(kStatusLeft, text); }
void ShowStatusRight(std::string_view text) { ShowIn(kStatusRight, text); }

void SetWaitCursor() { SetCursor("wait"); }
void SetArrowCursor() { SetCursor("arrow"); }

}  // namespace volmar
