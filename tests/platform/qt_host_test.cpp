// The Qt host on Qt's offscreen platform: widgets that follow our windows, real input turned
// into our messages, backing pixels on screen, the menu bar, cursors and message boxes.
#include "platform/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "platform/qt/qt_cursors.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_message_box.h"
#include "platform/window.h"
#include "resources/icons.h"
#include "resources/menu.h"

namespace volmar {
namespace {

// One QApplication for the whole test program, made before any test so that the raster
// tests' lazy GUI application never takes its place.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  // The platform variable must be set before QApplication is constructed, because the constructor
  // reads it. A value already in the environment wins, so the tests can also run on a real
  // display. If an application exists already, none is made and app_ stays null.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (QCoreApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  // Ends the application while main is still running, not during static destruction.
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps references to argc and argv for its whole life, so they are members. They
  // are declared before app_ and therefore outlive it.
  int argc_ = 1;
  char name_[16] = "test-platform";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// The pointer itself is not needed; its initialiser registers the environment before main starts,
// and gtest owns the object.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The size messages a window heard, for the user-resize test.
std::vector<Point> g_sizes;

// Notes the size carried in lParam, then hands the message on, so the windows keep their default
// behaviour.
std::intptr_t RecordingProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == kSize) g_sizes.push_back(UnpackPoint(lParam));
  return DefWindowProc(window, message, wParam, lParam);
}

// Edges are left, top, right and bottom. The frame's client area is 400 by 300 in screen pixels;
// the child is 200 by 150, placed in the client pixels of its parent.
const Rect kFrameRect{100, 120, 500, 420};
const Rect kChildRect{10, 20, 210, 170};

// Connects a QtHost to a frame with one child and lets tests act from either side: they change our
// windows and inspect the widgets, or send Qt events and read the messages that result. Host and
// windows are made anew for each test.
class QtHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindows();
    g_sizes.clear();
    // The host must exist before the windows, so that it sees them being created. TearDown goes
    // the other way and drops the host before the windows are reset.
    host_ = std::make_unique<QtHost>();
    frame_ = Create("Daddy", 0, kFrameRect, "Volmar");
    child_ = Create("ViewWin", frame_, kChildRect, "View Window");
  }
  void TearDown() override {
    host_.reset();
    ResetWindows();
  }

  // The class name matters beyond labelling: the host picks pop-up and double-click behaviour by
  // it. A parent of 0 makes a top-level window.
  WindowHandle Create(const char* className, WindowHandle parent, Rect rect, const char* title = "", bool visible = true) {
    WindowSpec desc;
    desc.className = className;
    desc.title = title;
    desc.procedure = RecordingProc;
    desc.parent = parent;
    desc.rect = rect;
    desc.visible = visible;
    return CreateWindow(desc);
  }

  // Everything queued, paint messages aside (they are made, not queued).
  static std::vector<Message> Queued() {
    // Takes messages off the queue range by range, so the result is ordered by group: input first,
    // then commands, then kClose. Arrival order holds only within a group, and sizes or timers
    // that fall outside these ranges are not returned.
    std::vector<Message> out;
    Message m;
    while (PeekMessage(m, 0, kKeyFirst, kMouseLast)) out.push_back(m);
    while (PeekMessage(m, 0, kCommand, kSystemCommand)) out.push_back(m);
    while (PeekMessage(m, 0, kClose, kClose)) out.push_back(m);
    return out;
  }

  static void Send(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
                   Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The buttons state describes the moment after the event, so a released button is no longer in
    // it. A move sent with NoButton yields an empty state.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, mods);
    // sendEvent delivers before it returns, so the event can live on the stack and the messages
    // are queued when the helper is done.
    QCoreApplication::sendEvent(widget, &e);
  }

  static void SendKey(QWidget* widget, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(widget, &e);
  }

  QWidget* Client(WindowHandle w) const { return host_->ClientWidget(w); }

  std::unique_ptr<QtHost> host_;
  WindowHandle frame_ = 0;
  WindowHandle child_ = 0;
};

// QRect wants a width and height in place of the far edges: {10, 20, 210, 170} becomes 200 by 150
// at (10, 20).
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

