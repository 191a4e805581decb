// The program's dialog templates and their registry. The template records themselves belong
// to the dialog host (platform/dialog_template.h), which builds any dialog from one.
#pragma once

#include <span>
#include <string_view>

#include "platform/dialog_template.h"

namespace volmar {

// Every template, the about box first.
std::span<const DialogTemplate* const> DialogTemplates();
// By procedure name (exact) or by number; nullptr when there is none.
const DialogTemplate* FindDialogTemplate(std::string_view name);
const DialogTemplate* FindDialogTemplate(int number);
// The control with this id in a template, or nullptr.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);

// Control ids of the about box.
enum AboutControl : int {
  kAboutOk = 1,
  kAboutPoints = 202,
  kAboutPolygons = 203,
  kAboutObjects = 204,
  kAboutClones = 205,
};

}  // namespace volmar
