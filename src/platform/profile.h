// The profile: an INI file of sections and keys, as the old initialisation file held them,
// kept in the user's configuration directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volmar {

// $XDG_CONFIG_HOME/volmar/volmar.ini, or ~/.config/volmar/volmar.ini.
std::string DefaultProfilePath();
// Tests and hosts may point the profile elsewhere; an empty path means the default.
void SetProfilePath(const std::string& path);
std::string ProfilePath();

// The whole profile, read once, answering any number of keys. Section and key names compare
// without regard to case; a missing file, section or key gives the default.
class ProfileFile {
 public:
  static ProfileFile Read();
  // The profile a text holds, as Read takes it from the file.
  static ProfileFile Parse(std::string_view text);
  // The text that Write puts in the file.
  std::string Text() const;
  std::string Get(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Sets the key (a key that is there keeps its spelling); false when it already held the
  // value, so that there is nothing to write.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Replaces the file safely (ReplaceFile): a failure leaves the old file as it was.
  bool Write() const;

 private:
  std::vector<std::string> lines_;
};

// One key, reading the file once.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback);
// One key; the file is rewritten only when the value changes. False when it could not be.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

// Test control: how many times the profile file has been read.
int ProfileReads();

}  // namespace volmar