TEST_F(QtHostTest, FrameIsAMainWindowWithTheClientAreaInTheMiddle) {
  auto* main = qobject_cast<QMainWindow*>(host_->TopWidget(frame_));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->centralWidget(), Client(frame_));
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Volmar"));
  EXPECT_TRUE(main->isVisible());
  // A top-level window's rectangle covers the client area; title bar and menu lie outside it. Size
  // and screen origin are both checked, as either could be off alone.
  EXPECT_EQ(Client(frame_)->size(), ToQRect(kFrameRect).size());
  EXPECT_EQ(Client(frame_)->mapToGlobal(QPoint(0, 0)), QPoint(kFrameRect.left, kFrameRect.top));
  // The child's top-level is the frame's.
  EXPECT_EQ(host_->TopWidget(child_), main);
}

TEST_F(QtHostTest, ChildWidgetFollowsItsWindow) {
  QWidget* w = Client(child_);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), Client(frame_));
  EXPECT_EQ(w->geometry(), ToQRect(kChildRect));
  EXPECT_TRUE(w->isVisible());

  MoveWindow(child_, Rect{30, 40, 130, 90});
  // The widget follows at once, with no events processed in between. The edges {30, 40, 130, 90}
  // give 100 by 50.
  EXPECT_EQ(w->geometry(), QRect(30, 40, 100, 50));
  SetWindowTitle(child_, "Renamed");
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Renamed"));
  EnableWindow(child_, false);
  EXPECT_FALSE(w->isEnabled());
  ShowWindow(child_, false);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(QtHostTest, HiddenChildStaysHiddenWhenItsParentShows) {
  // Showing a Qt widget also shows its children, except those hidden explicitly. A child made
  // invisible under a hidden frame therefore needs that explicit hide, or it would appear with the
  // frame.
  ShowWindow(frame_, false);
  WindowHandle shown = Create("A", frame_, Rect{0, 0, 10, 10});
  WindowHandle hidden = Create("B", frame_, Rect{0, 0, 10, 10}, "", false);
  ShowWindow(frame_, true);
  EXPECT_TRUE(Client(shown)->isVisible());
  EXPECT_FALSE(Client(hidden)->isVisible());
}

TEST_F(QtHostTest, PopupClassIsAFramelessTopLevelWidget) {
  // Comes before the window is created, because the class decides what kind of widget the host
  // makes.
  host_->SetPopupClass("Super");
  WindowHandle super = Create("Super", 0, Rect{0, 0, 640, 480});
  QWidget* w = Client(super);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isWindow());
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(host_->TopWidget(super), w);
  EXPECT_EQ(w->geometry(), QRect(0, 0, 640, 480));
}

// The program icon in each of its sizes, the 32-pixel one exactly the `kesta` pixel art.
void ExpectProgramIcon(const QIcon& icon, const char* what) {
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}})) << what;
  // Both images are brought to one pixel format first, since QImage compares content and two
  // formats could otherwise differ for the same picture.
  EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            QtResourceIcon("kesta").toImage().convertToFormat(QImage::Format_ARGB32))
      << what;
}

TEST_F(QtHostTest, EveryTopLevelWidgetHasTheProgramIcon) {
  host_->SetPopupClass("Super");
  WindowHandle super = Create("Super", 0, Rect{0, 0, 640, 480});
  ExpectProgramIcon(host_->TopWidget(frame_)->windowIcon(), "frame");
  ExpectProgramIcon(host_->TopWidget(super)->windowIcon(), "pop-up");
  EXPECT_TRUE(QtResourceIcon("no such icon").isNull());
}

