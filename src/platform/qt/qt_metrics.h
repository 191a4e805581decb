// What the program lays out by, measured on Qt: the text font's average and widest
// character and line height, and the style's scroll-bar arrow, bar and thumb sizes.
#pragma once

namespace volmar {

struct QtTextMetrics {
  int pixelHeight = 13;  // the font's pixel height, as surfaces select it
  int averageCharWidth = 7;
  int maxCharWidth = 13;
  int lineHeight = 16;
};
// The font our surfaces draw text in, at that pixel height; defaults without a GUI
// application.
QtTextMetrics MeasureTextFont(int pixelHeight);
// The pixel height of the application's font: what the program's texts are set at.
int ApplicationFontPixelHeight();

struct QtScrollBarMetrics {
  int arrowWidth = 16;  // a horizontal bar's arrow button
  int barHeight = 16;   // a horizontal bar's height
  int thumbWidth = 16;  // the smallest thumb
};
// From the application's style; defaults without a widget application.
QtScrollBarMetrics MeasureScrollBars();

}  // namespace volmar
