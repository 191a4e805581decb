// RecordingServices: the ProgramServices of tests, benchmarks and fuzz targets. It does what
// a program without windows would (nothing on screen) and keeps what it was asked.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/scene_settings.h"
#include "services/program_services.h"

namespace volmar {

class RecordingServices final : public ProgramServices {
 public:
  // What was asked, in order. status[area] holds every text given to that area, statusLog
  // every text of all three areas as they came.
  struct StatusText {
    StatusArea area;
    std::string text;
  };
  std::vector<std::string> status[3];
  std::vector<StatusText> statusLog;
  std::vector<bool> waitCursor;     // each setWaitCursor(on)
  std::vector<bool> invalidations;  // each invalidateView(force)
  bool modified = false;
  int modifiedCalls = 0;            // each setSceneModified, whatever its value
  int sceneTitleShown = 0;
  std::vector<std::pair<int, bool>> menuChecks, menuEnables;  // (id, checked / enabled)
  int menuRefreshes = 0;
  int selectionChanges = 0;
  std::vector<bool> colourBoxFollows;  // each colourBoxFollowSelection(selected)
  int alignGroupCancels = 0;
  bool mergeMode = false;  // what drawMergeMark answers: with it on, no plain mark is drawn
  std::vector<int> mergeMarks;  // the objects drawMergeMark marked
  Surface* sceneSurface = nullptr;  // what sceneAreaSurface answers, with sceneClient
  Rect sceneClient{};
  int viewWindowShown = 0;
  int titlesDialogs = 0;
  std::vector<int> frames;  // each selectFrame
  struct ShownMessage {
    std::string text, caption;
    unsigned flags;
  };
  std::vector<ShownMessage> messages;
  int messageAnswer = 1;  // what every message box answers (OK)
  int undoCheckpoints = 0;
  std::vector<int> titles;  // each showTitle
  int deselections = 0;
  std::vector<int> highlights;  // the family of each highlightSelection
  std::vector<int> fixedPaints;  // the list of each paintFixedObject
  int alignMarkers = 0;
  std::vector<std::intptr_t> shades;  // each shadeChosen
  std::vector<int> forwardedKeys;
  int preferredColorModel = -1;  // what colorModel answers: none
  int stripRepaints = 0;
  std::vector<int> erasedMarks;  // each eraseSelectionMark
  int removals = 0, replacements = 0;  // each removeSelection, each replaceRemoved
  int mergeModeLeaves = 0;             // each leaveMergeMode
  bool pendingMove = false;  // what movePending answers
  int pendingMovesApplied = 0, pendingMovesEnded = 0;
  int mergeMenuUpdates = 0;
  WindowHandle owner = 0;  // what dialogOwner answers
  std::vector<bool> viewWindowEnabled;  // each enableViewWindow
  // Where a test exercises the real subsystem behind a service, it plugs it in here.
  std::function<RegionHandle(Surface&, int)> fixedPainter;
  std::function<void(Surface&, int)> selectionHighlighter;
  std::function<void()> deselector;
  std::function<void()> remover, replacer;  // behind removeSelection and replaceRemoved
  // The scene file settings: the program's current lights and view, what captureSceneSettings
  // answers and the two applies change, and how often each apply and zoom reset was asked.
  SceneFileSettings sceneSettings;
  int lightApplies = 0, viewApplies = 0, zoomResets = 0;
  std::string chosenPath;  // what chooseSaveName answers; empty = cancelled
  int sceneResets = 0;
  // Where a test shows the boxes or the save dialog on the platform, or resets a real scene.
  std::function<int(std::string_view, std::string_view, unsigned)> messageBoxer;
  std::function<bool(std::string_view, std::string_view, std::string&)> saveNameChooser;
  std::function<void()> sceneResetter;

