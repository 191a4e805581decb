// The small calls the modelling commands make of the program.
#include "modelling/modelling_services.h"

#include "views/scene_area.h"
#include "services/program_services.h"

namespace volmar {

// Passes each call on to Services() and keeps no state of its own; only the scene surface takes a
// second step.
void ModellingStatus(const char* text) { Services().showStatus(kStatusLine, text); }
void ModellingWaitCursor(bool on) { Services().setWaitCursor(on); }
void ModellingInvalidate(bool force) { Services().invalidateView(force); }

void ModellingEnableItem(int id, bool enabled) { Services().enableMenuItem(id, enabled); }

Surface* ModellingSceneSurface() {
  Rect client;
  Surface* s = Services().sceneAreaSurface(client);
  // Set again on each call, from the client rectangle passed above.
  if (s) SetSceneMapping(*s, client);
  return s;
}

}  // namespace volmar
