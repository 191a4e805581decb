// Reading and safely rewriting the INI profile.
#include "platform/profile.h"

#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace volmar {
namespace {

// Empty until SetProfilePath is called. ProfilePath takes an empty string to mean the default
// path, so setting "" goes back to it.
std::string g_profilePath;
int g_profileReads = 0;
// Far more than the few keys a profile holds.
constexpr off_t kMaxProfileBytes = 1 << 20;

// Compares byte by byte after folding case. The casts to unsigned char matter because tolower is
// undefined for the negative values a plain char can hold.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Strips '\r' at the end as well, so a file with CRLF line ends gives the same names and values as
// one with plain newlines.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "[name]" gives name; anything else is no section header.
bool SectionHeader(std::string_view line, std::string_view& name) {
  line = Trim(line);
  // The size check keeps a lone "[" from passing as both brackets and makes the length in the
  // substr below at least 0. "[]" passes and gives an empty name.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  name = Trim(line.substr(1, line.size() - 2));
  return true;
}

// "key=value" gives both; comments and other lines give false.
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c", and a value may hold
  // '=' itself.
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

std::string DefaultProfilePath() {
  // A variable that is set but empty counts as unset, here and for HOME; with neither, the path is
  // relative to the working directory.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
  else base = ".";
  return (base / "volmar" / "volmar.ini").string();
}

void SetProfilePath(const std::string& path) { g_profilePath = path; }

std::string ProfilePath() { return g_profilePath.empty() ? DefaultProfilePath() : g_profilePath; }

ProfileFile ProfileFile::Read() {
  // Counted before the open, so a read that finds no file counts too, and so does the read inside
  // WriteProfileString.
  ++g_profileReads;
  // Only a regular file of a profile's size, opened without waiting: a pipe or a device put
  // in its place would hold the program or fill its memory. Anything else reads as empty.
  std::string text;
  const int fd = open(ProfilePath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  // The checks look at the open descriptor rather than the path, so they hold for the very file
  // that is read below, even if the path is replaced meanwhile.
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxProfileBytes) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, hence the loop. If the file shrank after
    // fstat, the loop stops at its end and the resize drops the unfilled tail.
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  if (fd >= 0) close(fd);
  return Parse(text);
}

// Keeps each line as it stands, comments, blanks and any '\r' included, so that Text can give them
// back. "a\n\nb" becomes "a", "" and "b"; a newline at the end adds no empty line.
ProfileFile ProfileFile::Parse(std::string_view text) {
  ProfileFile p;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    p.lines_.emplace_back(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
  }
  return p;
}

std::string ProfileFile::Text() const {
  std::string text;
  // Each line gets a newline, so text whose last line had none gains one.
  for (const std::string& line : lines_) text.append(line).push_back('\n');
  return text;
}

std::string ProfileFile::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
  bool inSection = false;
  for (const std::string& line : lines_) {
    std::string_view name, k, v;
    // A header switches inSection on or off, so a section that appears twice is searched in both
    // places and the first matching key wins.
    if (SectionHeader(line, name)) inSection = SameName(name, section);
    else if (inSection && KeyLine(line, k, v) && SameName(k, key)) return std::string(v);
  }
  return std::string(fallback);
}

bool ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  bool inSection = false;
  // Where a new key would go: just after the section's last line that isn't blank, or npos while
  // the section has not been found.
  std::size_t sectionEnd = std::string::npos;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name, k, v;
    if (SectionHeader(lines_[i], name)) {
      // The search ends with the first section of that name. A key found only in a later duplicate
      // is therefore added here, where Get comes to it first.
      if (inSection) break;
      inSection = SameName(name, section);
      if (inSection) sectionEnd = i + 1;
    } else if (inSection) {
      if (KeyLine(lines_[i], k, v) && SameName(k, key)) {
        if (v == value) return false;
        // k points into lines_[i], so the new line is built in a string of its own before the old
        // one is overwritten. Blanks around the '=' are not kept: "Key = 1" set to 2 becomes
        // "Key=2".
        std::string line(k);  // the key keeps its spelling
        line.append("=").append(value);
        lines_[i] = line;
        return true;
      }
      // Blank lines don't move the mark: with "[A]", "x=1", "", "[B]" it stays at 2, and a new key
      // for A goes in before the blank line.
      if (!Trim(lines_[i]).empty()) sectionEnd = i + 1;
    }
  }
  std::string entry(key);
  entry.append("=").append(value);
  if (sectionEnd == std::string::npos) {
    // A new section is set off by one blank line, unless the profile is empty or already ends with
    // one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    // Appended piece by piece: "[" + std::string(...) trips a false -Wrestrict in GCC 12.
    std::string header(1, '[');
    header.append(section).push_back(']');
    lines_.push_back(header);
    lines_.push_back(entry);
  } else {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
  }
  return true;
}

bool ProfileFile::Write() const {
  std::filesystem::path path = ProfilePath();
  std::error_code ec;
  // With ec the call reports failure without throwing. The result is not looked at here; whether
  // the write succeeded is decided by ReplaceFile below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::string text = Text();
  return ReplaceFile(path.string(), [&](int fd) {
           for (std::size_t done = 0; done < text.size();) {
             // write may take only part of the data, so done moves on by what was taken. An
             // interrupted call is tried again; any other error goes back to ReplaceFile as its
             // errno, with 0 for success.
             ssize_t k = ::write(fd, text.data() + done, text.size() - done);
             if (k < 0) {
               if (errno == EINTR) continue;
               return errno;
             }
             done += static_cast<std::size_t>(k);
           }
           return 0;
         }) == 0;
}

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
  return ProfileFile::Read().Get(section, key, fallback);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  ProfileFile p = ProfileFile::Read();
  // When Set reports no change, the || stops there and the answer is true with the file untouched.
  return !p.Set(section, key, value) || p.Write();
}

int ProfileReads() { return g_profileReads; }

}  // namespace volmar
