// Windows and the message queue: the window tree, send and post order, filters, paint
// generation and BeginPaint, timers, capture, focus, the cursor clip, resizing, destroying.
#include "platform/window.h"

#include <gtest/gtest.h>

#include "platform/recording_surface.h"

namespace volmar {
namespace {

// One message as a window procedure received it. The defaulted equality lets a test compare a
// whole sequence, parameters included, with the expected one.
struct Heard {
  WindowHandle window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  friend bool operator==(const Heard&, const Heard&) = default;
};
// Shared by all windows, in order of arrival. SetUp empties it, and tests clear it again after
// their setup so that creation messages don't count.
std::vector<Heard> heard;

// Writes down everything except paint, which it paints properly (erasing included).
std::intptr_t Listener(WindowHandle w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Noted before it is handled, so a message that the handling itself sends comes later in the
  // list, as kDestroy does after kClose.
  heard.push_back(Heard{w, message, wParam, lParam});
  if (message == kPaint) {
    // BeginPaint validates the window and clips its surface to the invalid part; EndPaint takes
    // that clip off again.
    PaintInfo paint = BeginPaint(w);
    EndPaint(w, paint);
    return 0;
  }
  return DefWindowProc(w, message, wParam, lParam);
}

// Keeps the order within one window but drops the parameters and the order between windows. Tests
// that need those compare heard itself.
std::vector<std::uint32_t> HeardBy(WindowHandle w) {
  std::vector<std::uint32_t> out;
  for (const Heard& h : heard) {
    if (h.window == w) out.push_back(h.message);
  }
  return out;
}

// A recording surface that says it is width x height pixels.
std::unique_ptr<Surface> RecordingOfSize(int width, int height) {
  auto s = std::make_unique<RecordingSurface>();
  s->SetCaps(DeviceCaps{width, height, MillimetresAt96Dpi(width), MillimetresAt96Dpi(height)});
  return s;
}

// The cast is unchecked: it holds only while RecordingOfSize is the factory, and the window must
// have a surface, since WindowSurface gives null when there is no factory.
RecordingSurface& Recording(WindowHandle w) { return static_cast<RecordingSurface&>(*WindowSurface(w)); }

// Windows, queue and factory are global state, so each test resets the windows on both sides. The
// factory is installed every time because one test replaces it with null.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindows();
    heard.clear();
    SetSurfaceFactory(RecordingOfSize);
  }
  void TearDown() override { ResetWindows(); }

  // A parent of 0 makes a top-level window; otherwise rect is relative to the parent's client
  // area. A visible window starts with a paint pending, so tests that count messages either pass
  // visible = false or call Drain first.
  static WindowHandle Make(WindowHandle parent, Rect rect, int childId = 0, bool visible = true) {
    WindowSpec desc;
    desc.className = parent ? "Child" : "Frame";
    desc.procedure = Listener;
    desc.parent = parent;
    desc.rect = rect;
    desc.visible = visible;
    desc.childId = childId;
    return CreateWindow(desc);
  }
  // Gets and dispatches everything waiting, paints included.
  static void Drain() { DispatchPending(); }
};

TEST_F(WindowTest, ParentAndChildFormATree) {
  WindowHandle frame = Make(0, Rect{10, 20, 210, 170});
  WindowHandle child = Make(frame, Rect{5, 5, 105, 55}, 1);
  ASSERT_NE(frame, 0u);
  ASSERT_NE(child, 0u);

  // Creation sends these three at once, with no dispatching. Size and position come from the
  // rectangle: 210 - 10 = 200 by 170 - 20 = 150, at (10, 20).
  EXPECT_EQ(HeardBy(frame), (std::vector<std::uint32_t>{kCreate, kSize, kMove}));
  EXPECT_EQ(heard[1], (Heard{frame, kSize, 0, PackPoint(200, 150)}));
  EXPECT_EQ(heard[2], (Heard{frame, kMove, 0, PackPoint(10, 20)}));
  EXPECT_EQ(GetParent(child), frame);
  EXPECT_EQ(GetChildren(frame), std::vector<WindowHandle>{child});
  EXPECT_EQ(GetChildren(0), std::vector<WindowHandle>{frame});
  EXPECT_EQ(FindChild(frame, 1), child);
  EXPECT_EQ(FindChild(frame, 2), 0u);
  EXPECT_EQ(GetClientRect(child), (Rect{0, 0, 100, 50}));
  // The child's corner is added to the frame's: 10 + 5 = 15 and 20 + 5 = 25.
  EXPECT_EQ(GetScreenRect(child), (Rect{15, 25, 115, 75}));
  EXPECT_EQ(ClientToScreen(child, Point{1, 2}), (Point{16, 27}));
  EXPECT_EQ(GetClassName(child), "Child");

  EXPECT_EQ(WindowFromPoint(Point{15, 25}), child);
  EXPECT_EQ(WindowFromPoint(Point{115, 25}), frame);  // the child's right edge is excluded
  EXPECT_EQ(WindowFromPoint(Point{9, 25}), 0u);
  // A hidden window is passed over in hit testing, so the same point now falls through to the
  // frame.
  ShowWindow(child, false);
  EXPECT_EQ(WindowFromPoint(Point{15, 25}), frame);
}

