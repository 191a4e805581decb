// The program's own file dialogs: the open dialog (DLGFNOPEN, dialog 32) with its list of
// matching files and folders, and the save dialog (DLGFNSAVEAS, dialog 33), with the name
// completion and folder listing they share, and the File menu's steps built on them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/scene_settings.h"
#include "files/stream.h"
#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace volmar {



// What the dialogs return.
enum FileDialogResult : int {
  kFileDialogCancelled = 0,
  kFileDialogCreated = 1,   // save: a new file
  kFileDialogReplaced = 2,  // save: an existing file, after the question
  kFileDialogOpened = 2,    // open: the file opens for reading
};

// The procedures; each takes a pointer to its request (below) as the init parameter.
std::intptr_t OpenDialogProcedure(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam);
std::intptr_t SaveDialogProcedure(DialogHandle dialog, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam);

// ---- Names and folders --------------------------------------------------------------------

bool HasWildcards(std::string_view text);
// A name against a pattern with * and ?, without regard to case; "*.*" takes every name.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Completes a typed name with the parts of a pattern such as "*.SOL": ".." gets the whole
// pattern (..\*.SOL), a name ending in a separator or colon gets the file part, and then in
// directory mode a last part without wildcards is taken as a folder (name\*.SOL), in file
// mode a last part without a dot gets the extension (SHIP.SOL).
std::string AddDefaultExtension(const std::string& name, const std::string& pattern, bool directoryMode);
// Whether a completed name is one this host could hold: no control characters, no
// wildcards, parts of at most 255 bytes, a last part that is a name.
bool IsValidFileName(std::string_view name);

// One entry of the open dialog's list: files first, then the parent "[..]" and the
// sub-folders as "[name]", each group sorted without case. This host has no drives, so the
// list never shows any.
struct FolderEntry {
  std::string text;  // as the list shows it
  std::string name;  // the file or folder name on disk
  bool folder = false;
};
// Lists a folder (empty: the current one) for the pattern; hidden names are left out.
// False when the folder cannot be read.
bool ListFolder(const std::string& folder, std::string_view filePattern, std::vector<FolderEntry>& entries);
// The current folder as the dialogs show it.
std::string CurrentFolderText();

// ---- Running the dialogs -------------------------------------------------------------------

struct OpenDialogRequest {
  std::string title;  // the menu command's text
  std::string pattern = "*.SOL";
  int maxNameLength = 127;
  bool fontDirectory = false;  // "Select 3-D Font Directory", Cancel reads "Directory"
  // Out: the full host path and its last part.
  std::string path;
  std::string name;
};

struct SaveDialogRequest {
  std::string title;
  std::string pattern = "*.SOL";
  std::string path;  // in: the last file (the edit starts with it); out: the chosen one
  std::string name;  // out: its last part
  bool tiffOptions = false;  // the output file job of TIFF output: Blur Tones, Sharpen Edges
  // Creating mode: the dialog creates (or empties) the file and leaves it open here. Without
  // it the dialog only chooses the name, still asking before an existing file is replaced.
  FileStream* file = nullptr;
  int blurTones = 0, sharpenEdges = 0;  // out, as typed (empty is 0); the job clamps them
  void (*cancelled)() = nullptr;        // e.g. clears the image-output mode flags
};

// The open dialog in the current folder: 0 cancelled, 2 chosen (request.path / name).
// The folder the user moved to stays current. With `file` the chosen file is left open.
int ShowOpenDialog(WindowHandle owner, OpenDialogRequest& request, FileStream* file = nullptr);
// The save dialog: 0 cancelled, 1 a new file, 2 an existing one to replace.
int ShowSaveDialog(WindowHandle owner, SaveDialogRequest& request);

// The save dialog choosing a name only (the program's chooseSaveName service).
bool ChooseSaveName(WindowHandle owner, const char* title, const char* pattern, std::string& path);
// Include Both / Objects / Light: the open dialog titled with the command's text, then the
// include. 0 when cancelled or the load failed.
int IncludeWithDialog(WindowHandle owner, IncludeMode mode, const std::string& title);

}  // namespace volmar
