// Invalidating the scene view, the status line texts, the two cursors of long work, and the
// program's ProgramServices that offers them to the subsystems.
#include "shell/shell_services.h"

#include <string>

#include "platform/window.h"
#include "render/draw_state.h"
#include "services/program_services.h"
#include "shell/titles.h"

namespace volmar {
namespace {

void ShowIn(int area, std::string_view text) {
  Shell().statusText[area] = std::string(text);
  if (StatusLine().drawStatus) StatusLine().drawStatus(area, text);
}

}  // namespace

void InvalidateView(bool force) {
  // Ctrl while choosing a command is the user's way of saying "not now" to the redraw.
  if (!force && (!Drawing().autoRedraw || Shell().ctrlAtCommand)) return;
  Drawing().redrawPending = true;
  WindowHandle area = ShellWindows().sceneArea;
  if (area != 0 && IsWindow(area)) InvalidateRect(area, std::nullopt, true);
}

StatusLineHooks& StatusLine() {
  static StatusLineHooks hooks;
  return hooks;
}

void ShowStatus(std::string_view text) { ShowIn(kStatusLine, text); }
void ShowStatusLeft(std::string_view text) { ShowIn(kStatusLeft, text); }
void ShowStatusRight(std::string_view text) { ShowIn(kStatusRight, text); }

void SetWaitCursor() { SetCursor("wait"); }
void SetArrowCursor() { SetCursor("arrow"); }

namespace {

class ShellProgramServices final : public ProgramServices {
 public:
  void showStatus(StatusArea area, std::string_view text) override { ShowIn(area, text); }
  void setWaitCursor(bool on) override {
    if (on) SetWaitCursor();
    else SetArrowCursor();
  }
  void invalidateView(bool force) override { InvalidateView(force); }
  bool sceneModified() override { return Shell().sceneModified; }
  void setSceneModified(bool modified) override { Shell().sceneModified = modified; }
  void showSceneTitle() override { ShowSceneTitle(); }
};

}  // namespace

void InstallProgramServices() {
  static ShellProgramServices services;
  SetServices(&services);
}

}  // namespace volmar