TEST_F(WindowTest, ChildWithItsOwnFrameStaysAboveItsSiblings) {
  WindowHandle frame = Make(0, Rect{0, 0, 300, 300});
  WindowSpec tool;
  tool.className = "Tool";
  tool.parent = frame;
  tool.rect = Rect{50, 50, 150, 150};
  tool.visible = true;
  tool.ownFrame = true;
  WindowHandle box = CreateWindow(tool);
  WindowHandle view = Make(frame, Rect{0, 0, 300, 300});  // made later, still below
  EXPECT_TRUE(HasOwnFrame(box));
  EXPECT_FALSE(HasOwnFrame(view));
  // Children are listed from bottom to top. The framed box stays last although the view was made
  // after it.
  EXPECT_EQ(GetChildren(frame), (std::vector<WindowHandle>{view, box}));
  // Raising works only within the unframed group, so the view cannot pass the box, and a hit where
  // they overlap still finds the box.
  BringWindowToTop(view);
  EXPECT_EQ(GetChildren(frame), (std::vector<WindowHandle>{view, box}));
  EXPECT_EQ(WindowFromPoint(Point{60, 60}), box);
  EXPECT_EQ(WindowFromPoint(Point{200, 200}), view);
  tool.parent = 0;  // a top-level window has the host's frame anyway
  EXPECT_FALSE(HasOwnFrame(CreateWindow(tool)));
}

TEST_F(WindowTest, CreateRefusedByProcedureOrForDeadParent) {
  WindowSpec desc;
  // Answering kCreate with -1 refuses the window: CreateWindow returns 0 and nothing stays in the
  // top-level list.
  desc.procedure = [](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    return m == kCreate ? -1 : 0;
  };
  EXPECT_EQ(CreateWindow(desc), 0u);
  EXPECT_TRUE(GetChildren(0).empty());
  WindowSpec orphan;
  orphan.parent = 99;
  EXPECT_EQ(CreateWindow(orphan), 0u);
}

TEST_F(WindowTest, SendRunsAtOncePostWaitsItsTurn) {
  // Hidden on purpose: a visible window would add a paint to the count that DispatchPending
  // returns below.
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  heard.clear();
  PostMessage(w, kUserMessage + 1, 1);
  PostMessage(w, kUserMessage + 2, 2);
  // A sent message bypasses the queue, so it is heard before the two that were posted earlier.
  EXPECT_EQ(SendMessage(w, kQueryEndSession), 1);  // the default answer lets the session end
  EXPECT_EQ(HeardBy(w), std::vector<std::uint32_t>{kQueryEndSession});
  EXPECT_EQ(DispatchPending(), 2);
  EXPECT_EQ(HeardBy(w), (std::vector<std::uint32_t>{kQueryEndSession, kUserMessage + 1, kUserMessage + 2}));
  EXPECT_FALSE(PostMessage(w + 1, kUserMessage));  // not a window
}

