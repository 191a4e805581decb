// Start-up in its order, the message loop, and closing down.
#pragma once

#include <functional>
#include <string>

#include "platform/region.h"
#include "shell/windows.h"

namespace volmar {

struct StartupOptions {
  ScreenMetrics metrics;
  Rect frameRect{0, 0, 640, 440};  // the frame's client area on the screen
  std::string commandLine;         // the first word is a scene file
  // A scene file named by a host whose command line is already split into words (a path
  // with blanks or of any length); it takes the place of the command line's first word.
  std::string fileName;
  bool showAboutBox = true;        // the start-up title
  // Called once the frame window exists, before it is shown (the Qt host puts the menu bar
  // on it there).
  std::function<void(WindowHandle frame)> frameCreated;
};

// Builds the program: windows, lighting, the store, preferences, the command-line file.
// The store is unlocked at the end. False when the windows or the store cannot be made.
bool InitApplication(const StartupOptions& options);
// Gets and dispatches messages, accelerators first, until quit (returns its code) or, for
// a host with nothing to wait for, until nothing is left (returns -1).
int RunMessageLoop();
// Frees what start-up made; the program can start again afterwards (tests do).
void ShutdownApplication();

}  // namespace volmar
