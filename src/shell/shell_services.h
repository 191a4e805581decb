// The small services nearly every command uses: invalidating the scene view, the status
// line of the view window, and the arrow and hourglass cursors.
#pragma once

#include <string_view>

#include "shell/shell_state.h"

namespace volmar {

// Sets RedrawPending and invalidates the whole scene area (erasing it) when forced, or when
// Auto Redraw is on and Ctrl was not held as the command began. Without a scene area window
// only RedrawPending is set.
void InvalidateView(bool force);

// The view window draws the status rectangles; until it is up, the texts are only kept.
// Each clears its rectangle and writes the text from the top-left corner; an empty text
// only clears it.
void ShowStatus(std::string_view text);
void ShowStatusLeft(std::string_view text);
void ShowStatusRight(std::string_view text);

void SetWaitCursor();
void SetArrowCursor();

// Installs the program's ProgramServices, which answers with the functions above, the
// shell's modified flag and the title status.
void InstallProgramServices();

}  // namespace volmar
