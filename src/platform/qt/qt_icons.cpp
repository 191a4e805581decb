// The program's window icon and the dialogs' icon pictures, made from our pixel art.
#include "platform/qt/qt_icons.h"

namespace volmar {

QIcon QtProgramIcon() {
  QIcon icon;
  for (const IconImage& size : ProgramIcons()) icon.addPixmap(QPixmap::fromImage(PixelArtImage(size)));
  return icon;
}

QPixmap QtResourceIcon(std::string_view name) {
  const IconImage* image = FindIcon(name);
  return image ? QPixmap::fromImage(PixelArtImage(*image)) : QPixmap();
}

}  // namespace volmar
