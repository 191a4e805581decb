// Safe replacement of files: unnamed or named temporaries, linking, renaming and syncing.
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace volmar {
namespace {

bool g_namedOnly = false;

// A fresh hidden name in the folder for the last step before the rename.
std::string TemporaryName(const std::string& folder) {
  static std::mt19937 random{std::random_device{}()};
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
  return folder + "/.volmar-save-" + suffix;
}

mode_t NewFileMode(const struct stat* old) {
  if (old && S_ISREG(old->st_mode)) return old->st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Gives the complete unnamed file the name `path`: directly when nothing is there yet,
// else under a fresh temporary name that is then renamed over the old file.
int LinkInPlace(int fd, const std::string& folder, const std::string& path, bool exists) {
  char proc[64];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  if (!exists) {
    if (linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = TemporaryName(folder);
    if (linkat(AT_FDCWD, proc, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (std::rename(temp.c_str(), path.c_str()) == 0) return 0;
    int e = errno;
    unlink(temp.c_str());
    return e;
  }
  return EEXIST;
}

void SyncFolder(const std::string& folder) {
  int d = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  fsync(d);
  close(d);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void UseNamedTemporaryFiles(bool named) { g_namedOnly = named; }

int ReplaceFile(const std::string& path, const std::function<int(int fd)>& write) {
  const std::string folder = FolderOf(path);
  struct stat old;
  bool exists = lstat(path.c_str(), &old) == 0;
  if (exists && S_ISREG(old.st_mode) && ((old.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0))
    return EACCES;  // marked read-only: refused, as editors do
  mode_t mode = NewFileMode(exists ? &old : nullptr);

  std::string named;  // empty while the new file has no name
  int fd = -1;
  if (!g_namedOnly && access("/proc/self/fd", X_OK) == 0) {
    fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  if (fd < 0) {
    named = folder + "/.volmar-save-XXXXXX";
    fd = mkostemp(named.data(), O_CLOEXEC);
    if (fd < 0) return errno;
  }
  int result = fchmod(fd, mode) == 0 ? 0 : errno;
  if (result == 0) result = write(fd);
  if (result == 0 && fsync(fd) != 0) result = errno;
  if (result == 0) {
    if (named.empty()) result = LinkInPlace(fd, folder, path, exists);
    else if (std::rename(named.c_str(), path.c_str()) != 0) result = errno;
  }
  close(fd);  // everything has been synced: nothing of the file is left to fail here
  if (result != 0) {
    if (!named.empty()) unlink(named.c_str());
    return result;
  }
  SyncFolder(folder);
  return 0;
}

}  // namespace volmar
