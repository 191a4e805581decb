// The Qt host: the widgets of our windows kept in step with them, the host hooks, the
// platform clock driven by a Qt timer, and the menu bar, cursor and message box glue.
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/message_box.h"
#include "platform/qt/qt_cursors.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"

namespace volmar {

namespace {

// How often the platform clock moves on, which is also the finest timer resolution.
constexpr int kClockTickMs = 10;

struct HostedWindow {
  QPointer<WindowWidget> client;
  QPointer<FrameWidget> frame;  // captioned top-level windows only
};

}  // namespace

struct QtHost::State {
  std::unordered_map<WindowHandle, HostedWindow> windows;
  std::set<std::string, std::less<>> popupClasses;
  std::set<std::string, std::less<>> doubleClickClasses;
  HostMenuBar menu;
  WindowHandle menuFrame = 0;
  QCursor cursor{Qt::ArrowCursor};
  bool waitCursor = false;
  // The window whose geometry is on its way between the platform and Qt; the echo of that
  // change coming back from the other side is not passed on again.
  WindowHandle placing = 0;
  QTimer clockTimer;
  QElapsedTimer elapsed;
  qint64 advanced = 0;
};

namespace {

QtHost* g_host = nullptr;
QtHost::State* g_state = nullptr;


std::unique_ptr<Surface> MakeRasterSurface(int width, int height) {
  return std::make_unique<RasterSurface>(width, height);
}

const HostedWindow* Hosted(WindowHandle window) {
  if (g_state == nullptr) return nullptr;
  auto it = g_state->windows.find(window);
  return it == g_state->windows.end() ? nullptr : &it->second;
}

// The frame of a captioned window, else the client widget itself.
QWidget* OuterWidget(const HostedWindow& w) {
  if (w.frame) return w.frame.data();
  return w.client.data();
}

WindowHandle TopLevelOf(WindowHandle window) {
  while (WindowHandle parent = GetParent(window)) window = parent;
  return window;
}

// ---- Platform to Qt -----------------------------------------------------------------------

void ApplyPlacement(WindowHandle window) {
  const HostedWindow* w = Hosted(window);
  if (w == nullptr || !w->client || g_state->placing == window) return;
  const WindowHandle saved = g_state->placing;
  g_state->placing = window;
  const Rect p = GetWindowPlacement(window);
  const int width = p.right - p.left;
  const int height = p.bottom - p.top;
  if (HasOwnFrame(window)) {
    // A tool window over its parent's top-level window: placed in the parent's client pixels.
    const Point at = ClientToScreen(GetParent(window), Point{p.left, p.top});
    w->client->setGeometry(at.x, at.y, width, height);
  } else if (w->frame) {
    // The platform places the client area; the menu bar sits above it.
    int offset = w->frame->ClientOffset();
    w->frame->setGeometry(p.left, p.top - offset, width, height + offset);
    if (int now = w->frame->ClientOffset(); now != offset) {
      w->frame->setGeometry(p.left, p.top - now, width, height + now);
    }
  } else {
    w->client->setGeometry(p.left, p.top, width, height);
  }
  g_state->placing = saved;
}

// A widget shows when its window and all its ancestors are visible. A window's own flag
// can only be read while its parent is visible, so children are brought along whenever a
// parent shows.
void ApplyVisibility(WindowHandle window) {
  const HostedWindow* w = Hosted(window);
  if (w == nullptr || !w->client) return;
  const WindowHandle parent = GetParent(window);
  if (parent != 0 && !IsWindowVisible(parent)) return;
  const bool visible = IsWindowVisible(window);
  OuterWidget(*w)->setVisible(visible);
  if (!visible) return;
  for (WindowHandle child : GetChildren(window)) ApplyVisibility(child);
}

void CreateWidgets(WindowHandle window) {
  HostedWindow hosted;
  const WindowHandle parent = GetParent(window);
  if (parent != 0 && HasOwnFrame(window)) {
    const HostedWindow* top = Hosted(TopLevelOf(parent));
    if (top == nullptr || !top->client) return;
    hosted.client = new WindowWidget(window, WindowWidget::Role::Tool, OuterWidget(*top));
    hosted.client->hide();
    // It is made at the smallest size that holds what it shows.
    const Rect made = GetClientRect(window);
    hosted.client->setMinimumSize(made.right, made.bottom);
    hosted.client->setCursor(g_state->cursor);
  } else if (parent != 0) {
    const HostedWindow* p = Hosted(parent);
    if (p == nullptr || !p->client) return;
    hosted.client = new WindowWidget(window, WindowWidget::Role::Child, p->client);
    // Qt would show a new child along with its parent; ours start hidden.
    hosted.client->hide();
  } else if (g_state->popupClasses.count(GetClassName(window)) != 0) {
    hosted.client = new WindowWidget(window, WindowWidget::Role::Popup);
    hosted.client->setCursor(g_state->cursor);
  } else {
    hosted.client = new WindowWidget(window, WindowWidget::Role::Central);
    hosted.frame = new FrameWidget(window, hosted.client);
    hosted.client->setCursor(g_state->cursor);
  }
  OuterWidget(hosted)->setWindowTitle(ToQString(GetWindowTitle(window)));
  g_state->windows[window] = hosted;
  ApplyPlacement(window);
}

void DestroyWidgets(WindowHandle window) {
  auto it = g_state->windows.find(window);
  if (it == g_state->windows.end()) return;
  // The platform destroys children first, so whatever is still inside goes with it.
  delete OuterWidget(it->second);
  g_state->windows.erase(it);
  if (window == g_state->menuFrame) {
    g_state->menuFrame = 0;
    g_state->menu = HostMenuBar{};
  }
}

void OnWindowChanged(WindowHandle window, WindowChange change) {
  if (g_state == nullptr) return;
  if (change == WindowChange::Created) return CreateWidgets(window);
  if (change == WindowChange::Destroyed) return DestroyWidgets(window);
  const HostedWindow* w = Hosted(window);
  if (w == nullptr || !w->client) return;
  switch (change) {
    case WindowChange::Placement:
      ApplyPlacement(window);
      // Tool windows go along with the window they belong to.
      for (WindowHandle child : GetChildren(window))
        if (HasOwnFrame(child)) ApplyPlacement(child);
      break;
    case WindowChange::Visibility: ApplyVisibility(window); break;
    case WindowChange::Enabled: OuterWidget(*w)->setEnabled(IsWindowEnabled(window)); break;
    case WindowChange::Title: OuterWidget(*w)->setWindowTitle(ToQString(GetWindowTitle(window))); break;
    case WindowChange::Order:
      if (GetParent(window) != 0 || OuterWidget(*w)->isVisible()) OuterWidget(*w)->raise();
      // Tool windows stay above the window they belong to, with or without a window manager.
      for (WindowHandle sibling : GetChildren(GetParent(window))) {
        const HostedWindow* s = Hosted(sibling);
        if (sibling != window && HasOwnFrame(sibling) && s && s->client && s->client->isVisible()) s->client->raise();
      }
      for (WindowHandle child : GetChildren(window)) {
        const HostedWindow* c = Hosted(child);
        if (HasOwnFrame(child) && c && c->client && c->client->isVisible()) c->client->raise();
      }
      break;
    default: break;
  }
}

void OnPixelsChanged(WindowHandle window) {
  if (const HostedWindow* w = Hosted(window); w && w->client) w->client->update();
}

// The hourglass covers every widget of the program while a long operation runs; the other
// cursors belong to our windows only, so menus and boxes keep their own.
void OnCursorChanged(std::string_view name) {
  if (g_state == nullptr) return;
  if (name == "wait") {
    if (!g_state->waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    g_state->waitCursor = true;
    return;
  }
  if (g_state->waitCursor) QApplication::restoreOverrideCursor();
  g_state->waitCursor = false;
  g_state->cursor = CursorForName(name);
  for (auto& [handle, w] : g_state->windows) {
    if ((GetParent(handle) == 0 || HasOwnFrame(handle)) && w.client) w.client->setCursor(g_state->cursor);
  }
}

// The platform moved the cursor (clipping, or the program placing it): move the real one,
// through the top-level widget under it, so a window manager's placement is allowed for.
void OnCursorMoved(Point screen) {
  QPoint global(screen.x, screen.y);
  if (WindowHandle under = WindowFromPoint(screen)) {
    const WindowHandle top = TopLevelOf(under);
    if (const HostedWindow* w = Hosted(top); w && w->client) {
      const Point local = ScreenToClient(top, screen);
      global = w->client->mapToGlobal(QPoint(local.x, local.y));
    }
  }
  QCursor::setPos(global);
}

bool WaitForInput() {
  if (g_host) g_host->RefreshMenus();
  // The clock timer wakes this at least every tick, so a due timer is never missed.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return true;
}

void PumpInput() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TickClock() {
  const qint64 now = g_state->elapsed.elapsed();
  if (now <= g_state->advanced) return;
  AdvanceClock(static_cast<std::uint32_t>(now - g_state->advanced));
  g_state->advanced = now;
}

// The session is ending: every top-level window may refuse, as the frame does when the
// user cancels the save question.
void QueryEndSession(QSessionManager& manager) {
  if (!manager.allowsInteraction()) return;
  for (WindowHandle window : GetChildren(0)) {
    if (SendMessage(window, kQueryEndSession) == 0) {
      manager.cancel();
      break;
    }
  }
  manager.release();
}

}  // namespace

// ---- Qt to platform -----------------------------------------------------------------------

void SyncPlacementFromWidget(WindowHandle window) {
  const HostedWindow* w = Hosted(window);
  if (w == nullptr || !w->client || g_state->placing == window) return;
  // A hidden widget has only the geometry we gave it.
  if (!OuterWidget(*w)->isVisible()) return;
  if (w->frame) w->frame->ClientOffset();
  QPoint origin = w->client->mapToGlobal(QPoint(0, 0));
  if (HasOwnFrame(window)) {
    const Point local = ScreenToClient(GetParent(window), Point{origin.x(), origin.y()});
    origin = QPoint(local.x, local.y);
  }
  const Rect placement{origin.x(), origin.y(), origin.x() + w->client->width(), origin.y() + w->client->height()};
  if (placement == GetWindowPlacement(window)) return;
  const WindowHandle saved = g_state->placing;
  g_state->placing = window;
  MoveWindow(window, placement);
  g_state->placing = saved;
}

bool PostsDoubleClicks(WindowHandle window) {
  return g_state != nullptr && g_state->doubleClickClasses.count(GetClassName(window)) != 0;
}

// ---- QtHost -------------------------------------------------------------------------------

QtHost::QtHost() : state_(std::make_unique<State>()) {
  Q_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr);
  g_host = this;
  g_state = state_.get();
  // Our windows close only when their procedures destroy them; Qt must not quit on its own.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every top-level window without an icon of its own, dialogs and message boxes too.
  QApplication::setWindowIcon(QtProgramIcon());
  SetSurfaceFactory(MakeRasterSurface);
  WindowHostCallbacks hooks;
  hooks.onWindowChanged = OnWindowChanged;
  hooks.onWindowPixelsChanged = OnPixelsChanged;
  hooks.onCursorChanged = OnCursorChanged;
  hooks.onCursorMoved = OnCursorMoved;
  hooks.waitForInput = WaitForInput;
  hooks.pumpInput = PumpInput;
  SetWindowHostCallbacks(hooks);
  SetMessageBoxHandler(ShowQtMessageBox);
  SetBeepHandler([](unsigned) { QApplication::beep(); });

