// libFuzzer target: File > Include 3-D Text on a hostile character file. The first bytes
// choose the text and the dialog's fields, the rest is the character file of every letter;
// the letters built must make a scene that saves and loads again.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_oracle.h"
#include "files/scene_settings.h"
#include "modelling/text3d.h"
#include "shell/modelling_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "render/camera.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "store/footprint.h"
#include "store/scene_edit.h"

namespace volmar {
namespace {

constexpr std::size_t kChoiceBytes = 12;

// A folder of its own under $TMPDIR as the font folder, for the whole run; scripts/fuzz
// points TMPDIR at its work folder, which it removes.
const std::string& FontFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/volmar-text-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) std::abort();
    std::filesystem::current_path(name);
    return name;
  }();
  return folder;
}

std::string Field(std::int32_t v) { return std::to_string(v); }

}  // namespace
}  // namespace volmar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace volmar;
  if (size < kChoiceBytes) return 0;
  const std::string& folder = FontFolder();
  // The text: up to four characters, blanks among them.
  std::string text;
  for (std::size_t i = 1; i <= 1 + data[0] % 4; ++i) text.push_back(data[i] % 8 == 0 ? ' ' : static_cast<char>(33 + data[i] % 94));
  const std::vector<std::uint8_t> file(data + kChoiceBytes, data + size);
  for (char c : text) {
    if (c == ' ') continue;
    std::ofstream(folder + "/" + std::string(CharacterFileName(c)) + ".SOL", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  auto signedField = [&](std::size_t at, int range, int low) { return low + (data[at] | data[at + 1] << 8) % range; };
  std::vector<DialogAction> actions = {TypeAction(kTextString, text),
                                       TypeAction(kTextWidth, Field(signedField(5, 1100, -50))),
                                       TypeAction(kTextDepth, Field(signedField(7, 900, -50))),
                                       TypeAction(kTextLetterSpacing, Field(signedField(9, 2000, -900)))};
  if (data[11] & 1) actions.push_back(CheckAction(kTextItalic));
  actions.push_back(TypeAction(kTextItalicAngle, Field(static_cast<std::int8_t>(data[11]) / 2)));
  if (data[11] & 2) actions.push_back(TypeAction(kTextScale, Field(data[11] >> 2)));
  actions.push_back(ClickAction(kTextOk));

  ResetMemory();
  Require(CreateStore() == 0);
  FootprintState() = {};
  ResetViewState();
  ResetMessageBoxes();
  ResetDialogs();
  ResetTextSettings();
  QueueDialogScript("STR3DDLG", actions);
  // The dialog comes back after "No Characters Found!" and after a scale that does not fit.
  for (int i = 0; i < 2; ++i) QueueDialogScript("STR3DDLG", {ClickAction(kTextCancel)});
  Include3DText();

  MemoryStream out;
  Require(WriteSolidFile(out) == 1);
  DestroyAllFootprints();
  DestroyStore();
  Require(CreateStore() == 0);
  Require(LoadAndMerge(ReadSolidFile, out.Bytes(), IncludeMode::kBoth) == 1);
  DestroyStore();
  ResetDialogs();
  ResetMessageBoxes();
  ResetMemory();
  return 0;
}
