// volmar: the interactive modeller on the Qt host.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/screen_metrics.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_outline_fonts.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_printer.h"
#include "resources/strings.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

namespace {

// What start-up reads of the screen, the fonts and the style, and the command line.
volmar::StartupOptions OptionsFor(int argc, char** argv) {
  volmar::StartupOptions o = volmar::OptionsFromScreen();
  for (int i = 1; i < argc; ++i) {
    if (!o.commandLine.empty()) o.commandLine += ' ';
    o.commandLine += argv[i];
  }
  // The shell has split the words already: the first is the scene file, whole.
  if (argc > 1) o.fileName = argv[1];
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before the window system is needed.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(volmar::StringText(volmar::kStrProgramUsage), stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", volmar::FormatMessageText(volmar::LoadString(volmar::kStrProgramVersion), VOLMAR_VERSION).c_str());
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(volmar::StringText(volmar::kStrProgramName));
  volmar::QtHost host;
  host.SetPopupClass("Super");
  volmar::InstallQtDialogBackend();
  volmar::SetQtDialogIconLoader(volmar::QtResourceIcon);
  volmar::InstallQtClipboard();
  volmar::InstallQtPrinter(true, volmar::LocalePaperSize());
  volmar::InstallQtOutlineFonts();
  volmar::SetQtDialogOwnerLookup([](volmar::WindowHandle w) { return volmar::QtHost::Current()->TopWidget(w); });
  volmar::StartupOptions options = OptionsFor(argc, argv);
  options.frameCreated = [&host](volmar::WindowHandle frame) { host.AttachMenuBar(frame, volmar::ProgramMenu()); };
  if (!volmar::InitApplication(options)) return 1;
  int code = volmar::RunMessageLoop();
  volmar::ShutdownApplication();
  return code < 0 ? 0 : code;
}