TEST_F(WindowTest, FilteredPeekAndRemoveLeaveTheRestInOrder) {
  WindowHandle a = Make(0, Rect{0, 0, 10, 10}, 0, false);
  WindowHandle b = Make(0, Rect{0, 0, 10, 10}, 0, false);
  PostMessage(a, kUserMessage + 1);
  PostMessage(b, kMouseMove);
  PostMessage(a, kLeftButtonDown, 0, PackPoint(1, 1));
  PostMessage(b, kLeftButtonDown, 0, PackPoint(2, 2));
  PostMessage(b, kKeyDown, 'A');

  Message m;
  // The filter skips the first message, which belongs to window a and is outside the mouse range.
  // The final false leaves the match queued, so the count stays at five.
  ASSERT_TRUE(PeekMessage(m, b, kMouseFirst, kMouseLast, false));
  EXPECT_EQ(m.message, kMouseMove);
  EXPECT_EQ(QueuedMessageCount(), 5);
  // Window 0 matches any window. The key message is last in the queue and is taken past four
  // others, which keep their places.
  ASSERT_TRUE(PeekMessage(m, 0, kKeyFirst, kKeyLast, true));
  EXPECT_EQ(m.wParam, std::uintptr_t{'A'});

  // Window a has a waiting message of the same kind further ahead; the packed point (2, 2) proves
  // that b's was the one taken.
  ASSERT_TRUE(RemoveMessage(b, kLeftButtonDown, &m));
  EXPECT_EQ(m.lParam, PackPoint(2, 2));
  EXPECT_FALSE(RemoveMessage(b, kLeftButtonDown));
  // Five less the two removed leaves three. The loop ends only because both windows are hidden: a
  // pending paint is not used up by being fetched and would turn up again each time.
  std::vector<std::pair<WindowHandle, std::uint32_t>> left;
  while (PeekMessage(m)) left.emplace_back(m.window, m.message);
  EXPECT_EQ(left, (std::vector<std::pair<WindowHandle, std::uint32_t>>{
                      {a, kUserMessage + 1}, {b, kMouseMove}, {a, kLeftButtonDown}}));
}

TEST_F(WindowTest, InvalidationGivesOnePaintOnceTheQueueIsEmpty) {
  WindowHandle w = Make(0, Rect{0, 0, 100, 100});
  Drain();  // the paint of being shown
  heard.clear();
  InvalidateRect(w, Rect{10, 10, 20, 20});
  InvalidateRect(w, Rect{50, 50, 60, 70}, false);
  PostMessage(w, kUserMessage);
  // Two separate invalid areas merge into the one rectangle that bounds both, including the ground
  // between them.
  EXPECT_EQ(GetUpdateRect(w), (Rect{10, 10, 60, 70}));

  Message m;
  ASSERT_TRUE(GetMessage(m));
  EXPECT_EQ(m.message, kUserMessage);  // queued messages come before paint
  ASSERT_TRUE(GetMessage(m));
  EXPECT_EQ(m.message, kPaint);
  ASSERT_TRUE(PeekMessage(m, 0, 0, 0, true));
  EXPECT_EQ(m.message, kPaint);  // taking it does not validate; only painting does
  // Only now does Listener run, and its BeginPaint empties the update area, which stops further
  // paints from being generated.
  DispatchMessage(m);
  EXPECT_FALSE(PeekMessage(m));
  // False is not always a quit: the message field tells kNoMessage, when nothing waits, from
  // kQuit.
  EXPECT_EQ(GetMessage(m), false);
  EXPECT_EQ(m.message, kNoMessage);  // nothing waits, and no host to wait on
  // Fetching alone calls no procedure. The user message was taken but not dispatched, and the
  // paint was fetched twice but dispatched once, so a single entry remains.
  EXPECT_EQ(HeardBy(w), std::vector<std::uint32_t>{kPaint});
}

TEST_F(WindowTest, PaintWaitsForVisibilityAndGoesToParentsFirst) {
  WindowHandle frame = Make(0, Rect{0, 0, 100, 100});
  WindowHandle child = Make(frame, Rect{0, 0, 50, 50}, 1, false);
  Drain();
  InvalidateRect(child);
  Message m;
  EXPECT_FALSE(PeekMessage(m));
  ShowWindow(child, true);
  InvalidateRect(frame);
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.window, frame);
  // The frame's paint is still pending, since it was only fetched; the window filter is what lets
  // the child's paint be seen past it.
  ASSERT_TRUE(PeekMessage(m, child));
  EXPECT_EQ(m.window, child);
}

