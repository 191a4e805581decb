// libFuzzer target: the INI profile reader and the preference values read from it. A key set
// must read back, also after the profile's text is read again, and the reduced view window
// must lie on the screen whatever the values say.
#include <string>
#include <string_view>

#include "fuzz_oracle.h"
#include "platform/profile.h"
#include "shell/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace volmar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ProfileFile profile = ProfileFile::Parse(text);
  for (const char* key : {"Color Model/Resolution", "View", "View Size"}) {
    const std::string value = profile.Get("Volmar", key, "");
    for (const std::string& field : PreferenceFields(value)) Require(field.size() <= 50);
  }
  for (std::int32_t width : {640, 1, 0}) {
    std::optional<Rect> r = ViewSizePlacement(profile.Get("volmar", "VIEW SIZE", "Off"), width, 480);
    if (r) Require(r->left >= 0 && r->top >= 0 && r->right > r->left && r->bottom > r->top && r->bottom <= 480 &&
                   r->right <= std::max(width, 1));
  }
  profile.Set("Volmar", "View", "Top,One View");
  Require(profile.Get("VOLMAR", "view", "") == "Top,One View");
  Require(!profile.Set("volmar", "View", "Top,One View"));  // nothing changed
  ProfileFile again = ProfileFile::Parse(profile.Text());
  Require(again.Get("Volmar", "View", "") == "Top,One View");
  Require(again.Get("extensions", "sol", "x") == profile.Get("extensions", "sol", "x"));
  return 0;
}
