// The view window's icon rectangles, strips and status line, and painting them.
#include "tools/view_window_layout.h"

#include <algorithm>

#include "render/camera.h"
#include "render/lighting.h"
#include "resources/icons.h"

namespace volmar {
namespace {

// Which tool sits in which rectangle; Redraw and Home are clicks, not drags.
constexpr IconTool kIconTools[] = {
    {1, "IRotLeft", kSlotRightBelowMiddle, "CVFIST"},
    {2, "IRotRight", kSlotLeftBelowMiddle, "CVFIST"},
    {3, "IRotUp", kSlotBottomRightOfCentre, "CHFIST"},
    {4, "IRotDown", kSlotTopRightOfCentre, "CHFIST"},
    {5, "IStVert", kSlotTopLeftOfCentre, "CVSTRETCH"},
    {6, "ISqVert", kSlotBottomLeftOfCentre, "CVSTRETCH"},
    {7, "IStHoriz", kSlotLeftAboveMiddle, "CHSTRETCH"},
    {8, "ISqHoriz", kSlotRightAboveMiddle, "CHSTRETCH"},
    {9, "ISize", kSlotBottomLeft, "CSIZE"},
    {10, "IRevolve", kSlotTopLeft, "CREVOLVE"},
    {11, "IRedraw", kSlotTopRight, nullptr},
    {12, "IHome", kSlotBottomRight, nullptr},
};

// Takes both x edges and then both y edges, while Rect stores left, top, right, bottom; swapping
// arguments would compile unnoticed.
Rect Cell(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) {
  return {left, top, right, bottom};
}

void FillSlotColumn(Surface& surface, const Rect& top, const Rect& bottom) {
  // The icons start at 1 and end at H - 1, so one extra unit at either end fills the column from 0
  // to H.
  surface.FillRect({top.left, top.top - 1, top.right, bottom.bottom + 1}, kGreyBrush);
}

void DrawSlotIcon(Surface& surface, int tool) {
  // The result is used without a null test, so the id must be one from kIconTools.
  const IconTool* t = FindIconTool(tool);
  const Rect r = ViewWindow().iconRects[t->slot];
  DrawToolIcon(surface, t->icon, r.left, r.top);
}

}  // namespace

ViewWindowGeometry& ViewWindow() {
  static ViewWindowGeometry g;
  static bool laidOut = false;
  if (!laidOut) {
    laidOut = true;  // before laying out, which comes back here
    // If LayOutViewWindow is the first call made, its own call to ViewWindow lays out the defaults
    // here, and the requested metrics then overwrite them.
    LayOutViewWindow(ViewWindowMetrics{});
  }
  return g;
}

void LayOutViewWindow(const ViewWindowMetrics& m) {
  ViewWindowGeometry& g = ViewWindow();
  g.metrics = m;
  const std::int32_t W = m.fullWidth, H = m.fullHeight, S = m.screenHeight, w = m.iconWidth,
                     h = m.iconHeight;
  // With w = 32 and W = 640 the left icon column spans 35 to 67 and the right one 573 to 605, two
  // units clear of the strips, which end at 33 and start at 607.
  const std::int32_t l1a = w + 3, l1b = 2 * w + 3;
  const std::int32_t r1a = W - 2 * w - 3, r1b = W - w - 3;
  // The centre pair leaves one icon width free between them: 288 to 320 and 352 to 384 by default.
  const std::int32_t mla = W / 2 - w, mlb = W / 2;
  const std::int32_t mra = W / 2 + w, mrb = W / 2 + 2 * w;
  const std::int32_t ta = 1, tb = h + 1;
  const std::int32_t ba = H - h - 1, bb = H - 1;
  // These rows follow the screen height S, not H. For S = 480 and h = 32 they span 208 to 240 and
  // 256 to 288, half an icon apart.
  const std::int32_t uma = S / 2 - h, umb = S / 2;
  const std::int32_t lma = h / 2 + S / 2, lmb = h / 2 + S / 2 + h;
  g.iconRects[kSlotTopLeft] = Cell(l1a, l1b, ta, tb);
  g.iconRects[kSlotTopRight] = Cell(r1a, r1b, ta, tb);
  g.iconRects[kSlotBottomLeft] = Cell(l1a, l1b, ba, bb);
  g.iconRects[kSlotBottomRight] = Cell(r1a, r1b, ba, bb);
  g.iconRects[kSlotLeftAboveMiddle] = Cell(l1a, l1b, uma, umb);
  g.iconRects[kSlotLeftBelowMiddle] = Cell(l1a, l1b, lma, lmb);
  g.iconRects[kSlotRightAboveMiddle] = Cell(r1a, r1b, uma, umb);
  g.iconRects[kSlotRightBelowMiddle] = Cell(r1a, r1b, lma, lmb);
  g.iconRects[kSlotTopLeftOfCentre] = Cell(mla, mlb, ta, tb);
  g.iconRects[kSlotTopRightOfCentre] = Cell(mra, mrb, ta, tb);
  g.iconRects[kSlotBottomLeftOfCentre] = Cell(mla, mlb, ba, bb);
  g.iconRects[kSlotBottomRightOfCentre] = Cell(mra, mrb, ba, bb);
  g.leftStrip = Cell(0, w + 1, 0, H);
  g.rightStrip = Cell(W - w - 1, W, 0, H);
  // Half an icon is left free on both sides of the status line: by default it runs from 83 to 272,
  // between icons ending at 67 and starting at 288.
  const std::int32_t statusLeftEdge = 2 * w + 3 + w / 2;
  g.statusLine = Cell(statusLeftEdge, W / 2 - (3 * w) / 2, H - h + 2, H - 4);
  // The left field holds four of the widest characters, 83 to 115 by default. The right field
  // starts on that same edge, so the two cover the status line without a gap.
  const std::int32_t split = statusLeftEdge + 4 * m.maxCharWidth;
  g.statusLeft = Cell(statusLeftEdge, split, H - h + 2, H - 4);
  g.statusRight = Cell(split, g.statusLine.right, H - h + 2, H - 4);
  g.xl = 2 * w + 3;
  g.xr = W - 2 * w - 3;
  g.yt = h + 1;
  g.yb = H - h - 1;
  // By default this gives 68, 33, 572, 406: one unit inside xl, xr and yb, and starting exactly at
  // yt. The mouse conversions use its corner when no scene window exists.
  g.sceneArea = {2 * w + 4, h + 1, 2 * w + 4 + (W - 4 * w - 8), h + 1 + (H - 2 * h - 3)};
}

std::span<const IconTool> IconTools() { return kIconTools; }

// The pointer refers to the static table and stays valid. Ids without an icon, such as kToolMove,
// give nullptr.
const IconTool* FindIconTool(int tool) {
  for (const IconTool& t : kIconTools)
    if (t.tool == tool) return &t;
  return nullptr;
}

bool InsideRect(const Rect& r, Point p) {
  const Rect n = Normalised(r);
  return p.x >= n.left && p.x < n.right && p.y >= n.top && p.y < n.bottom;
}

// Redraw and Home are found too, so a caller must expect a null cursor in the result.
const IconTool* IconToolAt(Point p) {
  for (const IconTool& t : kIconTools)
    if (InsideRect(ViewWindow().iconRects[t.slot], p)) return &t;
  return nullptr;
}

Rect IconToolRect(int tool) {
  const IconTool* t = FindIconTool(tool);
  return t ? ViewWindow().iconRects[t->slot] : Rect{};
}

void SetViewWindowMapping(Surface& surface, const Rect& client) {
  const ViewWindowMetrics& m = ViewWindow().metrics;
  Mapping mapping;
  mapping.mode = MapMode::Anisotropic;
  mapping.windowOrg = {0, 0};
  mapping.windowExt = {m.fullWidth, m.fullHeight};
  mapping.viewportOrg = {client.left, client.top};
  // At least one pixel each way, matching the clamp in ViewLogicalPoint, so that drawing and mouse
  // positions agree.
  mapping.viewportExt = {std::max(client.right - client.left, 1), std::max(client.bottom - client.top, 1)};
  surface.SetMapping(mapping);
}

std::int32_t EyeIconTop(std::int32_t eyeDistance) {
  const ViewWindowMetrics& m = ViewWindow().metrics;
  const std::int32_t H = m.fullHeight, h = m.iconHeight;
  // A larger distance puts the knob lower. With H = 440 and h = 32, distance 25000 gives 376,
  // 17000 gives 204 and 9000 gives 32. Nothing is clamped here, so values outside that range carry
  // the knob past these positions.
  return H - (H - 3 * h) * (25000 - eyeDistance) / 16000 - 2 * h;
}

std::int32_t SunIconTop(std::int32_t ambient) {
  const ViewWindowMetrics& m = ViewWindow().metrics;
  const std::int32_t H = m.fullHeight, h = m.iconHeight;
  // Brighter is higher: with the same sizes, ambient 0 gives 408, 1000 gives 204, and 2000 or more
  // gives 0. Just the upper end is limited.
  return H - (H - h) * std::min<std::int32_t>(ambient, 2000) / 2000 - h;
}

void DrawToolIcon(Surface& surface, const char* name, std::int32_t x, std::int32_t y) {
  const IconImage* icon = FindIcon(name);
  if (!icon) return;
  for (int row = 0; row < icon->height; ++row) {
    for (int col = 0; col < icon->width; ++col) {
      IconPixel p = icon->Pixel(col, row);
      if (p == IconPixel::Transparent) continue;
      // A filled unit square, not a device pixel, so the icon scales with the window through the
      // mapping.
      surface.FillRect({x + col, y + row, x + col + 1, y + row + 1}, SolidBrush(PixelColour(p)));
    }
  }
}

void PaintPerspectiveStrip(Surface& surface) {
  const ViewWindowGeometry& g = ViewWindow();
  const std::int32_t H = g.metrics.fullHeight, h = g.metrics.iconHeight;
  // Filling the strip first erases the knob's previous position; the eye comes last so that it
  // lies over the end icons.
  surface.FillRect(g.leftStrip, kLightGreyBrush);
  DrawToolIcon(surface, "IHiPersp", 1, 1);
  DrawToolIcon(surface, "ILoPersp", 1, H - h);
  DrawToolIcon(surface, "IEye", 1, EyeIconTop(Views().eyeDistance));
}

void PaintAmbientStrip(Surface& surface) {
  const ViewWindowGeometry& g = ViewWindow();
  const std::int32_t H = g.metrics.fullHeight;
  // Sixteen bands from black at the bottom to white at the top.
  for (std::int32_t i = 0; i < 16; ++i) {
    // 17 * 15 = 255, so the sixteen steps reach full white exactly.
    const std::uint8_t grey = static_cast<std::uint8_t>(17 * i);
    // Neighbouring bands compute their common edge with the same expression, so rounding leaves no
    // gap: for H = 440 the first covers 413 to 440 and the second 385 to 413.
    surface.FillRect({g.rightStrip.left, H - (i + 1) * H / 16, g.rightStrip.right, H - i * H / 16},
                     SolidBrush(Rgb(grey, grey, grey)));
  }
  DrawToolIcon(surface, "ISun", g.metrics.fullWidth - g.metrics.iconWidth, SunIconTop(Lights().ambient));
}

void PaintViewWindowStrips(Surface& surface) {
  const ViewWindowGeometry& g = ViewWindow();
  const std::int32_t W = g.metrics.fullWidth, H = g.metrics.fullHeight;
  PaintPerspectiveStrip(surface);
  // In this and the following groups the grey background goes down before its icons, which would
  // otherwise be painted over.
  FillSlotColumn(surface, g.iconRects[kSlotTopLeft], g.iconRects[kSlotBottomLeft]);
  for (int tool : {10, 7, 2, 9}) DrawSlotIcon(surface, tool);
  surface.FillRect({g.xl, 0, g.xr, g.yt}, kGreyBrush);
  for (int tool : {5, 4}) DrawSlotIcon(surface, tool);
  PaintAmbientStrip(surface);
  FillSlotColumn(surface, g.iconRects[kSlotTopRight], g.iconRects[kSlotBottomRight]);
  for (int tool : {11, 8, 1, 12}) DrawSlotIcon(surface, tool);
  surface.FillRect({g.xl, g.yb, g.xr, H}, kGreyBrush);
  for (int tool : {6, 3}) DrawSlotIcon(surface, tool);
  // The status line lies inside the bottom row, so it must follow that row's grey fill.
  surface.FillRect(g.statusLine, kWhiteBrush);
  Pen oldPen = surface.SelectPen(kBlackPen);
  // The null brush lets Rectangle draw the border without filling over the finished frame.
  Brush oldBrush = surface.SelectBrush(kNullBrush);
  RasterOp oldRop = surface.SetRasterOp(RasterOp::Copy);
  surface.Rectangle({0, 0, W, H});
  surface.SetRasterOp(oldRop);
  surface.SelectBrush(oldBrush);
  surface.SelectPen(oldPen);
}

}  // namespace volmar
