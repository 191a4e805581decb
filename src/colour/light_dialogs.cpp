// The light and background dialogs. The light dialog changes the light table in place while
// it is open, so that its diagrams follow; every way out leaves the table whole again.
#include "colour/light_dialogs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "colour/colour_box.h"
#include "platform/memory.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "resources/colour_dialogs.h"
#include "store/heap.h"
#include "store/primitives.h"
#include "store/scene.h"
#include "store/scene_edit.h"
#include "services/program_services.h"

namespace volmar {

LightDialogState& LightDialog() {
  static LightDialogState state;
  return state;
}

BackgroundChoices& BackgroundChoice() {
  static BackgroundChoices choices;
  return choices;
}

void ResetBackgroundChoices() { BackgroundChoice() = BackgroundChoices{}; }

namespace {

constexpr int kIntensityStep = 30;  // the bar's 0..100 is 0..3000

LightSource& Source(int n) { return Lights().sources[n - 1]; }

void ShowIntensity(DialogHandle d, int position) {
  SetItemScrollPos(d, kLightIntensityBar, position);
  SetItemText(d, kLightIntensityText, FractionText(position));
}

void ShowFocus(DialogHandle d, int position) {
  SetItemScrollPos(d, kLightFocusBar, position);
  SetItemInt(d, kLightFocusText, position);
}

void ShowSource(DialogHandle d) {
  const LightSource& s = Source(LightDialog().source);
  ShowIntensity(d, s.intensity / kIntensityStep);
  ShowFocus(d, s.focus);
}

// The diagrams show the preview sphere under the current lights.
void RedrawDiagrams(DialogHandle d) {
  InvalidateItem(d, kLightFrontArea);
  InvalidateItem(d, kLightBackArea);
}

void NegateSourcesYZ() {
  for (LightSource& s : Lights().sources) {
    s.dy = Cut16(-s.dy);
    s.dz = Cut16(-s.dz);
  }
}

// Where a direction meets the sphere in a diagram square, when it is on the side the square
// shows: the inverse of DirectionFromClick.
std::optional<Point> MarkPosition(const Rect& square, const LightSource& s, bool back) {
  const int across = back ? -s.dy : s.dy, down = s.dx, toward = back ? s.dz : -s.dz;
  if (toward < 0) return std::nullopt;
  const int w = square.right - square.left, h = square.bottom - square.top;
  return Point{square.left + (across + 1000) * w / 2000, square.top + (down + 1000) * h / 2000};
}

// A small square where each lit source is: black for the current one, white for the others.
void DrawSourceMarks(Surface& s, const Rect& square, bool back) {
  const int r = std::max(2, (square.right - square.left) / 40);
  Pen pen = s.SelectPen(kBlackPen);
  Brush brush = s.SelectBrush(kWhiteBrush);
  for (int n = 1; n <= kMaxLightSources; ++n) {
    const LightSource& source = Source(n);
    if (source.intensity == 0) continue;
    std::optional<Point> at = MarkPosition(square, source, back);
    if (!at) continue;
    s.SelectBrush(n == LightDialog().source ? kBlackBrush : kWhiteBrush);
    s.Rectangle(Rect{at->x - r, at->y - r, at->x + r + 1, at->y + r + 1});
  }
  s.SelectBrush(brush);
  s.SelectPen(pen);
}

// A diagram: the square in the background colour, framed in black, with the preview sphere
// lit by the sources in a drawing square 1.5 squares wider on every side; the back one with
// every direction turned about the upright axis.
void DrawDiagram(Surface& s, const Rect& square, bool back) {
  const LightDialogState& st = LightDialog();
  if (!st.hasPreview) return;
  Pen pen = s.SelectPen(kBlackPen);
  Brush brush = s.SelectBrush(SolidBrush(Drawing().backgroundColour));
  s.Rectangle(square);
  s.SelectBrush(brush);
  s.SelectPen(pen);
  const int w = square.right - square.left, h = square.bottom - square.top;
  const Rect drawing{square.left - 3 * w / 2, square.top - 3 * h / 2, square.right + 3 * w / 2, square.bottom + 3 * h / 2};
  s.IntersectClipRect(Rect{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1});
  if (back) NegateSourcesYZ();
  // Seen straight on, as an axis view is, so that a click lands where its light shines.
  const bool perspective = std::exchange(Views().perspective, false);
  DeleteRegionHandle(PaintObject(s, st.previewObject, Transform{}, drawing));
  Views().perspective = perspective;
  if (back) NegateSourcesYZ();
  DrawSourceMarks(s, square, back);
}

void DrawLightItem(int id, Surface& s) {
  const DialogBaseUnits base = GetDialogBaseUnits();
  if (id == kLightFrontArea || id == kLightBackArea) {
    const bool back = id == kLightBackArea;
    DrawDiagram(s, DialogToPixels(back ? kBackDiagram : kFrontDiagram, base), back);
  } else if (id == kLightStripArea) {
    // The lightness ramp in 50 bands: hue 240, saturation 100, lightness 2 x band.
    StripBands bands;
    bands.fraction = 50;
    DrawColourStrip(s, DialogToPixels(kIntensityStrip, base), kHls, 0, bands);
  }
}

// The temporary sphere: the finest the memory allows, kept out of the scene list so that no
// view draws it, and removed by going back to the store's counts from before.
void MakePreview() {
  LightDialogState& st = LightDialog();
  st.hasPreview = false;
  if ((st.ctrlHeld && st.shiftHeld) || !StoreExists()) return;
  CompactMemory();
  st.itemCount = ItemCount();
  st.pointCount = PointCount();
  if (CreateSphere(st.ctrlHeld ? 3 : 2) != 0 && CreateSphere(1) != 0) return;
  st.previewObject = ListId(kSceneListId, 0, ListCount(kSceneListId) - 1);
  RemoveFromScene(st.previewObject);
  st.hasPreview = true;
}

void RemovePreview() {
  LightDialogState& st = LightDialog();
  if (!st.hasPreview) return;
  TruncateItems(st.itemCount);
  SetPointCount(st.pointCount);
  st.hasPreview = false;
}

void InitLightDialog(DialogHandle d) {
  LightDialogState& st = LightDialog();
  st.copy = Lights();
  st.source = 1;
  st.showMode = kLightShowAll;
  CheckRadioButton(d, kLightSource1, kLightSource8, kLightSource1);
  CheckRadioButton(d, kLightShowOne, kLightShowAll, kLightShowAll);
  SetItemScrollRange(d, kLightIntensityBar, 0, 100);
  SetItemScrollRange(d, kLightFocusBar, 0, 7);
  ShowSource(d);
  MakePreview();
  // Every source lights the preview while the dialog is open.
  Lights().count = kMaxLightSources;
  ConfineCursorToDialog(d, true);
}

void ChooseSource(DialogHandle d, int source) {
  LightDialogState& st = LightDialog();
  if (source == st.source) return;
  if (st.showMode == kLightShowOne) {
    st.savedIntensity[st.source - 1] = Source(st.source).intensity;
    Source(st.source).intensity = 0;
    Source(source).intensity = st.savedIntensity[source - 1];
  }
  st.source = source;
  CheckRadioButton(d, kLightSource1, kLightSource8, kLightSource1 + source - 1);
  ShowSource(d);
  RedrawDiagrams(d);  // the current source's mark moves too
}

void SetShowMode(DialogHandle d, int mode) {
  LightDialogState& st = LightDialog();
  if (mode == st.showMode) return;
  for (int n = 1; n <= kMaxLightSources; ++n) {
    if (n == st.source) continue;
    if (mode == kLightShowOne) {
      st.savedIntensity[n - 1] = Source(n).intensity;
      Source(n).intensity = 0;
    } else {
      Source(n).intensity = st.savedIntensity[n - 1];
    }
  }
  st.showMode = mode;
  CheckRadioButton(d, kLightShowOne, kLightShowAll, mode);
  RedrawDiagrams(d);
}

void CloseLightDialog(DialogHandle d, int result) {
  LightDialogState& st = LightDialog();
  if (result == kLightCancel) {
    Lights() = st.copy;
    st.showMode = kLightShowAll;
  }
  SetShowMode(d, kLightShowAll);
  std::int16_t count = 0;
  for (int n = 1; n <= kMaxLightSources; ++n)
    if (Source(n).intensity != 0) count = static_cast<std::int16_t>(n);
  Lights().count = count;
  RemovePreview();
  ConfineCursorToDialog(d, false);
  EndDialog(d, result);
}

// Returns the new position, or -1 when the code changes nothing.
int Scrolled(int position, std::uintptr_t code, int thumb, int page, int maximum) {
  switch (code) {
    case kScrollLineUp: position -= 1; break;
    case kScrollLineDown: position += 1; break;
    case kScrollPageUp: position -= page; break;
    case kScrollPageDown: position += page; break;
    case kScrollTop: position = 0; break;
    case kScrollBottom: position = maximum; break;
    case kScrollThumbTrack: position = thumb; break;
    default: return -1;  // the end of a thumb drag and the end of scrolling
  }
  return std::clamp(position, 0, maximum);
}

void ScrollLight(DialogHandle d, std::uintptr_t code, std::intptr_t lParam) {
  int id = ScrollControl(lParam);
  if (code == kScrollEnd) {
    RedrawDiagrams(d);
    return;
  }
  LightSource& s = Source(LightDialog().source);
  if (id == kLightIntensityBar) {
    int p = Scrolled(GetItemScrollPos(d, id), code, ScrollPosition(lParam), 10, 100);
    if (p < 0) return;
    ShowIntensity(d, p);
    s.intensity = static_cast<std::int16_t>(p * kIntensityStep);
  } else if (id == kLightFocusBar) {
    int p = Scrolled(GetItemScrollPos(d, id), code, ScrollPosition(lParam), 3, 7);
    if (p < 0) return;
    ShowFocus(d, p);
    s.focus = static_cast<std::int16_t>(p);
  }
}

bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void ClickLight(DialogHandle d, Point p) {
  DialogBaseUnits base = GetDialogBaseUnits();
  Rect front = DialogToPixels(kFrontDiagram, base), back = DialogToPixels(kBackDiagram, base);
  bool inFront = Inside(front, p), inBack = Inside(back, p);
  if (!inFront && !inBack) return;
  Vec3 dir = DirectionFromClick(inFront ? front : back, p, inBack);
  LightSource& s = Source(LightDialog().source);
  s.dx = dir[0];
  s.dy = dir[1];
  s.dz = dir[2];
  RedrawDiagrams(d);
}

void ChooseBackground(DialogHandle d, int id) {
  BackgroundChoice().background = id;
  Drawing().backgroundColour = id == kBackgroundWhite   ? kWhite
                               : id == kBackgroundBlack ? kBlack
                                                        : ColourBox().customBackground;
  CheckRadioButton(d, kBackgroundWhite, kBackgroundColour, id);
  InvalidateItem(d, kBackgroundSampleArea);
}

void ChooseOutline(DialogHandle d, int id) {
  BackgroundChoice().outline = id;
  Drawing().outlineColour = id == kOutlineBlack   ? kBlack
                            : id == kOutlineWhite ? kWhite
                                                  : ColourBox().customOutline;
  CheckRadioButton(d, kOutlineBlack, kOutlineColour, id);
  InvalidateItem(d, kOutlineLineArea);
}

// The sample in the background colour, framed in black, and a 1-pixel line in the outline
// colour along y = 66 dialog units.
void DrawBackgroundItem(int id, Surface& s) {
  const DialogBaseUnits base = GetDialogBaseUnits();
  if (id == kBackgroundSampleArea) {
    Pen pen = s.SelectPen(kBlackPen);
    Brush brush = s.SelectBrush(SolidBrush(Drawing().backgroundColour));
    s.Rectangle(DialogToPixels(kBackgroundSample, base));
    s.SelectBrush(brush);
    s.SelectPen(pen);
  } else if (id == kOutlineLineArea) {
    const Rect line = DialogToPixels(DialogRect{110, 66, 63, 0}, base);
    Pen pen = s.SelectPen(SolidPen(Drawing().outlineColour, 1));
    s.MoveTo(line.left, line.top);
    s.LineTo(line.right, line.top);
    s.SelectPen(pen);
  }
}

void BackgroundCommand(DialogHandle d, int id) {
  if (id >= kBackgroundWhite && id <= kBackgroundColour) {
    ChooseBackground(d, id);
  } else if (id >= kOutlineBlack && id <= kOutlineColour) {
    ChooseOutline(d, id);
  } else if (id == kGridAndAxesBox) {
    Drawing().gridAndAxes = !Drawing().gridAndAxes;
    CheckButton(d, kGridAndAxesBox, Drawing().gridAndAxes);
  } else if (id == kSetBackgroundColour || id == kSetOutlineColour) {
    bool background = id == kSetBackgroundColour;
    OpenColorBox(background ? kBackgroundColourTarget : kOutlineColourTarget);
    (background ? BackgroundChoice().background : BackgroundChoice().outline) =
        background ? kBackgroundColour : kOutlineColour;
    EndDialog(d, id);
  } else if (id == kBackgroundOk || id == kIdCancel) {
    // Without a Cancel button, Escape keeps what was chosen just as OK does.
    Services().invalidateView(true);
    EndDialog(d, kBackgroundOk);
  }
}

}  // namespace

Vec3 DirectionFromClick(const Rect& square, Point p, bool back) {
  int w = square.right - square.left, h = square.bottom - square.top;
  if (w <= 0 || h <= 0) return Vec3{};
  std::int32_t x = (p.x - square.left) * 2000 / w - 1000;
  std::int32_t y = (p.y - square.top) * 2000 / h - 1000;
  std::int32_t zz = 1000000 - x * x - y * y;
  std::int32_t z = zz < 0 ? 0 : Isqrt32(zz);
  Vec3 unit;
  NormaliseTo1000(LongVec3{x, y, z}, unit);
  // Screen x runs along view y, screen y along view x, and the sphere faces the viewer.
  Vec3 dir{unit[1], unit[0], Cut16(-unit[2])};
  if (back) {
    dir[1] = Cut16(-dir[1]);
    dir[2] = Cut16(-dir[2]);
  }
  return dir;
}

std::intptr_t LightDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  switch (message) {
    case kInitDialog:
      InitLightDialog(dialog);
      return 1;
    case kCommand: {
      int id = static_cast<int>(wParam);
      if (id >= kLightSource1 && id <= kLightSource8)
        ChooseSource(dialog, id - kLightSource1 + 1);
      else if (id == kLightShowOne || id == kLightShowAll)
        SetShowMode(dialog, id);
      else if (id == kLightOk || id == kLightCancel)
        CloseLightDialog(dialog, id);
      else
        return 0;
      return 1;
    }
    case kDialogScroll:
      ScrollLight(dialog, wParam, lParam);
      return 1;
    case kLeftButtonUp:
    case kRightButtonUp:
    case kMiddleButtonUp:
      ClickLight(dialog, UnpackPoint(lParam));
      return 1;
    case kDrawItem:
      DrawLightItem(static_cast<int>(wParam), *reinterpret_cast<Surface*>(lParam));
      return 1;
    default:
      return 0;
  }
}

