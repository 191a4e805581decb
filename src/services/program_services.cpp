// The installed ProgramServices implementation.
#include "services/program_services.h"

#include <cstdio>
#include <cstdlib>

namespace volmar {
namespace {

// Constant initialization lets another file's static constructor install services without a later
// initializer here resetting the pointer to null.
constinit ProgramServices* gServices = nullptr;

}  // namespace

ProgramServices& Services() {
  if (gServices == nullptr) {
    std::fputs("volmar: the program's services were used before they were installed\n", stderr);
    std::abort();
  }
  return *gServices;
}

// Passing null uninstalls, after which Services() aborts; passing the returned pointer back
// restores the earlier state.
ProgramServices* SetServices(ProgramServices* services) {
  ProgramServices* old = gServices;
  gServices = services;
  return old;
}

}  // namespace volmar
