// write-icons: a build tool that writes the program icon's drawings as the desktop's icon
// files, hicolor/<n>x<n>/apps/volmar.png per drawn size and hicolor/scalable/apps/volmar.svg.
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/icons.h"

namespace {

// Copies each program icon pixel by pixel into a PNG under a folder named for its size, then
// writes the widest one as an SVG made of rectangles. Both writers take colours from PixelColour,
// whose low byte is red, and deal with transparent pixels apart: alpha 0 in the PNG, no rectangle
// in the SVG. A failed write ends the run with 1 and leaves the files already written in place.
QRgb Colour(volmar::IconPixel p) {
  if (p == volmar::IconPixel::Transparent) return qRgba(0, 0, 0, 0);
  std::uint32_t c = volmar::PixelColour(p);
  return qRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

bool WritePng(const volmar::IconImage& icon, const std::filesystem::path& file) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) image.setPixel(x, y, Colour(icon.Pixel(x, y)));
  return image.save(QString::fromStdString(file.string()), "PNG");
}

// The same pixels as squares, one rectangle per horizontal run of one colour.
bool WriteSvg(const volmar::IconImage& icon, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width << "\" height=\"" << icon.height
      << "\" viewBox=\"0 0 " << icon.width << ' ' << icon.height << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width;) {
      volmar::IconPixel p = icon.Pixel(x, y);
      // With one value in columns 3 to 6, end stops at 7 and a single rectangle of width 4 is
      // written.
      int end = x + 1;
      while (end < icon.width && icon.Pixel(end, y) == p) ++end;
      if (p != volmar::IconPixel::Transparent) {
        // Room for the hash sign, six hex digits and the terminating zero.
        char colour[8];
        std::uint32_t c = volmar::PixelColour(p);
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\"" << colour
            << "\"/>\n";
      }
      // The loop header has no step; this moves on to the next run.
      x = end;
    }
  }
  out << "</svg>\n";
  // Flushing before the test lets a late write error, as well as a failed open, reach the caller.
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write-icons DIR\n");
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
  std::vector<const volmar::IconImage*> icons;
  for (const volmar::IconImage& icon : volmar::ProgramIcons()) icons.push_back(&icon);
  if (icons.empty()) return 1;
  const volmar::IconImage* largest = icons.front();
  std::error_code ec;
  for (const volmar::IconImage* icon : icons) {
    std::string size = std::to_string(icon->width) + "x" + std::to_string(icon->height);
    std::filesystem::path folder = root / size / "apps";
    // With ec passed, a failure here does not throw; a folder that is missing shows up as the
    // failed write below.
    std::filesystem::create_directories(folder, ec);
    if (!WritePng(*icon, folder / "volmar.png")) {
      std::fprintf(stderr, "write-icons: cannot write %s\n", (folder / "volmar.png").c_str());
      return 1;
    }
    // The strict comparison keeps the earlier of two equally wide icons.
    if (icon->width > largest->width) largest = icon;
  }
  std::filesystem::path scalable = root / "scalable" / "apps";
  std::filesystem::create_directories(scalable, ec);
  if (!WriteSvg(*largest, scalable / "volmar.svg")) {
    std::fprintf(stderr, "write-icons: cannot write %s\n", (scalable / "volmar.svg").c_str());
    return 1;
  }
  return 0;
}
