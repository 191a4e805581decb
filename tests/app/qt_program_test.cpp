// The whole program on the Qt host with real widgets (Qt's offscreen platform): the menu
// bar's actions and mouse events on the widgets drive it.
#include <gtest/gtest.h>

#include "support/widget_application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <unistd.h>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/screen_metrics.h"
#include "colour/colour_box.h"
#include "colour/light_dialogs.h"
#include "platform/profile.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_metrics.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/raster_surface.h"
#include "platform/window.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/lighting.h"
#include "resources/colour_dialogs.h"
#include "resources/commands.h"
#include "shell/about_box.h"
#include "shell/shell_state.h"
#include "views/scene_area.h"
#include "shell/startup.h"
#include "store/footprint.h"
#include "store/heap.h"
#include "store/scene.h"
#include "tools/tool_state.h"
#include "shell/windows.h"
#include "tools/view_window_layout.h"

namespace volmar {
namespace {

const ::testing::Environment* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

class QtProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindows();
    SetProfilePath(::testing::TempDir() + "volmar-qt-program-test.ini");
    host = std::make_unique<QtHost>();
    host->SetPopupClass("Super");
    InstallQtDialogBackend();
    SetQtDialogIconLoader(QtResourceIcon);
    ASSERT_TRUE(InitApplication(Options()));
    ASSERT_TRUE(host->AttachMenuBar(ShellWindows().frame, ProgramMenu()));
    Settle();
  }
  virtual StartupOptions Options() const {
    StartupOptions o;
    o.metrics.screenWidth = 1024;
    o.metrics.screenHeight = 768;
    o.metrics.fullClientWidth = 1024;
    o.metrics.fullClientHeight = 700;
    o.frameRect = Rect{50, 50, 850, 650};
    o.showAboutBox = false;
    return o;
  }
  void TearDown() override {
    ShutdownApplication();
    host.reset();
    ResetWindows();
    SetProfilePath("");
  }
  // Qt's events into our queue, and our queue through the window procedures, until quiet.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      LockStore();
      UnlockStore();
      DispatchPending();
    }
  }
  QWidget* Widget(WindowHandle w) const { return host->ClientWidget(w); }
  void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
    Settle();
  }
  std::unique_ptr<QtHost> host;
};

TEST_F(QtProgramTest, MenuBarCreatesASphereThatTheSceneAreaShows) {
  QWidget* area = Widget(ShellWindows().sceneArea);
  ASSERT_NE(area, nullptr);
  QAction* sphere2 = host->MenuAction(kCmdSphere2);
  ASSERT_NE(sphere2, nullptr);
  EXPECT_TRUE(sphere2->isEnabled());
  sphere2->trigger();
  Settle();
  EXPECT_EQ(ListCount(kSceneListId), 1);
  EXPECT_EQ(ListCount(ObjectList(LastItemId())), 128);
  // The widget shows the sphere: many shaded pixels, all grey like the new-object shade.
  QImage shown = area->grab().toImage();
  int shaded = 0, coloured = 0;
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) {
      QColor c = shown.pixelColor(x, y);
      if (c == Qt::white || c == Qt::black) continue;
      ++shaded;
      if (c.red() != c.green() || c.green() != c.blue()) ++coloured;
    }
  EXPECT_GT(shaded, 50);
  EXPECT_EQ(coloured, 0);
}

// What the scene area's widget last put on the screen: its backing picture at each paint.
class PresentedPicture : public QObject {
 public:
  explicit PresentedPicture(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
  ~PresentedPicture() override { widget_->removeEventFilter(this); }
  QImage shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == widget_ && e->type() == QEvent::Paint)
      if (const auto* surface = dynamic_cast<const RasterSurface*>(BackingSurface(ShellWindows().sceneArea)))
        shown = surface->Image().copy();
    return false;
  }

 private:
  QWidget* widget_;
};