TEST_F(WindowTest, ProcedureThatNeverPaintsIsStillValidated) {
  WindowSpec desc;
  desc.rect = Rect{0, 0, 10, 10};
  desc.visible = true;
  desc.procedure = [](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; };
  WindowHandle w = CreateWindow(desc);
  // The procedure never calls BeginPaint, so dispatching must empty the update area itself.
  // Otherwise the paint would be generated again and again and DispatchPending would not finish.
  EXPECT_EQ(DispatchPending(), 1);
  EXPECT_TRUE(IsEmptyRect(GetUpdateRect(w)));
  UpdateWindow(w);  // valid: nothing is sent
}

TEST_F(WindowTest, BeginPaintHandsOutTheBackingSurfaceErasedAndValidates) {
  WindowHandle w = Make(0, Rect{0, 0, 100, 80}, 0, false);
  RecordingSurface& surface = Recording(w);
  surface.SetMapMode(MapMode::Anisotropic);
  surface.SetWindowExt(1200, -1200);
  surface.SetViewportExt(100, 80);
  const Mapping scene = surface.GetMapping();
  ShowWindow(w, true);
  // Discards the paint of being shown, so that the rectangle invalidated next is the whole update
  // area.
  ValidateRect(w);
  InvalidateRect(w, Rect{10, 20, 30, 40});
  surface.ClearCalls();

  PaintInfo paint = BeginPaint(w);
  EXPECT_EQ(paint.surface, &surface);
  EXPECT_EQ(paint.invalid, (Rect{10, 20, 30, 40}));
  EXPECT_TRUE(paint.erased);
  EXPECT_TRUE(IsEmptyRect(GetUpdateRect(w)));
  EXPECT_EQ(surface.GetMapping().viewportExt, scene.viewportExt);  // its own mapping survives
  ASSERT_NE(surface.DeviceClip(), nullptr);
  EXPECT_EQ(surface.DeviceClip()->Bounds(), (Rect{10, 20, 30, 40}));
  // Call 0 sets the clip and call 1 erases. The erase must not go through the window's 1200-to-100
  // mapping, which would shrink an x of 30 to 2.
  ASSERT_EQ(surface.Calls().size(), 2u);
  EXPECT_EQ(surface.Calls()[1].kind, CallKind::FillRegion);
  EXPECT_EQ(surface.Calls()[1].region.Bounds(), (Rect{10, 20, 30, 40}));  // in client pixels
  EXPECT_EQ(surface.Calls()[1].fill, kWhiteBrush);
  EndPaint(w, paint);
  EXPECT_EQ(surface.DeviceClip(), nullptr);

  // False asks for no erasing, so BeginPaint only clips and reports erased as false.
  InvalidateRect(w, Rect{0, 0, 5, 5}, false);
  surface.ClearCalls();
  paint = BeginPaint(w);
  EXPECT_FALSE(paint.erased);
  EXPECT_EQ(surface.Calls().size(), 1u);  // the clip only
  EndPaint(w, paint);
}

TEST_F(WindowTest, ValidateRectLeavesTheRest) {
  WindowHandle w = Make(0, Rect{0, 0, 100, 100});
  // The whole 100 x 100 window is invalid after creation; taking off the top half leaves y from 50
  // to 100.
  ValidateRect(w, Rect{0, 0, 100, 50});
  EXPECT_EQ(GetUpdateRect(w), (Rect{0, 50, 100, 100}));
  // Overlaps the part that is already valid (40 to 50), which does no harm.
  ValidateRect(w, Rect{0, 40, 100, 100});
  EXPECT_TRUE(IsEmptyRect(GetUpdateRect(w)));
}

TEST_F(WindowTest, WithoutAFactoryPaintingHasNoSurface) {
  SetSurfaceFactory(nullptr);
  WindowHandle w = Make(0, Rect{0, 0, 10, 10});
  EXPECT_EQ(WindowSurface(w), nullptr);
  // There is nothing to draw on, yet the update area is still emptied, so the paint does not come
  // back.
  EXPECT_EQ(BeginPaint(w).surface, nullptr);
  EXPECT_TRUE(IsEmptyRect(GetUpdateRect(w)));
}

