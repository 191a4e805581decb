// The program's lights and view settings as a scene file carries them: taken and applied.
#include "shell/scene_file_settings.h"

#include "files/scene_settings.h"
#include "kernel/view_ids.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "services/program_services.h"
#include "shell/shell_services.h"
#include "shell/shell_state.h"

namespace volmar {

// Copies lights, view and drawing settings between the live state and a SceneFileSettings. Lights
// and view are applied by separate functions, so a caller can take one without the other.
// Capturing stores the frame as frameSetting, but ApplySceneView restores it from frameCommand and
// frameStyleCommand, which must be filled in beforehand.
void CaptureSceneSettings(SceneFileSettings& s) {
  const LightTable& l = Lights();
  s.eyeDistance = Views().eyeDistance;
  s.ambient = l.ambient;
  s.lightCount = l.count;
  for (int i = 0; i < 8; ++i) {
    const LightSource& src = l.sources[i];
    s.lights[i] = FileLight{src.dx, src.dy, src.dz, src.intensity, src.focus};
  }
  s.backgroundColour = Drawing().backgroundColour;
  s.outlineColour = Drawing().outlineColour;
  s.panX = Views().panX;
  s.panY = Views().panY;
  s.perspective = Views().perspective ? 1 : 0;
  s.frameSetting = Drawing().frameSetting;
  s.zoom = Views().cameraZoom;
}

void ApplySceneLights(const SceneFileSettings& s) {
  LightTable& l = Lights();
  l.ambient = s.ambient;
  l.count = s.lightCount;
  // All eight slots are overwritten whatever the count, so no light of the previous scene stays
  // behind.
  for (int i = 0; i < 8; ++i) {
    const FileLight& f = s.lights[i];
    l.sources[i] = LightSource{f.dx, f.dy, f.dz, f.intensity, f.focus};
  }
  UncheckLightPresets();
  Services().repaintStrips();
}

void ApplySceneView(const SceneFileSettings& s) {
  ViewState& v = Views();
  v.eyeDistance = s.eyeDistance;
  Drawing().backgroundColour = s.backgroundColour;
  Drawing().outlineColour = s.outlineColour;
  v.panX = s.panX;
  v.panY = s.panY;
  v.perspective = s.perspective != 0;
  CheckItem(ProgramMenu(), kCmdPerspective, v.perspective);
  SelectFrame(s.frameCommand);
  SelectOutlineOrShade(s.frameStyleCommand);
  if (s.zoom != 0) {
    // The reset comes first so that the pan is added to a fresh rectangle and not to an earlier
    // pan. Both edges of an axis move equally, keeping the size until ZoomCamera. A zoom of 0
    // leaves the rectangle alone.
    ResetCameraZoom();
    v.cameraRect.left += s.panX;
    v.cameraRect.right += s.panX;
    v.cameraRect.top += s.panY;
    v.cameraRect.bottom += s.panY;
    ZoomCamera(s.zoom);
  }
}

}  // namespace volmar
