// The small calls the modelling commands make of the program, through its ProgramServices.
#pragma once

#include "platform/surface.h"

namespace volmar {

void ModellingStatus(const char* text);
void ModellingWaitCursor(bool on);
void ModellingInvalidate(bool force);
void ModellingEnableItem(int id, bool enabled);
// The scene area's surface with the scene mapping selected, or null when there is none.
Surface* ModellingSceneSurface();

}  // namespace volmar
