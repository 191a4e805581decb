// File commands: the documents' names and flags, loading, safe saving, the save question.
#include "files/file_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "files/file_messages.h"
#include "files/loaded_store.h"
#include "files/mac_file.h"
#include "files/solid_file.h"
#include "files/titles_file.h"
#include "platform/memory.h"
#include "platform/safe_file.h"
#include "store/heap.h"
#include "store/placement.h"
#include "services/program_services.h"
#include "store/footprint.h"

namespace volmar {

namespace {

constexpr std::size_t kMaxPathBytes = 4095;
constexpr std::size_t kMaxComponentBytes = 255;
constexpr std::size_t kMaxCommandWord = 100;
// Far beyond any scene the store can hold; a larger file is not taken into memory.
constexpr std::uint32_t kMaxSceneFileBytes = 64u << 20;

void MakeUntitled(FileContext& c) {
  c.untitled = true;
  c.displayName = msg::kUntitled + PatternExtension(c.pattern);
}

FileContext MakeContext(bool scene) {
  FileContext c;
  c.usesSceneModified = scene;
  c.pattern = scene ? msg::kPatternSol : msg::kPatternTxt;
  c.saveTitle = scene ? msg::kSaveSolidTitle : msg::kSaveTitlesTitle;
  c.writer = scene ? WriteSceneFile : WriteTitlesFile;
  // Only the name: making the context must not touch the program's modified flag, which a
  // scene changed before the first file command still needs for the save question.
  MakeUntitled(c);
  return c;
}

bool ValidFileName(const std::string& name) {
  if (name.empty() || name.size() > kMaxPathBytes || name.find('\0') != std::string::npos) return false;
  std::string last = LastComponent(name);
  return !last.empty() && last.size() <= kMaxComponentBytes && last != "." && last != "..";
}

int ReadByClass(ByteStream& f, IncludeMode mode, UnknownTypeAnswer* answer) {
  switch (ClassifyFile(f)) {
    case FileClass::kSolid:
      FileStatus(msg::kLoadingSolid);
      return ReadSolidFile(f, mode);
    case FileClass::kForeign:
      FileStatus(msg::kLoadingMac);
      return ReadMacSolidFile(f, mode, answer);
    case FileClass::kLaterVersion:
      FileMessage(msg::kLaterVersion, msg::kFileInNewFormat, kMbOk | kMbIconError | kMbBeepFirst);
      return 0;
    case FileClass::kOutline1:
    case FileClass::kOutline2:
    case FileClass::kUnknown:
      FileMessage(msg::kNotValidBrem, msg::kCannotLoad, kMbOk | kMbIconError | kMbBeepFirst);
      return 0;
    case FileClass::kUnreadable:
      return 0;
  }
  return 0;
}

// The whole file in memory; false when it cannot be opened or read to its end.
bool ReadWholeFile(const std::string& path, MemoryStream& to) {
  FileStream f;
  if (!f.OpenForReading(path) || f.Size() > kMaxSceneFileBytes) return false;
  std::vector<std::uint8_t> bytes(f.Size());
  if (!ReadExact(f, bytes.data(), bytes.size())) return false;
  to = MemoryStream(std::move(bytes));
  return true;
}

// Commits the pending moves without letting that count as a change of the scene.
void CommitKeepingModified() {
  bool was = Services().sceneModified();
  CommitPendingTransforms();
  Services().setSceneModified(was);
}

}  // namespace

FileContext& SceneContext() {
  static FileContext c = MakeContext(true);
  return c;
}

FileContext& TitlesContext() {
  static FileContext c = MakeContext(false);
  return c;
}

void ResetFileContext(FileContext& c) {
  MakeUntitled(c);
  c.path.clear();
  SetModified(c, false);
}

bool IsModified(const FileContext& c) {
  if (!c.usesSceneModified) return c.ownModified;
  return Services().sceneModified();
}

void SetModified(FileContext& c, bool modified) {
  if (!c.usesSceneModified)
    c.ownModified = modified;
  else
    Services().setSceneModified(modified);
}

std::string PatternExtension(const std::string& pattern) {
  std::size_t dot = pattern.find_last_of('.');
  return dot == std::string::npos ? std::string() : pattern.substr(dot);
}

std::string LastComponent(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string WithDefaultExtension(const std::string& name, const std::string& pattern) {
  if (LastComponent(name).find('.') != std::string::npos) return name;
  return name + PatternExtension(pattern);
}

std::string FillName(const char* message, const std::string& name) {
  std::string s = message;
  std::size_t at = s.find("%%");
  if (at != std::string::npos) s.replace(at, 2, name);
  return s;
}

std::string CommandLineFileName(const char* commandLine) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(commandLine);
  while (*p == ' ') ++p;
  std::string word;
  while (*p > 32 && word.size() < kMaxCommandWord) word.push_back(static_cast<char>(*p++));
  return word;
}

int LoadChosenFile(ByteStream& f, IncludeMode mode, UnknownTypeAnswer* answer) {
  FileWait(true);
  int r = ReadByClass(f, mode, answer);
  if (r) {
    CommitKeepingModified();
    if (mode != IncludeMode::kLight) {
      FileStatus(msg::kAdjusting);
      if (MergeLoadedStore(mode == IncludeMode::kBoth) != 0) {
        FileStatus(msg::kBadAdjustment);
      } else {
        FileStatus(msg::kFileWasRead);
        Services().showSceneTitle();
      }
    }
  }
  FileWait(false);
  if (!r) FileMessage(msg::kCannotLoad, msg::kFileError, kMbOk | kMbIconError | kMbOwnerFrame);
  Services().invalidateView(true);
  RebuildFootprints();
  return r;
}

int LoadFileByName(const std::string& name, IncludeMode mode) {
  FileContext& c = SceneContext();
  std::string full = WithDefaultExtension(name, c.pattern);
  if (!ValidFileName(name) || !ValidFileName(full)) {
    FileMessage(FillName(msg::kNotValidName, full).c_str(), msg::kLoadFile, kMbOk | kMbIconExclamation | kMbOwnerFrame);
    return 0;
  }
  FileStream f;
  if (!f.OpenForReading(full)) return 0;
  MakeUntitled(c);
  SetModified(c, false);
  return LoadChosenFile(f, mode);
}

int IncludeFile(IncludeMode mode, const std::string& chosenPath) {
  FileContext& c = SceneContext();
  // Including objects into a named scene makes a new, unsaved combination; into an untitled
  // one it is an open. Lights alone never change the scene's name or file: they only change
  // the scene.
  if (mode == IncludeMode::kLight) {
    if (!c.untitled) SetModified(c, true);
  } else if (!c.untitled) {
    MakeUntitled(c);
    SetModified(c, true);
    c.path = chosenPath;
  } else {
    c.displayName = LastComponent(chosenPath);
    c.untitled = false;
    c.path = chosenPath;
  }
  UnlockStore();
  CompactMemory();
  LockStore();
  FileStream f;
  if (!f.OpenForReading(chosenPath)) {
    FileMessage(WithReason(msg::kFileDoesNotExist, f.Error()).c_str(), msg::kFileError, kMbOk | kMbIconError);
    return 0;
  }
  return LoadChosenFile(f, mode);
}

int WriteFileSafely(const std::string& path, int (*writer)(ByteStream& file), int* reason) {
  bool created = false;
  int r = ReplaceFile(path, [&](int fd) {
    created = true;
    int copy = dup(fd);
    FileStream s;
    if (copy < 0 || !s.AdoptForWriting(copy)) return s.Error() ? s.Error() : errno;
    if (writer(s) != 1) return kWriterFailed;  // the writer has told why
    return s.Close() ? 0 : s.Error();
  });
  if (reason) *reason = r > 0 ? r : 0;
  if (r == 0) return 1;
  if (!created) return -1;
  // The writer has told of its own failures; the disk's are told here.
  if (r > 0) FileMessage(WithReason(msg::kCouldNotWrite, r).c_str(), msg::kFileError, kMbOk);
  return 0;
}

int WriteSceneFile(ByteStream& file) {
  // Merge mode has taken every other object out; the file keeps them all.
  Services().leaveMergeMode();
  Services().deselectAll();
  Services().removeSelection();
  return WriteSolidFile(file);
}

int SaveScene(int command, FileContext& c) {
  int reason = 0;
  if (command == kCommandSave && !c.untitled) {
    int r = WriteFileSafely(c.path, c.writer, &reason);
    if (r < 0) FileMessage(WithReason(msg::kCouldntSave, reason).c_str(), msg::kFileError, kMbOk | kMbIconError);
    if (r == 0) FileMessage(msg::kSaveElsewhere, msg::kFileError, kMbOk | kMbIconError);
    if (r != 1) return 0;
    SetModified(c, false);
    FileStatus(msg::kFileSaved);
    return 1;
  }
  if (c.untitled) c.path.clear();
  std::string path = c.path;
  if (!Services().chooseSaveName(c.saveTitle, c.pattern, path)) return 0;
  c.path = path;
  c.displayName = LastComponent(path);
  c.untitled = false;
  int r = WriteFileSafely(path, c.writer, &reason);
  if (r < 0)
    FileMessage(WithReason(FillName(msg::kErrorCreating, c.displayName).c_str(), reason).c_str(), msg::kProduct,
                kMbOk | kMbIconExclamation);
  if (r != 1) return 0;
  SetModified(c, false);
  FileStatus(msg::kFileSaved);
  return 1;
}

int SaveTitles() {
  // The titles document is in force for this command only.
  return SaveScene(kCommandSaveAs, TitlesContext());
}

SaveDecision AskToSave(FileContext& c) {
  if (!IsModified(c)) return SaveDecision::kProceed;
  int answer = FileMessage(FillName(msg::kHasChanged, c.displayName).c_str(), msg::kProduct,
                           kMbYesNoCancel | kMbIconQuestion);
  if (answer == kAnswerNo) return SaveDecision::kProceed;
  if (answer != kAnswerYes) return SaveDecision::kCancel;
  if (c.untitled) {
    std::string path;
    if (!Services().chooseSaveName(c.saveTitle, c.pattern, path))
      return SaveDecision::kCancel;
    c.path = path;
    c.displayName = LastComponent(path);
    c.untitled = false;
  }
  int reason = 0;
  int r = WriteFileSafely(c.path, c.writer, &reason);
  if (r < 0) FileMessage(WithReason(msg::kCouldntSave, reason).c_str(), msg::kFileError, kMbOk | kMbIconError);
  if (r != 1) return SaveDecision::kCancel;  // the unsaved scene is kept
  SetModified(c, false);
  return SaveDecision::kProceed;
}

int RevertScene() {
  FileContext& c = SceneContext();
  if (c.untitled) return 0;
  if (FileMessage(FillName(msg::kRevertTo, c.displayName).c_str(), msg::kProduct, kMbOkCancel | kMbIconQuestion) ==
      kAnswerCancel)
    return 0;
  // The saved version is read and checked whole before the scene is given up for it: a file
  // that is gone or unreadable leaves the scene as it is.
  MemoryStream saved;
  if (!ReadWholeFile(c.path, saved)) {
    FileMessage(msg::kCouldntRevert, msg::kProduct, kMbOk | kMbIconError);
    return 0;
  }
  // A Macintosh file of unknown type is asked about once; the load goes by the same answer.
  UnknownTypeAnswer answer = UnknownTypeAnswer::kNotAsked;
  FileWait(true);
  const int readable = ReadByClass(saved, IncludeMode::kCheck, &answer);
  FileWait(false);
  if (!readable) {
    // Declined by the user: nothing went wrong, and the scene stays.
    if (answer != UnknownTypeAnswer::kCancel) FileMessage(msg::kCouldntRevert, msg::kProduct, kMbOk | kMbIconError);
    return 0;
  }
  Services().resetScene();
  saved.Seek(0);
  int r = LoadChosenFile(saved, IncludeMode::kBoth, &answer);
  if (r) FileStatus(msg::kFileReverted);
  return r;
}

}  // namespace volmar
