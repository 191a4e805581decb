// The Qt menu bar: popups, items and separators from the menu table, their state from the
// shell's menu state, and the commands they post.
#include "platform/qt/qt_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_text.h"
#include "platform/window.h"
#include "resources/strings.h"

namespace volmar {

QString QtMenuText(std::string_view text, std::string_view accelerator) {
  QString s = ToQString(text);
  if (!accelerator.empty()) s += QLatin1Char('\t') + ToQString(accelerator);
  return s;
}

void HostMenuBar::Build(QMenuBar& bar, WindowHandle frame, const MenuState& state) {
  state_ = &state;
  stale_ = true;
  for (const MenuPopup& popup : volmar::MenuBar()) {
    QMenu* menu = bar.addMenu(ToQString(popup.title));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { Refresh(true); });
    for (const MenuItem& item : popup.items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QtMenuText(item.text, item.accelerator));
      const int id = item.id;
      // Qt flips a checkable item's mark on its own; the program decides, so the next
      // refresh puts the state back whatever the command does with it.
      QObject::connect(action, &QAction::triggered, action, [this, frame, id] {
        stale_ = true;
        PostMessage(frame, kCommand, static_cast<std::uintptr_t>(id));
      });
      actions_[id] = action;
    }
  }
  QMenu* help = bar.addMenu(ToQString(LoadString(kStrHelpMenu)));
  for (const SystemMenuItem& item : SystemMenuAdditions()) {
    // The separator parted the additions from the system menu's own items; here there are none.
    if (item.stringId == 0) continue;
    QAction* action = help->addAction(ToQString(LoadString(item.stringId)));
    const int id = item.id;
    action->setMenuRole(id == kCmdAbout ? QAction::AboutRole : QAction::PreferencesRole);
    QObject::connect(action, &QAction::triggered, action,
                     [frame, id] { PostMessage(frame, kSystemCommand, static_cast<std::uintptr_t>(id)); });
    systemActions_[id] = action;
  }
  Refresh(true);
}

void HostMenuBar::Refresh(bool force) {
  if (state_ == nullptr) return;
  if (!force && !stale_ && shownRevision_ == state_->revision) return;
  for (const auto& [id, action] : actions_) {
    if (action) ApplyState(id, *action);
  }
  shownRevision_ = state_->revision;
  stale_ = false;
}

void HostMenuBar::ApplyState(int id, QAction& action) const {
  const MenuItemState* s = FindItemState(*state_, id);
  const MenuItem* item = FindMenuItem(id);
  if (s == nullptr || item == nullptr) return;
  const QString text = QtMenuText(s->text, item->accelerator);
  if (action.text() != text) action.setText(text);
  action.setEnabled(!s->grayed);
  // Only a checked item is checkable, so that no style draws an empty box beside the rest.
  action.setCheckable(s->checked);
  action.setChecked(s->checked);
}

QAction* HostMenuBar::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second.data();
}

QAction* HostMenuBar::SystemAction(int id) const {
  auto it = systemActions_.find(id);
  return it == systemActions_.end() ? nullptr : it->second.data();
}

}  // namespace volmar
