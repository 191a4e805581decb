// The start-up options read from Qt's screen, fonts and style.
#include "app/screen_metrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "platform/qt/qt_metrics.h"

namespace volmar {

// Fills the start-up options from the primary screen, one text measurement and the style's scroll
// bars. A QApplication must exist first, and without a screen both areas fall back to 1024 by 768
// at the origin. The caption and menu heights are set before the client height, which subtracts
// them.
StartupOptions OptionsFromScreen(int fontPixels) {
  StartupOptions o;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect all = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  QRect avail = screen ? screen->availableGeometry() : all;
  ScreenMetrics& m = o.metrics;
  m.screenWidth = all.width();
  m.screenHeight = all.height();
  const QtTextMetrics text = MeasureTextFont(fontPixels > 0 ? fontPixels : ApplicationFontPixelHeight());
  m.fontPixelHeight = text.pixelHeight;
  m.averageCharWidth = text.averageCharWidth;
  m.maxCharWidth = text.maxCharWidth;
  m.charHeight = text.lineHeight;
  m.menuHeight = text.lineHeight + 8;
  m.captionHeight = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QtScrollBarMetrics bars = MeasureScrollBars();
  m.scrollArrowWidth = bars.arrowWidth;
  m.scrollBarHeight = bars.barHeight;
  m.scrollThumbWidth = bars.thumbWidth;
  m.fullClientWidth = avail.width();
  m.fullClientHeight = avail.height() - m.captionHeight - m.menuHeight;  // of a maximised frame
  // With 1000 by 800 available at the origin, w is 750 and h is 600, so the frame runs from
  // 125,100 to 875,700.
  int w = avail.width() * 3 / 4, h = avail.height() * 3 / 4;
  o.frameRect = Rect{avail.x() + (avail.width() - w) / 2, avail.y() + (avail.height() - h) / 2,
                     avail.x() + (avail.width() + w) / 2, avail.y() + (avail.height() + h) / 2};
  return o;
}

}  // namespace volmar
