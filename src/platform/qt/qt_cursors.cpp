// Cursors: our pixel-art cursors turned into Qt cursors, each built once.
#include "platform/qt/qt_cursors.h"

#include <QPixmap>
#include <map>
#include <string>

#include "platform/qt/qt_icons.h"

namespace volmar {
namespace {

QCursor BuildCursor(const CursorImage& c) {
  return QCursor(QPixmap::fromImage(PixelArtImage(c)), c.hotX, c.hotY);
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
