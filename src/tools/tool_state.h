// The state of the mouse tools, selection, dragging and auto-rotate, with the Move menu's
// drag mode and centred rotation.
#pragma once

#include <cstdint>

#include "kernel/transform.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

// The drag modes and the centred-rotation setting of the Move menu.
enum DragModeId : int { kFreeDrag = 701, kHorizontalDrag = 702, kVerticalDrag = 703 };

// Tools 1..10 are the icon tools; 11 and 12 the Redraw and Home clicks waiting for their
// release; 13 moving objects, 14 the rubber band.
enum ToolId : int {
  kToolNone = 0,
  kToolRotLeft = 1,
  kToolRotRight = 2,
  kToolRotUp = 3,
  kToolRotDown = 4,
  kToolStVert = 5,
  kToolSqVert = 6,
  kToolStHoriz = 7,
  kToolSqHoriz = 8,
  kToolSize = 9,
  kToolRevolve = 10,
  kToolRedraw = 11,
  kToolHome = 12,
  kToolMove = 13,
  kToolBand = 14,
};

enum SliderId : int { kNoSlider = 0, kPerspectiveSlider = 1, kAmbientSlider = 2 };

// One family's share of a move being dragged: the selected objects' regions as painted and
// how far the outline has been moved, in full-size drawing-area units.
struct MoveRegion {
  bool exists = false;
  Region base;
  std::int32_t dx = 0, dy = 0;
};

struct ToolState {
  WindowHandle frameWindow = 0, viewWindow = 0, sceneArea = 0, superCamera = 0;
  int dragMode = kFreeDrag;
  bool centeredRotation = true;

  int activeTool = kToolNone;
  bool tracking = false;
  std::int32_t toolValue = 0;
  Point lastMouse{};  // view window logical units
  bool revolveArmed = false;
  bool revolveIdle = true;
  double revolveStart = 0.0;
  bool shiftAtPress = false, ctrlAtPress = false;
  Rect sizeReference{}, sizeSquare{};
  std::int32_t sizeS0 = 0;

  int slider = kNoSlider;
  std::int32_t sliderTop = 0, sliderRange = 1, knobY = 0;  // view window client pixels

  bool panning = false;
  Point panStartDevice{}, panEndDevice{};

  // Selection and moving.
  bool pendingMove = false;
  std::int16_t mx = 0, my = 0, mz = 0;  // view x (vertical), view y (horizontal), depth
  MoveRegion moveRegions[3];            // Front/Back, Top/Bottom, Left/Right
  bool moveRegionsShown = false;
  Point moveStart{}, moveLast{};        // full-size drawing-area units
  Rect moveLimit{};                     // left, upper, right, lower (upper > lower)
  Rect bandRect{}, bandLimit{};         // scene logical units as drawn
  bool bandInside = false;
  bool marked[3] = {};                  // families whose picture shows the selection marks

  // Auto-rotate.
  bool autoRotating = false;
  int autoRotateStep = 0;
  Transform autoRotateSavedA, autoRotateSavedB;
  std::uint32_t autoRotateInterval = 5000;
};
ToolState& Tool();
// Everything back to start-up; the window handles stay.
void ResetTools();

// Helpers every tool file uses.
void ToolStatus(const char* text);
void ToolStatusLeft(const char* text);
void ToolStatusRight(const char* text);
void ToolCursor(const char* name);
void ToolInvalidate(bool force);
int CurrentDragMode();
Surface* SceneSurface();   // with the scene mapping selected; nullptr when there is none
Surface* ViewSurface();    // with the view window mapping selected; nullptr when none
Rect SceneClient();        // the scene area's client rectangle, device pixels
int FamilyIndex(int view); // 0 Front/Back, 1 Top/Bottom, 2 Left/Right, -1 the camera

// A mouse position in the client pixels of `window` (the view window or the scene area),
// seen from the view window (its client pixels or logical units) or from the scene area.
Point ViewClientPoint(WindowHandle window, Point p);
Point ViewLogicalPoint(WindowHandle window, Point p);
Point SceneClientPoint(WindowHandle window, Point p);
Point SceneLogicalPoint(WindowHandle window, Point p);
bool InSceneArea(WindowHandle window, Point p);
// View window logical units to its client pixels.
Point ViewLogicalToClient(Point logical);

}  // namespace volmar
