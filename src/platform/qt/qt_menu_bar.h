// The menu bar of the frame window as a real QMenuBar: built from the static menu table,
// kept in step with the run-time menu state, choosing an item posts its command.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>

#include "platform/messages.h"
#include "resources/menu.h"

class QAction;
class QMenuBar;

namespace volmar {

// How an item reads in Qt: the text with its '&' mnemonic and, after a tab, the accelerator
// text that Qt shows right-aligned. Showing it registers no shortcut: the accelerators go
// through the program's own table in its message loop.
QString QtMenuText(std::string_view text, std::string_view accelerator);

class HostMenuBar {
 public:
  // Fills the bar with the popups of MenuBar() and, last, a "Help" popup with the additions
  // of the system menu (which Qt does not let us extend). Items post kCommand, the system
  // items kSystemCommand, to the frame. The state must outlive the menu bar.
  void Build(QMenuBar& bar, WindowHandle frame, const MenuState& state);
  // Brings checks, gray states and texts up to the state when its revision moved on (or
  // always with force).
  void Refresh(bool force = false);
  bool Built() const { return state_ != nullptr; }

  QAction* Action(int id) const;        // a menu-bar item, nullptr if none
  QAction* SystemAction(int id) const;  // About, Preferences

 private:
  void ApplyState(int id, QAction& action) const;

  const MenuState* state_ = nullptr;
  std::uint32_t shownRevision_ = 0;
  bool stale_ = true;
  std::map<int, QPointer<QAction>> actions_;
  std::map<int, QPointer<QAction>> systemActions_;
};

}  // namespace volmar
