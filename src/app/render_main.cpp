// volmar-render: the headless batch renderer.
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_options.h"
#include "app/batch_render.h"
#include "platform/qt/qt_outline_fonts.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  volmar::BatchOptions options;
  std::string error;
  if (!volmar::ParseBatchOptions(args, options, error)) {
    std::fprintf(stderr, "volmar-render: %s\n\n%s", error.c_str(), volmar::BatchUsage());
    return 2;
  }
  volmar::InstallQtOutlineFonts();
  if (options.version) {
    std::printf("volmar-render %s\n", VOLMAR_VERSION);
    return 0;
  }
  if (options.help) {
    std::fputs(volmar::BatchUsage(), stdout);
    return 0;
  }
  if (options.output.empty() && options.save.empty() && options.fontDirectory.empty()) {
    std::fprintf(stderr, "volmar-render: nothing to write: give -o FILE or --save FILE.SOL\n");
    return 2;
  }
  if (int r = volmar::RunBatch(options, error); r != 0) {
    std::fprintf(stderr, "volmar-render: %s\n", error.c_str());
    return r;
  }
  return 0;
}
