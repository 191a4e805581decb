// The program-wide drawing settings and frame flags.
#include "render/draw_state.h"

namespace volmar {

DrawSettings& Drawing() {
  static DrawSettings settings;
  return settings;
}

FrameState& Frame() {
  static FrameState state;
  return state;
}

void ResetDrawing() {
  Drawing() = DrawSettings{};
  Frame() = FrameState{};
}

}  // namespace volmar