TEST_F(WindowTest, MoveWindowResizesTheBackingSurface) {
  WindowHandle w = Make(0, Rect{0, 0, 100, 80});
  Drain();
  Surface* before = WindowSurface(w);
  before->SetMapMode(MapMode::Anisotropic);
  before->SetWindowExt(1200, -1200);
  heard.clear();

  // The rectangle holds edges, not a size, hence 5 + 300 and 6 + 200. The size message is sent
  // before the move message.
  MoveWindow(w, Rect{5, 6, 5 + 300, 6 + 200});
  EXPECT_EQ(HeardBy(w), (std::vector<std::uint32_t>{kSize, kMove}));
  EXPECT_EQ(heard[0].lParam, PackPoint(300, 200));
  EXPECT_EQ(heard[1].lParam, PackPoint(5, 6));
  // Fetched again after the resize instead of reusing the old pointer. The new size shows in the
  // caps, the drawing mapping carries over, and the whole client area is invalid.
  Surface* after = WindowSurface(w);
  EXPECT_EQ(after->Caps().horzRes, 300);
  EXPECT_EQ(after->Caps().vertRes, 200);
  EXPECT_EQ(after->GetMapping().windowExt, (Point{1200, -1200}));
  EXPECT_EQ(GetUpdateRect(w), (Rect{0, 0, 300, 200}));

  // Moving without resizing keeps the pixels: same surface, nothing to repaint.
  Drain();
  MoveWindow(w, Rect{0, 0, 300, 200});
  EXPECT_EQ(WindowSurface(w), after);
  EXPECT_TRUE(IsEmptyRect(GetUpdateRect(w)));
}

TEST_F(WindowTest, TimersFireWhenDueAndCoalesce) {
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  ASSERT_EQ(SetTimer(w, 1001, 5000), 1001u);
  AdvanceClock(4999);
  EXPECT_EQ(QueuedMessageCount(), 0);
  AdvanceClock(1);
  // The clock now reads 25000. The ticks due at 10000, 15000, 20000 and 25000 merge with the one
  // already waiting.
  AdvanceClock(20000);  // four more periods while the first tick waits: still one
  ASSERT_EQ(QueuedMessageCount(), 1);
  Message m;
  ASSERT_TRUE(GetMessage(m));
  EXPECT_EQ(m.message, kTimer);
  EXPECT_EQ(m.wParam, 1001u);
  EXPECT_EQ(m.time, 5000u);  // when it was posted

  // Due times keep to multiples of the period and do not restart when a tick is taken: 25000 +
  // 4999 is one short of 30000.
  AdvanceClock(4999);  // due again at 30000
  EXPECT_EQ(QueuedMessageCount(), 0);
  AdvanceClock(1);
  EXPECT_EQ(QueuedMessageCount(), 1);
  EXPECT_TRUE(KillTimer(w, 1001));  // takes its waiting tick along
  EXPECT_EQ(QueuedMessageCount(), 0);
  AdvanceClock(100000);
  EXPECT_EQ(QueuedMessageCount(), 0);
  EXPECT_FALSE(KillTimer(w, 1001));
}

// Tick is a plain function with no state of its own, so it writes to a global. The fixture does
// not clear this one; the test has to.
std::vector<std::uintptr_t> ticks;
void Tick(WindowHandle, std::uint32_t, std::uintptr_t id, std::uint32_t) { ticks.push_back(id); }

TEST_F(WindowTest, TimerWithCallbackGoesToTheCallback) {
  ticks.clear();
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  SetTimer(w, 7, 10, Tick);
  EXPECT_EQ(SetTimer(0, 8, 10), 0u);  // no window and no callback: refused
  AdvanceClock(10);
  heard.clear();
  EXPECT_EQ(DispatchPending(), 1);
  EXPECT_EQ(ticks, std::vector<std::uintptr_t>{7});
  // The callback takes the place of the window procedure: the tick counts as dispatched, but
  // Listener hears nothing.
  EXPECT_TRUE(heard.empty());
}

TEST_F(WindowTest, FocusMessagesNameTheOtherWindow) {
  WindowHandle a = Make(0, Rect{0, 0, 10, 10}, 0, false);
  WindowHandle b = Make(0, Rect{0, 0, 10, 10}, 0, false);
  heard.clear();
  EXPECT_EQ(SetFocus(a), 0u);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(SetFocus(b), b);  // no change, no messages
  EXPECT_EQ(GetFocus(), b);
  // The window losing the focus hears first and is told the new holder; the gaining window is told
  // the old one, or 0 if there was none. These are sent, so no dispatching is needed.
  EXPECT_EQ(heard, (std::vector<Heard>{{a, kSetFocus, 0, 0}, {a, kKillFocus, b, 0}, {b, kSetFocus, a, 0}}));
}

