// Text and scroll-bar measures from the fonts and the style Qt has.
#include "platform/qt/qt_metrics.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

#include "platform/qt/raster_surface.h"

namespace volmar {

// Measures the text font, the application font and the scroll bars in whole pixels. Each function
// first checks for the application object it needs and, without one, returns the header's
// defaults, except that MeasureTextFont keeps the height it was asked for. Measured sizes are
// clamped from below, so none comes back zero or negative.
QtTextMetrics MeasureTextFont(int pixelHeight) {
  QtTextMetrics m;
  m.pixelHeight = std::max(pixelHeight, 1);
  if (!EnsureGuiApplication()) return m;
  const QFontMetrics metrics(RasterTextFont(m.pixelHeight));
  m.averageCharWidth = std::max(1, metrics.averageCharWidth());
  m.maxCharWidth = std::max(1, metrics.maxWidth());
  m.lineHeight = std::max(1, metrics.height());
  return m;
}

int ApplicationFontPixelHeight() {
  if (!EnsureGuiApplication()) return QtTextMetrics{}.pixelHeight;
  return std::max(1, QFontInfo(QGuiApplication::font()).pixelSize());
}

QtScrollBarMetrics MeasureScrollBars() {
  QtScrollBarMetrics m;
  // The style belongs to QApplication; a plain QGuiApplication fails this cast and gets the
  // defaults.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return m;
  const QStyle* style = QApplication::style();
  const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  m.barHeight = std::max(8, extent);
  m.arrowWidth = m.barHeight;  // the arrow buttons are square
  m.thumbWidth = std::max(8, style->pixelMetric(QStyle::PM_ScrollBarSliderMin));
  return m;
}

}  // namespace volmar
