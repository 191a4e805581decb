// Our pixel-art icons as Qt pictures: the program's window icon in all its sizes and the
// icons that dialog templates name.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string_view>

#include "resources/icons.h"

namespace volmar {

// An icon or cursor as an ARGB image of its own size, transparent where it has no colour.
template <class PixelArt>
QImage PixelArtImage(const PixelArt& art) {
  QImage image(art.width, art.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const IconPixel p = art.Pixel(x, y);
      if (p == IconPixel::Transparent) continue;
      const std::uint32_t v = PixelColour(p);
      image.setPixel(x, y, qRgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                                static_cast<int>((v >> 16) & 0xFF)));
    }
  }
  return image;
}

// The program icon at 16, 32, 48 and 64 pixels, which the Qt host gives every top-level window.
QIcon QtProgramIcon();

// The icon of that resource name ("kesta", "ISun"), a null pixmap for an unknown name; the
// picture loader for the icon controls of dialogs.
QPixmap QtResourceIcon(std::string_view name);

}  // namespace volmar
