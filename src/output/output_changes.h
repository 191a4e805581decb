// The temporary changes one output makes to the frame flags, frame width and its menu
// check, background, lights and camera, all put back when the output ends.
#pragma once

#include <cstdint>

#include "kernel/transform.h"
#include "render/draw_state.h"
#include "render/lighting.h"

namespace volmar {

// Everything an output changes, put back by the destructor on every way out.
class OutputChanges {
 public:
  OutputChanges();
  ~OutputChanges();
  OutputChanges(const OutputChanges&) = delete;
  OutputChanges& operator=(const OutputChanges&) = delete;

  // Shade range 0: the Wire Frame lights and the thin frame, as the menus would choose them.
  void SelectWireFrame();
  // Landscape: the lights and the camera a quarter turn about the view axis.
  void TurnForLandscape();

 private:
  FrameState frame_;
  std::int16_t frameSetting_;
  Colour background_;
  bool redrawPending_;
  LightTable lights_;
  bool hasCamera_;
  Transform camera_{};
  bool thinFrameSelected_ = false;
};

}  // namespace volmar
