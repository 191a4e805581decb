// QPrinter print jobs: each band drawn into a raster image and put on the page, PDF files
// written beside their name and renamed when complete, and Qt's print dialog.
#include "platform/qt/qt_printer.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_surface.h"
#include "resources/strings.h"

namespace volmar {
namespace {

// Prints through one QPrinter kept for the process, which the two hooks installed by
// InstallQtPrinter set up and open jobs on. A job runs StartDocument, then NextBand until the band
// comes back empty, then EndDocument, or AbortDocument to give up. The caller draws on the surface
// after NextBand returns, so a band's pixels reach the page only at the following NextBand or
// EndDocument. PDF output grows in a ".part" file that EndDocument renames.
constexpr int kPrinterResolution = 300;
constexpr int kBandRows = 512;

class QtPrintJob final : public PrintJob {
 public:
  explicit QtPrintJob(QPrinter& printer) : printer_(printer) {}
  // A job dropped between start and end counts as aborted, so its partial file goes too.
  ~QtPrintJob() override {
    if (painter_.isActive()) AbortDocument();
  }

  DeviceCaps Caps() const override {
    // Both sizes cover the area inside the margins. Letter with 6.35 mm margins at 300 dpi gives
    // 2400 x 3150 pixels; its 203.2 mm width is cut to 203.
    const QRect px = printer_.pageLayout().paintRectPixels(printer_.resolution());
    const QRectF mm = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
    return DeviceCaps{px.width(), px.height(), static_cast<std::int32_t>(mm.width()),
                      static_cast<std::int32_t>(mm.height())};
  }

  int StartDocument(std::string_view name, int copies) override {
    printer_.setDocName(ToQString(name));
    printer_.setCopyCount(copies);
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
      // Written under a temporary name, so that an aborted or failed job leaves nothing.
      finalPath_ = printer_.outputFileName().toStdString();
      partPath_ = finalPath_ + ".part";
      printer_.setOutputFileName(QString::fromStdString(partPath_));
    }
    if (!painter_.begin(&printer_)) {
      RemovePart();
      return kPrintError;
    }
    // Taken once, so that all bands are cut from the same page size.
    page_ = Caps();
    return kPrintOk;
  }

  int NextBand(Rect& band, Surface*& surface) override {
    // The previous band must be on the page before the surface is resized and handed out again.
    Flush();
    surface = nullptr;
    // An empty band and a null surface, still with kPrintOk, tell the caller that the page is
    // finished.
    if (nextTop_ >= page_.vertRes) {
      band = Rect{};
      return kPrintOk;
    }
    // The last band may be shorter: 3150 rows give six bands of 512 and one of 78.
    band = Rect{0, nextTop_, page_.horzRes, std::min(nextTop_ + kBandRows, page_.vertRes)};
    nextTop_ = band.bottom;
    if (!surface_) surface_ = std::make_unique<RasterSurface>(band.right, kBandRows);
    surface_->Resize(band.right, band.bottom - band.top);
    // The surface reports the whole page's measures, not those of its band.
    surface_->SetCaps(page_);
    current_ = band;
    surface = surface_.get();
    return kPrintOk;
  }

  int EndDocument() override {
    Flush();
    if (!painter_.end()) {
      RemovePart();
      return kPrintError;
    }
    // No partial path means a real printer, with nothing to rename.
    if (partPath_.empty()) return kPrintOk;
    printer_.setOutputFileName(QString::fromStdString(finalPath_));
    std::error_code error;
    // The painter has ended by now, so the file is complete; a file already under the final name
    // is replaced.
    std::filesystem::rename(partPath_, finalPath_, error);
    // Any rename failure is reported as a full disk, whatever its cause.
    if (error) {
      RemovePart();
      return kPrintOutOfDisk;
    }
    return kPrintOk;
  }

  void AbortDocument() override {
    // The pending band is dropped, not drawn.
    current_.reset();
    if (painter_.isActive()) {
      printer_.abort();
      painter_.end();
    }
    RemovePart();
  }

