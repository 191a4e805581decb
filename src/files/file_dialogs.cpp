// The open and save dialogs' procedures, the name completion and folder listing behind them,
// and the Include and Save As steps of the File menu that show them.
#include "files/file_dialogs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "files/file_commands.h"
#include "files/file_messages.h"
#include "platform/file_names.h"
#include "platform/message_box.h"

namespace volmar {

namespace fs = std::filesystem;

namespace {

// Most text the save dialog's name edit takes; the open dialog takes its limit from the request
// instead.
constexpr int kSaveNameLimit = 94;
constexpr std::size_t kMaxPathBytes = 4095;
constexpr std::size_t kMaxPartBytes = 255;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Names that differ only in case compare equal in both folded passes, so the plain comparison
// decides: "Ship" comes before "ship" because 'S' is the smaller byte. This keeps the order
// strict, as std::sort requires, and the list the same each time.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  auto la = [](char x, char y) { return Lower(x) < Lower(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), la)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), la)) return false;
  return a < b;  // the same but for case: a fixed order all the same
}

// The colon counts as a separator so that a name ending in one, such as "C:", takes the file part
// directly and becomes "C:*.SOL".
bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// A host path cut before its last part: the folder ("" for the current one) and the rest.
void SplitHostPath(const std::string& host, std::string& folder, std::string& last) {
  std::size_t cut = host.find_last_of('/');
  if (cut == std::string::npos) {
    folder.clear();
    last = host;
    return;
  }
  // "/SHIP.SOL" must give the folder "/", since an empty folder would mean the current one.
  folder = cut == 0 ? "/" : host.substr(0, cut);
  last = host.substr(cut + 1);
}

// The path is made full and its "." and ".." parts are removed by text alone, without following
// links. If the current folder cannot be read, the path comes back as it was given.
std::string AbsoluteText(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

// The open dialog's own state while it runs.
struct OpenRun {
  OpenDialogRequest* request = nullptr;
  // Null when the caller wants only the name; OpenTyped then tests the file with a stream of its
  // own.
  FileStream* file = nullptr;
  // ListCommand uses the list's selection as an index into this, so the two must be filled
  // together and in the same order.
  std::vector<FolderEntry> entries;  // what the list shows, in its order
  std::string filePattern;           // the pattern typed last with wildcards, else the default
};

struct SaveRun {
  SaveDialogRequest* request = nullptr;
};

void EnableOkByText(DialogHandle d) { EnableItem(d, kFileDialogOk, !GetItemText(d, kFileDialogName).empty()); }

// Lists a folder into the dialog and makes it the current one; false (nothing changed) when
// it cannot be read.
bool ShowFolder(DialogHandle d, OpenRun& run, const std::string& folder, const std::string& filePattern) {
  // The listing goes into a local vector first, so a folder that cannot be read leaves the old
  // entries and the list box matching each other.
  std::vector<FolderEntry> entries;
  if (!ListFolder(folder, filePattern, entries)) return false;
  if (!folder.empty()) {
    // The folder may be relative, so it is resolved before the current folder changes. An empty
    // folder skips this block and lists the current one without moving.
    std::optional<std::string> where = ResolveExisting(folder);
    std::error_code ec;
    if (!where) return false;
    // This moves the whole process: relative names typed or picked afterwards are taken from the
    // new folder, also after the dialog has ended.
    fs::current_path(*where, ec);
    if (ec) return false;
  }
  run.entries = std::move(entries);
  ListReset(d, kFileDialogList);
  for (const FolderEntry& e : run.entries) ListAddString(d, kFileDialogList, e.text);
  SetItemText(d, kFileDialogFolder, CurrentFolderText());
  return true;
}

void InitOpen(DialogHandle d, OpenRun& run) {
  const OpenDialogRequest& r = *run.request;
  SetItemText(d, kFileDialogTitle, r.fontDirectory ? msg::kFontDirectoryTitle : r.title);
  if (r.fontDirectory) SetItemText(d, kFileDialogCancel, msg::kDirectoryButton);
  LimitItemText(d, kFileDialogName, r.maxNameLength);
  // Only the file part of the pattern is kept, as the folder is held by the process's current
  // folder.
  run.filePattern = LastComponent(r.pattern);
  SetItemText(d, kFileDialogName, run.filePattern);
  EnableOkByText(d);
  // Without a readable current folder there is nothing to list, so the dialog ends at once as
  // cancelled.
  if (!ShowFolder(d, run, "", run.filePattern)) EndDialog(d, kFileDialogCancelled);
}

// Open: a pattern (or a folder) lists, a name opens.
void OpenTyped(DialogHandle d, OpenRun& run, const std::string& typed) {
  OpenDialogRequest& r = *run.request;
  // The text is tried as a folder or pattern first: with "*.SOL", "SHIP" becomes "SHIP\*.SOL". If
  // no such folder can be listed, control falls through and the same text is tried as a file.
  std::string asFolder = AddDefaultExtension(typed, r.pattern, true);
  if (HasWildcards(asFolder)) {
    std::string folder, last;
    SplitHostPath(HostPath(asFolder), folder, last);
    // Wildcards are accepted in the last part only. Once the folder is shown, that part becomes
    // the pattern for the folders opened next from the list.
    if (!HasWildcards(folder) && ShowFolder(d, run, folder, last)) {
      run.filePattern = last;
      SetItemText(d, kFileDialogName, last);
      EnableOkByText(d);
      return;
    }
  }
  std::string asFile = AddDefaultExtension(typed, r.pattern, false);
  // Wildcards still here mean a pattern whose folder could not be listed, so there is no file name
  // to open.
  if (HasWildcards(asFile)) {
    MessageBeep();
    return;
  }
  if (!IsValidFileName(asFile)) {
    FileMessage(FillName(msg::kNotValidName, asFile).c_str(), msg::kProduct, kMbOk | kMbIconExclamation);
    return;
  }
  // SHIP finds SHIP.SOL or ship.sol: each part is matched without regard to case.
  std::optional<std::string> found = ResolveExisting(asFile);
  std::error_code ec;
  FileStream probe;
  FileStream& f = run.file ? *run.file : probe;
  // The order matters: found is read only when it holds a path, and a folder is refused before the
  // open. Opening the file is itself the test that it can be read, and on failure the dialog stays
  // up for another try.
  if (!found || fs::is_directory(*found, ec) || !f.OpenForReading(*found)) {
    FileMessage(msg::kFileDoesNotExist, msg::kFileError, kMbOk | kMbIconError);
    return;
  }
  // The full path stays right even if the current folder changes later.
  r.path = AbsoluteText(*found);
  r.name = LastComponent(r.path);
  EndDialog(d, kFileDialogOpened);
}

void ListCommand(DialogHandle d, OpenRun& run, std::intptr_t notification) {
  int at = ListGetSelection(d, kFileDialogList);
  // No selection, or an index outside the entries, is ignored.
  if (at < 0 || at >= static_cast<int>(run.entries.size())) return;
  // A copy, not a reference: ShowFolder, called here or through OpenTyped, replaces run.entries
  // while the entry is still in use.
  const FolderEntry e = run.entries[static_cast<std::size_t>(at)];
  if (notification == kListSelectionChanged) {
    SetItemText(d, kFileDialogName, e.folder ? e.name + "/" + run.filePattern : e.name);
    EnableOkByText(d);
  } else if (notification == kListDoubleClicked) {
    if (!e.folder) {
      OpenTyped(d, run, e.name);
    } else if (ShowFolder(d, run, e.name, run.filePattern)) {
      SetItemText(d, kFileDialogName, run.filePattern);
      EnableOkByText(d);
    } else {
      MessageBeep();
    }
  }
}

void InitSave(DialogHandle d, SaveRun& run) {
  const SaveDialogRequest& r = *run.request;
  SetItemText(d, kFileDialogTitle, r.title);
  SetItemText(d, kFileDialogFolder, CurrentFolderText());
  LimitItemText(d, kFileDialogName, kSaveNameLimit);
  if (!r.path.empty()) {
    // A file inside the current folder is shown relative to it.
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    fs::path rel = fs::path(AbsoluteText(r.path)).lexically_relative(here);
    // With /home/a current, /home/a/sub/X.SOL is shown as sub/X.SOL. For /home/b/X.SOL the
    // relative form starts with "..", so the path is shown as the request gave it.
    bool inside = !ec && !rel.empty() && *rel.begin() != "..";
    SetItemText(d, kFileDialogName, inside ? rel.string() : r.path);
  }
  EnableOkByText(d);
  // The template creates these four items hidden, so labels and edits have to be shown together.
  for (int id : {kFileDialogBlurTones, kFileDialogSharpenEdges, kFileDialogBlurLabel, kFileDialogSharpenLabel})
    ShowItem(d, id, r.tiffOptions);
  if (r.tiffOptions) {
    SetItemInt(d, kFileDialogBlurTones, 0);
    SetItemInt(d, kFileDialogSharpenEdges, 0);
  }
}

// Whether the file could be written in place: its folder takes new files (a save replaces
// the old file by a complete new one beside it), and it is no folder itself.
bool CanWrite(const std::string& target, bool exists) {
  std::error_code ec;
  if (exists && fs::is_directory(target, ec)) return false;
  std::string folder, last;
  SplitHostPath(target, folder, last);
  // Adding an entry to a folder takes both write and search permission. An empty folder part means
  // the current folder, which access needs spelled as ".".
  return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

void SaveTyped(DialogHandle d, SaveRun& run) {
  SaveDialogRequest& r = *run.request;
  // The user's spelling is kept: a new file is called what was typed.
  std::string name = AddDefaultExtension(GetItemText(d, kFileDialogName), r.pattern, false);
  if (!IsValidFileName(name)) {
    FileMessage(FillName(msg::kNotValidName, name).c_str(), msg::kProduct, kMbOk | kMbIconExclamation);
    return;
  }
  std::optional<std::string> target = ResolveForWriting(name);
  if (!target) {
    FileMessage(FillName(msg::kErrorCreating, name).c_str(), msg::kProduct, kMbOk | kMbIconExclamation);
    return;
  }
  std::error_code ec;
  // Taken before anything is created, because the question, the error text and the dialog's result
  // all depend on whether the file was there before.
  bool exists = fs::exists(*target, ec);
  // Any answer but Yes goes back to the dialog with the typed name intact. The question comes
  // before the open below, which would empty the file.
  if (exists && FileMessage(FillName(msg::kReplaceExisting, name).c_str(), msg::kProduct, kMbYesNo | kMbIconQuestion) !=
                    kAnswerYes)
    return;
  // When the request has no stream, this check is all that is done: no file is created or emptied,
  // and only the name is handed back.
  bool made = CanWrite(*target, exists);
  if (made && r.file) {
    // Without waiting, and only a regular file: a pipe would hold the program until
    // something read from it.
    int fd = open(target->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat st;
    // A pipe that already has a reader opens without trouble even with O_NONBLOCK, so the kind of
    // file is checked on the open descriptor as well.
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(fd);
      fd = -1;
    }
    // The flag was needed for the open alone; it is cleared so that later writes through the
    // stream behave as ordinary ones.
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    made = fd >= 0 && r.file->AdoptForWriting(fd);
  }
  if (!made) {
    FileMessage(FillName(exists ? msg::kErrorOpening : msg::kErrorCreating, name).c_str(), msg::kProduct,
                kMbOk | kMbIconExclamation);
    return;
  }
  r.path = AbsoluteText(*target);
  r.name = LastComponent(r.path);
  if (r.tiffOptions) {
    r.blurTones = GetItemInt(d, kFileDialogBlurTones);
    r.sharpenEdges = GetItemInt(d, kFileDialogSharpenEdges);
  }
  // The result tells the caller whether an existing file was confirmed for replacement (2) or the
  // name was new (1).
  EndDialog(d, exists ? kFileDialogReplaced : kFileDialogCreated);
}

}  // namespace

// ---- Names and folders --------------------------------------------------------------------

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Matched literally, "*.*" would demand a dot and leave out names such as README.
  if (pattern == "*.*") return true;
  // The usual backtracking match over the last '*'.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; its place and the name position are kept so that the match
      // can return here.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and the rest of the pattern starts
      // again. For "SHIP.SOL" against "*.SOL", resume moves from 0 to 4, where ".SOL" fits.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up, so whatever is left of the pattern after trailing stars is unmatched:
  // "SHIP" fails against "SHIP?".
  return p == pattern.size();
}

std::string AddDefaultExtension(const std::string& name, const std::string& pattern, bool directoryMode) {
  std::string filePart = LastComponent(pattern);  // *.SOL
  std::string whole = "\\" + filePart;           // \*.SOL
  if (name.empty()) return directoryMode ? filePart : name;
  std::string last = LastComponent(name);
  // This comes before the dot test at the end, which would take the dots of ".." for an extension
  // and return it unchanged in file mode.
  if (last == "..") return name + whole;
  if (IsSeparator(name.back())) return name + filePart;
  if (directoryMode) return HasWildcards(last) ? name : name + whole;
  // Only the last part is searched for a dot, so "A.B\SHIP" still gets its extension.
  return last.find('.') != std::string::npos ? name : name + PatternExtension(filePart);
}

bool IsValidFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPathBytes || HasWildcards(name)) return false;
  // The cast keeps bytes above 127, as in UTF-8 names, from turning negative where char is signed
  // and being refused as control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32) return false;
  std::string host = HostPath(name);
  std::string folder, last;
  SplitHostPath(host, folder, last);
  if (last.empty() || last == "." || last == "..") return false;
  std::size_t start = 0;
  // The walk goes part by part: "PARTS/SHIP.SOL" gives 0 to 5, then 6 to 14, and start becomes 15,
  // past the size of 14, which ends it.
  while (start <= host.size()) {
    std::size_t end = host.find('/', start);
    if (end == std::string::npos) end = host.size();
    if (end - start > kMaxPartBytes) return false;
    start = end + 1;
  }
  return true;
}

