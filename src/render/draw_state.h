// Drawing settings chosen by the user and the flags that steer one frame of drawing.
#pragma once

#include <cstdint>

#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Draw modes, numbered as their Draw menu commands.
enum DrawModeId : int { kSolidShading = 615, kLinesOnly = 616, kPointsOnly = 617 };

struct DrawSettings {
  int drawMode = kSolidShading;
  // 0 no frame; magnitude 1, 3, 5 = pen width; positive = outline colour, negative = own colour.
  std::int16_t frameSetting = 0;
  Colour outlineColour = kBlack;
  Colour backgroundColour = kWhite;
  bool gridAndAxes = false;
  bool drawModeShift = false;  // picking regions are extent rectangles
  bool autoRedraw = true;
  bool redrawPending = false;
};
DrawSettings& Drawing();

// The min/max box of what was painted, in logical units; empty while min > max.
struct Extent {
  std::int32_t minX = 32767, maxX = 0, minY = 32767, maxY = 0;
  void Reset() { *this = Extent{}; }
  void Add(std::int32_t x, std::int32_t y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  }
  void Add(const Extent& e) {
    Add(e.minX, e.minY);
    Add(e.maxX, e.maxY);
  }
  Rect AsRect() const { return {minX, minY, maxX, maxY}; }
};

// The writer of a running image output, as the painter sees it: it receives each painted
// polygon (logical points and the painted colour; false stops the object) and point, and a
// print job runs the printer's abort procedure between objects. What a writer does not take
// is left as it is here.
class PaintedOutput {
 public:
  virtual bool polygonPainted(const Point*, int, Colour, const Extent&) { return true; }
  virtual void pointPainted(Point) {}
  virtual void printerAbort() {}

 protected:
  ~PaintedOutput() = default;
};

struct FrameState {
  bool stopFrame = false;         // a click in the view window ended the frame
  bool collectExtents = false;    // picking regions or output extents are being gathered
  bool outputActive = false;      // an image output is running
  bool quantisedPainting = false;
  bool metafileRecording = false;
  bool printerJobRunning = false;
  int shadeRange = 0;             // N: tones of the quantised painter
  int contrast = 50;              // C
  Extent polygonExtent, objectExtent;
  PaintedOutput* output = nullptr;  // the running output's writer, if it takes the painting
};
FrameState& Frame();
// Puts back what every output sets for its run (the output flag, the extent gathering, the
// frame's stop and the writer) from a copy taken before it began.
void RestoreOutputFlags(const FrameState& saved);

void ResetDrawing();

}  // namespace volmar
