// Character outlines from Qt: the glyph's path at a large size, overlaps removed
// (QPainterPath::simplified), curves flattened into polygons.
#include "platform/qt/qt_outline_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>

#include "platform/outline_fonts.h"
#include "platform/qt/raster_surface.h"

namespace volmar {
namespace {

// Outlines are read at this pixel size, so that Qt's own flattening is far finer than the
// tolerance the letters are made with.
constexpr int kReadSize = 2000;

class QtOutlineFonts final : public OutlineFontSource {
 public:
  std::vector<std::string> Families() override {
    std::vector<std::string> names;
    if (!EnsureGuiApplication()) return names;
    for (const QString& f : QFontDatabase::families())
      if (QFontDatabase::isScalable(f)) names.push_back(f.toStdString());
    return names;
  }

  bool Outline(const std::string& family, int code, GlyphOutline& out) override {
    out = GlyphOutline{};
    if (!EnsureGuiApplication()) return false;
    QFont font(QString::fromStdString(family));
    font.setPixelSize(kReadSize);
    // Qt falls back to another family for an unknown name: that is not the one asked for.
    if (QFontInfo(font).family().compare(QString::fromStdString(family), Qt::CaseInsensitive) != 0) return false;
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid()) return false;
    QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(code)));
    if (glyphs.size() != 1 || glyphs[0] == 0) return false;
    QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    out.advance = advances.isEmpty() ? 0 : advances[0].x();
    out.capHeight = raw.capHeight() > 0 ? raw.capHeight() : raw.ascent();
    const QPainterPath path = raw.pathForGlyph(glyphs[0]).simplified();
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
      std::vector<std::array<double, 2>> contour;
      for (const QPointF& p : polygon) contour.push_back({p.x(), p.y()});
      if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
      if (contour.size() >= 3) out.contours.push_back(std::move(contour));
    }
    return true;
  }
};

}  // namespace

void InstallQtOutlineFonts() {
  static QtOutlineFonts fonts;
  SetOutlineFonts(&fonts);
}

}  // namespace volmar
