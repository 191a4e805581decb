// The colour box's bars (arrows, track, thumb; presses become scroll codes sent to the box)
// and its two push buttons (a click becomes a command sent to the box).
#include "colour/colour_box_controls.h"

#include <algorithm>

#include "colour/colour_box.h"
#include "platform/dialog.h"

namespace volmar {
namespace {

// Ids count from 1 and the array from 0, so id 4 reads bar[3]. Other ids give null, which the
// callers test before touching the state.
BarState* BarOf(int id) { return id >= 1 && id <= kColourBarCount ? &ColourBox().bar[id - 1] : nullptr; }

// How far the thumb's left edge can move: with 16-pixel arrows and thumb, a 248-pixel bar leaves
// 200. A bar too narrow for its parts gives 0, so PositionAt has to test for that before dividing.
int Travel(WindowHandle bar) {
  const ColourBoxMetrics& m = ColourBox().metrics;
  return std::max(0, GetClientRect(bar).right - 2 * m.arrowWidth - m.thumbWidth);
}

void Notify(WindowHandle bar, std::uintptr_t code, int position) {
  SendMessage(GetParent(bar), kBarScrollMessage, code, PackScroll(GetChildId(bar), position));
}

// The position for the thumb's left edge at x.
int PositionAt(WindowHandle bar, const BarState& b, int x) {
  int travel = Travel(bar);
  if (travel == 0 || b.maximum <= b.minimum) return b.minimum;
  // The reverse of ThumbRect's sum, multiplying first so that the integer division loses less.
  // With range 0..100, travel 200 and 16-pixel arrows, x = 116 gives 100 * 100 / 200 = 50. The
  // clamp below handles a pointer dragged beyond either end.
  int p = b.minimum + (x - ColourBox().metrics.arrowWidth) * (b.maximum - b.minimum) / travel;
  return std::clamp(p, b.minimum, b.maximum);
}

void PaintArrow(Surface& s, const Rect& box, bool left) {
  s.SelectPen(kBlackPen);
  s.SelectBrush(kLightGreyBrush);
  s.Rectangle(box);
  // The arrowhead reaches a quarter of the box height from the centre: in a 16 by 16 box the left
  // arrow has its tip at (4, 8) and its base at x = 12.
  int cy = (box.top + box.bottom) / 2, cx = (box.left + box.right) / 2, h = (box.bottom - box.top) / 4;
  Point tip{left ? cx - h : cx + h, cy};
  Point points[3] = {tip, {left ? cx + h : cx - h, cy - h}, {left ? cx + h : cx - h, cy + h}};
  s.SelectBrush(kBlackBrush);
  s.Polygon(points);
}

void PaintBar(WindowHandle bar) {
  PaintInfo paint = BeginPaint(bar);
  if (paint.surface) {
    Surface& s = *paint.surface;
    Rect client = GetClientRect(bar);
    int a = ColourBox().metrics.arrowWidth;
    s.FillRect(client, kLightGreyBrush);
    PaintArrow(s, Rect{0, 0, a, client.bottom}, true);
    PaintArrow(s, Rect{client.right - a, 0, client.right, client.bottom}, false);
    s.SelectPen(kBlackPen);
    s.SelectBrush(kWhiteBrush);
    // PressBar tests against the same rectangle, so the thumb that is drawn is the thumb that can
    // be grabbed.
    s.Rectangle(ThumbRect(GetChildId(bar)));
  }
  EndPaint(bar, paint);
}

void PressBar(WindowHandle bar, BarState& b, Point p) {
  Rect client = GetClientRect(bar);
  Rect thumb = ThumbRect(GetChildId(bar));
  int a = ColourBox().metrics.arrowWidth;
  // The capture keeps moves and the release coming to this bar when the pointer leaves it during a
  // drag.
  SetCapture(bar);
  b.pressed = true;
  if (p.x >= thumb.left && p.x < thumb.right) {
    b.dragging = true;
    // Keeping the offset stops the thumb jumping to the pointer. Grabbed at 120 with its left edge
    // at 116, it stores 4, and a move to 130 then asks for the position at 126.
    b.grab = p.x - thumb.left;
    return;
  }
  // The arrow zones are tested before the track, whose two parts are told apart by the side of the
  // thumb that was pressed. The code goes out with the current position, which the press itself
  // leaves unchanged.
  std::uintptr_t code = p.x < a                   ? kScrollLineUp
                        : p.x >= client.right - a ? kScrollLineDown
                        : p.x < thumb.left        ? kScrollPageUp
                                                  : kScrollPageDown;
  Notify(bar, code, b.position);
}

void ReleaseBar(WindowHandle bar, BarState& b, Point p) {
  // A release with no press behind it, for instance after the capture was lost, sends nothing.
  if (!b.pressed) return;
  if (b.dragging) Notify(bar, kScrollThumbPosition, PositionAt(bar, b, p.x - b.grab));
  // The flags go down before the capture is released, so a capture change arising from that finds
  // no press left to cancel.
  b.pressed = b.dragging = false;
  if (GetCapture() == bar) ReleaseCapture();
  // The position is read again here, so the end code carries whatever the box set in answer to the
  // thumb position above.
  Notify(bar, kScrollEnd, b.position);
}

std::intptr_t BarProc(WindowHandle bar, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  BarState* b = BarOf(GetChildId(bar));
  if (!b) return DefWindowProc(bar, message, wParam, lParam);
  switch (message) {
    case kPaint:
      PaintBar(bar);
      return 0;
    case kLeftButtonDown:
      PressBar(bar, *b, UnpackPoint(lParam));
      return 0;
    case kMouseMove:
      SetCursor("arrow");
      // Moves count only while the thumb is held; a press on an arrow or the track does not follow
      // the pointer.
      if (b->dragging) Notify(bar, kScrollThumbTrack, PositionAt(bar, *b, ParamX(lParam) - b->grab));
      return 0;
    case kLeftButtonUp:
      ReleaseBar(bar, *b, UnpackPoint(lParam));
      return 0;
    // Losing the capture drops the press without sending a final position or an end code from
    // here.
    case kCaptureChanged:
      b->pressed = b->dragging = false;
      return 0;
    default:
      return DefWindowProc(bar, message, wParam, lParam);
  }
}

// Null for an id that is neither button, which makes ButtonProc fall back to default handling.
bool* PressedOf(int id) {
  return id == kSetButton ? &ColourBox().buttonPressed[0] : id == kResetButton ? &ColourBox().buttonPressed[1] : nullptr;
}

void PaintButton(WindowHandle button) {
  PaintInfo paint = BeginPaint(button);
  if (paint.surface) {
    Surface& s = *paint.surface;
    Rect client = GetClientRect(button);
    s.SelectPen(kBlackPen);
    s.SelectBrush(kWhiteBrush);
    s.Rectangle(client);
    int line = ColourBox().metrics.charHeight;
    s.SelectFont(Font{ColourBox().metrics.fontHeight});
    s.SetBackgroundMode(BackgroundMode::Transparent);
    // The text line is centred by height: a 24-pixel button with 16-pixel lines starts it at y =
    // 4.
    s.DrawText(GetWindowTitle(button), Rect{1, (client.bottom - line) / 2, client.right - 1, client.bottom - 1},
               TextAlign::Centre);
    bool* pressed = PressedOf(GetChildId(button));
    // Inverting comes last because it flips the text and fill already drawn; the one-pixel inset
    // spares the frame.
    if (pressed && *pressed) s.InvertRect(Rect{1, 1, client.right - 1, client.bottom - 1});
  }
  EndPaint(button, paint);
}

std::intptr_t ButtonProc(WindowHandle button, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  bool* pressed = PressedOf(GetChildId(button));
  if (!pressed) return DefWindowProc(button, message, wParam, lParam);
  switch (message) {
    case kPaint:
      PaintButton(button);
      return 0;
    case kLeftButtonDown:
      *pressed = true;
      // With the capture held, a release outside the button still arrives here and can end the
      // press.
      SetCapture(button);
      InvalidateRect(button);
      return 0;
    case kLeftButtonUp: {
      if (!*pressed) return 0;
      *pressed = false;
      // The pressed flag is already down, so a capture change caused by this call does not affect
      // the click decided below.
      if (GetCapture() == button) ReleaseCapture();
      InvalidateRect(button);
      Rect client = GetClientRect(button);
      Point p = UnpackPoint(lParam);
      // A release outside the button takes the press back, as with any push button.
      if (p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom)
        SendMessage(GetParent(button), kCommand, static_cast<std::uintptr_t>(GetChildId(button)), kButtonClicked);
      return 0;
    }
    case kMouseMove:
      SetCursor("arrow");
      return 0;
    case kCaptureChanged:
      *pressed = false;
      InvalidateRect(button);
      return 0;
    default:
      return DefWindowProc(button, message, wParam, lParam);
  }
}

}  // namespace

// The id must be 1 to 4, since BarProc finds its state through it and otherwise leaves painting
// and presses to default handling.
WindowHandle CreateColourBar(WindowHandle box, int id, const Rect& rect, bool visible) {
  return CreateWindow(WindowSpec{"ScrollBar", "", BarProc, box, rect, visible, id, kLightGreyBrush});
}

// The text becomes the window title, which PaintButton reads back to draw. The id must be that of
// Set or Reset for ButtonProc to handle it.
WindowHandle CreateColourButton(WindowHandle box, int id, const char* text, const Rect& rect) {
  return CreateWindow(WindowSpec{"Button", text, ButtonProc, box, rect, true, id, kWhiteBrush});
}

void SetBarRange(int id, int minimum, int maximum) {
  BarState* b = BarOf(id);
  if (!b) return;
  b->minimum = minimum;
  // A reversed range collapses to its minimum, so 5..3 becomes 5..5. std::clamp needs its lower
  // bound no higher than its upper one, here and in SetBarPosition.
  b->maximum = std::max(minimum, maximum);
  b->position = std::clamp(b->position, b->minimum, b->maximum);
  WindowHandle bar = ColourBox().bars[id - 1];
  if (IsWindow(bar)) InvalidateRect(bar);  // the thumb moves with the range
}

void SetBarPosition(int id, int position) {
  BarState* b = BarOf(id);
  if (!b) return;
  int p = std::clamp(position, b->minimum, b->maximum);
  // An unchanged position, including one clamped back to the same end, causes no repaint.
  if (p == b->position) return;
  b->position = p;
  WindowHandle bar = ColourBox().bars[id - 1];
  if (IsWindow(bar)) InvalidateRect(bar);
}

int BarPosition(int id) {
  BarState* b = BarOf(id);
  return b ? b->position : 0;
}

// Works from the stored position, so it needs the bar's window for the width and gives an empty
// rectangle without one. Position 55 in 0..100 with travel 200 and a 16-pixel arrow puts the left
// edge at 16 + 110 = 126. An empty range rests the thumb against the left arrow.
Rect ThumbRect(int id) {
  BarState* b = BarOf(id);
  WindowHandle bar = b ? ColourBox().bars[id - 1] : 0;
  if (!b || !IsWindow(bar)) return {};
  const ColourBoxMetrics& m = ColourBox().metrics;
  int span = b->maximum - b->minimum;
  int left = m.arrowWidth + (span > 0 ? (b->position - b->minimum) * Travel(bar) / span : 0);
  return Rect{left, 0, left + m.thumbWidth, GetClientRect(bar).bottom};
}

}  // namespace volmar
