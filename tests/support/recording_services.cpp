// The one RecordingServices of a test, benchmark or fuzz program, installed at start-up.
#include "support/recording_services.h"

namespace volmar {
namespace {

RecordingServices gRecorded;

// Installed before main() so that every subsystem has its services from the first call.
[[maybe_unused]] const bool gInstalled = (SetServices(&gRecorded), true);

}  // namespace

RecordingServices& Recorded() { return gRecorded; }

void ResetRecordedServices() {
  gRecorded = RecordingServices{};
  SetServices(&gRecorded);
}

}  // namespace volmar
