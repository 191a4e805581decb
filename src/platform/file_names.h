// File names as the program writes them (upper case, backslashes) on this host's file
// system: either separator is accepted, and opening resolves each part without regard to
// case, so SHIP.SOL finds ship.sol.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volmar {

// Backslashes become slashes; a leading drive ("C:") is dropped.
std::string HostPath(std::string_view name);
// The existing file or folder the name means, matching each part case-insensitively when
// there is no exact match; nothing when there is none (or when the match is ambiguous and
// none is exact).
std::optional<std::string> ResolveExisting(std::string_view name);
// Where a new file of that name goes: its folder resolved as above, the last part kept as
// written (or the existing file's own spelling when one matches).
std::optional<std::string> ResolveForWriting(std::string_view name);

}  // namespace volmar
