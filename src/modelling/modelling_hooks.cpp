// The modelling commands' hooks and the helpers that call them.
#include "modelling/modelling_hooks.h"

#include "platform/message_box.h"
#include "services/program_services.h"

namespace volmar {

// Holds the one ModellingHooks struct, a local static made on the first call and shared by whoever
// fills or reads it. Status text, wait cursor and redraw bypass it and go to Services(); menu
// items and the message owner come from the hooks.
ModellingHooks& ModellingShell() {
  static ModellingHooks hooks;
  return hooks;
}

void ModellingStatus(const char* text) { Services().showStatus(kStatusLine, text); }
void ModellingWaitCursor(bool on) { Services().setWaitCursor(on); }
void ModellingInvalidate(bool force) { Services().invalidateView(force); }

void ModellingEnableItem(int id, bool enabled) {
  if (ModellingShell().enableMenuItem) ModellingShell().enableMenuItem(id, enabled);
}

void ModellingError(std::string_view text, std::string_view caption, bool stopIcon) {
  MessageBeep(kMbIconExclamation);
  // Without the hook the box gets 0 as its owner.
  WindowHandle owner = ModellingShell().messageOwner ? ModellingShell().messageOwner() : 0;
  MessageBox(owner, text, caption, kMbOk | (stopIcon ? kMbIconError : kMbIconExclamation));
}

}  // namespace volmar