TEST_F(QtHostTest, ChildWithItsOwnFrameIsAToolWindowThatGoesWithItsFrame) {
  WindowSpec desc;
  desc.className = "Tool";
  desc.title = "New Object Shade";
  desc.procedure = RecordingProc;
  desc.parent = frame_;
  desc.rect = Rect{70, 80, 270, 330};
  desc.visible = true;
  // The window keeps its parent but gets a top-level widget of its own, while TopWidget still
  // answers with the frame's.
  desc.ownFrame = true;
  WindowHandle tool = CreateWindow(desc);
  QWidget* w = Client(tool);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->windowType(), Qt::Tool);
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(w->parentWidget(), host_->TopWidget(frame_));
  EXPECT_EQ(w->windowTitle(), "New Object Shade");
  EXPECT_EQ(host_->TopWidget(tool), host_->TopWidget(frame_));
  // The rectangle is relative to the frame's client area: (70, 80) from (100, 120) puts the tool
  // at (170, 200) on the screen.
  EXPECT_EQ(w->geometry().topLeft(), QPoint(kFrameRect.left + 70, kFrameRect.top + 80));
  EXPECT_EQ(w->size(), QSize(200, 250));
  // The frame moves: the tool window goes along.
  MoveWindow(frame_, Rect{150, 160, 550, 460});
  EXPECT_EQ(w->geometry().topLeft(), QPoint(150 + 70, 160 + 80));
  // The user moves or sizes the tool window: its placement stays in the frame's pixels.
  w->setGeometry(300, 320, 220, 260);
  // Back from screen to frame pixels: 300 - 150 = 150 and 320 - 160 = 160. The size of 220 by 260
  // then gives the far edges 370 and 420.
  EXPECT_EQ(GetWindowPlacement(tool), (Rect{150, 160, 370, 420}));
  // Closing it asks its procedure.
  w->close();
  std::vector<Message> queued = Queued();
  ASSERT_FALSE(queued.empty());
  // Queued collects kClose last, so it is at the back whatever else was waiting.
  EXPECT_EQ(queued.back().message, kClose);
  EXPECT_EQ(queued.back().window, tool);
}

TEST_F(QtHostTest, DestroyedWindowsTakeTheirWidgets) {
  // QPointer turns null when its widget is deleted. No events run before the checks, so the
  // widgets must be deleted at once, not by deleteLater.
  QPointer<QWidget> top = host_->TopWidget(frame_);
  QPointer<QWidget> child = Client(child_);
  DestroyWindow(frame_);
  EXPECT_TRUE(top.isNull());
  EXPECT_TRUE(child.isNull());
  EXPECT_EQ(host_->ClientWidget(child_), nullptr);
}

TEST_F(QtHostTest, PressOnTheChildPostsItsClientPosition) {
  // A press sets the key state and the button's bit in wParam. The release clears both, which
  // leaves Shift as the one bit in the second message.
  Send(Client(child_), QEvent::MouseButtonPress, QPoint(15, 25), Qt::LeftButton);
  EXPECT_TRUE(IsKeyDown(kKeyLeftButton));
  Send(Client(child_), QEvent::MouseButtonRelease, QPoint(16, 26), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_FALSE(IsKeyDown(kKeyLeftButton));
  const std::vector<Message> q = Queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].window, child_);
  EXPECT_EQ(q[0].message, kLeftButtonDown);
  EXPECT_EQ(q[0].wParam, kMouseKeyLeft);
  EXPECT_EQ(q[0].lParam, PackPoint(15, 25));
  EXPECT_EQ(q[1].message, kLeftButtonUp);
  EXPECT_EQ(q[1].wParam, kMouseKeyShift);
  EXPECT_EQ(q[1].lParam, PackPoint(16, 26));
}

TEST_F(QtHostTest, CaptureTakesInputOverOtherWidgets) {
  SetCapture(child_);
  // Over the frame's client area, left of and above the child.
  Send(Client(frame_), QEvent::MouseMove, QPoint(4, 5), Qt::NoButton);
  const std::vector<Message> q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].window, child_);
  // The child starts at (10, 20), so (4, 5) in the frame is (-6, -15) for the child. Captured
  // positions may be negative and must survive the packing.
  EXPECT_EQ(q[0].lParam, PackPoint(4 - kChildRect.left, 5 - kChildRect.top));
}

TEST_F(QtHostTest, CursorClipKeepsInputInsideTheRectangle) {
  SetCapture(child_);
  // The clip is in screen pixels, hence GetScreenRect.
  ClipCursor(GetScreenRect(child_));
  Send(Client(frame_), QEvent::MouseMove, QPoint(4, 5), Qt::NoButton);
  const std::vector<Message> q = Queued();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0].window, child_);
  // The point lies left of and above the child, so it is pulled to the nearest allowed one, the
  // child's top left corner.
  EXPECT_EQ(q[0].lParam, PackPoint(0, 0));
  EXPECT_EQ(GetCursorPos(), ClientToScreen(child_, Point{0, 0}));
}

