// Auto-rotate on the timer: the seven-step cycle, and restoring the camera on every way out.
#include "tools/auto_rotate.h"

#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "services/program_services.h"
#include "store/heap.h"
#include "store/scene.h"
#include "tools/mouse_tools.h"
#include "tools/tool_state.h"
#include "views/scene_area.h"

namespace volmar {

// Turns the scene through seven small rotations on a timer, then shows the start again.
// ToggleAutoRotate saves two record transforms and arms the timer. Each tick kills it, applies one
// step or restores the saved pair, and invalidates the picture; the next tick comes only after
// ArmAutoRotateTimer is called again.
const AutoRotateStep kAutoRotateCycle[kAutoRotateSteps] = {
    {10, 0}, {10, 0}, {10, 0}, {0, 10}, {0, 10}, {-10, 0}, {0, -20},
};

namespace {

bool SuperCameraShowing() { return Layout().superCameraShowing; }

void CheckItem(bool checked) { Services().checkMenuItem(kAutoRotateCommand, checked); }

void RestoreStart() {
  SetRecordTransform(kSceneRecordA, Tool().autoRotateSavedA);
  SetRecordTransform(kSceneRecordB, Tool().autoRotateSavedB);
}

}  // namespace

void ToggleAutoRotate() {
  ToolState& t = Tool();
  if (t.autoRotating) {
    StopAutoRotate();
    CheckItem(false);
    return;
  }
  CheckItem(true);
  t.autoRotating = true;
  t.autoRotateStep = 0;
  // Saved before the first tick, because RestoreStart has no other record of the start.
  t.autoRotateSavedA = RecordTransform(kSceneRecordA);
  t.autoRotateSavedB = RecordTransform(kSceneRecordB);
  ArmAutoRotateTimer();
  ToolInvalidate(true);
}

void StopAutoRotate() {
  ToolState& t = Tool();
  // Restoring only while the mode is on keeps a repeated call from putting old transforms over
  // later camera changes.
  if (t.autoRotating) {
    KillTimer(t.frameWindow, kAutoRotateTimer);
    RestoreStart();
    ToolInvalidate(false);
  }
  t.autoRotating = false;
}

void ArmAutoRotateTimer() { SetTimer(Tool().frameWindow, kAutoRotateTimer, Tool().autoRotateInterval, DemoProc); }

void DemoProc(WindowHandle, std::uint32_t, std::uintptr_t, std::uint32_t) {
  ToolState& t = Tool();
  // Killed at each tick and armed again after the next paint, so ticks never queue.
  if (Views().currentView == kViewCamera || SuperCameraShowing()) KillTimer(t.frameWindow, kAutoRotateTimer);
  else StopAutoRotate();
  if (!t.autoRotating) return;
  LockStore();
  // Steps 1 to 7 use entries 0 to 6, and the eighth tick restores the start. The aboutX entries
  // add up to 20, so the steps alone would not close the cycle.
  if (++t.autoRotateStep > kAutoRotateSteps) {
    t.autoRotateStep = 0;
    RestoreStart();
  } else {
    const AutoRotateStep& s = kAutoRotateCycle[t.autoRotateStep - 1];
    ApplyRotation(s.aboutX, s.aboutY, 0);
  }
  UnlockStore();
  if (SuperCameraShowing()) {
    InvalidateRect(Tool().superCamera, std::nullopt, true);  // the whole full-screen window
  } else {
    ToolInvalidate(true);
  }
}

}  // namespace volmar