TEST_F(WindowTest, CaptureTakesTheMouseInItsOwnCoordinates) {
  WindowHandle frame = Make(0, Rect{100, 100, 400, 400});
  WindowHandle a = Make(frame, Rect{0, 0, 100, 100}, 1);
  WindowHandle b = Make(frame, Rect{200, 200, 300, 300}, 2);
  Drain();
  heard.clear();

  // Input is given in screen coordinates. Window b starts at (100 + 200, 100 + 200), so (350, 350)
  // becomes (50, 50) in b.
  EXPECT_EQ(PostMouseInput(kMouseMove, Point{350, 350}), b);
  SetCapture(a);
  SetKeyDown(kKeyShift, true);
  // The point lies over b, but a has the capture. Measured from a's corner at (100, 100) it is
  // (250, 260), outside a's own area.
  EXPECT_EQ(PostMouseInput(kLeftButtonDown, Point{350, 360}), a);
  SetCapture(b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0u);
  Drain();
  // The capture changes are sent at once and so come before the mouse messages, which were posted
  // earlier but wait for Drain. Their lParam names the new holder, or 0 on release.
  EXPECT_EQ(heard, (std::vector<Heard>{
                       {a, kCaptureChanged, 0, static_cast<std::intptr_t>(b)},
                       {b, kCaptureChanged, 0, 0},
                       {b, kMouseMove, 0, PackPoint(50, 50)},
                       {a, kLeftButtonDown, kMouseKeyLeft | kMouseKeyShift, PackPoint(250, 260)},
                   }));
  // No button-up was posted, so the key state still shows the left button as held.
  EXPECT_TRUE(IsKeyDown(kKeyLeftButton));
}

TEST_F(WindowTest, CursorClipAndDisabledWindowsShapeMouseInput) {
  WindowHandle frame = Make(0, Rect{0, 0, 400, 400});
  WindowHandle a = Make(frame, Rect{10, 10, 110, 110}, 1);
  Drain();
  heard.clear();
  ClipCursor(GetScreenRect(a));
  // The point is pulled into {10, 10, 110, 110}: x stops at 109 because the right edge is
  // excluded, and y rises to 10. In a's coordinates that is (99, 0).
  EXPECT_EQ(PostMouseInput(kMouseMove, Point{300, -5}), a);
  EXPECT_EQ(GetCursorPos(), (Point{109, 10}));
  ClipCursor(std::nullopt);
  EnableWindow(frame, false);  // a disabled parent shuts out its children too
  EXPECT_EQ(PostMouseInput(kMouseMove, Point{20, 20}), 0u);
  Drain();
  EXPECT_EQ(heard, (std::vector<Heard>{{a, kMouseMove, 0, PackPoint(99, 0)}}));
}

TEST_F(WindowTest, KeysGoToTheFocusAndTrackKeyState) {
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  // Key state is updated even when no window receives the key, so modifiers stay right. Nothing is
  // queued, which is why the first message found below is the key-up.
  EXPECT_EQ(PostKeyInput(kKeyDown, kKeyControl), 0u);  // no focus: dropped, state still kept
  EXPECT_TRUE(IsKeyDown(kKeyControl));
  SetFocus(w);
  EXPECT_EQ(PostKeyInput(kKeyUp, kKeyControl), w);
  EXPECT_FALSE(IsKeyDown(kKeyControl));
  Message m;
  ASSERT_TRUE(PeekMessage(m));
  EXPECT_EQ(m.message, kKeyUp);
  EXPECT_EQ(m.wParam, std::uintptr_t{kKeyControl});
}

