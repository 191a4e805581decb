// The program's lights and view settings as a scene file carries them: taken and applied.
#pragma once

namespace volmar {

struct SceneFileSettings;

void CaptureSceneSettings(SceneFileSettings& s);
void ApplySceneLights(const SceneFileSettings& s);
void ApplySceneView(const SceneFileSettings& s);

}  // namespace volmar