// Choosing a view in the four-view layout draws its quadrant straight into the scene area,
// letting clicks in while it draws; the screen shows the finished drawing, not the picture
// as it was when the first click was looked for.
TEST_F(QtProgramTest, AViewChosenInTheFourViewLayoutIsShownFinished) {
  QWidget* area = Widget(ShellWindows().sceneArea);
  ASSERT_NE(area, nullptr);
  host->MenuAction(kCmdSphere4)->trigger();
  Settle();
  host->MenuAction(kCmdFourView)->trigger();
  Settle();
  PresentedPicture presented(area);
  for (int view : {kCmdTop, kCmdLeft, kCmdFront}) {
    host->MenuAction(view)->trigger();
    Settle();
    const auto* surface = dynamic_cast<const RasterSurface*>(BackingSurface(ShellWindows().sceneArea));
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(presented.shown == surface->Image()) << view << ": the screen lags behind the drawing";
  }
}

int Brightness(const QImage& image, QPoint at) { return qGray(image.pixel(at)); }

// Plays the user in the next modal dialog once it is up (the command that opens it runs
// from our queue, later than a timer set now), then closes it if the user did not.
void WhileModal(std::function<void(QDialog&)> user) {
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, user] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr && ++*tries < 500) return;
    poll->stop();
    poll->deleteLater();
    if (dialog == nullptr) return ADD_FAILURE() << "no dialog came up";
    user(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  poll->start(10);
}

TEST_F(QtProgramTest, AboutBoxShowsTheProgramIconTwice) {
  QImage shown;
  WhileModal([&](QDialog& box) {
    shown = box.grab().toImage();
    EXPECT_FALSE(box.windowIcon().isNull());
  });
  ShowAboutBox();
  ASSERT_FALSE(shown.isNull());
  // The icons sit at (8, 8) and (126, 8) dialog units; the faces of the cube show there.
  const DialogBaseUnits base = QtDialogBaseUnits();
  const struct {
    int x, y;
    QColor colour;
  } kIconPixels[] = {{8, 18, Qt::white}, {24, 18, QColor(128, 128, 128)}, {16, 8, QColor(192, 192, 192)}, {16, 28, Qt::black}};
  for (int left : {8, 126}) {
    const QPoint origin(left * base.x / 4, 8 * base.y / 8);
    for (const auto& p : kIconPixels)
      EXPECT_EQ(shown.pixelColor(origin + QPoint(p.x, p.y)), p.colour) << left << ": " << p.x << "," << p.y;
  }
}

TEST_F(QtProgramTest, LightDialogDiagramsShowTheSphereAndADragMovesTheSource) {
  LightTable& t = Lights();
  t.ambient = 0;
  t.count = 1;
  for (LightSource& s : t.sources) s = LightSource{};
  t.sources[0] = LightSource{0, 0, -1000, 1000, 0};  // towards the viewer
  const Rect front = DialogToPixels(kFrontDiagram, QtDialogBaseUnits());
  const QPoint centre((front.left + front.right) / 2, (front.top + front.bottom) / 2);
  const QPoint to(front.left + (front.right - front.left) * 4 / 5, centre.y());
  QImage before, after;
  WhileModal([&](QDialog& dialog) {
    QWidget* area = dialog.findChild<QWidget*>(QString::number(kLightFrontArea));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry(), QRect(front.left, front.top, front.right - front.left, front.bottom - front.top));
    before = dialog.grab().toImage();
    const QPoint origin = area->pos();
    Mouse(area, QEvent::MouseButtonPress, centre - origin, Qt::LeftButton);
    Mouse(area, QEvent::MouseMove, (centre + to) / 2 - origin, Qt::LeftButton);
    Mouse(area, QEvent::MouseButtonRelease, to - origin, Qt::NoButton);
    after = dialog.grab().toImage();
    dialog.findChild<QAbstractButton*>(QString::number(kLightOk))->click();
  });
  host->MenuAction(kCmdCustomLighting)->trigger();
  Settle();
  ASSERT_FALSE(before.isNull());
  // Before: lit from the front, the mark in the middle, shading all round it.
  EXPECT_EQ(before.pixelColor(centre), Qt::black);
  const QPoint left(front.left + (front.right - front.left) * 3 / 10, centre.y());
  const QPoint right(front.left + (front.right - front.left) * 7 / 10, centre.y());
  EXPECT_GT(Brightness(before, left), 40);
  EXPECT_LT(std::abs(Brightness(before, left) - Brightness(before, right)), 20);
  // After the drag: the mark where it let go, the right side lit and the left dark.
  EXPECT_EQ(after.pixelColor(to), Qt::black);
  EXPECT_NE(after.pixelColor(centre), Qt::black);
  EXPECT_GT(Brightness(after, right), Brightness(after, left) + 40);
  const Vec3 moved = DirectionFromClick(front, Point{to.x(), to.y()}, false);
  EXPECT_EQ((Vec3{Lights().sources[0].dx, Lights().sources[0].dy, Lights().sources[0].dz}), moved);
  EXPECT_EQ(Lights().count, 1);
}

