// Test fixture: the whole program started on the headless host, driven by posted messages
// as a user would drive it, with helpers to read its pixels and status line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/qt/headless_host.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "resources/commands.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "store/heap.h"
#include "store/scene.h"
#include "views/scene_area.h"

namespace volmar {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindows();
    InstallHeadlessHost();
    // One profile per test process: runs side by side must not read each other's settings.
    SetProfilePath(::testing::TempDir() + "volmar-program-test-" + std::to_string(::getpid()) + ".ini");
    StartupOptions o;
    o.metrics.screenWidth = 800;
    o.metrics.screenHeight = 600;
    o.metrics.fullClientWidth = 800;
    o.metrics.fullClientHeight = 560;
    o.frameRect = Rect{0, 0, 800, 560};
    o.showAboutBox = false;
    ASSERT_TRUE(InitApplication(o));
    Run();
  }
  void TearDown() override {
    ShutdownApplication();
    ResetWindows();
    std::remove((::testing::TempDir() + "volmar-program-test-" + std::to_string(::getpid()) + ".ini").c_str());
    SetProfilePath("");
  }

  // Dispatches everything waiting, the paints included, as the message loop would.
  void Run() {
    LockStore();
    UnlockStore();
    RunMessageLoop();
  }
  void Choose(int command) {
    PostMessage(ShellWindows().frame, kCommand, static_cast<std::uintptr_t>(command));
    Run();
  }
  void Key(int key, bool ctrl = false) {
    if (ctrl) SetKeyDown(kKeyControl, true);
    PostKeyInput(kKeyDown, key);
    if (int ch = KeyCharacter(key, ctrl, false, false)) PostMessage(GetFocus(), kChar, static_cast<std::uintptr_t>(ch));
    Run();
    PostKeyInput(kKeyUp, key);
    if (ctrl) SetKeyDown(kKeyControl, false);
    Run();
  }
  // A click in the scene area at a point of its logical (1200 x 1200) space.
  void ClickScene(Point logical) {
    WindowHandle area = ShellWindows().sceneArea;
    Point device = SceneToDevice(SceneMappingFor(GetClientRect(area)), logical);
    Point screen = ClientToScreen(area, device);
    PostMouseInput(kLeftButtonDown, screen);
    Run();
    PostMouseInput(kLeftButtonUp, screen);
    Run();
  }
  const QImage& ScenePixels() const {
    return static_cast<const RasterSurface*>(BackingSurface(ShellWindows().sceneArea))->Image();
  }
  // How many pixels of the scene area are neither white nor the grey of the view frames.
  int PaintedPixels() const {
    const QImage& img = ScenePixels();
    int n = 0;
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2) {
        QRgb p = img.pixel(x, y);
        if (p != qRgb(255, 255, 255) && p != qRgb(192, 192, 192) && p != qRgb(0, 0, 0)) ++n;
      }
    return n;
  }
  std::string Status() const { return Shell().statusText[kStatusLine]; }
};

}  // namespace volmar