  QObject::connect(&state_->clockTimer, &QTimer::timeout, &state_->clockTimer, TickClock);
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &state_->clockTimer, QueryEndSession);
  state_->elapsed.start();
  state_->clockTimer.start(kClockTickMs);
}

QtHost::~QtHost() {
  state_->clockTimer.stop();
  SetWindowHostCallbacks(WindowHostCallbacks{});
  SetSurfaceFactory(nullptr);
  SetMessageBoxHandler(nullptr);
  SetBeepHandler(nullptr);
  if (state_->waitCursor) QApplication::restoreOverrideCursor();
  // Top-level widgets take their children with them; QPointer forgets those.
  for (auto& [handle, w] : state_->windows) {
    if (GetParent(handle) == 0) delete OuterWidget(w);
  }
  for (auto& [handle, w] : state_->windows) delete w.client.data();
  state_->windows.clear();
  g_host = nullptr;
  g_state = nullptr;
}

QtHost* QtHost::Current() { return g_host; }

void QtHost::SetPopupClass(std::string_view className) { state_->popupClasses.emplace(className); }

void QtHost::SetDoubleClickClass(std::string_view className) { state_->doubleClickClasses.emplace(className); }

bool QtHost::AttachMenuBar(WindowHandle frame, const MenuState& state) {
  const HostedWindow* w = Hosted(frame);
  if (w == nullptr || !w->frame || state_->menuFrame != 0) return false;
  state_->menu.Build(*w->frame->menuBar(), frame, state);
  state_->menuFrame = frame;
  // The bar takes room above the client area, which stays where the platform put it.
  ApplyPlacement(frame);
  return true;
}

void QtHost::RefreshMenus() { state_->menu.Refresh(); }

QWidget* QtHost::ClientWidget(WindowHandle window) const {
  const HostedWindow* w = Hosted(window);
  return w ? w->client.data() : nullptr;
}

QWidget* QtHost::TopWidget(WindowHandle window) const {
  if (!IsWindow(window)) return nullptr;
  const HostedWindow* w = Hosted(TopLevelOf(window));
  return w ? OuterWidget(*w) : nullptr;
}

QMenuBar* QtHost::MenuBarWidget() const {
  const HostedWindow* w = Hosted(state_->menuFrame);
  return w && w->frame ? w->frame->menuBar() : nullptr;
}

QAction* QtHost::MenuAction(int id) const { return state_->menu.Action(id); }

QAction* QtHost::SystemMenuAction(int id) const { return state_->menu.SystemAction(id); }

}  // namespace volmar
