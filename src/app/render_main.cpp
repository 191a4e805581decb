// volmar-render: the headless batch renderer.
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_render.h"
#include "platform/qt/qt_outline_fonts.h"
#include "resources/strings.h"

namespace {

// A message of the program's, after its name.
std::string Message(const std::string& text) {
  return volmar::FormatMessageText(volmar::LoadString(volmar::kStrRenderMessage), text);
}

}  // namespace

// Exits with 2 when the arguments are rejected or ask for nothing, with RunBatch's own non-zero
// code when that fails, and with 0 otherwise. A parse failure ends the run before the version and
// help requests are looked at.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  volmar::BatchOptions options;
  std::string error;
  if (!volmar::ParseBatchOptions(args, options, error)) {
    std::fprintf(stderr, "%s\n\n%s", Message(error).c_str(), volmar::BatchUsage());
    return 2;
  }
  volmar::InstallQtOutlineFonts();
  if (options.version) {
    std::printf("%s\n", volmar::FormatMessageText(volmar::LoadString(volmar::kStrRenderVersion), VOLMAR_VERSION).c_str());
    return 0;
  }
  // Tested after the version, so with both set only the version line is printed.
  if (options.help) {
    std::fputs(volmar::BatchUsage(), stdout);
    return 0;
  }
  // One non-empty field of the three is enough to go on to RunBatch.
  if (options.output.empty() && options.save.empty() && options.fontDirectory.empty()) {
    std::fprintf(stderr, "%s\n", Message(volmar::StringText(volmar::kStrNothingToWrite)).c_str());
    return 2;
  }
  if (int r = volmar::RunBatch(options, error); r != 0) {
    std::fprintf(stderr, "%s\n", Message(error).c_str());
    return r;
  }
  return 0;
}
