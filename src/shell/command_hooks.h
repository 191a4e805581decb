// The actions the command table hands to other subsystems (files, modelling, output, colour,
// tools, the view windows). Each subsystem plugs its functions in at start-up; a hook left
// empty makes its command do nothing, so the table never changes when one arrives.
#pragma once

namespace volmar {

struct CommandHooks {
  // File menu. askToSave: false when the user cancelled (empty: nothing to ask, go on).
  bool (*askToSave)() = nullptr;
  void (*includeFile)(int command) = nullptr;  // 102 both, 103 objects, 104 lights
  void (*saveScene)(int command) = nullptr;    // 107 Save, 108 Save As
  void (*revertScene)() = nullptr;
  void (*saveTitles)() = nullptr;
};
CommandHooks& CommandShell();

}  // namespace volmar
