// The widgets of the Qt host: painting the backing surfaces and forwarding real input to the
// platform's routing, which does capture, cursor clipping and focus as the program expects.
#include "platform/qt/qt_window_widgets.h"

#include <QMainWindow>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

#include "platform/keys.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"

namespace volmar {
namespace {

// Qt tells the modifiers with every event; they keep our key state right even when a key
// went up while another program had the keyboard. The key of the event itself is left to
// its own message, since platforms disagree whether a modifier's press already counts it.
void SyncModifierKeys(Qt::KeyboardModifiers mods, int except = kKeyNone) {
  const std::pair<int, Qt::KeyboardModifier> keys[] = {
      {kKeyShift, Qt::ShiftModifier}, {kKeyControl, Qt::ControlModifier}, {kKeyAlt, Qt::AltModifier}};
  for (const auto& [key, mod] : keys) {
    if (key != except) SetKeyDown(key, mods.testFlag(mod));
  }
}

// A release that happened outside our widgets leaves a button down in our state.
void SyncButtons(Qt::MouseButtons buttons) {
  if (!buttons.testFlag(Qt::LeftButton)) SetKeyDown(kKeyLeftButton, false);
  if (!buttons.testFlag(Qt::RightButton)) SetKeyDown(kKeyRightButton, false);
  if (!buttons.testFlag(Qt::MiddleButton)) SetKeyDown(kKeyMiddleButton, false);
}

std::uint32_t ButtonMessage(Qt::MouseButton button, bool down) {
  if (button == Qt::LeftButton) return down ? kLeftButtonDown : kLeftButtonUp;
  if (button == Qt::RightButton) return down ? kRightButtonDown : kRightButtonUp;
  if (button == Qt::MiddleButton) return down ? kMiddleButtonDown : kMiddleButtonUp;
  return kNoMessage;
}

// The screen point comes from our own placement of the window, not from Qt's global
// position, so routing agrees with the platform even while a window manager is still
// settling where a top-level window really is.
void PostMouse(WindowHandle window, std::uint32_t message, const QMouseEvent* e) {
  if (message == kNoMessage) return;
  SyncModifierKeys(e->modifiers());
  const QPoint local = e->position().toPoint();
  PostMouseInput(message, ClientToScreen(window, Point{local.x(), local.y()}));
}

void PostKey(const QKeyEvent* e, bool down) {
  const int code = KeyFromQt(e->key());
  SyncModifierKeys(e->modifiers(), code);
  if (!down) {
    // A held key repeats its down message only, as the old keyboard driver did.
    if (code != kKeyNone && !e->isAutoRepeat()) PostKeyInput(kKeyUp, code);
    return;
  }
  if (code != kKeyNone) PostKeyInput(kKeyDown, code);
  const int c = TypedCharacter(code, IsKeyDown(kKeyControl), IsKeyDown(kKeyShift), IsKeyDown(kKeyAlt), e->text());
  if (c != 0) PostKeyInput(kChar, c);
}

// Activating a top-level window gives it the focus, unless the program had already put the
// focus on one of its windows.
void TakeFocusOnActivation(WindowHandle window) {
  for (WindowHandle w = GetFocus(); w != 0; w = GetParent(w)) {
    if (w == window) return;
  }
  SetFocus(window);
}

Qt::WindowFlags FlagsFor(WindowWidget::Role role) {
  switch (role) {
    case WindowWidget::Role::Popup: return Qt::Window | Qt::FramelessWindowHint;
    case WindowWidget::Role::Tool:
      return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    default: return Qt::Widget;
  }
}

}  // namespace

WindowWidget::WindowWidget(WindowHandle window, Role role, QWidget* parent)
    : QWidget(parent, FlagsFor(role)), window_(window) {
  // Every pixel comes from the backing surface; Qt need not clear anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  // The keys go to our focus window whichever widget Qt delivers them to, so only the
  // widget at the top of a Qt window takes Qt's focus.
  setFocusPolicy(role == Role::Child ? Qt::NoFocus : Qt::StrongFocus);
}

bool WindowWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && isWindow()) TakeFocusOnActivation(window_);
  return QWidget::event(e);
}

void WindowWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  const auto* surface = dynamic_cast<const RasterSurface*>(BackingSurface(window_));
  const QRect area = e->rect();
  if (surface == nullptr) {
    painter.fillRect(area, Qt::white);
    return;
  }
  const QImage& image = surface->Image();
  painter.drawImage(area.topLeft(), image, area);
  // While a resize is on its way to the platform the widget may be larger than its image.
  const QRegion uncovered = QRegion(area) - QRegion(image.rect());
  for (const QRect& r : uncovered) painter.fillRect(r, Qt::white);
}

void WindowWidget::mousePressEvent(QMouseEvent* e) { PostMouse(window_, ButtonMessage(e->button(), true), e); }

void WindowWidget::mouseReleaseEvent(QMouseEvent* e) { PostMouse(window_, ButtonMessage(e->button(), false), e); }

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  std::uint32_t message = ButtonMessage(e->button(), true);
  // Without the class asking for them, the second click of a pair is a plain press.
  if (message == kLeftButtonDown && PostsDoubleClicks(window_)) message = kLeftButtonDoubleClick;
  PostMouse(window_, message, e);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* e) {
  SyncButtons(e->buttons());
  PostMouse(window_, kMouseMove, e);
}

void WindowWidget::keyPressEvent(QKeyEvent* e) { PostKey(e, true); }

void WindowWidget::keyReleaseEvent(QKeyEvent* e) { PostKey(e, false); }

void WindowWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A frame's client area also changes size when its menu bar comes or wraps.
  auto* frame = qobject_cast<QMainWindow*>(window());
  if (isWindow() || (frame && frame->centralWidget() == this)) SyncPlacementFromWidget(window_);
}

void WindowWidget::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (isWindow()) SyncPlacementFromWidget(window_);
}

// The window procedure decides whether a window closes; the widget goes when it is destroyed.
void WindowWidget::closeEvent(QCloseEvent* e) {
  e->ignore();
  PostMessage(window_, kClose);
}

FrameWidget::FrameWidget(WindowHandle window, WindowWidget* client) : window_(window), client_(client) {
  setCentralWidget(client);
  setFocusProxy(client);
}

int FrameWidget::ClientOffset() {
  if (QLayout* l = layout()) l->activate();
  return client_->y();
}

bool FrameWidget::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) TakeFocusOnActivation(window_);
  return QMainWindow::event(e);
}

void FrameWidget::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  SyncPlacementFromWidget(window_);
}

void FrameWidget::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  SyncPlacementFromWidget(window_);
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  e->ignore();
  PostMessage(window_, kClose);
}

}  // namespace volmar
