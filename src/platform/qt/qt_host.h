// The Qt host: every platform window shown as a real Qt widget, real input turned into our
// messages, the menu bar, message boxes, cursors and the platform clock, through the hooks
// of platform/window.h.
#pragma once

#include <memory>
#include <string_view>

#include "platform/messages.h"

class QAction;
class QMenuBar;
class QWidget;

namespace volmar {

struct MenuState;

// One per process, made after the QApplication. It gives every top-level window the
// program icon, installs the raster surface factory, the window host hooks, the message box
// and beep handlers, and takes them away again when it goes (with every widget it made).
//
// Windows made afterwards get widgets: a top-level window a QMainWindow whose central
// widget is its client area (unless its class is a pop-up class: then a frameless
// top-level widget), a child window a child widget of its parent's. The widgets follow the
// windows' placement, visibility, enabled state, order and title and show their backing
// surfaces; a top-level widget moved or resized by the user moves the platform window.
//
// The shell owns the message loop; the host only fills the hooks, so the loop is the
// ordinary one (GetMessage waits in Qt's event loop while nothing is queued):
//
//   Message m;
//   while (GetMessage(m)) {
//     if (!TranslatedByAccelerators(m)) DispatchMessage(m);
//   }
//   return QuitCode();
class QtHost {
 public:
  QtHost();
  ~QtHost();
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The host alive now, or nullptr.
  static QtHost* Current();

  // Top-level windows of this class, made afterwards, become frameless pop-ups (the
  // full-screen window) instead of captioned frames.
  void SetPopupClass(std::string_view className);
  // Windows of this class get kLeftButtonDoubleClick for the second click of a pair; all
  // others get a second kLeftButtonDown, as classes without the double-click style did.
  void SetDoubleClickClass(std::string_view className);

  // Puts the menu bar on the frame (a top-level window with a QMainWindow), showing the
  // state, which must outlive the host. One menu bar per host; false when the window is no
  // frame or a menu bar is attached already.
  bool AttachMenuBar(WindowHandle frame, const MenuState& state);
  // Brings the menu up to the state if its revision moved on. The host does it itself
  // before it waits for input and whenever a popup opens.
  void RefreshMenus();

  // The widget that shows the window's client area; nullptr for a window without one.
  QWidget* ClientWidget(WindowHandle window) const;
  // The Qt top-level widget the window sits in (the QMainWindow of a frame), or nullptr.
  QWidget* TopWidget(WindowHandle window) const;
  QMenuBar* MenuBarWidget() const;
  // The menu-bar item with that command number, and the About and Preferences items.
  QAction* MenuAction(int id) const;
  QAction* SystemMenuAction(int id) const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace volmar
