// ProgramServices: what the subsystems ask of the program (status line, wait cursor, redraw,
// the modified flag, the scene title), and the one place the program puts its answer.
#pragma once

#include <string_view>

namespace volmar {

// The three places a status text can go: the whole line and its two halves.
enum StatusArea : int { kStatusLine = 0, kStatusLeft = 1, kStatusRight = 2 };

// Every service is always implemented: the program's implementation lives in shell/, the
// recording one that tests use in tests/support/. There is nothing optional to leave empty.
class ProgramServices {
 public:
  virtual ~ProgramServices() = default;

  // Clears the area's rectangle and writes the text from its top-left corner; an empty text
  // only clears it.
  virtual void showStatus(StatusArea area, std::string_view text) = 0;
  virtual void setWaitCursor(bool on) = 0;  // the hourglass on, the arrow back off
  // Marks the scene for redrawing and invalidates the scene area: always when forced, else
  // only when Auto Redraw is on and Ctrl was not held as the command began.
  virtual void invalidateView(bool force) = 0;

  virtual bool sceneModified() = 0;
  virtual void setSceneModified(bool modified) = 0;
  virtual void showSceneTitle() = 0;  // the title status back to the scene's title
};

// The implementation in use. Asking before one is installed is a wiring fault of the
// program, and it stops there rather than doing nothing.
ProgramServices& Services();
// Installs `services` (kept, not owned) and returns the one it replaces, or null.
ProgramServices* SetServices(ProgramServices* services);

}  // namespace volmar
