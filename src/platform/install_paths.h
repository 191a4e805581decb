// Where an installed program finds its shared files: relative to the program itself
// (<prefix>/bin/volmar → <prefix>/share/volmar), so that any install prefix works.
#pragma once

#include <string>

namespace volmar {

// The folder of the running program ("" when it cannot be told).
std::string ProgramFolder();
// <prefix>/share/volmar/fonts for the program in <prefix>/bin; "" when the program's folder
// cannot be told. The folder need not exist (a program run from its build folder).
std::string InstalledFontFolder();

}  // namespace volmar