TEST_F(QtHostTest, SecondClickIsAPressUnlessTheClassWantsDoubleClicks) {
  Send(Client(child_), QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton);
  // Takes effect for a window that already exists, so the same event now gives a double click.
  host_->SetDoubleClickClass("ViewWin");
  Send(Client(child_), QEvent::MouseButtonDblClick, QPoint(1, 1), Qt::LeftButton);
  Send(Client(child_), QEvent::MouseButtonPress, QPoint(1, 1), Qt::MiddleButton);
  Send(Client(child_), QEvent::MouseButtonPress, QPoint(1, 1), Qt::BackButton);  // not ours
  const std::vector<Message> q = Queued();
  // Four events, three messages: the back button posts nothing.
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].message, kLeftButtonDown);
  EXPECT_EQ(q[1].message, kLeftButtonDoubleClick);
  EXPECT_EQ(q[2].message, kMiddleButtonDown);
}

TEST_F(QtHostTest, KeyPressPostsKeyDownAndCharacterToTheFocusWindow) {
  // Focus goes to the child while the events are sent to the frame's widget, so the messages show
  // which of the two decides.
  SetFocus(child_);
  QWidget* w = Client(frame_);  // Qt's focus widget; our focus decides where keys go
  SendKey(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  SendKey(w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  const std::vector<Message> q = Queued();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].window, child_);
  EXPECT_EQ(q[0].message, kKeyDown);
  EXPECT_EQ(q[0].wParam, static_cast<std::uintptr_t>(kKeyA));
  EXPECT_EQ(q[1].message, kChar);
  EXPECT_EQ(q[1].wParam, static_cast<std::uintptr_t>('a'));
  EXPECT_EQ(q[2].message, kKeyUp);
  EXPECT_FALSE(IsKeyDown(kKeyA));
}

TEST_F(QtHostTest, ModifiersKeepTheKeyStateAndMakeControlCharacters) {
  SetFocus(frame_);
  QWidget* w = Client(frame_);
  SendKey(w, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString());
  EXPECT_TRUE(IsKeyDown(kKeyControl));
  // O is the 15th letter, so Ctrl+O types character 15, which is 0x0f.
  SendKey(w, QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, QStringLiteral("\x0f"));
  // The release of Ctrl went to another program: the next event's modifiers put it right.
  SendKey(w, QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"));
  EXPECT_FALSE(IsKeyDown(kKeyControl));
  EXPECT_TRUE(IsKeyDown(kKeyShift));
  const std::vector<Message> q = Queued();
  // Ctrl posts one message, Ctrl+O two and the exclamation mark one. Correcting the state of Ctrl
  // and Shift from the modifiers posts none of its own.
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].wParam, static_cast<std::uintptr_t>(kKeyControl));  // no character
  EXPECT_EQ(q[1].wParam, static_cast<std::uintptr_t>(kKeyO));
  EXPECT_EQ(q[2].message, kChar);
  EXPECT_EQ(q[2].wParam, 15u);
  EXPECT_EQ(q[3].message, kChar);  // no key code of ours, but it types
  EXPECT_EQ(q[3].wParam, static_cast<std::uintptr_t>('!'));
}

// Keys without a code of ours give kKeyNone, and both of Qt's enter keys share one code.
TEST(QtKeys, TranslatesKeysAndTypedCharacters) {
  struct Case {
    int qtKey;
    int code;
  } cases[] = {{Qt::Key_A, kKeyA}, {Qt::Key_Z, kKeyZ}, {Qt::Key_0, kKey0}, {Qt::Key_9, kKey9},
               {Qt::Key_F1, kKeyF1}, {Qt::Key_F12, kKeyF12}, {Qt::Key_Left, kKeyArrowLeft},
               {Qt::Key_Down, kKeyArrowDown}, {Qt::Key_Return, kKeyEnter}, {Qt::Key_Enter, kKeyEnter},
               {Qt::Key_Backspace, kKeyBackspace}, {Qt::Key_Insert, kKeyInsert}, {Qt::Key_Delete, kKeyDelete},
               {Qt::Key_Alt, kKeyAlt}, {Qt::Key_Exclam, kKeyNone}, {Qt::Key_Meta, kKeyNone}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromQt(c.qtKey), c.code) << c.qtKey;

  EXPECT_EQ(TypedCharacter(kKeyEnter, false, false, false, QStringLiteral("\r")), 13);
  EXPECT_EQ(TypedCharacter(kKeyBackspace, false, false, false, QStringLiteral("\b")), 8);
  EXPECT_EQ(TypedCharacter(kKeyA, false, false, true, QStringLiteral("a")), 0);  // Alt types nothing
  EXPECT_EQ(TypedCharacter(kKeyNone, false, false, false, QStringLiteral("-")), '-');
  EXPECT_EQ(TypedCharacter(kKeyNone, true, false, false, QStringLiteral("-")), 0);
  // A character outside ASCII types nothing; 0 stands for no character.
  EXPECT_EQ(TypedCharacter(kKeyNone, false, false, false, QString::fromUtf8("é")), 0);
}

