// Putting copied pictures on Qt's clipboard.
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/clipboard.h"

namespace volmar {
namespace {

// Returns true when the picture holds nothing, leaving the clipboard as it was; false means there
// is no clipboard.
bool PutOnClipboard(const ClipboardPicture& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  if (!picture.HasBitmap() && picture.metafile.empty()) return true;
  auto* data = new QMimeData;
  if (picture.HasBitmap()) {
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    // A mono image stores palette indexes, so both colours must be set: 0 is black and 1 white.
    // The source has one element per pixel, row after row without padding: at width 10, pixel (3,
    // 2) is element 23, and any non-zero value gives white.
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        image.setPixel(x, y, picture.bitmap[static_cast<std::size_t>(y) * picture.width + x] ? 1 : 0);
    data->setImageData(image);
  }
  if (!picture.metafile.empty()) {
    data->setData(QStringLiteral("image/x-wmf"),
                  QByteArray(reinterpret_cast<const char*>(picture.metafile.data()),
                             static_cast<qsizetype>(picture.metafile.size())));
  }
  clipboard->setMimeData(data);  // the clipboard owns it
  return true;
}

}  // namespace

void InstallQtClipboard() { SetClipboardHandler(PutOnClipboard); }

}  // namespace volmar
