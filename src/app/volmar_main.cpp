// volmar: the interactive modeller on the Qt host.
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_icons.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

namespace {

// What start-up reads of the screen: its size, the area a maximised frame would get, and
// the system font's widest character.
volmar::StartupOptions OptionsFromScreen(int argc, char** argv) {
  volmar::StartupOptions o;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect all = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  QRect avail = screen ? screen->availableGeometry() : all;
  volmar::ScreenMetrics& m = o.metrics;
  m.screenWidth = all.width();
  m.screenHeight = all.height();
  m.fullClientWidth = avail.width();
  m.fullClientHeight = avail.height() - 60;  // caption and menu bar of a maximised frame
  m.maxCharWidth = QFontMetrics(QApplication::font()).maxWidth();
  int w = avail.width() * 3 / 4, h = avail.height() * 3 / 4;
  o.frameRect = volmar::Rect{avail.x() + (avail.width() - w) / 2, avail.y() + (avail.height() - h) / 2,
                             avail.x() + (avail.width() + w) / 2, avail.y() + (avail.height() + h) / 2};
  for (int i = 1; i < argc; ++i) {
    if (!o.commandLine.empty()) o.commandLine += ' ';
    o.commandLine += argv[i];
  }
  // The shell has split the words already: the first is the scene file, whole.
  if (argc > 1) o.fileName = argv[1];
  return o;
}

const char kUsage[] =
    "usage: volmar [scene.sol]\n"
    "\n"
    "The interactive 3-D solid modeller. A scene file given here is opened at start-up.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's version\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the window system is needed.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("volmar %s\n", VOLMAR_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Volmar");
  volmar::QtHost host;
  host.SetPopupClass("Super");
  volmar::InstallQtDialogBackend();
  volmar::SetQtDialogIconLoader(volmar::QtResourceIcon);
  volmar::InstallQtClipboard();
  volmar::SetQtDialogOwnerLookup([](volmar::WindowHandle w) { return volmar::QtHost::Current()->TopWidget(w); });
  volmar::StartupOptions options = OptionsFromScreen(argc, argv);
  options.frameCreated = [&host](volmar::WindowHandle frame) { host.AttachMenuBar(frame, volmar::ProgramMenu()); };
  if (!volmar::InitApplication(options)) return 1;
  int code = volmar::RunMessageLoop();
  volmar::ShutdownApplication();
  return code < 0 ? 0 : code;
}
