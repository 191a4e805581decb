// What the align, centre, clone and mirror commands need from the shell, the tools and the
// view windows, reached through one hooks struct so that the modelling code builds alone.
#pragma once

#include <string_view>

#include "platform/dialog_template.h"
#include "platform/messages.h"
#include "platform/surface.h"

namespace volmar {

// Every hook may stay empty; then the command does without it (no redraw, no status text,
// no pending move, no marker on screen, and Do Align has no dialog to show).
struct ModellingHooks {
  bool (*movePending)() = nullptr;                     // a dragged move waits to be applied
  void (*endPendingMove)() = nullptr;                  // drop it without applying it
  void (*applyPendingMove)() = nullptr;                // apply it to the selection and redraw
  void (*eraseSelectionMark)(int objectId) = nullptr;  // before a selected object is let go
  void (*enableMenuItem)(int id, bool enabled) = nullptr;
  void (*alignGroupChanged)(bool set) = nullptr;       // the shell's copy of the flag (Ctrl+B)
  bool (*fourViewLayout)() = nullptr;                  // false: one view fills the drawing area
  Surface* (*sceneSurface)() = nullptr;                // with the scene mapping selected
  WindowHandle (*messageOwner)() = nullptr;            // the scene area, owner of boxes and dialogs
  // The two halves of the status line (fixing and merging report counts and "Done!" there).
  // Merge. Empty: Ctrl is up, Divide Polygons is on, merge mode lives only in the merge
  // code's own flags, and no menu or selection is touched.
  bool (*ctrlDown)() = nullptr;                        // sampled when a merge starts
  bool (*dividePolygons)() = nullptr;                  // the Merge menu option
  bool (*mergeMode)() = nullptr;                       // the shell's merge-mode flag
  void (*setMergeMode)(bool on) = nullptr;
  bool (*embossParity)() = nullptr;                    // enables Emboss
  void (*setEmbossParity)(bool on) = nullptr;
  void (*updateMergeMenu)() = nullptr;
  void (*refreshMenuState)() = nullptr;
  void (*deselectAll)() = nullptr;                     // empty: the flags are just cleared
  // 3-D text. Empty: the view window stays as it is and RedrawPending is not touched.
  void (*enableViewWindow)(bool enabled) = nullptr;    // off while the text dialog is open
  void (*setRedrawPending)(bool pending) = nullptr;
};
ModellingHooks& ModellingShell();

// The small calls every command makes through the hooks.
void ModellingStatus(const char* text);
void ModellingWaitCursor(bool on);
void ModellingInvalidate(bool force);
void ModellingEnableItem(int id, bool enabled);
// Beep, then a message box with the exclamation (or stop) icon and an OK button.
void ModellingError(std::string_view text, std::string_view caption, bool stopIcon = false);

}  // namespace volmar