 private:
  // Clearing current_ makes each band go out once; without a pending band this does nothing.
  void Flush() {
    if (!current_ || !surface_) return;
    painter_.drawImage(QPoint(current_->left, current_->top), surface_->Image());
    current_.reset();
  }
  // The printer keeps the file's own name for the next job; the temporary one goes.
  void RemovePart() {
    if (partPath_.empty()) return;
    printer_.setOutputFileName(QString::fromStdString(finalPath_));
    std::error_code ignored;
    std::filesystem::remove(partPath_, ignored);
  }

  // Must outlive the job, whose destructor may still use it.
  QPrinter& printer_;
  QPainter painter_;
  DeviceCaps page_;
  int nextTop_ = 0;
  std::optional<Rect> current_;
  std::unique_ptr<RasterSurface> surface_;
  std::string finalPath_, partPath_;
};

std::unique_ptr<QPrinter>& PrinterSlot() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

void SetPaper(QPrinter& printer, PaperSize paper) {
  QPageSize size(QSizeF(paper.widthHundredthsInch / 100.0, paper.heightHundredthsInch / 100.0), QPageSize::Inch);
  // A quarter inch all round, as a printer's printable area leaves.
  printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
}

bool gWithDialog = false;

std::unique_ptr<PrintJob> OpenConfigured() {
  QPrinter& printer = ConfiguredPrinter();
  if (printer.outputFormat() != QPrinter::PdfFormat && !printer.isValid()) return nullptr;
  // A PDF printer without a file name has nowhere to write, so no job opens.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) return nullptr;
  return OpenQtPrintJob(printer);
}

// copies goes in as the dialog's starting value and comes back as the user's choice; it stays as
// it was on cancel or without a dialog.
bool SetUpWithDialog(WindowHandle owner, int& copies) {
  if (!gWithDialog) return true;
  QPrinter& printer = ConfiguredPrinter();
  printer.setCopyCount(copies);
  QWidget* parent = QtHost::Current() ? QtHost::Current()->TopWidget(owner) : nullptr;
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(ToQString(LoadString(kStrPrintDialogTitle)));
  if (dialog.exec() != QDialog::Accepted) return false;
  // Set again, since the dialog works on this same printer and may have changed it.
  printer.setResolution(kPrinterResolution);
  copies = printer.copyCount();
  return true;
}

}  // namespace

// Sizes are in hundredths of an inch: 210 mm / 25.4 = 8.27 inches, hence 827.
PaperSize LocalePaperSize() {
  if (QLocale::system().measurementSystem() == QLocale::ImperialUSSystem) return PaperSize{850, 1100};
  return PaperSize{827, 1169};  // A4, 210 x 297 mm
}

QPrinter& ConfiguredPrinter() {
  std::unique_ptr<QPrinter>& slot = PrinterSlot();
  // Made on first use; later calls return the same printer with whatever settings it has gathered.
  if (!slot) {
    EnsureGuiApplication();
    QPrinterInfo system = QPrinterInfo::defaultPrinter();
    slot = system.isNull() ? std::make_unique<QPrinter>() : std::make_unique<QPrinter>(system);
    if (system.isNull()) {
      slot->setOutputFormat(QPrinter::PdfFormat);
      SetPaper(*slot, LocalePaperSize());
    }
    slot->setResolution(kPrinterResolution);
  }
  return *slot;
}

void ConfigurePdfPrinter(const std::string& path, PaperSize paper) {
  QPrinter& printer = ConfiguredPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  SetPaper(printer, paper);
  printer.setResolution(kPrinterResolution);
}

std::unique_ptr<PrintJob> OpenQtPrintJob(QPrinter& printer) {
  EnsureGuiApplication();
  return std::make_unique<QtPrintJob>(printer);
}

// The paper goes only into the hooks' record; the configured printer keeps its own page.
void InstallQtPrinter(bool withDialog, PaperSize paper) {
  gWithDialog = withDialog;
  SetPrinterHost(PrinterHost{OpenConfigured, SetUpWithDialog, paper});
}

}  // namespace volmar