bool ListFolder(const std::string& folder, std::string_view filePattern, std::vector<FolderEntry>& entries) {
  entries.clear();
  std::error_code ec;
  fs::path where;
  if (folder.empty()) {
    where = fs::current_path(ec);  // fails when the current folder has been removed
    if (ec) return false;
  } else {
    std::optional<std::string> found = ResolveExisting(folder);
    if (!found) return false;
    where = *found;
  }
  fs::directory_iterator it(where, ec);
  if (ec) return false;
  std::vector<FolderEntry> files, folders;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden, and our own temporary saves
    // Kept apart from ec, so one entry whose kind cannot be read does not fail the whole listing;
    // it is matched as a file.
    std::error_code kindError;
    if (it->is_directory(kindError))
      folders.push_back({"[" + name + "]", name, true});
    else if (MatchesPattern(name, filePattern))
      files.push_back({name, name, false});
  }
  // A failed increment can also end the loop, so the error is tested again here and a half-read
  // folder is not passed off as complete.
  if (ec) return false;
  auto byText = [](const FolderEntry& a, const FolderEntry& b) { return LessIgnoringCase(a.text, b.text); };
  std::sort(files.begin(), files.end(), byText);
  std::sort(folders.begin(), folders.end(), byText);
  entries = std::move(files);
  fs::path full = fs::weakly_canonical(fs::absolute(where, ec), ec);
  // The root has no relative part and so gets no parent entry; it is also left out when the full
  // path cannot be worked out.
  if (!ec && full.has_relative_path()) entries.push_back({"[..]", "..", true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  return true;
}

std::string CurrentFolderText() {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? std::string() : here.string();
}

// ---- The procedures -------------------------------------------------------------------------

std::intptr_t OpenDialogProcedure(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kInitDialog) {
    SetDialogData(d, lParam);
    // The parameter is the OpenRun set up by ShowOpenDialog, not the request itself. Its address
    // is stored in the dialog, and the commands below fetch it from there.
    InitOpen(d, *reinterpret_cast<OpenRun*>(lParam));
    return 1;
  }
  if (message != kCommand) return 0;
  OpenRun& run = *reinterpret_cast<OpenRun*>(GetDialogData(d));
  switch (static_cast<int>(wParam)) {
    case kFileDialogName:
      if (lParam == kEditChanged) EnableOkByText(d);
      return 1;
    case kFileDialogList:
      ListCommand(d, run, lParam);
      return 1;
    case kFileDialogOk:
      OpenTyped(d, run, GetItemText(d, kFileDialogName));
      return 1;
    case kFileDialogCancel:
    case kIdCancel:
      EndDialog(d, kFileDialogCancelled);
      return 1;
    default:
      return 0;
  }
}

