// The one message queue: posting and sending, getting and peeking with filters, removing a
// single message, dispatching, the quit flag, and the timers on the host-driven clock.
#include <algorithm>

#include "platform/window_state.h"

namespace volmar {
namespace {

bool InRange(std::uint32_t message, std::uint32_t first, std::uint32_t last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

TimerRecord* FindTimer(WindowHandle window, std::uintptr_t id) {
  for (TimerRecord& t : Windows().timers) {
    if (t.window == window && t.id == id) return &t;
  }
  return nullptr;
}

// Taking a timer's message off the queue lets the timer post again when next due.
Message TakeQueued(std::deque<Message>::iterator it) {
  Message m = *it;
  Windows().queue.erase(it);
  if (m.message == kTimer) {
    if (TimerRecord* t = FindTimer(m.window, m.wParam)) t->queued = false;
  }
  return m;
}

std::uint32_t Now() { return static_cast<std::uint32_t>(Windows().clock); }

}  // namespace

bool PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (window != 0 && !FindWindow(window)) return false;
  Windows().queue.push_back(Message{window, message, wParam, lParam, Now()});
  return true;
}

std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const WindowRecord* w = FindWindow(window);
  if (!w) return 0;
  WindowProc procedure = w->procedure ? w->procedure : DefWindowProc;
  return procedure(window, message, wParam, lParam);
}

bool PeekMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last, bool remove) {
  WindowsState& s = Windows();
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if ((window != 0 && it->window != window) || !InRange(it->message, first, last)) continue;
    out = remove ? TakeQueued(it) : *it;
    return true;
  }
  if (s.quit && InRange(kQuit, first, last)) {
    out = Message{0, kQuit, static_cast<std::uintptr_t>(s.quitCode), 0, Now()};
    return true;
  }
  // As on the old platform, paint messages are made, not queued: only when nothing else
  // is waiting, and for as long as the window stays invalid.
  if (InRange(kPaint, first, last)) {
    if (WindowHandle h = FirstWindowToPaint(window)) {
      out = Message{h, kPaint, 0, 0, Now()};
      return true;
    }
  }
  return false;
}

bool GetMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last) {
  Windows().retiredSurfaces.clear();
  for (;;) {
    if (PeekMessage(out, window, first, last, true)) return out.message != kQuit;
    // Everything drawn is done; the host shows it while it waits.
    for (WindowRecord& w : Windows().windows) w.drawnDirectly = false;
    auto wait = Windows().hooks.waitForInput;
    if (!wait || !wait()) break;
  }
  out = Message{};
  return false;
}

bool RemoveMessage(WindowHandle window, std::uint32_t message, Message* removed) {
  std::deque<Message>& queue = Windows().queue;
  auto it = std::find_if(queue.begin(), queue.end(), [&](const Message& m) {
    return m.message == message && (window == 0 || m.window == window);
  });
  if (it == queue.end()) return false;
  Message m = TakeQueued(it);
  if (removed) *removed = m;
  return true;
}

std::intptr_t DispatchMessage(const Message& m) {
  if (m.message == kTimer) {
    // The callback comes from our own timer table, never from the message's parameter.
    const TimerRecord* t = FindTimer(m.window, m.wParam);
    if (t && t->callback) {
      t->callback(m.window, kTimer, m.wParam, Now());
      return 0;
    }
  }
  if (m.message == kPaint) return DeliverPaint(m.window);
  return SendMessage(m.window, m.message, m.wParam, m.lParam);
}

int DispatchPending() {
  int count = 0;
  Message m;
  while (PeekMessage(m) && m.message != kQuit) {
    DispatchMessage(m);
    ++count;
  }
  return count;
}

int QueuedMessageCount() { return static_cast<int>(Windows().queue.size()); }

void PostQuitMessage(int code) {
  Windows().quit = true;
  Windows().quitCode = code;
}

bool QuitPosted() { return Windows().quit; }
int QuitCode() { return Windows().quitCode; }

void ForgetQueuedMessages(WindowHandle window) {
  std::deque<Message>& queue = Windows().queue;
  queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const Message& m) { return m.window == window; }),
              queue.end());
}

std::uintptr_t SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t ms, TimerProc callback) {
  if (id == 0 || (window != 0 && !FindWindow(window)) || (window == 0 && !callback)) return 0;
  WindowsState& s = Windows();
  TimerRecord* t = FindTimer(window, id);
  if (!t) {
    s.timers.push_back(TimerRecord{window, id});
    t = &s.timers.back();
  }
  t->interval = std::max<std::uint32_t>(ms, 1);
  t->callback = callback;
  t->due = s.clock + t->interval;
  return id;
}

bool KillTimer(WindowHandle window, std::uintptr_t id) {
  WindowsState& s = Windows();
  auto it = std::find_if(s.timers.begin(), s.timers.end(),
                         [&](const TimerRecord& t) { return t.window == window && t.id == id; });
  if (it == s.timers.end()) return false;
  s.timers.erase(it);
  std::erase_if(s.queue, [&](const Message& m) { return m.message == kTimer && m.window == window && m.wParam == id; });
  return true;
}

void KillWindowTimers(WindowHandle window) {
  std::erase_if(Windows().timers, [&](const TimerRecord& t) { return t.window == window; });
}

std::uint32_t ClockMs() { return Now(); }

void AdvanceClock(std::uint32_t ms) {
  WindowsState& s = Windows();
  s.clock += ms;
  for (TimerRecord& t : s.timers) {
    if (t.due > s.clock) continue;
    if (!t.queued) {
      auto callback = reinterpret_cast<std::intptr_t>(t.callback);
      s.queue.push_back(Message{t.window, kTimer, t.id, callback, Now()});
      t.queued = true;
    }
    // Periods that passed while the message waited are not made up for.
    t.due += (s.clock - t.due) / t.interval * t.interval + t.interval;
  }
}

}  // namespace volmar