TEST_F(QtProgramTest, BackgroundSampleFollowsTheChoice) {
  const Rect sample = DialogToPixels(kBackgroundSample, QtDialogBaseUnits());
  const QPoint inside((sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2);
  QColor white, black;
  WhileModal([&](QDialog& dialog) {
    white = dialog.grab().toImage().pixelColor(inside);
    dialog.findChild<QAbstractButton*>(QString::number(kBackgroundBlack))->click();
    QApplication::processEvents();
    black = dialog.grab().toImage().pixelColor(inside);
    dialog.findChild<QAbstractButton*>(QString::number(kBackgroundOk))->click();
  });
  host->MenuAction(kCmdBackground)->trigger();
  Settle();
  EXPECT_EQ(white, Qt::white);
  EXPECT_EQ(black, Qt::black);
  EXPECT_EQ(Drawing().backgroundColour, kBlack);
}

TEST_F(QtProgramTest, ModalDialogsGrayTheMenuBarWhileTheyAreUp) {
  auto* frame = qobject_cast<QMainWindow*>(Widget(ShellWindows().frame)->window());
  ASSERT_NE(frame, nullptr);
  QMenuBar* bar = frame->menuBar();
  // Do Align asks once an align group is set and objects are selected again.
  for (int command : {kCmdFront, kCmdCube, kCmdSetAlignGroup}) {
    PostMessage(ShellWindows().frame, kCommand, static_cast<std::uintptr_t>(command));
    Settle();
  }
  SetSelected(FindFootprint(LastItemId()), 1);
  for (int command : {kCmdBackground, kCmdIncludeText, kCmdDoAlign}) {
    bool up = false, barEnabled = true;
    WhileModal([&](QDialog&) {
      up = true;
      barEnabled = bar->isEnabled();
    });
    host->RefreshMenus();  // as the message loop does before it waits
    QAction* action = host->MenuAction(command);
    ASSERT_TRUE(action != nullptr && action->isEnabled()) << command;
    action->trigger();
    Settle();
    EXPECT_TRUE(up) << command;
    EXPECT_FALSE(barEnabled) << command << ": the menu bar stays live under the dialog";
    EXPECT_TRUE(bar->isEnabled()) << command;
  }
}

// Qt's print dialog loads the system's print support (CUPS), whose thread-local storage the
// leak checker of the sanitizer build cannot always walk at exit: it then stops with a fault
// of its own instead of a report. A process that showed the dialog skips the final leak check.
namespace {
bool printDialogLoaded = false;
}
extern "C" int __lsan_is_turned_off() { return printDialogLoaded ? 1 : 0; }

TEST_F(QtProgramTest, PrintingGoesThroughQtsPrintDialogToAPdfFile) {
  printDialogLoaded = true;
  const std::string pdf = ::testing::TempDir() + "volmar-qt-print-" + std::to_string(::getpid()) + ".pdf";
  std::remove(pdf.c_str());
  ConfigurePdfPrinter(pdf, PaperSize{850, 1100});
  InstallQtPrinter(true, PaperSize{850, 1100});
  host->MenuAction(kCmdCube)->trigger();
  Settle();
  // The user: OK in Print\Save Patterns (Final, Print scene), then Print in Qt's dialog,
  // which offers the PDF file the printer is set to.
  bool printDialogShown = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
      printDialogShown = true;
      print->accept();
    } else if (modal != nullptr) {
      if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("1"))) ok->click();
    }
  });
  answer.start(20);
  host->MenuAction(kCmdPrintPatterns)->trigger();
  Settle();
  answer.stop();
  SetPrinterHost(PrinterHost{});
  EXPECT_TRUE(printDialogShown);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + pdf + " >/dev/null 2>&1").c_str()), 0)
      << "Ghostscript reads the PDF";
  std::remove(pdf.c_str());
}