std::intptr_t SaveDialogProcedure(DialogHandle d, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kInitDialog) {
    SetDialogData(d, lParam);
    InitSave(d, *reinterpret_cast<SaveRun*>(lParam));
    return 1;
  }
  if (message != kCommand) return 0;
  SaveRun& run = *reinterpret_cast<SaveRun*>(GetDialogData(d));
  switch (static_cast<int>(wParam)) {
    case kFileDialogName:
      if (lParam == kEditChanged) EnableOkByText(d);
      return 1;
    case kFileDialogOk:
      SaveTyped(d, run);
      return 1;
    case kFileDialogCancel:
    case kIdCancel:
      // The optional callback runs only on this path, before the dialog ends; a refused name or a
      // No to the replace question does not reach it.
      if (run.request->cancelled) run.request->cancelled();
      EndDialog(d, kFileDialogCancelled);
      return 1;
    default:
      return 0;
  }
}

// ---- Running the dialogs -------------------------------------------------------------------

int ShowOpenDialog(WindowHandle owner, OpenDialogRequest& request, FileStream* file) {
  // The dialog holds a pointer to this local, which stays valid because DialogBox returns only
  // once the dialog is over.
  OpenRun run;
  run.request = &request;
  run.file = file;
  int r = DialogBox(*FindDialogTemplate(kOpenDialogNumber), owner, OpenDialogProcedure, reinterpret_cast<std::intptr_t>(&run));
  // Any result but a chosen file counts as cancelled, so callers have a single failure value to
  // test.
  return r == kFileDialogOpened ? r : kFileDialogCancelled;
}

