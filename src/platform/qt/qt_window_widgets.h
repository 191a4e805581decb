// The widgets that show our windows: a WindowWidget per window shows its backing surface and
// turns Qt's mouse and key events into our input; a FrameWidget (a QMainWindow) holds the
// client widget of a captioned top-level window below its menu bar.
#pragma once

#include <QMainWindow>
#include <QWidget>

#include "platform/messages.h"

namespace volmar {

class WindowWidget final : public QWidget {
 public:
  enum class Role { Child, Central, Popup, Tool };
  // A child goes into parent; a central widget gets its QMainWindow later; a pop-up is a
  // frameless top-level widget of its own; a tool is a captioned, sizable tool window that
  // Qt keeps above parent (the top-level widget of the window's parent), never smaller
  // than it was made.
  WindowWidget(WindowHandle window, Role role, QWidget* parent = nullptr);
  WindowHandle Handle() const { return window_; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  WindowHandle window_;
};

class FrameWidget final : public QMainWindow {
 public:
  FrameWidget(WindowHandle window, WindowWidget* client);
  WindowHandle Handle() const { return window_; }
  WindowWidget* Client() const { return client_; }
  // How far the client area sits below the top of the widget (the menu bar's height).
  int ClientOffset();

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  WindowHandle window_;
  WindowWidget* client_;
};

// What the widgets need from the host, which keeps the state they depend on.
// A top-level widget was moved or resized: bring the platform window's placement along.
void SyncPlacementFromWidget(WindowHandle window);
// Whether the window's class asked for double-click messages.
bool PostsDoubleClicks(WindowHandle window);

}  // namespace volmar
