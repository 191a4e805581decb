// The program icon `kesta` (32 x 32, and at 16, 48 and 64 pixels for window decorations and
// desktops), the sixteen tool icons of the view window and the seven tool cursors, as pixel
// art of our own: 32 x 32 pixels, one palette colour or transparent each.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace volmar {

// The icon palette. Cursors use only transparent, black and white.
enum class IconPixel : std::uint8_t {
  Transparent,
  Black,
  White,
  Grey,
  LightGrey,
  Yellow,
  Red,
  Blue,
};

// The colour value of a palette entry (red in the low byte, then green, then blue, as
// everywhere in the program); 0 for Transparent, which has no colour.
std::uint32_t PixelColour(IconPixel p);

inline constexpr int kIconSize = 32;

// `rows` holds `height` strings of `width` characters, top row first, one per pixel:
// '.' transparent, '#' black, 'o' white, '=' grey, ':' light grey, 'y' yellow, 'r' red,
// 'b' blue.
struct IconImage {
  std::string_view name;
  int width;
  int height;
  const char* const* rows;

  IconPixel Pixel(int x, int y) const;  // Transparent outside the image
};

struct CursorImage {
  std::string_view name;
  int width;
  int height;
  int hotX;  // the pixel that is the mouse position
  int hotY;
  const char* const* rows;

  IconPixel Pixel(int x, int y) const;  // Transparent, Black or White
};

// By resource name, exactly as the program loads them ("IRotLeft", "CVFIST", "kesta");
// nullptr for an unknown name.
const IconImage* FindIcon(std::string_view name);
const CursorImage* FindCursor(std::string_view name);

std::span<const IconImage> Icons();      // the program icon first, then the tool icons
std::span<const CursorImage> Cursors();

// The program icon at 16, 32, 48 and 64 pixels square, smallest first; the 32-pixel one is
// the `kesta` that FindIcon returns.
std::span<const IconImage> ProgramIcons();

}  // namespace volmar
