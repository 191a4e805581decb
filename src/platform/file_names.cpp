// Mapping the program's file names to host paths, case-insensitively.
#include "platform/file_names.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace volmar {
namespace {

namespace fs = std::filesystem;

// Turns a name such as C:\SHIPS\SHIP.SOL into a path on a case-sensitive file system. HostPath
// fixes the separators and drops the drive, then ResolveParts walks the folders from the root or
// the current folder, and what FindEntry returns for one part becomes the folder searched for the
// next. Reading needs the whole path to resolve, writing only the folder.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The entry of `dir` called `part`: exact, else the one case-insensitive match.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  fs::path exact = dir / part;
  if (fs::exists(exact, ec)) return exact;
  std::optional<fs::path> found;
  // An empty dir is listed as "." but the result is still built from dir, so a relative name stays
  // relative. A folder that cannot be opened gives no entries.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.empty() ? fs::path(".") : dir, ec)) {
    if (!SameIgnoringCase(e.path().filename().string(), part)) continue;
    if (found) return std::nullopt;  // two spellings: do not guess
    found = dir / e.path().filename();
  }
  return found;
}

std::optional<fs::path> ResolveParts(const fs::path& path) {
  fs::path result = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    std::string p = part.string();
    if (p == "." || p == "..") {
      result /= part;
      continue;
    }
    std::optional<fs::path> next = FindEntry(result, p);
    if (!next) return std::nullopt;
    result = *next;
  }
  return result;
}

}  // namespace

std::string HostPath(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  // C:SHIP.SOL becomes SHIP.SOL, while C:/SHIP.SOL becomes /SHIP.SOL, an absolute path here.
  if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':') s.erase(0, 2);
  return s;
}

std::optional<std::string> ResolveExisting(std::string_view name) {
  std::string host = HostPath(name);
  if (host.empty()) return std::nullopt;
  std::optional<fs::path> p = ResolveParts(fs::path(host));
  if (!p) return std::nullopt;
  return p->string();
}

std::optional<std::string> ResolveForWriting(std::string_view name) {
  fs::path host(HostPath(name));
  if (host.filename().empty()) return std::nullopt;
  fs::path parent = host.parent_path();
  std::optional<fs::path> dir = parent.empty() ? std::optional<fs::path>(fs::path()) : ResolveParts(parent);
  if (!dir) return std::nullopt;
  std::optional<fs::path> existing = FindEntry(*dir, host.filename().string());
  // An ambiguous match also leaves existing empty: with Ship.sol and ship.sol present, SHIP.SOL
  // names a third file.
  return (existing ? *existing : *dir / host.filename()).string();
}

}  // namespace volmar