TEST_F(QtProgramTest, DraggingAToolIconTurnsTheCamera) {
  host->MenuAction(kCmdCube)->trigger();
  Settle();
  ASSERT_TRUE(IsIdentity(RecordTransform(kSceneRecordB)));
  ASSERT_TRUE(IsIdentity(RecordTransform(kSceneRecordA)));
  QWidget* view = Widget(ShellWindows().viewWin);
  ASSERT_NE(view, nullptr);
  // The Rotate Up icon, from the view window's logical units to its pixels.
  Rect r = IconToolRect(kToolRotUp);
  const ScreenMetrics& m = Screen();
  Rect client = GetClientRect(ShellWindows().viewWin);
  QPoint at((r.left + r.right) / 2 * client.right / m.fullClientWidth,
            (r.top + r.bottom) / 2 * client.bottom / m.fullClientHeight);
  Mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
  for (int dy = 20; dy <= 200; dy += 20) Mouse(view, QEvent::MouseMove, at - QPoint(0, dy), Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, at - QPoint(0, 200), Qt::NoButton);
  Transform camera;
  Compose(RecordTransform(kSceneRecordA), RecordTransform(kSceneRecordB), camera);
  EXPECT_FALSE(IsIdentity(camera)) << "the camera turned";
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(QtProgramTest, SuperCameraFillsTheScreenAndAClickReturns) {
  host->MenuAction(kCmdCube)->trigger();
  Settle();
  host->MenuAction(kCmdSuperCamera)->trigger();
  Settle();
  QWidget* super = host->TopWidget(ShellWindows().super);
  ASSERT_NE(super, nullptr);
  EXPECT_TRUE(super->isVisible());
  EXPECT_EQ(super->width(), 1024);
  QWidget* client = host->ClientWidget(ShellWindows().super);
  ASSERT_NE(client, nullptr);
  Mouse(client, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
  Mouse(client, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::NoButton);
  EXPECT_FALSE(super->isVisible());
  EXPECT_FALSE(Layout().superCameraShowing);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

TEST_F(QtProgramTest, CtrlThreeStartsTheSuperCamera) {
  QWidget* view = Widget(ShellWindows().viewWin);
  SetFocus(ShellWindows().frame);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier, QString(QChar(0x1b)));
  QApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::ControlModifier, QString(QChar(0x1b)));
  QApplication::sendEvent(view, &release);
  Settle();
  EXPECT_TRUE(Layout().superCameraShowing);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// Keys as the keyboard gives them in the full-screen camera: Ctrl goes down on its own
// before Ctrl+9, which must not close it; the middle button does.
TEST_F(QtProgramTest, SuperCameraKeepsShowingThroughCtrlAndTheMiddleButtonReturns) {
  host->MenuAction(kCmdCube)->trigger();
  Settle();
  host->MenuAction(kCmdSuperCamera)->trigger();
  Settle();
  QWidget* super = host->TopWidget(ShellWindows().super);
  QWidget* client = host->ClientWidget(ShellWindows().super);
  ASSERT_NE(super, nullptr);
  ASSERT_NE(client, nullptr);
  auto key = [&](QEvent::Type type, int k, Qt::KeyboardModifiers mods) {
    QKeyEvent e(type, k, mods);
    QApplication::sendEvent(client, &e);
    Settle();
  };
  key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(super->isVisible()) << "Ctrl alone";
  key(QEvent::KeyPress, Qt::Key_9, Qt::ControlModifier);
  key(QEvent::KeyRelease, Qt::Key_9, Qt::ControlModifier);
  EXPECT_TRUE(super->isVisible()) << "Ctrl+9";
  EXPECT_TRUE(Tool().autoRotating);
  key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  EXPECT_TRUE(super->isVisible());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(100, 100), client->mapToGlobal(QPointF(100, 100)), Qt::MiddleButton,
                  type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &e);
    Settle();
  }
  EXPECT_FALSE(super->isVisible()) << "the middle button returns";
  EXPECT_FALSE(Layout().superCameraShowing);
  EXPECT_FALSE(Tool().autoRotating);
}

}  // namespace
}  // namespace volmar

