// The headless host: the program with no display. Windows keep raster backing surfaces that
// nobody shows; input arrives as posted messages; message boxes and dialogs are answered by
// the scripts of platform/message_box.h and platform/dialog.h.
#pragma once

namespace volmar {

// Installs the raster surface factory and removes any host's message-box, dialog and
// window hooks, so that scripts answer.
void InstallHeadlessHost();

}  // namespace volmar
