// The profile: an INI file of sections and keys, as the old initialisation file held them,
// kept in the user's configuration directory.
#pragma once

#include <string>
#include <string_view>

namespace volmar {

// $XDG_CONFIG_HOME/volmar/volmar.ini, or ~/.config/volmar/volmar.ini.
std::string DefaultProfilePath();
// Tests and hosts may point the profile elsewhere; an empty path means the default.
void SetProfilePath(const std::string& path);
std::string ProfilePath();

// Section and key names compare without regard to case. A missing file, section or key
// gives the default.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view fallback);
// Rewrites the whole file beside itself and then replaces it, so a failure leaves the old
// file as it was. False when the file could not be written.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);

}  // namespace volmar
