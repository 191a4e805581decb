// The window procedures of the frame, view window, scene area and Super Camera, and the
// placement of the view window inside the frame.
#include "shell/windows.h"

#include "colour/colour_box.h"
#include "kernel/view_ids.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/painter.h"
#include "resources/commands.h"
#include "resources/menu.h"
#include "resources/strings.h"
#include "shell/about_box.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/menu_state.h"
#include "shell/preferences.h"
#include "shell/preferences_dialog.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/scene.h"
#include "shell/titles.h"
#include "store/scene_edit.h"
#include "tools/auto_rotate.h"
#include "tools/mouse_tools.h"
#include "tools/selection.h"
#include "tools/view_window_layout.h"
#include "views/scene_area.h"
#include "tools/view_select.h"

namespace volmar {
namespace {

// Every procedure holds the store locked while it handles a message.
struct StoreLock {
  StoreLock() { LockStore(); }
  ~StoreLock() { UnlockStore(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
};

bool IsMouseMessage(std::uint32_t m) { return m >= kMouseFirst && m <= kMouseLast; }

Rect ClientOf(WindowHandle w) { return GetClientRect(w); }

// The view window's logical units (W x H for the whole client) to its client pixels.
Point ViewToDevice(Point p) {
  Rect c = ClientOf(ShellWindows().viewWin);
  const ScreenMetrics& m = Screen();
  return {p.x * (c.right - c.left) / m.fullClientWidth, p.y * (c.bottom - c.top) / m.fullClientHeight};
}

void PlaceSceneArea() {
  const Rect& r = ViewWindow().sceneArea;
  Point tl = ViewToDevice({r.left, r.top}), br = ViewToDevice({r.right, r.bottom});
  MoveWindow(ShellWindows().sceneArea, Rect{tl.x, tl.y, br.x, br.y});
}

}  // namespace

void DrawStatus(int area, std::string_view text) {
  WindowHandle view = ShellWindows().viewWin;
  Surface* s = view ? WindowSurface(view) : nullptr;
  if (!s) return;
  SetViewWindowMapping(*s, ClientOf(view));
  const ViewWindowGeometry& g = ViewWindow();
  const Rect& r = area == kStatusLeft ? g.statusLeft : area == kStatusRight ? g.statusRight : g.statusLine;
  s->FillRect(r, kWhiteBrush);
  BackgroundMode old = s->SetBackgroundMode(BackgroundMode::Transparent);
  s->DrawText(text, r, TextAlign::Left);
  s->SetBackgroundMode(old);
}

namespace {

void RepaintStatus(Surface&) {
  const ShellState& sh = Shell();
  if (!sh.statusText[kStatusLine].empty()) DrawStatus(kStatusLine, sh.statusText[kStatusLine]);
  if (!sh.statusText[kStatusLeft].empty()) DrawStatus(kStatusLeft, sh.statusText[kStatusLeft]);
  if (!sh.statusText[kStatusRight].empty()) DrawStatus(kStatusRight, sh.statusText[kStatusRight]);
}

// The colour box's shade for every selected object.
void ApplyShadeToSelected(std::intptr_t packed) {
  auto byte = [packed](int i) { return static_cast<std::uint8_t>((packed >> (8 * i)) & 0xFF); };
  for (FootprintHandle f = FootprintState().head; f; f = OlderFootprint(f)) {
    if (!IsSelected(f)) continue;
    int object = FootprintObject(f);
    if (ValidItemId(object)) SetObjectShade(ObjectList(object), byte(0), byte(1), byte(2), byte(3));
  }
  Shell().sceneModified = true;
  InvalidateView(true);
}

void PaintSceneAreaWindow(WindowHandle window) {
  // The backing surface keeps the picture; a new one (after a resize) has none to keep, so
  // its first paint draws the scene even without a pending redraw.
  static const Surface* lastPainted = nullptr;
  PaintInfo paint = BeginPaint(window);
  if (paint.surface != lastPainted) Drawing().redrawPending = true;
  lastPainted = paint.surface;
  BeginSceneAreaPaint();
  if (paint.surface) PaintSceneArea(*paint.surface, ClientOf(window));
  else Drawing().redrawPending = false;
  EndPaint(window, paint);
  if (Tool().autoRotating) ArmAutoRotateTimer();  // auto-rotate turns on after each picture
}

void PaintSuperWindow(WindowHandle window) {
  PaintInfo paint = BeginPaint(window);
  if (Surface* s = paint.surface) {
    SetSceneMapping(*s, ClientOf(window));
    const Rect square{0, kSceneUnits, kSceneUnits, 0};
    if (Drawing().drawMode == kSolidShading) s->FillRect(square, SolidBrush(Drawing().backgroundColour));
    if (Drawing().gridAndAxes) DrawGridAndAxes(*s, square);
    PaintCameraView(*s, Views().cameraRect);
  }
  EndPaint(window, paint);
  if (Tool().autoRotating) ArmAutoRotateTimer();  // auto-rotate turns on after each picture
}

std::intptr_t MouseOrDefault(WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
  if (IsMouseMessage(m) && DispatchMouse(w, m, wp, UnpackPoint(lp))) return 0;
  return DefWindowProc(w, m, wp, lp);
}

}  // namespace

ScreenMetrics& Screen() {
  static ScreenMetrics metrics;
  return metrics;
}

ViewWindowMode& ViewWindowPlacement() {
  static ViewWindowMode mode;
  return mode;
}

std::intptr_t FrameWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  StoreLock lock;
  switch (message) {
    case kClose:
      if (QueryCloseScene()) DestroyWindow(window);
      return 0;
    case kQueryEndSession:
      return QueryCloseScene() ? 1 : 0;
    case kDestroy:
      PostQuitMessage(0);
      return 0;
    case kMove:
    case kSize:
      if (ShellWindows().sceneArea == 0 || ViewWindowPlacement().frameIconic) return 0;
      LayoutViewWindow();
      BringWindowToTop(ShellWindows().viewWin);
      return 0;
    case kKeyDown:
      if (TranslateCtrlKey(static_cast<int>(wParam)) || ForwardArrowKey(message, static_cast<int>(wParam), lParam))
        return 0;
      return DefWindowProc(window, message, wParam, lParam);
    case kChar:
      PostMessage(ShellWindows().viewWin, kChar, wParam, lParam);
      return 0;
    case kCommand:
      DispatchCommand(window, static_cast<int>(wParam));
      return 0;
    case kSystemCommand:
      if (wParam == kCmdAbout) ShowAboutBox();
      else if (wParam == kCmdPreferences && RunPreferencesDialog())
        ApplyPreferences();
      return 0;
    case kMouseMove:
      SetArrowCursor();
      return 0;
    case kTitlesDialogMessage:
      RunTitlesDialog();
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

std::intptr_t ViewWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  StoreLock lock;
  switch (message) {
    case kMove:
      if (ViewWindowPlacement().resizeViewMode) {
        Rect at = GetWindowPlacement(window);
        Rect& p = ViewWindowPlacement().placement;
        std::int32_t w = p.right - p.left, h = p.bottom - p.top;
        p = {at.left - 2, at.top - Screen().captionHeight, at.left - 2 + w, at.top - Screen().captionHeight + h};
      }
      return 0;
    case kSize:
      if (ViewWindowPlacement().resizeViewMode) {
        Rect c = ClientOf(window);
        Rect& p = ViewWindowPlacement().placement;
        p.right = p.left + c.right + 4;
        p.bottom = p.top + c.bottom + Screen().captionHeight + 1;
      }
      if (ShellWindows().sceneArea) PlaceSceneArea();
      return 0;
    case kSetFocus:
      RefreshMenuState();
      return DefWindowProc(window, message, wParam, lParam);
    case kPaint: {
      PaintInfo paint = BeginPaint(window);
      if (paint.surface) {
        SetViewWindowMapping(*paint.surface, ClientOf(window));
        PaintViewWindowStrips(*paint.surface);
      }
      EndPaint(window, paint);
      if (paint.surface) RepaintStatus(*paint.surface);
      return 0;
    }
    case kKeyDown:
      TranslateCtrlKey(static_cast<int>(wParam));
      return 0;
    case kApplyShadeMessage:
      ApplyShadeToSelected(lParam);
      return 0;
    default:
      return MouseOrDefault(window, message, wParam, lParam);
  }
}

std::intptr_t SceneAreaProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
  StoreLock lock;
  switch (message) {
    case kSize:
      if (Surface* s = WindowSurface(window)) SceneAreaResized(*s, ClientOf(window));
      return 0;
    case kSetFocus:
      RefreshMenuState();
      return DefWindowProc(window, message, wParam, lParam);
    case kPaint:
      PaintSceneAreaWindow(window);
      return 0;
    default:
      return MouseOrDefault(window, message, wParam, lParam);
  }
}

std::intptr_t SuperWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  StoreLock lock;
  switch (message) {
    case kPaint:
      PaintSuperWindow(window);
      return 0;
    case kKeyDown:
      // Shift, Ctrl and Alt alone belong to the shortcut that follows (Ctrl+9, Ctrl+0).
      if (IsModifierKey(static_cast<int>(wParam)) || TranslateCtrlKey(static_cast<int>(wParam))) return 0;
      [[fallthrough]];
    case kLeftButtonDown:
    case kRightButtonDown:
    case kMiddleButtonDown:
      if (Tool().autoRotating) StopAutoRotate();
      PostMessage(ShellWindows().frame, kCommand, kCmdOneView);
      return 0;
    case kMouseMove:
      SetArrowCursor();
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

bool CreateProgramWindows(const Rect& frameRect) {
  ShellWindowHandles& w = ShellWindows();
  const ScreenMetrics& m = Screen();
  w.frame = CreateWindow({"Daddy", std::string(LoadString(kStrProgramName)), FrameWindowProc, 0, frameRect, false});
  w.super = CreateWindow({"Super", "", SuperWindowProc, 0, Rect{0, 0, m.screenWidth, m.screenHeight}, false});
  if (!w.frame || !w.super) return false;
  Rect client = GetClientRect(w.frame);
  w.viewWin = CreateWindow({"ViewWin", std::string(LoadString(kStrViewWindowTitle)), ViewWindowProc, w.frame, client, true});
  if (!w.viewWin) return false;
  LayOutViewWindow(ViewWindowMetrics{m.fullClientWidth, m.fullClientHeight, m.screenHeight, m.iconWidth,
                                     m.iconHeight, m.maxCharWidth});
  w.sceneArea = CreateWindow({"ViewSubWin", std::string(LoadString(kStrSceneAreaTitle)), SceneAreaProc, w.viewWin, Rect{0, 0, 1, 1}, true, 1});
  if (!w.sceneArea) return false;
  PlaceSceneArea();
  return true;
}

void LayoutViewWindow() {
  ShellWindowHandles& w = ShellWindows();
  ViewWindowMode& mode = ViewWindowPlacement();
  ShowWindow(w.viewWin, false);
  if (mode.frameIconic) return;
  Rect r;
  if (mode.resizeViewMode) {
    const ScreenMetrics& m = Screen();
    Rect& p = mode.placement;
    if (p.right - p.left <= 0 || p.bottom - p.top <= 0)
      p = Rect{0, m.fullClientHeight / 2, m.fullClientWidth / 2, m.fullClientHeight - m.captionHeight};
    r = Rect{p.left - m.frameBorder, p.top - m.frameBorder, p.right + m.frameBorder, p.bottom + m.frameBorder};
  } else {
    r = GetClientRect(w.frame);
  }
  ShowWindow(w.viewWin, true);
  MoveWindow(w.viewWin, r);
  SetItemText(ProgramMenu(), kCmdResizeView,
              LoadString(mode.resizeViewMode ? kStrFullSizeView : kStrResizeView));
}

void ShowViewWindow() {
  ShellWindowHandles& w = ShellWindows();
  if (Layout().superCameraShowing) {
    Layout().superCameraShowing = false;
    CheckItem(ProgramMenu(), kCmdSuperCamera, false);
    CheckItem(ProgramMenu(), Layout().oneView ? kCmdOneView : kCmdFourView, true);
    ShowWindow(w.super, false);
    if (Surface* s = WindowSurface(w.sceneArea)) {
      SetSceneMapping(*s, ClientOf(w.sceneArea));
      ComputeCameraBaseRect(ClientOf(w.sceneArea), s->Caps());
    }
    StopAutoRotate();
    InvalidateRect(w.frame);
    RefreshMenuState();
  }
  if (!ViewWindowPlacement().frameIconic) {
    ShowWindow(w.viewWin, true);
    BringWindowToTop(w.viewWin);
    SetFocus(w.frame);
  }
  InvalidateView(false);
}

void EnterSuperCamera() {
  ShellWindowHandles& w = ShellWindows();
  CheckItem(ProgramMenu(), kCmdSuperCamera, true);
  CheckItem(ProgramMenu(), kCmdOneView, false);
  CheckItem(ProgramMenu(), kCmdFourView, false);
  SetLayout(kCmdOneView);
  CheckItem(ProgramMenu(), kCmdOneView, true);
  SelectView(kViewCamera);
  Drawing().redrawPending = false;
  ShowWindow(w.viewWin, false);
  HideColourBox();
  Layout().superCameraShowing = true;
  RefreshMenuState();
  if (Surface* s = WindowSurface(w.super)) {
    SetSceneMapping(*s, ClientOf(w.super));
    ComputeCameraBaseRect(ClientOf(w.super), s->Caps());
  }
  ShowWindow(w.super, true);
  SetFocus(w.super);  // its keys return to the normal view
}

int PollUserAbort() {
  PumpHostInput();
  if (RemoveMessage(ShellWindows().viewWin, kLeftButtonDown)) {
    Frame().stopFrame = true;
    return 1;
  }
  return RemoveMessage(ShellWindows().sceneArea, kLeftButtonDown) ? 1 : 0;
}

}  // namespace volmar