TEST_F(QtHostTest, BackingPixelsAppearInTheWidget) {
  DispatchPending();  // the first paints erase to white
  Surface* s = WindowSurface(child_);
  ASSERT_NE(s, nullptr);
  // Drawing goes to the window's backing surface, and grab() then makes the widget paint from it.
  // The right edge is 20, so x = 10 is filled and x = 25 still has the white background.
  s->FillRect(Rect{5, 6, 20, 30}, SolidBrush(Rgb(200, 10, 20)));
  const QImage shot = Client(child_)->grab().toImage();
  EXPECT_EQ(shot.size(), ToQRect(kChildRect).size());
  EXPECT_EQ(shot.pixel(10, 10), qRgb(200, 10, 20));
  EXPECT_EQ(shot.pixel(25, 10), qRgb(255, 255, 255));
  // The frame's grab shows the child where it sits.
  const QImage frameShot = Client(frame_)->grab().toImage();
  // The same pixel seen from the frame: (10, 10) in the child is (20, 30) here.
  EXPECT_EQ(frameShot.pixel(kChildRect.left + 10, kChildRect.top + 10), qRgb(200, 10, 20));
}

TEST_F(QtHostTest, UserResizeMovesThePlatformWindow) {
  QWidget* top = host_->TopWidget(frame_);
  // The height the top-level widget needs beyond its client area. Adding it to the new size leaves
  // exactly 200 for the client.
  const int menuHeight = top->height() - Client(frame_)->height();
  // Drops sizes heard before now, so the check below concerns the resize alone.
  g_sizes.clear();
  top->resize(300, 200 + menuHeight);
  // The new size reaches the client widget through Qt's layout, which needs events to run.
  QCoreApplication::processEvents();
  EXPECT_EQ(GetClientRect(frame_), (Rect{0, 0, 300, 200}));
  ASSERT_FALSE(g_sizes.empty());
  EXPECT_EQ(g_sizes.back(), (Point{300, 200}));
  EXPECT_EQ(GetWindowPlacement(frame_).left, Client(frame_)->mapToGlobal(QPoint(0, 0)).x());
}

TEST_F(QtHostTest, ClosingTheWidgetAsksTheWindowProcedure) {
  host_->TopWidget(frame_)->close();
  // The close is refused and turned into a message; whether the window goes is up to its
  // procedure.
  EXPECT_TRUE(host_->TopWidget(frame_)->isVisible());
  const std::vector<Message> q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].window, frame_);
  EXPECT_EQ(q[0].message, kClose);
}

TEST_F(QtHostTest, PumpMovesWaitingInputIntoTheQueue) {
  QWidget* w = Client(child_);
  // postEvent takes ownership, so the event must be on the heap. It waits in Qt's queue, and our
  // own queue stays without it until PumpHostInput runs.
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(w->mapToGlobal(QPoint(3, 4))),
                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  EXPECT_FALSE(RemoveMessage(child_, kLeftButtonDown));
  PumpHostInput();
  EXPECT_TRUE(RemoveMessage(child_, kLeftButtonDown));
}

TEST_F(QtHostTest, GetMessageWaitsInQtUntilATimerIsDue) {
  SetTimer(frame_, 7, 20);
  Message m;
  // Nothing is queued yet, so the call has to wait with Qt's loop running until the 20 ms timer is
  // due, instead of returning empty-handed.
  ASSERT_TRUE(GetMessage(m, frame_, kTimer, kTimer));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_GE(ClockMs(), 20u);
}

