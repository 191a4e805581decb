// The output commands that open dialogs (Print\Save Patterns, Print\Save PostScript,
// Save PICT), printing, and the PIC job of the view shown.
#pragma once

#include "output/pic.h"
#include "output/postscript.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Fills the command table's output hooks.
void InstallOutputDialogs();

// Prints the view on the configured printer in the size mode, after the printer set-up;
// 1 when the job ran (or the set-up was cancelled), 0 when there was no printer.
int PrintView(SizeMode mode);

// The PIC job of the view the scene area shows, for a client area on a screen.
PicJob PicJobForCurrentView(const DeviceCaps& screen, const Rect& client);

}  // namespace volmar