TEST_F(WindowTest, DestroyGoesChildrenFirstAndTakesTheirMessages) {
  WindowHandle frame = Make(0, Rect{0, 0, 100, 100});
  WindowHandle child = Make(frame, Rect{0, 0, 50, 50}, 1);
  WindowHandle other = Make(0, Rect{0, 0, 10, 10}, 0, false);
  Drain();
  SetTimer(child, 1, 10);
  SetFocus(child);
  SetCapture(frame);
  heard.clear();
  // Posted first on purpose: handling the close destroys the frame and child while the messages
  // posted after it are still queued.
  PostMessage(frame, kClose);
  PostMessage(child, kUserMessage);
  PostMessage(other, kUserMessage + 1);
  PostMessage(frame, kUserMessage + 2);

  Drain();  // the default close destroys
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetFocus(), 0u);
  EXPECT_EQ(GetCapture(), 0u);
  std::vector<Heard> destroys;
  for (const Heard& h : heard) {
    if (h.message == kDestroy) destroys.push_back(h);
  }
  // The child goes before its parent, so a parent is still there while its children hear kDestroy.
  EXPECT_EQ(destroys, (std::vector<Heard>{{child, kDestroy, 0, 0}, {frame, kDestroy, 0, 0}}));
  // The messages of the dead windows went; the other window's was delivered.
  EXPECT_EQ(HeardBy(other), std::vector<std::uint32_t>{kUserMessage + 1});
  // The focus is taken from the child before it is destroyed, and its posted user message is never
  // delivered.
  EXPECT_EQ(HeardBy(child), (std::vector<std::uint32_t>{kKillFocus, kDestroy}));
  // Ten periods of the child's timer pass without a tick, so the timer died with its window.
  AdvanceClock(100);
  EXPECT_EQ(QueuedMessageCount(), 0);
  EXPECT_EQ(SendMessage(frame, kUserMessage), 0);
  EXPECT_FALSE(PostMessage(frame, kUserMessage));
  EXPECT_FALSE(DestroyWindow(frame));
  EXPECT_EQ(GetChildren(0), std::vector<WindowHandle>{other});
  EXPECT_NE(Make(0, Rect{}), frame);  // handles are not reused
}

TEST_F(WindowTest, QuitComesAfterQueuedMessagesAndStays) {
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  // Quit is kept apart from the queue: the user message posted after it is still delivered first.
  PostQuitMessage(3);
  PostMessage(w, kUserMessage);
  Message m;
  EXPECT_TRUE(GetMessage(m));
  EXPECT_EQ(m.message, kUserMessage);
  // Reading the quit does not use it up, so an outer message loop can see it too after an inner
  // one has ended.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(GetMessage(m));
    EXPECT_EQ(m.message, kQuit);
    EXPECT_EQ(m.wParam, 3u);
  }
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(QuitCode(), 3);
}

int waits = 0;
// Returning true tells GetMessage to look again, and false that nothing more will come. The first
// call moves the clock on by 10, just enough to make the timer due.
bool WaitOnce() {
  if (waits++ > 0) return false;
  AdvanceClock(10);  // the host's timer fired while waiting
  return true;
}

TEST_F(WindowTest, GetMessageWaitsThroughTheHost) {
  waits = 0;
  WindowHandle w = Make(0, Rect{0, 0, 10, 10}, 0, false);
  SetTimer(w, 1, 10);
  WindowHostCallbacks hooks;
  hooks.waitForInput = WaitOnce;
  SetWindowHostCallbacks(hooks);
  Message m;
  ASSERT_TRUE(GetMessage(m));
  EXPECT_EQ(m.message, kTimer);
  EXPECT_FALSE(GetMessage(m));
  // One wait brought the tick; the second ended the other GetMessage call with false.
  EXPECT_EQ(waits, 2);
}

TEST(MessageParams, PointsPackAsSigned16BitHalves) {
  struct Case { std::int32_t x, y; } cases[] = {{0, 0}, {1, -1}, {-32768, 32767}, {640, 480}, {-5, 300}};
  for (const Case& c : cases) {
    std::intptr_t p = PackPoint(c.x, c.y);
    EXPECT_EQ(UnpackPoint(p), (Point{c.x, c.y})) << c.x << "," << c.y;
    // Negative halves must not spread their sign into the bits above 32, or a packed point would
    // differ from the same point built without sign extension.
    EXPECT_EQ(p & ~std::intptr_t{0xFFFFFFFF}, 0);
  }
  EXPECT_EQ(PackPoint(0x12345, 2), PackPoint(0x2345, 2));  // cut to 16 bits
}

}  // namespace
}  // namespace volmar
