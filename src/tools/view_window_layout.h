// The view window's frame around the scene: the icon rectangles, the two slider strips and
// the status line in the window's logical coordinates, which tool sits where, and painting.
#pragma once

#include <cstdint>
#include <span>

#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// Read once at start-up: the full-screen client size W x H, the screen height S, the icon
// size w x h and the widest character of the system font.
struct ViewWindowMetrics {
  std::int32_t fullWidth = 640, fullHeight = 440;  // W, H
  std::int32_t screenHeight = 480;                 // S
  std::int32_t iconWidth = 32, iconHeight = 32;    // w, h
  std::int32_t maxCharWidth = 8;
};

// The twelve icon rectangles.
enum IconSlot : int {
  kSlotTopLeft,
  kSlotTopRight,
  kSlotBottomLeft,
  kSlotBottomRight,
  kSlotLeftAboveMiddle,
  kSlotLeftBelowMiddle,
  kSlotRightAboveMiddle,
  kSlotRightBelowMiddle,
  kSlotTopLeftOfCentre,
  kSlotTopRightOfCentre,
  kSlotBottomLeftOfCentre,
  kSlotBottomRightOfCentre,
  kSlotCount,
};

// All in the view window's logical coordinates: y grows downward, rectangles cover
// left <= x < right, top <= y < bottom.
struct ViewWindowGeometry {
  ViewWindowMetrics metrics;
  Rect iconRects[kSlotCount];
  Rect leftStrip, rightStrip;
  Rect statusLine, statusLeft, statusRight;
  std::int32_t xl = 0, xr = 0, yt = 0, yb = 0;  // the inner edges of the tool columns and rows
  Rect sceneArea;                               // where the scene area sits
};
ViewWindowGeometry& ViewWindow();
// Lays everything out for the metrics; called once at start-up (and by tests).
void LayOutViewWindow(const ViewWindowMetrics& metrics);

// The icons of the view window: the ten tools, Redraw and Home, each with its rectangle.
struct IconTool {
  int tool;            // ToolId
  const char* icon;    // resource name
  IconSlot slot;
  const char* cursor;  // nullptr for the two click icons
};
std::span<const IconTool> IconTools();
const IconTool* FindIconTool(int tool);
// The icon under a point in view window logical units, or nullptr.
const IconTool* IconToolAt(Point p);
Rect IconToolRect(int tool);

bool InsideRect(const Rect& r, Point p);  // left <= x < right, top <= y < bottom, normalised

// The anisotropic mapping that makes the client rectangle W x H logical units.
void SetViewWindowMapping(Surface& surface, const Rect& client);
// Where the knobs of the two strips are drawn.
std::int32_t EyeIconTop(std::int32_t eyeDistance);
std::int32_t SunIconTop(std::int32_t ambient);

// The whole frame: strips, tool columns and rows with their icons, the status line, the
// black border. The surface must have the view window mapping selected.
void PaintViewWindowStrips(Surface& surface);
void PaintPerspectiveStrip(Surface& surface);
void PaintAmbientStrip(Surface& surface);
// A tool icon with its top-left corner at (x, y), one logical unit per icon pixel.
void DrawToolIcon(Surface& surface, const char* name, std::int32_t x, std::int32_t y);

}  // namespace volmar
