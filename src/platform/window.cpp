// Windows: creation and destruction, the tree of parents and children, placement, showing and
// enabling, and painting into the backing surfaces with invalidation.
#include <algorithm>

#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window_state.h"

namespace volmar {
namespace {

std::int32_t WidthOf(const Rect& r) { return r.right - r.left; }
std::int32_t HeightOf(const Rect& r) { return r.bottom - r.top; }

// Parent 0 has no record, which is how top-level windows reach their own list. The result is a
// reference into the shared state, so changes to it reorder the real siblings.
std::vector<WindowHandle>& SiblingsOf(WindowHandle parent) {
  WindowRecord* p = FindWindow(parent);
  return p ? p->children : Windows().topLevel;
}

void Unlink(WindowHandle window, WindowHandle parent) {
  std::vector<WindowHandle>& list = SiblingsOf(parent);
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

// Children with frames of their own stay above the others, each group in its own order.
void KeepFramedOnTop(std::vector<WindowHandle>& siblings) {
  // The end of a list is the top, so framed windows go last: A framed, B, C framed, D becomes B,
  // D, A, C. Every handle in the list must be live here, because the record is read unchecked.
  std::stable_partition(siblings.begin(), siblings.end(), [](WindowHandle h) { return !FindWindow(h)->ownFrame; });
}

std::unique_ptr<Surface> MakeSurface(const Rect& placement) { return CreateSurface(WidthOf(placement), HeightOf(placement)); }

// A resized window keeps its drawing state on the new surface, as its own drawing context
// would have; only the pixels are gone.
void CarryDrawingState(const Surface& from, Surface& to) {
  // The clip is the one piece of shared state not carried over.
  to.SetMapping(from.GetMapping());
  to.SelectPen(from.CurrentPen());
  to.SelectBrush(from.CurrentBrush());
  to.SetRasterOp(from.CurrentRasterOp());
  to.SelectFont(from.CurrentFont());
  to.SetTextColour(from.TextColour());
  to.SetBackgroundColour(from.BackgroundColour());
  to.SetBackgroundMode(from.GetBackgroundMode());
  to.MoveTo(from.CurrentPosition().x, from.CurrentPosition().y);
}

// The update region is kept in client pixels while the surface may carry any mapping, so
// clipping and erasing go through the identity mapping for a moment.
void ClipAndErase(Surface& surface, const Region& update, const Brush* erase) {
  // The clip is stored in device pixels the moment it is set, so putting the mapping back does not
  // move it. The fill takes logical units and therefore also has to happen before the mapping
  // returns.
  Mapping saved = surface.GetMapping();
  surface.SetMapping(Mapping{});
  surface.SetClipRegion(update);
  if (erase) surface.FillRegion(update, *erase);
  surface.SetMapping(saved);
}

// r minus cut, as up to four pieces of every disjoint rectangle of r.
Region Subtract(const Region& r, const Rect& cut) {
  Region out;
  for (const Rect& a : r.DisjointRects()) {
    Rect m = Intersection(a, cut);
    if (IsEmptyRect(m)) {
      out.Union(a);
      continue;
    }
    // The strips above and below take the full width, those at the sides only the middle band, so
    // none overlap. Cutting 2,3,6,7 from 0,0,10,10 leaves 0,0,10,3 and 0,7,10,10, then 0,3,2,7 and
    // 6,3,10,7.
    out.Union(Rect{a.left, a.top, a.right, m.top});
    out.Union(Rect{a.left, m.bottom, a.right, a.bottom});
    out.Union(Rect{a.left, m.top, m.left, m.bottom});
    out.Union(Rect{m.right, m.top, a.right, m.bottom});
  }
  return out;
}

// Right and bottom are outside, so two windows that share an edge never both claim a point on it.
bool ContainsPoint(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// p is in the client pixels of the list's parent (screen pixels for the top level).
WindowHandle HitIn(const std::vector<WindowHandle>& list, Point p) {
  // Walks from the end because the last sibling is the topmost. A hidden window takes its whole
  // subtree out of the search, and a child is found only where it lies inside its parent. Enabled
  // state plays no part.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const WindowRecord* w = FindWindow(*it);
    if (!w || !w->visible || !ContainsPoint(w->placement, p)) continue;
    WindowHandle deeper = HitIn(w->children, Point{p.x - w->placement.left, p.y - w->placement.top});
    return deeper ? deeper : *it;
  }
  return 0;
}

// Parents come before their children and lower siblings before higher ones. The filter limits
// which window is returned, not where the search goes, so a match is found beneath parents that do
// not match. Hidden subtrees are skipped and keep their update regions.
WindowHandle FirstInvalidIn(const std::vector<WindowHandle>& list, WindowHandle filter) {
  for (WindowHandle h : list) {
    const WindowRecord* w = FindWindow(h);
    if (!w || !w->visible) continue;
    if (!w->update.IsEmpty() && (filter == 0 || filter == h)) return h;
    if (WindowHandle child = FirstInvalidIn(w->children, filter)) return child;
  }
  return 0;
}

void SendSizeAndMove(WindowHandle window) {
  Rect p = GetWindowPlacement(window);
  SendMessage(window, kSize, 0, PackPoint(WidthOf(p), HeightOf(p)));
  SendMessage(window, kMove, 0, PackPoint(p.left, p.top));
}

}  // namespace

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
WindowsState& Windows() {
  static WindowsState state;
  return state;
}

// A handle is the index in the table plus 1, which leaves 0 for no window. CreateWindow appends
// instead of filling dead slots, so a destroyed window's handle is not given out again until
// ResetWindows empties the table.
WindowRecord* FindWindow(WindowHandle window) {
  WindowsState& s = Windows();
  if (window == 0 || window > s.windows.size()) return nullptr;
  WindowRecord& w = s.windows[window - 1];
  return w.live ? &w : nullptr;
}

// The hook is copied before the call, so it may itself replace the callbacks.
void NotifyWindowChanged(WindowHandle window, WindowChange change) {
  if (auto hook = Windows().hooks.onWindowChanged) hook(window, change);
}

void NotifyPixelsChanged(WindowHandle window) {
  if (auto hook = Windows().hooks.onWindowPixelsChanged) hook(window);
}

WindowHandle FirstWindowToPaint(WindowHandle filter) { return FirstInvalidIn(Windows().topLevel, filter); }

WindowHandle CreateWindow(const WindowSpec& desc) {
  WindowsState& s = Windows();
  if (desc.parent != 0 && !FindWindow(desc.parent)) return 0;
  WindowRecord w;
  w.live = true;
  w.className = desc.className;
  w.title = desc.title;
  w.procedure = desc.procedure;
  w.parent = desc.parent;
  w.placement = Normalised(desc.rect);
  w.childId = desc.childId;
  w.background = desc.background;
  // Only a child can have a frame of its own; the request is dropped for a top-level window.
  w.ownFrame = desc.ownFrame && desc.parent != 0;
  w.surface = MakeSurface(w.placement);
  s.windows.push_back(std::move(w));
  auto handle = static_cast<WindowHandle>(s.windows.size());
  SiblingsOf(desc.parent).push_back(handle);
  KeepFramedOnTop(SiblingsOf(desc.parent));
  NotifyWindowChanged(handle, WindowChange::Created);

  // By now the window is in the table, linked to its parent and known to the host, so the kCreate
  // handler can use its handle and create children. An answer of -1 refuses the creation, and
  // everything is undone through DestroyWindow.
  if (SendMessage(handle, kCreate, 0, desc.createParam) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  if (!IsWindow(handle)) return 0;  // it destroyed itself while being created
  SendSizeAndMove(handle);
  if (desc.visible) ShowWindow(handle, true);
  // The size, move and show steps can run handlers and hooks that destroy the window, so the
  // handle is checked once more.
  return IsWindow(handle) ? handle : 0;
}

// Children go first, while their parent is still there, and the record stays live through kDestroy
// so that the handler can still read its title and data. The destroying flag makes a nested call
// for the same window return false instead of starting over.
bool DestroyWindow(WindowHandle window) {
  WindowRecord* w = FindWindow(window);
  if (!w || w->destroying) return false;
  w->destroying = true;
  // A copy, because each child takes itself out of the parent's list as it is destroyed.
  std::vector<WindowHandle> children = w->children;
  for (WindowHandle child : children) DestroyWindow(child);

  WindowsState& s = Windows();
  if (s.focus == window) SetFocus(0);
  if (s.capture == window) ReleaseCapture();
  SendMessage(window, kDestroy);

  // Looked up again since the handler may have changed the window table.
  w = FindWindow(window);
  if (!w) return true;
  // Done after kDestroy so that timers and messages the handler itself added go too.
  KillWindowTimers(window);
  ForgetQueuedMessages(window);
  // Read before the record is blanked, because Unlink needs it to find the right list.
  WindowHandle parent = w->parent;
  *w = WindowRecord{};
  Unlink(window, parent);
  NotifyWindowChanged(window, WindowChange::Destroyed);
  return true;
}

bool IsWindow(WindowHandle window) { return FindWindow(window) != nullptr; }

Rect GetClientRect(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? Rect{0, 0, WidthOf(w->placement), HeightOf(w->placement)} : Rect{};
}

Rect GetWindowPlacement(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->placement : Rect{};
}

// Only a change of size needs a new surface; a pure move keeps the pixels. kSize and kMove are
// sent in both cases, even when the placement is the same as before.
bool MoveWindow(WindowHandle window, const Rect& placement) {
  WindowRecord* w = FindWindow(window);
  if (!w) return false;
  Rect p = Normalised(placement);
  bool resized = WidthOf(p) != WidthOf(w->placement) || HeightOf(p) != HeightOf(w->placement);
  w->placement = p;
  if (resized) {
    std::unique_ptr<Surface> fresh = MakeSurface(p);
    if (fresh && w->surface) CarryDrawingState(*w->surface, *fresh);
    // The old surface is set aside, not destroyed, because a caller may still hold its pointer
    // from BeginPaint or WindowSurface.
    if (w->surface) Windows().retiredSurfaces.push_back(std::move(w->surface));
    w->surface = std::move(fresh);
    // The old region belongs to the old size and the new surface has no content yet, so the whole
    // client area is invalidated afresh.
    w->update = Region();
    InvalidateRect(window, std::nullopt, true);
  }
  NotifyWindowChanged(window, WindowChange::Placement);
  SendSizeAndMove(window);
  return true;
}

// Returns the earlier visibility, not success. Hiding leaves the surface and the update region
// alone; showing asks for a full repaint with erasing.
bool ShowWindow(WindowHandle window, bool show) {
  WindowRecord* w = FindWindow(window);
  if (!w) return false;
  bool was = w->visible;
  if (was == show) return was;
  w->visible = show;
  if (show) InvalidateRect(window, std::nullopt, true);
  NotifyWindowChanged(window, WindowChange::Visibility);
  return was;
}

// The window and all its ancestors must be visible. The climb ends at parent 0, for which
// FindWindow gives null.
bool IsWindowVisible(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  if (!w) return false;
  for (; w; w = FindWindow(w->parent)) {
    if (!w->visible) return false;
  }
  return true;
}

bool EnableWindow(WindowHandle window, bool enable) {
  WindowRecord* w = FindWindow(window);
  if (!w) return false;
  bool was = w->enabled;
  w->enabled = enable;
  if (was != enable) NotifyWindowChanged(window, WindowChange::Enabled);
  return was;
}

// Looks at the window's own flag only; unlike visibility, a disabled parent does not count.
bool IsWindowEnabled(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w && w->enabled;
}

void BringWindowToTop(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  if (!w) return;
  std::vector<WindowHandle>& list = SiblingsOf(w->parent);
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
  list.push_back(window);
  // Framed siblings go back above the window: with A, B and a framed F, raising A gives B, F, A
  // and then B, A, F.
  KeepFramedOnTop(list);
  NotifyWindowChanged(window, WindowChange::Order);
}

bool HasOwnFrame(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w && w->ownFrame;
}

WindowHandle GetParent(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->parent : 0;
}

// Returns a copy, so a caller can destroy or reorder windows while going through it.
std::vector<WindowHandle> GetChildren(WindowHandle window) {
  if (window == 0) return Windows().topLevel;
  const WindowRecord* w = FindWindow(window);
  return w ? w->children : std::vector<WindowHandle>{};
}

int GetChildId(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->childId : 0;
}

// Searches direct children only. If several share an id, the lowest in the stacking order wins, so
// BringWindowToTop can change the answer.
WindowHandle FindChild(WindowHandle parent, int childId) {
  const WindowRecord* p = FindWindow(parent);
  if (!p) return 0;
  for (WindowHandle h : p->children) {
    if (FindWindow(h)->childId == childId) return h;
  }
  return 0;
}

std::string_view GetClassName(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? std::string_view(w->className) : std::string_view();
}

// The view points into the record, so copy the title to keep it beyond a title change or the
// window's destruction.
std::string_view GetWindowTitle(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? std::string_view(w->title) : std::string_view();
}

void SetWindowTitle(WindowHandle window, std::string_view title) {
  WindowRecord* w = FindWindow(window);
  if (!w) return;
  w->title = title;
  NotifyWindowChanged(window, WindowChange::Title);
}

std::intptr_t GetWindowData(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->data : 0;
}

void SetWindowData(WindowHandle window, std::intptr_t data) {
  if (WindowRecord* w = FindWindow(window)) w->data = data;
}

// Adds up the placements on the way to the top level: 1,1 in a child at 10,20 of a window at
// 100,50 is 111,71. An unknown window leaves the point unchanged.
Point ClientToScreen(WindowHandle window, Point p) {
  for (const WindowRecord* w = FindWindow(window); w; w = FindWindow(w->parent)) {
    p.x += w->placement.left;
    p.y += w->placement.top;
  }
  return p;
}

Point ScreenToClient(WindowHandle window, Point p) {
  Point origin = ClientToScreen(window, Point{});
  return Point{p.x - origin.x, p.y - origin.y};
}

Rect GetScreenRect(WindowHandle window) {
  Rect c = GetClientRect(window);
  Point origin = ClientToScreen(window, Point{});
  return Rect{origin.x, origin.y, origin.x + c.right, origin.y + c.bottom};
}

WindowHandle WindowFromPoint(Point screen) { return HitIn(Windows().topLevel, screen); }

std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  switch (message) {
    case kClose:
      DestroyWindow(window);
      return 0;
    // The pair erases the background and empties the update region; without it the window would
    // stay due for painting.
    case kPaint: {
      PaintInfo paint = BeginPaint(window);
      EndPaint(window, paint);
      return 0;
    }
    case kQueryEndSession:
      return 1;
    default:
      return 0;
  }
}

void SetSurfaceFactory(SurfaceFactory factory) { Windows().factory = factory; }

// Without a factory windows have no surface. They still work, and BeginPaint still empties their
// update region.
std::unique_ptr<Surface> CreateSurface(int width, int height) {
  return Windows().factory ? Windows().factory(width, height) : nullptr;
}

void InvalidateRect(WindowHandle window, std::optional<Rect> rect, bool erase) {
  WindowRecord* w = FindWindow(window);
  if (!w) return;
  Rect client = GetClientRect(window);
  Rect r = rect ? Intersection(Normalised(*rect), client) : client;
  if (IsEmptyRect(r)) return;
  // Repeated invalidation between paints must not grow the region without end.
  Rect bounds = w->update.Bounds();
  // A rectangle that covers the present bounds replaces the region. Otherwise it is added, and
  // beyond 16 rectangles the region becomes its bounding box, which repaints more than asked but
  // stays small.
  if (w->update.IsEmpty() || Intersection(r, bounds) == bounds) {
    w->update = Region(r);
  } else {
    w->update.Union(r);
    if (w->update.Rects().size() > 16) w->update = Region(w->update.Bounds());
  }
  // Sticky: a later call without erase does not withdraw it, and the next BeginPaint erases the
  // whole update region, not just this rectangle.
  if (erase) w->erase = true;
}

void ValidateRect(WindowHandle window, std::optional<Rect> rect) {
  WindowRecord* w = FindWindow(window);
  if (!w) return;
  w->update = rect ? Subtract(w->update, Normalised(*rect)) : Region();
  if (w->update.IsEmpty()) w->erase = false;
}

Rect GetUpdateRect(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->update.Bounds() : Rect{};
}

// BeginPaint sets the painted flag. A handler that never called it would leave the update region
// standing, and FirstWindowToPaint would keep finding the same window, so the region is emptied
// here for it.
std::intptr_t DeliverPaint(WindowHandle window) {
  WindowRecord* w = FindWindow(window);
  if (!w) return 0;
  w->painted = false;
  std::intptr_t result = SendMessage(window, kPaint);
  w = FindWindow(window);
  if (w && !w->painted) ValidateRect(window);
  return result;
}

// Paints this window alone; invalid children wait for their own turn.
void UpdateWindow(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  if (w && !w->update.IsEmpty() && IsWindowVisible(window)) DeliverPaint(window);
}

PaintInfo BeginPaint(WindowHandle window) {
  PaintInfo paint;
  WindowRecord* w = FindWindow(window);
  if (!w) return paint;
  paint.invalid = w->update.Bounds();
  paint.surface = w->surface.get();
  if (paint.surface) {
    bool erase = w->erase && w->background.style != BrushStyle::Null;
    ClipAndErase(*paint.surface, w->update, erase ? &w->background : nullptr);
    paint.erased = erase;
  }
  // Emptied before the caller draws, so an InvalidateRect made during the paint survives for the
  // next one. The bounds and the clip must therefore be taken above.
  w->update = Region();
  w->erase = false;
  w->painted = true;
  return paint;
}

void EndPaint(WindowHandle window, const PaintInfo& paint) {
  // The window's own surface, not the one handed out: a resize during the paint replaced it.
  const WindowRecord* w = FindWindow(window);
  if (!w || !w->surface || !paint.surface) return;
  w->surface->ClearClip();
  NotifyPixelsChanged(window);
}

// Drawing done this way has no closing call like EndPaint, and the notice here goes out before the
// caller has drawn. The mark makes PumpHostInput give notice again later.
Surface* WindowSurface(WindowHandle window) {
  WindowRecord* w = FindWindow(window);
  if (!w || !w->surface) return nullptr;
  w->drawnDirectly = true;
  NotifyPixelsChanged(window);
  return w->surface.get();
}

// For reading only: it neither marks the window as drawn directly nor notifies the host.
const Surface* BackingSurface(WindowHandle window) {
  const WindowRecord* w = FindWindow(window);
  return w ? w->surface.get() : nullptr;
}

void SetWindowHostCallbacks(const WindowHostCallbacks& hooks) { Windows().hooks = hooks; }

namespace {
// A count rather than a flag, so that nested HostPaintInProgress objects work: leaving the inner
// one takes it from 2 to 1, and pumping stays off.
int g_hostPaintDepth = 0;
}

void PumpHostInput() {
  if (g_hostPaintDepth > 0) return;
  if (auto hook = Windows().hooks.pumpInput) hook();
  // The host may have shown a window drawn into directly as it was half way; what is drawn
  // after this is to be shown too.
  for (std::size_t i = 0; i < Windows().windows.size(); ++i)
    if (Windows().windows[i].live && Windows().windows[i].drawnDirectly) NotifyPixelsChanged(static_cast<WindowHandle>(i + 1));
}

HostPaintInProgress::HostPaintInProgress() { ++g_hostPaintDepth; }
HostPaintInProgress::~HostPaintInProgress() { --g_hostPaintDepth; }

// Drops every window without kDestroy or change notices. The host callbacks and the surface
// factory live in the same state, so they have to be set again afterwards.
void ResetWindows() {
  Windows() = WindowsState{};
  ResetMessageBoxes();
  ResetDialogs();
  ResetClipboard();
}

}  // namespace volmar
