// The printer host the program's host installs.
#include "platform/printer.h"

namespace volmar {

namespace {
PrinterHost& Host() {
  static PrinterHost host;
  return host;
}
}  // namespace

void SetPrinterHost(const PrinterHost& host) { Host() = host; }
const PrinterHost& Printer() { return Host(); }

PaperSize DefaultPaper() { return Host().paper; }

std::unique_ptr<PrintJob> OpenPrinter() { return Host().open ? Host().open() : nullptr; }

}  // namespace volmar
