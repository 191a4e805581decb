// ProgramServices: what the subsystems ask of the program (status line, wait cursor, redraw,
// menus, the modified flag, the scene title, the selection's marks and the dialogs the
// program runs), and the one place the program puts its answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/messages.h"
#include "platform/region.h"
#include "platform/surface.h"

namespace volmar {

struct SceneFileSettings;  // files/scene_settings.h

// Message box flags of our own beside the platform's: owner the window with the focus rather
// than the frame window, and a beep before the box.
constexpr unsigned kMbOwnerFocus = 0x4000;
constexpr unsigned kMbBeepFirst = 0x8000;

// The three places a status text can go: the whole line and its two halves.
enum StatusArea : int { kStatusLine = 0, kStatusLeft = 1, kStatusRight = 2 };

// Every service is always implemented: the program's implementation lives in shell/, the
// recording one that tests use in tests/support/. There is nothing optional to leave empty.
class ProgramServices {
 public:
  virtual ~ProgramServices() = default;

  // Clears the area's rectangle and writes the text from its top-left corner; an empty text
  // only clears it.
  virtual void showStatus(StatusArea area, std::string_view text) = 0;
  virtual void setWaitCursor(bool on) = 0;  // the hourglass on, the arrow back off
  // Marks the scene for redrawing and invalidates the scene area: always when forced, else
  // only when Auto Redraw is on and Ctrl was not held as the command began.
  virtual void invalidateView(bool force) = 0;

  virtual bool sceneModified() = 0;
  virtual void setSceneModified(bool modified) = 0;
  virtual void showSceneTitle() = 0;  // the title status back to the scene's title

  // The menu bar: a check mark, an item's availability, and every item that follows the
  // state of the program brought up to date.
  virtual void checkMenuItem(int id, bool checked) = 0;
  virtual void enableMenuItem(int id, bool enabled) = 0;
  virtual void refreshMenus() = 0;
  // The Draw menu's frame choice (606..609), as if chosen from the menu.
  virtual void selectFrame(int frameCommand) = 0;

  // A message box owned by the frame window (the focus window with kMbOwnerFocus, after a
  // beep with kMbBeepFirst); returns the button chosen.
  virtual int messageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;
  // The camera's zoom and rectangle kept for Undo.
  virtual void takeUndoCheckpoint() = 0;
  // Makes a title current and shows its first line (0: the scene's title).
  virtual void showTitle(int titleId) = 0;

  // Deselects every object, erasing its marks.
  virtual void deselectAll() = 0;
  // The selection changed: the Merge menu follows it.
  virtual void selectionChanged() = 0;
  // The colour box edits the selected objects' shade (true) or the new-object shade, if it
  // edits either; it switches only when it shows the other one.
  virtual void colourBoxFollowSelection(bool selected) = 0;
  // Erases a selected object's mark before it is let go (merge mode keeps it selected).
  virtual void eraseSelectionMark(int objectId) = 0;
  // Edit > Remove's work without its modified flag: the selection taken out of the scene (in
  // merge mode everything else), the previous Remove's objects deleted for good, with the
  // footprints, the Replace item, the view and the hourglass following. With nothing selected
  // it only deletes what was taken out before (as Save does before writing).
  virtual void removeSelection() = 0;
  // Edit > Replace's work: what Remove took out comes back, selected alone.
  virtual void replaceRemoved() = 0;
  // Merge mode left as Cancel Merge leaves it, when it is on: the objects it hid come back.
  virtual void leaveMergeMode() = 0;
  // A dragged move that waits to be applied: whether there is one, apply it, drop it.
  virtual bool movePending() = 0;
  virtual void applyPendingMove() = 0;
  virtual void endPendingMove() = 0;
  // The Merge menu after merge mode, the roles or the selection changed.
  virtual void updateMergeMenu() = 0;
  // Every change of the selection ends an align group: its outline is erased.
  virtual void cancelAlignGroup() = 0;
  // In merge mode the merge code marks a selected object in one family's picture and this
  // returns true; otherwise false, and the caller inverts the plain mark.
  virtual bool drawMergeMark(Surface& surface, int objectId, int family) = 0;
  // After an axis view was painted: the selected objects' marks in that family's picture.
  virtual void highlightSelection(Surface& surface, int family) = 0;
  // Paints a fixed (partition-tree) object's list; returns its picking region or 0.
  virtual RegionHandle paintFixedObject(Surface& surface, int listId) = 0;
  // The align group's outline, painted last over the scene area.
  virtual void paintAlignMarker(Surface& surface) = 0;

  // The colour box: a shade chosen for the view window, a key pressed in the box for the
  // main window's keyboard handling (true when it was handled), and the colour model the
  // preferences chose (negative: none, the box keeps its own).
  virtual void shadeChosen(std::intptr_t packedShade) = 0;
  virtual bool forwardKey(std::uint32_t message, int key, std::intptr_t lParam) = 0;
  virtual int colorModel() = 0;
  // The ambient and perspective strips of the view window, repainted.
  virtual void repaintStrips() = 0;

  // The scene area's backing surface and its client rectangle, or null when there is no
  // scene area (the headless renderer paints into a surface of its own).
  virtual Surface* sceneAreaSurface(Rect& client) = 0;
  // The window that owns the modelling commands' message boxes and file dialogs (the scene
  // area; their modal dialogs belong to the frame window), and the view window's input, off
  // while the 3-D text dialog is open.
  virtual WindowHandle dialogOwner() = 0;
  virtual void enableViewWindow(bool enabled) = 0;
  // Shows the view window, closing the full-screen Super Camera if it is up.
  virtual void showViewWindow() = 0;
  // Opens the titles dialog once the current message is done (a press on the status line).
  virtual void postTitlesDialog() = 0;

  // What a scene file carries of the program: its lights and view taken; the ambient, count
  // and eight light slots applied (the lighting menu and the view window's strips follow);
  // the eye distance, colours, pan, perspective with its menu item, frame command then frame
  // style command, and the zoom (reset, moved by the pan, zoomed) unless it is 0, applied.
  virtual void captureSceneSettings(SceneFileSettings& s) = 0;
  virtual void applySceneLights(const SceneFileSettings& s) = 0;
  virtual void applySceneView(const SceneFileSettings& s) = 0;
  // The camera's zoom reset and its picture moved by the current pan (Macintosh import).
  virtual void resetCameraZoom() = 0;
  // The save dialog choosing a name only (it asks before replacing, creates nothing): true
  // with the chosen full path, false when cancelled.
  virtual bool chooseSaveName(std::string_view title, std::string_view pattern, std::string& path) = 0;
  // File > New's scene reset without its save question (Revert uses it).
  virtual void resetScene() = 0;
};

// The implementation in use. Asking before one is installed is a wiring fault of the
// program, and it stops there rather than doing nothing.
ProgramServices& Services();
// Installs `services` (kept, not owned) and returns the one it replaces, or null.
ProgramServices* SetServices(ProgramServices* services);

}  // namespace volmar
