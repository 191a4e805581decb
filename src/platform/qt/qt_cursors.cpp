// Cursors: our pixel-art cursors turned into Qt cursors, each built once.
#include "platform/qt/qt_cursors.h"

#include <QImage>
#include <QPixmap>
#include <map>
#include <string>

#include "resources/icons.h"

namespace volmar {
namespace {

QCursor BuildCursor(const CursorImage& c) {
  QImage image(c.width, c.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const IconPixel p = c.Pixel(x, y);
      if (p == IconPixel::Transparent) continue;
      const std::uint32_t v = PixelColour(p);
      image.setPixel(x, y, qRgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                static_cast<int>((v >> 16) & 0xFF)));
    }
  }
  return QCursor(QPixmap::fromImage(image), c.hotX, c.hotY);
}

}  // namespace

QCursor CursorForName(std::string_view name) {
  if (name == "wait") return QCursor(Qt::WaitCursor);
  const CursorImage* image = FindCursor(name);
  if (image == nullptr) return QCursor(Qt::ArrowCursor);
  // A tool sets its cursor on every mouse move, so the pixmap is made only the first time.
  static std::map<std::string, QCursor, std::less<>> built;
  auto it = built.find(name);
  if (it == built.end()) it = built.emplace(std::string(name), BuildCursor(*image)).first;
  return it->second;
}

}  // namespace volmar
