// The File menu's logic below its dialogs: the scene and titles documents, loading by name
// and by choice, Save and Save As with safe replacement, the save question, Revert.
#pragma once

#include <string>

#include "files/scene_settings.h"
#include "files/stream.h"

namespace volmar {

constexpr int kCommandSave = 107;
constexpr int kCommandSaveAs = 108;

// One kind of document. The scene's modified flag is the shell's SceneModified (through the
// file hooks); the titles document keeps its own.
struct FileContext {
  bool usesSceneModified = false;
  bool ownModified = false;
  bool untitled = true;
  std::string pattern;      // "*.SOL"
  std::string displayName;  // "untitled.SOL"
  std::string path;         // full path of the last file used, for reopening
  const char* saveTitle = nullptr;
  int (*writer)(ByteStream& file) = nullptr;
};
FileContext& SceneContext();
FileContext& TitlesContext();
// Back to untitled, unmodified and without a path (New, and the start of a test).
void ResetFileContext(FileContext& c);

bool IsModified(const FileContext& c);
void SetModified(FileContext& c, bool modified);

// Name helpers: the pattern's extension (".SOL"), the last path component, a name completed
// with the extension when its last component has none, a message with its "%%" filled in,
// and the first word of a command line (at most 100 characters).
std::string PatternExtension(const std::string& pattern);
std::string LastComponent(const std::string& path);
std::string WithDefaultExtension(const std::string& name, const std::string& pattern);
std::string FillName(const char* message, const std::string& name);
std::string CommandLineFileName(const char* commandLine);

// Classifies and reads an open file, merges it unless the mode is Light, and reports.
// 1 loaded, 0 failed ("Cannot load file" shown).
// A Macintosh file of unknown type asks its question unless the answer record holds one.
int LoadChosenFile(ByteStream& file, IncludeMode mode, UnknownTypeAnswer* answer = nullptr);
// Start-up and 3-D text: completes and checks the name, opens it (failure: nothing, silently),
// makes the scene untitled and unmodified, and loads it.
int LoadFileByName(const std::string& name, IncludeMode mode);
// Include Both / Objects / Light of the file the open dialog chose, with the name bookkeeping.
int IncludeFile(IncludeMode mode, const std::string& chosenPath);

// Writes a complete new file beside `path` and only then puts it in place of the old one
// (ReplaceFile). 1 written; 0 the writing failed and a message told why (the old file is
// untouched, nothing new is left); -1 the new file could not be created, for instance
// because the old one is read-only. `reason` receives the system's reason (errno) or 0.
int WriteFileSafely(const std::string& path, int (*writer)(ByteStream& file), int* reason = nullptr);
// The scene document's writer, also the batch tool's: merge mode left (the objects it hid
// back), the selection let go and what Edit > Remove took out deleted for good, through the
// program, then WriteSolidFile.
int WriteSceneFile(ByteStream& file);
// Save (107) and Save As (108) of a document. 1 saved, 0 not.
int SaveScene(int command, FileContext& c);
int SaveTitles();

enum class SaveDecision { kProceed, kCancel };
// The question of New and Exit.
SaveDecision AskToSave(FileContext& c);
// File > Revert. 1 reverted, 0 not.
int RevertScene();

}  // namespace volmar
