// One printed page: the job's picture laid out on the printer's page and drawn band by
// band onto the printer's surfaces, with the output's temporary changes put back.
#pragma once

#include "output/postscript.h"
#include "platform/printer.h"

namespace volmar {

struct PrintPageRequest {
  SizeMode sizeMode = SizeMode::kFinal;
  bool landscape = false;
  PageLayout layout;  // in the printer's device units
  int view = 505;     // the view drawn
  int shadeRange = 1000, contrast = 50;  // Dialog size mode only
  bool frameThinner = false;
  // The abort procedure: run after every band (and while drawing); true stops the page.
  bool (*aborted)() = nullptr;
};

// The printer's page model: hundredths of a millimetre into device pixels.
PageModel PrinterPageModel(const DeviceCaps& printer);

// Draws the page on a started document: every band that meets the image area is clipped
// to it, filled with the background (white is left), framed in Draft, and gets the scene
// in sceneRect. The first negative result of the printer, kPrintUserAbort when the abort
// procedure said so, else 0.
int PrintBands(PrintJob& job, const PrintPageRequest& request);

}  // namespace volmar