  void showStatus(StatusArea area, std::string_view text) override {
    status[area].emplace_back(text);
    statusLog.push_back({area, std::string(text)});
  }
  void setWaitCursor(bool on) override { waitCursor.push_back(on); }
  void invalidateView(bool force) override { invalidations.push_back(force); }
  bool sceneModified() override { return modified; }
  void setSceneModified(bool m) override {
    modified = m;
    ++modifiedCalls;
  }
  void showSceneTitle() override { ++sceneTitleShown; }
  void checkMenuItem(int id, bool checked) override { menuChecks.emplace_back(id, checked); }
  void enableMenuItem(int id, bool enabled) override { menuEnables.emplace_back(id, enabled); }
  void refreshMenus() override { ++menuRefreshes; }
  void selectionChanged() override { ++selectionChanges; }
  void colourBoxFollowSelection(bool selected) override { colourBoxFollows.push_back(selected); }
  void cancelAlignGroup() override { ++alignGroupCancels; }
  bool drawMergeMark(Surface&, int objectId, int) override {
    if (mergeMode) mergeMarks.push_back(objectId);
    return mergeMode;
  }
  Surface* sceneAreaSurface(Rect& client) override {
    client = sceneClient;
    return sceneSurface;
  }
  void selectFrame(int frameCommand) override { frames.push_back(frameCommand); }
  int messageBox(std::string_view text, std::string_view caption, unsigned flags) override {
    messages.push_back({std::string(text), std::string(caption), flags});
    return messageBoxer ? messageBoxer(text, caption, flags) : messageAnswer;
  }
  void takeUndoCheckpoint() override { ++undoCheckpoints; }
  void showTitle(int titleId) override { titles.push_back(titleId); }
  void deselectAll() override {
    ++deselections;
    if (deselector) deselector();
  }
  void highlightSelection(Surface& surface, int family) override {
    highlights.push_back(family);
    if (selectionHighlighter) selectionHighlighter(surface, family);
  }
  RegionHandle paintFixedObject(Surface& surface, int listId) override {
    fixedPaints.push_back(listId);
    return fixedPainter ? fixedPainter(surface, listId) : RegionHandle{0};
  }
  void paintAlignMarker(Surface&) override { ++alignMarkers; }
  void shadeChosen(std::intptr_t packedShade) override { shades.push_back(packedShade); }
  bool forwardKey(std::uint32_t, int key, std::intptr_t) override {
    forwardedKeys.push_back(key);
    return false;
  }
  int colorModel() override { return preferredColorModel; }
  void repaintStrips() override { ++stripRepaints; }
  void eraseSelectionMark(int objectId) override { erasedMarks.push_back(objectId); }
  void removeSelection() override {
    ++removals;
    if (remover) remover();
  }
  void replaceRemoved() override {
    ++replacements;
    if (replacer) replacer();
  }
  void leaveMergeMode() override { ++mergeModeLeaves; }
  bool movePending() override { return pendingMove; }
  void applyPendingMove() override {
    ++pendingMovesApplied;
    pendingMove = false;
  }
  void endPendingMove() override {
    ++pendingMovesEnded;
    pendingMove = false;
  }
  void updateMergeMenu() override { ++mergeMenuUpdates; }
  WindowHandle dialogOwner() override { return owner; }
  void enableViewWindow(bool enabled) override { viewWindowEnabled.push_back(enabled); }
  void showViewWindow() override { ++viewWindowShown; }
  void postTitlesDialog() override { ++titlesDialogs; }
  void captureSceneSettings(SceneFileSettings& s) override { s = sceneSettings; }
  void applySceneLights(const SceneFileSettings& s) override {
    ++lightApplies;
    sceneSettings.ambient = s.ambient;
    sceneSettings.lightCount = s.lightCount;
    for (int i = 0; i < 8; ++i) sceneSettings.lights[i] = s.lights[i];
  }
  void applySceneView(const SceneFileSettings& s) override {
    ++viewApplies;
    SceneFileSettings view = s;  // everything but the lights
    view.ambient = sceneSettings.ambient;
    view.lightCount = sceneSettings.lightCount;
    for (int i = 0; i < 8; ++i) view.lights[i] = sceneSettings.lights[i];
    sceneSettings = view;
  }
  void resetCameraZoom() override { ++zoomResets; }
  bool chooseSaveName(std::string_view title, std::string_view pattern, std::string& path) override {
    if (saveNameChooser) return saveNameChooser(title, pattern, path);
    if (chosenPath.empty()) return false;
    path = chosenPath;
    return true;
  }
  void resetScene() override {
    ++sceneResets;
    if (sceneResetter) sceneResetter();
  }

  // The last text of an area, or "" when none was given.
  std::string LastStatus(StatusArea area = kStatusLine) const {
    return status[area].empty() ? std::string() : status[area].back();
  }
  // Net count of the hourglass: each on adds one, each off takes one back.
  int WaitDepth() const {
    int depth = 0;
    for (bool on : waitCursor) depth += on ? 1 : -1;
    return depth;
  }
};

// The recording services, installed before main() runs; Reset empties them and installs
// them again (a test may have installed the program's own).
RecordingServices& Recorded();
void ResetRecordedServices();

}  // namespace volmar