namespace volmar {
namespace {

// The program with the metrics start-up reads from Qt, its texts at the application's font
// size or at twice that.
class QtColourBoxTest : public QtProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  StartupOptions Options() const override {
    StartupOptions o = OptionsFromScreen(GetParam() * ApplicationFontPixelHeight());
    o.frameRect = Rect{50, 50, 850, 650};
    o.showAboutBox = false;
    return o;
  }
};

TEST_P(QtColourBoxTest, IsAToolWindowWithEverythingInsideAndStaysAboveTheView) {
  host->MenuAction(kCmdObjectShade)->trigger();
  Settle();
  const ColourBoxState& b = ColourBox();
  QWidget* tool = host->ClientWidget(b.window);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->isVisible());
  EXPECT_TRUE(tool->isWindow());
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  EXPECT_EQ(tool->parentWidget(), host->TopWidget(ShellWindows().frame));
  EXPECT_EQ(tool->windowTitle(), "New Object Shade");
  EXPECT_EQ(b.metrics.charWidth, Screen().averageCharWidth);
  EXPECT_LT(b.metrics.charWidth, Screen().maxCharWidth);

  // Every bar and button inside the box.
  std::vector<WindowHandle> controls(std::begin(b.bars), std::end(b.bars));
  controls.push_back(b.setButton);
  controls.push_back(b.resetButton);
  for (WindowHandle c : controls) {
    QWidget* w = host->ClientWidget(c);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible()) << GetChildId(c);
    EXPECT_TRUE(tool->rect().contains(w->geometry())) << GetChildId(c);
  }
  // The sample in the new-object grey, framed in the outline colour; the strips' first and
  // last bands; text in the labels.
  const QImage shown = tool->grab().toImage();
  const ColourBoxLayout& l = b.layout;
  ASSERT_TRUE(tool->rect().contains(QRect(l.sample.left, l.sample.top, l.sample.right - l.sample.left, l.sample.bottom - l.sample.top)));
  EXPECT_EQ(shown.pixelColor((l.sample.left + l.sample.right) / 2, (l.sample.top + l.sample.bottom) / 2), QColor(127, 127, 127));
  EXPECT_EQ(shown.pixelColor(l.sample.left, l.sample.top), Qt::black);
  for (int row = 0; row < 3; ++row) {
    const Rect& s = l.strips[row];
    const int n = BandCount(b.bands, b.model, row), y = (s.top + s.bottom) / 2, w = s.right - s.left;
    for (int band : {1, n / 2, n - 2}) {  // inside the black frame
      const Colour c = StripColour(b.model, row, band, b.bands);
      const int x = s.left + (band * w / n + (band + 1) * w / n) / 2;
      EXPECT_EQ(shown.pixelColor(x, y), QColor(RedOf(c), GreenOf(c), BlueOf(c))) << row << " band " << band;
    }
    int ink = 0;
    for (int x = l.labels[row].left; x < l.labels[row].right; ++x)
      for (int yy = l.labels[row].top; yy < l.labels[row].bottom; ++yy) ink += shown.pixelColor(x, yy) == Qt::black;
    EXPECT_GT(ink, 5) << "label " << row;
  }

  // It moves, and stays above the view window when the frame is resized.
  const Rect placed = GetWindowPlacement(b.window);
  tool->move(tool->pos() + QPoint(30, 20));
  Settle();
  EXPECT_EQ(GetWindowPlacement(b.window), (Rect{placed.left + 30, placed.top + 20, placed.right + 30, placed.bottom + 20}));
  host->TopWidget(ShellWindows().frame)->resize(700, 500);
  Settle();
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(GetChildren(ShellWindows().frame).back(), b.window);
  const QPoint middle = tool->mapToGlobal(tool->rect().center());
  EXPECT_EQ(WindowFromPoint(Point{middle.x(), middle.y()}), b.window);
  if (QGuiApplication::platformName() == "xcb") {
    EXPECT_EQ(QApplication::topLevelAt(middle), tool);  // the real stacking of the X server
  }

  // Closing it hides it.
  tool->close();
  Settle();
  EXPECT_FALSE(tool->isVisible());
  EXPECT_EQ(b.target, kHiddenTarget);
}

INSTANTIATE_TEST_SUITE_P(QtFont, QtColourBoxTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "Default" : "TwiceAsLarge"; });

}  // namespace
}  // namespace volmar
