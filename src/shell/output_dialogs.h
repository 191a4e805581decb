// The output commands that open dialogs (Print\Save Patterns, Print\Save PostScript,
// Save PICT), printing, and the PIC job of the view shown.
#pragma once

#include <functional>

#include "files/file_dialogs.h"
#include "files/stream.h"
#include "output/pic.h"
#include "output/postscript.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// An output file job: the save dialog with the title and pattern of the strings, then the
// writer on the open file (1 written, 0 failed after its message); a failed file is
// deleted. True when the file was written.
using FileWriter = std::function<int(FileStream& file, const SaveDialogRequest& request)>;
bool RunOutputFileJob(int titleId, int patternId, const FileWriter& writer);

// Repaints a window that shows the scene (the scene area, the Super Camera) for reading
// its pixels, with the output-running mark set meanwhile.
void RepaintForCapture(WindowHandle window);

// File > Print\Save Patterns..., Print\Save PostScript... and Save PICT...: their dialogs,
// then the job.
void PrintPatterns();
void PrintPostScript();
void SavePict();

// File > Save TIFF... (the scene area as a 16-tone grey TIFF file) and Edit > Copy (the
// scene area on the clipboard as a bitmap and a metafile).
void SaveTiff();
void CopyViewToClipboard();

// Prints the view on the configured printer in the size mode, after the printer set-up;
// 1 when the job ran (or the set-up was cancelled), 0 when there was no printer.
int PrintView(SizeMode mode);

// The PIC job of the view the scene area shows, for a client area on a screen.
PicJob PicJobForCurrentView(const DeviceCaps& screen, const Rect& client);

}  // namespace volmar