int ShowSaveDialog(WindowHandle owner, SaveDialogRequest& request) {
  SaveRun run;
  run.request = &request;
  int r = DialogBox(*FindDialogTemplate(kSaveDialogNumber), owner, SaveDialogProcedure, reinterpret_cast<std::intptr_t>(&run));
  return r == kFileDialogCreated || r == kFileDialogReplaced ? r : kFileDialogCancelled;
}

// The request's stream stays null, so the dialog creates nothing. A null title becomes empty and a
// null pattern the standard one; path supplies the starting name and is changed only when a name
// was chosen.
bool ChooseSaveName(WindowHandle owner, const char* title, const char* pattern, std::string& path) {
  SaveDialogRequest r;
  r.title = title ? title : "";
  r.pattern = pattern ? pattern : msg::kPatternSol;
  r.path = path;
  if (ShowSaveDialog(owner, r) == kFileDialogCancelled) return false;
  path = r.path;
  return true;
}

int IncludeWithDialog(WindowHandle owner, IncludeMode mode, const std::string& title) {
  OpenDialogRequest r;
  r.title = title;
  r.pattern = SceneContext().pattern;
  // No stream is passed: the dialog only proves that the file opens, and IncludeFile then works
  // from the full path.
  if (ShowOpenDialog(owner, r) != kFileDialogOpened) return 0;
  return IncludeFile(mode, r.path);
}

}  // namespace volmar
