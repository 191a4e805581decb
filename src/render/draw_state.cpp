// The program-wide drawing settings and frame flags.
#include "render/draw_state.h"

namespace volmar {

// Keeps one settings object and one frame state as function-local statics, built on first use and
// handed out by reference, so callers see each other's changes.
DrawSettings& Drawing() {
  static DrawSettings settings;
  return settings;
}

FrameState& Frame() {
  static FrameState state;
  return state;
}

void RestoreOutputFlags(const FrameState& saved) {
  FrameState& f = Frame();
  f.outputActive = saved.outputActive;
  f.collectExtents = saved.collectExtents;
  f.stopFrame = saved.stopFrame;
  f.output = saved.output;
}

void ResetDrawing() {
  Drawing() = DrawSettings{};
  Frame() = FrameState{};
}

}  // namespace volmar