// ---- Menu bar -----------------------------------------------------------------------------

class QtMenuTest : public QtHostTest {
 protected:
  // The base class must run first, as the menu bar is attached to the frame it creates.
  void SetUp() override {
    QtHostTest::SetUp();
    state_ = InitialMenuState();
    ASSERT_TRUE(host_->AttachMenuBar(frame_, state_));
  }
  // Position in the bar counts from 0; at() requires that the index exists.
  QMenu* Popup(int index) const { return host_->MenuBarWidget()->actions().at(index)->menu(); }

  // RefreshMenus takes no argument yet shows changes made here, so the host works from this very
  // object. It must live as long as the host, which TearDown destroys before the fixture's members
  // go.
  MenuState state_;
};

TEST_F(QtMenuTest, BarHasThePopupsAndKeepsTheClientArea) {
  const QList<QAction*> popups = host_->MenuBarWidget()->actions();
  // The bar has one popup more than the table.
  ASSERT_EQ(popups.size(), static_cast<qsizetype>(MenuBar().size() + 1));
  EXPECT_EQ(popups.front()->text(), QStringLiteral("File"));
  EXPECT_EQ(popups.at(7)->text(), QStringLiteral("Mer&ge"));
  // The bar's height is added outside the client area, so neither the client's origin nor its
  // placement moves.
  EXPECT_EQ(Client(frame_)->mapToGlobal(QPoint(0, 0)), QPoint(kFrameRect.left, kFrameRect.top));
  EXPECT_EQ(GetWindowPlacement(frame_), kFrameRect);
  // Separators where the table has them; the accelerator text after a tab, no Qt shortcut.
  const QList<QAction*> create = Popup(2)->actions();
  EXPECT_EQ(create.at(0)->text(), QStringLiteral("&Object Shade...\tCtrl+O"));
  EXPECT_TRUE(create.at(1)->isSeparator());
  // Qt would handle a shortcut itself, and the key press would not arrive as one of our key
  // messages.
  for (QAction* a : create) EXPECT_TRUE(a->shortcut().isEmpty());
}

TEST_F(QtMenuTest, TriggeredItemPostsItsCommandToTheFrame) {
  host_->MenuAction(kCmdCube)->trigger();
  host_->SystemMenuAction(kCmdPreferences)->trigger();
  const std::vector<Message> q = Queued();
  ASSERT_EQ(q.size(), 2u);
  // The time is copied from the message itself, so it cannot decide the comparison.
  EXPECT_EQ(q[0], (Message{frame_, kCommand, static_cast<std::uintptr_t>(kCmdCube), 0, q[0].time}));
  // Items of the system menu arrive under a different message, with the command again in wParam.
  EXPECT_EQ(q[1].message, kSystemCommand);
  EXPECT_EQ(q[1].wParam, static_cast<std::uintptr_t>(kCmdPreferences));
}

TEST_F(QtMenuTest, ItemsFollowTheMenuState) {
  // These pointers are held across the refresh, so the test also requires that actions are updated
  // in place and not rebuilt.
  QAction* cube = host_->MenuAction(kCmdCube);
  QAction* wedge = host_->MenuAction(kCmdWedge);
  EXPECT_FALSE(host_->MenuAction(kCmdReplace)->isEnabled());  // grayed in the table
  EXPECT_TRUE(host_->MenuAction(kCmdOneView)->isChecked());
  // These calls change the state alone; the actions follow when RefreshMenus is called.
  GrayItem(state_, kCmdCube);
  CheckItem(state_, kCmdWedge, true);
  SetItemText(state_, kCmdClone, "&Twin");
  CheckItem(state_, kCmdOneView, false);
  host_->RefreshMenus();
  EXPECT_FALSE(cube->isEnabled());
  EXPECT_TRUE(wedge->isChecked());
  EXPECT_FALSE(host_->MenuAction(kCmdOneView)->isChecked());
  // Just the label is replaced; the accelerator text after the tab is kept.
  EXPECT_EQ(host_->MenuAction(kCmdClone)->text(), QStringLiteral("&Twin\tCtrl+D"));
  // What the popup shows is what the actions say.
  EXPECT_TRUE(Popup(2)->actions().contains(cube));
  // Qt flips a checked item when it is chosen; the menu state has the last word.
  wedge->trigger();
  host_->RefreshMenus();
  EXPECT_TRUE(wedge->isChecked());
}

