// The program's own folder and the shared files installed beside it.
#include "platform/install_paths.h"

#include <unistd.h>

#include <vector>

namespace volmar {

// Reads the running program's path from /proc/self/exe, cuts off the file name and builds the font
// folder from the parent of what is left.
std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path short without reporting an error, so a completely filled buffer
  // counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "";
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InstalledFontFolder() {
  std::string bin = ProgramFolder();
  if (bin.empty()) return "";
  std::size_t slash = bin.find_last_of('/');
  std::string prefix = slash == std::string::npos || slash == 0 ? "" : bin.substr(0, slash);
  return prefix + "/share/volmar/fonts";
}

}  // namespace volmar
