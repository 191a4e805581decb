// The colour box window: its state, layout and painting, the bars' effect on the working
// colour, Set and Reset, and opening it for one of the four colours it edits.
#include "colour/colour_box.h"

#include <algorithm>

#include "colour/colour_box_controls.h"
#include "kernel/view_ids.h"
#include "platform/dialog.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/scene.h"
#include "services/program_services.h"

namespace volmar {

// Keeps one shared state for the colour box and edits a working colour in it. OpenColorBox loads
// the target's colour into the working RGB and derives the current model's quantities from it; bar
// messages then change those quantities, and the RGB is computed back for the sample. Set applies
// the working colour to the target and remembers it as saved, while Reset and closing return to
// the saved one. CreateColourBox must have made the window and its bars before anything can be
// shown, and SetColorModel keeps ranges, layout and bar positions in step with the model.
ColourBoxState& ColourBox() {
  static ColourBoxState state;
  return state;
}

// Replaces the whole state, window handles included, without destroying a window.
void ResetColourBox() { ColourBox() = ColourBoxState{}; }

const char* TargetCaption(int target) {
  switch (target) {
    case kNewObjectShade: return StringText(kStrNewObjectShade);
    case kSelectedObjectShade: return StringText(kStrSelectedObjectShade);
    case kBackgroundColourTarget: return StringText(kStrBackgroundColor);
    case kOutlineColourTarget: return StringText(kStrOutlineColor);
    default: return "";
  }
}

// ---- Layout -------------------------------------------------------------------------------

namespace {

// Each half of a row (strip and label above, bar and value below) is a bar high, or a text
// line where the font is taller than the bars.
int HalfRow(const ColourBoxMetrics& m) { return std::max(m.barHeight, m.charHeight); }
// The quarter bar is the gap below a row: with bars 16 high and text 20 high, a half is 20 and the
// pitch 44.
int RowPitch(const ColourBoxMetrics& m) { return HalfRow(m) + m.barHeight / 4 + HalfRow(m); }
// Six characters for the values, and room for the longest label ("Saturation").
constexpr int kLongestLabel = 10;
int ValueColumn(const ColourBoxMetrics& m) { return std::max(6, kLongestLabel) * m.charWidth + 2; }
int ButtonWidth(const ColourBoxMetrics& m) { return 9 * m.charWidth; }
int ButtonHeight(const ColourBoxMetrics& m) { return 2 * m.charHeight; }
int MarginX(const ColourBoxMetrics& m) { return m.iconWidth / 4; }
int MarginY(const ColourBoxMetrics& m) { return m.barHeight / 4; }

}  // namespace

// A bar keeps its arrows, its thumb and a travel of four arrows; the sample keeps two bar
// heights beside the buttons.
int MinimumBoxWidth(const ColourBoxMetrics& m) {
  const int mx = MarginX(m);
  const int bars = mx + 6 * m.arrowWidth + m.thumbWidth + ValueColumn(m) + mx;
  const int buttons = mx + ButtonWidth(m) + mx + 2 * m.barHeight + mx;
  return std::max({12 * m.arrowWidth, bars, buttons});
}

int MinimumBoxHeight(const ColourBoxMetrics& m) {
  const int my = MarginY(m);
  // The second button starts four thirds of a button height below the first, as in
  // LayOutColourBox, so both places must change together.
  const int rows = my + kColourBarCount * RowPitch(m) + ButtonHeight(m) * 4 / 3 + ButtonHeight(m) + my;
  return std::max(14 * m.barHeight, rows);
}

// Each row is a strip (one bar height) over its bar, with the label beside the strip and
// the value beside the bar in the value column; the Gloss row has no strip. The buttons and
// the sample share the space below the rows.
ColourBoxLayout LayOutColourBox(const ColourBoxMetrics& m, int width, int height) {
  ColourBoxLayout l;
  // A window smaller than the minimum still gets the minimum layout, so its controls may run past
  // the client edge instead of overlapping.
  l.width = std::max(width, MinimumBoxWidth(m));
  l.height = std::max(height, MinimumBoxHeight(m));
  int mx = MarginX(m), my = MarginY(m), h = m.barHeight, half = HalfRow(m);
  int barRight = l.width - mx - ValueColumn(m);
  for (int i = 0; i < kColourBarCount; ++i) {
    int top = my + i * RowPitch(m);
    l.bars[i] = Rect{mx, top + half, barRight, top + half + h};
    l.labels[i] = Rect{barRight + 2, top, l.width - 1, top + half};
    l.values[i] = Rect{barRight + 2, top + half, l.width - 1, top + 2 * half};
    if (i < 3) {
      // The strip spans the path of the thumb's centre, so it starts one arrow and half a thumb
      // into the bar. With a margin of 8, arrows and thumb of 16 and barRight at 208, it runs from
      // 32 to 184: the bar's 200 less two arrows and one thumb.
      int left = mx + m.arrowWidth + m.thumbWidth / 2;
      l.strips[i] = Rect{left, top + half - h, left + (barRight - mx) - 2 * m.arrowWidth - m.thumbWidth, top + half};
    }
  }
  int below = my + kColourBarCount * RowPitch(m);
  int buttonW = ButtonWidth(m), buttonH = ButtonHeight(m);
  l.setButton = Rect{mx, below, mx + buttonW, below + buttonH};
  int resetTop = below + buttonH * 4 / 3;
  l.resetButton = Rect{mx, resetTop, mx + buttonW, resetTop + buttonH};
  l.sample = Rect{l.setButton.right + mx, below, l.width - mx, std::max(below + h, l.height - my)};
  return l;
}

// ---- Values -------------------------------------------------------------------------------

int BarQuantity(int model, int barId, const ColourValues& v) {
  // Bar 2 holds the hue in both HLS and HSV, and gloss is the same in each model. StoreQuantity is
  // the inverse and must keep the same mapping.
  switch (barId) {
    case kColourBar0: return model == kHls ? v.hls.lightness : model == kHsv ? v.hsv.value : v.rgb.red;
    case kColourBar1: return model == kHls ? v.hls.saturation : model == kHsv ? v.hsv.saturation : v.rgb.green;
    case kColourBar2: return model == kHls ? v.hls.hue : model == kHsv ? v.hsv.hue : v.rgb.blue;
    case kGlossBar: return v.gloss;
    default: return 0;
  }
}

// Rows count from 0 and bar ids from one more. Row 3, gloss, is tested first because it ignores
// the model; the RGB parts and the hue are printed as whole numbers, and the remaining 0 to 100
// quantities go through FractionText.
std::string ColourValueText(int model, int row, const ColourValues& v) {
  int q = BarQuantity(model, row + 1, v);
  if (row == 3) return PaddedNumber(q, 2);
  if (model == kRgb || row == 2) return PaddedNumber(q, 4);
  return FractionText(q);
}

namespace {

const char* RowLabel(int model, int row) {
  static const StringId kLabels[3][4] = {
      {kStrLightness, kStrSaturation, kStrHue, kStrGloss},
      {kStrValue, kStrSaturation, kStrHue, kStrGloss},
      {kStrRed, kStrGreen, kStrBlue, kStrGloss},
  };
  // Picks the table row; a model that is neither HSV nor RGB gets the HLS labels.
  int m = model == kHsv ? 1 : model == kRgb ? 2 : 0;
  return StringText(kLabels[m][row]);
}

void StoreQuantity(ColourValues& v, int model, int barId, int q) {
  // The bars reach 360 at most, so the narrowing loses nothing.
  auto w = static_cast<std::int16_t>(q);
  if (barId == kGlossBar) {
    v.gloss = q;
  } else if (model == kHls) {
    (barId == kColourBar0 ? v.hls.lightness : barId == kColourBar1 ? v.hls.saturation : v.hls.hue) = w;
  } else if (model == kHsv) {
    (barId == kColourBar0 ? v.hsv.value : barId == kColourBar1 ? v.hsv.saturation : v.hsv.hue) = w;
  } else {
    (barId == kColourBar0 ? v.rgb.red : barId == kColourBar1 ? v.rgb.green : v.rgb.blue) = w;
  }
}

// Brings the RGB up to date after a bar has moved. In the RGB model the bars write the RGB itself,
// so nothing is left to do.
void WorkingFromModel(ColourValues& v, int model) {
  if (model == kHls) v.rgb = HlsToRgb(v.hls.hue, v.hls.lightness, v.hls.saturation);
  if (model == kHsv) v.rgb = HsvToRgb(v.hsv.hue, v.hsv.saturation, v.hsv.value);
}

// The opposite direction, for when the RGB was loaded or the model changes. Scroll does not call
// it, so a dragged bar keeps its exact value and is not rounded by a trip through RGB.
void ModelFromWorking(ColourValues& v, int model) {
  if (model == kHls) v.hls = RgbToHls(v.rgb.red, v.rgb.green, v.rgb.blue);
  if (model == kHsv) v.hsv = RgbToHsv(v.rgb.red, v.rgb.green, v.rgb.blue);
}

bool AnySelected() {
  // Follows the chain from its head until handle 0; an empty chain gives false.
  for (FootprintHandle h = FootprintState().head; h != 0; h = OlderFootprint(h))
    if (IsSelected(h)) return true;
  return false;
}

bool BoxShown() { return ColourBox().target != kHiddenTarget && IsWindow(ColourBox().window); }

void InvalidateBox(const Rect* part = nullptr) {
  WindowHandle w = ColourBox().window;
  // Lets the callers run before the window is made or after it is gone.
  if (!IsWindow(w)) return;
  if (part)
    InvalidateRect(w, *part);
  else
    InvalidateRect(w);
}

void SetAllBarPositions() {
  const ColourBoxState& b = ColourBox();
  for (int id = kColourBar0; id <= kGlossBar; ++id) SetBarPosition(id, BarQuantity(b.model, id, b.working));
}

// Hands the keyboard back to the parent window once a button has done its work.
void FocusMainWindow() {
  WindowHandle w = ColourBox().window;
  if (IsWindow(w) && GetParent(w) != 0) SetFocus(GetParent(w));
}

// ---- Painting -----------------------------------------------------------------------------

void PaintSample(Surface& s) {
  const ColourBoxState& b = ColourBox();
  Colour working = ToColour(b.working.rgb);
  // For the outline the working colour goes to the border, over the current background; for the
  // other targets it fills the sample inside the current outline.
  bool outline = b.target == kOutlineColourTarget;
  Pen pen = s.SelectPen(SolidPen(outline ? working : Drawing().outlineColour));
  Brush brush = s.SelectBrush(SolidBrush(outline ? Drawing().backgroundColour : working));
  s.Rectangle(b.layout.sample);
  // The previous brush and pen go back, so the surface is left as it was found.
  s.SelectBrush(brush);
  s.SelectPen(pen);
}

void PaintRowTexts(Surface& s, int row) {
  const ColourBoxState& b = ColourBox();
  s.SelectFont(Font{b.metrics.fontHeight});
  s.SetTextColour(kBlack);
  s.SetBackgroundMode(BackgroundMode::Transparent);
  s.DrawText(RowLabel(b.model, row), b.layout.labels[row], TextAlign::Left);
  s.DrawText(ColourValueText(b.model, row, b.working), b.layout.values[row], TextAlign::Left);
}

void PaintBox(WindowHandle window) {
  PaintInfo paint = BeginPaint(window);
  const ColourBoxState& b = ColourBox();
  if (paint.surface) {
    Surface& s = *paint.surface;
    PaintSample(s);
    for (int row = 0; row < 3; ++row) {
      DrawColourStrip(s, b.layout.strips[row], b.model, row, b.bands);
      PaintRowTexts(s, row);
    }
    // Gloss belongs to object shades only, so its texts and, below, its bar disappear for the
    // background and the outline.
    if (EditsObjectShade(b.target)) PaintRowTexts(s, 3);
  }
  if (IsWindow(b.bars[3])) ShowWindow(b.bars[3], EditsObjectShade(b.target));
  // Each paint also moves the bars to the working colour; OpenColorBox relies on this and only
  // invalidates the window.
  SetAllBarPositions();
  EndPaint(window, paint);
}

// ---- Input --------------------------------------------------------------------------------

int ScrolledPosition(const BarState& bar, std::uintptr_t code, int thumb, bool& handled) {
  // Arrows step by 1 and pages by 10, held within the bar's range: from 95 in 0 to 100, a page
  // down gives 100. For other codes handled turns false and the caller changes nothing.
  handled = true;
  switch (code) {
    case kScrollLineUp: return std::max(bar.minimum, bar.position - 1);
    case kScrollLineDown: return std::min(bar.maximum, bar.position + 1);
    case kScrollPageUp: return std::max(bar.minimum, bar.position - 10);
    case kScrollPageDown: return std::min(bar.maximum, bar.position + 10);
    case kScrollThumbTrack:
    case kScrollThumbPosition: return std::clamp(thumb, bar.minimum, bar.maximum);
    default: handled = false; return bar.position;
  }
}

void Scroll(std::uintptr_t code, std::intptr_t lParam) {
  ColourBoxState& b = ColourBox();
  int id = ScrollControl(lParam);
  if (id < kColourBar0 || id > kGlossBar) return;
  bool handled = false;
  int p = ScrolledPosition(b.bar[id - 1], code, ScrollPosition(lParam), handled);
  if (!handled) return;
  // The quantity is stored before the RGB is computed from it. Only the value text and the sample
  // are invalidated, since the strips are drawn from model, row and bands and not from the working
  // colour.
  StoreQuantity(b.working, b.model, id, p);
  SetBarPosition(id, p);
  InvalidateBox(&b.layout.values[id - 1]);
  WorkingFromModel(b.working, b.model);
  InvalidateBox(&b.layout.sample);
}

void ApplyWorkingColour() {
  ColourBoxState& b = ColourBox();
  const RgbValue& c = b.working.rgb;
  Colour colour = ToColour(c);
  switch (b.target) {
    case kSelectedObjectShade:
      // The selected objects get the shade first; the fall through then makes it the shade of new
      // objects too.
      Services().shadeChosen(PackShade(c.red, c.green, c.blue, b.working.gloss));
      [[fallthrough]];
    case kNewObjectShade:
      NewObjectShade() = Shade{static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                               static_cast<std::uint8_t>(c.blue), static_cast<std::uint8_t>(b.working.gloss)};
      break;
    case kBackgroundColourTarget:
      // The colour goes both to the drawing state and to the box's own custom copy, and the view
      // is redrawn to show it.
      Drawing().backgroundColour = b.customBackground = colour;
      Services().invalidateView(true);
      break;
    case kOutlineColourTarget:
      Drawing().outlineColour = b.customOutline = colour;
      Services().invalidateView(true);
      break;
    default:
      break;
  }
}

void Command(std::uintptr_t id) {
  ColourBoxState& b = ColourBox();
  if (id == kSetButton) {
    ApplyWorkingColour();
    // From here on Reset and closing return to the colour just set.
    b.saved = b.working;
  } else if (id == kResetButton) {
    b.working = b.saved;
    // Passing the unchanged model serves as a refresh: it derives the quantities again from the
    // restored RGB, moves the bars and repaints.
    SetColorModel(b.model);
  } else {
    // Other ids leave without moving the focus.
    return;
  }
  FocusMainWindow();
}

// Drops changes that were not set and hides the window; it is not destroyed, so OpenColorBox can
// show it again.
void CloseBox() {
  ColourBoxState& b = ColourBox();
  b.working = b.saved;
  b.target = kHiddenTarget;
  if (IsWindow(b.window)) ShowWindow(b.window, false);
  SetColorModel(b.model);
}

void Resize(WindowHandle window, int width, int height) {
  ColourBoxState& b = ColourBox();
  // CreateColourBox assigns b.window only after CreateWindow returns, so a size message for the
  // new window that arrives earlier is dropped.
  if (window != b.window) return;
  b.layout = LayOutColourBox(b.metrics, width, height);
  if (b.setButton == 0) return;  // still being made
  for (int i = 0; i < kColourBarCount; ++i)
    if (IsWindow(b.bars[i])) MoveWindow(b.bars[i], b.layout.bars[i]);
  if (IsWindow(b.setButton)) MoveWindow(b.setButton, b.layout.setButton);
  if (IsWindow(b.resetButton)) MoveWindow(b.resetButton, b.layout.resetButton);
  InvalidateRect(window);
}

}  // namespace

std::intptr_t ColourBoxProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
  switch (message) {
    case kPaint:
      PaintBox(window);
      return 0;
    case kSize:
      Resize(window, ParamX(lParam), ParamY(lParam));
      return 0;
    case kBarScrollMessage:
      Scroll(wParam, lParam);
      return 0;
    case kCommand:
      Command(wParam);
      return 0;
    case kClose:
      CloseBox();
      return 0;
    case kSystemCommand:
      // Of the system commands only closing is taken over, to hide the box; the others keep their
      // default handling.
      if (wParam != kSystemClose) return DefWindowProc(window, message, wParam, lParam);
      CloseBox();
      return 0;
    case kKeyDown:
    case kKeyUp:
    case kChar:
      // Keys typed while the box has the focus are passed on to the program.
      Services().forwardKey(message, static_cast<int>(wParam), lParam);
      return 0;
    case kMouseMove:
      SetCursor("arrow");
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

WindowHandle CreateColourBox(WindowHandle mainWindow, const ColourBoxMetrics& metrics) {
  ColourBoxState& b = ColourBox();
  b.metrics = metrics;
  // The box opens at its smallest size, so the first layout fits the client area exactly.
  int w = MinimumBoxWidth(metrics), h = MinimumBoxHeight(metrics);
  b.layout = LayOutColourBox(metrics, w, h);
  int x = 2 * metrics.iconWidth + 4;
  int y = metrics.menuHeight + metrics.captionHeight + metrics.iconHeight + 1;
  // The class is known by the caption it first shows.
  WindowSpec desc{TargetCaption(kNewObjectShade), TargetCaption(kNewObjectShade), ColourBoxProc,
                  mainWindow, Rect{x, y, x + w, y + h}, false, 0, kWhiteBrush};
  desc.ownFrame = true;
  b.window = CreateWindow(desc);
  // Without a window no bars or buttons are made, and the caller gets 0.
  if (b.window == 0) return 0;
  for (int i = 0; i < kColourBarCount; ++i) b.bars[i] = CreateColourBar(b.window, kColourBar0 + i, b.layout.bars[i], true);
  b.setButton = CreateColourButton(b.window, kSetButton, StringText(kStrSetButton), b.layout.setButton);
  b.resetButton = CreateColourButton(b.window, kResetButton, StringText(kStrResetButton), b.layout.resetButton);
  // The gloss range does not depend on the model, so it is set once here; SetColorModel sets the
  // other three.
  SetBarRange(kGlossBar, 0, 7);
  b.target = kHiddenTarget;
  const Shade& shade = NewObjectShade();
  b.working.rgb = {shade.red, shade.green, shade.blue};
  b.working.gloss = shade.gloss;
  b.saved = b.working;
  // Comes last because it reaches SetColorModel, which needs the working RGB filled in and moves
  // the bars and buttons made above.
  SetBarResolution(1);
  return b.window;
}

void OpenColorBox(int target) {
  ColourBoxState& b = ColourBox();
  // A request for the new-object shade turns to the selected objects when there are any, except in
  // the camera view.
  if (target == kNewObjectShade && AnySelected() && Views().currentView != kViewCamera) target = kSelectedObjectShade;
  if (EditsObjectShade(target)) {
    // Both object targets start from the new-object shade; the shades of the selected objects are
    // not read here.
    const Shade& shade = NewObjectShade();
    b.working.rgb = {shade.red, shade.green, shade.blue};
    b.working.gloss = shade.gloss;
  } else if (target == kBackgroundColourTarget) {
    b.working.rgb = FromColour(Drawing().backgroundColour);
  } else if (target == kOutlineColourTarget) {
    b.working.rgb = FromColour(Drawing().outlineColour);
  }
  // Needs the RGB loaded above; without it the bars would still show the previous target's
  // quantities.
  ModelFromWorking(b.working, b.model);
  b.target = target;
  b.saved = b.working;
  // The target and colours are already recorded, so the state is right even with no window.
  if (!IsWindow(b.window)) return;
  if (target != kHiddenTarget) SetWindowTitle(b.window, TargetCaption(target));
  if (IsWindow(b.bars[3])) ShowWindow(b.bars[3], EditsObjectShade(target));
  InvalidateRect(b.window);
  ShowWindow(b.window, target != kHiddenTarget);
  if (target != kHiddenTarget) BringWindowToTop(b.window);
}

void SetColorModel(int model) {
  ColourBoxState& b = ColourBox();
  // An unknown model becomes HLS, so b.model only receives one of the three known values here.
  if (model != kHsv && model != kRgb) model = kHls;
  // RGB is the common form between models: the new model's quantities come from it, whatever the
  // old model was.
  ModelFromWorking(b.working, model);
  // RGB parts run to 255. In HLS and HSV the first two bars run to 100 and the hue to 360.
  int top = model == kRgb ? 255 : 100;
  SetBarRange(kColourBar0, 0, top);
  SetBarRange(kColourBar1, 0, top);
  SetBarRange(kColourBar2, 0, model == kRgb ? 255 : 360);
  b.model = model;
  // Other labels and values: laid out again for the size the box has.
  if (IsWindow(b.window)) {
    const Rect client = GetClientRect(b.window);
    Resize(b.window, client.right, client.bottom);
  }
  // Positions follow the ranges: a hue of 300 would lie outside the 0 to 255 that the RGB model
  // leaves behind.
  SetAllBarPositions();
  if (BoxShown()) InvalidateBox();
}

void SetBarResolution(int resolution) {
  ColourBoxState& b = ColourBox();
  b.barResolution = resolution;
  b.bands = BandsFor(resolution);
  const int preferred = Services().colorModel();
  // A negative preference means none, and the box keeps its model. The call is made either way, as
  // it also repaints a shown box with the new bands.
  SetColorModel(preferred >= 0 ? preferred : b.model);
}

void ObjectShadeCommand() { OpenColorBox(kNewObjectShade); }

// Acts only while the box edits the new-object shade; a hidden box or another target is left
// alone.
void ColourBoxToSelectedShade() {
  if (ColourBox().target == kNewObjectShade) OpenColorBox(kSelectedObjectShade);
}

// OpenColorBox tests the selection again, so outside the camera view the box changes over only
// once nothing is selected.
void ColourBoxToNewShade() {
  if (ColourBox().target == kSelectedObjectShade) OpenColorBox(kNewObjectShade);
}

// Unlike CloseBox, this keeps the working colour and makes it the saved one.
void HideColourBox() { OpenColorBox(kHiddenTarget); }

// Changes only the box's stored copy; the background being drawn stays as it is.
void ResetCustomBackground() { ColourBox().customBackground = Rgb(127, 127, 127); }

}  // namespace volmar