TEST_F(QtMenuTest, FrameDestroyedTakesTheMenuBar) {
  DestroyWindow(frame_);
  // The lookups answer null once the frame is gone, so no pointer to a deleted action is handed
  // out.
  EXPECT_EQ(host_->MenuBarWidget(), nullptr);
  EXPECT_EQ(host_->MenuAction(kCmdCube), nullptr);
}

// ---- Cursors and message boxes ------------------------------------------------------------

TEST_F(QtHostTest, CursorsReachTheWidgets) {
  const CursorImage* fist = FindCursor("CVFIST");
  ASSERT_NE(fist, nullptr);
  SetCursor("CVFIST");
  // A cursor from our own images becomes a bitmap cursor on the widget, and its hot spot must come
  // along or clicks would land beside the visible point.
  EXPECT_EQ(Client(frame_)->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(Client(frame_)->cursor().hotSpot(), QPoint(fist->hotX, fist->hotY));
  SetCursor("wait");
  // The wait cursor is set for the whole application and covers the cursors of single widgets.
  // Choosing another one must take it off again, or the arrow would not be seen.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetCursor("arrow");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Client(frame_)->cursor().shape(), Qt::ArrowCursor);
  // An unknown name gives the arrow, not an invalid cursor.
  EXPECT_EQ(CursorForName("no such cursor").shape(), Qt::ArrowCursor);
}

TEST(QtMessageBox, FlagsBecomeButtonsAndIcons) {
  // The rows pair each button set with a different icon; the first has no icon flag and so expects
  // no icon.
  struct Case {
    unsigned flags;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
  } cases[] = {
      {kMbOk, QMessageBox::Ok, QMessageBox::NoIcon},
      {kMbOkCancel | kMbIconExclamation, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning},
      {kMbYesNo | kMbIconQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
      {kMbYesNoCancel | kMbIconError, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Critical},
      {kMbOk | kMbIconInformation, QMessageBox::Ok, QMessageBox::Information},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QtButtonsFor(c.flags), c.buttons) << c.flags;
    EXPECT_EQ(QtIconFor(c.flags), c.icon) << c.flags;
  }
  // Converting an answer to a Qt button and back must return the same answer. A button that none
  // of ours maps to gives 0.
  for (int answer : {kAnswerOk, kAnswerCancel, kAnswerYes, kAnswerNo}) EXPECT_EQ(AnswerFor(QtButtonFor(answer)), answer);
  EXPECT_EQ(AnswerFor(QMessageBox::Abort), 0);
}

TEST_F(QtHostTest, MessageBoxShowsARealBoxAndReturnsTheButton) {
  QString text;
  QString caption;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // Queued before the box opens and run by the box's own modal loop. MessageBox does not return
  // until a button is pressed, so the click has to come from here.
  QTimer::singleShot(0, [&] {
    // The test has no pointer to the box, so it looks through the top-level widgets, where the
    // frame's main window turns up as well.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr || !box->isVisible()) continue;
      text = box->text();
      caption = box->windowTitle();
      defaultButton = box->standardButton(box->defaultButton());
      ExpectProgramIcon(box->windowIcon(), "message box");
      // Presses No although Yes is the default, so the answer can only come from the click.
      box->button(QMessageBox::No)->click();
    }
  });
  EXPECT_EQ(MessageBox(child_, "Scene has changed.  Save current changes?", "Volmar", kMbYesNoCancel | kMbIconQuestion),
            kAnswerNo);
  EXPECT_EQ(text, QStringLiteral("Scene has changed.  Save current changes?"));
  EXPECT_EQ(caption, QStringLiteral("Volmar"));
  EXPECT_EQ(defaultButton, QMessageBox::Yes);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  // The box shown by the Qt host is logged like one answered by a plain handler.
  EXPECT_EQ(ShownMessageBoxes()[0].source, AnswerSource::Host);
}

}  // namespace
}  // namespace volmar
