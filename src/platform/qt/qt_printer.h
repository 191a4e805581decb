// Printing through QPrinter: the system's printers (CUPS) and PDF files, the page drawn in
// bands of raster pixels, Qt's print dialog as the printer set-up.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

class QPrinter;

namespace volmar {

// The page of a PDF file when none is given: Letter where the locale measures in inches,
// else A4.
PaperSize LocalePaperSize();

// The printer the program prints on, kept for its run: the system's default printer, or a
// PDF file when there is none.
QPrinter& ConfiguredPrinter();
// Makes the configured printer a PDF file of the paper size at 300 dots per inch.
void ConfigurePdfPrinter(const std::string& path, PaperSize paper);

// A job on a printer (kept by the caller): nothing when the printer cannot print.
std::unique_ptr<PrintJob> OpenQtPrintJob(QPrinter& printer);

// The program's printer: the configured printer, set up with Qt's print dialog (owner: the
// widget of the window). headless: no dialog; the configured printer as it is, or none
// when it is not a PDF file and no system printer exists.
// paper: the page of PostScript files without a printer.
void InstallQtPrinter(bool withDialog, PaperSize paper);

}  // namespace volmar
