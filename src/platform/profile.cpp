// Reading and safely rewriting the INI profile.
#include "platform/profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace volmar {
namespace {

std::string g_profilePath;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> ReadLines() {
  std::vector<std::string> lines;
  std::ifstream in(ProfilePath());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "[name]" gives name; anything else is no section header.
bool SectionHeader(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
  name = Trim(line.substr(1, line.size() - 2));
  return true;
}

// "key=value" gives both; comments and other lines give false.
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

std::string DefaultProfilePath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (xdg && *xdg) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".config";
  else base = ".";
  return (base / "volmar" / "volmar.ini").string();
}

void SetProfilePath(const std::string& path) { g_profilePath = path; }

std::string ProfilePath() { return g_profilePath.empty() ? DefaultProfilePath() : g_profilePath; }

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback) {
  bool inSection = false;
  for (const std::string& line : ReadLines()) {
    std::string_view name, k, v;
    if (SectionHeader(line, name)) inSection = SameName(name, section);
    else if (inSection && KeyLine(line, k, v) && SameName(k, key)) return std::string(v);
  }
  return std::string(fallback);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<std::string> lines = ReadLines();
  std::string entry = std::string(key) + "=" + std::string(value);
  bool inSection = false, written = false;
  std::size_t sectionEnd = std::string::npos;
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    std::string_view name, k, v;
    if (SectionHeader(lines[i], name)) {
      if (inSection) break;
      inSection = SameName(name, section);
      if (inSection) sectionEnd = i + 1;
    } else if (inSection) {
      if (KeyLine(lines[i], k, v) && SameName(k, key)) {
        lines[i] = std::string(k) + "=" + std::string(value);  // the key keeps its spelling
        written = true;
      } else if (!Trim(lines[i]).empty()) {
        sectionEnd = i + 1;
      }
    }
  }
  if (!written) {
    if (sectionEnd == std::string::npos) {
      if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
      // Appended piece by piece: "[" + std::string(...) trips a false -Wrestrict in GCC 12.
      std::string header(1, '[');
      header.append(section).push_back(']');
      lines.push_back(header);
      lines.push_back(entry);
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
    }
  }
  std::filesystem::path path = ProfilePath();
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace volmar