int RunLightDialog(const DialogTemplate& dialog, WindowHandle owner, bool ctrlHeld, bool shiftHeld) {
  LightDialog() = LightDialogState{};
  LightDialog().ctrlHeld = ctrlHeld;
  LightDialog().shiftHeld = shiftHeld;
  int result = DialogBox(dialog, owner, LightDialogProc);
  // A dialog that never ran to its end must still leave the table whole and the store clean.
  if (LightDialog().hasPreview) RemovePreview();
  UncheckLightPresets();
  Services().invalidateView(false);
  return result;
}

std::intptr_t BackgroundDialogProc(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  switch (message) {
    case kInitDialog:
      CheckRadioButton(dialog, kBackgroundWhite, kBackgroundColour, BackgroundChoice().background);
      CheckRadioButton(dialog, kOutlineBlack, kOutlineColour, BackgroundChoice().outline);
      CheckButton(dialog, kGridAndAxesBox, Drawing().gridAndAxes);
      return 1;
    case kCommand:
      BackgroundCommand(dialog, static_cast<int>(wParam));
      return 1;
    case kDrawItem:
      DrawBackgroundItem(static_cast<int>(wParam), *reinterpret_cast<Surface*>(lParam));
      return 1;
    default:
      return 0;
  }
}

int RunBackgroundDialog(const DialogTemplate& dialog, WindowHandle owner) {
  return DialogBox(dialog, owner, BackgroundDialogProc);
}

}  // namespace volmar
