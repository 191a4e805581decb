// Auto-rotate: the camera turned through a fixed cycle of small steps, one per timer tick,
// and always put back where it started when the mode ends.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace volmar {

constexpr std::uintptr_t kAutoRotateTimer = 1001;
constexpr int kAutoRotateCommand = 713;

struct AutoRotateStep {
  std::int16_t aboutX, aboutY;
};
// The cycle; after its last step the next tick shows the start again.
constexpr int kAutoRotateSteps = 7;
extern const AutoRotateStep kAutoRotateCycle[kAutoRotateSteps];

void ToggleAutoRotate();  // Move > Auto Rotate Mode
void StopAutoRotate();
// After every paint of the scene area or the Super Camera while auto-rotating.
void ArmAutoRotateTimer();
// The timer callback of timer 1001.
void DemoProc(WindowHandle window, std::uint32_t message, std::uintptr_t id, std::uint32_t time);

}  // namespace volmar
