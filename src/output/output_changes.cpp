// Saving and putting back what an output changes for its picture.
#include "output/output_changes.h"

#include <cstdlib>

#include "files/scene_settings.h"
#include "services/program_services.h"
#include "store/heap.h"
#include "store/scene.h"

namespace volmar {
namespace {
// Copies the drawing state an output is about to alter when the object is built and writes it back
// when the object dies, so the object must live as long as the output draws. SelectWireFrame and
// TurnForLandscape change the live state in between and rely on the saved copies to undo it. The
// camera is saved and restored only if the scene holds its record.
constexpr int kNoFrameCommand = 607;
}  // namespace

OutputChanges::OutputChanges()
    : frame_(Frame()), frameSetting_(Drawing().frameSetting), background_(Drawing().backgroundColour),
      redrawPending_(Drawing().redrawPending), lights_(Lights()), hasCamera_(ItemCount() > kSceneRecordB) {
  if (hasCamera_) camera_ = RecordTransform(kSceneRecordB);
}

OutputChanges::~OutputChanges() {
  RestoreOutputFlags(frame_);
  FrameState& f = Frame();
  f.quantisedPainting = frame_.quantisedPainting;
  f.shadeRange = frame_.shadeRange;
  f.contrast = frame_.contrast;
  f.printerJobRunning = frame_.printerJobRunning;
  DrawSettings& d = Drawing();
  if (thinFrameSelected_ && std::abs(frameSetting_) != 1)
    Services().selectFrame(kNoFrameCommand + (std::abs(frameSetting_) + 1) / 2);
  // Written after the menu command, so that the exact width and its sign come back.
  d.frameSetting = frameSetting_;
  d.backgroundColour = background_;
  d.redrawPending = redrawPending_;
  Lights() = lights_;
  if (hasCamera_) SetRecordTransform(kSceneRecordB, camera_);
  Services().invalidateView(false);
}

void OutputChanges::SelectWireFrame() {
  LoadLightPreset(kLightWireFrame);
  thinFrameSelected_ = true;
  // The sign is kept, since a negative width outlines each polygon in its own colour.
  Drawing().frameSetting = static_cast<std::int16_t>(Drawing().frameSetting < 0 ? -1 : 1);
  Services().selectFrame(kThinFrameCommand);  // the menu's check marks follow
}

void OutputChanges::TurnForLandscape() {
  for (LightSource& s : Lights().sources) {
    std::int16_t x = s.dx;
    s.dx = s.dy;
    // A light direction of 3, 4 becomes 4, -3.
    s.dy = static_cast<std::int16_t>(-x);
  }
  if (!hasCamera_) return;
  Transform turn, turned;
  RotationAboutPoint(turn, 0, 0, 90, 0, 0, 0);
  Compose(camera_, turn, turned);
  SetRecordTransform(kSceneRecordB, turned);
}

}  // namespace volmar
