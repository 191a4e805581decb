// The printer: the configured device's page, a print job that draws its page band by band
// onto a surface, and the printer set-up the user answers. The host installs the factory;
// without one there is no printer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Results of the job calls: 0 or more is success; the negative codes of the old spooler.
enum PrintResult : int {
  kPrintOk = 0,
  kPrintError = -1,         // anything else that went wrong
  kPrintUserAbort = -3,
  kPrintOutOfDisk = -4,
  kPrintOutOfMemory = -5,
};

// One document on the configured printer. Device units are the page's printable area in
// pixels, (0, 0) at its top left.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // The printable page: pixels and millimetres.
  virtual DeviceCaps Caps() const = 0;
  virtual int StartDocument(std::string_view name, int copies) = 0;
  // The next band of the page in device units, and the surface to draw it on: its pixel
  // (0, 0) is the band's top left, white at first. An empty band ends the page.
  virtual int NextBand(Rect& band, Surface*& surface) = 0;
  // Sends the document; after an abort nothing is sent and no file is left.
  virtual int EndDocument() = 0;
  virtual void AbortDocument() = 0;
};

// A paper size in hundredths of an inch.
struct PaperSize {
  int widthHundredthsInch = 850, heightHundredthsInch = 1100;
};

struct PrinterHost {
  // The configured printer as a device, or none.
  std::unique_ptr<PrintJob> (*open)() = nullptr;
  // The printer set-up: the user chooses the printer (or a PDF file) and the copies. False
  // when cancelled.
  bool (*setUp)(WindowHandle owner, int& copies) = nullptr;
  // The paper of files made for a printer (PostScript) when none is configured: the
  // locale's, or what the user asked for.
  PaperSize paper;
};
void SetPrinterHost(const PrinterHost& host);
const PrinterHost& Printer();

PaperSize DefaultPaper();
// OpenPrinter: the configured printer, or none.
std::unique_ptr<PrintJob> OpenPrinter();

}  // namespace volmar
